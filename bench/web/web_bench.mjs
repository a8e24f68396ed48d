// The page's figures, each against a baseline measured in the same run:
//  - start-up: the time from navigation to the first frame that shows the window, against a
//    page whose Emscripten program only returns from main (the frame after main has returned),
//    each loaded afresh with the cache off, alternately, in the same headless Chromium;
//  - size: the program's .wasm and script compressed as a server sends them (gzip -9, Brotli);
//  - Calc: the time of a press of Calc, from the click to the rate shown, in the page.

import {readFile} from 'node:fs/promises';
import path from 'node:path';
import zlib from 'node:zlib';
import {Keys, launch, serve} from '../../tests/web/harness.mjs';

const loads = Number(process.env.QUENDAL_BENCH_LOADS ?? 31);
const presses = Number(process.env.QUENDAL_BENCH_PRESSES ?? 500);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1,
  Math.floor(q * values.length))];

// The frame that shows the window: the first after the form's element is shown.
function watchForm() {
  new MutationObserver((changes, observer) => {
    if (document.querySelector('.quendal-form:not([hidden])')) {
      observer.disconnect();
      requestAnimationFrame(() => {
        window.shownAt = performance.now();
      });
    }
  }).observe(document, {subtree: true, childList: true, attributes: true});
}

// The frame after the baseline's main has returned.
function watchMain() {
  window.Module = {postRun: [() => requestAnimationFrame(() => {
    window.shownAt = performance.now();
  })]};
}

async function timeLoad(browser, url, watch) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  await page.evaluateOnNewDocument(watch);
  await page.goto(url);
  await page.waitForFunction(() => window.shownAt !== undefined, {polling: 5});
  const shown = await page.evaluate(() => window.shownAt);
  await page.close();
  return shown;
}

async function compressed(dir, names) {
  let gzip = 0;
  let brotli = 0;
  let raw = 0;
  for (const name of names) {
    const bytes = await readFile(path.join(dir, name));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, {level: 9}).length;
    brotli += zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}).length;
  }
  return {raw, gzip, brotli};
}

async function calcTimes(browser, origin) {
  const page = await browser.newPage();
  await page.goto(`${origin}/index.html`);
  await page.waitForSelector('.quendal-form:not([hidden])');
  const keys = await Keys.of(page);
  await keys.escape();
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await keys.escape();
  await page.type('.quendal-edit', '7.5');
  const times = await page.evaluate((count) => {
    const calc = [...document.querySelectorAll('.quendal-button')].find((node) => node.textContent === 'Calc');
    const result = [];
    for (let press = 0; press < count; ++press) {
      const start = performance.now();
      calc.click();
      result.push(performance.now() - start);
    }
    return result;
  }, presses);
  await page.close();
  return times;
}

const kb = (bytes) => (bytes / 1024).toFixed(1);

async function main() {
  const web = process.env.QUENDAL_WEB_DIR;
  const bare = process.env.QUENDAL_BARE_DIR;
  const program = await serve(web);
  const baseline = await serve(bare);
  const {browser, close} = await launch();
  try {
    // One load of each first, so that neither pays for the browser's own first start.
    await timeLoad(browser, `${program.origin}/index.html`, watchForm);
    await timeLoad(browser, `${baseline.origin}/bare.html`, watchMain);
    const ours = [];
    const theirs = [];
    for (let load = 0; load < loads; ++load) {
      ours.push(await timeLoad(browser, `${program.origin}/index.html`, watchForm));
      theirs.push(await timeLoad(browser, `${baseline.origin}/bare.html`, watchMain));
    }
    const ratio = median(ours) / median(theirs);
    // The quartiles show the spread: the frame after main sometimes waits for the display's next
    // tick, the baseline's in a good part of its loads.
    const quartiles = (values) => `${quantile(values, 0.25).toFixed(1)}–${quantile(values, 0.75).toFixed(1)}`;
    console.log(`start-up: window shown after ${median(ours).toFixed(1)} ms (quartiles ${quartiles(ours)}), ` +
      `baseline's main returned and shown after ${median(theirs).toFixed(1)} ms (${quartiles(theirs)}) ` +
      `(medians of ${loads}): ratio ${ratio.toFixed(3)}`);
    const size = await compressed(web, ['Quendal.wasm', 'Quendal.js']);
    const bareSize = await compressed(bare, ['bare-main.wasm', 'bare-main.js']);
    console.log(`size: Quendal.wasm + Quendal.js ${kb(size.raw)} KB, ${kb(size.gzip)} KB gzip -9, ` +
      `${kb(size.brotli)} KB Brotli (baseline ${kb(bareSize.gzip)} KB gzip -9)`);
    const times = await calcTimes(browser, program.origin);
    console.log(`Calc: median ${median(times).toFixed(3)} ms, 99th percentile ` +
      `${quantile(times, 0.99).toFixed(3)} ms, slowest ${Math.max(...times).toFixed(3)} ms (${presses} presses)`);
  } finally {
    await close();
    await program.close();
    await baseline.close();
  }
}

await main();
