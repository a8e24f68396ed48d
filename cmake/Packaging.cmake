# The application's package, built with `cpack` from a build directory: a
# Debian package on Linux, a .zip on Windows.

set(CPACK_PACKAGE_NAME quendal)
set(CPACK_PACKAGE_VENDOR "Quendal")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tempo meter: beats per minute from a stopwatch and a beat count")
# Lines kept under 80 columns, as Debian's tools expect of a long description.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quendal is a one-window tempo meter. Start its stopwatch (button or"
  "Escape), count the beats of a piece of music, stop it, type the beat count"
  "and it shows the tempo in beats per minute, with the start and end times"
  "of day to the millisecond and the elapsed time.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  # The program needs no installer: a folder with the executable, the README
  # and the licence, to unpack anywhere.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
  include(CPack)
  return()
endif()

# Debian: the library dependencies come from dpkg-shlibdeps (dpkg-dev); the
# fonts are data dependencies no tool can find.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quendal developers <dev@quendal.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The error messages are Japanese; without a Japanese face they show as boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
# Metric-compatible Tahoma, the window's intended face; a fallback face works too.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine")

include(CPack)
