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

# Reproducible: the same commit gives the same bytes wherever and whenever it is
# built. Every time stamp in the package (the .deb's files, the zip's entries)
# is the last commit's (SOURCE_DATE_EPOCH, unless the caller sets it).
set(QUENDAL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
if(NOT QUENDAL_SOURCE_DATE_EPOCH)
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE QUENDAL_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
  endif()
endif()
if(QUENDAL_SOURCE_DATE_EPOCH)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackSourceDate.cmake)
  file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} CONTENT
       "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @QUENDAL_SOURCE_DATE_EPOCH@)
endif()
"
       @ONLY)
endif()

if(WIN32)
  # The program needs no installer: a folder with the executable, a README for
  # its users and the licence, to unpack anywhere. The texts get Windows line
  # ends and a .txt name, so that a double click opens them in Notepad.
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-windows-${QUENDAL_WINDOWS_ARCH})
  # Which of the two Windows programs this package holds, in its README.
  if(QUENDAL_WINDOWS_ARCH STREQUAL "x64")
    set(QUENDAL_WINDOWS_BITS 64)
  else()
    set(QUENDAL_WINDOWS_BITS 32)
  endif()
  set(package_texts ${PROJECT_BINARY_DIR}/package-texts)
  configure_file(${PROJECT_SOURCE_DIR}/app/resources/README-windows.txt.in
                 ${package_texts}/README.txt @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${package_texts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${package_texts}/README.txt ${package_texts}/LICENSE.txt DESTINATION .)
  if(QUENDAL_SOURCE_DATE_EPOCH)
    # CPack's zip writer stores the builder's user, group and time zone in every
    # entry: the entries are written again, with the time stamp above only.
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/CPackReproducibleZip.cmake)
    file(CONFIGURE OUTPUT ${CPACK_POST_BUILD_SCRIPTS} CONTENT
         "foreach(zip IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND \"@Python3_EXECUTABLE@\" \"@PROJECT_SOURCE_DIR@/tools/reproducible-zip.py\"
                          \"\$ENV{SOURCE_DATE_EPOCH}\" \"\${zip}\" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
"
         @ONLY)
  endif()
  include(CPack)
  return()
endif()

# Debian: the library dependencies come from dpkg-shlibdeps (dpkg-dev); the
# fonts are data dependencies no tool can find.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUENDAL_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's face: the metric-compatible Tahoma of fonts-wine (a fallback face
# pushes "times / Min." against the group box's edge). The error messages are
# Japanese; without a Japanese face they show as boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-ipafont-gothic | fonts-japanese-gothic")

# Directories get Debian's modes whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
