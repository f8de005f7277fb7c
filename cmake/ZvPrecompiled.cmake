# Lean precompiled headers, one per Qt set and kind (library or test): only
# the headers most of the tree includes. GCC reuses a header only for the same
# macros, hence one per set. Off by default: with unity batches they saved
# little, and objects built without them are served from ccache in any clone
# without depending on byte-identical .gch files.
option(ZV_PRECOMPILED_HEADERS "Use the shared precompiled headers" OFF)

set(ZV_PCH_CORE <QObject> <QString> <QByteArray> <QStringList> <QList> <QMap> <QVariant>
    <QDateTime> <QDir> <QFile> <QSharedPointer>)
set(ZV_PCH_GUI ${ZV_PCH_CORE})
set(ZV_PCH_WIDGETS ${ZV_PCH_CORE} <QWidget> <QDialog> <QLabel> <QPushButton>)
set(ZV_PCH_TEST <QtTest> <QTemporaryDir>)

file(WRITE ${CMAKE_BINARY_DIR}/zv_pch.cpp "")

# The shared header target of one set and kind, made on first use.
function(_zv_pch_target out qtset kind)
  string(TOLOWER "zv_pch_${qtset}_${kind}" pch)
  set(${out} ${pch} PARENT_SCOPE)
  if(TARGET ${pch})
    return()
  endif()
  string(TOLOWER ${qtset} lower)
  add_library(${pch} OBJECT ${CMAKE_BINARY_DIR}/zv_pch.cpp)
  target_link_libraries(${pch} PRIVATE zv_qt_${lower})
  target_compile_options(${pch} PRIVATE ${ZV_WARNINGS})
  target_compile_definitions(${pch} PRIVATE ${ZV_DEFINITIONS})
  set_target_properties(${pch} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  set(headers ${ZV_PCH_${qtset}})
  if(kind STREQUAL "TEST")
    target_link_libraries(${pch} PRIVATE Qt5::Test)
    list(APPEND headers ${ZV_PCH_TEST})
  endif()
  target_precompile_headers(${pch} PRIVATE ${headers})
endfunction()

function(_zv_precompiled target qtset kind)
  if(NOT ZV_PRECOMPILED_HEADERS)
    return()
  endif()
  _zv_pch_target(pch ${qtset} ${kind})
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()
