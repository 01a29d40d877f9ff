# quarn_precompile(<target> [QT] [GTEST] [QTEST])
# Precompiles the headers nearly every source of <target> parses: the standard
# library's, and Qt's widgets, GoogleTest and QTest where the target uses them.
# Parsing these took a large share of each translation unit on a small machine.
# Off by default like QUARN_UNITY; the test and run scripts turn both on.
option(QUARN_PCH "Precompile the common standard, Qt and GoogleTest headers" OFF)

set(QUARN_PCH_STD <algorithm> <cmath> <cstdint> <functional> <limits> <map> <memory>
  <optional> <string> <utility> <vector>)
set(QUARN_PCH_QT <QApplication> <QCheckBox> <QColor> <QComboBox> <QGroupBox> <QHBoxLayout>
  <QImage> <QLabel> <QLineEdit> <QLocale> <QMenu> <QMouseEvent> <QPainter> <QPlainTextEdit>
  <QPointer> <QPrinter> <QPushButton> <QString> <QTabWidget> <QTimer> <QVBoxLayout> <QWidget>)

function(quarn_precompile target)
  if(NOT QUARN_PCH OR NOT TARGET ${target})
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  cmake_parse_arguments(ARG "QT;GTEST;QTEST" "" "" ${ARGN})
  set(headers ${QUARN_PCH_STD})
  if(ARG_QT)
    list(APPEND headers ${QUARN_PCH_QT})
  endif()
  if(ARG_QTEST)
    list(APPEND headers <QTest>)
  endif()
  if(ARG_GTEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# quarn_unity(<target>): batches <target>'s sources when QUARN_UNITY is on.
function(quarn_unity target)
  if(QUARN_UNITY AND TARGET ${target})
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  endif()
endfunction()
