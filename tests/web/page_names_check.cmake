# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The site's build refuses a page whose parts name each other wrongly: an id renamed in the
# markup alone, an element the game's bindings name that the markup lacks, a handler the first
# script hands presses to that no binding defines; and it takes the page as it is.
# usage: cmake -DCHECK=…/CheckPageNames.cmake -DWEB=…/src/web -DWORK_DIR=… -P page_names_check.cmake
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
function(check_with file from to expected)
  foreach(name index.html start.js main.cpp PictureBoardPage.cpp)
    file(READ "${WEB}/${name}" text)
    if(name STREQUAL file)
      string(FIND "${text}" "${from}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "${name} no longer holds ${from}: say anew what this check renames")
      endif()
      string(REPLACE "${from}" "${to}" text "${text}")
    endif()
    file(WRITE "${WORK_DIR}/${name}" "${text}")
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -DMARKUP=${WORK_DIR}/index.html -DSCRIPTS=${WORK_DIR}/start.js
                          -DBINDINGS=${WORK_DIR}/main.cpp,${WORK_DIR}/PictureBoardPage.cpp -P "${CHECK}"
                  RESULT_VARIABLE failed ERROR_VARIABLE said)
  if(expected STREQUAL "" AND failed)
    message(FATAL_ERROR "the page as it is was refused: ${said}")
  elseif(NOT expected STREQUAL "" AND NOT failed)
    message(FATAL_ERROR "${file} with ${from} → ${to} was taken")
  elseif(NOT expected STREQUAL "")
    string(REGEX REPLACE "[ \n]+" " " said "${said}")
    string(FIND "${said}" "${expected}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${file} with ${from} → ${to}: the build said \"${said}\", not \"${expected}\"")
    endif()
  endif()
endfunction()

check_with("" "" "" "")
check_with(index.html "id=\"errorOk\"" "id=\"errorOK\"" "start.js names the element \"errorOk\", which")
check_with(index.html "id=\"again\"" "id=\"playAgain\"" "PictureBoardPage.cpp names the element \"again\", which")
check_with(index.html "id=\"Image7\"" "id=\"Tile7\"" "start.js names the element \"Image7\"")
check_with(start.js "toGame(\"n2Click\"" "toGame(\"n2click\"" "start.js hands presses to the game's \"n2click\", which no binding defines")
message(STATUS "the page's names are checked: a renamed id or handler fails the site's build")
