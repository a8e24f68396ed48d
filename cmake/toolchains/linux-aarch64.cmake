# 64-bit ARM Linux. There long double is 128-bit quad, so the core computes the
# extended format in software.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(quendal_triplet aarch64-linux-gnu)
set(quendal_qemu qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-linux-cross.cmake)
