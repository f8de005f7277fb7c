# Lean precompiled headers, one per Qt set and kind (library or test): only
# the headers most of the tree includes. GCC reuses a header only for the same
# macros, hence one per set. The test programs are one file each and spend
# most of their compile in Qt's headers, so theirs are on. The libraries' are
# off by default: their unity batches parse the headers once per batch anyway.
# ccache serves the .gch itself too, so a clone gets the same bytes and the
# objects built with it stay cached.
option(ZV_PRECOMPILED_HEADERS "Use the shared precompiled headers in libraries and programs" OFF)
option(ZV_TEST_PRECOMPILED_HEADERS "Use the shared precompiled headers in test programs" ON)

set(ZV_PCH_CORE <QObject> <QString> <QByteArray> <QStringList> <QList> <QMap> <QVariant>
    <QDateTime> <QDir> <QFile> <QSharedPointer>)
set(ZV_PCH_GUI ${ZV_PCH_CORE})
set(ZV_PCH_PRINT ${ZV_PCH_CORE})
set(ZV_PCH_WIDGETS ${ZV_PCH_CORE} <QWidget> <QDialog> <QLabel> <QPushButton>)
set(ZV_PCH_TEST <QtTest> <QTemporaryDir>)

file(WRITE ${CMAKE_BINARY_DIR}/zv_pch.cpp "// The header targets' one source, compiled once the header's digest is there.\n")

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
    target_compile_options(${pch} PRIVATE ${ZV_TEST_OPTIMIZE})
    list(APPEND headers ${ZV_PCH_TEST})
  endif()
  target_precompile_headers(${pch} PRIVATE ${headers})
  # The step that writes the header writes its digest beside it
  # (scripts/pch-digest), which ccache hashes instead of the large header
  # before every compile that uses it: a step of its own raced the header
  # target's own object, whose cache entry then named the .gch itself and
  # read all 140 MB of it (3 s of CPU) at every later lookup.
  if(CCACHE_PROGRAM)
    set_target_properties(${pch} PROPERTIES
      CXX_COMPILER_LAUNCHER "${ZV_CCACHE_SETTINGS};${CMAKE_SOURCE_DIR}/scripts/pch-digest;${CCACHE_PROGRAM}")
  endif()
endfunction()

function(_zv_precompiled target qtset kind)
  if(kind STREQUAL "TEST")
    set(wanted ${ZV_TEST_PRECOMPILED_HEADERS})
  else()
    set(wanted ${ZV_PRECOMPILED_HEADERS})
  endif()
  if(NOT wanted)
    return()
  endif()
  _zv_pch_target(pch ${qtset} ${kind})
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()
