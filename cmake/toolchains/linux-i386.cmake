# 32-bit x86 Linux. There GCC evaluates float and double in the x87's extended
# precision (FLT_EVAL_METHOD 2), so every narrowing the core relies on must be
# forced.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(quendal_triplet i686-linux-gnu)
set(quendal_qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake)
