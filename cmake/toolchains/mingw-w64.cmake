# A Windows target cross-built with Debian's MinGW-w64 and run under Wine. The
# including toolchain file sets CMAKE_SYSTEM_PROCESSOR, the GNU triplet
# (quendal_triplet) and the Wine loader that runs its programs (quendal_wine).
set(CMAKE_SYSTEM_NAME Windows)

# The posix thread model: the win32 one lacks std::thread and std::mutex.
set(CMAKE_C_COMPILER ${quendal_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${quendal_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${quendal_triplet}-windres)

# Target libraries come from the MinGW tree only; programs run on the build
# machine. Header-only packages (nlohmann-json) are found through their
# architecture-independent CMake files.
set(CMAKE_FIND_ROOT_PATH /usr/${quendal_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the C++ runtime and winpthread linked in, so that
# no DLL beside the system's is needed.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR ${quendal_wine})
