// The browser version's end-to-end test. Opens build-web/orbisduo.html from a
// file:// URL in Debian's chromium, goes from the world picture through the
// title screen to the application screen by keys, saves a shot and a
// worksheet picture with the buttons, opens the simulation menu, starts a
// run, stops it, saves its table with the button, opens a menu by mouse, and compares the canvas and the
// saved pictures with the headless shots of the same steps (colours mapped
// back to colour numbers). Only states that do not depend on time are
// compared pixel for pixel; of the runs it checks that the windows change
// from step to step and keep traces, and that symbols and quadrilateral are
// seen together. It also measures the time to the first picture and the
// page's processor use while the program waits for input, and opens the
// section "Über" with the licence.
//
// Usage: node browser_test.mjs   (ORBISDUO_NATIVE_BUILD, ORBISDUO_WEB_BUILD
// and CHROMIUM override build/, build-web/ and the chromium on PATH).
// Prints one line per check and closes with "N passed, N failed"; exits 0
// when all passed.

import { chromium } from "playwright-core";

import {
  browser_path, changed_box, check, canvas_colours, check_symbols_move, count_in_helio,
  differences, headless_shots, check_full_screen, keep_saved_pictures, look_at_symbols_run, WHITE,
  page_url, PALETTE, PRINT_PALETTE, saved_pictures, saved_differences, settled_picture,
  SETTINGS_TITLE, summary, TO_APPLICATION, until, W, H, WINDOWS, wait_for_picture,
} from "./common.mjs";

// Processor time of the page's renderer processes, in seconds.
async function renderer_cpu_seconds(cdp) {
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  return processInfo.filter((p) => p.type === "renderer").reduce((s, p) => s + p.cpuTime, 0);
}


const script = `${TO_APPLICATION}key Right
key Enter
wait 300
shot simulation_menu pointer
key Enter
wait 1000
key Space
wait 300
key Space
wait 300
mouse ${SETTINGS_TITLE.x} ${SETTINGS_TITLE.y}
wait 300
shot before_click pointer
click
wait 300
shot settings_menu pointer
quit
`;

const tap_script = `
wait 500
key Space
wait 1700
key Enter
wait 500
mouse ${SETTINGS_TITLE.x} ${SETTINGS_TITLE.y}
click
wait 300
shot tapped_menu pointer
quit
`;

// In English at a date with Mercury and Jupiter
// (?lang=en&date=2026-12-01&planets=mercury,jupiter): the medieval
// picture's caption, then a menu that names the real system's planets.
const english_script = `
wait 500
shot english_world pointer
key Space
wait 1700
key Enter
wait 500
key Right
key Right
key Enter
wait 300
shot english_settings pointer
quit
`;

const shots = headless_shots(tap_script, ["tapped_menu"]);
Object.assign(shots, headless_shots(english_script, ["english_world", "english_settings"],
                                    ["--lang", "en", "--date", "2026-12-01", "--planets",
                                     "mercury,jupiter"]));
Object.assign(shots, headless_shots(script, [
  "world",
  "application",
  "application_plain",
  "application_sheet",
  "simulation_menu",
  "before_click",
  "settings_menu",
]));

const browser = await chromium.launch({
  executablePath: browser_path("CHROMIUM", "chromium"),
  headless: true,
  args: [
    "--disable-gpu",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
  ],
});
const failures = [];
try {
  // Room for the picture at twice its size, so that page pixels and screen
  // pixels map exactly.
  const page = await browser.newPage({ viewport: { width: 1300, height: 980 } });
  page.on("pageerror", (e) => failures.push(e.message));
  page.on("console", (m) => {
    if (m.type() === "error") failures.push(m.text());
  });
  // The time of the first picture put on the canvas, after the navigation's
  // start.
  await page.addInitScript(keep_saved_pictures);
  await page.addInitScript(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      if (window.firstPictureMs === undefined) window.firstPictureMs = performance.now();
      return put.apply(this, args);
    };
  });
  await page.goto(page_url);

  const place = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    const bar = document.getElementById("bar").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, store: c.width,
             bar: bar.top };
  });
  // The page is 1300 x 980, the buttons below: the picture takes the
  // height above them, drawn at the next whole factor above its size.
  check(
    "the canvas is the largest 4:3 picture above the buttons, centred",
    place.height >= place.bar - 2 && place.top + place.height <= place.bar &&
      Math.abs(place.width * 3 - place.height * 4) <= 4 &&
      Math.abs(place.left - (1300 - place.width) / 2) <= 0.5 &&
      place.store === 640 * Math.ceil(place.height / 480),
    JSON.stringify(place),
  );
  const to_page = (x, y) => ({
    x: place.left + (x + 0.5) * (place.width / W),
    y: place.top + (y + 0.5) * (place.height / H),
  });

  let diff = await wait_for_picture(page, shots.world, 10000);
  check("the world picture is the headless one", diff === 0, `${diff} pixels differ`);
  const first_ms = await page.evaluate(() => window.firstPictureMs);
  check("the first picture comes within 1 s", first_ms !== undefined && first_ms < 1000,
        `${first_ms?.toFixed(0)} ms`);

  const audio_before = await page.evaluate(() => Module.orbisduo.audio !== null);
  await page.keyboard.press("Space");
  const oscillator = await page.evaluate(() => Module.orbisduo.audio?.oscillator.type);
  check("the speaker starts with the first key, as a square wave",
        !audio_before && oscillator === "square", `${audio_before}, ${oscillator}`);
  await page.waitForTimeout(1700);
  await page.keyboard.press("Enter");
  diff = await wait_for_picture(page, shots.application, 10000);
  check("the application screen is the headless one", diff === 0, `${diff} pixels differ`);

  // The buttons: the shot and the worksheet picture of the page as it is.
  await page.click("#shot");
  await page.click("#worksheet");
  await page.waitForFunction(() => window.savedPictures.length === 2, null, { timeout: 10000 });
  const [shot_png, sheet] = await saved_pictures(page);
  const shot_diff = saved_differences(shot_png.png, shots.application_plain, PALETTE);
  check("Bild speichern gives a PNG equal to the headless shot",
        /^orbisduo-\d{8}-\d{6}\.png$/.test(shot_png.name) && shot_diff === 0,
        `${shot_png.name}, ${shot_diff} pixels differ`);
  const sheet_diff =
      saved_differences(sheet.png, shots.application_sheet, PRINT_PALETTE, 4 * W, 4 * H);
  check("Arbeitsblatt gives the headless worksheet picture",
        sheet_diff === 0, `${sheet_diff} pixels differ`);
  check("the worksheet picture taken with the shot pairs with it by name",
        sheet.name === shot_png.name.replace(".png", "-arbeitsblatt.png"),
        `${shot_png.name}, ${sheet.name}`);
  diff = await wait_for_picture(page, shots.application, 10000);
  check("the buttons leave the program as it was", diff === 0, `${diff} pixels differ`);

  // The program waits in the menu bar: the page's processor use, measured
  // once the browser has finished compiling the program in the background.
  const cdp = await browser.newBrowserCDPSession();
  await page.waitForTimeout(1500);
  const cpu0 = await renderer_cpu_seconds(cdp);
  const wall0 = Date.now();
  await page.waitForTimeout(3000);
  const idle_share = (await renderer_cpu_seconds(cdp) - cpu0) / ((Date.now() - wall0) / 1000);
  check("waiting for input costs under 5 % of a core", idle_share < 0.05,
        `${(idle_share * 100).toFixed(1)} % of a core`);

  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Enter");
  diff = await wait_for_picture(page, shots.simulation_menu, 10000);
  check("the simulation menu opened by keys is the headless one", diff === 0,
        `${diff} pixels differ`);

  // The run: the windows change from look to look, and traces stay. The
  // looks begin once the run is seen going (two looks apart), however long
  // the page took to get there.
  await page.keyboard.press("Enter");
  const going = await until(async () => {
    const a = await canvas_colours(page);
    await page.waitForTimeout(100);
    return differences(await canvas_colours(page), a, WINDOWS) > 0;
  }, 10000);
  const looks = [];
  for (let i = 0; i < 10; ++i) {
    looks.push(await canvas_colours(page));
    await page.waitForTimeout(100);
  }
  let changes = 0;
  for (let i = 1; i < looks.length; ++i)
    if (differences(looks[i], looks[i - 1], WINDOWS) > 0) changes += 1;
  // Some 40 steps between two looks at 100 %; a loaded host may hold the
  // page for the time between two of them now and then.
  check("the run changes the windows from step to step", going && changes >= 6,
        `${changes} of ${looks.length - 1} looks changed`);
  const traces = await until(async () => {
    const n = differences(await canvas_colours(page), shots.application, WINDOWS);
    return n > 200 ? n : false;
  }, 10000);
  check("the run leaves traces in the windows", traces !== false, `${traces} pixels changed`);

  // Stopped: the picture comes to stand, and stays.
  await page.keyboard.press("Space");
  const frozen = await settled_picture(page, 10000);
  await page.waitForTimeout(300);
  diff = frozen === null ? -1 : differences(await canvas_colours(page), frozen);
  check("the stopped run stands still", diff === 0, `${diff} pixels changed`);

  // "Tabelle": the stopped run's table, a row for each of its steps from
  // 0 on by a quarter day, in the German number form.
  await page.click("#table");
  await page.waitForFunction(() => window.savedPictures.length === 3, null, { timeout: 10000 });
  const table = await page.evaluate(async () => {
    const saved = window.savedPictures[2];
    return { name: saved.name, text: await (await fetch(saved.href)).text() };
  });
  const lines = table.text.split("\n");
  const rows = lines.slice(2, -1);
  const steps_ok = rows.length > 10 && rows.every((row, i) => {
    const fields = row.split(";");
    return fields.length === 25 && Math.abs(Number(fields[0].replace(",", ".")) - 0.25 * i) < 1e-5;
  });
  check("Tabelle gives the run's table, a row for every step",
        /^orbisduo-\d{8}-\d{6}\.csv$/.test(table.name) && lines[0].startsWith("t;Datum;Erde x;") &&
          lines[1] === "# Vereinfachtes System" && steps_ok && lines[lines.length - 1] === "",
        `${table.name}: ${lines.slice(0, 3).join(" | ")} ... ${rows.length} rows`);
  diff = differences(await canvas_colours(page), frozen);
  check("the table's button leaves the program as it was", diff === 0, `${diff} pixels changed`);
  // "Schritt +" takes the frozen run on, a step a click (twenty steps of a
  // quarter day move the traces on by some pixels), "Schritt −" back to
  // where it stopped, pixel for pixel.
  for (let i = 0; i < 20; ++i) await page.click("#step-forward");
  const stepped = await until(async () =>
    differences(await canvas_colours(page), frozen, WINDOWS) > 0, 10000);
  check("Schritt + takes the frozen run on", stepped !== false);
  for (let i = 0; i < 20; ++i) await page.click("#step-back");
  diff = await wait_for_picture(page, frozen, 10000);
  check("Schritt − takes it back to the picture it stopped at", diff === 0,
        `${diff} pixels differ`);
  await page.keyboard.press("Space");
  await page.waitForTimeout(300);

  // The menu by mouse. The windows hold this run's traces, which differ from
  // the headless run's; the menu bar and the opened menu do not.
  const title = to_page(SETTINGS_TITLE.x, SETTINGS_TITLE.y);
  await page.mouse.move(title.x, title.y);
  await page.waitForTimeout(300);
  await page.mouse.click(title.x, title.y);
  const bar = { x0: 0, y0: 0, x1: W - 1, y1: 14 };
  const menu_box = changed_box(shots.before_click, shots.settings_menu);
  await wait_for_picture(page, shots.settings_menu, 10000, bar);
  const menu_look = await canvas_colours(page);
  diff = differences(menu_look, shots.settings_menu, menu_box) +
         differences(menu_look, shots.settings_menu, bar);
  check("the menu opened by mouse is the headless one", menu_box.x1 >= 0 && diff === 0,
        `${diff} pixels differ in the menu bar and the menu ${JSON.stringify(menu_box)}`);

  // A run with the planet symbols and the quadrilateral, each drawn for
  // 10 ms in every step, one after the other, and erased between steps:
  // with the afterglow the canvas, looked at any time, shows both (the
  // Earth's light blue symbol in the heliocentric window, and the white
  // lines of the quadrilateral beyond the white that always stands there),
  // at places that move on. Planet symbols (the settings menu's first line)
  // and the quadrilateral (its third) on, out of the menu, then "Simulation
  // weiter".
  await page.keyboard.press("Enter");
  await page.waitForTimeout(300);
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await page.waitForTimeout(300);
  await page.keyboard.press("Escape");
  await page.waitForTimeout(300);
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("Enter");
  await page.waitForTimeout(300);
  await page.keyboard.press("Enter");
  const run = await look_at_symbols_run(page, () => page.keyboard.press("Space"),
                                        count_in_helio(shots.application, WHITE), 20);
  check("a run shows symbols and quadrilateral together whenever the page is looked at",
        run.with_both === 20, `${run.with_both} of 20 looks`);
  check_symbols_move(run.looks);

  // The program's end: "Datei", its last line "Ende", "Programm beenden".
  for (const key of ["Home", "Enter", "End", "Enter", "ArrowDown", "Enter"]) {
    await page.keyboard.press(key);
    await page.waitForTimeout(200);
  }
  const ended = await page
    .waitForSelector("#ended:not([hidden])", { timeout: 10000 })
    .then(() => true, () => false);
  check("the program's end shows that it ended", ended);

  // A tablet: a tap on a title of the menu bar is a click there.
  const tablet = await browser.newContext({ viewport: { width: 1300, height: 980 }, hasTouch: true });
  const touch_page = await tablet.newPage();
  touch_page.on("pageerror", (e) => failures.push(e.message));
  await touch_page.goto(page_url);
  await wait_for_picture(touch_page, shots.world, 10000);
  await touch_page.keyboard.press("Space");
  await touch_page.waitForTimeout(1700);
  await touch_page.keyboard.press("Enter");
  await wait_for_picture(touch_page, shots.application, 10000);
  // The bar is on the screen a moment before it has put its pointer on the
  // first title; a tap in that moment would count there, as it would for a
  // person tapping that fast.
  await touch_page.waitForTimeout(300);
  await touch_page.touchscreen.tap(title.x, title.y);
  diff = await wait_for_picture(touch_page, shots.tapped_menu, 10000);
  check("a tap opens the menu as a click does", diff === 0, `${diff} pixels differ`);
  await tablet.close();

  // Full screen on a laptop's screen.
  const laptop_page = await browser.newPage({ viewport: { width: 1366, height: 768 } });
  laptop_page.on("pageerror", (e) => failures.push(e.message));
  await laptop_page.goto(page_url);
  await wait_for_picture(laptop_page, shots.world, 10000);
  await check_full_screen(laptop_page, "");
  await laptop_page.close();

  // "Über": the licence and the notices over the program, which sees neither
  // the click on the link nor the keys while they are open: the world
  // picture, which any click or Escape would end, stays.
  const about_page = await browser.newPage({ viewport: { width: 1280, height: 960 } });
  about_page.on("pageerror", (e) => failures.push(e.message));
  await about_page.goto(page_url);
  await wait_for_picture(about_page, shots.world, 10000);
  await about_page.click("#about-link");
  const about = about_page.locator("#ueber");
  const about_text = (await about.isVisible()) ? await about.innerText() : "";
  check("Über shows the licence and the Hershey acknowledgement",
        about_text.includes("Permission is hereby granted") &&
        about_text.includes("originally created by Dr.") &&
        about_text.includes("James Hurt"));
  await about_page.keyboard.press("Escape");
  await about_page.waitForTimeout(300);
  check("Escape closes Über", !(await about.isVisible()));
  diff = differences(await canvas_colours(about_page), shots.world);
  check("the program saw neither the click nor the key", diff === 0, `${diff} pixels differ`);
  await about_page.close();

  // The page's address chooses the language, the real system's date and
  // its planets.
  const english_page = await browser.newPage({ viewport: { width: 1300, height: 980 } });
  english_page.on("pageerror", (e) => failures.push(e.message));
  await english_page.addInitScript(keep_saved_pictures);
  await english_page.goto(page_url + "?lang=en&date=2026-12-01&planets=mercury,jupiter");
  diff = await wait_for_picture(english_page, shots.english_world, 10000);
  const labels = await english_page.evaluate(() =>
    [...document.querySelectorAll("#bar button")].map((b) => b.textContent).join(", "));
  check("the buttons speak English with ?lang=en",
        labels === "Save picture, Worksheet, Table, Step −, Step +, Full screen, Slower, Faster",
        labels);
  const page_texts = await english_page.evaluate(() =>
    [document.getElementById("speed").textContent,
     document.getElementById("about-link").textContent].join(", "));
  check("the speed and the About link speak English too",
        page_texts === "Speed 100 %, About", page_texts);
  // The program names the speed and the worksheet picture in English too.
  await english_page.click("#faster");
  await english_page.waitForFunction(() => document.title !== "orbisduo", null, { timeout: 10000 });
  const faster = await english_page.evaluate(() =>
    [document.title, document.getElementById("speed").textContent].join(", "));
  check("the page's title and speed say Speed", faster === "orbisduo - Speed 200 %, Speed 200 %",
        faster);
  await english_page.click("#slower");
  await english_page.click("#worksheet");
  await english_page.waitForFunction(() => window.savedPictures.length === 1, null,
                                     { timeout: 10000 });
  const english_sheet = await english_page.evaluate(() => window.savedPictures[0].name);
  check("the English worksheet picture is named so",
        /^orbisduo-\d{8}-\d{6}-worksheet\.png$/.test(english_sheet), english_sheet);
  check("with ?lang=en the world picture has the English caption", diff === 0,
        `${diff} pixels differ`);
  await english_page.keyboard.press("Space");
  await english_page.waitForTimeout(1700);
  await english_page.keyboard.press("Enter");
  await english_page.waitForTimeout(500);
  await english_page.keyboard.press("ArrowRight");
  await english_page.keyboard.press("ArrowRight");
  await english_page.keyboard.press("Enter");
  diff = await wait_for_picture(english_page, shots.english_settings, 10000);
  check("with ?lang=en&date=&planets= the settings menu is the headless one of the real system " +
        "with Mercury and Jupiter", diff === 0, `${diff} pixels differ`);

  // One rule for the page and the program: English for exactly ?lang=en.
  const language_cases = [
    ["", "de"], ["?lang=en", "en"], ["?lang=de", "de"], ["?x=1&lang=en", "en"],
    ["?lang=e%6E", "en"], ["?lang=en&lang=de", "en"], ["?lang=de&lang=en", "de"],
    ["?lang=EN", "de"], ["?lang=en%00junk", "de"], ["?lang=en%20", "de"], ["?lang=fr", "de"],
    ["?lang", "de"], ["?lang=%", "de"], ["?Lang=en", "de"],
  ];
  const languages = await english_page.evaluate(
    (cases) => cases.map(([query]) => pageLanguage(query)), language_cases);
  const wrong = language_cases.filter(([, want], i) => languages[i] !== want)
    .map(([query], i) => `${query}: ${languages[i]}`);
  check("the page's language rule gives English for exactly ?lang=en", wrong.length === 0,
        wrong.join(", "));
  check("a good ?date= is not refused",
        await english_page.evaluate(() => document.getElementById("date-refused").hidden));
  check("good ?planets= are not refused",
        await english_page.evaluate(() => document.getElementById("planets-refused").hidden));
  await english_page.close();
  const junk_page = await browser.newPage({ viewport: { width: 1300, height: 980 } });
  junk_page.on("pageerror", (e) => failures.push(e.message));
  await junk_page.goto(page_url + "?lang=en%00junk");
  diff = await wait_for_picture(junk_page, shots.world, 10000);
  const junk_labels = await junk_page.evaluate(() =>
    [...document.querySelectorAll("#bar button")].map((b) => b.textContent).join(", "));
  check("with ?lang=en%00junk the buttons and the program are German alike",
        diff === 0 &&
            junk_labels ===
                "Bild speichern, Arbeitsblatt, Tabelle, Schritt −, Schritt +, Vollbild, Langsamer, " +
                "Schneller",
        `${diff} pixels differ from the German world picture; buttons: ${junk_labels}`);
  await junk_page.close();

  // A date and planets the program does not take are named on the page, and
  // the program starts without them, as it does without ?date= and
  // ?planets=.
  const bad_date_page = await browser.newPage({ viewport: { width: 1300, height: 980 } });
  bad_date_page.on("pageerror", (e) => failures.push(e.message));
  await bad_date_page.goto(page_url + "?date=2101-01-01&planets=pluto,mars");
  diff = await wait_for_picture(bad_date_page, shots.world, 5000);
  const [refused, planets_refused] = await bad_date_page.evaluate(() =>
    ["date-refused", "planets-refused"].map((id) => {
      const line = document.getElementById(id);
      return line.hidden ? "" : line.textContent;
    }));
  check("a bad ?date= is said on the page, and the program starts without it",
        diff === 0 && refused.startsWith("?date=2101-01-01 ist kein Datum von 1900-01-01 bis"),
        `${diff} pixels differ from the world picture; the page says: ${refused}`);
  check("bad ?planets= are said on the page",
        planets_refused.startsWith("?planets=pluto,mars nennt keinen inneren"), planets_refused);
  await bad_date_page.close();

  check("the page reports no errors", failures.length === 0, failures.join(" | "));
} finally {
  await browser.close();
}

process.exit(summary());
