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

# The heap starts at 32 MiB and grows as pictures are decoded. The module carries no
# function names; hidden-objects.js.symbols (which the page never loads) maps the function
# numbers of a crash report's stack back to names.
set_target_properties(hidden-objects PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HO_WEB_OUTPUT} SUFFIX ".js")
target_link_options(hidden-objects PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  --emit-symbol-map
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

# The packer decides itself whether anything changed, so it runs on every build.
add_custom_target(web_content ALL
  COMMAND bash ${_web}/package-content ${CMAKE_SOURCE_DIR}/content ${HO_WEB_GENERATED}
          ${HO_WEB_STAGE} ${HO_WEB_OUTPUT}
  COMMENT "Packing the content for the page")
# The page last: it names the code and the packages by their content.
add_custom_target(web_page ALL
  COMMAND bash ${_web}/stamp-page ${_web}/index.html ${HO_WEB_OUTPUT}
  DEPENDS ${_web}/index.html
  COMMENT "Naming the page's files by their content")
add_dependencies(web_page hidden-objects web_content)

# The anchor page of the phone measurements (tests/web/phone-visit.mjs): one picture shown by
# a plain SDL2 program, in build-web/anchor/ (not named by content: the measurement loads it once).
add_executable(web_anchor ${CMAKE_SOURCE_DIR}/bench/web/MinimalPage.cpp)
target_include_directories(web_anchor SYSTEM PRIVATE ${STB_INCLUDE_DIR})
target_link_libraries(web_anchor PRIVATE SDL2::SDL2)
set_target_properties(web_anchor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HO_WEB_OUTPUT}/anchor SUFFIX ".js")
target_link_options(web_anchor PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  "SHELL:--preload-file ${HO_WEB_OUTPUT}/anchor/picture.png@/picture.png")
add_dependencies(web_anchor web_content)  # the packer puts the first level's picture, as the game sends it, there
file(WRITE ${HO_WEB_OUTPUT}/anchor/index.html "<!doctype html><meta name=viewport content=\"width=device-width\">
<body style=\"margin:0;background:#000\"><canvas id=canvas style=\"width:100vw;height:100vh\"></canvas>
<script>var Module = { canvas: document.getElementById('canvas') };</script><script src=web_anchor.js></script>
")
