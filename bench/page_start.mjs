// Where the browser version's start goes, from file:// in chromium: the
// moments after navigation starts at which the page is read, the program's
// wasm starts to be decoded (from base64, when the page carries it so) and
// to be compiled (the decoding done), is instantiated, the program starts
// (it takes the canvas), the first picture put on the canvas (black), and
// the first picture with anything on it (the first stroke of the world
// picture), beside the floor measured in the same run: a plain page that
// puts a black canvas and then a stroke (bench/floors/canvas.html). The moments are
// those of the calls, and for the two pictures also that of the frame that
// paints them (the first animation frame after the put, "... painted").
// Prints the median of RUNS loads (default 9) and the page's size. Target:
// the first stroke painted within 120 ms, the page under 800 KB.
//
// Usage: node bench/page_start.mjs [PAGE]   (default build-web/orbisduo.html;
// from the source folder, after `make web`; CHROMIUM overrides the chromium
// on PATH)
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";

import { browser_path, root } from "../tests/web/common.mjs";

const page_file = path.resolve(process.argv[2] ?? path.join(root, "build-web/orbisduo.html"));
const floor_file = path.join(root, "bench/floors/canvas.html");
const runs = Number(process.env.RUNS ?? 9);

// Notes the moments of the calls that matter, before any of the page's own
// scripts runs.
const watch = () => {
  const marks = {};
  window.__marks = marks;
  const note = (name) => {
    if (!(name in marks)) marks[name] = performance.now();
  };
  const wrap = (owner, name, before, after) => {
    const original = owner[name];
    if (typeof original !== "function") return;
    owner[name] = function (...args) {
      before?.(args);
      const result = original.apply(this, args);
      after?.(args, result);
      return result;
    };
  };
  // A wasm inside the page comes through fetch of a data: URL (base64), or
  // through atob.
  wrap(window, "fetch", () => note("decode start"));
  wrap(window, "atob", () => note("decode start"));
  wrap(Uint8Array, "fromBase64", () => note("decode start"));
  const instantiated = (args, result) => {
    note("compile start");
    if (result && result.then) result.then(() => note("instantiated"));
  };
  wrap(WebAssembly, "instantiate", null, instantiated);
  wrap(WebAssembly, "instantiateStreaming", null, instantiated);
  wrap(WebAssembly, "compile", null, instantiated);
  // The program's back end takes the canvas as it starts.
  wrap(HTMLCanvasElement.prototype, "getContext", () => note("program starts"));
  // The frame that paints a picture put now: its animation frame comes
  // before it is painted.
  const painted = (name) => {
    if (!(name in marks)) requestAnimationFrame(() => note(name));
  };
  wrap(CanvasRenderingContext2D.prototype, "putImageData", null, (args) => {
    if (!("black canvas" in marks)) {
      note("black canvas");
      painted("black painted");
    }
    if ("first stroke" in marks) return;
    const data = args[0].data;
    for (let i = 0; i < data.length; i += 4)
      if (data[i] | data[i + 1] | data[i + 2]) {
        note("first stroke");
        painted("stroke painted");
        return;
      }
  });
};

const browser = await chromium.launch({
  executablePath: browser_path("CHROMIUM", "chromium", "chromium-browser"),
  headless: true,
  args: ["--disable-gpu", "--disable-background-networking", "--no-first-run"],
});

async function load(file) {
  const context = await browser.newContext({ viewport: { width: 1300, height: 980 } });
  await context.addInitScript(watch);
  const page = await context.newPage();
  await page.goto(pathToFileURL(file).href);
  await page.waitForFunction(() => "stroke painted" in window.__marks, null, { timeout: 10000 });
  const marks = await page.evaluate(() => {
    const nav = performance.getEntriesByType("navigation")[0];
    return { "page read": nav.responseEnd, ...window.__marks,
             "page parsed": nav.domContentLoadedEventStart };
  });
  await context.close();
  return marks;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

async function measure(file) {
  const all = [];
  for (let i = 0; i < runs; ++i) all.push(await load(file));
  const names = [...new Set(all.flatMap((m) => Object.keys(m)))];
  const result = {};
  for (const name of names) {
    const values = all.map((m) => m[name]).filter((v) => v !== undefined);
    if (values.length) result[name] = median(values);
  }
  return Object.entries(result).sort((a, b) => a[1] - b[1]);
}

try {
  await load(floor_file);
  const floor = await measure(floor_file);
  const page = await measure(page_file);
  console.log(`page start from file:// in chromium, median of ${runs} loads, ms after navigation`);
  console.log(`${path.relative(root, page_file)}: ${(fs.statSync(page_file).size / 1024).toFixed(0)} KB`);
  for (const [name, ms] of page) console.log(`  ${name.padEnd(14)} ${ms.toFixed(1).padStart(7)}`);
  console.log(`floor, ${path.relative(root, floor_file)}:`);
  for (const [name, ms] of floor) console.log(`  ${name.padEnd(14)} ${ms.toFixed(1).padStart(7)}`);
  const at = (list, mark) => list.find(([name]) => name === mark)?.[1];
  console.log(`first stroke / floor: ${(at(page, "first stroke") / at(floor, "first stroke")).toFixed(2)}`);
  console.log(`stroke painted / floor: ${(at(page, "stroke painted") / at(floor, "stroke painted")).toFixed(2)}`);
} finally {
  await browser.close();
}
