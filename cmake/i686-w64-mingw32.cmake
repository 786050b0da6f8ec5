# Cross-build for 32-bit Windows with MinGW-w64 (the posix thread model, which std::thread and
# friends need), the runtime linked statically so that the .exe needs only the system's DLLs.
# Tests and the program run under Wine through wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(mingw_triplet i686-w64-mingw32)
# Doubles in SSE2 registers: moving one through the x87 stack would quiet a signalling NaN and
# raise a flag the program's software arithmetic never raised. Every CPU that runs a supported
# Windows has SSE2.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
