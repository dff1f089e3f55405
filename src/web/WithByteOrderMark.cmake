# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Copies a UTF-8 text so that it begins with a byte-order mark: every browser then reads it as
# UTF-8, whatever charset a server sends with it, or none.
# usage: cmake -DFROM=… -DTO=… -P WithByteOrderMark.cmake
string(ASCII 239 187 191 mark)
file(READ "${FROM}" text)
string(FIND "${text}" "${mark}" at)
if(at EQUAL 0)
  string(SUBSTRING "${text}" 3 -1 text)
endif()
file(WRITE "${TO}" "${mark}${text}")
