# moc only where a target declares a class for it, through our own rules
# instead of AUTOMOC: AUTOMOC starts three cmake processes per target on
# every build, and a process start is what a warm clone mostly pays for.
# Each header that declares a class gets <target>_moc/moc_<name>.cpp, all of
# them compiled in <target>_moc/<target>_mocs.cpp; each source that declares
# one gets <target>_moc/<name>.moc, which it includes. Every output is one
# zv_moc call (cmake/zv_moc.cpp): moc without the compiler's own include
# folders, with the compiler's macros collected once for the whole build, its
# outputs cached across build folders. moc's dependency file (the headers it
# read, a plug-in's metadata file) makes ninja run it again when one changes.
# The rules live in the top folder; each target waits for its <target>_moc.
# CMake would add a process per rule to rewrite the dependency file for the
# rule's folder (CMP0116); these are written as ninja reads them.
cmake_policy(SET CMP0116 OLD)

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

# The program every rule runs, built first, without the sanitizers: in a
# sanitized build they would only slow every rule down. Static: no loader
# work at each of its many starts.
function(_zv_moc_program)
  add_executable(zv_moc ${CMAKE_SOURCE_DIR}/cmake/zv_moc.cpp)
  set_target_properties(zv_moc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/toolbin)
  target_link_options(zv_moc PRIVATE -static)
  foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options zv_moc ${property})
    if(options)
      list(FILTER options EXCLUDE REGEX "^-fsanitize")
      set_target_properties(zv_moc PROPERTIES ${property} "${options}")
    endif()
  endforeach()
endfunction()

# The arguments moc reads from a file (one a line) for every rule of a target:
# the compiler's macros, the target's include folders but the compiler's own,
# and its definitions.
function(_zv_moc_arguments out target dir predefs)
  set(skipped ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  string(REPLACE "+" "[+]" skipped "${skipped}")
  string(REPLACE "." "[.]" skipped "${skipped}")
  string(REPLACE ";" "|" skipped "${skipped}")
  set(includes "$<REMOVE_DUPLICATES:$<FILTER:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,EXCLUDE,^(${skipped})$>>")
  set(definitions "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>>")
  set(file ${dir}/arguments)
  file(GENERATE OUTPUT ${file} CONTENT "--include
${predefs}
$<$<BOOL:${includes}>:-I$<JOIN:${includes},\n-I>\n>$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},\n-D>\n>")
  set(${out} ${file} PARENT_SCOPE)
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

# The target's own files moc may have to read: its sources in the tree and
# the headers beside them.
function(_zv_moc_candidates out target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files)
  foreach(src ${sources})
    if(src MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} NORMALIZE)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${src} generated)
    if(generated OR NOT EXISTS ${src})
      continue()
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
  list(REMOVE_DUPLICATES files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The rules of one target: moc_<name>.cpp for a header, <name>.moc for a
# source, in <target>_moc on the target's include path. The headers' outputs
# are compiled together in one file of the target.
function(_zv_moc_target target moc predefs)
  get_target_property(bindir ${target} BINARY_DIR)
  set(dir ${bindir}/${target}_moc)
  _zv_moc_arguments(arguments ${target} ${dir} ${predefs})
  file(RELATIVE_PATH arguments_rel ${CMAKE_BINARY_DIR} ${arguments})
  set(outputs)
  set(included "")
  foreach(file ${ARGN})
    cmake_path(GET file STEM LAST_ONLY name)
    if(file MATCHES "\\.cpp$")
      set(output ${dir}/${name}.moc)
    else()
      set(output ${dir}/moc_${name}.cpp)
      if(output IN_LIST outputs)
        # Two headers of one name in different folders.
        string(SHA1 hash ${file})
        string(SUBSTRING ${hash} 0 8 hash)
        set(output ${dir}/moc_${name}_${hash}.cpp)
      endif()
      cmake_path(GET output FILENAME included_name)
      string(APPEND included "#include \"${included_name}\"\n")
    endif()
    if(output IN_LIST outputs)
      message(FATAL_ERROR "${target}: two sources would include the same ${name}.moc")
    endif()
    file(RELATIVE_PATH output_rel ${CMAKE_BINARY_DIR} ${output})
    add_custom_command(OUTPUT ${output}
      COMMAND zv_moc ${moc} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
              @${arguments_rel} --output-dep-file -o ${output_rel} ${file}
      DEPENDS ${file} ${arguments} ${predefs} zv_moc
      DEPFILE ${output}.d
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(${target}_moc DEPENDS ${outputs})
  add_dependencies(${target} ${target}_moc)
  target_include_directories(${target} PRIVATE ${dir})
  if(included)
    _zv_write_if_changed(${dir}/${target}_mocs.cpp "${included}")
    target_sources(${target} PRIVATE ${dir}/${target}_mocs.cpp)
  endif()
endfunction()

# cmake runs again when the set of files that declare a class changes, not
# on every edit: a rule reads the targets' files when one of them changes and
# rewrites the list cmake watches only when its answer differs.
function(_zv_moc_watch candidates declaring)
  set(list ${CMAKE_BINARY_DIR}/zv_moc_candidates.txt)
  set(answer ${CMAKE_BINARY_DIR}/zv_moc_declaring.txt)
  list(JOIN candidates "\n" text)
  _zv_write_if_changed(${list} "${text}\n")
  list(REMOVE_DUPLICATES declaring)
  list(SORT declaring)
  set(found "")
  foreach(file ${declaring})
    string(APPEND found "${file}\n")
  endforeach()
  _zv_write_if_changed(${answer} "${found}")
  # The candidates reach ninja through a dependency file: there a file removed
  # since makes the answer stale, whereas as a rule's input it stopped ninja
  # before cmake could run again ("missing and no known rule to make it").
  set(depends "zv_moc_declaring.txt:")
  foreach(file ${candidates})
    string(REPLACE " " "\\ " file "${file}")
    string(APPEND depends " \\\n ${file}")
  endforeach()
  _zv_write_if_changed(${answer}.d.in "${depends}\n")
  add_custom_command(OUTPUT ${answer}
    COMMAND zv_moc --declaring ${list} ${answer}
    COMMAND ${CMAKE_COMMAND} -E copy ${answer}.d.in zv_moc_declaring.d
    DEPENDS ${list} ${answer}.d.in
    DEPFILE zv_moc_declaring.d
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    VERBATIM)
  add_custom_target(zv_moc_watch DEPENDS ${answer})
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${answer})
endfunction()

# Called once, after every target is defined and has all its sources: rules
# for the files that declare a class for moc, and cmake run again when a file
# starts or stops declaring one.
function(zv_moc_where_needed)
  _zv_all_targets(targets ${CMAKE_SOURCE_DIR})
  _zv_moc_predefs(predefs)
  _zv_moc_program()
  get_target_property(moc Qt5::moc IMPORTED_LOCATION)
  set(candidates)
  set(declaring_anywhere)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(INTERFACE_LIBRARY|UTILITY)$")
      continue()
    endif()
    _zv_moc_candidates(files ${target})
    list(APPEND candidates ${files})
    set(declaring)
    foreach(file ${files})
      _zv_declares_for_moc(declares ${file})
      if(declares)
        list(APPEND declaring ${file})
      endif()
    endforeach()
    if(declaring)
      _zv_moc_target(${target} ${moc} ${predefs} ${declaring})
      list(APPEND declaring_anywhere ${declaring})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES candidates)
  _zv_moc_watch("${candidates}" "${declaring_anywhere}")
endfunction()
