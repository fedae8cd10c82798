// Runs in the page before the game starts (emscripten's pre-js): the game's arguments from the
// address (and a shared stage from its #s= part), the data folder mirrored from IndexedDB before
// main, sound resumed on the player's first gesture, the history's back as the game's back key,
// the farewell after quitting, and a mark of each frame for the page's own use.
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
  // The edges a phone's notch, rounded corners and bars take (env(safe-area-inset-*), which the
  // page's viewport-fit=cover lets reach the page), in the canvas's pixels, as the desktop's
  // --safe-area insets:T,R,B,L.
  var safeArea = function () {
    var probe = document.createElement("div");
    probe.style.cssText = "position:fixed;visibility:hidden;padding:env(safe-area-inset-top) " +
      "env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
    document.body.appendChild(probe);
    var style = getComputedStyle(probe), k = window.devicePixelRatio || 1;
    var insets = ["Top", "Right", "Bottom", "Left"].map(function (side) {
      return Math.round((parseFloat(style["padding" + side]) || 0) * k);
    });
    probe.remove();
    return "insets:" + insets.join(",");
  };
  var measured = "";
  Module.preRun.push(function () { ENV.FIRELANE_SAFE_AREA = measured = safeArea(); });
  // A rotation moves the notch and the bars; the game lays out again from the new insets.
  var remeasure = function () {
    var now = safeArea();
    if (now === measured || !Module.calledRun) return;
    measured = now;
    Module.ccall("firelane_page_safe_area", null, ["string"], [now]);
  };
  ["resize", "orientationchange"].forEach(function (type) { window.addEventListener(type, remeasure); });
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

  // Browsers start audio only from a touch, click or key that counts as the player's gesture
  // (the back key, Escape, does not), so every such input tries again until the sound runs.
  var resumeEvents = ["touchend", "pointerup", "mousedown", "keydown"];
  var resume = function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    var stopIfRunning = function () {
      if (audio.state !== "running" && audio.state !== "closed") return;
      resumeEvents.forEach(function (type) { window.removeEventListener(type, resume, true); });
    };
    if (audio.state === "suspended") audio.resume().then(stopIfRunning, function () {});
    stopIfRunning();
  };
  resumeEvents.forEach(function (type) { window.addEventListener(type, resume, true); });
  // A hidden page (another app in front, the phone locked) falls silent as an app does, and
  // its sound goes on where it stopped when the page shows again.
  var silencedWhileHidden = false;
  document.addEventListener("visibilitychange", function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (document.hidden && audio.state === "running") {
      silencedWhileHidden = true;
      audio.suspend();
    } else if (!document.hidden && silencedWhileHidden) {
      silencedWhileHidden = false;
      audio.resume();
    }
  });

  // On a phone the system's back gesture is the browser's history back: an entry of the game's
  // own lies on top of the page's, and going back to the page's turns into the game's back key
  // and puts the game's entry back, so the player stays in the game. A reload keeps the entries.
  if (!(history.state && history.state.firelane === "game")) {
    history.replaceState({ firelane: "page" }, "");
    history.pushState({ firelane: "game" }, "");
  }
  window.addEventListener("popstate", function (event) {
    if (event.state && event.state.firelane === "game") return;
    history.pushState({ firelane: "game" }, "");
    if (Module.calledRun) Module.ccall("firelane_page_back", null, [], []);
  });

  // A page cannot close itself: when the player quits, the game stops drawing behind a farewell
  // that a touch or key takes away, back to the title the game left.
  Module.firelaneFarewell = function () {
    var words = { ja: ["またね", "タッチしてもう一度遊ぶ"], ko: ["또 만나요", "터치하면 다시 시작해요"] };
    var lang = (navigator.language || "en").slice(0, 2);
    var text = words[lang] || ["See you soon", "Touch to play again"];
    var screen = document.createElement("div");
    screen.id = "farewell";
    screen.innerHTML = "<div></div><small></small>";
    screen.firstChild.textContent = text[0];
    screen.lastChild.textContent = text[1];
    document.body.appendChild(screen);
    // Caught before the game's own listeners, so the key that ends the farewell is not also the
    // game's back key.
    var back = function (event) {
      event.preventDefault();
      event.stopImmediatePropagation();
      screen.removeEventListener("pointerup", back);
      window.removeEventListener("keydown", back, true);
      screen.remove();
      Module.ccall("firelane_page_resume", null, [], []);
    };
    screen.addEventListener("pointerup", back);
    window.addEventListener("keydown", back, true);
  };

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
