# A Linux target built with one of Debian's cross compilers and run under
# qemu-user. The including toolchain file sets CMAKE_SYSTEM_PROCESSOR, the GNU
# triplet (quendal_triplet) and the qemu program (quendal_qemu).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${quendal_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${quendal_triplet}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${quendal_qemu};-L;/usr/${quendal_triplet})

set(CMAKE_FIND_ROOT_PATH /usr/${quendal_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Header-only packages are found where the build machine has them.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
