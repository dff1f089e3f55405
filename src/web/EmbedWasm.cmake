# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The game's code as a script (base64), for a page opened from a folder, where a browser lets a
# page load scripts beside it but fetch nothing.
# usage: cmake -DWASM=slidegame.wasm -DOUT=slidegame.wasm.js -DPYTHON=… -P EmbedWasm.cmake
execute_process(
  COMMAND "${PYTHON}" -c "import base64, sys; open(sys.argv[2], 'w').write('var slidegameWasm = \"' + base64.b64encode(open(sys.argv[1], 'rb').read()).decode() + '\";\\n')" "${WASM}" "${OUT}"
  COMMAND_ERROR_IS_FATAL ANY)
