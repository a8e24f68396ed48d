# 32-bit Windows (x86). As on 32-bit x86 Linux, GCC evaluates float and double
# in the x87's extended precision there (FLT_EVAL_METHOD 2).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(quendal_triplet i686-w64-mingw32)
# The loader that starts 32-bit programs too (wine32:i386 provides its 32-bit
# half); wine64 alone would exit 0 without running them.
set(quendal_wine /usr/lib/wine/wine)
if(NOT EXISTS ${quendal_wine})
  message(FATAL_ERROR "No 32-bit Wine: ${quendal_wine} is missing, and without it every "
                      "32-bit test would pass without running. Install it with "
                      "'dpkg --add-architecture i386 && apt-get update && apt-get install "
                      "--no-install-recommends wine32:i386' (tools/install-deps does).")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
