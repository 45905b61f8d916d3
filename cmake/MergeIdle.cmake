# Each folder of src/ is one library made of every source file in it, so adding a file never
# needs a CMake edit, and it sees only its own headers and those of the libraries it links:
# its headers are staged as links under BUILD/staged-include/<library>/<folder>/X.h, and that
# stage, not src/, is the include folder it gives. An #include of a folder the library does
# not link is then "No such file or directory" at compile time. DIRS take a folder with its
# subfolders, FLAT only the files directly in it (app/, whose subfolders are libraries of
# their own). A folder with no sources yet becomes a header-only target.
#   mi_folder_library(mi_board DIRS ${SRC}/board DEPS mi_data mi_services)
function(mi_folder_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;FLAT;DEPS" ${ARGN})
  set(sources "")
  set(headers "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    file(GLOB_RECURSE found_headers CONFIGURE_DEPENDS "${dir}/*.h")
    list(APPEND sources ${found})
    list(APPEND headers ${found_headers})
  endforeach()
  foreach(dir IN LISTS ARG_FLAT)
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
    file(GLOB found_headers CONFIGURE_DEPENDS "${dir}/*.h")
    list(APPEND sources ${found})
    list(APPEND headers ${found_headers})
  endforeach()
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")

  set(stage ${PROJECT_BINARY_DIR}/staged-include/${name})
  file(REMOVE_RECURSE ${stage})
  file(MAKE_DIRECTORY ${stage})
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${header})
    get_filename_component(folder ${stage}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${stage}/${rel} SYMBOLIC)
  endforeach()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${stage})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${stage})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  # Which library holds which folder, for mi_layer_exceptions: "board=mi_board", and
  # "app/=mi_app" for a FLAT folder (its files only, not its subfolders).
  foreach(dir IN LISTS ARG_DIRS)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${dir})
    set_property(GLOBAL APPEND PROPERTY MI_FOLDER_LIBRARIES "${rel}/=${name}")
  endforeach()
  foreach(dir IN LISTS ARG_FLAT)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${dir})
    set_property(GLOBAL APPEND PROPERTY MI_FOLDER_LIBRARIES "${rel}/=${name}+flat")
  endforeach()

  # Its links, for scripts/check-layers --libraries: "mi_board (board): mi_data mi_services".
  set(folders "")
  foreach(dir IN LISTS ARG_DIRS ARG_FLAT)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${dir})
    list(APPEND folders ${rel})
  endforeach()
  list(JOIN folders "," folders)
  list(JOIN ARG_DEPS " " deps)
  set_property(GLOBAL APPEND PROPERTY MI_LIBRARY_LINKS "${name} (${folders}): ${deps}")
endfunction()

# Writes FILE, a line a folder library with the libraries it links (as mi_folder_library was
# given them; the listed exceptions aside), for scripts/check-layers --libraries.
function(mi_write_library_links file)
  get_property(lines GLOBAL PROPERTY MI_LIBRARY_LINKS)
  list(JOIN lines "\n" text)
  file(WRITE ${file} "${text}\n")
endfunction()

# The library holding src/REL (a path relative to src/), in OUT; empty when none does.
function(mi_library_of rel out)
  get_property(pairs GLOBAL PROPERTY MI_FOLDER_LIBRARIES)
  get_filename_component(folder "${rel}" DIRECTORY)
  set(best "")
  set(best_length -1)
  foreach(pair IN LISTS pairs)
    string(REGEX MATCH "^([^=]*)=([^+]*)(\\+flat)?$" _ "${pair}")
    set(prefix "${CMAKE_MATCH_1}")
    set(library "${CMAKE_MATCH_2}")
    if(CMAKE_MATCH_3)
      set(holds FALSE)
      if("${folder}/" STREQUAL "${prefix}")
        set(holds TRUE)
      endif()
    else()
      string(FIND "${folder}/" "${prefix}" at)
      set(holds FALSE)
      if(at EQUAL 0)
        set(holds TRUE)
      endif()
    endif()
    string(LENGTH "${prefix}" length)
    if(holds AND length GREATER best_length)
      set(best "${library}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The wrong-way includes still standing while the layers are put right (LIST, the file
# scripts/check-layers reads: "src/board/Merge.cpp → progress/PlayerStats.h" a line) are the
# only ones the build lets through, each for its own file alone:
#   - a source file gets the include folders of the library its header belongs to, and its
#     library links that one (for the symbols only: nothing else of the library sees it);
#   - a header gets that one header staged for its library, for every file that includes it.
# Every other include of a library the way it does not link still fails to compile. As lines
# leave the list, their exceptions leave the build with them.
function(mi_layer_exceptions list)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(GLOB old_stages LIST_DIRECTORIES true ${PROJECT_BINARY_DIR}/staged-include/*-allowed)
  if(old_stages)
    file(REMOVE_RECURSE ${old_stages})
  endif()
  if(NOT EXISTS ${list})
    return()
  endif()
  file(STRINGS ${list} lines ENCODING UTF-8)
  set(lowers "")
  set(hops 0)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    if(NOT line MATCHES "^[ \t]*src/([^ \t]+)[ \t]+→[ \t]+([^ \t]+)[ \t]*$")
      continue()  # a comment, or a line scripts/check-layers reports as malformed
    endif()
    set(file "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    mi_library_of("${file}" lower)
    mi_library_of("${header}" upper)
    if(NOT lower OR NOT upper OR lower STREQUAL upper OR NOT EXISTS ${PROJECT_SOURCE_DIR}/src/${file})
      continue()  # inside one library, or gone (scripts/check-layers names a stale line)
    endif()
    if(file MATCHES "\\.h$")
      set(stage ${PROJECT_BINARY_DIR}/staged-include/${lower}-allowed)
      get_filename_component(folder ${stage}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${header} ${stage}/${header} SYMBOLIC)
      get_target_property(included ${lower} MI_ALLOWED_STAGE)
      if(NOT included)
        target_include_directories(${lower} PUBLIC ${stage})
        set_target_properties(${lower} PROPERTIES MI_ALLOWED_STAGE ON)
      endif()
    else()
      # The staged folders only: the system's own come with the file's library already, and
      # given again per file they would stand before the compiler's (no #include_next).
      set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/${file} APPEND PROPERTY INCLUDE_DIRECTORIES
                   "$<FILTER:$<TARGET_PROPERTY:${upper},INTERFACE_INCLUDE_DIRECTORIES>,INCLUDE,/staged-include/>")
    endif()
    target_link_libraries(${lower} PRIVATE "$<LINK_ONLY:${upper}>")
    list(APPEND lowers ${lower})
    math(EXPR hops "${hops} + 1")
  endforeach()
  # Each listed line is a link up, closing a cycle of static libraries, and the linker reads
  # an archive again only where the link line names it again: calls that go up k listed lines
  # one after the other need the cycle named k + 1 times. CMake's two were too few for the
  # fuzz target that links the scene alone (upgrades reached time after time's last turn).
  math(EXPR passes "${hops} + 1")
  list(REMOVE_DUPLICATES lowers)
  foreach(lower IN LISTS lowers)
    set_property(TARGET ${lower} PROPERTY LINK_INTERFACE_MULTIPLICITY ${passes})
  endforeach()
endfunction()

# One GoogleTest executable per group of test folders; every .cpp in them is part of it.
function(mi_test_suite name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    return()
  endif()
  # Every suite runs headless unless its shell names other drivers.
  list(APPEND sources ${PROJECT_SOURCE_DIR}/tests/support/HeadlessDrivers.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  add_dependencies(${name} merge-idle)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    # One variable only: the discovered tests get their properties as a flat list, so a
    # second NAME=value here would be read as a property of its own and dropped.
    PROPERTIES ENVIRONMENT "MI_BINARY=$<TARGET_FILE:merge-idle>")
endfunction()
