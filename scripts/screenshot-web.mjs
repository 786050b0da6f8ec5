// Takes a picture of the page in headless Chromium after the README's worked example, typed as a
// user types it, in the Russian locale: screenshot-web.mjs PAGE.html OUT.png [DEVICE-PIXEL-RATIO]
import { pathToFileURL } from 'node:url';
import { resolve } from 'node:path';
import puppeteer from 'puppeteer-core';

const [pageFile, out, ratio = '1'] = process.argv.slice(2);
const root = process.getuid?.() === 0;
const browser = await puppeteer.launch({
  browser: 'chrome',
  headless: true,
  executablePath: process.env.BREAKEVEN_CHROMIUM ?? '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--no-first-run',
    '--disable-sync', '--disable-quic', ...(root ? ['--no-sandbox'] : [])],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 640, height: 500, deviceScaleFactor: Number(ratio) });
  const session = await page.createCDPSession();
  await session.send('Emulation.setLocaleOverride', { locale: 'ru-RU' });
  await page.goto(pathToFileURL(resolve(pageFile)).href);
  await page.waitForSelector('#Edit10');
  for (const [box, text] of [['Edit1', '1000'], ['Edit2', '20'], ['Edit3', '5000'],
    ['Edit4', '3000']]) {
    await page.click(`#${box}`);
    await page.keyboard.type(text);
  }
  await page.click('#Button1');
  const critical = await page.$eval('#Edit10', (box) => box.value);
  if (critical !== '-0,75') throw new Error(`the critical number of buyers reads "${critical}"`);
  // The window with a margin of the page around it.
  const frame = await (await page.$('.window')).boundingBox();
  const margin = 12;
  await page.screenshot({ path: out, clip: { x: frame.x - margin, y: frame.y - margin,
    width: frame.width + 2 * margin, height: frame.height + 2 * margin } });
} finally {
  await browser.close();
}
