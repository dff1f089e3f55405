// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The first script of the page: words for the player whenever the game cannot start
// or is slow to, and the site kept for offline play by the service worker.
(function () {
  "use strict";
  // A script runs: the words are this script's to say, not the stylesheet's.
  document.documentElement.classList.add("scripted");
  var FAILED = "ゲームを読み込めませんでした。ページを読み込み直してください。";
  var SLOW = "ゲームの読み込みに時間がかかっています。そのままお待ちください。";
  var SLOW_AFTER = 4000; // milliseconds without a board before the player is told so

  function byId(id) {
    return document.getElementById(id);
  }
  function started() {
    var form = byId("Form2"), ended = byId("ended");
    return !!form && (!form.hidden || !ended.hidden);
  }
  function tell(notice) {
    byId("loading").hidden = true;
    notice.hidden = false;
  }
  // Also the loader's word for a game it could not start (a missing or broken .wasm).
  window.slidegameCannotStart = function () {
    if (started())
      return;
    var notice = byId("noGame");
    notice.textContent = FAILED;
    tell(notice);
  };

  if (typeof WebAssembly !== "object") {
    document.addEventListener("DOMContentLoaded", function () { tell(byId("noGame")); });
    return;
  }

  // Resources that fail (seen here in the capture phase: their events do not bubble) and errors
  // thrown by the game's script before it has shown the board.
  addEventListener("error", function (event) {
    var target = event.target;
    if (target === window)
      window.slidegameCannotStart();
    else if (target.tagName === "SCRIPT")
      window.slidegameCannotStart();
  }, true);
  addEventListener("unhandledrejection", function () {
    window.slidegameCannotStart();
  });
  // Once the page is read, the game's loader has run or never will: Firefox may tell of a
  // missing one before this script runs, to no listener.
  document.addEventListener("DOMContentLoaded", function () {
    if (typeof Module !== "object")
      window.slidegameCannotStart();
  });
  // The game's code is compiled while the page is still being read, and the loader instantiates
  // it when it runs (a page opened from a folder cannot fetch; the loader has its own way there).
  if (/^https?:$/.test(location.protocol)) {
    // As the page's early start asks for it (no CORS: a page opened from a folder, of no origin,
    // would be refused a CORS request for the file beside it), so that it is that very download.
    window.slidegameCode = fetch("slidegame.wasm", { mode: "no-cors", credentials: "include" }).then(function (response) {
      if (!response.ok)
        throw new Error("slidegame.wasm: " + response.status);
      if (!WebAssembly.compileStreaming)
        return response.arrayBuffer().then(WebAssembly.compile);
      // A server that does not say application/wasm still gets the game, compiled from the bytes.
      var bytes = response.clone();
      return WebAssembly.compileStreaming(response).catch(function () {
        return bytes.arrayBuffer().then(WebAssembly.compile);
      });
    });
  }

  setTimeout(function () {
    var loading = byId("loading");
    if (!started() && loading && !loading.hidden)
      byId("loadingText").textContent = SLOW;
  }, SLOW_AFTER);

  // Once the board is shown and the page is in: the manifest (to install the game) and the site
  // kept for offline play. Neither competes with the game's start, and neither is for a page
  // opened from a folder.
  if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    var waiting = 2;
    var keepSite = function () {
      if (--waiting)
        return;
      var manifest = document.createElement("link");
      manifest.rel = "manifest";
      manifest.href = "manifest.json";
      document.head.appendChild(manifest);
      navigator.serviceWorker.register("sw.js").catch(function () {});
    };
    addEventListener("load", keepSite);
    document.addEventListener("DOMContentLoaded", function () {
      var form = byId("Form2");
      if (!form.hidden)
        return keepSite();
      var shown = new MutationObserver(function () {
        if (!form.hidden) {
          shown.disconnect();
          keepSite();
        }
      });
      shown.observe(form, { attributes: true, attributeFilter: ["hidden"] });
    });
  }
})();
