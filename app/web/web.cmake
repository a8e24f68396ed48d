# The program as a page: build/web/ holds index.html, the program's script and
# its .wasm, the packed font files (Quendal.data), the style sheet, the icon and
# the web app manifest, and nothing else the page loads. Any static server
# serves the folder as it is; the zip holds the same files.

set(web_dir ${CMAKE_BINARY_DIR})
set_target_properties(Quendal PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${web_dir})

# The layout's font files, under the paths the program names (app/LayoutFonts.cpp), in the
# program's own file system; a file this machine lacks is left out, as the program leaves it.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/LayoutFonts.cpp font_lines REGEX "\"/[^\"]+\\.ttf\"")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_SOURCE_DIR}/LayoutFonts.cpp)
foreach(line IN LISTS font_lines)
  string(REGEX MATCHALL "\"/[^\"]+\\.ttf\"" quoted "${line}")
  foreach(path IN LISTS quoted)
    string(REPLACE "\"" "" path ${path})
    if(EXISTS ${path})
      target_link_options(Quendal PRIVATE "SHELL:--preload-file ${path}@${path}")
      set_property(TARGET Quendal APPEND PROPERTY LINK_DEPENDS ${path})
    else()
      message(WARNING "${path} is missing: the page draws the layout in a stand-in face")
    endif()
  endforeach()
endforeach()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The packed files' id, random in Emscripten's script, follows from their bytes.
add_custom_command(TARGET Quendal POST_BUILD
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/stable-package-id.py
          ${web_dir}/Quendal.js ${web_dir}/Quendal.data
  VERBATIM)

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
add_custom_target(quendal_page ALL DEPENDS ${page_files})
add_dependencies(quendal_page quendal_icon_images)

# The folder as users download it: the files in a fixed order with fixed times, so that the same
# sources give the same bytes.
set(QUENDAL_WEB_FILES index.html Quendal.js Quendal.wasm Quendal.data quendal.css quendal.svg
    quendal-256.png quendal.webmanifest CACHE INTERNAL "The files of the page's folder")
set(QUENDAL_WEB_ZIP ${web_dir}/quendal-${PROJECT_VERSION}-web.zip CACHE INTERNAL "The page's zip")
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
