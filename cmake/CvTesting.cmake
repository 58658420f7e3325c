# cv_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [ENV <k=v...>])
# Builds one Qt Test executable and registers it with CTest. Tests run from
# their own scratch folder under the build tree and on a display of their
# own, so nothing leaks between them.
function(cv_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  cv_test_target(${name} ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  set_property(GLOBAL APPEND PROPERTY CV_TEST_PROGRAMS ${name})
  set(workdir ${CMAKE_BINARY_DIR}/tests/work/${name})
  file(MAKE_DIRECTORY ${workdir})
  # A display of its own: no test's windows take another's activation,
  # focus or pointer.
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/own-display.sh $<TARGET_FILE:${name}>
           WORKING_DIRECTORY ${workdir})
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

# cv_test_fixture(<name> [SOURCES <files...>] LIBS <targets...>)
# A fixture shared by test programs of several folders: a static library of
# its sources (an interface library when it is headers only) whose folder is
# on the include path of every program that links it.
function(cv_test_fixture name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  set(compiled ${F_SOURCES})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${name} STATIC ${F_SOURCES})
    cv_test_target(${name} ${F_LIBS})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  else()
    add_library(${name} INTERFACE ${F_SOURCES})
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${F_LIBS})
  endif()
endfunction()

# The compile flags a target gets from itself and, through usage
# requirements, from everything it links (link-only entries add none).
function(_cv_usage_flags out target)
  set(flags)
  set(seen)
  set(queue ${target})
  set(first TRUE)
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(NOT TARGET ${t})
      # Imported in another folder (not visible here): it may bring flags,
      # so it tells flavours apart.
      list(APPEND flags ${t})
      continue()
    endif()
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
      continue()
    endif()
    if(first)
      set(props COMPILE_DEFINITIONS COMPILE_OPTIONS POSITION_INDEPENDENT_CODE)
      set(links LINK_LIBRARIES)
      set(first FALSE)
    else()
      set(props INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS)
      set(links INTERFACE_LINK_LIBRARIES)
    endif()
    foreach(p ${props})
      get_target_property(v ${t} ${p})
      if(v)
        list(APPEND flags ${v})
      endif()
    endforeach()
    get_target_property(deps ${t} ${links})
    if(deps)
      foreach(d ${deps})
        if(NOT d MATCHES "^\\$<LINK_ONLY:")
          list(APPEND queue ${d})
        endif()
      endforeach()
    endif()
  endwhile()
  list(REMOVE_DUPLICATES flags)
  list(SORT flags)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

# True in out when target links cv_comlane, itself or through what it links.
function(_cv_links_comlane out target)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    if(t STREQUAL "cv_comlane")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND queue ${aliased})
      continue()
    endif()
    foreach(p LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(deps ${t} ${p})
      if(deps)
        foreach(d ${deps})
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" d "${d}")
          list(APPEND queue ${d})
        endforeach()
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# cv_test_field_check(): call once after every test program exists, before
# cv_test_precompiled_headers(). Links the field check (tests/support/
# CvFieldCheck.h) into each program that uses server messages, unless the
# program sets the target property CV_NO_FIELD_CHECK (the message class's
# own tests).
function(cv_test_field_check)
  get_property(programs GLOBAL PROPERTY CV_TEST_PROGRAMS)
  foreach(program ${programs})
    get_target_property(skip ${program} CV_NO_FIELD_CHECK)
    if(skip)
      continue()
    endif()
    _cv_links_comlane(uses ${program})
    if(uses)
      target_link_libraries(${program} PRIVATE cv_fieldcheck)
    endif()
  endforeach()
endfunction()

# cv_test_precompiled_headers(): call once after every test program exists.
# Programs built with the same flags share one precompiled header of the Qt
# headers most tests include, compiled once by a stub program of that flavour
# (a precompiled header is only usable with the flags it was made with).
# Flavours with fewer than three programs compile without. A program can opt
# out with the target property CV_NO_PCH (one that defines macros before its
# first Qt header).
function(cv_test_precompiled_headers)
  get_property(programs GLOBAL PROPERTY CV_TEST_PROGRAMS)
  set(flavours)
  foreach(program ${programs})
    get_target_property(skip ${program} CV_NO_PCH)
    if(skip)
      continue()
    endif()
    _cv_usage_flags(flags ${program})
    string(MD5 key "${flags}")
    if(NOT key IN_LIST flavours)
      list(APPEND flavours ${key})
      set(flags_${key} "${flags}")
    endif()
    list(APPEND programs_${key} ${program})
  endforeach()

  set(index 0)
  foreach(key ${flavours})
    list(LENGTH programs_${key} count)
    if(count LESS 3)
      continue()
    endif()
    math(EXPR index "${index} + 1")
    set(owner cv_testpch_${index})
    list(GET programs_${key} 0 model)
    get_target_property(libs ${model} LINK_LIBRARIES)
    add_executable(${owner} ${CMAKE_SOURCE_DIR}/tests/support/PchMain.cpp)
    target_link_libraries(${owner} PRIVATE ${libs})
    cv_warnings(${owner})
    target_compile_options(${owner} PRIVATE -O0)
    _cv_usage_flags(owner_flags ${owner})
    if(NOT owner_flags STREQUAL flags_${key})
      message(FATAL_ERROR "${owner} does not build with the flags of ${model}")
    endif()

    set(headers <QTest> <QSignalSpy> <QObject> <QString> <QStringList> <QByteArray> <QFile> <QDir>
        <QTemporaryDir> <QJsonObject> <QJsonDocument> <QJsonArray> <QPointer> <QTimer>)
    if("QT_GUI_LIB" IN_LIST flags_${key})
      list(APPEND headers <QImage> <QPixmap>)
    endif()
    if("QT_WIDGETS_LIB" IN_LIST flags_${key})
      list(APPEND headers <QApplication> <QWidget> <QLabel> <QPushButton>)
    endif()
    target_precompile_headers(${owner} PRIVATE ${headers})
    foreach(program ${programs_${key}})
      target_precompile_headers(${program} REUSE_FROM ${owner})
      # The moc collection file is tiny: loading the header would cost more.
      get_target_property(dir ${program} SOURCE_DIR)
      get_target_property(bin ${program} BINARY_DIR)
      set_source_files_properties(${bin}/${program}_autogen/mocs_compilation.cpp DIRECTORY ${dir}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endforeach()
  endforeach()
endfunction()
