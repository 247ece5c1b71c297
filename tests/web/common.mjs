// What the browser tests share: the colours, the headless shots of a script,
// PNG reading, the page's picture as colour numbers, one line per check.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import zlib from "node:zlib";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const nativeBuild = process.env.ORBISDUO_NATIVE_BUILD || path.join(root, "build");
const webBuild = process.env.ORBISDUO_WEB_BUILD || path.join(root, "build-web");
export const page_url = pathToFileURL(path.join(webBuild, "orbisduo.html")).href;
const native_binary = path.join(nativeBuild, "orbisduo");

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The browser to drive: the path in the environment variable `variable`,
// else the first of `commands` found on PATH.
export function browser_path(variable, ...commands) {
  if (process.env[variable]) return process.env[variable];
  const search = commands.map((c) => `command -v ${c}`).join(" || ");
  return execFileSync("sh", ["-c", search]).toString().trim();
}

// The start of a headless script shared by the browser tests: the world
// picture, then through the title screens to the application screen.
export const TO_APPLICATION = `
wait 500
shot world pointer
key Space
wait 1700
key Enter
wait 500
shot application pointer
shot application_plain
shot application_sheet worksheet
`;

export const W = 640;
export const H = 480;
export const PALETTE = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];
// The colours of a worksheet picture: ink for the 16 colour numbers, then
// the paper (docs/print-palette.md).
export const PRINT_PALETTE = [
  0x000000, 0x0000aa, 0x006400, 0x006b6b, 0xaa0000, 0x800080, 0xaa5500, 0x707070,
  0x555555, 0x3838d0, 0x188418, 0x00798c, 0xd02020, 0xb020b0, 0x857000, 0x000000,
  0xffffff,
];
// The four world windows of the application screen.
export const WINDOWS = { x0: 4, y0: 50, x1: 635, y1: 370 };
// The menu bar's third title, "Einstellung".
export const SETTINGS_TITLE = { x: 300, y: 7 };

export let passed = 0;
export let failed = 0;
export function check(name, ok, detail = "") {
  if (ok) passed += 1;
  else failed += 1;
  console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail ? ": " + detail : ""}`);
}

// An 8-bit PNG (palette, RGB or RGBA) as 0xRRGGBB pixels, with its size
// and, for a palette PNG, its colour numbers.
export function decode_png(png, what) {
  let at = 8;
  let width = 0;
  let height = 0;
  let type = 0;
  let palette = [];
  const idat = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const kind = png.toString("latin1", at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      type = data[9];
      if (data[8] !== 8 || ![2, 3, 6].includes(type)) throw new Error(`${what}: not 8-bit`);
    } else if (kind === "PLTE") {
      for (let i = 0; i + 2 < data.length; i += 3)
        palette.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    } else if (kind === "IDAT") {
      idat.push(data);
    }
    at += 12 + length;
  }
  const bpp = { 2: 3, 3: 1, 6: 4 }[type];
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * bpp;
  const bytes = new Uint8Array(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const left = i >= bpp ? bytes[y * stride + i - bpp] : 0;
      const up = y > 0 ? bytes[(y - 1) * stride + i] : 0;
      const upleft = i >= bpp && y > 0 ? bytes[(y - 1) * stride + i - bpp] : 0;
      const p = left + up - upleft;
      const pa = Math.abs(p - left);
      const pb = Math.abs(p - up);
      const pc = Math.abs(p - upleft);
      const paeth = pa <= pb && pa <= pc ? left : pb <= pc ? up : upleft;
      const predictor = [0, left, up, (left + up) >> 1, paeth][filter];
      bytes[y * stride + i] = (raw[y * (stride + 1) + 1 + i] + predictor) & 0xff;
    }
  }
  const rgb = new Uint32Array(width * height);
  for (let i = 0; i < width * height; ++i)
    rgb[i] = type === 3 ? palette[bytes[i]]
                        : (bytes[i * bpp] << 16) | (bytes[i * bpp + 1] << 8) | bytes[i * bpp + 2];
  return { width, height, rgb, indices: type === 3 ? bytes : null, palette };
}

// Colour numbers of an 8-bit palette PNG as the headless shots write it.
export function read_shot(file) {
  return decode_png(fs.readFileSync(file), file).indices;
}

// Runs the native program headless on `script` beside its picture file; the
// shots named NAME.png in the script land in a fresh folder.
export function headless_shots(script, names, args = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "orbisduo-web-"));
  try {
    const script_file = path.join(dir, "script.txt");
    fs.writeFileSync(script_file, script.replace(/shot (\w+)/g, `shot ${dir}/$1.png`));
    execFileSync(native_binary, ["--headless", ...args, "--script", script_file],
                 { cwd: nativeBuild });
    const shots = {};
    for (const name of names) shots[name] = read_shot(path.join(dir, `${name}.png`));
    return shots;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The picture put on the page as colour numbers (the 640 x 480 canvas that
// the page's canvas is drawn from); 255 for a colour outside the palette,
// and everywhere while the page's program has not started yet.
export async function canvas_colours(page) {
  const text = await page.evaluate((palette) => {
    if (typeof Module === "undefined" || !Module.orbisduo) return "z".repeat(640 * 480);
    const canvas = Module.orbisduo.source;
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const index = new Map(palette.map((rgb, i) => [rgb, i]));
    let s = "";
    for (let i = 0; i < data.length; i += 4) {
      const n = index.get((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      s += n === undefined ? "z" : n.toString(16);
    }
    return s;
  }, PALETTE);
  return Uint8Array.from(text, (c) => (c === "z" ? 255 : parseInt(c, 16)));
}

export function differences(a, b, box = { x0: 0, y0: 0, x1: W - 1, y1: H - 1 }) {
  let n = 0;
  for (let y = box.y0; y <= box.y1; ++y)
    for (let x = box.x0; x <= box.x1; ++x) if (a[y * W + x] !== b[y * W + x]) n += 1;
  return n;
}

// The smallest box around the pixels in which a and b differ.
export function changed_box(a, b) {
  const box = { x0: W, y0: H, x1: -1, y1: -1 };
  for (let y = 0; y < H; ++y)
    for (let x = 0; x < W; ++x)
      if (a[y * W + x] !== b[y * W + x]) {
        box.x0 = Math.min(box.x0, x);
        box.y0 = Math.min(box.y0, y);
        box.x1 = Math.max(box.x1, x);
        box.y1 = Math.max(box.y1, y);
      }
  return box;
}

// Polls `condition` (an async function) every 100 ms until it gives a true
// value, at most `ms`; that value, or false.
export async function until(condition, ms) {
  const deadline = Date.now() + ms;
  for (;;) {
    const value = await condition();
    if (value || Date.now() > deadline) return value;
    await sleep(100);
  }
}

// Waits until the canvas has stood still for `still_ms`, at most `ms`; the
// picture it stands at, or null.
export async function settled_picture(page, ms, still_ms = 400) {
  const deadline = Date.now() + ms;
  let last = await canvas_colours(page);
  let since = Date.now();
  while (Date.now() < deadline) {
    await sleep(100);
    const look = await canvas_colours(page);
    if (differences(look, last) !== 0) {
      last = look;
      since = Date.now();
    } else if (Date.now() - since >= still_ms) {
      return look;
    }
  }
  return null;
}

// Waits until the canvas shows `expected` (inside `box`), at most `ms`.
export async function wait_for_picture(page, expected, ms, box) {
  const until = Date.now() + ms;
  let diff = -1;
  for (;;) {
    diff = differences(await canvas_colours(page), expected, box);
    if (diff === 0 || Date.now() > until) return diff;
    await sleep(100);
  }
}


// Kept instead of downloaded: the pictures the buttons save (an init script
// for the page), and their bytes, fetched from the page.
export function keep_saved_pictures() {
  window.savedPictures = [];
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download) return click.apply(this);
    window.savedPictures.push({ name: this.download, href: this.href });
  };
}

export async function saved_pictures(page) {
  const saved = await page.evaluate(async () =>
    Promise.all(window.savedPictures.map(async (p) => {
      const bytes = new Uint8Array(await (await fetch(p.href)).arrayBuffer());
      let text = "";
      for (const b of bytes) text += String.fromCharCode(b);
      return { name: p.name, data: btoa(text) };
    })));
  return saved.map((p) => ({ name: p.name, png: decode_png(Buffer.from(p.data, "base64"), p.name) }));
}

// Pixels of a saved picture that differ from the shot's colours in `palette`,
// enlarged by `scale`; -1 when the size is wrong.
// Pixels of a saved PNG that differ from the colour numbers `shot` of a
// headless picture of `width` x `height` through `palette`; -1 for another
// size.
export function saved_differences(png, shot, palette, width = W, height = H) {
  if (png.width !== width || png.height !== height) return -1;
  let n = 0;
  for (let i = 0; i < width * height; ++i) if (png.rgb[i] !== palette[shot[i]]) n += 1;
  return n;
}

// The heliocentric window, the Earth's light blue and white.
export const HELIO = { x0: 5, y0: 51, x1: 317, y1: 369 };
export const EARTH = 9;
export const WHITE = 15;

// The Sun's place in the heliocentric window: the middle of its world of
// -5 .. 5 in the simplified model, 31.4 by 32 pixels a unit.
const SUN = { x: 161, y: 210 };

// Where the Earth's symbol stands in a look: the angle about the Sun in
// degrees, counter-clockwise as the world's y runs up, and its middle in
// whole pixels; null where it is not seen.
export function earth_place(look) {
  let n = 0;
  let sum_x = 0;
  let sum_y = 0;
  for (let y = HELIO.y0; y <= HELIO.y1; ++y)
    for (let x = HELIO.x0; x <= HELIO.x1; ++x)
      if (look[y * W + x] === EARTH) {
        n += 1;
        sum_x += x;
        sum_y += y;
      }
  if (n === 0) return null;
  const x = sum_x / n;
  const y = sum_y / n;
  return { angle: (Math.atan2(SUN.y - y, x - SUN.x) * 180) / Math.PI,
           pixel: `${Math.round(x)},${Math.round(y)}` };
}

// A run with symbols and the quadrilateral at 100 % makes some 29 steps of a
// quarter day a second: in 2 s the Earth goes 14 days, 14 degrees of its
// orbit (8 pixels of its circle of 31 pixels). Looks spread over two seconds
// or more must see it go at least a fifth of that, forwards, in several
// places: wherever in its orbit the run is, and on a host that keeps the
// page at a fifth of its pace.
export function check_symbols_move(looks, prefix = "") {
  const places = looks.map(earth_place).filter((p) => p !== null);
  let travelled = 0;
  for (let i = 1; i < places.length; ++i) {
    let step = places[i].angle - places[i - 1].angle;
    if (step > 180) step -= 360;
    if (step < -180) step += 360;
    travelled += step;
  }
  const pixels = new Set(places.map((p) => p.pixel)).size;
  check(`${prefix}the symbols move on`, travelled >= 2.8 && pixels >= 3,
        `the Earth went ${travelled.toFixed(1)} degrees about the Sun, seen in ${pixels} places`);
}

// A run with symbols and the quadrilateral, looked at: from the first look
// that shows both (a new run's figure starts as a line along the x axis,
// which XOR draws twice and so erases), `count` looks spread over some three
// seconds; then the run is stopped (`stop` presses Space) and its moving
// elements erased, and the white that stands there without them is counted.
// `base_white` is the white of the screen before the run.
export async function look_at_symbols_run(page, stop, base_white, count) {
  const both = (look, white) =>
    count_in_helio(look, EARTH) >= 10 && count_in_helio(look, WHITE) >= white + 100;
  const start = await until(async () => both(await canvas_colours(page), base_white), 10000);
  const looks = [];
  for (let i = 0; i < count && start; ++i) {
    looks.push(await canvas_colours(page));
    await sleep(97 + 11 * (i % 3));
  }
  await stop();
  await settled_picture(page, 10000);
  await stop();
  const steady = await settled_picture(page, 10000);
  const steady_white = steady === null ? Infinity : count_in_helio(steady, WHITE);
  return { looks, with_both: looks.filter((look) => both(look, steady_white)).length };
}

export function count_in_helio(look, colour) {
  let n = 0;
  for (let y = HELIO.y0; y <= HELIO.y1; ++y)
    for (let x = HELIO.x0; x <= HELIO.x1; ++x) if (look[y * W + x] === colour) n += 1;
  return n;
}

// The canvas's place on the page, the page's size, and whether it is in
// full screen.
async function canvas_place(page) {
  return page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height,
             page_width: window.innerWidth, page_height: window.innerHeight,
             bar: document.getElementById("bar").getBoundingClientRect().top,
             full: document.fullscreenElement !== null };
  });
}

// Waits until the page is in full screen or out of it (`full`) and the
// canvas has kept its place for a moment, at most 10 s.
async function settled_place(page, full) {
  const until = Date.now() + 10000;
  let last = null;
  for (;;) {
    await sleep(150);
    const place = await canvas_place(page);
    if (place.full === full && JSON.stringify(place) === JSON.stringify(last)) return place;
    if (Date.now() > until) return place;
    last = place;
  }
}

// The page's button "Vollbild" on a page of 1366 x 768 and back: in full
// screen the canvas fills the screen's height, centred; after it, the
// canvas stands above the buttons again.
export async function check_full_screen(page, prefix) {
  const fills = (p) => p.full && Math.abs(p.height - p.page_height) <= 1 &&
    Math.abs(p.width - p.page_height * 4 / 3) <= 1.5 &&
    Math.abs(p.left - (p.page_width - p.width) / 2) <= 1 && Math.abs(p.top) <= 0.5;
  await page.click("#fullscreen");
  const full = await settled_place(page, true);
  check(`${prefix}in full screen the canvas fills the screen's height`, fills(full),
        JSON.stringify(full));
  await page.evaluate(() => document.exitFullscreen());
  const back = await settled_place(page, false);
  check(`${prefix}after full screen the canvas stands above the buttons again`,
        !back.full && back.top + back.height <= back.bar + 0.5 && back.height >= back.bar - 2,
        JSON.stringify(back));
}

export function summary() {
  console.log(`${passed} passed, ${failed} failed`);
  return failed === 0 ? 0 : 1;
}
