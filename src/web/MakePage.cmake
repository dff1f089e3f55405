# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Writes the page with its stylesheet, its start-up script and the game's loader inside it: nothing
# but the page and the game's code stands between a visitor and the board, and no other file can
# go missing.
# usage: cmake -DTEMPLATE=index.html -DSTYLE=slidegame.css -DSTART_UP=start.js -DGAME=slidegame.js
#              -DOUT=… -P MakePage.cmake
file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
file(READ "${START_UP}" start_up)
file(READ "${GAME}" game)
string(FIND "${game}" "</script" closing)
if(NOT closing EQUAL -1)
  message(FATAL_ERROR "${GAME} holds \"</script\", which would end its script element in the page")
endif()
string(STRIP "${style}" style)
string(STRIP "${start_up}" start_up)
string(REPLACE "@SLIDEGAME_STYLE@" "${style}" page "${page}")
string(REPLACE "@SLIDEGAME_START_UP@" "${start_up}" page "${page}")
string(STRIP "${game}" game)
string(REPLACE "@SLIDEGAME_GAME@" "${game}" page "${page}")
file(WRITE "${OUT}" "${page}")
