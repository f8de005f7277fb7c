# The link launcher (cmake/zv_link.cpp) runs every link, its own tool's
# included, so it is built here, when cmake runs, and not by the build. It is
# built without the build's flags (a sanitized build would only slow every
# link down), static (no loader work at each of its many starts) and through
# ccache when there is one (its settings are assignments: cmake -E env makes
# them); cmake runs again when its sources change.
# tools: the linkers behind the compiler, "|" between them.
function(zv_build_link_launcher program tools)
  set(source ${CMAKE_SOURCE_DIR}/cmake/zv_link.cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${source} ${CMAKE_SOURCE_DIR}/cmake/zv_sha256.h ${CMAKE_SOURCE_DIR}/cmake/zv_tool.h)
  set(object ${CMAKE_BINARY_DIR}/CMakeFiles/zv_link.o)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${ZV_CCACHE} ${CMAKE_CXX_COMPILER} -std=c++17 -O2 "-DZV_LINK_TOOLS=\"${tools}\"" -c ${source} -o ${object}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    RESULT_VARIABLE compiled)
  if(compiled EQUAL 0)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -static ${object} -o ${program} RESULT_VARIABLE compiled)
  endif()
  if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "The link launcher ${program} could not be built from ${source} (${compiled}); "
                        "-DZV_CACHED_LINKS=OFF links without it.")
  endif()
endfunction()
