# The folder libraries keep their layers when the tree of build_tree/ is compiled: it builds
# and runs as it is, and an include the wrong way that allowed.txt does not list stops the
# build naming the file and the header, however close it stands to a listed one.
#   cmake -DSOURCE_TREE=... -DWORK=<scratch folder> -DCASE=<name> [-DCOMPILER=...] -P build_test.cmake
# (ctest runs each case; tests/layers/CMakeLists.txt reads their names from MI_BUILD_CASES.)

# case | file written into the copy ("-" none) | its text | list line taken away ("-" none) |
# wants a refusal | file and header the refusal names
set(MI_BUILD_CASES
  "TheTreeBuildsWithItsListedIncludes|-|-|-|0|-"
  "AWrongWayIncludeBesideAListedOneFails|src/low/Bad.cpp|#include \"high/High.h\"|-|1|low/Bad.cpp,high/High.h"
  "AFlatFolderDoesNotSeeItsSubfolders|src/top/Bad.cpp|#include \"top/sub/Sub.h\"|-|1|top/Bad.cpp,top/sub/Sub.h"
  "ASourceLineLeftOffTheListFails|-|-|src/low/Allowed.cpp → high/High.h|1|low/Allowed.cpp,high/High.h"
  "AHeaderLineLeftOffTheListFails|-|-|src/low/Listed.h → high/Tag.h|1|low/Listed.h,high/Tag.h")
if(MI_LIST_BUILD_CASES)
  set(names "")
  foreach(row IN LISTS MI_BUILD_CASES)
    string(REGEX MATCH "^[^|]+" name "${row}")
    list(APPEND names "${name}")
  endforeach()
  set(MI_BUILD_CASE_NAMES "${names}")
  return()
endif()

set(row "")
foreach(candidate IN LISTS MI_BUILD_CASES)
  if(candidate MATCHES "^${CASE}\\|")
    set(row "${candidate}")
  endif()
endforeach()
if(NOT row)
  message(FATAL_ERROR "no case ${CASE}")
endif()
string(REPLACE "|" ";" fields "${row}")
list(GET fields 1 added)
list(GET fields 2 text)
list(GET fields 3 dropped)
list(GET fields 4 refused)
list(GET fields 5 named)

set(tree "${WORK}/${CASE}/tree")
set(build "${WORK}/${CASE}/build")
file(REMOVE_RECURSE "${WORK}/${CASE}")
file(COPY "${CMAKE_CURRENT_LIST_DIR}/build_tree/" DESTINATION "${tree}")
if(NOT added STREQUAL "-")
  file(WRITE "${tree}/${added}" "${text}\n")
endif()
if(NOT dropped STREQUAL "-")
  file(STRINGS "${tree}/allowed.txt" lines ENCODING UTF-8)
  list(REMOVE_ITEM lines "${dropped}")
  list(JOIN lines "\n" kept)
  file(WRITE "${tree}/allowed.txt" "${kept}\n")
endif()

set(compiler "")
if(COMPILER)
  set(compiler "-DCMAKE_CXX_COMPILER=${COMPILER}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -G Ninja -S "${tree}" -B "${build}" "-DMERGE_IDLE_SOURCE=${SOURCE_TREE}" ${compiler}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the tree does not configure:\n${out}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)

if(NOT refused)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the tree does not build:\n${out}")
  endif()
  execute_process(COMMAND "${build}/probe" RESULT_VARIABLE ran)
  if(NOT ran EQUAL 0)
    message(FATAL_ERROR "the probe built, but its calls across the libraries answer wrong (exit ${ran})")
  endif()
else()
  if(code EQUAL 0)
    message(FATAL_ERROR "the build went through; it should have refused the include of ${named}:\n${out}")
  endif()
  string(REPLACE "," ";" names "${named}")
  list(GET names 0 file)
  list(GET names 1 header)
  # gcc: "src/low/Bad.cpp:1:10: fatal error: high/High.h: No such file or directory";
  # clang: "... fatal error: 'high/High.h' file not found". A header is named by its staged
  # link when a source file included it.
  if(NOT out MATCHES "/(src|staged-include/[a-z_]+)/${file}:[0-9]+:[0-9]+: fatal error: '?${header}'?:? (No such file or directory|file not found)")
    message(FATAL_ERROR "the build failed, but not on ${file} including ${header}:\n${out}")
  endif()
endif()
file(REMOVE_RECURSE "${WORK}/${CASE}")
message("${CASE}: holds")
