# WebAssembly through emscripten. The core throws for conversion and arithmetic errors, so
# exceptions are caught, in WebAssembly's own instructions: emscripten's default lets the first
# throw abort, and its JavaScript exceptions are larger and slower. Every object, GoogleTest's
# included, is built the one way.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Programs run under node: the test emulator that emcmake sets asks for a threads flag that node
# 20 rejects, and node 18's fetch() makes emscripten's glue fetch the .wasm by URL instead of
# reading the file.
find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE_EXECUTABLE} --no-experimental-fetch)

# emcc's JavaScript optimiser, run by node at an optimised link, needs Debian's node modules, which
# a node that is not Debian's does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
