# cv_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [ENV <k=v...>])
# Builds one Qt Test executable and registers it with CTest. Tests run from
# their own scratch folder under the build tree so nothing leaks between them.
function(cv_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  cv_test_target(${name} ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  set(workdir ${CMAKE_BINARY_DIR}/tests/work/${name})
  file(MAKE_DIRECTORY ${workdir})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${workdir})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 600
    LABELS "${T_LABELS}"
    ENVIRONMENT "CV_SOURCE_DIR=${CMAKE_SOURCE_DIR};CV_BINARY_DIR=${CMAKE_BINARY_DIR};CV_RUN_DIR=${CV_RUN_DIR};${T_ENV}")
endfunction()

# cv_test_target(<target> <libs...>): links a test program or test-support
# library with the shared test support.
function(cv_test_target target)
  target_link_libraries(${target} PRIVATE cv_testsupport ${ARGN})
  cv_warnings(${target})
  # Test code needs no optimising (the libraries it drives keep theirs) and
  # compiles a third faster without.
  target_compile_options(${target} PRIVATE -O0)
endfunction()
