# Tries each probe of probes.txt (cmake -P check-floors.cmake): those that must build build,
# and those that reach up a floor, sideways into a module their library does not link, or
# into another module's private headers fail, because the header is not on their path.
# HO_WORK: a scratch build folder; HO_CXX, HO_GENERATOR: the main build's compiler and
# generator; HO_PATH_<library>: that library's include path, '|' between folders.
set(source ${CMAKE_CURRENT_LIST_DIR})
set(paths "")
get_cmake_property(variables VARIABLES)
foreach(v ${variables})
  if(v MATCHES "^HO_PATH_")
    list(APPEND paths "-D${v}=${${v}}")
  endif()
endforeach()
file(REMOVE_RECURSE ${HO_WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${HO_WORK} -G ${HO_GENERATOR}
                        -DCMAKE_CXX_COMPILER=${HO_CXX} ${paths}
                RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the probes' project does not configure:\n${out}")
endif()

set(wrong 0)
file(STRINGS ${source}/probes.txt lines REGEX "^[a-z]")
foreach(line ${lines})
  string(REGEX MATCH "^([a-z0-9_]+) +([a-z0-9_]+) +([a-z]+)" _ "${line}")
  set(probe ${CMAKE_MATCH_1})
  set(library ${CMAKE_MATCH_2})
  set(expect ${CMAKE_MATCH_3})
  file(STRINGS ${source}/probes/${probe}.cpp include REGEX "^#include \"")
  string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${include}")
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${HO_WORK} --target ${probe}
                  RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(FIND "${out}" "${header}: No such file" gcc_missing)
  string(FIND "${out}" "'${header}' file not found" clang_missing)
  if(expect STREQUAL "builds" AND built EQUAL 0)
    message(STATUS "${probe}: ${library} may include ${header}")
  elseif(expect STREQUAL "refused" AND NOT built EQUAL 0 AND (gcc_missing GREATER -1 OR clang_missing GREATER -1))
    message(STATUS "${probe}: ${library} cannot include ${header}")
  else()
    math(EXPR wrong "${wrong} + 1")
    message(STATUS "${probe}: expected ${library} to be ${expect} including ${header}, but:\n${out}")
  endif()
endforeach()
if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} probe(s) went the wrong way")
endif()
