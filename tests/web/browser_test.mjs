// The web build played in headless Chromium as a phone plays it: the page is served on
// loopback, opened at 390 x 844 CSS pixels with device scale 3, and driven by touch events only.
// It waits for the title page, plays stage 100 to its result, reloads and finds the progress
// kept, goes back through the history, turns the phone with a notch and back, quits, finds the
// page installable, and plays again with the server gone. The art the page draws from its SVG
// must pass the build's own visible-difference check against the build's drawing, and a reload
// must take it from what the page kept. Any page error, console error or failed request of the
// page fails the run.
//   node tests/web/browser_test.mjs --dir build-web [--host build] [--shots DIR] [--cpu-slowdown N]
// --host names the desktop build: its level tool knows each stage's solution, its atlas_pack
// judges images, and its resources hold the build's own drawing of the art.
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const root = path.resolve(option("--dir", "build-web"));
const host = path.resolve(option("--host", "build"));
// The desktop build's level tool, which knows each stage's shortest three-star road.
const levels = path.join(host, "tools/levels/levels");
const shots = option("--shots", "");
// --cpu-slowdown N runs the page N times slower (Chromium's throttling), as a slow phone or CI
// machine would, to find steps that wait on time rather than on the game's state.
const slowdown = Number(option("--cpu-slowdown", "1"));
const results = { passed: 0, failed: 0 };

// The build's folder on 127.0.0.1 at a free port, by the server scripts/web.sh runs, which sends
// each file compressed where the build left a compressed copy.
function serve() {
  const script = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../scripts/serve_web.py");
  const server = spawn("/usr/bin/python3", [script, "--dir", root, "--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let out = "";
    server.on("exit", (code) => reject(new Error(`serve_web.py stopped (${code})`)));
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ server, base: m[0] });
    });
  });
}

// The slides of a stage's shortest three-star road, as [[x, y], [x, y]] cell pairs.
function threeStarSlides(stage) {
  const file = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../../DevResources/Excels", `${stage}.csv`);
  const run = spawnSync(levels, ["solve", "--slides", file], { encoding: "utf8" });
  if (run.status !== 0) throw new Error(`${levels} solve failed: ${run.stderr || run.error}`);
  const slides = [...run.stdout.matchAll(/\((\d+),(\d+)\)->\((\d+),(\d+)\)/g)].map((m) =>
    [[+m[1], +m[2]], [+m[3], +m[4]]]);
  if (!slides.length) throw new Error(`no slides in: ${run.stdout}`);
  return slides;
}

function chromiumPath() {
  const found = spawnSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).stdout.trim();
  if (!found) throw new Error("chromium is not on PATH (scripts/setup.sh --web installs it)");
  return found;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's download budget: every file it fetches, as the server sends it.
const BUDGET = 3 * 1024 * 1024;

// A setting of the web build (its CMake cache), so that the test judges as the build does.
function webSetting(name) {
  const m = fs.readFileSync(path.join(root, "CMakeCache.txt"), "utf8").match(new RegExp(`^${name}:\\w+=(.*)$`, "m"));
  if (!m) throw new Error(`${name} is not in ${root}/CMakeCache.txt`);
  return m[1];
}

// The build's visible-difference score ("mean worst") of a page's PNG against the build's own
// lossless drawing of the same image: as they are, and as a phone's screen shows them, where two
// renderers' anti-aliasing of the same edge no longer counts (atlas_pack's --display).
function similarity(drawnPng, buildWebp, work) {
  const reference = path.join(work, `${path.basename(drawnPng, ".png")}.ref.png`);
  const dwebp = spawnSync("dwebp", ["-quiet", buildWebp, "-o", reference], { encoding: "utf8" });
  if (dwebp.status !== 0) throw new Error(`dwebp ${buildWebp}: ${dwebp.stderr || dwebp.error}`);
  const score = (...how) => {
    const run = spawnSync(path.join(host, "tools/atlas_pack/atlas_pack"), ["--compare", ...how, reference, drawnPng], { encoding: "utf8" });
    if (run.status !== 0) throw new Error(`atlas_pack --compare ${drawnPng}: ${run.stderr || run.error}`);
    const [mean, worst] = run.stdout.trim().split(" ").map(Number);
    return { mean, worst };
  };
  return { plain: score(), display: score("--display") };
}

class Check {
  constructor(name) { this.name = name; }
  ok(cond, what) {
    if (!cond) throw new Error(`${this.name}: ${what}`);
  }
}

async function main() {
  for (const f of ["index.html", "index.js", "index.wasm", "index.data", "art.json", "sw.js", "manifest.webmanifest"])
    if (!fs.existsSync(path.join(root, f))) throw new Error(`${root}/${f} is missing: build with scripts/web.sh first`);
  const artImages = JSON.parse(fs.readFileSync(path.join(root, "art.json"), "utf8")).images;
  const { server, base } = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "firelane-chromium-"));
  const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
    "--autoplay-policy=document-user-activation-required"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: false, ignoreDefaultArgs: true,
    pipe: true, args: flags });
  const problems = [];
  const lines = [];  // the page's console, shown when a step fails
  try {
    const page = await browser.newPage();
    await page.emulate({
      viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false },
      userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36",
    });
    if (slowdown > 1) await (await page.createCDPSession()).send("Emulation.setCPUThrottlingRate", { rate: slowdown });
    page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
    page.on("console", (m) => {
      lines.push(`${m.type()}: ${m.text()}`);
      if (m.type() === "error") problems.push(`console error: ${m.text()}`);
    });
    page.on("requestfailed", (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
    // The page must need nothing from outside the machine; a request that would leave it is answered here.
    await page.setRequestInterception(true);
    page.on("request", (r) => {
      if (new URL(r.url()).hostname === "127.0.0.1" || r.url().startsWith("data:")) r.continue();
      else r.respond({ status: 200, contentType: "application/json", body: '{"countryCode":"US"}',
        headers: { "Access-Control-Allow-Origin": "*" } });
    });

    const game = new Game(page, problems);
    // The game's first frame, or the first problem, whichever comes first.
    const firstFrame = async () => {
      const end = Date.now() + 30000;
      while (Date.now() < end) {
        if (problems.length) throw new Error(problems.join("\n"));
        if (await page.evaluate(() => !!(window.Module && Module.firelaneFrames > 0))) return;
        await sleep(50);
      }
      throw new Error("no frame within 30 s");
    };
    const run = async (name, body) => {
      const started = Date.now();
      try {
        await body(new Check(name));
        if (problems.length) throw new Error(problems.splice(0).join("\n"));
        results.passed++;
        console.log(`[ OK ] ${name} (${Date.now() - started} ms)`);
      } catch (e) {
        results.failed++;
        problems.length = 0;
        console.log(`[FAIL] ${name}: ${e.message}`);
        console.log(["the page's last console lines:", ...lines.slice(-40)].join("\n  "));
        await game.shot("web_failed.png").catch(() => {});
        throw e;
      }
    };

    await run("the title page comes up", async (c) => {
      await page.goto(base, { waitUntil: "load" });
      await firstFrame();
      const first = await page.evaluate(() => Module.firelaneFirstFrameMs);
      console.log(`first frame ${first.toFixed(0)} ms after the page was opened`);
      const canvas = await page.evaluate(() => {
        const r = Module.canvas.getBoundingClientRect();
        return { w: Module.canvas.width, h: Module.canvas.height, cssW: r.width, cssH: r.height };
      });
      c.ok(canvas.cssW === 390 && canvas.cssH === 844, `the canvas fills the screen (${canvas.cssW}x${canvas.cssH})`);
      c.ok(canvas.w === 1170 && canvas.h === 2532, `the canvas has the screen's pixels (${canvas.w}x${canvas.h})`);
      const art = await page.evaluate(() => Module.firelaneArt);
      c.ok(art.drawn === artImages.length && art.kept === 0,
        `a first load draws all ${artImages.length} images of the art (drawn ${art.drawn}, kept ${art.kept})`);
      console.log(`art drawn in the page: ${art.drawn} images in ${art.ms.toFixed(0)} ms after the page was opened`);
      await game.shown("Play", 20000);
      await game.gone("LobbyStage/Logo");  // the logo plays first; the title page waits for it
      // Headless Chromium lets a page start sound unasked; a phone does not, so the page's sound is
      // put back to where a phone leaves it, and resumes, as there, only from an input that is the
      // player's gesture: a touch's end, a click, a key other than Escape (the back key).
      // Once the player has made a gesture, the page may resume its sound at any time.
      await page.evaluate(() => {
        const audio = Module.SDL2.audioContext;
        const resume = audio.resume.bind(audio);
        let activated = false;
        const gesture = (e) => e && (["touchend", "pointerup", "mousedown", "click"].includes(e.type) ||
          (e.type === "keydown" && e.key !== "Escape"));
        audio.resume = () => {
          activated = activated || gesture(window.event);
          return activated ? resume() : Promise.resolve();
        };
        return audio.suspend();
      });
      c.ok(await game.audioState() === "suspended", "sound can wait for the first touch");
      await game.shot("web_01_title.png");
    });

    await run("the game reads the art the page drew, and it looks as the build drew it", async (c) => {
      const work = fs.mkdtempSync(path.join(os.tmpdir(), "firelane-art-"));
      const mean = Number(webSetting("FIRELANE_WEB_IMAGE_MEAN")), worstAllowed = Number(webSetting("FIRELANE_WEB_IMAGE_WORST"));
      let least = { mean: 1, worst: 1, name: "" };
      try {
        for (const image of artImages) {
          const file = await page.evaluate((p) => {
            const webp = p.replace(/\.png$/, ".webp");
            if (Module.FS.analyzePath(webp).exists) return { error: `${webp} is shipped beside the drawn ${p}` };
            if (!Module.FS.analyzePath(p).exists) return { error: `${p} is not in the game's files` };
            let text = "";
            const bytes = Module.FS.readFile(p);
            for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
            return { base64: btoa(text) };
          }, image.path);
          c.ok(!file.error, file.error);
          const name = image.path.split("/").slice(-2).join("/").replace(/\.png$/, "");
          const drawn = path.join(work, `${name.replace("/", "_")}.png`);
          fs.writeFileSync(drawn, Buffer.from(file.base64, "base64"));
          const { plain, display } = similarity(drawn, path.join(host, "resources", `${name}.webp`), work);
          c.ok(plain.mean >= mean && display.mean >= mean && display.worst >= worstAllowed,
            `${name} drawn by the page scores ${plain.mean} / ${plain.worst}, on a screen ${display.mean} / ${display.worst}, ` +
            `against the build's (least ${mean} / ${worstAllowed})`);
          if (display.worst < least.worst) least = { ...display, plain: plain.worst, name };
        }
      } finally {
        fs.rmSync(work, { recursive: true, force: true });
      }
      console.log(`the page's drawing of ${artImages.length} images against the build's: on a screen, worst window ` +
        `${least.worst} (${least.name}; as drawn ${least.plain})`);
    });

    await run("the page installs as an app: its manifest, its icons and its offline worker", async (c) => {
      const cdp = await page.createCDPSession();
      const manifest = await cdp.send("Page.getAppManifest");
      c.ok(manifest.errors.length === 0, `the manifest parses (${JSON.stringify(manifest.errors)})`);
      const data = JSON.parse(manifest.data);
      c.ok(data.display === "fullscreen" && data.orientation === "portrait", "it opens full screen in portrait");
      const purposes = data.icons.map((i) => `${i.sizes} ${i.purpose}`).sort();
      c.ok(JSON.stringify(purposes) === JSON.stringify(["192x192 any", "512x512 any", "512x512 maskable"]),
        `icons of 192 and 512 and a maskable one (${purposes})`);
      const worker = await page.evaluate(async () => {
        const ready = await navigator.serviceWorker.ready;
        // A worker that starts after the page loaded takes it over once it is active.
        if (!navigator.serviceWorker.controller)
          await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
        // What the page drew is kept once it is stored.
        while (!Module.firelaneArt.stored) await new Promise((r) => setTimeout(r, 50));
        return { state: ready.active.state, caches: await caches.keys() };
      });
      c.ok(worker.state === "activated", `the worker is active (${worker.state})`);
      const files = worker.caches.filter((n) => !n.startsWith("firelane-art-"));
      c.ok(files.length === 1 && /^firelane-[0-9a-f]{16}$/.test(files[0]), `one cache of files, named after the build (${worker.caches})`);
      const version = JSON.parse(fs.readFileSync(path.join(root, "art.json"), "utf8")).version;
      c.ok(worker.caches.filter((n) => n.startsWith("firelane-art-")).join() === `firelane-art-${version}`,
        `one cache of drawn art, named after the art (${worker.caches})`);
      const installable = await cdp.send("Page.getInstallabilityErrors");
      c.ok(installable.installabilityErrors.length === 0,
        `Chromium finds it installable (${JSON.stringify(installable.installabilityErrors)})`);
      console.log(`manifest ${manifest.url}: ${data.name}, ${data.display}, ${purposes.join(", ")}; worker ${worker.state}, cache ${files[0]}; installability errors: ${installable.installabilityErrors.length}`);
      // Every file of the page once: those the page fetched as it got them, the rest (the worker's
      // script, and the icons only the worker fetches) as the server sends them.
      const fetched = new Map((await page.evaluate(() => [...performance.getEntriesByType("navigation"),
        ...performance.getEntriesByType("resource")].map((e) => ({ url: e.name, sent: e.encodedBodySize, size: e.decodedBodySize }))))
        .filter((e) => new URL(e.url).origin === new URL(base).origin)
        .map((e) => [new URL(e.url).pathname.split("/").pop() || "index.html", e]));
      const listed = [...fs.readFileSync(path.join(root, "sw.js"), "utf8").match(/const FILES = \[(.*)\];/)[1].matchAll(/"([^"]+)"/g)]
        .map((m) => m[1]).filter((f) => f !== "./").concat("sw.js");
      const sent = listed.map((name) => {
        if (fetched.has(name)) return { name, ...fetched.get(name) };
        const file = path.join(root, name);
        return { name, sent: fs.statSync(fs.existsSync(`${file}.br`) ? `${file}.br` : file).size, size: fs.statSync(file).size };
      });
      const total = sent.reduce((sum, f) => sum + f.sent, 0);
      console.log(`sent compressed: ${sent.map((f) => `${f.name} ${f.sent} of ${f.size} bytes`).join(", ")}; ` +
        `total ${total} bytes (${(total / 1048576).toFixed(2)} MiB)`);
      c.ok(total <= BUDGET, `the page's download is ${total} bytes, over its ${BUDGET}`);
      for (const f of ["index.js", "index.wasm", "index.data", "art.json"])
        c.ok(sent.some((e) => e.name === f && e.sent < e.size), `${f} was sent compressed`);
      await cdp.detach();
    });

    await run("the back key first: the quit question opens and closes, and the sound still waits", async (c) => {
      await game.back();
      await game.shown("Stay");
      await game.back();
      await game.gone("Stay");
      await game.shown("Play");
      c.ok(await game.audioState() === "suspended", `the back key is no gesture that may start the sound (${await game.audioState()})`);
    });

    await run("stage 100 is played by touches to its result", async (c) => {
      await game.tap("Play");
      c.ok(await game.audioState() === "running", `sound runs after the first touch (${await game.audioState()})`);
      await game.playFirstStage(c, "web_02_board_mid_play.png", "web_03_result.png");
    });

    await run("after a reload the progress is kept and the art is the kept one; Escape goes back a page", async (c) => {
      await page.reload({ waitUntil: "load" });
      await firstFrame();
      const art = await page.evaluate(() => Module.firelaneArt);
      c.ok(art.kept === artImages.length && art.drawn === 0,
        `a reload takes all ${artImages.length} images of the art from the kept copy (kept ${art.kept}, drawn ${art.drawn})`);
      console.log(`art kept from the first load: ${art.kept} images in ${art.ms.toFixed(0)} ms after the page was opened`);
      await game.shown("Play", 20000);
      await game.gone("LobbyStage/Logo");
      const label = (await game.nodes("StarCount"))[0];
      c.ok(label && /\b3\b/.test(label.text), `the title page counts the 3 stars won (${label && label.text})`);
      await game.tap("Play");
      const card = await game.shown("Card");
      await game.tapAt(card);
      await game.shown("StageItem/Emblem");
      await sleep(600);
      const opened = (await game.nodes("StageItem/StateClearPerfect")).length;
      c.ok(opened >= 1, "stage 100 shows as cleared with every star");
      await game.shot("web_04_after_reload.png");
      // The phone's back key is the browser's Escape: one page back, to the packs.
      await game.back();
      await game.gone("StageItem/Emblem");
      await game.shown("Card");
    });

    await run("the history's back is the back key, and the page stays the game's", async (c) => {
      const address = page.url();
      // A phone's back gesture: the browser's own back, not a script's.
      const back = async () => {
        await game.settled();
        await page.goBack({ timeout: 5000 }).catch(() => {});
        await sleep(300);
        c.ok(page.url() === address, `the page is still the game (${page.url()})`);
      };
      await back();
      await game.gone("Card");
      await game.shown("Play");
      await back();
      await game.shown("Stay");
      await back();
      await game.gone("Stay");
      await game.shown("Play");
      const frames = await game.frames();
      await sleep(500);
      c.ok(await game.frames() > frames, "the game still draws");
    });

    await run("a rotation lays the title out again inside the phone's new safe area", async (c) => {
      const cdp = await page.createCDPSession();
      const portrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
      const landscape = { ...portrait, width: 844, height: 390, isLandscape: true };
      // Turned one way and back, with the notch and bars as a phone reports them in each position.
      const rotate = async (sideways, upright) => {
        await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: sideways });
        await page.setViewport(landscape);
        await sleep(500);
        await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: upright });
        await page.setViewport(portrait);
      };
      // The settings button sits a fixed distance below the safe area's top edge.
      const settingsMovesTo = async (y) => {
        const end = Date.now() + 10000;
        let at = null;
        while (Date.now() < end) {
          at = await game.shown("OptionAnchor/Settings");
          if (Math.abs(at.y - y) < 1.5) return;
          await sleep(150);
        }
        c.ok(false, `the settings button is at y ${at && at.y.toFixed(1)}, not ${y.toFixed(1)}`);
      };
      const before = await game.shown("OptionAnchor/Settings");
      await rotate({ left: 47, right: 0, top: 0, bottom: 21 }, { top: 47, right: 0, bottom: 34, left: 0 });
      await settingsMovesTo(before.y + 47);
      await game.shot("web_05_notch.png");
      await rotate({}, {});
      await settingsMovesTo(before.y);
      await game.shown("Play");
      await cdp.detach();
    });

    await run("a hidden page falls silent and its sound goes on when it shows again", async (c) => {
      // What the browser does when another app comes to the front and when the page returns.
      const show = (visible) => page.evaluate((v) => {
        Object.defineProperty(document, "hidden", { configurable: true, get: () => !v });
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (v ? "visible" : "hidden") });
        document.dispatchEvent(new Event("visibilitychange"));
      }, visible);
      const soundBecomes = async (state) => {
        const end = Date.now() + 5000;
        while (Date.now() < end && (await game.audioState()) !== state) await sleep(100);
        c.ok(await game.audioState() === state, `the sound is ${await game.audioState()}, not ${state}`);
      };
      await soundBecomes("running");
      await show(false);
      await soundBecomes("suspended");
      await show(true);
      await soundBecomes("running");
      await page.evaluate(() => { delete document.hidden; delete document.visibilityState; });
    });

    await run("Quit on the quit question leaves a page that answers", async (c) => {
      await game.back();
      await game.tapAt(await game.shown("Ok"));
      c.ok(await page.evaluate(() => !!document.getElementById("farewell")), "a farewell is shown");
      await game.shot("web_06_farewell.png");
      const frames = await game.frames();
      await sleep(500);
      c.ok(await game.frames() === frames, "the game waits behind the farewell");
      await page.touchscreen.tap(195, 422);
      await sleep(300);
      c.ok(await page.evaluate(() => !document.getElementById("farewell")), "a touch takes the farewell away");
      await game.tap("Play");
      await game.shown("Card");
    });

    await run("offline, a reload shows the title and a stage plays to its result", async (c) => {
      server.kill();
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: "load" });
      await firstFrame();
      const art = await page.evaluate(() => Module.firelaneArt);
      c.ok(art.kept === artImages.length, `offline, the art is the kept copy (kept ${art.kept}, drawn ${art.drawn})`);
      await game.shown("Play", 20000);
      await game.gone("LobbyStage/Logo");
      await game.shot("web_07_offline_title.png");
      await game.tap("Play");
      await game.playFirstStage(c, "web_08_offline_mid_play.png", "web_09_offline_result.png");
      c.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), "the worker served the page");
    });
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The running game as the page bridge shows it, in CSS pixels of the page.
class Game {
  constructor(page, problems) {
    this.page = page;
    this.problems = problems;
  }
  async nodes(name) {
    return this.page.evaluate((n) => {
      const k = Module.canvas.clientWidth / Module.canvas.width;
      const r = Module.canvas.getBoundingClientRect();
      return Module.firelaneNodes(n).map((e) => ({ x: r.left + e.x * k, y: r.top + e.y * k, w: e.w * k, h: e.h * k,
        text: e.text }));
    }, name);
  }
  // The first shown node of a name, once it is on screen and has stopped moving.
  async shown(name, timeout = 10000) {
    const end = Date.now() + timeout;
    let last = null;
    while (Date.now() < end) {
      if (this.problems.length) throw new Error(this.problems.join("\n"));
      const found = (await this.nodes(name)).find((e) => e.x > 0 && e.x < 390 && e.y > 0 && e.y < 844);
      if (found && last && Math.abs(found.x - last.x) < 0.5 && Math.abs(found.y - last.y) < 0.5) return found;
      last = found || null;
      await sleep(150);
    }
    throw new Error(`${name} was not shown within ${timeout} ms`);
  }
  async gone(name, timeout = 10000) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (!(await this.nodes(name)).length) return;
      await sleep(100);
    }
    throw new Error(`${name} was still shown after ${timeout} ms`);
  }
  // The lobby ignores the back key while a page fades, and a page's buttons may be in place
  // before its fade ends: the fade's blocker is shown exactly as long as the fade plays.
  async settled() { await this.gone("FadeBlocker/Area", 15000); }
  async back() {
    await this.settled();
    await this.page.keyboard.press("Escape");
  }
  // A node of this name is active, wherever it is.
  async present(name, timeout = 10000) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (this.problems.length) throw new Error(this.problems.join("\n"));
      if ((await this.nodes(name)).length) return;
      await sleep(100);
    }
    throw new Error(`${name} was not active within ${timeout} ms`);
  }
  async tap(name) { await this.tapAt(await this.shown(name)); }
  async tapAt(at) {
    if (process.env.FIRELANE_WEB_TRACE) console.log(`tap ${at.x.toFixed(1)},${at.y.toFixed(1)}`);
    await this.page.touchscreen.touchStart(at.x, at.y);
    await sleep(60);
    await this.page.touchscreen.touchEnd();
    await sleep(700);  // the fade to the next page
    await this.closeAd();
  }
  // An interstitial may come between two screens; the back key (Escape in a browser) closes it.
  async closeAd() {
    for (let i = 0; i < 10 && (await this.page.evaluate(() => Module.firelaneFullscreenAd())); i++) {
      await this.page.keyboard.press("Escape");
      await sleep(500);
    }
  }
  // A finger's slide over about half a second, held a moment before it is lifted, so that the
  // game sees it move over several frames however fast the page draws. A finger goes a little
  // past the cell, as the page's touch positions are whole CSS pixels.
  async drag(from, target) {
    const to = { x: from.x + (target.x - from.x) * 1.2, y: from.y + (target.y - from.y) * 1.2 };
    if (process.env.FIRELANE_WEB_TRACE) console.log(`drag ${from.x.toFixed(1)},${from.y.toFixed(1)} -> ${to.x.toFixed(1)},${to.y.toFixed(1)}`);
    await this.page.touchscreen.touchStart(from.x, from.y);
    await sleep(80);
    for (let i = 1; i <= 16; i++) {
      await this.page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 16, from.y + ((to.y - from.y) * i) / 16);
      await sleep(35);
    }
    await sleep(150);
    await this.page.touchscreen.touchEnd();
  }
  // Where the board's cells are: the tile first made for cell (x, y) is "Tile_x_y", and when a
  // stage starts every tile stands on its own cell.
  async boardCells(size) {
    const cells = {};
    for (let y = 0; y < size; y++)
      for (let x = 0; x < size; x++) cells[`${x},${y}`] = await this.shown(`Tiles/Tile_${x}_${y}`, 15000);
    return ([x, y]) => cells[`${x},${y}`];
  }
  // From the packs page: the first pack's first stage played on its shortest three-star road.
  async playFirstStage(c, midShot, resultShot) {
    await this.tapAt(await this.shown("Card"));
    await this.tapAt(await this.shown("StageItem/Emblem"));
    // Play opens a moment after the stage is entered; the tiles are on the board by then.
    const cells = await this.boardCells(4);
    // Slides count from the end of Ready, which runs on game time, however slowly the page draws.
    await this.present("States/StatePlay", 30000);
    const slides = threeStarSlides("Stage_01_01");
    for (const [i, [from, to]] of slides.entries()) {
      await this.drag(cells(from), cells(to));
      await sleep(500);
      if (i === 1) await this.shot(midShot);
    }
    await this.shown("Next", 30000);
    await this.closeAd();
    await sleep(1500);
    await this.shot(resultShot);
    c.ok((await this.nodes("Next")).length === 1, "the result offers the next stage");
  }
  async frames() { return this.page.evaluate(() => Module.firelaneFrames); }
  async audioState() {
    return this.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
  }
  async shot(name) {
    if (!shots) return;
    fs.mkdirSync(shots, { recursive: true });
    await this.page.screenshot({ path: path.join(shots, name) });
  }
}

main()
  .catch((e) => {
    if (!results.failed) {
      results.failed++;
      console.log(`[FAIL] ${e.message}`);
    }
  })
  .finally(() => {
    console.log(`browser: ${results.passed} passed, ${results.failed} failed`);
    process.exit(results.failed ? 1 : 0);
  });
