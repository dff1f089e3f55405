# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Writes the page, its stylesheet, its first script and the game's loader into the site. The loader is a script of its own (the page
# has nothing inline, for a strict security policy); it must not need more than the page allows.
# The tiles' pictures go into the page itself, as the generator wrote them (SVG): the browser draws
# them with the page's first paint, at the screen's own density.
# The rules' tables (the window's geometry, the opening arrangements, the start-up's words) go
# where the stylesheet and the first script say, as the core's own program wrote them.
# The captions and colours of the markup and the manifest (@SLIDEGAME_NAME@) come from the core's
# look, as the same program wrote them (NAME=value lines).
# usage: cmake -DTEMPLATE=index.html -DMANIFEST=manifest.json -DSTYLESHEET=slidegame.css -DFIRST_SCRIPT=start.js
#        -DGAME=slidegame.js -DTILE_PICTURES=tiles.svg -DTABLES_CSS=page-tables.css -DTABLES_JS=page-tables.js
#        -DTABLES_MARKUP=page-tables-markup.txt -DSITE_DIR=…
#        -DBINDINGS=main.cpp,PictureBoardPage.cpp -P MakePage.cmake
cmake_policy(VERSION 3.25)
set(MARKUP "${TEMPLATE}")
set(SCRIPTS "${FIRST_SCRIPT}")
include("${CMAKE_CURRENT_LIST_DIR}/CheckPageNames.cmake") # BINDINGS: the game's sources that name them
file(READ "${GAME}" game)
foreach(needs "eval(" "new Function")
  string(FIND "${game}" "${needs}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${GAME} calls ${needs}, which the page's security policy refuses")
  endif()
endforeach()
configure_file("${GAME}" "${SITE_DIR}/slidegame.js" COPYONLY)

# The page, its stylesheet and its first script are all on the way to the first board: written
# without the comments and indentation meant for their readers (a slow network's tenth of a
# second). Comments that name the licence stay.
function(without_comments text open close out)
  set(kept "")
  while(TRUE)
    string(FIND "${text}" "${open}" at)
    if(at EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" 0 ${at} before)
    string(APPEND kept "${before}")
    string(SUBSTRING "${text}" ${at} -1 text)
    string(FIND "${text}" "${close}" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "a comment that does not end: ${open}")
    endif()
    string(LENGTH "${close}" length)
    math(EXPR end "${end} + ${length}")
    string(SUBSTRING "${text}" 0 ${end} comment)
    if(comment MATCHES "SPDX-")
      string(APPEND kept "${comment}")
    endif()
    string(SUBSTRING "${text}" ${end} -1 text)
  endwhile()
  set(${out} "${kept}${text}" PARENT_SCOPE)
endfunction()

# Each line without its indentation; empty lines, and lines that hold only a comment begun by
# `line_comment`, left out.
function(write_trimmed text line_comment to)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(trimmed "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR (line_comment AND line MATCHES "^${line_comment}" AND NOT line MATCHES "SPDX-"))
      continue()
    endif()
    string(APPEND trimmed "${line}\n")
  endforeach()
  file(WRITE "${to}" "${trimmed}")
endfunction()

# The look's captions and colours into a text, every placeholder of it filled.
file(STRINGS "${TABLES_MARKUP}" markup_values ENCODING UTF-8)
function(with_look text out)
  foreach(line IN LISTS markup_values)
    string(FIND "${line}" "=" at)
    string(SUBSTRING "${line}" 0 ${at} name)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${line}" ${at} -1 value)
    string(REPLACE "@SLIDEGAME_${name}@" "${value}" text "${text}")
  endforeach()
  string(REGEX MATCH "@SLIDEGAME_[A-Z_]+@" left "${text}")
  if(left AND NOT left STREQUAL "@SLIDEGAME_TILE_PICTURES@")
    message(FATAL_ERROR "no value of the look for ${left}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
file(READ "${MANIFEST}" manifest)
with_look("${manifest}" manifest)
file(WRITE "${SITE_DIR}/manifest.json" "${manifest}")

file(READ "${TEMPLATE}" page)
with_look("${page}" page)
file(READ "${TILE_PICTURES}" pictures)
string(STRIP "${pictures}" pictures)
string(FIND "${page}" "@SLIDEGAME_TILE_PICTURES@" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TEMPLATE} has no place for the tiles' pictures")
endif()
string(REPLACE "@SLIDEGAME_TILE_PICTURES@" "${pictures}" page "${page}")
without_comments("${page}" "<!--" "-->" page)
write_trimmed("${page}" "" "${SITE_DIR}/index.html")
# A placeholder that is a comment of the file's own language, so that the source stays valid.
function(put_tables text placeholder tables out)
  string(FIND "${text}" "${placeholder}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no place for the rules' tables (${placeholder})")
  endif()
  file(READ "${tables}" written)
  string(REPLACE "${placeholder}" "${written}" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(READ "${STYLESHEET}" style)
put_tables("${style}" "/* @SLIDEGAME_TABLES@ */" "${TABLES_CSS}" style)
without_comments("${style}" "/*" "*/" style)
write_trimmed("${style}" "" "${SITE_DIR}/slidegame.css")
file(READ "${FIRST_SCRIPT}" first)
put_tables("${first}" "// @SLIDEGAME_TABLES@" "${TABLES_JS}" first)
write_trimmed("${first}" "//" "${SITE_DIR}/start.js")
