// What the browser tests share: the page served by scripts/web-serve, Debian's headless
// Chromium through playwright-core, the fake outside internet, and the game's probe.
"use strict";
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");

const SKIP = 77;

function skip(why) {
  console.log(`web test skipped: ${why}`);
  process.exit(SKIP);
}

function which(cmd) {
  try {
    return execFileSync("sh", ["-c", `command -v ${cmd}`]).toString().trim();
  } catch {
    return "";
  }
}

// playwright-core's chromium and the browser to drive, or a skip saying what is missing.
function browser_or_skip(page_dir) {
  let chromium;
  try {
    ({ chromium } = require("playwright-core"));
  } catch {
    skip("playwright-core is not installed (scripts/setup installs it)");
  }
  const executablePath = which("chromium");
  if (!executablePath) skip("chromium is not installed (scripts/setup installs it)");
  if (!fs.existsSync(path.join(page_dir, "index.html"))) skip(`no page in ${page_dir}`);
  return { chromium, executablePath };
}

// A fresh profile in a temporary folder; `options` adds to the context's (viewport, touch).
async function launch(browser, options) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tevra-chromium-"));
  const context = await browser.chromium.launchPersistentContext(profile, {
    executablePath: browser.executablePath,
    headless: true,
    locale: "es-ES", // the game's own language, whose texts name the controls
    args: [
      "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      // WebGL 2 in software, as on a machine without a graphics card.
      "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
    ],
    ...options,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// scripts/web-serve on a free loopback port; resolves to its address.
function serve(root, page_dir) {
  return new Promise((resolve, reject) => {
    const server = spawn(path.join(root, "scripts", "web-serve"), ["--port", "0", "--dir", page_dir], {
      env: { ...process.env, TEVRA_SERVE_QUIET: "1" },
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.stdout.on("data", (d) => {
      const m = d.toString().match(/(http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve({ server, url: m[1] });
    });
    server.on("exit", (code) => reject(new Error(`web-serve exited with ${code}`)));
  });
}

// A loopback HTTP server answering with `answer`; resolves to it and its origin.
function listen(answer) {
  return new Promise((resolve) => {
    const s = http.createServer(answer);
    s.listen(0, "127.0.0.1", () => resolve({ s, origin: `http://127.0.0.1:${s.address().port}` }));
  });
}

// The outside internet (live weather, the cloud service) is not reachable from a test: its
// answers are made up as an empty JSON object; `own` origins are served for real.
async function fake_outside(page, own) {
  await page.route("**/*", (route) => {
    if (own.includes(new URL(route.request().url()).origin)) return route.continue();
    return route.fulfill({
      status: 200,
      contentType: "application/json",
      headers: { "Access-Control-Allow-Origin": "*" },
      body: "{}",
    });
  });
}

// The clock can be moved on (the fake of time) by `skew(page, secs)`, kept across reloads in
// the tab.
async function movable_clock(page) {
  await page.addInitScript(() => {
    const real = Date.now.bind(Date);
    Date.now = () => real() + Number(sessionStorage.getItem("tevraSkewMs") || 0);
  });
}

async function skew(page, secs) {
  await page.evaluate((s) => sessionStorage.setItem("tevraSkewMs", String(s * 1000)), secs);
}

function check(ok, what) {
  if (!ok) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

async function probe(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall("tevra_web_probe", "string", [], [])));
}

// Polls the game until `test` holds for its probe; gives that probe. One call into the page
// a poll: each waits for the game's frame to end, and phone-sized frames in software are slow.
async function until(page, test, what, secs = 120) {
  const end = Date.now() + secs * 1000;
  let last = null;
  for (;;) {
    const text = await page.evaluate(() =>
      window.Module && Module.tevraStarted ? Module.ccall("tevra_web_probe", "string", [], []) : ""
    );
    if (text) {
      last = JSON.parse(text);
      if (test(last)) return last;
    }
    if (Date.now() > end)
      throw new Error(`timed out waiting for ${what}; the game shows ${JSON.stringify(last)}`);
    await page.waitForTimeout(100);
  }
}

// Lets the game run `n` frames (a frame of the game is an animation frame of the page): what a
// player sees only after a dialog has settled and faded in, say.
async function frames(page, n) {
  await page.evaluate(
    (count) =>
      new Promise((done) => {
        let left = count;
        const tick = () => (--left > 0 ? requestAnimationFrame(tick) : done());
        requestAnimationFrame(tick);
      }),
    n
  );
}

// The HUD control with this label, where the game drew it (page pixels).
function control(p, label) {
  const c = p.hud.find((h) => h.label === label);
  if (!c) throw new Error(`no control "${label}" among ${p.hud.map((h) => h.label).join(", ")}`);
  return c;
}

// A click on the HUD control with this label.
async function press(page, p, label) {
  const c = control(p, label);
  await page.mouse.click(c.x, c.y);
}

module.exports = {
  SKIP, skip, which, browser_or_skip, launch, serve, listen, fake_outside, movable_clock, skew,
  check, probe, until, frames, control, press,
};
