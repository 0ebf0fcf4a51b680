# Tests of the Windows build, cross-compiled and run by ctest through Wine (the toolchain's
# CMAKE_CROSSCOMPILING_EMULATOR).

# Debian ships GoogleTest as sources; they are built here with the same toolchain.
set(CORVANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for Windows")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${CORVANE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# nlohmann/json is header-only: the host's copy serves. Only its own folder goes on the include path,
# never the host's whole /usr/include.
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${host_headers})
  if(NOT EXISTS ${host_headers}/nlohmann)
    file(CREATE_LINK /usr/include/nlohmann ${host_headers}/nlohmann SYMBOLIC)
  endif()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
endif()

# One Wine prefix for the whole build: a new prefix takes about 20 s to start the first time.
set(CORVANE_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix the tests run in")
set(CORVANE_WINE_ENVIRONMENT
  "WINEPREFIX=${CORVANE_WINEPREFIX}"
  "WINEDEBUG=-all"
  "DISPLAY="  # the unit tests need no display; the end-to-end run brings its own
  "WINEDLLOVERRIDES=mscoree,mshtml=")  # no offer to install Mono or Gecko into a new prefix

# Makes the prefix once, before any test uses it: two Wine programs starting together in a new prefix
# would both set it up.
find_program(CORVANE_WINEBOOT wineboot REQUIRED)
add_test(NAME wine_prefix COMMAND ${CORVANE_WINEBOOT} --init)
set_tests_properties(wine_prefix PROPERTIES
  ENVIRONMENT "${CORVANE_WINE_ENVIRONMENT}" FIXTURES_SETUP wine_prefix LABELS wine TIMEOUT 300)

# program:Test.Name entries expected to fail under Wine. Empty: the synthesis uses its own correctly
# rounded functions, so every sound matches its reference bit for bit on Windows too. Each entry named
# here runs on its own, marked WILL_FAIL; its program's other tests run as usual.
set(CORVANE_WINE_EXPECTED_TO_FAIL "" CACHE STRING "program:Test.Name entries expected to fail under Wine")

# corvane_add_wine_test(program [LABELS ...] [GENERIC_MATH_PATH] [PROPERTIES name value ...]): one ctest
# entry runs all of the program's tests in one Wine process (a process per test would cost a Wine start
# each); the entries of CORVANE_WINE_EXPECTED_TO_FAIL for this program run apart. GENERIC_MATH_PATH
# runs them on the generic path of the correctly rounded functions, as generic_path.<program>.
function(corvane_add_wine_test program)
  cmake_parse_arguments(W "GENERIC_MATH_PATH" "" "LABELS;PROPERTIES" ${ARGN})
  set(environment ${CORVANE_WINE_ENVIRONMENT})
  set(prefix "")
  if(W_GENERIC_MATH_PATH)
    list(APPEND environment "CORVANE_MATH_PATH=generic")
    set(prefix "generic_path.")
  endif()
  set(apart)
  foreach(entry IN LISTS CORVANE_WINE_EXPECTED_TO_FAIL)
    if(entry MATCHES "^${program}:(.+)$")
      list(APPEND apart ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(filter "*")
  if(apart)
    list(JOIN apart ":" excluded)
    set(filter "*-${excluded}")
  endif()
  add_test(NAME ${prefix}${program} COMMAND ${program} --gtest_filter=${filter})
  set(names ${prefix}${program})
  foreach(test IN LISTS apart)
    add_test(NAME ${prefix}${program}.${test} COMMAND ${program} --gtest_filter=${test})
    set_tests_properties(${prefix}${program}.${test} PROPERTIES WILL_FAIL TRUE)
    list(APPEND names ${prefix}${program}.${test})
  endforeach()
  set_tests_properties(${names} PROPERTIES
    ENVIRONMENT "${environment}" LABELS "wine;${W_LABELS}" FIXTURES_REQUIRED wine_prefix
    ${W_PROPERTIES})
endfunction()
