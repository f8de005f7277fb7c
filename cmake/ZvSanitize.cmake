# Sanitized builds (make sanitize, make fuzz) live in a build folder of their
# own: every object carries AddressSanitizer and UndefinedBehaviorSanitizer,
# and, built with clang, the coverage that libFuzzer steers by, so the same
# objects serve the sanitized test suite and the fuzz harnesses.
option(ZV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

set(ZV_SANITIZER_ENV "")
# Put before a build step's command that runs one of our sanitized programs.
set(ZV_BUILD_STEP_RUN "")
if(ZV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
  # Why each check is on or off: docs/ARCHITECTURE.md, "Hostile input, sanitizers and fuzzing".
  # new_delete_type_mismatch is off: Debian's liblog4cxx deletes its rolling
  # policy through a base of another size when the logger goes at exit.
  # intercept_tls_get_addr is off: clang 14's runtime can take a thread-local
  # block that glibc 2.36 allocated at a certain page offset for one with an
  # old glibc header, and the leak check at exit then dies reading it
  # ("Tracer caught signal 11") after every test function passed.
  set(ZV_SANITIZER_ENV
    "ASAN_OPTIONS=detect_stack_use_after_return=1:detect_odr_violation=1:strict_init_order=1:check_initialization_order=1:detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0:intercept_tls_get_addr=0"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=${CMAKE_SOURCE_DIR}/tests/sanitize/ubsan.supp"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sanitize/lsan.supp:print_suppressions=0")
  # A program the build runs links the static common library and shared
  # libraries holding it too, as the tests do: the same ODR level as theirs,
  # and its leaks at exit unchecked.
  set(ZV_BUILD_STEP_RUN ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=detect_odr_violation=1:detect_leaks=0")
endif()
