// Figures of the browser version, for the record (not a test): the page's
// processor use while the program waits in the menu bar and in a pull-down;
// the pace of a default run and of a run of the Earth alone (Planet A and B
// switched off), for 10 s and for SECONDS, against the same script on the
// headless clock (the drift); the default run with the clock shown; the
// steps a second of a run at speed max (Ctrl+F12 four times), with traces
// only and with the clock shown. A run's time is read off the clock: the
// frozen picture's, or, for a run without the clock, that of one more step
// after the clock was switched on (Simulation weiter, stopped at once). A
// run's real time is the page's own, from the key that starts it to the key
// that stops it.
//
// Usage: node bench/browser_figures.mjs [SECONDS [max]]   (default 60; from
// the source folder, after `make web`; CHROMIUM overrides the chromium on
// PATH, ORBISDUO_WEB_BUILD the folder of the page; with `max` only the
// runs at speed max)
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";

import { chromium } from "../tests/web/node_modules/playwright-core/index.mjs";

import { canvas_colours, headless_shots, page_url, root, W } from "../tests/web/common.mjs";

const seconds = Number(process.argv[2] ?? 60);
const only_max = process.argv[3] === "max";
const DAYS_PER_YEAR = 365.25;
const STEP_DAYS = 0.25;

// The 8 x 8 glyphs of the clock's characters, from the font's source.
const glyphs = (() => {
  const text = fs.readFileSync(path.join(root, "platform/machine/fonts/default_font.txt"), "utf8");
  const found = new Map();
  const lines = text.split("\n");
  for (let i = 0; i < lines.length; ++i) {
    const m = /^(\d+) /.exec(lines[i]);
    if (!m) continue;
    const ch = String.fromCharCode(Number(m[1]));
    if (!"0123456789.".includes(ch)) continue;
    found.set(ch, lines.slice(i + 1, i + 9).join(""));
  }
  found.set(" ", ".".repeat(64));
  return found;
})();

// The clock's seven characters at (345, 422) as a number of years.
function clock_years(look) {
  let text = "";
  for (let c = 0; c < 7; ++c) {
    let cell = "";
    for (let y = 0; y < 8; ++y)
      for (let x = 0; x < 8; ++x) cell += look[(422 + y) * W + 345 + 8 * c + x] === 15 ? "#" : ".";
    let best = "?";
    for (const [ch, glyph] of glyphs) if (glyph === cell) best = ch;
    text += best;
  }
  if (process.env.SHOW_CLOCK) console.log(`clock "${text}"`);
  return Number(text.trim());
}

// From the start to the menu bar; lines of Einstellung switched (the keys
// stop on the menus' separators too: Planet A and B are its sixth and
// seventh lines, Uhr the ninth), then the bar on Simulation.
const to_the_bar = ["Space", 1700, "Enter", 800];
const settings = (...lines) => ["Home", "ArrowRight", "ArrowRight", "Enter", 300,
  ...lines.flatMap((line) => ["Home", ...Array(line - 1).fill("ArrowDown"), "Enter", 300]),
  "Escape", 300, "ArrowLeft", 300];
const to_simulation = ["ArrowRight", 300];
const clock_on = settings(9);
const earth_only = settings(6, 7);
// Simulation Neu for `ms`, frozen.
const run_for = (ms) => ["Enter", "Enter", ms, "Space", 300];
// Back to the bar, the clock on, and one step more of the run (Simulation
// weiter): the clock tells how far it came.
const read_out = ["Space", 300, ...clock_on, "Enter", "Enter", "Space", 300];

function as_script(steps) {
  let s = "wait 500\n";
  for (const step of steps) {
    if (typeof step === "number") s += `wait ${step}\n`;
    else s += `key ${{ ArrowRight: "Right", ArrowLeft: "Left", ArrowDown: "Down",
                       Escape: "Esc" }[step] ?? step}\n`;
  }
  return s + "shot frozen\nquit\n";
}

async function play(page, steps) {
  for (const step of steps) {
    if (typeof step === "number") await page.waitForTimeout(step);
    else await page.keyboard.press(step);
  }
}

function chromium_path() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
}

async function renderer_cpu_seconds(cdp) {
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  return processInfo.filter((p) => p.type === "renderer").reduce((s, p) => s + p.cpuTime, 0);
}

async function idle_share(page, cdp, ms) {
  const cpu0 = await renderer_cpu_seconds(cdp);
  const wall0 = Date.now();
  await page.waitForTimeout(ms);
  return (await renderer_cpu_seconds(cdp) - cpu0) / ((Date.now() - wall0) / 1000);
}

const browser = await chromium.launch({
  executablePath: chromium_path(),
  headless: true,
  args: ["--disable-gpu", "--disable-background-networking", "--no-first-run"],
});
try {
  const open = async () => {
    const page = await browser.newPage({ viewport: { width: 1300, height: 980 } });
    // The page's moments of each key, for the time a run took in it.
    await page.addInitScript(() => {
      window.__keys = [];
      window.addEventListener("keydown", () => window.__keys.push(performance.now()), true);
    });
    await page.goto(page_url);
    await page.waitForTimeout(500);
    return page;
  };

  // Waiting for input.
  if (!only_max) {
    const page = await open();
    const cdp = await browser.newBrowserCDPSession();
    await play(page, to_the_bar);
    await page.waitForTimeout(1500);
    const bar = await idle_share(page, cdp, 5000);
    await play(page, ["ArrowRight", "Enter", 1500]);
    const pull_down = await idle_share(page, cdp, 5000);
    console.log(`idle CPU: menu bar ${(bar * 100).toFixed(1)} %, pull-down ` +
                `${(pull_down * 100).toFixed(1)} % of a core`);
    await page.close();
  }

  // Plays `before`, a run of `ms` and `after`: the page's seconds from the
  // run's second Enter to the Space that stops it.
  const timed_run = async (page, before, ms, after) => {
    await play(page, before);
    const first = await page.evaluate(() => window.__keys.length);
    await play(page, [...run_for(ms), ...after]);
    const keys = await page.evaluate((at) => window.__keys.slice(at, at + 3), first);
    return (keys[2] - keys[1]) / 1000;
  };

  // The pace at 100 %, against the headless clock.
  const pace = async (name, setup, ms, readout) => {
    const steps = [...to_the_bar, ...setup, ...run_for(ms), ...readout];
    const headless = clock_years(headless_shots(as_script(steps), ["frozen"]).frozen);
    const page = await open();
    const taken = await timed_run(page, [...to_the_bar, ...setup], ms, readout);
    const years = clock_years(await canvas_colours(page));
    await page.close();
    const days = (y, s) => (y * DAYS_PER_YEAR / s).toFixed(1);
    return { years, headless, days, taken, drift: ((years / headless - 1) * 100).toFixed(2) };
  };
  for (const s of only_max ? [] : new Set([10, seconds])) {
    for (const [name, setup, readout] of [["default run", to_simulation, read_out],
                                          ["Earth only", earth_only, read_out],
                                          ["default run, clock shown", clock_on, []]]) {
      if (readout.length === 0 && s !== seconds) continue;
      const r = await pace(name, setup, s * 1000, readout);
      console.log(`${name}, ${r.taken.toFixed(2)} s: browser ${r.days(r.years, r.taken)} days/s, ` +
                  `headless ${r.days(r.headless, s)} days/s, drift ${r.drift} %`);
    }
  }

  // Speed max, short runs: the clock has seven characters.
  for (const [name, setup, readout, run_ms] of [["traces only", to_simulation, read_out, 2000],
                                                ["clock shown", clock_on, [], 5000]]) {
    const page = await open();
    await play(page, [...to_the_bar, ...setup]);
    for (let i = 0; i < 4; ++i) await page.keyboard.press("Control+F12");
    await page.waitForTimeout(300);
    const title = await page.title();
    const taken = await timed_run(page, [], run_ms, [...readout, 700]);
    const years = clock_years(await canvas_colours(page));
    const steps_per_second = years * DAYS_PER_YEAR / STEP_DAYS / taken;
    console.log(`speed max ("${title}"), ${name}, ${taken.toFixed(2)} s: ` +
                `${steps_per_second.toFixed(0)} steps/s (${(years / taken).toFixed(1)} years/s)`);
    await page.close();
  }
} finally {
  await browser.close();
}
