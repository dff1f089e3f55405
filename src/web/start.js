// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The page's first script, run before the page's body is read: it deals the board (one of the
// opening arrangements, at random, once), fits the window to the screen and takes every press,
// so that the first paint shows the dealt board and a press made before the game's code is in is
// carried out, in order, once it is. The game's code then plays that very board. The button
// opens the web page within its press, before the code and after. It also says when the game
// cannot start, and keeps the site for offline play once the game runs.
(function () {
  "use strict";
  // The rules' tables, written here from the core's own when the site is made: DEALS (for each
  // arrangement the tiles in board order, each with its place's words), EMPTY_SLOT (the board's
  // description in each), WEB_PAGE and PAGE_FAILURE (the button's address and its failure's words).
  // @SLIDEGAME_TABLES@
  var root = document.documentElement;
  // A script runs: the words are this script's to say, not the stylesheet's.
  root.classList.add("scripted");
  var FAILED = "ゲームを読み込めませんでした。ページを読み込み直してください。";
  var SLOW = "ゲームの読み込みに時間がかかっています。そのままお待ちください。";
  var SLOW_AFTER = 4000; // milliseconds without the game's code before the player is told so

  function byId(id) {
    return document.getElementById(id);
  }
  // Once the page's body is read.
  function whenRead(then) {
    if (document.readyState !== "loading")
      return then();
    document.addEventListener("readystatechange", function read() {
      document.removeEventListener("readystatechange", read);
      then();
    });
  }
  var playing = false; // the game's code is in and has taken the board
  var failed = false;
  function tell(notice) {
    byId("loading").hidden = true;
    notice.hidden = false;
  }
  // A page being left or reloaded stops its own downloads (Firefox fails the game's fetch then):
  // no failure of the game's while it goes. Should it stay after all (a leave that did not
  // happen, the page shown again from the back-forward cache), a failure meanwhile is told at
  // the player's next press or showing of it.
  var leaving = false, failedWhileLeaving = false;
  addEventListener("beforeunload", function () { leaving = true; });
  function stayed() {
    leaving = false;
    if (failedWhileLeaving) {
      failedWhileLeaving = false;
      window.slidegameCannotStart();
    }
  }
  addEventListener("pageshow", stayed);
  ["pointerdown", "keydown"].forEach(function (type) {
    addEventListener(type, function () { if (leaving) stayed(); }, true);
  });
  // A kept copy that cannot start is dropped, with its worker, and the page is read again from
  // the network, once in this tab: a copy that fails for whatever reason never holds the player.
  var MENDED = "slidegame-mended";
  function mendKeptCopy() {
    var controlled = "serviceWorker" in navigator && navigator.serviceWorker.controller;
    try {
      if (!controlled || sessionStorage.getItem(MENDED))
        return false;
      sessionStorage.setItem(MENDED, "1");
    } catch (error) {
      return false; // no storage to remember it by: no second try, so no loop
    }
    navigator.serviceWorker.getRegistrations().then(function (registrations) {
      return Promise.all(registrations.map(function (registration) { return registration.unregister(); }));
    }).then(function () {
      return caches.keys();
    }).then(function (names) {
      return Promise.all(names.filter(function (name) {
        return name.indexOf("slidegame-") === 0;
      }).map(function (name) { return caches.delete(name); }));
    }).catch(function () {}).then(function () {
      location.reload();
    });
    return true;
  }
  // Also the loader's word for a game it could not start (a missing or broken .wasm): the board
  // that cannot play goes, and the words say so.
  window.slidegameCannotStart = function () {
    if (playing || failed)
      return;
    if (leaving) {
      failedWhileLeaving = true;
      return;
    }
    failed = true;
    if (mendKeptCopy())
      return; // the board stays until the page is read again
    root.classList.remove("dealt", "slow");
    whenRead(function () {
      byId("Form2").hidden = true;
      var notice = byId("noGame");
      notice.textContent = FAILED;
      tell(notice);
    });
  };

  if (typeof WebAssembly !== "object") {
    whenRead(function () { tell(byId("noGame")); });
    return;
  }

  // The deal, drawn once here and handed to the game, which deals the same.
  var draw = new Uint32Array(1);
  crypto.getRandomValues(draw);
  var deal = draw[0] % DEALS.length;
  window.slidegameDeal = deal;
  root.setAttribute("data-deal", deal);
  root.classList.add("dealt"); // the stylesheet shows the window from here on

  // The window in the viewport, less the licence line: centred on whole device pixels, 1:1
  // where it fits, scaled down as a whole where it does not. From the stylesheet's numbers, so
  // that it is right before anything of the body is laid out.
  function fitToScreen() {
    var style = getComputedStyle(root);
    var px = function (name) { return parseFloat(style.getPropertyValue(name)); };
    var frame = px("--frame"), above = px("--titlebar") + px("--menubar");
    var outerWidth = px("--client-width") + 2 * frame;
    var outerHeight = above + px("--client-height") + frame;
    if (!(outerWidth > 0))
      return; // no stylesheet: nothing of the window is drawn
    var width = root.clientWidth, height = root.clientHeight - px("--footer-room");
    var ratio = window.devicePixelRatio || 1;
    // Rounded down as it is written out: a window a hair wider than the viewport scrolls it.
    var fit = Math.floor(Math.max(0.1, Math.min(1, width / outerWidth, height / outerHeight)) * 1e6) / 1e6;
    // 1:1, the tiles' corners are put on whole device pixels, so that no picture is resampled (at
    // 1.25 and 1.5 the window's own corner is then between two); scaled, the window's corner is.
    var tileLeft = fit === 1 ? frame + px("--board-left") : 0;
    var tileTop = fit === 1 ? above + px("--board-top") : 0;
    var onDevicePixels = function (free, inside) {
      var corner = Math.floor((Math.max(0, free / 2) + inside) * ratio) / ratio - inside;
      return corner >= 0 ? corner : Math.ceil(inside * ratio) / ratio - inside;
    };
    root.style.setProperty("--fit", String(fit));
    root.toggleAttribute("data-scaled", fit < 1);
    root.style.setProperty("--left", onDevicePixels(width - outerWidth * fit, tileLeft) + "px");
    root.style.setProperty("--top", onDevicePixels(height - outerHeight * fit, tileTop) + "px");
  }
  fitToScreen();
  addEventListener("resize", fitToScreen);

  // The board as a screen reader meets it from the first paint: the tiles in board order, row by
  // row, each described by its place, the board by its empty slot; the keyboard on the button.
  whenRead(function () {
    var board = byId("board");
    DEALS[deal].forEach(function (entry) {
      var tile = byId("Image" + entry[0]);
      tile.setAttribute("aria-description", entry[1]);
      board.appendChild(tile);
    });
    board.setAttribute("aria-description", EMPTY_SLOT[deal]);
    if (!playing)
      byId("Button1").focus({ preventScroll: true });
  });

  // Each press, handed to the game's handler of that name once its code is in; until then kept,
  // in order. What needs no rule is done here at once.
  var waiting = [];
  function toGame(handler, event) {
    if (playing)
      return Module[handler](event);
    waiting.push([handler, event]);
  }
  // A board whose code is long in coming says so, in its menu bar (its presses are kept meanwhile).
  setTimeout(function () {
    if (playing || failed)
      return;
    whenRead(function () { byId("loadingText").textContent = SLOW; });
    root.classList.add("slow");
  }, SLOW_AFTER);

  // A reader's own font size (a minimum size, a text-only zoom) can make the bars' words larger
  // than the bars are drawn: each caption is then shrunk to its bar's height, and the slow words
  // to the room that the menu bar leaves right of "ファイル" (wherever its end now is). Measured
  // whenever any of them changes size (a font in, a menu opened, a setting changed); at the
  // sizes the window is drawn with, nothing changes.
  function fitWords() {
    ["N1", "N2"].forEach(function (id) {
      var caption = byId(id).firstElementChild;
      caption.style.removeProperty("--shrink");
      var room = byId(id).clientHeight, height = caption.offsetHeight;
      if (room > 0 && height > room)
        caption.style.setProperty("--shrink", String(room / height));
    });
    var file = byId("N1");
    root.style.setProperty("--file-end", file.offsetLeft + file.offsetWidth + "px");
    var loading = byId("loading"), words = loading.querySelector(".words");
    words.style.removeProperty("--shrink");
    var shrink = Math.min(1, (loading.clientWidth - parseFloat(getComputedStyle(loading).paddingRight)) / words.offsetWidth,
                          loading.clientHeight / words.offsetHeight);
    if (shrink < 1)
      words.style.setProperty("--shrink", String(shrink));
  }
  whenRead(function () {
    if (typeof ResizeObserver !== "function")
      return;
    var sizes = new ResizeObserver(fitWords);
    // Not the slow words' box, whose width this sets: its change would be heard in the same frame.
    ["N1", "N2", "loadingText"].forEach(function (id) { sizes.observe(byId(id)); });
    sizes.observe(byId("N1").firstElementChild);
    sizes.observe(byId("N2").firstElementChild);
  });
  // Called by the game once it has taken the board: the presses made meanwhile are its own now.
  window.slidegameStarted = function () {
    playing = true;
    try {
      sessionStorage.removeItem(MENDED); // a copy kept from here on may be mended again
    } catch (error) {}
    root.classList.remove("slow");
    root.classList.add("playing");
    while (waiting.length) {
      var press = waiting.shift();
      Module[press[0]](press[1]);
    }
    keepSite();
  };

  // The tab is opened empty inside the press, so no popup blocker stops it and a refusal is seen;
  // it loses its link back to the game before it is sent to the address.
  function Button1Click() {
    var tab = window.open("", "_blank");
    if (!tab)
      return showErrorBox(PAGE_FAILURE);
    tab.opener = null;
    tab.location.href = WEB_PAGE;
  }
  function showErrorBox(text) {
    var box = byId("errorBox");
    if (box.open)
      return; // one box for one failure at a time
    byId("errorText").textContent = text;
    box.showModal();
    byId("errorOk").focus();
  }
  function closeErrorBox() {
    byId("errorBox").close();
    byId("Button1").focus({ preventScroll: true });
  }

  // Presses on the page's controls, by the element they land in.
  var within = function (id, node) {
    var element = byId(id);
    return !!element && !!node && node.nodeType === 1 && element.contains(node);
  };
  document.addEventListener("click", function (event) {
    var target = event.target;
    if (within("Button1", target))
      Button1Click();
    else if (within("errorOk", target))
      closeErrorBox();
    else if (within("board", target))
      toGame("tileClick", event);
    else if (within("N1", target))
      toGame("menuTitleClick", event);
    else if (within("N2", target) || within("close", target))
      toGame("n2Click", event);
    else if (within("again", target))
      toGame("startAgain", event);
  });
  // Nothing on the board takes the focus from the button, as on the desktop.
  document.addEventListener("mousedown", function (event) {
    if (within("board", event.target))
      event.preventDefault();
  });
  document.addEventListener("focusout", function (event) {
    if (within("MainMenu1", event.target))
      toGame("menuFocusOut", event);
  });
  // A held key presses a button once, as on the desktop: the key's repeats are not presses
  // (Enter presses on every repeat otherwise: one tab, at most one box, and a box that stays up).
  document.addEventListener("keydown", function (event) {
    if (event.repeat && (event.key === "Enter" || event.key === " "))
      event.preventDefault();
    else if (event.key === "Escape")
      toGame("pageKey", event);
  }, true);
  // A press anywhere outside the menu closes it (the game knows whether it is open).
  document.addEventListener("mousedown", function (event) {
    toGame("pagePress", event);
  }, true);

  // Resources that fail (seen here in the capture phase: their events do not bubble) and errors
  // thrown by the game's script before it has taken the board.
  addEventListener("error", function (event) {
    var target = event.target;
    // A script's throw carries what it threw; the browser's own notes (a ResizeObserver's loop,
    // say) carry nothing, and are no failure of the game's.
    if ((target === window && event.error != null) || target.tagName === "SCRIPT")
      window.slidegameCannotStart();
  }, true);
  addEventListener("unhandledrejection", function () {
    window.slidegameCannotStart();
  });
  // The game's code and its loader, asked for once the board is painted and on the screen (the
  // frame after the one drawn once the page was read has begun; a page in a tab not yet shown
  // draws none, and nobody presses there): nothing of them competes with the first paint, nor is
  // counted as on its way (Lighthouse counts what is asked for before the paint reaches the
  // screen, a frame after it is drawn), and the loader's run does not put off
  // the board it is to take (Firefox's load event can come before the first frame). The code is
  // compiled as it arrives, and the loader instantiates it when it runs
  // (a page opened from a folder cannot fetch; the loader has its own way there). A loader that
  // fails is told by its error event, above; code that fails, by the loader.
  function askForCode() {
    if (failed)
      return;
    if (/^https?:$/.test(location.protocol)) {
      // As a page's own request for it (no CORS: a page opened from a folder, of no origin, would
      // be refused a CORS request for the file beside it).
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
    var loader = document.createElement("script");
    loader.src = "slidegame.js";
    document.head.appendChild(loader);
  }
  whenRead(function () {
    requestAnimationFrame(function () {
      requestAnimationFrame(function () { setTimeout(askForCode); });
    });
  });
  // Once the game plays and the page is in: the manifest (to install the game) and the site
  // kept for offline play. Neither competes with the game's start, and neither is for a page
  // opened from a folder.
  var siteKept = false;
  function keepSite() {
    if (siteKept || !playing || document.readyState !== "complete")
      return;
    siteKept = true;
    if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol))
      return;
    var manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.json";
    document.head.appendChild(manifest);
    // Asked to look for a new release at once: a browser checks on its own only now and then, and
    // a release whose upload was still under way at its last look (not installed then) is
    // installed now, for the next visit.
    navigator.serviceWorker.register("sw.js").then(function (registration) {
      return registration.update();
    }).catch(function () {});
  }
  addEventListener("load", keepSite);
})();
