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

# firelane_module(<name> [DEPS libs...]): a static library fl_<name> of every .cpp below the
# calling folder but those fl_base takes; includes are rooted at src/ ("platform/core/Node.h").
function(firelane_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file ${FIRELANE_BASE_SOURCES})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${file})
  endforeach()
  add_library(fl_${name} STATIC ${sources})
  target_include_directories(fl_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(fl_${name} PUBLIC firelane_options ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY FIRELANE_MODULES fl_${name})
endfunction()

# firelane_tests(<name> [LIBS libs...]): one test program test_<name> of every .cpp in the
# calling folder, each GoogleTest case registered with ctest.
function(firelane_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE fl_testsupport ${ARG_LIBS} GTest::gmock)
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
