// First-frame times of the built page in headless Chromium as a phone: N cold loads (a fresh
// profile each: nothing cached, no worker) and N warm loads (reloads once the worker keeps the
// page). A measurement, not a test: it prints the times and fails only when the page does not draw.
//   node tests/web/first_frame.mjs --dir build-web [--loads 5] [--cpu-slowdown N]
// --cpu-slowdown N runs the page N times slower (Chromium's throttling), as a slower phone would.
import fs from "node:fs";
import path from "node:path";
import { launchChromium, option, servePage } from "./timing_page.mjs";

const root = path.resolve(option("--dir", "build-web"));
const loads = Number(option("--loads", "5"));
const slowdown = Number(option("--cpu-slowdown", "1"));
const { server, base } = await servePage(root);

async function launch() {
  const { browser, profile } = await launchChromium("firelane-timing-");
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false },
    userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36",
  });
  if (slowdown > 1) await (await page.createCDPSession()).send("Emulation.setCPUThrottlingRate", { rate: slowdown });
  return { browser, page, profile };
}

// The first frame's time, and where the page's drawn art came from (none for a page that ships
// its art drawn).
const art = { cold: [], warm: [] };
async function firstFrame(page, kind) {
  const end = Date.now() + 30000;
  while (Date.now() < end) {
    const ms = await page.evaluate(() => (window.Module && Module.firelaneFrames > 0 ? Module.firelaneFirstFrameMs : 0));
    if (ms) {
      const a = await page.evaluate(() => Module.firelaneArt);
      art[kind].push(a ? `${a.drawn ? "drawn" : "kept"} ${a.ms.toFixed(0)}` : "none");
      return ms;
    }
    await new Promise((r) => setTimeout(r, 20));
  }
  throw new Error("no frame within 30 s");
}

const cold = [], warm = [];
try {
  for (let i = 0; i < loads; i++) {
    const { browser, page, profile } = await launch();
    await page.goto(base, { waitUntil: "load" });
    cold.push(await firstFrame(page, "cold"));
    if (i === 0) {
      // A page without a worker (an older build) warms only the browser's cache.
      await page.evaluate(() => Promise.race([navigator.serviceWorker.ready, new Promise((r) => setTimeout(r, 10000))]));
      // and the art it drew is kept before the next load looks for it.
      await page.evaluate(() => new Promise((r) => {
        const kept = () => (!Module.firelaneArt || Module.firelaneArt.stored ? r() : setTimeout(kept, 20));
        kept();
      }));
      for (let j = 0; j < loads; j++) {
        await page.reload({ waitUntil: "load" });
        warm.push(await firstFrame(page, "warm"));
      }
    }
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
} finally {
  server.kill();
}
const show = (list) => list.map((ms) => ms.toFixed(0)).join(", ");
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)].toFixed(0);
console.log(`first frame, cold (ms): ${show(cold)}; median ${median(cold)}`);
console.log(`first frame, warm (ms): ${show(warm)}; median ${median(warm)}`);
console.log(`the art ready (ms after opening), cold: ${art.cold.join(", ")}; warm: ${art.warm.join(", ")}`);
