// The web build in a real headless Chromium: the page loads, the loading cover gives way to
// the town with its HUD, a cloud account made against a server that redirects elsewhere fails
// without the PIN leaving its host, a tap on the ready house collects it, a reload keeps the
// city, and the console stays free of errors. Pictures of each moment go to the pictures folder.
//   node page_test.js ROOT PICTURES_DIR
// Exits 77 (skipped) when the page or the browser is missing.
"use strict";
const fs = require("fs");
const path = require("path");
const {
  browser_or_skip, launch, serve, listen, movable_clock, skew, check, probe, until, press,
} = require("./web_lib");

const [root, pictures] = process.argv.slice(2);
const page_dir = path.join(root, "build", "web");
const CONTRACT_SECS = 180; // the start house's first contract
const browser = browser_or_skip(page_dir);

const PAGE_FILES = ["index.html", "tevra.js", "tevra.wasm", "tevra.data"];

// What a player downloads: each file of the page raw and as its precompressed copies.
function print_sizes() {
  const total = { raw: 0, gz: 0, br: 0 };
  for (const f of PAGE_FILES) {
    const size = (suffix) => fs.statSync(path.join(page_dir, f + suffix)).size;
    const [raw, gz, br] = [size(""), size(".gz"), size(".br")];
    total.raw += raw;
    total.gz += gz;
    total.br += br;
    console.log(`figure: ${f} ${raw} bytes, gzip ${gz}, brotli ${br}`);
  }
  console.log(`figure: the page in all ${total.raw} bytes, gzip ${total.gz}, brotli ${total.br}`);
}

// One GET with this Accept-Encoding, answered with its headers and undecoded body.
function get(url, accept) {
  const http = require("http");
  return new Promise((resolve, reject) => {
    const headers = accept === null ? {} : { "Accept-Encoding": accept };
    http.get(url, { headers }, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => resolve({ headers: res.headers, body: Buffer.concat(parts) }));
    }).on("error", reject);
  });
}

// Each file of the page goes out precompressed to a client that accepts the encoding, as it
// is to one that does not, and decodes to the very same bytes.
async function check_encodings(url) {
  const zlib = require("zlib");
  const cases = [
    { accept: "gzip, deflate, br", want: "br", decode: zlib.brotliDecompressSync },
    { accept: "br;q=0, gzip", want: "gzip", decode: zlib.gunzipSync },
    { accept: "identity", want: undefined, decode: (b) => b },
    { accept: null, want: undefined, decode: (b) => b },
  ];
  for (const f of PAGE_FILES) {
    const bytes = fs.readFileSync(path.join(page_dir, f));
    for (const c of cases) {
      const r = await get(url + f, c.accept);
      const ok = r.headers["content-encoding"] === c.want && c.decode(r.body).equals(bytes) &&
        Number(r.headers["content-length"]) === r.body.length && /accept-encoding/i.test(r.headers.vary || "");
      if (!ok) throw new Error(`failed: ${f} for "${c.accept}": ${JSON.stringify(r.headers)}`);
    }
  }
  check(true, "the server sends each file precompressed (br, gzip) or plain as the client accepts");
}

async function main() {
  fs.mkdirSync(pictures, { recursive: true });
  print_sizes();
  const { server, url } = await serve(root, page_dir);
  await check_encodings(url);
  const { context, close } = await launch(browser, { viewport: { width: 1280, height: 720 } });
  const errors = [];
  const said = []; // the game's own log lines, from the console
  const servers = [];
  const asked_elsewhere = [];
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on("console", (m) => {
      if (m.type() === "error") errors.push(m.text());
      const t = m.text();
      if (t.startsWith("tevra: ")) said.push(t.slice(7));
    });
    page.on("pageerror", (e) => errors.push(String(e)));
    // The outside internet (live weather, the cloud service) is not reachable from a test:
    // its answers are made up here; the page's own origin is served for real.
    const origin = new URL(url).origin;
    // The cloud's address leads to a loopback server that redirects to another origin, which
    // notes everything it is asked.
    const elsewhere = await listen((req, res) => {
      let body = "";
      req.on("data", (d) => (body += d));
      req.on("end", () => {
        asked_elsewhere.push(`${req.method} ${req.url} ${body}`);
        res.writeHead(200, { "Content-Type": "application/json", "Access-Control-Allow-Origin": "*" });
        res.end('{"ok":true,"id":"123456789"}');
      });
    });
    servers.push(elsewhere.s);
    const asked_cloud = [];
    const redirecting = await listen((req, res) => {
      asked_cloud.push(`${req.method} ${req.url}`);
      req.resume();
      res.writeHead(308, { Location: `${elsewhere.origin}/cloud.php`, "Access-Control-Allow-Origin": "*" });
      res.end();
    });
    servers.push(redirecting.s);
    await page.route("**/*", (route) => {
      const u = new URL(route.request().url());
      if (u.origin === origin || u.origin === elsewhere.origin) return route.continue();
      if (u.host === "127.0.0.1:8787") return route.continue({ url: redirecting.origin + u.pathname + u.search });
      return route.fulfill({
        status: 200,
        contentType: "application/json",
        headers: { "Access-Control-Allow-Origin": "*" },
        body: "{}",
      });
    });
    await movable_clock(page);

    const encodings = {};
    page.on("response", async (r) => {
      const name = new URL(r.url()).pathname.slice(1) || "index.html";
      if (PAGE_FILES.includes(name)) encodings[name] = (await r.headerValue("content-encoding")) || "none";
    });
    const t0 = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.tevraStarted, null, { timeout: 120000 });
    await page.screenshot({ path: path.join(pictures, "web_loading.png") });
    const town = await until(page, (p) => p.town, "the town");
    console.log(`figure: page load to town ${((Date.now() - t0) / 1000).toFixed(1)} s`);
    console.log(`figure: the browser was sent ${Object.entries(encodings).map(([f, e]) => `${f} as ${e}`).join(", ")}`);
    check(town.town, "the loading cover gives way to the town");
    check(town.hud.length >= 3, `the HUD is there (${town.hud.length} controls)`);
    // The page makes its sounds itself (none is downloaded): every one reaches the device.
    const heard = await until(page, (p) => p.sounds.length === 10, "the sounds", 30);
    check(heard.sounds.includes("music") && heard.sounds.includes("click"), `the page made its sounds (${heard.sounds.join(", ")})`);
    // The browser draws in software here (SwiftShader): the game must see through the
    // browser's masked adapter name and start at the low level.
    const display = said.find((l) => l.startsWith("Display: ")) || "";
    check(/swiftshader/i.test(display), `the adapter is named (${display})`);
    check(said.includes("Gráficos: baja"), `a software renderer starts low (${said.filter((l) => l.startsWith("Gráficos")).join(", ")})`);
    await page.waitForTimeout(1000);
    await page.screenshot({ path: path.join(pictures, "web_town.png") });

    // Frame time of the start town: animation frames over a few seconds.
    const ms = await page.evaluate(
      () =>
        new Promise((done) => {
          let n = 0;
          const start = performance.now();
          const tick = () => (++n < 60 ? requestAnimationFrame(tick) : done((performance.now() - start) / n));
          requestAnimationFrame(tick);
        })
    );
    console.log(`figure: start town frame time ${ms.toFixed(1)} ms`);

    // The first visit greets the player with a few tips: close each as a player would.
    let shown = await until(page, (p) => p.modal, "the welcome dialog", 30);
    let tried_cloud = false;
    for (let tips = 0; shown.modal; ++tips) {
      if (tips > 8) throw new Error("the tips never end");
      const has = (label) => shown.hud.some((h) => h.label === label);
      if (has("Crear cuenta") && !tried_cloud) {
        // The offer of a cloud account: make one with a PIN, against the redirecting server.
        tried_cloud = true;
        await press(page, shown, "Crear cuenta");
        for (const key of ["1", "9", "7", "3", "OK"]) {
          await page.waitForTimeout(400);
          // A dialog takes no press until it has settled and faded in.
          const keypad = (p) => p.dialog && p.dialog.alpha >= 0.99 && p.hud.some((h) => h.label === key);
          await press(page, await until(page, keypad, `the key ${key}`, 15), key);
        }
        const told = await until(
          page,
          (p) => asked_elsewhere.length > 0 || (p.dialog && p.dialog.title !== "PIN de la nube"),
          "the cloud's answer",
          30
        );
        check(asked_elsewhere.length === 0, `the redirect's target is asked nothing (${asked_elsewhere.join(" | ")})`);
        check(asked_cloud.some((r) => r.startsWith("POST")), `the cloud's address was asked (${asked_cloud.join(", ")})`);
        check(
          told.dialog && told.dialog.text === "No hay conexión con el servidor",
          `the player is told: ${JSON.stringify(told.dialog)}`
        );
        await page.screenshot({ path: path.join(pictures, "web_cloud_redirect.png") });
      } else {
        // The tips and the cloud's answer are read and closed; an offer left for later.
        await press(page, shown, has("Entendido") ? "Entendido" : "Más tarde");
      }
      await page.waitForTimeout(3000);
      shown = await probe(page);
    }
    check(tried_cloud, "the cloud account was offered");

    // The start house's contract runs out: move the clock past it.
    await skew(page, CONTRACT_SECS + 5);
    const ready = await until(page, (p) => p.ready, "a ready house", 30);
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(pictures, "web_ready.png") });
    await page.mouse.click(ready.ready.x, ready.ready.y);
    const collected = await until(page, (p) => p.collects > ready.collects, "the collection", 15);
    check(collected.coins > ready.coins, `a tap on the ready house collects it (${ready.coins} -> ${collected.coins} coins)`);
    await page.waitForTimeout(800);
    await page.screenshot({ path: path.join(pictures, "web_collected.png") });

    // Saved within seconds, and stored in IndexedDB after the save.
    const before = await until(page, (p) => !p.dirty, "the save", 30);
    await page.waitForFunction(() => Module.tevraFlushes > 0 && !Module.tevraFlushing, null, { timeout: 30000 });
    await page.reload();
    const again = await until(page, (p) => p.town, "the town after a reload");
    check(
      again.collects === before.collects && again.coins === before.coins && again.buildings === before.buildings,
      `a reload keeps the city (${again.coins} coins, ${again.buildings} buildings)`
    );
    await page.screenshot({ path: path.join(pictures, "web_reloaded.png") });
    check(errors.length === 0, `no console error${errors.length ? ": " + errors.join(" | ") : ""}`);
  } finally {
    await close();
    server.kill();
    for (const s of servers) s.close();
  }
}

main().catch((e) => {
  console.error(e.message || e);
  process.exit(1);
});
