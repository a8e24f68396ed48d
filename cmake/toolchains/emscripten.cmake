# WebAssembly with Debian's Emscripten. The program is a page (its backend's
# own link options make it one); every other executable, the tests and the
# conformance probe, runs under Node with the build machine's files, so that
# CTest runs it as it runs a native one.
set(QUENDAL_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Emscripten's own folder")
include(${QUENDAL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# Errors are exceptions: without this Emscripten compiles every throw as an abort. They are
# WebAssembly's own, which the browsers and Node run natively: Emscripten's older kind (from
# -fexceptions) calls out to the script and back around every call that may throw, which made
# the page's start slower and its script and .wasm larger.
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
# Node's fetch cannot read a file path: the scripts compile their .wasm at once from Node's own
# file system, through which they read the files they are given too; the exit status is main's.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sENVIRONMENT=node -sNODERAWFS=1 \
-sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1")
find_program(QUENDAL_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUENDAL_NODE})
