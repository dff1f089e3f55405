# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Writes the page with its stylesheet and start-up script inside it: nothing but the page itself
# stands between a visitor and the first paint, and no separate file can go missing.
# usage: cmake -DTEMPLATE=index.html -DSTYLE=slidegame.css -DSTART_UP=start.js -DOUT=… -P MakePage.cmake
file(READ "${TEMPLATE}" page)
file(READ "${STYLE}" style)
file(READ "${START_UP}" start_up)
string(STRIP "${style}" style)
string(STRIP "${start_up}" start_up)
string(REPLACE "@SLIDEGAME_STYLE@" "${style}" page "${page}")
string(REPLACE "@SLIDEGAME_START_UP@" "${start_up}" page "${page}")
file(WRITE "${OUT}" "${page}")
