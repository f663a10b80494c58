# The Qt platform the window tests run on: offscreen, with no window on the
# screen. On Windows the real one, as Qt's offscreen platform has no fonts
# there, and every label would measure nothing.
# Its one screen is 1920 x 1200, where the window keeps its designed place
# and size at every scale the tests use (up to 2): on Qt's own 800 x 600 it
# would be moved to fit.
if(WIN32)
  set(KALMENO_TEST_PLATFORM windows)
else()
  file(WRITE ${CMAKE_BINARY_DIR}/offscreen-screen.json
    "{\"screens\": [{\"name\": \"offscreen\", \"x\": 0, \"y\": 0, \"width\": 1920, \"height\": 1200, "
    "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
  set(KALMENO_TEST_PLATFORM offscreen:configfile=${CMAKE_BINARY_DIR}/offscreen-screen.json)
endif()

# kalmeno_discover_tests(TARGET [PROPERTIES ...] [DISCOVERY_TIMEOUT SECONDS])
# Registers a test program's tests with CTest. Where the program runs here,
# each of its tests is found in it and runs on its own, by its name. Built
# for Windows here, it runs under wine, which takes a second or more to
# start a program: the whole program is then one test, named after the
# target, so that it starts once rather than once for each of its tests.
function(kalmeno_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DISCOVERY_TIMEOUT" "PROPERTIES")
  if(WIN32 AND CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${target})
    if(arg_PROPERTIES)
      set_tests_properties(${target} PROPERTIES ${arg_PROPERTIES})
    endif()
    return()
  endif()
  set(extra)
  if(arg_PROPERTIES)
    list(APPEND extra PROPERTIES ${arg_PROPERTIES})
  endif()
  if(arg_DISCOVERY_TIMEOUT)
    list(APPEND extra DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT})
  endif()
  gtest_discover_tests(${target} ${extra})
endfunction()
