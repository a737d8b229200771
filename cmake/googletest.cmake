# GoogleTest is built from the sources that Debian's googletest package
# installs, inside each build tree, with this tree's compiler and flags.
set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
if(NOT EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${GTEST_SOURCE_DIR} (apt install googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# test_sources_setup(target): how a test program's own sources are compiled.
# They read the precompiled header (tests/support/precompiled.h), built once
# by the small library below. In the optimised Windows tree they are
# optimised a little (-O1, after the tree's -O2): the libraries under test
# stay as they ship, and the tests' own code, half of what the tree
# compiles, takes less than half the compiler's time. (The 32-bit tree is
# not optimised at all.)
function(test_sources_setup target)
  if(PROJECT_WINDOWS AND CMAKE_BUILD_TYPE)
    target_compile_options(${target} PRIVATE -O1)
  endif()
  if(NOT target STREQUAL test_precompiled)
    target_precompile_headers(${target} REUSE_FROM test_precompiled)
  endif()
endfunction()
add_library(test_precompiled STATIC ${PROJECT_SOURCE_DIR}/tests/support/precompiled.cpp)
target_link_libraries(test_precompiled PRIVATE gtest)
target_precompile_headers(test_precompiled PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/precompiled.h)
test_sources_setup(test_precompiled)

# add_project_test(name SOURCES ... LIBS ... [NATIVE_SHARDS n] [WINDOWLESS])
# One executable and one CTest entry per test program: every Wine process
# start costs time, so the cases of a program run in one process.
# NATIVE_SHARDS splits a long program of the native tree into n CTest entries
# (GoogleTest's sharding), which CTest runs side by side: under the
# sanitizers one process of such a program takes many minutes on a busy
# machine, and each shard then stays far inside the limit below.
# WINDOWLESS marks a program that opens no window, draws nothing and leaves
# the clipboard alone (the portable core's, built in both trees). Under Wine
# every other program shares the one display, its focus and its mouse with
# the window tests, so CTest runs them one at a time (the lock "display");
# a windowless program runs beside them.
function(add_project_test name)
  cmake_parse_arguments(T "WINDOWLESS" "NATIVE_SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main)
  test_sources_setup(${name})
  if(T_NATIVE_SHARDS AND NOT PROJECT_WINDOWS)
    math(EXPR last "${T_NATIVE_SHARDS} - 1")
    foreach(shard RANGE ${last})
      set(entry ${name}_shard${shard})
      add_test(NAME ${entry}
        COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/gtest-shard.sh ${entry} $<TARGET_FILE:${name}>)
      set_tests_properties(${entry} PROPERTIES TIMEOUT 1200
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_NATIVE_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
    return()
  endif()
  add_test(NAME ${name} COMMAND ${name})
  # A limit that only a hung program reaches: the wizard's tests start the
  # program some hundred times and take minutes on a busy two-core machine.
  set_tests_properties(${name} PROPERTIES TIMEOUT 1200)
  if(PROJECT_WINDOWS AND NOT T_WINDOWLESS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  endif()
endfunction()
