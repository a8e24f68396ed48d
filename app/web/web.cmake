# The program as a page: build/web/ holds index.html, the program's script and
# its .wasm, the layout's font files, the style sheet, the icon and the web app
# manifest, and nothing else the page loads. Any static server serves the
# folder as it is; the zip holds the same files.

set(web_dir ${CMAKE_BINARY_DIR})
set_target_properties(Quendal PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_dir})

# The layout's font files (the paths app/LayoutFonts.cpp names) beside the page, which fetches
# them as it starts and gives the program their bytes by those paths (files.js maps each path to
# its file); a file this machine lacks is left out, as the program leaves it.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/LayoutFonts.cpp font_lines REGEX "\"/[^\"]+\\.ttf\"")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/LayoutFonts.cpp)
set(QUENDAL_WEB_FONTS)
set(font_paths)
set(font_outputs)
set(file_map)
set(QUENDAL_WEB_PRELOADS)
foreach(line IN LISTS font_lines)
  string(REGEX MATCHALL "\"/[^\"]+\\.ttf\"" quoted "${line}")
  foreach(path IN LISTS quoted)
    string(REPLACE "\"" "" path ${path})
    if(NOT EXISTS ${path})
      message(WARNING "${path} is missing: the page draws the layout in a stand-in face")
      continue()
    endif()
    get_filename_component(name ${path} NAME)
    list(APPEND font_paths ${path})
    list(APPEND QUENDAL_WEB_FONTS ${name})
    list(APPEND font_outputs ${web_dir}/${name})
    string(APPEND file_map "  \"${path}\": \"${name}\",\n")
    string(APPEND QUENDAL_WEB_PRELOADS
           "<link rel=\"preload\" href=\"${name}\" as=\"fetch\" crossorigin>\n")
    add_custom_command(
      OUTPUT ${web_dir}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${path} ${web_dir}/${name}
      DEPENDS ${path}
      VERBATIM)
  endforeach()
endforeach()
# The font files' licence beside them: the copyright file of the Debian package each comes from,
# with the licence texts it names from Debian's common licences.
set(QUENDAL_WEB_NOTICES)
set(font_packages)
foreach(path IN LISTS font_paths)
  execute_process(COMMAND dpkg-query -S ${path} OUTPUT_VARIABLE owner ERROR_QUIET
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT owner MATCHES "^([^:]+):")
    message(FATAL_ERROR "${path} comes from no Debian package: its licence is not known")
  endif()
  list(APPEND font_packages ${CMAKE_MATCH_1})
endforeach()
list(REMOVE_DUPLICATES font_packages)
foreach(package IN LISTS font_packages)
  set(copyright /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${copyright})
    message(FATAL_ERROR "${copyright} is missing: the page cannot carry its fonts' licence")
  endif()
  list(APPEND QUENDAL_WEB_NOTICES ${package}-copyright.txt)
  configure_file(${copyright} ${web_dir}/${package}-copyright.txt COPYONLY)
  file(STRINGS ${copyright} licence_references REGEX "/usr/share/common-licenses/[A-Za-z0-9.+-]+")
  foreach(reference IN LISTS licence_references)
    string(REGEX MATCH "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]" licence "${reference}")
    get_filename_component(licence_name ${licence} NAME)
    if(EXISTS ${licence} AND NOT "${licence_name}.txt" IN_LIST QUENDAL_WEB_NOTICES)
      list(APPEND QUENDAL_WEB_NOTICES ${licence_name}.txt)
      configure_file(${licence} ${web_dir}/${licence_name}.txt COPYONLY)
    endif()
  endforeach()
endforeach()

set(files_js ${CMAKE_CURRENT_BINARY_DIR}/files.js)
file(CONFIGURE OUTPUT ${files_js} CONTENT "// The files the program reads, by their paths, beside the page.
Module['quendalFiles'] = {
${file_map}};
" @ONLY)
# Before the backend's own script, which reads the map as the page starts.
target_link_options(Quendal PRIVATE "SHELL:--pre-js ${files_js}")
set_property(TARGET Quendal APPEND PROPERTY LINK_DEPENDS ${files_js})
string(STRIP "${QUENDAL_WEB_PRELOADS}" QUENDAL_WEB_PRELOADS)

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/index.html.in ${web_dir}/index.html @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/web/quendal.webmanifest.in
               ${web_dir}/quendal.webmanifest @ONLY)
set(page_files ${web_dir}/quendal.css ${web_dir}/quendal.svg ${web_dir}/quendal-256.png)
add_custom_command(
  OUTPUT ${page_files}
  COMMAND ${CMAKE_COMMAND} -E copy ${QUENDAL_WEB_STYLE} ${web_dir}/quendal.css
  COMMAND ${CMAKE_COMMAND} -E copy ${QUENDAL_ICON_SVG} ${web_dir}/quendal.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${QUENDAL_ICON_DIR}/window/quendal-256.png
          ${web_dir}/quendal-256.png
  DEPENDS ${QUENDAL_WEB_STYLE} ${QUENDAL_ICON_SVG} ${QUENDAL_ICON_DIR}/window/quendal-256.png
  COMMENT "Placing the page's style sheet and icons"
  VERBATIM)
add_custom_target(quendal_page ALL DEPENDS ${page_files} ${font_outputs})
add_dependencies(quendal_page quendal_icon_images)

# The folder as users download it: the files in a fixed order with fixed times, so that the same
# sources give the same bytes.
set(QUENDAL_WEB_FILES index.html Quendal.js Quendal.wasm ${QUENDAL_WEB_FONTS} quendal.css
    quendal.svg quendal-256.png quendal.webmanifest ${QUENDAL_WEB_NOTICES}
    CACHE INTERNAL "The files of the page's folder")
set(QUENDAL_WEB_ZIP ${web_dir}/quendal-${PROJECT_VERSION}-web.zip CACHE INTERNAL "The page's zip")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${QUENDAL_WEB_ZIP}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/pack-web-zip.py ${QUENDAL_WEB_ZIP}
          ${web_dir} quendal-${PROJECT_VERSION}-web ${QUENDAL_WEB_FILES}
          ${PROJECT_SOURCE_DIR}/LICENSE
  DEPENDS Quendal quendal_page ${web_dir}/index.html ${web_dir}/quendal.webmanifest
          ${PROJECT_SOURCE_DIR}/tools/pack-web-zip.py ${PROJECT_SOURCE_DIR}/LICENSE
  COMMENT "Packing quendal-${PROJECT_VERSION}-web.zip"
  VERBATIM)
add_custom_target(quendal_web_zip ALL DEPENDS ${QUENDAL_WEB_ZIP})
