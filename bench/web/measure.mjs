// Times the page against its yardstick in headless Chromium and Firefox: from navigation to the
// window shown (first contentful paint), to interactive (the focus in the first box, as the
// program puts it there at start) and to the first figure (the worked example typed at once and
// the button clicked, until the revenue is painted); then one calculation (a click of the button
// with the example's texts). Each page is opened afresh, in a new browser context, page and
// yardstick taking turns so that the machine's noise falls on both.
//
// node measure.mjs RUNS PAGE.html YARDSTICK.html PAGE-SITE/ YARDSTICK-SITE/
// The single files are opened from the disk, the folders served from 127.0.0.1 by this script.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

const [runs, pageFile, yardstickFile, pageSite, yardstickSite] = process.argv.slice(2);

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
  '.css': 'text/css', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json' };
// /page/… and /yardstick/… from their folders, nothing else.
const folders = { page: resolve(pageSite), yardstick: resolve(yardstickSite) };
const server = createServer(async (request, response) => {
  const [, folder, ...rest] = new URL(request.url, 'http://x').pathname.split('/');
  const name = rest.join('/') || 'index.html';
  if (!folders[folder] || name.includes('..')) return response.writeHead(404).end();
  try {
    const body = await readFile(join(folders[folder], name));
    response.writeHead(200, { 'Content-Type': types[extname(name)] ?? 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((ready) => server.listen(0, '127.0.0.1', ready));
const served = (folder) => `http://127.0.0.1:${server.address().port}/${folder}/`;
const comparisons = [
  { name: 'from a file', page: pathToFileURL(resolve(pageFile)).href,
    yardstick: pathToFileURL(resolve(yardstickFile)).href },
  { name: 'served', page: served('page'), yardstick: served('yardstick') },
];

// Runs in the page before its own scripts.
function instrument() {
  const marks = {};
  window.breakevenBench = marks;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name === 'first-contentful-paint') marks.shown = entry.startTime;
    }
  }).observe({ type: 'paint', buffered: true });
  const painted = (then) => requestAnimationFrame(() => setTimeout(then));
  const example = ['1000', '20', '5000', '3000'];
  function calculate() {
    example.forEach((text, i) => {
      const box = document.getElementById(`Edit${i + 1}`);
      box.value = text;
      box.dispatchEvent(new Event('input', { bubbles: true }));
    });
    document.getElementById('Button1').click();
    painted(() => {
      marks.figure = performance.now();
      marks.revenue = document.getElementById('Edit5').value;
      marks.done = true;
    });
  }
  function check() {
    if (marks.interactive !== undefined) return;
    if (document.activeElement?.id === 'Edit1' && document.getElementById('Button1')) {
      marks.interactive = performance.now();
      setTimeout(calculate);
    }
  }
  document.addEventListener('focusin', check, true);
  new MutationObserver(check).observe(document, { childList: true, subtree: true });
}

// Clicks the button with the example's texts for a while: the time of one click.
function clickTime() {
  const button = document.getElementById('Button1');
  let clicks = 0;
  const start = performance.now();
  while (performance.now() - start < 300) {
    for (let i = 0; i < 100; ++i) button.click();
    clicks += 100;
  }
  return ((performance.now() - start) / clicks) * 1000;  // microseconds
}

async function launch(browser) {
  const quiet = ['--disable-background-networking', '--disable-component-update',
    '--no-first-run', '--disable-sync', '--disable-quic'];
  const root = process.getuid?.() === 0;
  if (browser === 'firefox') {
    return puppeteer.launch({ browser: 'firefox', protocol: 'webDriverBiDi', headless: true,
      executablePath: process.env.BREAKEVEN_FIREFOX ?? '/usr/bin/firefox-esr' });
  }
  return puppeteer.launch({ browser: 'chrome', headless: true,
    executablePath: process.env.BREAKEVEN_CHROMIUM ?? '/usr/bin/chromium',
    args: [...quiet, ...(root ? ['--no-sandbox'] : [])] });
}

async function measureOnce(browser, url, withClicks) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 800, height: 600 });
    await page.evaluateOnNewDocument(instrument);
    await page.goto(url);
    await page.waitForFunction(() => window.breakevenBench?.done, { timeout: 20000 });
    const marks = await page.evaluate(() => window.breakevenBench);
    if (marks.revenue !== '20000') throw new Error(`${url}: the revenue shown is "${marks.revenue}"`);
    if (withClicks) marks.click = await page.evaluate(clickTime);
    return marks;
  } finally {
    await context.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const spread = (values) => `${Math.min(...values).toFixed(1)}-${Math.max(...values).toFixed(1)}`;

function report(name, page, yardstick) {
  console.log(`  ${name}: page | yardstick | ratio, medians (min-max) of ${page.length}`);
  for (const mark of ['shown', 'interactive', 'figure', 'click']) {
    const values = (samples) => samples.map((s) => s[mark]).filter((v) => v !== undefined);
    const cell = (samples) => `${median(values(samples)).toFixed(1)} (${spread(values(samples))})`;
    const ratio = median(values(page)) / median(values(yardstick));
    const unit = mark === 'click' ? 'µs per calculation' : 'ms from navigation';
    console.log(`    ${mark.padEnd(11)} ${cell(page).padEnd(20)} ${cell(yardstick).padEnd(20)} ` +
                `${ratio.toFixed(2)}  ${unit}`);
  }
}

try {
  for (const browserName of ['chrome', 'firefox']) {
    const browser = await launch(browserName);
    try {
      console.log(`${browserName} ${await browser.version()}`);
      for (const { name, page, yardstick } of comparisons) {
        // One run of each that is not counted: the browser's own first-use costs.
        await measureOnce(browser, page, false);
        await measureOnce(browser, yardstick, false);
        const samples = { page: [], yardstick: [] };
        for (let run = 0; run < Number(runs); ++run) {
          samples.page.push(await measureOnce(browser, page, run < 3));
          samples.yardstick.push(await measureOnce(browser, yardstick, run < 3));
        }
        report(name, samples.page, samples.yardstick);
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
