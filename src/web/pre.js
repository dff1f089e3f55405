// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Runs before the game's loader. A browser without WebAssembly has been told so by the page; a
// game that could not be loaded is told in words. The game's code is the module the page has
// compiled meanwhile; opened from a folder (file://), where a browser fetches nothing, it comes
// in a script of its own beside the page.
if (typeof WebAssembly !== "object")
  throw new Error("WebAssembly is not available");
// The game starts as soon as its runtime is up. main() is called here rather than by the loader,
// which would end the program by throwing once main() returns: a throw the first paint waits for.
// A failure in it still reaches onAbort, through the promise that delivered the code.
Module["noInitialRun"] = true;
Module["onRuntimeInitialized"] = function () {
  Module["_main"]();
};
Module["onAbort"] = function () {
  if (typeof slidegameCannotStart === "function")
    slidegameCannotStart();
};
if (typeof slidegameCode === "object" && slidegameCode) {
  // Compiled already by the page while it was read.
  Module["instantiateWasm"] = function (imports, receiveInstance) {
    slidegameCode.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        receiveInstance(instance, module);
      });
    }).catch(abort);
    return {};
  };
} else if (location.protocol === "file:") {
  Module["instantiateWasm"] = function (imports, receiveInstance) {
    var script = document.createElement("script");
    script.src = "slidegame.wasm.js";
    script.onload = function () {
      var text = atob(slidegameWasm), bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i)
        bytes[i] = text.charCodeAt(i);
      WebAssembly.instantiate(bytes, imports).then(function (result) {
        receiveInstance(result.instance, result.module);
      }, abort);
    };
    script.onerror = function () {
      abort("slidegame.wasm.js");
    };
    document.head.appendChild(script);
    return {};
  };
}
