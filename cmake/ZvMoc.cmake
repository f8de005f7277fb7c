# moc only where a target declares a class for it, run without the compiler's
# own headers, its outputs cached across build folders (zv_moc.py.in). Each
# autogen step runs one moc at a time, as ninja already runs as many steps as
# it has jobs, and starts without waiting for the target's dependencies: no
# target generates a header moc reads.
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOGEN_PARALLEL 1)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# The compiler's own macros, as AUTOMOC would collect them again for each target.
function(_zv_moc_predefs out)
  set(file ${CMAKE_BINARY_DIR}/zv_moc_predefs.h)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER_PREDEFINES_COMMAND}
    OUTPUT_FILE ${file}.tmp
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Could not collect the compiler's macros for moc")
  endif()
  file(COPY_FILE ${file}.tmp ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.tmp)
  set(${out} ${file} PARENT_SCOPE)
endfunction()

function(_zv_moc_program out)
  _zv_moc_predefs(ZV_MOC_PREDEFS)
  get_target_property(ZV_MOC_PROGRAM Qt5::moc IMPORTED_LOCATION)
  set(skipped ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  list(TRANSFORM skipped PREPEND "-I")
  list(JOIN skipped "|" ZV_MOC_SKIPPED)
  # The system's own interpreter: a shim in PATH costs more than moc's cached run.
  find_program(ZV_MOC_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(program ${CMAKE_BINARY_DIR}/zv_moc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/zv_moc.py.in ${program} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(${out} ${program} PARENT_SCOPE)
endfunction()

# Whether a file declares a class or namespace moc must read.
function(_zv_declares_for_moc out file)
  set(${out} FALSE PARENT_SCOPE)
  if(EXISTS ${file})
    file(STRINGS ${file} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(hits)
      set(${out} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

# The target's own files AUTOMOC would read: its sources and the headers
# beside them. Empty with found FALSE when one of them is made by the build.
function(_zv_moc_candidates out found target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files)
  set(${out} "" PARENT_SCOPE)
  set(${found} TRUE PARENT_SCOPE)
  foreach(src ${sources})
    if(src MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} NORMALIZE)
    if(NOT EXISTS ${src})
      set(${found} FALSE PARENT_SCOPE)
      return()
    endif()
    list(APPEND files ${src})
    if(src MATCHES "\\.cpp$")
      string(REGEX REPLACE "\\.cpp$" "" base ${src})
      foreach(header ${base}.h ${base}_p.h ${base}.hpp)
        if(EXISTS ${header})
          list(APPEND files ${header})
        endif()
      endforeach()
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Called once, after every target is defined and has all its sources: AUTOMOC
# off where no file asks for moc (cmake runs again when one of those files
# changes, so a class added later is seen), the lean moc everywhere else.
function(zv_moc_where_needed)
  _zv_moc_program(program)
  _zv_all_targets(targets ${CMAKE_SOURCE_DIR})
  set(watched)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(INTERFACE_LIBRARY|UTILITY)$")
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
      continue()
    endif()
    _zv_moc_candidates(files known ${target})
    if(known)
      set(needed FALSE)
    else()
      set(needed TRUE)
    endif()
    foreach(file ${files})
      _zv_declares_for_moc(declares ${file})
      if(declares)
        set(needed TRUE)
        break()
      endif()
    endforeach()
    if(needed)
      set_target_properties(${target} PROPERTIES
        AUTOMOC_EXECUTABLE ${program}
        AUTOMOC_COMPILER_PREDEFINES OFF)
    else()
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
      list(APPEND watched ${files})
    endif()
  endforeach()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${watched})
endfunction()
