# nlohmann-json as the target nlohmann_json::nlohmann_json, for native and
# cross builds alike; include it wherever the target is needed.
if(TARGET nlohmann_json::nlohmann_json)
  return()
endif()
if(CMAKE_CROSSCOMPILING)
  # Debian's nlohmann-json is header-only, but its package points at
  # /usr/include, whose C headers must not reach a cross compiler: expose only
  # its own folder, through a link in the build tree.
  find_path(QUENDAL_NLOHMANN_INCLUDE nlohmann/json.hpp REQUIRED
            PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  set(json_include ${CMAKE_BINARY_DIR}/json-include)
  file(MAKE_DIRECTORY ${json_include})
  file(CREATE_LINK ${QUENDAL_NLOHMANN_INCLUDE}/nlohmann ${json_include}/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${json_include})
else()
  find_package(nlohmann_json 3 REQUIRED GLOBAL)
endif()
