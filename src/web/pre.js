// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Runs before the game's loader: a browser without WebAssembly, or a game that could not be
// loaded, is told in words on the page.
function slidegameCannotStart(text) {
  var notice = document.getElementById("noGame");
  if (text)
    notice.textContent = text;
  notice.hidden = false;
}
if (typeof WebAssembly !== "object") {
  slidegameCannotStart();
  throw new Error("WebAssembly is not available");
}
Module["onAbort"] = function () {
  slidegameCannotStart("ゲームを読み込めませんでした。ページを読み込み直してください。");
};
