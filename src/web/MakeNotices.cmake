# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Writes the site's licence page, notices/index.html, from what the site ships: every file is
# named under the first entry of the table below whose pattern it matches, with its authors and
# licences. A file that no entry matches, or an entry that matches no file, fails the build: the
# page names what is there and nothing that is not. An HTML page with its own charset, and the
# licence texts beside it begin with a byte-order mark: a server that says text/plain with no
# charset (python3 -m http.server does) would otherwise have every browser garble the Japanese.
# Included by MakeSite.cmake once the site's files have their names (SITE_DIR, SOURCE_URL,
# EMSCRIPTEN_VERSION).
set(emscripten "Emscripten ${EMSCRIPTEN_VERSION}")
set(ours "the スライドゲーム developers, MIT licence (<a href=\"LICENSE.txt\">LICENSE.txt</a>)")
set(outlines "drawn by the スライドゲーム developers from the outlines of the DejaVu fonts' numerals: MIT licence (<a href=\"LICENSE.txt\">LICENSE.txt</a>) and the Bitstream Vera licence of those outlines (<a href=\"Bitstream-Vera.txt\">Bitstream-Vera.txt</a>), DejaVu's changes to the Bitstream Vera fonts being in the public domain")
set(runtime "${emscripten}'s JavaScript runtime and embind, which ${emscripten} wrote into it: MIT (Expat) or the University of Illinois/NCSA licence, at the recipient's choice (<a href=\"emscripten-copyright.txt\">emscripten-copyright.txt</a>)")
set(libraries "the C and C++ libraries that ${emscripten} linked in: musl, the C library (MIT, Expat), libc++, libc++abi and compiler-rt (Apache 2.0 with LLVM exceptions: <a href=\"Apache-2.0.txt\">Apache-2.0.txt</a>, the exceptions quoted in <a href=\"emscripten-copyright.txt\">emscripten-copyright.txt</a>) and dlmalloc, the memory allocator (public domain, CC0)")
# pattern | what the files are, and under which licences (no semicolon: it would end the entry)
set(entries
  "^index\\.html$|The page: ${ours}. The tiles' pictures inside it are ${outlines}."
  "^start\\.[0-9a-f]+\\.js$|The page's first script: ${ours}."
  "^slidegame\\.[0-9a-f]+\\.css$|The page's stylesheet: ${ours}."
  "^slidegame\\.[0-9a-f]+\\.js$|The game's loader: ${runtime}. Its start-up hooks: ${ours}."
  "^slidegame\\.[0-9a-f]+\\.wasm$|The game's rules, compiled to WebAssembly: ${ours}. With them, ${libraries}."
  "^slidegame\\.[0-9a-f]+\\.wasm\\.js$|The same rules, for a page opened from a folder: as the file above."
  "^sw\\.js$|The service worker, which keeps the game for offline play: ${ours}."
  "^manifest\\.json$|The web app manifest: ${ours}."
  "^slidegame(-256)?\\.png$|The game's icon, ${outlines}."
  "^notices/index\\.html$|This page: ${ours}."
  "^notices/[^/]+\\.txt$|The licence texts named on this page. emscripten-copyright.txt is Debian's full record of ${emscripten}'s authors and licences, with the texts of all of them."
)

file(GLOB_RECURSE shipped RELATIVE "${SITE_DIR}" "${SITE_DIR}/*")
list(REMOVE_ITEM shipped notices/index.html)
list(APPEND shipped notices/index.html sw.js) # written after this page, named all the same
list(REMOVE_DUPLICATES shipped)
list(SORT shipped)
set(unnamed "${shipped}")
set(body "")
foreach(entry IN LISTS entries)
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} pattern)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${entry}" ${bar} -1 words)
  set(named "")
  foreach(file IN LISTS unnamed)
    if(file MATCHES "${pattern}")
      list(APPEND named "${file}")
    endif()
  endforeach()
  if(NOT named)
    message(FATAL_ERROR "the licence page names a file the site does not ship (${pattern})")
  endif()
  list(REMOVE_ITEM unnamed ${named})
  set(links "")
  foreach(file IN LISTS named)
    file(RELATIVE_PATH address "${SITE_DIR}/notices" "${SITE_DIR}/${file}")
    list(APPEND links "<a href=\"${address}\"><code>${file}</code></a>")
  endforeach()
  list(JOIN links ", " links)
  string(APPEND body "<dt>${links}</dt>\n<dd>${words}</dd>\n")
endforeach()
if(unnamed)
  message(FATAL_ERROR "the licence page names no licence for ${unnamed}: add them to MakeNotices.cmake")
endif()

file(WRITE "${SITE_DIR}/notices/index.html" "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>スライドゲーム — licences</title>
</head>
<body>
<h1 lang=\"ja\">スライドゲーム</h1>
<p>What this site holds, file by file, and under which licences.</p>
<dl>
${body}</dl>
<p>The game's source, and how to build this site from it (<code>bash scripts/web.sh</code>), is at
<a href=\"${SOURCE_URL}\">${SOURCE_URL}</a>. ${emscripten}'s source is in Debian's package of it
(<code>apt-get source emscripten</code>).</p>
</body>
</html>
")
