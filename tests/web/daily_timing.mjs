// How long the built page takes to make puzzles of the day, as a mid-tier phone would: Chromium's
// CPU throttling (4x by default, what Lighthouse's mobile runs use) on the page, which opens each
// day with --daily and prints the milliseconds it took and the stage's code (the same as
// `levels daily` then `levels code` give on the desktop). A measurement, not a test: it prints
// each day's time and code and the mean and slowest per weekday, and fails only when a day
// prints none.
//   node tests/web/daily_timing.mjs --dir build-web [--rate 4] [--from 2027-01-04] [--days 14]
//   node tests/web/daily_timing.mjs --dir build-web --dates 2027-03-14,2028-05-07
import fs from "node:fs";
import path from "node:path";
import { launchChromium, option, servePage } from "./timing_page.mjs";

const root = path.resolve(option("--dir", "build-web"));
const rate = Number(option("--rate", "4"));

function datesToTime() {
  const listed = option("--dates", "");
  if (listed) return listed.split(",");
  const out = [];
  const day = new Date(`${option("--from", "2027-01-04")}T00:00:00Z`);
  for (let i = 0; i < Number(option("--days", "14")); i++, day.setUTCDate(day.getUTCDate() + 1))
    out.push(day.toISOString().slice(0, 10));
  return out;
}

const { server, base } = await servePage(root);
const { browser, profile } = await launchChromium("firelane-daily-");

// The page's own line for the day, waited for (never a fixed sleep): the load itself is throttled too.
async function timeDay(date) {
  const page = await browser.newPage();
  try {
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    const made = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`${date}: no time printed within 300 s`)), 300000);
      page.on("console", (msg) => {
        const m = /puzzle of (\S+) made in ([\d.]+) ms, code (\S+)/.exec(msg.text());
        if (m && m[1] === date) {
          clearTimeout(timer);
          resolve({ ms: Number(m[2]), code: m[3] });
        }
      });
    });
    await page.goto(`${base}?arg=--daily&arg=${date}`, { waitUntil: "load" });
    return await made;
  } finally {
    await page.close();
  }
}

const weekdays = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"];
const byDay = new Map();
try {
  for (const date of datesToTime()) {
    const { ms, code } = await timeDay(date);
    const wd = weekdays[(new Date(`${date}T00:00:00Z`).getUTCDay() + 6) % 7];
    console.log(`${date} ${wd}: ${ms.toFixed(1)} ms, code ${code}`);
    if (!byDay.has(wd)) byDay.set(wd, []);
    byDay.get(wd).push(ms);
  }
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`CPU throttling ${rate}x, per weekday (days, mean, slowest):`);
for (const wd of weekdays) {
  const list = byDay.get(wd);
  if (!list) continue;
  const mean = list.reduce((a, b) => a + b, 0) / list.length;
  console.log(`  ${wd}: ${list.length}, ${mean.toFixed(1)} ms, ${Math.max(...list).toFixed(1)} ms`);
}
