# The configure-time check of pkg-config's include folders (cmake/IncludeFolders.cmake) on a
# made-up /usr/include: folders that exist pass, and one that does not stops the configuration
# naming it, wherever it stands in the list.
#   cmake -DSOURCE_TREE=... -DWORK=<scratch folder> -P include_folders_test.cmake
# Each case runs the check in a child cmake, since a refusal ends the script that meets it.
if(DEFINED CASE_DIRS)
  include("${SOURCE_TREE}/cmake/IncludeFolders.cmake")
  string(REPLACE "," ";" CASE_INCLUDE_DIRS "${CASE_DIRS}")
  mi_check_include_folders(CASE)
  message("all there")
  return()
endif()

set(inc "${WORK}/usr/include")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${inc}/libixion-0.17" "${inc}/liborcus-0.17")

# name | folders pkg-config gives | wants a refusal | what the output must hold
set(cases
  "all there|${inc}/libixion-0.17,${inc}/liborcus-0.17|0|all there"
  "the last one missing|${inc}/liborcus-0.17,${inc}/libixion-0.18|1|include folder ${inc}/libixion-0.18, and it does not exist"
  "the first one missing|${inc}/libgsf-1,${inc}/liborcus-0.17|1|include folder ${inc}/libgsf-1, and it does not exist")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 dirs)
  list(GET fields 2 refused)
  list(GET fields 3 said)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_TREE=${SOURCE_TREE}" "-DCASE_DIRS=${dirs}" -P "${CMAKE_CURRENT_LIST_FILE}"
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REPLACE "\n" " " flat "${out}")
  string(REGEX REPLACE " +" " " flat "${flat}")
  string(FIND "${flat}" "${said}" at)
  if((refused AND code EQUAL 0) OR (NOT refused AND NOT code EQUAL 0))
    message("FAIL ${name}: exit ${code}\n${out}")
    math(EXPR failures "${failures} + 1")
  elseif(at EQUAL -1)
    message("FAIL ${name}: the output does not say \"${said}\":\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
message("include folders: every case holds")
