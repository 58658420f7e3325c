# Warnings for our own targets; third-party headers come in as SYSTEM.
function(cv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Winvalid-pch)
endfunction()

# Headers every translation unit of a tier parses; precompiled once per target.
set(CV_PCH_CORE
  <QByteArray> <QDateTime> <QDebug> <QHash> <QJsonArray> <QJsonDocument>
  <QJsonObject> <QList> <QMap> <QObject> <QPointer> <QSharedPointer> <QString>
  <QStringList> <QTimer> <QVariant> <QVector>
  <functional> <memory> <utility> <vector>)
set(CV_PCH_GUI ${CV_PCH_CORE} <QColor> <QImage> <QPainter> <QPixmap>)
set(CV_PCH_WIDGETS ${CV_PCH_GUI}
  <QApplication> <QHBoxLayout> <QLabel> <QPushButton> <QVBoxLayout> <QWidget>)
set(CV_PCH_TEST ${CV_PCH_WIDGETS} <QSignalSpy> <QTest>)

# cv_pch(<target> CORE|GUI|WIDGETS|TEST)
function(cv_pch target tier)
  target_precompile_headers(${target} PRIVATE ${CV_PCH_${tier}})
endfunction()

# cv_area(<name> [TIER CORE|GUI|WIDGETS] DEPS <areas and layers...>)
# One client area: every source and form of src/<name> as the static library
# cv_<name>. Areas may name each other in both directions: CMake resolves
# cycles between static libraries when the program links them.
function(cv_area name)
  cmake_parse_arguments(A "" "TIER" "DEPS" ${ARGN})
  if(NOT A_TIER)
    set(A_TIER WIDGETS)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(cv_${name} STATIC ${sources})
  target_include_directories(cv_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(cv_${name} PUBLIC ${A_DEPS})
  cv_warnings(cv_${name})
  target_precompile_headers(cv_${name} PRIVATE ${CV_PCH_${A_TIER}} <QtPromise>)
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
