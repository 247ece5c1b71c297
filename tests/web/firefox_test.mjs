// The browser version in Debian's firefox-esr, driven over WebDriver BiDi by
// puppeteer-core: the page opens from a file:// URL, shows the world picture
// and the application screen as the headless program does, saves the shot
// the headless program takes, and shows a run's symbols and quadrilateral
// together whenever it is looked at, moving on.
//
// Usage: node firefox_test.mjs   (FIREFOX overrides the firefox-esr on PATH).
// Prints one line per check and closes with "N passed, N failed"; exits 0
// when all passed.

import puppeteer from "puppeteer-core";

import {
  browser_path, check, check_full_screen, check_symbols_move, count_in_helio, headless_shots,
  keep_saved_pictures, look_at_symbols_run, page_url, PALETTE, saved_pictures, saved_differences,
  sleep, summary, TO_APPLICATION, wait_for_picture, WHITE,
} from "./common.mjs";


// Through the title screens to the application screen; the symbols and the
// quadrilateral switched on in the Einstellung menu, then a run.
const script = `${TO_APPLICATION}quit
`;
const shots = headless_shots(script, ["world", "application", "application_plain"]);

const browser = await puppeteer.launch({
  browser: "firefox",
  protocol: "webDriverBiDi",
  executablePath: browser_path("FIREFOX", "firefox-esr", "firefox"),
  headless: true,
  extraPrefsFirefox: { "browser.shell.checkDefaultBrowser": false },
});
const failures = [];
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1300, height: 980 });
  page.on("pageerror", (e) => failures.push(e.message));
  await page.evaluateOnNewDocument(keep_saved_pictures);
  await page.goto(page_url);

  let diff = await wait_for_picture(page, shots.world, 10000);
  check("firefox: the world picture is the headless one", diff === 0, `${diff} pixels differ`);
  await page.keyboard.press(" ");
  await sleep(1700);
  await page.keyboard.press("Enter");
  diff = await wait_for_picture(page, shots.application, 10000);
  check("firefox: the application screen is the headless one", diff === 0,
        `${diff} pixels differ`);

  await page.click("#shot");
  await page.waitForFunction(() => window.savedPictures.length === 1, { timeout: 10000 });
  const [shot] = await saved_pictures(page);
  const shot_diff = saved_differences(shot.png, shots.application_plain, PALETTE);
  check("firefox: Bild speichern gives a PNG equal to the headless shot", shot_diff === 0,
        `${shot.name}, ${shot_diff} pixels differ`);

  // Einstellung: symbols and quadrilateral on; Simulation Neu.
  for (const key of ["ArrowRight", "ArrowRight", "Enter", "Enter", "ArrowDown", "ArrowDown",
                     "Enter", "Escape", "ArrowLeft", "Enter", "Enter"]) {
    await page.keyboard.press(key);
    await sleep(150);
  }
  const run = await look_at_symbols_run(page, () => page.keyboard.press(" "),
                                        count_in_helio(shots.application, WHITE), 20);
  check("firefox: a run shows symbols and quadrilateral together whenever looked at",
        run.with_both === 20, `${run.with_both} of 20 looks`);
  check_symbols_move(run.looks, "firefox: ");
  const laptop_page = await browser.newPage();
  await laptop_page.setViewport({ width: 1366, height: 768 });
  laptop_page.on("pageerror", (e) => failures.push(e.message));
  await laptop_page.goto(page_url);
  await wait_for_picture(laptop_page, shots.world, 10000);
  await check_full_screen(laptop_page, "firefox: ");
  await laptop_page.close();
  check("firefox: the page reports no errors", failures.length === 0, failures.join(" | "));
} finally {
  await browser.close();
}

process.exit(summary());
