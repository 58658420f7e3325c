# Warnings for our own targets; third-party headers come in as SYSTEM.
function(cv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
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
