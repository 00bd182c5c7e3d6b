// The page as an installed app that plays without a network. The manifest links icons the
// browser accepts and Chromium finds the page installable; the first visit's service worker
// takes every file of the build; a new build served later takes over whole, the page running
// either all of the old files or all of the new; then with the browser offline and the
// server gone a reload brings the city back from IndexedDB and the game plays on: a contract
// signed, its rent collected, the cloud saying there is no connection, and another reload
// keeping it all. The page is a copy of build/web, so the test can make a new build of it.
//   node offline_test.js ROOT PICTURES_DIR
// Exits 77 (skipped) when the page or the browser is missing.
"use strict";
const crypto = require("crypto");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const {
  browser_or_skip, launch, serve, fake_outside, movable_clock, skew, check, probe, until, control,
} = require("./web_lib");

const [root, pictures] = process.argv.slice(2);
const built = path.join(root, "build", "web");
const CONTRACT_SECS = 180; // the start house's first contract, and the shortest one
const STEP = 20; // seconds any one step may take
const browser = browser_or_skip(built);

function sha256(bytes) {
  return crypto.createHash("sha256").update(bytes).digest("hex");
}

// The build's name as its worker carries it.
function build_of(dir) {
  const m = fs.readFileSync(path.join(dir, "sw.js"), "utf8").match(/const BUILD = "([0-9a-f]+)"/);
  if (!m) throw new Error("sw.js names no build");
  return m[1];
}

// Every file a player's browser loads from the page's folder, as the worker must keep them.
function page_files(dir) {
  const out = [];
  const walk = (sub) => {
    for (const e of fs.readdirSync(path.join(dir, sub), { withFileTypes: true })) {
      const rel = sub ? `${sub}/${e.name}` : e.name;
      if (e.isDirectory()) walk(rel);
      else if (rel !== "sw.js" && !/\.(br|gz)$/.test(rel)) out.push(rel);
    }
  };
  walk("");
  return out.sort();
}

// A new build of the page in `dir`: its page and its script carry a mark the running page can
// read, and the worker is written anew for it.
function rebuild(dir, mark) {
  const html = path.join(dir, "index.html");
  fs.writeFileSync(
    html,
    fs.readFileSync(html, "utf8").replace("</head>", `<script>window.tevraHtmlMark = "${mark}";</script>\n</head>`)
  );
  fs.appendFileSync(path.join(dir, "tevra.js"), `\nwindow.tevraScriptMark = "${mark}";\n`);
  for (const f of ["index.html", "tevra.js"])
    for (const z of [".br", ".gz"]) fs.rmSync(path.join(dir, f + z), { force: true });
  execFileSync(path.join(root, "scripts", "web-worker"), [dir]);
  return build_of(dir);
}

// The width and height a PNG's header gives.
function png_size(bytes) {
  const sig = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (bytes.length < 24 || !bytes.subarray(0, 8).equals(sig)) return null;
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

// A press held over a frame or two, as the page draws only a few frames a second in software.
async function hold(page, p, label) {
  const c = control(p, label);
  await page.mouse.click(c.x, c.y, { delay: 150 });
  await page.waitForTimeout(500);
}

async function caches_of(page) {
  return page.evaluate(() => caches.keys());
}

// The marks of the build the page runs: its page's and its script's.
async function marks(page) {
  return page.evaluate(() => [window.tevraHtmlMark || "first", window.tevraScriptMark || "first"]);
}

// Each file of the page loaded from now on: its path and a hash of its bytes as the page got
// them, and whether the service worker answered it.
function watch_loads(page, origin) {
  const seen = [];
  const done = [];
  const on = (res) => {
    const u = new URL(res.url());
    if (u.origin !== origin || res.request().method() !== "GET") return;
    done.push(
      res.body().then(
        (b) => seen.push({ path: u.pathname.slice(1) || "index.html", sum: sha256(b), sw: res.fromServiceWorker() }),
        () => seen.push({ path: u.pathname.slice(1) || "index.html", sum: null, sw: res.fromServiceWorker() })
      )
    );
  };
  page.on("response", on);
  return async () => {
    page.off("response", on);
    await Promise.all(done);
    return seen;
  };
}

// The dialogs on screen (the welcome's tips), closed as a player would, the cloud's offer
// left for later.
async function close_tips(page) {
  let shown = await until(page, (p) => p.modal, "a dialog", 30);
  for (let tips = 0; shown.modal; ++tips) {
    if (tips > 8) throw new Error("the tips never end");
    await hold(page, shown, shown.hud.some((h) => h.label === "Entendido") ? "Entendido" : "Más tarde");
    await page.waitForTimeout(2500);
    shown = await probe(page);
  }
}

// Saved by the game and stored in IndexedDB.
async function stored(page) {
  const p = await until(page, (q) => !q.dirty, "the save", 30);
  await page.waitForFunction(() => Module.tevraFlushes > 0 && !Module.tevraFlushing, null, { timeout: 30000 });
  return p;
}

function same_city(a, b) {
  return a.coins === b.coins && a.collects === b.collects && a.buildings === b.buildings;
}

async function main() {
  fs.mkdirSync(pictures, { recursive: true });
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tevra-page-"));
  fs.cpSync(built, dir, { recursive: true });
  const first = build_of(dir);
  const served = await serve(root, dir);
  const { url } = served;
  const origin = new URL(url).origin;
  const { context, close } = await launch(browser, { viewport: { width: 1280, height: 720 } });
  const errors = [];
  let offline = false;
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on("console", (m) => {
      // Offline, the forecast's and the cloud's requests fail as they should.
      if (m.type() === "error" && !(offline && /ERR_INTERNET_DISCONNECTED/.test(m.text()))) errors.push(m.text());
    });
    page.on("pageerror", (e) => errors.push(String(e)));
    await fake_outside(page, [origin]);
    // The outside internet is faked while online (the last route is asked first); offline it is as unreachable as anything.
    await page.route("**/*", (route) =>
      offline && new URL(route.request().url()).origin !== origin ? route.abort("internetdisconnected") : route.fallback()
    );
    await movable_clock(page);

    // The first visit, from the network.
    const types = {};
    page.on("response", (r) => {
      const u = new URL(r.url());
      if (u.origin === origin) types[u.pathname] = r.headers()["content-type"];
    });
    await page.goto(url);
    await until(page, (p) => p.town, "the town");
    check(types["/tevra.wasm"] === "application/wasm", `the WebAssembly is served as application/wasm (${types["/tevra.wasm"]})`);

    // Installable: a manifest the browser reads without complaint, icons of the sizes it names.
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send("Page.getAppManifest");
    check(manifest.url === new URL("manifest.webmanifest", url).href, `the page links its manifest (${manifest.url})`);
    check(manifest.errors.length === 0, `the manifest has no faults ${JSON.stringify(manifest.errors)}`);
    const m = JSON.parse(manifest.data);
    check(m.name === "Tevra" && m.short_name === "Tevra", "the manifest names the game");
    check(m.display === "standalone" && m.start_url === "./" && m.scope === "./", "it opens standalone at the page");
    check(/^#[0-9a-f]{6}$/.test(m.theme_color) && /^#[0-9a-f]{6}$/.test(m.background_color), "it has its colours");
    const manifest_res = await page.request.get(new URL("manifest.webmanifest", url).href);
    check(
      manifest_res.headers()["content-type"] === "application/manifest+json",
      `the manifest is served as application/manifest+json (${manifest_res.headers()["content-type"]})`
    );
    const kinds = new Set();
    for (const icon of m.icons) {
      const res = await page.request.get(new URL(icon.src, url).href);
      const size = png_size(await res.body());
      check(res.ok() && size === icon.sizes, `${icon.src} is a ${icon.sizes} PNG (${size}, ${icon.purpose})`);
      kinds.add(`${icon.sizes} ${icon.purpose}`);
    }
    for (const k of ["192x192 any", "512x512 any", "512x512 maskable"]) check(kinds.has(k), `the manifest has a ${k} icon`);

    // The worker takes over the first page and keeps every file of the build.
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 60000 });
    check(true, "the service worker controls the page");
    const kept = await page.evaluate(async (name) => {
      const cache = await caches.open(name);
      return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
    }, `tevra-${first}`);
    check(
      JSON.stringify(kept) === JSON.stringify(page_files(dir)),
      `the worker keeps every file of the build (${kept.join(", ")})`
    );
    const installable = await cdp.send("Page.getInstallabilityErrors");
    check(
      installable.installabilityErrors.length === 0,
      `Chromium finds the page installable ${JSON.stringify(installable.installabilityErrors)}`
    );

    // A step of play: the start house's rent.
    await close_tips(page);
    await skew(page, CONTRACT_SECS + 5);
    const ready = await until(page, (p) => p.ready, "a ready house", STEP);
    const house = { x: ready.ready.x, y: ready.ready.y };
    await page.mouse.click(house.x, house.y, { delay: 150 });
    await until(page, (p) => p.collects > ready.collects, "the collection", STEP);
    const played = await stored(page);
    check(played.coins > ready.coins, `the rent is collected (${ready.coins} -> ${played.coins} coins)`);

    // A new build on the server. The page open now started with the old one and keeps it to
    // the end; the new one waits until every page has loaded, then takes the old one's place.
    const next = rebuild(dir, "next");
    check(next !== first, `a new build is a new worker (${first} -> ${next})`);
    await page.reload();
    await until(page, (p) => p.town, "the town after the new build is served");
    check(JSON.stringify(await marks(page)) === '["first","first"]', "the page still runs the old build whole");
    for (const end = Date.now() + 60000; JSON.stringify(await caches_of(page)) !== `["tevra-${next}"]`; ) {
      if (Date.now() > end) throw new Error(`the new build never took over: ${await caches_of(page)}`);
      await page.waitForTimeout(250);
    }
    check(true, `the new build's cache replaced the old one once complete (${await caches_of(page)})`);
    const loads = watch_loads(page, origin);
    await page.reload();
    const moved = await until(page, (p) => p.town, "the town of the new build");
    const seen = await loads();
    check(JSON.stringify(await marks(page)) === '["next","next"]', "the next reload runs the new build");
    for (const f of ["index.html", "tevra.js", "tevra.wasm", "tevra.data"]) {
      const got = seen.find((s) => s.path === f);
      const want = sha256(fs.readFileSync(path.join(dir, f)));
      check(got && got.sw && got.sum === want, `${f} is the new build's, from the worker`);
    }
    check(same_city(moved, played), `the city is kept across builds (${moved.coins} coins)`);

    // Offline: the browser's offline mode, and the server gone too.
    offline = true;
    await context.setOffline(true);
    served.server.kill();
    await new Promise((done) => served.server.once("exit", done));
    await page.reload();
    const away = await until(page, (p) => p.town, "the town offline");
    check(same_city(away, played), `offline, a reload brings the city back (${away.coins} coins, ${away.collects} collected)`);
    check(JSON.stringify(await marks(page)) === '["next","next"]', "offline, the page is the new build whole");
    await page.screenshot({ path: path.join(pictures, "web_offline.png") });

    // The cloud's offer comes up again: an account cannot be made, and the game says why.
    const offer = await until(page, (p) => p.hud.some((h) => h.label === "Crear cuenta"), "the cloud's offer", 30);
    await hold(page, offer, "Crear cuenta");
    await until(page, (p) => p.dialog && p.dialog.title === "PIN de la nube", "the keypad", STEP);
    await page.waitForTimeout(1000); // opened
    for (const key of ["1", "9", "7", "3", "OK"]) await hold(page, await probe(page), key);
    const told = await until(page, (p) => p.dialog && p.dialog.title !== "PIN de la nube", "the cloud's answer", 30);
    check(told.dialog.text === "No hay conexión con el servidor", `offline, the cloud says: ${JSON.stringify(told.dialog)}`);
    await page.screenshot({ path: path.join(pictures, "web_offline_cloud.png") });
    await close_tips(page);

    // Playing on: a contract for the house, and its rent.
    await page.mouse.click(house.x, house.y, { delay: 150 });
    const panel = await until(page, (p) => p.hud.some((h) => h.label === "Contratos"), "the house's panel", STEP);
    await hold(page, panel, "Contratos");
    const cards = await until(page, (p) => p.hud.some((h) => h.label === "3 minutos"), "the contracts", STEP);
    await hold(page, cards, "3 minutos");
    const signed = await until(page, (p) => p.hud.some((h) => h.label === "Cancelar contrato"), "the signed contract", STEP);
    check(true, "offline, a contract is signed");
    await hold(page, signed, "X");
    await skew(page, 2 * (CONTRACT_SECS + 5));
    const again = await until(page, (p) => p.ready, "the house ready again", STEP);
    await page.mouse.click(again.ready.x, again.ready.y, { delay: 150 });
    const rent = await until(page, (p) => p.collects > again.collects, "the second collection", STEP);
    check(rent.coins > signed.coins, `offline, its rent is collected (${signed.coins} -> ${rent.coins} coins)`);

    const kept_offline = await stored(page);
    await page.reload();
    const back = await until(page, (p) => p.town, "the town after an offline reload");
    check(same_city(back, kept_offline), `what was played offline is kept (${back.coins} coins, ${back.collects} collected)`);
    check(errors.length === 0, `no console error${errors.length ? ": " + errors.join(" | ") : ""}`);
  } finally {
    await close();
    served.server.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e.message || e);
  process.exit(1);
});
