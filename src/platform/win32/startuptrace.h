// Time stamps of the program's start-up steps, for finding where its start-up time goes (the
// start-up benchmark, bench/startup-win32). Compiled in only with the CMake option
// BREAKEVEN_STARTUP_TRACE; otherwise every call is empty and the program holds none of it.
#pragma once

namespace breakeven {

#ifdef BREAKEVEN_STARTUP_TRACE
constexpr bool startupTraced = true;
// Notes that the step `name` (a literal) has ended, in milliseconds since the process was made.
// With the environment variable BREAKEVEN_STARTUP_MARKS set, the step is also marked among the
// calls to Wine's server, as a look-up of the global atom `name`, for counting those calls by step
// in the server's trace (bench/startup-win32/requests.sh).
void startupStep(const char* name);
// Notes the last step, the first wait for input, and appends all the steps as one line to the file
// named by the environment variable BREAKEVEN_STARTUP_TRACE: "program name=milliseconds ...".
void startupIdle();
#else
constexpr bool startupTraced = false;
inline void startupStep(const char*) {}
inline void startupIdle() {}
#endif

}  // namespace breakeven
