# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The offline copy's name follows the site's contents: a new version with the same file names
# reaches returning visitors as a new copy, and the same files give the same name.
# usage: cmake -DMAKE_WORKER=…/MakeServiceWorker.cmake -DWORK_DIR=… -P copy_name_check.cmake
set(site "${WORK_DIR}/site")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${site}/tiles")
file(WRITE "${WORK_DIR}/sw.js.in" "var KEPT = \"@SLIDEGAME_CACHE@\";\n")

function(copy_name picture out)
  file(WRITE "${site}/index.html" "<!DOCTYPE html>\n")
  file(WRITE "${site}/tiles/tile01.jpg" "${picture}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSITE_DIR=${site} -DTEMPLATE=${WORK_DIR}/sw.js.in -DVERSION=1.0
                          -DSHELL=./ -P "${MAKE_WORKER}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the worker could not be made")
  endif()
  file(READ "${site}/sw.js" worker)
  string(REGEX MATCH "slidegame-[^\"]*" name "${worker}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

copy_name("first picture" first)
copy_name("another picture" changed)
copy_name("first picture" again)
message(STATUS "copies: ${first}, with one picture changed ${changed}, back again ${again}")
if(first STREQUAL changed)
  message(FATAL_ERROR "a changed picture under the same name keeps the copy's name ${first}")
endif()
if(NOT first STREQUAL again)
  message(FATAL_ERROR "the same files give another name: ${first}, then ${again}")
endif()
