# Shared settings for every Lindrel target: warnings, and the sanitizers of the
# asan preset (which turns them on through LINDREL_SANITIZE).
set(LINDREL_SANITIZE "" CACHE STRING "Sanitizers to build with, for example address,undefined")

# lld links the many test programs in about half the time of the default linker; without it the
# default one serves.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld LINDREL_HAS_LLD)
if(LINDREL_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

function(lindrel_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(LINDREL_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(LINDREL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=${LINDREL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=${LINDREL_SANITIZE})
  endif()
endfunction()

# lindrel_layer_include_dir(OUT) makes the include folder of the calling source folder's layer
# and names it in OUT. It holds links to the folder's files, at their paths from the source root
# ("core/store/LindrelStore.h"), and nothing else: a target sees its own folder and, through the
# usage requirements of what it links, the folders of those layers, so an include of a layer it
# does not link is not found and fails to compile. Subfolders that are layers of their own (a
# CMakeLists.txt of their own) are left out. Files added to the folder are linked at the next
# configure, which the glob asks for.
function(lindrel_layer_include_dir out)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" key "${rel}")
  set(root ${CMAKE_BINARY_DIR}/layers/${key})
  file(MAKE_DIRECTORY ${root}/${rel})
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry IN LISTS entries)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/${entry})
    if(IS_DIRECTORY ${source} AND EXISTS ${source}/CMakeLists.txt)
      continue()
    endif()
    if(NOT EXISTS ${root}/${rel}/${entry})
      file(CREATE_LINK ${source} ${root}/${rel}/${entry} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# lindrel_library(NAME SOURCES... [DEPS targets...]) declares one layer library.
function(lindrel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  lindrel_layer_include_dir(include_dir)
  target_include_directories(${name} PUBLIC ${include_dir})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  lindrel_target_settings(${name})
endfunction()

# lindrel_test(NAME SOURCES... DEPS targets...) declares one GoogleTest binary and
# registers its cases with CTest.
function(lindrel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  lindrel_target_settings(${name})
  if(LINDREL_TEST_PCH)
    target_precompile_headers(${name} REUSE_FROM ${LINDREL_TEST_PCH})
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# lindrel_bench(NAME SOURCES... DEPS targets...) declares one Google Benchmark binary.
function(lindrel_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  lindrel_target_settings(${name})
endfunction()

# Adds every immediate subfolder of the calling folder that has a CMakeLists.txt,
# in name order, so a new module is built the day its folder appears.
function(lindrel_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(dir IN LISTS entries)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
