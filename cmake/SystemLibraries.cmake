# SQLite and FreeType on the desktop, found through pkg-config under the target names the
# browser build gives them too (SQLite::SQLite3, Freetype::Freetype). By default they are
# linked as shared libraries, as a distribution ships the game; HO_STATIC_LIBS links them
# from their static archives (with what pkg-config lists for a static link: PNG, zlib,
# Brotli), which spares every start the loading and binding of those shared libraries.
find_package(PkgConfig REQUIRED)

# target: the imported target to define; module: the pkg-config module.
function(ho_pkg_library target module)
  string(MAKE_C_IDENTIFIER "HO_PC_${module}" prefix)
  pkg_check_modules(${prefix} REQUIRED QUIET ${module})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${${prefix}_INCLUDE_DIRS})
  if(NOT HO_STATIC_LIBS)
    pkg_check_modules(${prefix}_shared REQUIRED QUIET IMPORTED_TARGET GLOBAL ${module})
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES PkgConfig::${prefix}_shared)
    return()
  endif()
  # Each library of the static link from its archive where one is installed; the C
  # library's parts (m, dl, pthread) as they are.
  set(libs "")
  foreach(name IN LISTS ${prefix}_STATIC_LIBRARIES)
    if(NOT name MATCHES "^(c|m|dl|rt|pthread)$")
      find_library(_archive NAMES lib${name}.a HINTS ${${prefix}_STATIC_LIBRARY_DIRS} NO_CACHE)
    endif()
    if(_archive)
      list(APPEND libs ${_archive})
    else()
      list(APPEND libs ${name})
    endif()
    unset(_archive)
  endforeach()
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${libs} Threads::Threads ${CMAKE_DL_LIBS})
endfunction()

ho_pkg_library(SQLite::SQLite3 sqlite3)
ho_pkg_library(Freetype::Freetype freetype2)

# libcurl is loaded at run time (src/platform/services/src/CurlLibrary.h): only its header.
find_path(CURL_INCLUDE_DIR curl/curl.h REQUIRED)
