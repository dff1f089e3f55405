// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The first script of the page, inside it: words for the player whenever the game cannot start
// or is slow to, a tile's picture shown only once it has arrived, and the site kept for offline
// play by the service worker.
(function () {
  "use strict";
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
  // On the document: a load event does not reach the window.
  document.addEventListener("load", function (event) {
    var tile = event.target.parentNode;
    if (event.target.tagName === "IMG" && tile && tile.classList && tile.classList.contains("tile"))
      tile.setAttribute("data-picture", "");
  }, true);

  setTimeout(function () {
    var loading = byId("loading");
    if (!started() && loading && !loading.hidden)
      loading.textContent = SLOW;
  }, SLOW_AFTER);

  // Kept for offline play once the page is in; the worker is told which pictures this screen shows.
  if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol)) {
    addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").then(function () {
        return navigator.serviceWorker.ready;
      }).then(function (registration) {
        var pictures = [].map.call(document.querySelectorAll(".tile img"), function (picture) {
          return picture.currentSrc;
        });
        registration.active.postMessage({ keep: pictures });
      }).catch(function () {});
    });
  }
})();
