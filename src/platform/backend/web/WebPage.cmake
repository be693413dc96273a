# The browser build of the executable: hidden-objects.js and .wasm next to our page and the
# content packages, all in HO_WEB_OUTPUT (build-web/ of the clone).
set(_web ${CMAKE_SOURCE_DIR}/src/platform/backend/web)
if(NOT HO_WEB_OUTPUT)
  set(HO_WEB_OUTPUT ${CMAKE_BINARY_DIR}/web)
endif()
if(NOT HO_WEB_STAGE)
  set(HO_WEB_STAGE ${CMAKE_BINARY_DIR}/web-stage)  # quantised level pictures
endif()
if(NOT HO_WEB_GENERATED)
  message(FATAL_ERROR "The browser build needs HO_WEB_GENERATED, the native build's generated content")
endif()

set_target_properties(hidden-objects PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HO_WEB_OUTPUT} SUFFIX ".js")
target_link_options(hidden-objects PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sDISABLE_EXCEPTION_CATCHING=0
  -sFORCE_FILESYSTEM=1
  -sFETCH=1
  -lidbfs.js
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=2
  -sEXPORTED_FUNCTIONS=_main,_ho_probe
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web}/library-functions.json
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  "SHELL:--pre-js ${_web}/persist.js")
# SDL's audio code calls these library functions of Emscripten (from a file: their names
# begin with a dollar sign, which no shell should see).
set_property(TARGET hidden-objects APPEND PROPERTY LINK_DEPENDS ${_web}/persist.js ${_web}/library-functions.json)

add_custom_command(
  OUTPUT ${HO_WEB_OUTPUT}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_web}/index.html ${HO_WEB_OUTPUT}/index.html
  DEPENDS ${_web}/index.html)
add_custom_target(web_page ALL DEPENDS ${HO_WEB_OUTPUT}/index.html)

# The packer decides itself whether anything changed, so it runs on every build.
add_custom_target(web_content ALL
  COMMAND bash ${_web}/package-content ${CMAKE_SOURCE_DIR}/content ${HO_WEB_GENERATED}
          ${HO_WEB_STAGE} ${HO_WEB_OUTPUT}
  COMMENT "Packing the content for the page")
