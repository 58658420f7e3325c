# Warnings for our own targets; third-party headers come in as SYSTEM.
function(cv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# cv_unity(<target>): compiles the target's sources in batches, so that
# headers and inline code are handled once per batch rather than per file.
# File-local names (anonymous namespaces, statics) must differ between the
# files of one target.
function(cv_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
endfunction()

# cv_area(<name> DEPS <areas and layers...>)
# One client area: every source and form of src/<name> as the shared library
# cv_<name>. Areas form one direction: an area names only areas below it
# (checked by scripts/check-layers.py).
function(cv_area name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(cv_${name} SHARED ${sources})
  target_include_directories(cv_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(cv_${name} PUBLIC ${A_DEPS})
  cv_warnings(cv_${name})
  cv_unity(cv_${name})
  set_property(GLOBAL APPEND PROPERTY CV_AREAS cv_${name})
endfunction()

# cv_write_qrc(<qrc file> <prefix> <source folder> <alias regex to strip> <files...>)
# Writes a Qt resource collection listing files (relative to the folder).
function(cv_write_qrc qrc prefix folder strip)
  set(body "<RCC>\n  <qresource prefix=\"${prefix}\">\n")
  foreach(f ${ARGN})
    string(REGEX REPLACE "${strip}" "" alias "${f}")
    string(APPEND body "    <file alias=\"${alias}\">${folder}/${f}</file>\n")
  endforeach()
  string(APPEND body "  </qresource>\n</RCC>\n")
  file(CONFIGURE OUTPUT ${qrc} CONTENT "${body}")
endfunction()
