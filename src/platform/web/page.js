// Runs in the page before the game starts (emscripten's pre-js): the game's arguments from the
// address (and a shared stage from its #s= part), the art drawn from its SVG and the data folder
// mirrored from IndexedDB before main, sound resumed on the player's first gesture, the history's back as the game's back key,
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

  // The art's sheets and backdrops are drawn here, from their SVG, by the browser's own renderer
  // at the places the build's packer chose (art.json): the SVG is a small part of the bytes of
  // the drawn images. The game finds each as the PNG file it would load from the build. What was
  // drawn is kept under the art's version, so a later load, offline too, only reads it back.
  var art = { drawn: 0, kept: 0, ms: 0, stored: false };
  Module.firelaneArt = art;
  var artStarted = performance.now();
  var artCache = function (bundle) { return "firelane-art-" + bundle.version; };
  var artKey = function (path) { return new Request("art-cache" + path); };
  var keptArt = function (bundle) {
    if (!window.caches) return Promise.resolve(null);
    return caches.open(artCache(bundle)).then(function (cache) {
      return Promise.all(bundle.images.map(function (image) {
        return cache.match(artKey(image.path)).then(function (r) { return r ? r.arrayBuffer() : null; });
      }));
    }).then(function (found) {
      if (found.some(function (bytes) { return !bytes; })) return null;
      return found.map(function (bytes, i) { return { path: bundle.images[i].path, bytes: new Uint8Array(bytes) }; });
    }, function () { return null; });
  };
  var keepArt = function (bundle, files) {
    if (!window.caches) return Promise.resolve();
    var name = artCache(bundle);
    return caches.open(name).then(function (cache) {
      return Promise.all(files.map(function (f) {
        return cache.put(artKey(f.path), new Response(f.bytes, { headers: { "Content-Type": "image/png" } }));
      }));
    }).then(function () { return caches.keys(); }).then(function (names) {
      return Promise.all(names.filter(function (n) { return n.indexOf("firelane-art-") === 0 && n !== name; })
        .map(function (n) { return caches.delete(n); }));
    }).then(function () { art.stored = true; }, function (e) {
      // A full or refused store costs the next load the drawing, nothing else.
      console.warn("[PageArt] the drawn art is not kept: " + e);
    });
  };
  var decodeSvg = function (text) {
    var url = URL.createObjectURL(new Blob([text], { type: "image/svg+xml" }));
    var img = new Image();
    img.src = url;
    return img.decode().then(function () { URL.revokeObjectURL(url); return img; });
  };
  // The packer's extrusion: each sprite's outermost pixels copied one pixel outwards, so that
  // filtering at its edge never reads the transparent gap. Read and written back as they are.
  var extrude = function (ctx, s) {
    var copy = function (x, y, w, h, toX, toY) { ctx.putImageData(ctx.getImageData(x, y, w, h), toX, toY); };
    copy(s.x, s.y, 1, s.height, s.x - 1, s.y);
    copy(s.x + s.width - 1, s.y, 1, s.height, s.x + s.width, s.y);
    copy(s.x - 1, s.y, s.width + 2, 1, s.x - 1, s.y - 1);
    copy(s.x - 1, s.y + s.height - 1, s.width + 2, 1, s.x - 1, s.y + s.height);
  };
  // An offscreen canvas encodes its PNG away from the page's thread, which compiles the code
  // meanwhile; an older browser's canvas encodes in the page's idle time.
  var offscreen = typeof OffscreenCanvas !== "undefined";
  var drawImage = function (image) {
    return Promise.all(image.sprites.map(function (s) { return decodeSvg(s.svg); })).then(function (svgs) {
      var canvas = offscreen ? new OffscreenCanvas(image.width, image.height) : document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      // Drawn in memory, as the browser test measured it, on any phone's graphics.
      var ctx = canvas.getContext("2d", { willReadFrequently: true });
      svgs.forEach(function (svg, i) {
        var s = image.sprites[i];
        ctx.drawImage(svg, s.x, s.y, s.width, s.height);
      });
      if (image.extrude) image.sprites.forEach(function (s) { extrude(ctx, s); });
      if (offscreen) return canvas.convertToBlob({ type: "image/png" });
      return new Promise(function (resolve, reject) {
        canvas.toBlob(function (png) { if (png) resolve(png); else reject(new Error("cannot encode " + image.path)); },
          "image/png");
      });
    }).then(function (png) { return png.arrayBuffer(); })
      .then(function (bytes) { return { path: image.path, bytes: new Uint8Array(bytes) }; });
  };
  // Several images at once, but never more pixels in hand than a few backdrops' (a large sheet
  // alone), so that a phone's memory holds them.
  var drawArt = function (bundle) {
    var budget = 16 << 20, inHand = 0, next = 0, files = new Array(bundle.images.length);
    return new Promise(function (resolve, reject) {
      var done = 0, failed = false;
      var start = function () {
        while (!failed && next < bundle.images.length) {
          var image = bundle.images[next], pixels = image.width * image.height;
          if (inHand > 0 && inHand + pixels > budget) return;
          inHand += pixels;
          (function (i, pixels) {
            drawImage(bundle.images[i]).then(function (f) {
              files[i] = f;
              inHand -= pixels;
              if (++done === files.length) resolve(files);
              else start();
            }, function (e) { failed = true; reject(e); });
          })(next++, pixels);
        }
      };
      if (!files.length) resolve(files);
      else start();
    });
  };
  var artFiles = fetch("art.json").then(function (r) {
    if (!r.ok) throw new Error("art.json: " + r.status);
    return r.json();
  }).then(function (bundle) {
    return keptArt(bundle).then(function (files) {
      if (files) {
        art.kept = files.length;
        art.stored = true;
        return files;
      }
      return drawArt(bundle).then(function (drawn) {
        art.drawn = drawn.length;
        keepArt(bundle, drawn);
        return drawn;
      });
    });
  });
  Module.preRun.push(function () {
    addRunDependency("firelane-art");
    artFiles.then(function (files) {
      files.forEach(function (f) {
        FS.mkdirTree(f.path.slice(0, f.path.lastIndexOf("/")));
        FS.writeFile(f.path, f.bytes);
      });
      art.ms = performance.now() - artStarted;
      removeRunDependency("firelane-art");
    }, function (e) {
      console.error("[PageArt] the art could not be drawn: " + e);
      removeRunDependency("firelane-art");
    });
  });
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
