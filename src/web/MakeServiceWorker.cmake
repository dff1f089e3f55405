# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Writes the service worker of the site folder: the files it keeps, each with the digest it must
# have, and its copy's name, made of the version and of a digest of every other file of the
# site, so any change to the site is a new copy.
# usage: cmake -DSITE_DIR=… -DTEMPLATE=sw.js.in -DVERSION=… -DSHELL=./,slidegame.wasm,… -P MakeServiceWorker.cmake
#        ("./" is the page, index.html)
file(GLOB_RECURSE files RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
foreach(file IN LISTS files)
  file(SHA256 "${SITE_DIR}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 12 digest)
set(SLIDEGAME_CACHE "slidegame-${VERSION}-${digest}")
string(REPLACE "," ";" SHELL "${SHELL}")
set(kept "")
foreach(address IN LISTS SHELL)
  set(file "${address}")
  if(address STREQUAL "./")
    set(file index.html)
  endif()
  if(NOT EXISTS "${SITE_DIR}/${file}")
    message(FATAL_ERROR "the worker is to keep ${address}, which the site does not have")
  endif()
  file(SHA256 "${SITE_DIR}/${file}" digest)
  list(APPEND kept "\"${address}\": \"${digest}\"")
endforeach()
list(JOIN kept ", " SLIDEGAME_FILES)
configure_file("${TEMPLATE}" "${SITE_DIR}/sw.js" @ONLY)
