# The browser build's libraries: the static libraries and headers scripts/web built into
# HO_WEB_PREFIX from Debian's source packages, under the target names the native build's
# find_package calls give, so the rest of the build is the same for both.
if(NOT HO_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs HO_WEB_PREFIX (scripts/web sets it)")
endif()
set(_inc ${HO_WEB_PREFIX}/include)
set(_lib ${HO_WEB_PREFIX}/lib)

function(ho_web_library target file)
  if(NOT EXISTS ${_lib}/${file})
    message(FATAL_ERROR "The browser library ${_lib}/${file} is missing: run scripts/web")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${_lib}/${file}
    INTERFACE_INCLUDE_DIRECTORIES "${ARGN}")
endfunction()

function(ho_web_headers target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_inc})
endfunction()

ho_web_library(SDL2::SDL2 libSDL2.a ${_inc}/SDL2 ${_inc})
ho_web_library(Freetype::Freetype libfreetype.a ${_inc}/freetype2)
ho_web_library(box2d::box2d libbox2d.a ${_inc})
ho_web_library(SQLite::SQLite3 libsqlite3.a ${_inc})

ho_web_headers(nlohmann_json::nlohmann_json)
ho_web_headers(glm::glm)
ho_web_headers(CLI11::CLI11)
ho_web_headers(fmt::fmt)
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(STB_INCLUDE_DIR ${_inc}/stb)

# Our own code: exceptions are caught (JSON and option parsing), as WebAssembly's own
# exceptions rather than through JavaScript (which wraps every call that may throw in a call
# out of the module and back: a larger and slower module); coroutines hand over to the next
# one with a tail call (clang's symmetric transfer), which WebAssembly has as a feature.
# Only those calls, which the language demands, are tail calls: the toolchain's clang (14)
# also turns an ordinary call in tail position into one, and where that call takes a struct
# by value (a Color, a Vector2) the copy it passes lies in the caller's stack frame, which the
# tail call has already given up: the callee's own frame overwrites it (LLVM issue 66216).
# That painted every tinted picture with the red and blue of stale stack bytes.
# Optimised for size throughout (-Oz) and across files (LTO, 3 % of the module): the browser
# downloads the code before anything shows, and its frame is mostly WebGL's. The libraries of
# scripts/web are ordinary objects; the link takes Emscripten's own LTO builds of the C and
# C++ libraries.
add_compile_options(-fwasm-exceptions -mtail-call -fno-optimize-sibling-calls -flto)
add_link_options(-fwasm-exceptions -mtail-call -flto)
foreach(_lang C CXX)
  string(REPLACE "-Os" "-Oz" CMAKE_${_lang}_FLAGS_MINSIZEREL "${CMAKE_${_lang}_FLAGS_MINSIZEREL}")
endforeach()
