# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Writes the service worker of the site folder: its copy is named by the version and by a digest
# of every other file of the site, so any change to the site is a new copy.
# usage: cmake -DSITE_DIR=… -DTEMPLATE=sw.js.in -DVERSION=… -DSHELL=./,slidegame.wasm,… -P MakeServiceWorker.cmake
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
list(TRANSFORM SHELL PREPEND "\"")
list(TRANSFORM SHELL APPEND "\"")
list(JOIN SHELL ", " SLIDEGAME_SHELL)
configure_file("${TEMPLATE}" "${SITE_DIR}/sw.js" @ONLY)
