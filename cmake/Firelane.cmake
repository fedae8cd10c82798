# Shared build settings and the helpers every folder uses, so a new subsystem needs only
# a three-line CMakeLists.txt of its own.

add_library(firelane_options INTERFACE)
target_compile_options(firelane_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# GCC's -Wshadow=local has no clang spelling (the web build compiles with clang).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(firelane_options INTERFACE -Wshadow=local)
endif()
if(FIRELANE_WERROR)
  target_compile_options(firelane_options INTERFACE -Werror)
endif()
# GCC 12 at -O3 reports std::string concatenation as overlapping copies (GCC bug 105329); the
# warning is wrong there, and a release build must still build with warnings as errors.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(firelane_options INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
endif()
if(FIRELANE_DEV_BUILD)
  target_compile_definitions(firelane_options INTERFACE FIRELANE_DEVELOPMENT=1)
else()
  target_compile_definitions(firelane_options INTERFACE FIRELANE_DEVELOPMENT=0)
endif()
# The source tree and the files the build makes (encrypted tables, atlases, sounds) are looked
# up here at run time; the web build's page holds them under folders of its own.
if(NOT DEFINED FIRELANE_RUNTIME_SOURCE_DIR)
  set(FIRELANE_RUNTIME_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
  set(FIRELANE_RUNTIME_BUILD_RESOURCES "${CMAKE_BINARY_DIR}/resources")
endif()
target_compile_definitions(firelane_options INTERFACE FIRELANE_SOURCE_DIR="${FIRELANE_RUNTIME_SOURCE_DIR}")
target_compile_definitions(firelane_options INTERFACE FIRELANE_BUILD_RESOURCES="${FIRELANE_RUNTIME_BUILD_RESOURCES}")
if(FIRELANE_WEB_COMPILE_OPTIONS)
  target_compile_options(firelane_options INTERFACE ${FIRELANE_WEB_COMPILE_OPTIONS})
  target_link_options(firelane_options INTERFACE ${FIRELANE_WEB_LINK_OPTIONS})
endif()
if(FIRELANE_STRIP)
  target_link_options(firelane_options INTERFACE -s)
endif()
if(FIRELANE_SANITIZE)
  target_compile_options(firelane_options INTERFACE -fsanitize=${FIRELANE_SANITIZE} -fno-omit-frame-pointer)
  target_link_options(firelane_options INTERFACE -fsanitize=${FIRELANE_SANITIZE})
endif()

# The module graph of DESIGN.md is the one statement of which module builds on which: each
# module links the modules its line names (a line of single headers means fl_base), and
# tests/layering checks every include against the same lines. Read once, at configure time.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/DESIGN.md)
file(READ ${PROJECT_SOURCE_DIR}/DESIGN.md _fl_design)
string(FIND "${_fl_design}" "### Module graph" _fl_at)
if(_fl_at LESS 0)
  message(FATAL_ERROR "DESIGN.md has no module graph")
endif()
string(SUBSTRING "${_fl_design}" ${_fl_at} -1 _fl_design)
string(FIND "${_fl_design}" "```\n" _fl_open)
math(EXPR _fl_open "${_fl_open} + 4")
string(SUBSTRING "${_fl_design}" ${_fl_open} -1 _fl_design)
string(FIND "${_fl_design}" "```" _fl_close)
string(SUBSTRING "${_fl_design}" 0 ${_fl_close} _fl_block)
string(REPLACE "\n" ";" _fl_lines "${_fl_block}")
foreach(_fl_line IN LISTS _fl_lines)
  if(NOT _fl_line MATCHES "^([^: ]+):(.*)$")
    continue()
  endif()
  set(_fl_name "${CMAKE_MATCH_1}")
  string(REGEX REPLACE " +" ";" _fl_deps "${CMAKE_MATCH_2}")
  set(_fl_libs)
  foreach(_fl_dep IN LISTS _fl_deps)
    if(_fl_dep MATCHES "\\.h$")
      list(APPEND _fl_libs fl_base)
    elseif(NOT _fl_dep STREQUAL "")
      list(APPEND _fl_libs fl_${_fl_dep})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _fl_libs)
  string(REPLACE "/" "_" _fl_key "${_fl_name}")
  set_property(GLOBAL PROPERTY FIRELANE_GRAPH_${_fl_key} "${_fl_libs}")
  set_property(GLOBAL APPEND PROPERTY FIRELANE_GRAPH_MODULES "${_fl_name}")
endforeach()

# firelane_module(<name> [DEPS libraries...]): a static library fl_<name> of every .cpp below the
# calling folder but those fl_base takes, linking the modules the graph names for it and the
# outside libraries given; includes are rooted at src/ ("platform/core/Node.h").
function(firelane_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  get_property(graph_modules GLOBAL PROPERTY FIRELANE_GRAPH_MODULES)
  if(NOT name IN_LIST graph_modules)
    message(FATAL_ERROR "module ${name} is missing from the module graph in DESIGN.md")
  endif()
  get_property(graph_deps GLOBAL PROPERTY FIRELANE_GRAPH_${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file ${FIRELANE_BASE_SOURCES})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${file})
  endforeach()
  add_library(fl_${name} STATIC ${sources})
  target_include_directories(fl_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(fl_${name} PUBLIC firelane_options ${graph_deps} ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY FIRELANE_MODULES fl_${name})
endfunction()

# firelane_tests(<name> [ENGINE_FREE] [LIBS libs...]): one test program test_<name> of every .cpp
# in the calling folder, each GoogleTest case registered with ctest. An ENGINE_FREE program links
# the support library without the engine, and ctest checks that it loads no SDL library.
function(firelane_tests name)
  cmake_parse_arguments(ARG "ENGINE_FREE" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  if(ARG_ENGINE_FREE)
    target_link_libraries(test_${name} PRIVATE fl_testsupport_base fl_testmain_base ${ARG_LIBS} GTest::gmock)
    add_test(NAME ${name}.TestProgramLinksNoSDL
             COMMAND sh -c "ldd \"$1\" | grep -i sdl; test $? -eq 1" sh $<TARGET_FILE:test_${name}>)
  else()
    target_link_libraries(test_${name} PRIVATE fl_testsupport ${ARG_LIBS} GTest::gmock)
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every direct subfolder of the calling folder that has a CMakeLists.txt, in name order.
function(firelane_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT children)
  foreach(child ${children})
    get_filename_component(dir ${child} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# Splits one "name|arguments|expected output" entry of a table of command-line cases into
# case_name, case_args and case_expect in the caller's scope.
function(firelane_split_case entry)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 args)
  list(GET parts 2 expect)
  set(case_name "${name}" PARENT_SCOPE)
  set(case_args "${args}" PARENT_SCOPE)
  set(case_expect "${expect}" PARENT_SCOPE)
endfunction()
