# One function per kind of target: output folder, run paths, precompiled
# headers, warnings and test registration are decided here once.

set(ZV_SOURCE_ROOT ${CMAKE_SOURCE_DIR}/src)

# Every target sees the same Qt modules so that all of them can share one
# precompiled header (GCC only reuses a header built with the same macros).
add_library(zv_qt INTERFACE)
target_link_libraries(zv_qt INTERFACE Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Sql)

file(WRITE ${CMAKE_BINARY_DIR}/zv_pch.cpp "")
add_library(zv_pch OBJECT ${CMAKE_BINARY_DIR}/zv_pch.cpp)
target_link_libraries(zv_pch PRIVATE zv_qt)
set_target_properties(zv_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_compile_options(zv_pch PRIVATE -Wall -Wextra -Wno-unused-parameter)
target_compile_definitions(zv_pch PRIVATE QT_NO_CAST_FROM_BYTEARRAY QT_DEPRECATED_WARNINGS)
target_precompile_headers(zv_pch PRIVATE <QtCore> <QtGui> <QtWidgets> <QtNetwork> <QtSql>)

add_library(zv_test_pch OBJECT ${CMAKE_BINARY_DIR}/zv_pch.cpp)
target_link_libraries(zv_test_pch PRIVATE zv_qt Qt5::Test)
set_target_properties(zv_test_pch PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_compile_options(zv_test_pch PRIVATE -Wall -Wextra -Wno-unused-parameter)
target_compile_definitions(zv_test_pch PRIVATE QT_NO_CAST_FROM_BYTEARRAY QT_DEPRECATED_WARNINGS)
target_precompile_headers(zv_test_pch PRIVATE <QtCore> <QtGui> <QtWidgets> <QtNetwork> <QtSql> <QtTest>)

function(_zv_common target)
  target_include_directories(${target} PUBLIC ${ZV_SOURCE_ROOT})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_BYTEARRAY QT_DEPRECATED_WARNINGS)
  target_link_libraries(${target} PUBLIC zv_qt)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    BUILD_RPATH "$ORIGIN;${ZV_APP_DIR}"
    INSTALL_RPATH "$ORIGIN")
endfunction()

function(_zv_pch target)
  target_precompile_headers(${target} REUSE_FROM zv_pch)
endfunction()

# zv_add_library(name STATIC|SHARED SOURCES ... LINKS ...)
function(zv_add_library name kind)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PUBLIC_LINKS" ${ARGN})
  add_library(${name} ${kind} ${ARG_SOURCES})
  _zv_common(${name})
  _zv_pch(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} PUBLIC ${ARG_PUBLIC_LINKS})
  if(kind STREQUAL "SHARED" OR kind STREQUAL "MODULE")
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${ZV_APP_DIR}
      CXX_VISIBILITY_PRESET default)
  endif()
endfunction()

# zv_add_plugin(name SOURCES ... LINKS ...): a Qt plug-in loaded by the shell.
function(zv_add_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  _zv_common(${name})
  _zv_pch(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${ZV_APP_DIR}/plugins)
  set_property(TARGET ${name} APPEND PROPERTY BUILD_RPATH "$ORIGIN/..")
endfunction()

# zv_add_program(name SOURCES ... LINKS ...): a program of the application folder.
function(zv_add_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _zv_common(${name})
  _zv_pch(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZV_APP_DIR})
endfunction()

# zv_add_tool(name SOURCES ... LINKS ...): a developer's program, not shipped
# in the application folder.
function(zv_add_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _zv_common(${name})
  target_precompile_headers(${name} REUSE_FROM zv_test_pch)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/toolbin)
endfunction()

# zv_add_test(name SOURCES ... LINKS ... [XVFB] [TIMEOUT s]): a Qt Test
# executable registered with ctest, headless by default.
function(zv_add_test name)
  cmake_parse_arguments(ARG "XVFB" "TIMEOUT" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _zv_common(${name})
  target_precompile_headers(${name} REUSE_FROM zv_test_pch)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} Qt5::Test)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZV_TEST_DIR})
  if(ARG_XVFB)
    add_test(NAME ${name} COMMAND xvfb-run -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:${name}>)
    set(platform "QT_QPA_PLATFORM=xcb")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(platform "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "${platform};QT_QUICK_BACKEND=software;ZV_APP_DIR=${ZV_APP_DIR};ZV_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# zv_add_bench(name SOURCES ... LINKS ...): a Google Benchmark program.
function(zv_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _zv_common(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchbin)
endfunction()
