# Shared settings for every Lindrel target: warnings, and the sanitizers of the
# asan preset (which turns them on through LINDREL_SANITIZE).
set(LINDREL_SANITIZE "" CACHE STRING "Sanitizers to build with, for example address,undefined")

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

# lindrel_library(NAME SOURCES... [DEPS targets...]) declares one layer library.
function(lindrel_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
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
