// The web build on a phone: headless Chromium as a 390 x 844 touch screen at three device
// pixels per CSS pixel, driven by real touch events. Taps close the welcome, collect the first
// house, open the shop and buy a casita, place it beside a road and confirm it, and sign its
// first contract from its panel; two fingers pinch the camera closer and one finger pans it;
// the phone turns to landscape and back with the money, the buildings and the open panel
// kept, and the canvas filling the new shape. Controls and buildings are found where the game
// reports them, never at fixed spots. Pictures of each moment go to the pictures folder.
//   node touch_test.js ROOT PICTURES_DIR
// Exits 77 (skipped) when the page or the browser is missing.
"use strict";
const fs = require("fs");
const path = require("path");
const {
  browser_or_skip, launch, serve, fake_outside, movable_clock, skew, check, probe, until, frames,
  control,
} = require("./web_lib");

const [root, pictures] = process.argv.slice(2);
const page_dir = path.join(root, "build", "web");
const CONTRACT_SECS = 180; // the start house's first contract
const BUILD_SECS = 8; // a casita's works
const PORTRAIT = { width: 390, height: 844 };
const LANDSCAPE = { width: 844, height: 390 };
const STEP = 15; // seconds any one step may take
// A phone's browser: the game draws at its phone quality.
const PHONE_AGENT =
  "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36";
const browser = browser_or_skip(page_dir);

// Real touches through the browser's input pipeline: each finger is a touch point with an id.
function fingers(cdp, page) {
  const send = (type, points) =>
    cdp.send("Input.dispatchTouchEvent", {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  const frame = () => page.waitForTimeout(20);
  return {
    async tap(at) {
      await send("touchStart", [{ ...at, id: 1 }]);
      await page.waitForTimeout(60);
      await send("touchEnd", []);
    },
    // Every finger from its `from` to its `to` in `steps` moves, then all lift.
    async slide(paths, steps = 6) {
      const at = (k) =>
        paths.map((f, id) => ({
          id: id + 1,
          x: f.from.x + ((f.to.x - f.from.x) * k) / steps,
          y: f.from.y + ((f.to.y - f.from.y) * k) / steps,
        }));
      await send("touchStart", at(0));
      await frame();
      for (let k = 1; k <= steps; ++k) {
        await send("touchMove", at(k));
        await frame();
      }
      await send("touchEnd", []);
    },
  };
}

function inside(pt, r, margin) {
  return pt.x > r[0] - margin && pt.x < r[2] + margin && pt.y > r[1] - margin && pt.y < r[3] + margin;
}

// A point of the city, nearest the middle of the window, from which every offset in `reach`
// stays on the city: in the window and clear of the HUD's panels by `margin`.
function open_ground(p, reach, margin = 12) {
  const { w, h } = p.window;
  const free = (pt) =>
    pt.x > margin && pt.y > margin && pt.x < w - margin && pt.y < h - margin &&
    !p.panels.some((r) => inside(pt, r, margin));
  let best = null;
  for (let y = 0; y < h; y += 8)
    for (let x = 0; x < w; x += 8) {
      const c = { x, y };
      if (!reach.every((d) => free({ x: x + d.x, y: y + d.y }))) continue;
      const dist = Math.hypot(x - w / 2, y - h / 2);
      if (!best || dist < best.dist) best = { ...c, dist };
    }
  if (!best) throw new Error(`no open ground for ${JSON.stringify(reach)} among ${JSON.stringify(p.panels)}`);
  return best;
}

// A dialog is up and fully faded in: a player sees it and it takes taps.
const shown = (p) => p.dialog && p.dialog.alpha >= 0.99;
// What the dialog says, whatever its fade.
const said = (p) => (p.dialog ? `${p.dialog.title}|${p.dialog.text}` : "");

// A line of open ground `half` pixels either side of its middle, across the screen or else
// along it (an upright frame with a panel open may leave only a band of city across).
function open_line(p, half) {
  for (const along of [{ x: 1, y: 0 }, { x: 0, y: 1 }]) {
    try {
      const reach = [];
      for (let k = -half; k <= half; k += 10) reach.push({ x: k * along.x, y: k * along.y });
      reach.push({ x: half * along.x, y: half * along.y });
      const mid = open_ground(p, reach);
      return { mid, along };
    } catch {
      // the other way
    }
  }
  throw new Error(`no open line of ${2 * half} px among ${JSON.stringify(p.panels)}`);
}

// The probe once the HUD's controls have come to rest (they glide to a new layout).
async function settled(page) {
  const where = (p) => JSON.stringify(p.hud.map((h) => [h.label, Math.round(h.x), Math.round(h.y)]));
  let last = await probe(page);
  for (let i = 0; i < 40; ++i) {
    await page.waitForTimeout(250);
    const p = await probe(page);
    if (where(p) === where(last)) return p;
    last = p;
  }
  throw new Error(`the HUD never came to rest: ${where(last)}`);
}

// One-finger drags, each at most `most` pixels long, until what `where` finds in a probe lies
// in the open (clear of the HUD and inside the window); gives that probe.
async function bring_into_view(page, touch, where, what, most = 220) {
  for (let drags = 0; ; ++drags) {
    const p = await probe(page);
    const t = where(p);
    if (!t) throw new Error(`no ${what} on the page: ${JSON.stringify(p)}`);
    const { w, h } = p.window;
    if (t.clear && t.x > w * 0.15 && t.x < w * 0.85 && t.y > h * 0.15 && t.y < h * 0.85) return p;
    if (drags >= 6) throw new Error(`six drags did not bring ${what} into the open: ${JSON.stringify(p)}`);
    let d = { x: w / 2 - t.x, y: h / 2 - t.y };
    const len = Math.hypot(d.x, d.y);
    if (len > most) d = { x: (d.x * most) / len, y: (d.y * most) / len };
    const half = { x: d.x / 2, y: d.y / 2 };
    const c = open_ground(p, [{ x: -half.x, y: -half.y }, { x: half.x, y: half.y }]);
    await touch.slide([{ from: { x: c.x - half.x, y: c.y - half.y }, to: { x: c.x + half.x, y: c.y + half.y } }]);
    await page.waitForTimeout(300);
  }
}

async function main() {
  fs.mkdirSync(pictures, { recursive: true });
  // The pictures are numbered in the journey's order: none left from an older journey.
  for (const f of fs.readdirSync(pictures)) if (/^touch_.*\.png$/.test(f)) fs.rmSync(path.join(pictures, f));
  const { server, url } = await serve(root, page_dir);
  const { context, close } = await launch(browser, {
    viewport: PORTRAIT,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    userAgent: PHONE_AGENT,
  });
  const errors = [];
  try {
    const page = context.pages()[0] || (await context.newPage());
    page.on("console", (m) => {
      if (m.type() === "error") errors.push(m.text());
    });
    page.on("pageerror", (e) => errors.push(String(e)));
    await fake_outside(page, [new URL(url).origin]);
    await movable_clock(page);
    const cdp = await context.newCDPSession(page);
    const touch = fingers(cdp, page);
    let shot = 0;
    const picture = async (name) => {
      await page.waitForTimeout(300);
      await page.screenshot({ path: path.join(pictures, `touch_${String(++shot).padStart(2, "0")}_${name}.png`) });
    };
    let step_start = Date.now();
    const step = (what) => {
      console.log(`figure: ${what} ${((Date.now() - step_start) / 1000).toFixed(1)} s`);
      step_start = Date.now();
    };
    // A tap on the HUD control with this label, where the game drew it.
    const tap = async (p, label) => touch.tap(control(p, label));

    await page.goto(url);
    const town = await until(page, (p) => p.town, "the town");
    check(town.window.w === PORTRAIT.width && town.window.h === PORTRAIT.height,
      `the game's window is the phone's (${JSON.stringify(town.window)})`);
    check(town.window.pw === PORTRAIT.width * 3, `it draws at the device's pixels (${town.window.pw} across)`);
    step("page load to town");

    // The welcome's tips and offers, each closed by a tap.
    const way_out = (p) => shown(p) && ["Entendido", "Más tarde"].find((l) => p.hud.some((h) => h.label === l));
    await until(page, (p) => p.modal, "the welcome dialog", 30);
    for (let tips = 0; ; ++tips) {
      if (tips > 8) throw new Error("the tips never end");
      // The next tip, if any, once it has faded in with its button.
      await frames(page, 2);
      const tip = await until(page, (p) => !p.modal || way_out(p), "a tip to close", STEP);
      if (!tip.modal) break;
      if (tips === 0 || way_out(tip) === "Más tarde") await picture(`welcome_${tips}`);
      const before = said(tip);
      await tap(tip, way_out(tip));
      await until(page, (p) => said(p) !== before, "the tip closed", STEP);
    }
    step("the welcome closed by taps");

    // The start house's contract runs out; a tap on it collects once.
    await skew(page, CONTRACT_SECS + 5);
    await until(page, (p) => p.ready, "a ready house", STEP);
    const ready = await bring_into_view(page, touch, (p) => p.ready, "the ready house");
    await picture("ready");
    await touch.tap(ready.ready);
    const collected = await until(page, (p) => p.collects > ready.collects, "the collection", STEP);
    await frames(page, 3);
    const after = await probe(page);
    check(after.collects === ready.collects + 1, `one tap, one collection (${ready.collects} -> ${after.collects})`);
    check(collected.coins > ready.coins, `a tap on the ready house collects it (${ready.coins} -> ${collected.coins} coins)`);
    check(after.selected === 0, "collecting selects nothing");
    await picture("collected");
    step("the first house collected");

    // "Construir" opens the shop on the houses; it stays open (one tap, not two).
    await tap(after, "Construir");
    let shop = await until(page, (p) => p.shop, "the shop", STEP);
    await frames(page, 3);
    shop = await probe(page);
    check(shop.shop, "a tap on \"Construir\" opens the shop and it stays open");
    shop = await until(page, (p) => p.hud.some((h) => h.label === "Casita"), "the casita's card", STEP);
    await picture("shop");
    await tap(shop, "Casita");
    const placing = await until(page, (p) => p.mode === "place" && p.ghost, "placing a casita", STEP);
    check(!placing.shop && placing.ghost.id === "casita", "a tap on the card closes the shop and brings the casita's ghost");
    await frames(page, 3);
    const ghost = (await probe(page)).ghost;
    check(ghost.spot, `there is a spot beside a road for it (${JSON.stringify(ghost)})`);
    await touch.tap(ghost.spot);
    const moved = await until(
      page,
      (p) => p.ghost && p.ghost.tile[0] === ghost.spot.tile[0] && p.ghost.tile[1] === ghost.spot.tile[1],
      "the ghost on the tapped tile",
      STEP
    );
    check(moved.ghost.valid && moved.mode === "place", "a tap on the ground moves the ghost there, still placing");
    await picture("placing");
    const buildings = moved.buildings;
    await tap(moved, "Colocar");
    let placed = await until(page, (p) => p.buildings === buildings + 1 && p.mode === "none", "the casita placed", STEP);
    check(placed.newest && placed.newest.id === "casita", `"Colocar" buys the casita (${JSON.stringify(placed.newest)})`);
    const house = placed.newest.uid;
    // A bribe or a level may follow the purchase: declined and read.
    await frames(page, 3);
    placed = await probe(page);
    for (let i = 0; i < 4 && placed.modal; ++i) {
      placed = await until(page, shown, "the dialog faded in", STEP);
      const label = ["Rechazar", "Entendido", "Genial", "Cerrar", "Aceptar"].find((l) =>
        placed.hud.some((h) => h.label === l)
      );
      if (!label) throw new Error(`a dialog without a known way out: ${JSON.stringify(placed.dialog)}`);
      await tap(placed, label);
      const before = said(placed);
      placed = await until(page, (p) => !p.modal || said(p) !== before, "the dialog closed", STEP);
      await frames(page, 3);
      placed = await probe(page);
    }
    await picture("placed");
    step("a casita bought and placed");

    // Once built, a tap selects it and its panel's "Contratos" signs the shortest contract.
    await skew(page, CONTRACT_SECS + 5 + BUILD_SECS + 4);
    await until(page, (p) => !p.modal && p.newest && p.newest.uid === house && p.newest.state === "idle", "the casita built", STEP);
    const idle = await bring_into_view(page, touch, (p) => p.newest, "the casita");
    await touch.tap(idle.newest);
    const chosen = await until(page, (p) => p.selected === house && p.panel && p.hud.some((h) => h.label === "Contratos"), "its panel", STEP);
    await picture("panel");
    await tap(chosen, "Contratos");
    const cards = await until(page, (p) => shown(p) && p.dialog.title === "Casita" && p.hud.some((h) => h.label === "3 minutos"), "the contract cards", STEP);
    await picture("contracts");
    await tap(cards, "3 minutos");
    const signed = await until(page, (p) => p.newest && p.newest.uid === house && p.newest.state === "working", "the contract signed", STEP);
    await frames(page, 3);
    const signed_after = await probe(page);
    check(signed_after.contracts === cards.contracts + 1, `one tap signs one contract (${cards.contracts} -> ${signed_after.contracts})`);
    check(!signed.modal && signed_after.panel && signed_after.selected === house, "the cards close and the panel stays on the casita");
    await picture("signed");
    step("a contract signed from the panel");

    // Two fingers spread apart bring the camera closer (across the screen where it can: upright,
    // the open panel and the top bar may leave only a band of city across).
    const before_pinch = await probe(page);
    const { mid, along } = open_line(before_pinch, 110);
    const at = (k) => ({ x: mid.x + along.x * k, y: mid.y + along.y * k });
    await touch.slide([
      { from: at(-40), to: at(-110) },
      { from: at(40), to: at(110) },
    ]);
    const pinched = await until(page, (p) => p.camera.distance < before_pinch.camera.distance * 0.6, "the camera closer", STEP);
    check(true, `a pinch zooms in (distance ${before_pinch.camera.distance.toFixed(1)} -> ${pinched.camera.distance.toFixed(1)})`);
    await page.waitForTimeout(300);
    const after_pinch = await probe(page);
    check(after_pinch.selected === house && after_pinch.panel && after_pinch.mode === "none", "the pinch taps nothing: the selection and panel stay");
    await picture("pinched");
    step("a pinch");

    // One finger drags the ground along: the camera's point moves.
    const line = open_line(after_pinch, 90);
    const on = (k) => ({ x: line.mid.x + line.along.x * k, y: line.mid.y + line.along.y * k });
    await touch.slide([{ from: on(-90), to: on(90) }]);
    const panned = await until(
      page,
      (p) => Math.hypot(p.camera.x - after_pinch.camera.x, p.camera.z - after_pinch.camera.z) > 2,
      "the camera moved",
      STEP
    );
    check(true, `a one-finger drag pans (${after_pinch.camera.x.toFixed(1)}, ${after_pinch.camera.z.toFixed(1)} -> ${panned.camera.x.toFixed(1)}, ${panned.camera.z.toFixed(1)})`);
    check(Math.abs(panned.camera.distance - after_pinch.camera.distance) < 0.01, "and keeps the zoom");
    await page.waitForTimeout(300);
    const kept = await probe(page);
    check(kept.selected === house && kept.panel, "a drag is no tap: the panel stays");
    await picture("panned");
    step("a pan");

    // The phone turns to landscape and back: nothing lost, the canvas fills each shape.
    for (const [name, size] of [["landscape", LANDSCAPE], ["portrait", PORTRAIT]]) {
      const was = await probe(page);
      await page.setViewportSize(size);
      const turned = await until(page, (p) => p.window.w === size.width && p.window.h === size.height, `the ${name} window`, STEP);
      const now = await settled(page);
      const canvas = await page.evaluate(() => {
        const c = document.getElementById("canvas");
        const r = c.getBoundingClientRect();
        return { x: r.left, y: r.top, w: r.width, h: r.height, pw: c.width, ph: c.height };
      });
      check(canvas.x === 0 && canvas.y === 0 && canvas.w === size.width && canvas.h === size.height,
        `in ${name} the canvas fills the page (${JSON.stringify(canvas)})`);
      check(canvas.pw === size.width * 3 && canvas.ph === size.height * 3 && now.window.pw === size.width * 3,
        `and draws at the device's pixels (${canvas.pw} x ${canvas.ph})`);
      check(now.coins === was.coins && now.buildings === was.buildings && now.contracts === was.contracts,
        `turning keeps the city (${now.coins} coins, ${now.buildings} buildings)`);
      check(now.selected === house && now.panel, "and the open panel");
      const off = now.hud.filter(
        (h) => h.x - h.w / 2 < 0 || h.y - h.h / 2 < 0 || h.x + h.w / 2 > size.width || h.y + h.h / 2 > size.height
      );
      check(now.hud.length > 3 && off.length === 0,
        `the HUD lies within the new shape${off.length ? ": not " + off.map((h) => h.label).join(", ") : ""}`);
      check(now.hud.some((h) => h.label === "Menú") && now.hud.some((h) => h.label === "Construir"),
        "with its menu and its build button");
      check(turned.town && !now.modal, "still in the town");
      await picture(name);
    }
    // The HUD still answers taps where it now lies.
    const last = await probe(page);
    await tap(last, "Construir");
    await until(page, (p) => p.shop, "the shop after turning", STEP);
    await picture("shop_again");
    step("turning the phone");

    // A notch and a home bar, as a phone's browser reports them (env(safe-area-inset-*)):
    // the HUD moves clear of both, its controls still a finger's size.
    const SAFE = { top: 47, bottom: 34 };
    await page.evaluate((s) => {
      document.getElementById("safe-area").style.padding = `${s.top}px 0px ${s.bottom}px 0px`;
    }, SAFE);
    const inset = await until(
      page,
      (p) => p.panels.length > 0 && p.panels.every((r) => r[1] >= SAFE.top - 0.5),
      "the HUD under the notch",
      STEP
    );
    const bottom = PORTRAIT.height - SAFE.bottom + 0.5;
    const over = inset.panels.filter((r) => r[3] > bottom);
    check(over.length === 0, `the HUD clears the notch and the home bar${over.length ? ": not " + JSON.stringify(over) : ""}`);
    const outside = inset.hud.filter((h) => h.y - h.h / 2 < SAFE.top - 0.5 || h.y + h.h / 2 > bottom);
    check(outside.length === 0, `every control lies inside the safe area${outside.length ? ": not " + outside.map((h) => h.label).join(", ") : ""}`);
    const small = inset.hud.filter((h) => h.h < 44);
    check(small.length === 0, `every control is at least 44 px high${small.length ? ": not " + small.map((h) => h.label).join(", ") : ""}`);
    await picture("safe_area");
    step("the safe area");
    check(errors.length === 0, `no console error${errors.length ? ": " + errors.join(" | ") : ""}`);
  } finally {
    await close();
    server.kill();
  }
}

main().catch((e) => {
  console.error(e.message || e);
  process.exit(1);
});
