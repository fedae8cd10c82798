// Runs in the page before the game starts (emscripten's pre-js): the game's arguments from the
// address (and a shared stage from its #s= part), the data folder mirrored from IndexedDB before main, sound resumed on the first
// touch, and a mark of each frame for the page's own use.
(function () {
  var params = new URLSearchParams(window.location.search);
  Module.arguments = params.getAll("arg");
  // A shared stage's link ends in #s=CODE; the game checks the code like any other input.
  var shared = /^#s=([0-9A-Za-z-]{1,200})$/.exec(window.location.hash);
  if (shared) Module.arguments.push("--code", shared[1]);
  Module.canvas = document.getElementById("canvas");
  Module.print = function (text) { console.log(text); };
  // SDL and the C library write their notes to stderr; the game's own errors reach the
  // console as errors through its log.
  Module.printErr = function (text) { console.warn(text); };

  Module.preRun = Module.preRun || [];
  // ?renderer=software draws with SDL's software renderer instead of WebGL (to compare the two).
  var renderer = params.get("renderer");
  if (renderer) Module.preRun.push(function () { ENV.SDL_RENDER_DRIVER = renderer; });
  Module.preRun.push(function () {
    FS.mkdir("/persist");
    FS.mount(IDBFS, {}, "/persist");
    addRunDependency("firelane-persist");
    FS.syncfs(true, function (err) {
      // Without IndexedDB (a private window may refuse it) the game runs, but forgets.
      if (err) console.warn("[BrowserStorage] IndexedDB is not available: " + err);
      removeRunDependency("firelane-persist");
    });
  });

  // Browsers start audio only from a touch, click or key; a phone grants it on the touch's end.
  var resume = function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (audio.state === "suspended") audio.resume();
    if (audio.state !== "closed") {
      ["touchend", "pointerup", "mousedown", "keydown"].forEach(function (type) {
        window.removeEventListener(type, resume, true);
      });
    }
  };
  ["touchend", "pointerup", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, resume, true);
  });

  Module.firelaneFrames = 0;
  Module.onFirelaneFrame = function (frames) {
    if (Module.firelaneFrames === 0) {
      Module.firelaneFirstFrameMs = performance.now();
      var status = document.getElementById("status");
      if (status) status.remove();
    }
    Module.firelaneFrames = frames;
  };
  Module.firelaneFullscreenAd = function () {
    return Module.ccall("firelane_page_fullscreen_ad", "number", [], []) === 1;
  };
  Module.firelaneNodes = function (name) {
    return JSON.parse(Module.ccall("firelane_page_nodes", "string", ["string"], [name]));
  };
})();
