// What the timing scripts share: the built page served on loopback by the server scripts/web.sh
// runs, and a headless Chromium with a fresh profile.
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const here = path.dirname(new URL(import.meta.url).pathname);

// The value after NAME on the command line, or FALLBACK.
export function option(name, fallback) {
  const args = process.argv.slice(2);
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}

export async function servePage(root) {
  const server = spawn("/usr/bin/python3", [path.join(here, "../../scripts/serve_web.py"), "--dir", root, "--port", "0"],
    { stdio: ["ignore", "pipe", "inherit"] });
  const base = await new Promise((resolve) => {
    let out = "";
    server.stdout.on("data", (c) => {
      out += c;
      const m = out.match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve(m[0]);
    });
  });
  return { server, base };
}

export async function launchChromium(profilePrefix) {
  const chromium = spawnSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).stdout.trim();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), profilePrefix));
  const flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, headless: false, ignoreDefaultArgs: true, pipe: true, args: flags });
  return { browser, profile };
}
