# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The offline copy's name follows the site's contents: a new version that changes any one file
# (the page itself, its stylesheet, a script, the game's code, the manifest, a notice) reaches
# returning visitors as a new copy, and the same files give the same name.
# usage: cmake -DMAKE_WORKER=…/MakeServiceWorker.cmake -DWORK_DIR=… -P copy_name_check.cmake
set(site "${WORK_DIR}/site")
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${WORK_DIR}/sw.js.in" "var KEPT = \"@SLIDEGAME_CACHE@\";\n")
set(files index.html slidegame.css start.js slidegame.js slidegame.wasm manifest.json slidegame.png notices/NOTICES.txt)

# The copy's name for the site with every file as first written, but `changed` (if any) changed.
function(copy_name changed out)
  file(REMOVE_RECURSE "${site}")
  foreach(file IN LISTS files)
    if(file STREQUAL changed)
      file(WRITE "${site}/${file}" "${file}, the next version\n")
    else()
      file(WRITE "${site}/${file}" "${file}\n")
    endif()
  endforeach()
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSITE_DIR=${site} -DTEMPLATE=${WORK_DIR}/sw.js.in -DVERSION=1.0
                          -DSHELL=./ -P "${MAKE_WORKER}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "the worker could not be made")
  endif()
  file(READ "${site}/sw.js" worker)
  string(REGEX MATCH "slidegame-[^\"]*" name "${worker}")
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

copy_name("" first)
copy_name("" again)
if(NOT first STREQUAL again)
  message(FATAL_ERROR "the same files give another name: ${first}, then ${again}")
endif()
set(unchanged "")
foreach(file IN LISTS files)
  copy_name("${file}" name)
  if(name STREQUAL first)
    list(APPEND unchanged "${file}")
  endif()
endforeach()
if(unchanged)
  message(FATAL_ERROR "a new version of ${unchanged} alone keeps the copy's name ${first}: returning visitors stay on the old one")
endif()
message(STATUS "copies: ${first}; a new name for each of ${files} changed alone")
