# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Every test is added by one function of its kind, here: slidegame_unit_tests (a GoogleTest
# program's tests, found in it), slidegame_window_test (a QtTest program on Qt's offscreen
# platform) and slidegame_system_test (anything else, by the machine it needs).
#
# A system test says once, where it is added, what it needs of the machine; its labels, its skip
# where a need is missing and its failure under SLIDEGAME_REQUIRE_TEST_TOOLS follow from that
# (tests/needs.sh knows how to see each need and which packages bring it).
#   slidegame_system_test(NAME name NEEDS need… COMMAND command… [ENVIRONMENT var=value…]
#                         [LABEL label] [TIMEOUT seconds])
# Needs: x-server, x-tools, window-manager:NAME, session-bus, accessibility-bus, weston,
# japanese-font, dejavu-fonts, mingw, packaging, reuse, web-driver, browser:ENGINE; none at all
# for a test that runs anywhere the build does.
# Labels: `system` (or LABEL), and `needs:NEED` for each need: ctest -L needs:x-server runs the
# tests that need an X server, ctest -LE 'needs:' those that need nothing.
# A test whose tool, font or server is missing says so and exits 77: skipped, so a packager's
# build passes without them. The README's test command (through the presets) sets
# SLIDEGAME_REQUIRE_TEST_TOOLS, and there every such skip is a failure.
option(SLIDEGAME_REQUIRE_TEST_TOOLS "Fail the system tests whose tools are missing instead of skipping them" OFF)
set(slidegame_needs_script "${CMAKE_CURRENT_LIST_DIR}/needs.sh")

function(slidegame_system_test)
  cmake_parse_arguments(PARSE_ARGV 0 test "" "NAME;LABEL;TIMEOUT" "NEEDS;COMMAND;ENVIRONMENT")
  if(NOT test_NAME OR NOT test_COMMAND OR test_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "slidegame_system_test: NAME and COMMAND, please (${test_UNPARSED_ARGUMENTS})")
  endif()
  if(NOT test_LABEL)
    set(test_LABEL system)
  endif()
  set(labels ${test_LABEL})
  foreach(need IN LISTS test_NEEDS)
    list(APPEND labels "needs:${need}")
  endforeach()
  string(REPLACE ";" "," needs "${test_NEEDS}")
  if(needs)
    add_test(NAME ${test_NAME} COMMAND bash ${slidegame_needs_script} ${needs} ${test_COMMAND})
  else()
    add_test(NAME ${test_NAME} COMMAND ${test_COMMAND})
  endif()
  if(SLIDEGAME_REQUIRE_TEST_TOOLS)
    list(APPEND test_ENVIRONMENT SLIDEGAME_REQUIRE_TEST_TOOLS=1)
  else()
    set_tests_properties(${test_NAME} PROPERTIES SKIP_RETURN_CODE 77)
  endif()
  set_tests_properties(${test_NAME} PROPERTIES LABELS "${labels}")
  if(test_ENVIRONMENT)
    set_tests_properties(${test_NAME} PROPERTIES ENVIRONMENT "${test_ENVIRONMENT}")
  endif()
  if(test_TIMEOUT)
    set_tests_properties(${test_NAME} PROPERTIES TIMEOUT ${test_TIMEOUT})
  endif()
endfunction()

# The tests of a GoogleTest program, each a test of its own, labelled `unit`.
function(slidegame_unit_tests target)
  gtest_discover_tests(${target} PROPERTIES LABELS unit)
endfunction()

# A window test function that hangs fails after 30 s, not after the test library's five minutes
# (the window tests here, and the system tests that run a QtTest program).
set(window_test_watchdog "QTEST_FUNCTION_TIMEOUT=30000")

# A window test: a QtTest program built from SOURCE, run on Qt's offscreen platform, labelled
# `unit`.
#   slidegame_window_test(NAME name SOURCE file [ENVIRONMENT var=value…])
function(slidegame_window_test)
  cmake_parse_arguments(PARSE_ARGV 0 test "" "NAME;SOURCE" "ENVIRONMENT")
  add_executable(${test_NAME} ${test_SOURCE})
  target_link_libraries(${test_NAME} PRIVATE slide_ui Qt6::Test)
  target_include_directories(${test_NAME} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME ${test_NAME} COMMAND ${test_NAME})
  set_tests_properties(${test_NAME} PROPERTIES LABELS unit
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${window_test_watchdog};${test_ENVIRONMENT}")
endfunction()
