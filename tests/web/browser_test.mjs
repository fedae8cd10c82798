// The web build played in headless Chromium as a phone plays it: the page is served on
// loopback, opened at 390 x 844 CSS pixels with device scale 3, and driven by touch events only.
// It waits for the title page, plays stage 100 to its result, reloads and finds the progress
// kept. Any page error, console error or failed request of the page fails the run.
//   node tests/web/browser_test.mjs --dir build-web [--levels build/tools/levels/levels] [--shots DIR]
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const root = path.resolve(option("--dir", "build-web"));
// The desktop build's level tool, which knows each stage's shortest three-star road.
const levels = option("--levels", "build/tools/levels/levels");
const shots = option("--shots", "");
const results = { passed: 0, failed: 0 };

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json" };

// The build's folder on 127.0.0.1 at a free port; nothing outside it is served.
function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const file = path.join(root, decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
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

class Check {
  constructor(name) { this.name = name; }
  ok(cond, what) {
    if (!cond) throw new Error(`${this.name}: ${what}`);
  }
}

async function main() {
  for (const f of ["index.html", "index.js", "index.wasm", "index.data"])
    if (!fs.existsSync(path.join(root, f))) throw new Error(`${root}/${f} is missing: build with scripts/web.sh first`);
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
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
      await game.shown("Play", 20000);
      await game.gone("LobbyStage/Logo");  // the logo plays first; the title page waits for it
      // Headless Chromium lets a page start sound unasked; a phone does not, so the page's sound is
      // put back to where a phone leaves it until the player touches the screen.
      await page.evaluate(() => Module.SDL2.audioContext.suspend());
      c.ok(await game.audioState() === "suspended", "sound can wait for the first touch");
      await game.shot("web_01_title.png");
    });

    await run("stage 100 is played by touches to its result", async (c) => {
      await game.tap("Play");
      c.ok(await game.audioState() === "running", `sound runs after the first touch (${await game.audioState()})`);
      const card = await game.shown("Card");
      await game.tapAt(card);
      await game.tapAt(await game.shown("StageItem/Emblem"));
      // Play opens a moment after the stage is entered; the tiles are on the board by then.
      const cells = await game.boardCells(4);
      await sleep(2500);
      const slides = threeStarSlides("Stage_01_01");
      for (const [i, [from, to]] of slides.entries()) {
        await game.drag(cells(from), cells(to));
        await sleep(500);
        if (i === 1) await game.shot("web_02_board_mid_play.png");
      }
      await game.shown("Next", 30000);
      await game.closeAd();
      await sleep(1500);
      await game.shot("web_03_result.png");
      c.ok((await game.nodes("Next")).length === 1, "the result offers the next stage");
    });

    await run("after a reload the progress is kept; Escape goes back a page", async (c) => {
      await page.reload({ waitUntil: "load" });
      await firstFrame();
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
      await page.keyboard.press("Escape");
      await game.gone("StageItem/Emblem");
      await game.shown("Card");
    });
  } finally {
    await browser.close();
    server.close();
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
