# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Writes the page and the game's loader into the site. The loader is a script of its own (the page
# has nothing inline, for a strict security policy); it must not need more than the page allows.
# usage: cmake -DTEMPLATE=index.html -DGAME=slidegame.js -DSITE_DIR=… -P MakePage.cmake
file(READ "${GAME}" game)
foreach(needs "eval(" "new Function")
  string(FIND "${game}" "${needs}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${GAME} calls ${needs}, which the page's security policy refuses")
  endif()
endforeach()
configure_file("${TEMPLATE}" "${SITE_DIR}/index.html" COPYONLY)
configure_file("${GAME}" "${SITE_DIR}/slidegame.js" COPYONLY)
