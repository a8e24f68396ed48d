# 64-bit Windows (x64).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(quendal_triplet x86_64-w64-mingw32)
# Debian installs the 64-bit loader only under /usr/lib/wine; it cannot run a
# 32-bit program.
set(quendal_wine /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
