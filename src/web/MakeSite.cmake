# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Puts the page and its code into the site, each file of code named by its content
# (slidegame.css → slidegame.0123456789.css) and those names written into the files that ask for
# them, leaves first; then the licence page of what the site ships (MakeNotices.cmake), and the
# worker last (MakeServiceWorker.cmake). A page asks only for the code made with it: during an
# upload done file by file, a new page finds its code missing until it is there (and says so) and
# an old page keeps running its own old files, so a page never runs another build's code; and a
# browser's cache never hands an old file under a new name. Older builds' files of code go.
# usage: cmake -DSTAGE_DIR=… -DSITE_DIR=… -DTEMPLATE=sw.js.in -DVERSION=… -DSHELL=./,… -DSOURCE_URL=…
#        -DEMSCRIPTEN_VERSION=… -P MakeSite.cmake
#        (SHELL names the code by its first name: slidegame.css, not the content's)
cmake_policy(VERSION 3.25)
# The files of code, leaves first, and the names that each file asks for (quoted, as written).
set(code slidegame.wasm slidegame.wasm.js slidegame.js start.js slidegame.css)
set(asks_slidegame.js slidegame.wasm.js slidegame.wasm)
set(asks_start.js slidegame.wasm slidegame.js)
set(asks_index.html slidegame.css start.js)

# The file's text with the names of the code it asks for replaced by their content names.
function(with_content_names file out)
  file(READ "${STAGE_DIR}/${file}" text)
  foreach(name IN LISTS asks_${file})
    string(FIND "${text}" "\"${name}\"" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${file} no longer asks for \"${name}\": say what it asks for in MakeSite.cmake")
    endif()
    string(REPLACE "\"${name}\"" "\"${content_name_${name}}\"" text "${text}")
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

foreach(name IN LISTS code)
  string(REGEX MATCH "^([^.]+)\\.(.+)$" _ "${name}")
  set(stem "${CMAKE_MATCH_1}")
  set(extension "${CMAKE_MATCH_2}")
  if(name STREQUAL "slidegame.wasm")
    file(SHA256 "${STAGE_DIR}/${name}" digest)
  else()
    with_content_names(${name} text)
    string(SHA256 digest "${text}")
  endif()
  string(SUBSTRING "${digest}" 0 10 digest)
  set(content_name "${stem}.${digest}.${extension}")
  set(content_name_${name} "${content_name}")
  # This build's file, and no other build's of the same name.
  file(GLOB built RELATIVE "${SITE_DIR}" "${SITE_DIR}/${stem}.*")
  foreach(old IN LISTS built)
    if(old MATCHES "^${stem}\\.([0-9a-f]+\\.)?${extension}$" AND NOT old STREQUAL content_name)
      file(REMOVE "${SITE_DIR}/${old}")
    endif()
  endforeach()
  if(name STREQUAL "slidegame.wasm")
    configure_file("${STAGE_DIR}/${name}" "${SITE_DIR}/${content_name}" COPYONLY)
  else()
    file(WRITE "${SITE_DIR}/${content_name}" "${text}")
  endif()
endforeach()
with_content_names(index.html page)
file(WRITE "${SITE_DIR}/index.html" "${page}")
configure_file("${STAGE_DIR}/manifest.json" "${SITE_DIR}/manifest.json" COPYONLY)

string(REPLACE "," ";" SHELL "${SHELL}")
set(kept "")
foreach(file IN LISTS SHELL)
  if(DEFINED content_name_${file})
    list(APPEND kept "${content_name_${file}}")
  else()
    list(APPEND kept "${file}")
  endif()
endforeach()
set(SHELL "${kept}")
include("${CMAKE_CURRENT_LIST_DIR}/MakeNotices.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/MakeServiceWorker.cmake")
