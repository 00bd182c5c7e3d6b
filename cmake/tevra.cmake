# Everything the unit and integration tests need and nothing the render tests do: what the
# sanitizer run builds (`cmake --build --preset asan`).
add_custom_target(tevra_headless_tests)

# tevra_test(NAME LABEL label SOURCES ... LIBS ...): one GoogleTest binary registered with ctest.
function(tevra_test name)
  cmake_parse_arguments(T "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_LABEL)
    set(T_LABEL unit)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  # Shared helpers come in as "support/...".
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  # A hung test fails on its own instead of eating the whole CI run.
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} TIMEOUT ${T_TIMEOUT})
  if(T_LABEL STREQUAL "unit" OR T_LABEL STREQUAL "integration")
    add_dependencies(tevra_headless_tests ${name})
  endif()
endfunction()

# tevra_test_both_stores(NAME): the cloud test NAME runs on SQLite, NAME_pg runs the same
# binary on a PostgreSQL cluster of its own.
function(tevra_test_both_stores name)
  add_test(NAME ${name}_pg COMMAND ${name})
  get_test_property(${name} LABELS labels)
  get_test_property(${name} TIMEOUT timeout)
  set_tests_properties(${name}_pg PROPERTIES LABELS "${labels}" TIMEOUT ${timeout}
    ENVIRONMENT TEVRA_TEST_STORE=postgresql)
endfunction()

# tevra_bench(NAME SOURCES ... LIBS ...): a Google Benchmark binary (built, not run by ctest).
function(tevra_bench name)
  if(NOT TEVRA_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Fuzzers. libFuzzer needs clang, so a tree configured with clang and -DTEVRA_FUZZ=ON builds
# them with the address and undefined-behaviour sanitizers over every library. A normal tree,
# when clang is found, builds such a tree in fuzz/ as part of its own build and runs each
# fuzzer for TEVRA_FUZZ_SECONDS from its seeds in ctest (label fuzz).
option(TEVRA_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(TEVRA_FUZZ_BRIEF "Build the fuzzers in a clang tree in fuzz/ and run each briefly" ON)
set(TEVRA_FUZZ_SECONDS 5 CACHE STRING "Length of each fuzzer's run in ctest, in seconds")
if(TEVRA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TEVRA_FUZZ needs clang: CC=clang CXX=clang++ cmake ...")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(tevra_fuzzers)
elseif(TEVRA_FUZZ_BRIEF AND TEVRA_BUILD_TESTS)
  find_program(TEVRA_CLANG clang)
  find_program(TEVRA_CLANGXX clang++)
  if(TEVRA_CLANG AND TEVRA_CLANGXX)
    include(ExternalProject)
    # A few jobs of its own: the outer build cannot share its job limit with the inner one.
    cmake_host_system_information(RESULT fuzz_jobs QUERY NUMBER_OF_LOGICAL_CORES)
    if(fuzz_jobs GREATER 4)
      set(fuzz_jobs 4)
    endif()
    set(TEVRA_FUZZ_TREE ${CMAKE_BINARY_DIR}/fuzz)
    ExternalProject_Add(tevra_fuzz_tree
      SOURCE_DIR ${CMAKE_SOURCE_DIR}
      BINARY_DIR ${TEVRA_FUZZ_TREE}
      PREFIX ${CMAKE_BINARY_DIR}/fuzz-tree
      CMAKE_GENERATOR ${CMAKE_GENERATOR}
      CMAKE_ARGS -DCMAKE_C_COMPILER=${TEVRA_CLANG} -DCMAKE_CXX_COMPILER=${TEVRA_CLANGXX}
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEVRA_FUZZ=ON -DTEVRA_BUILD_BENCHMARKS=OFF
      BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target tevra_fuzzers
        --parallel ${fuzz_jobs}
      BUILD_ALWAYS ON
      DOWNLOAD_COMMAND "" UPDATE_COMMAND "" PATCH_COMMAND "" INSTALL_COMMAND "" TEST_COMMAND "")
  else()
    message(STATUS "Fuzzers skipped: clang not found")
  endif()
endif()

# tevra_fuzz(NAME SOURCES ... LIBS ... SEEDS DIR): a libFuzzer binary (fuzz tree) and its brief
# run (normal tree). The run grows its own corpus in the build folder and reads DIR's seeds;
# anything found lands in fuzz-artifacts/.
function(tevra_fuzz name)
  cmake_parse_arguments(F "" "SEEDS" "SOURCES;LIBS" ${ARGN})
  if(TEVRA_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    add_dependencies(tevra_fuzzers ${name})
  elseif(TARGET tevra_fuzz_tree)
    set(corpus ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
    set(artifacts ${CMAKE_BINARY_DIR}/fuzz-artifacts)
    file(MAKE_DIRECTORY ${corpus} ${artifacts})
    add_test(NAME ${name} COMMAND ${TEVRA_FUZZ_TREE}/bin/${name}
      -max_total_time=${TEVRA_FUZZ_SECONDS} -timeout=30 -print_final_stats=1
      -artifact_prefix=${artifacts}/${name}- ${corpus} ${F_SEEDS})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300)
  endif()
endfunction()
