# One function per kind of target: output folder, run paths, Qt set,
# precompiled headers, warnings and test registration are decided here once.
# Every helper rejects arguments it does not know.

set(ZV_SOURCE_ROOT ${CMAKE_SOURCE_DIR}/src)

# Qt sets. Logic targets take the core set (plus Gui where they paint pages
# or images, plus PrintSupport where they print); only UI targets take the
# widgets set, so a logic library that grows widget code fails to compile
# instead of linking widgets in. PrintSupport brings the widgets' include
# folders along, so for the print set only logic_libraries_without_widgets
# keeps dialogs out.
add_library(zv_qt_core INTERFACE)
target_link_libraries(zv_qt_core INTERFACE Qt5::Core Qt5::Network Qt5::Sql)
add_library(zv_qt_gui INTERFACE)
target_link_libraries(zv_qt_gui INTERFACE zv_qt_core Qt5::Gui)
add_library(zv_qt_print INTERFACE)
target_link_libraries(zv_qt_print INTERFACE zv_qt_gui Qt5::PrintSupport)
add_library(zv_qt_widgets INTERFACE)
target_link_libraries(zv_qt_widgets INTERFACE zv_qt_gui Qt5::Widgets)
# The name older target files link.
add_library(zv_qt INTERFACE)
target_link_libraries(zv_qt INTERFACE zv_qt_widgets)

set(ZV_QT_SETS CORE GUI PRINT WIDGETS)
set(ZV_WARNINGS -Wall -Wextra -Wno-unused-parameter)
set(ZV_DEFINITIONS QT_NO_CAST_FROM_BYTEARRAY QT_DEPRECATED_WARNINGS)
# Test programs are glue around the code under test, which keeps -O2: -Og
# compiles them in about two thirds of the time and debugs better. Their
# precompiled header must be built with the same level to be used.
set(ZV_TEST_OPTIMIZE $<$<CONFIG:RelWithDebInfo>:-Og>)

include(ZvPrecompiled)
include(ZvUnity)

function(_zv_reject_unparsed fn)
  if(ARGN)
    message(FATAL_ERROR "${fn}: unknown arguments: ${ARGN}")
  endif()
endfunction()

# The Qt set named by QT, WIDGETS when none is named (what every target had).
function(_zv_qt_set out given)
  if(NOT given)
    set(given WIDGETS)
  endif()
  if(NOT given IN_LIST ZV_QT_SETS)
    message(FATAL_ERROR "QT must be one of ${ZV_QT_SETS}, not ${given}")
  endif()
  set(${out} ${given} PARENT_SCOPE)
endfunction()

function(_zv_common target qtset)
  string(TOLOWER ${qtset} lower)
  target_include_directories(${target} PUBLIC ${ZV_SOURCE_ROOT})
  target_compile_options(${target} PRIVATE ${ZV_WARNINGS})
  target_compile_definitions(${target} PRIVATE ${ZV_DEFINITIONS})
  target_link_libraries(${target} PUBLIC zv_qt_${lower})
  _zv_unity(${target})
  set_target_properties(${target} PROPERTIES
    ZV_QT_SET ${qtset}
    POSITION_INDEPENDENT_CODE ON
    BUILD_RPATH "$ORIGIN;$ORIGIN/../app"
    INSTALL_RPATH "$ORIGIN")
endfunction()

# Libraries loaded by name are found next to the test programs, as the
# programs of the application folder find them next to themselves.
function(_zv_link_into_testbin target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZV_TEST_DIR}
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${target}> ${ZV_TEST_DIR}/$<TARGET_FILE_NAME:${target}>)
endfunction()

# zv_add_library(name STATIC|SHARED [QT CORE|GUI|PRINT|WIDGETS] [LOADED_BY_NAME]
#                SOURCES ... LINKS ... PUBLIC_LINKS ...)
# Libraries with the core, Gui or print set are logic libraries: a test checks that
# none of them carries a widget symbol.
function(zv_add_library name kind)
  cmake_parse_arguments(ARG "LOADED_BY_NAME" "QT" "SOURCES;LINKS;PUBLIC_LINKS" ${ARGN})
  _zv_reject_unparsed(zv_add_library ${ARG_UNPARSED_ARGUMENTS})
  if(NOT kind MATCHES "^(STATIC|SHARED)$")
    message(FATAL_ERROR "zv_add_library(${name}): kind must be STATIC or SHARED, not ${kind}")
  endif()
  _zv_qt_set(qtset "${ARG_QT}")
  add_library(${name} ${kind} ${ARG_SOURCES})
  _zv_common(${name} ${qtset})
  _zv_precompiled(${name} ${qtset} LIB)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} PUBLIC ${ARG_PUBLIC_LINKS})
  if(kind STREQUAL "SHARED")
    # Default visibility on purpose: the singletons of the static common
    # library must resolve to one instance per process across every shared
    # library and program that links it.
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${ZV_APP_DIR}
      CXX_VISIBILITY_PRESET default)
  endif()
  if(ARG_LOADED_BY_NAME)
    _zv_link_into_testbin(${name})
  endif()
  if(NOT qtset STREQUAL "WIDGETS")
    set_property(GLOBAL APPEND PROPERTY ZV_LOGIC_LIBRARIES ${name})
  endif()
endfunction()

# out: version padded with .0 parts to four numbers (5.0.0 gives 5.0.0.0).
function(_zv_four_part_version out version)
  string(REPLACE "." ";" parts "${version}")
  list(LENGTH parts count)
  while(count LESS 4)
    list(APPEND parts 0)
    math(EXPR count "${count} + 1")
  endwhile()
  list(JOIN parts "." joined)
  set(${out} ${joined} PARENT_SCOPE)
endfunction()

# zv_add_plugin(Name [CORE NameCore] [QT set] [FOLDER folder] [TEST] SOURCES ... LINKS ...):
# a Qt plug-in loaded by the shell. The sources form the static core library
# (NameCore unless named), which tests link; the loadable module is the whole
# core archive, built into plugin/<folder, Name unless named>/ of the
# application folder (of build/testplugins with TEST: plug-ins that tests and
# the sandbox serve). Its run paths find the plug-in's own libraries beside it
# and the program's in the application folder. A shipped plug-in (without TEST)
# states the program's version in its metadata file <Name>.json, made here
# from PROJECT_VERSION on the core's include path, where moc finds the file
# its Q_PLUGIN_METADATA names; the shell reads the version without loading it,
# as the four numbers of a version resource, so the parts PROJECT_VERSION
# leaves out are written as 0.
function(zv_add_plugin name)
  # "QT CORE" would read as two keywords here: the Qt set is taken out first.
  set(args ${ARGN})
  set(qt "")
  list(FIND args QT at)
  if(at GREATER -1)
    math(EXPR next "${at} + 1")
    list(GET args ${next} qt)
    list(REMOVE_AT args ${at} ${next})
  endif()
  cmake_parse_arguments(ARG "TEST" "CORE;FOLDER" "SOURCES;LINKS" ${args})
  _zv_reject_unparsed(zv_add_plugin ${ARG_UNPARSED_ARGUMENTS})
  if(NOT ARG_CORE)
    set(ARG_CORE ${name}Core)
  endif()
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${name})
  endif()
  set(base ${ZV_APP_DIR}/plugin)
  if(ARG_TEST)
    set(base ${CMAKE_BINARY_DIR}/testplugins)
  endif()
  _zv_qt_set(qtset "${qt}")
  zv_add_library(${ARG_CORE} STATIC QT ${qtset} SOURCES ${ARG_SOURCES} PUBLIC_LINKS ${ARG_LINKS})
  if(NOT ARG_TEST)
    _zv_four_part_version(ZV_PLUGIN_VERSION "${PROJECT_VERSION}")
    set(metadata ${CMAKE_CURRENT_BINARY_DIR}/${name}_metadata)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/PluginMetadata.json.in ${metadata}/${name}.json @ONLY)
    target_include_directories(${ARG_CORE} PRIVATE ${metadata})
  endif()
  set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_module.cpp)
  file(WRITE ${stub} "// The module is its core library, linked whole.\n")
  add_library(${name} MODULE ${stub})
  _zv_common(${name} ${qtset})
  target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${ARG_CORE}>")
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${base}/${ARG_FOLDER}
    BUILD_RPATH "$ORIGIN;$ORIGIN/../.."
    INSTALL_RPATH "$ORIGIN;$ORIGIN/../..")
endfunction()

function(_zv_executable fn name outdir)
  cmake_parse_arguments(ARG "" "QT" "SOURCES;LINKS" ${ARGN})
  _zv_reject_unparsed(${fn} ${ARG_UNPARSED_ARGUMENTS})
  _zv_qt_set(qtset "${ARG_QT}")
  add_executable(${name} ${ARG_SOURCES})
  _zv_common(${name} ${qtset})
  _zv_precompiled(${name} ${qtset} LIB)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${outdir})
endfunction()

# zv_add_program(name [QT set] [BESIDE_TESTS] SOURCES ... LINKS ...): a program
# of the application folder. BESIDE_TESTS: library code starts it from beside
# the running program, so it is linked next to the test programs as well.
function(zv_add_program name)
  cmake_parse_arguments(ARG "BESIDE_TESTS" "" "" ${ARGN})
  _zv_executable(zv_add_program ${name} ${ZV_APP_DIR} ${ARG_UNPARSED_ARGUMENTS})
  if(ARG_BESIDE_TESTS)
    _zv_link_into_testbin(${name})
  endif()
endfunction()

# zv_add_tool(name [QT set] SOURCES ... LINKS ...): a developer's or the
# build's own program, not shipped in the application folder.
function(zv_add_tool name)
  _zv_executable(zv_add_tool ${name} ${CMAKE_BINARY_DIR}/toolbin ${ARGN})
endfunction()

# zv_add_test_program(name [QT set] SOURCES ... LINKS ...): a helper program a
# test starts, built next to the test programs.
function(zv_add_test_program name)
  _zv_executable(zv_add_test_program ${name} ${ZV_TEST_DIR} ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
endfunction()

# The Qt set a test needs: the widest one among the targets it links.
function(_zv_linked_qt_set out)
  set(seen)
  set(pending ${ARGN})
  set(found CORE)
  while(pending)
    list(POP_FRONT pending item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^(zv_qt_widgets|zv_qt|Qt5::Widgets)$")
      set(${out} WIDGETS PARENT_SCOPE)
      return()
    elseif(item MATCHES "^(zv_qt_gui|Qt5::Gui)$")
      set(found GUI)
    endif()
    get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A test's or benchmark's program, which sees the tests' folder; its Qt set,
# put into out, is the one given, else the widest of the linked targets.
function(_zv_tests_executable name out given)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  if(given)
    _zv_qt_set(qtset "${given}")
  else()
    _zv_linked_qt_set(qtset ${ARG_LINKS})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  _zv_common(${name} ${qtset})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set(${out} ${qtset} PARENT_SCOPE)
endfunction()

# zv_add_test(name SOURCES ... LINKS ... [RUNTIME targets...] [QT set] [XVFB]
#             [TIMEOUT s]): a Qt Test executable registered with ctest,
# headless by default. RUNTIME names the programs, libraries and skins the
# test loads or starts by name; they are built before it. The Qt set is the
# widest of the linked targets unless QT names one. XVFB gives the test an X
# server of its own (tests/support/xserver).
function(zv_add_test name)
  cmake_parse_arguments(ARG "XVFB" "TIMEOUT;QT" "SOURCES;LINKS;RUNTIME" ${ARGN})
  _zv_reject_unparsed(zv_add_test ${ARG_UNPARSED_ARGUMENTS})
  _zv_tests_executable(${name} qtset "${ARG_QT}" SOURCES ${ARG_SOURCES} LINKS ${ARG_LINKS})
  target_compile_options(${name} PRIVATE ${ZV_TEST_OPTIMIZE})
  _zv_precompiled(${name} ${qtset} TEST)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} Qt5::Test)
  if(NOT ZV_SANITIZE)
    # Line tables are three quarters of a test program, and a build writes or
    # copies 3 GB of test programs; the symbols stay. Sanitizer reports need them.
    target_link_options(${name} PRIVATE -Wl,--strip-debug)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZV_TEST_DIR})
  if(ARG_RUNTIME)
    add_dependencies(${name} ${ARG_RUNTIME})
  endif()
  if(ARG_XVFB)
    add_dependencies(${name} own_xserver)
    add_test(NAME ${name} COMMAND $<TARGET_FILE:own_xserver> $<TARGET_FILE:${name}>)
    set(platform "QT_QPA_PLATFORM=xcb")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(platform "QT_QPA_PLATFORM=offscreen")
  endif()
  # The time-out only ends a test that hangs: a busy machine runs the heavier
  # tests (print runs read back as PDF, windows over the sandbox) several
  # times slower, and 120 s ended some of them while they still passed.
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(ZV_SANITIZE)
    # Sanitized code runs several times slower.
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 4")
  endif()
  # TZ names the zone file, which the C library then reads once instead of
  # checking it at every local time; the programs tests start inherit it.
  set(environment ${platform} QT_QUICK_BACKEND=software TZ=:/etc/localtime ZV_APP_DIR=${ZV_APP_DIR}
      ZV_TOOL_DIR=${CMAKE_BINARY_DIR}/toolbin ZV_SOURCE_DIR=${CMAKE_SOURCE_DIR} ${ZV_SANITIZER_ENV})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${environment}")
endfunction()

# zv_add_bench(name [QT set] SOURCES ... LINKS ... [RUNTIME libraries...]): a
# Google Benchmark program linking the benchmarks' kit (bench/). RUNTIME
# names the libraries it loads by name from its own folder; they are built
# first and linked next to it.
function(zv_add_bench name)
  cmake_parse_arguments(ARG "" "QT" "SOURCES;LINKS;RUNTIME" ${ARGN})
  _zv_reject_unparsed(zv_add_bench ${ARG_UNPARSED_ARGUMENTS})
  _zv_tests_executable(${name} qtset "${ARG_QT}" SOURCES ${ARG_SOURCES} LINKS ${ARG_LINKS})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchkit)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchbin)
  add_dependencies(benchmarks ${name})
  foreach(library ${ARG_RUNTIME})
    _zv_link_into_benchbin(${library})
    add_dependencies(${name} zv_benchbin_${library})
  endforeach()
endfunction()

# One target links a library into benchbin, and every benchmark loading it
# waits for that one: links made by each benchmark raced each other's.
function(_zv_link_into_benchbin library)
  if(TARGET zv_benchbin_${library})
    return()
  endif()
  add_custom_target(zv_benchbin_${library}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/benchbin
    COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_FILE:${library}>
            ${CMAKE_BINARY_DIR}/benchbin/$<TARGET_FILE_NAME:${library}>
    VERBATIM)
  add_dependencies(zv_benchbin_${library} ${library})
endfunction()

# A test over the built logic libraries: none may carry a QWidget symbol.
# Called once, after every target is defined.
function(zv_add_logic_check)
  get_property(libs GLOBAL PROPERTY ZV_LOGIC_LIBRARIES)
  set(files)
  foreach(lib ${libs})
    list(APPEND files $<TARGET_FILE:${lib}>)
  endforeach()
  add_test(NAME logic_libraries_without_widgets
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-no-widgets ${files})
endfunction()

# Every target of the build below dir, in the order they were defined.
function(_zv_all_targets out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _zv_all_targets(more ${sub})
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# A test over the build's own list of every target's sources: a folder of the
# program's code holds the files of one target only, so that a file's path
# names the target that compiles it. Called once, after every target is
# defined and before the unity batches replace the sources.
function(zv_add_folder_check)
  _zv_all_targets(targets ${CMAKE_SOURCE_DIR})
  set(text "")
  foreach(target ${targets})
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    if(NOT sources)
      continue()
    endif()
    foreach(src ${sources})
      if(src MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} NORMALIZE)
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${src} inside)
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${src} generated)
      if(inside AND NOT generated)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
        string(APPEND text "${target}\t${rel}\n")
      endif()
    endforeach()
  endforeach()
  _zv_write_if_changed(${CMAKE_BINARY_DIR}/zv_target_sources.tsv "${text}")
  add_test(NAME folders_of_one_target
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-source-folders ${CMAKE_BINARY_DIR}/zv_target_sources.tsv
            WarePlugin src/shell TradePlugin)
endfunction()

# A test over the includes: a file may include headers of its own target and
# of the targets it links, directly or through others, never of a target above
# its floor. The configure step lists the direct links between the tree's own
# targets beside their sources; scripts/floor-allowances holds the exceptions
# docs/ARCHITECTURE.md allows. Called after zv_add_folder_check.
function(zv_add_floor_check)
  _zv_all_targets(targets ${CMAKE_SOURCE_DIR})
  set(text "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    set(linked)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(linked ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(entry ${linked} ${interface})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" entry "${entry}")
      if(entry IN_LIST targets)
        string(APPEND text "${target}\t${entry}\n")
      endif()
    endforeach()
  endforeach()
  _zv_write_if_changed(${CMAKE_BINARY_DIR}/zv_target_links.tsv "${text}")
  add_test(NAME includes_within_floors
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-floors ${CMAKE_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/zv_target_sources.tsv ${CMAKE_BINARY_DIR}/zv_target_links.tsv
            ${CMAKE_SOURCE_DIR}/scripts/floor-allowances)
  # The check itself, on a small tree whose low floor includes a header above it,
  # a target includes a header-only target's header without linking it and a
  # header no target lists; the low floor links the header-only target.
  set(planted ${CMAKE_SOURCE_DIR}/tests/floors/planted)
  add_test(NAME includes_within_floors_finds_a_planted_include
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-floors ${planted}
            ${planted}/sources.tsv ${planted}/links.tsv ${planted}/allowances)
  set_tests_properties(includes_within_floors_finds_a_planted_include PROPERTIES
    PASS_REGULAR_EXPRESSION
      "src/low/Low.cpp \\(low\\) includes src/high/High.h \\(high\\).*src/stray/Stray.cpp \\(stray\\) includes src/base/Base.h \\(zvbase\\), which stray does not link.*src/stray/Stray.cpp \\(stray\\) includes src/stray/Unlisted.h, which belongs to no target"
    FAIL_REGULAR_EXPRESSION "src/low/Low.cpp \\(low\\) includes src/base")
endfunction()

# zv_add_resources(out qrc...): compiled-in resources without the files' times
# (rcc's format 1), so a clone generates the same source and ccache and the
# link cache can serve what depends on it.
function(zv_add_resources out)
  qt5_add_resources(sources ${ARGN} OPTIONS --format-version 1)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
