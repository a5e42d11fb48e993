# fq_programtest for a folder of the program itself, nothing for the platform and the resources.
function(fq_program_test_deps out)
  file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(dir MATCHES "^(platform|resources)(/|$)")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} fq_programtest PARENT_SCOPE)
  endif()
endfunction()

# One static library per folder, built from every .cpp in it; its tests are every .cpp in tests/,
# linked into one test executable that CTest runs headless. The tests and benchmarks of the program's own
# folders (everything outside platform/ and resources/) get the test driver and the program-state reset.
#
#   fq_component(<name> DEPS <targets...> [TEST_DEPS <targets...>])
function(fq_component name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  fq_program_test_deps(program_test_deps)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  set_property(GLOBAL APPEND PROPERTY FQ_COMPONENTS ${name})

  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  file(GLOB test_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(test_sources)
    add_executable(${name}_tests ${test_sources} ${test_headers})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} ${program_test_deps} fq_testsupport GTest::gtest GTest::gmock)
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
endfunction()

# A Google Benchmark executable; built with the tests, measured by hand. It gets the
# shared headless main() unless it brings its own (OWN_MAIN). It is put beside the
# program (build/), so that it finds the resources the way the program does, from a
# fresh clone and with no environment set. The test suite runs it once on its small size
# ("--klein", see testsupport/Benchumfang.h), each case for the shortest time Google
# Benchmark allows (its figures mean nothing there), so that a benchmark that throws or
# aborts fails the suite instead of waiting for someone to run it.
#
#   fq_benchmark(<name> SOURCES <files...> DEPS <targets...> [OWN_MAIN])
function(fq_benchmark name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  fq_program_test_deps(program_test_deps)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${program_test_deps} fq_benchumfang benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set_property(GLOBAL APPEND PROPERTY FQ_BENCHMARKS ${name})
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE fq_benchmain)
  endif()
  # The shortest time written without a decimal point: the library reads it with the C library's strtod, which
  # under a German locale stops at the point.
  add_test(NAME ${name} COMMAND ${name} --klein --benchmark_min_time=1e-2)
  set_tests_properties(${name} PROPERTIES LABELS benchmark ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
