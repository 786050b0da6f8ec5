// Pictures of the page in Chromium after the worked example, at device pixel ratios 1 and 2:
//   node screenshot.js OUTPUT_DIRECTORY [PAGE_URL]
// with BREAKEVEN_WEB_PAGE and BREAKEVEN_WEB_PROGRAM naming the page, as for the tests, or the
// address of a page to take instead (a file:// address of the single-file page, say).
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { launch, pageFiles, serve, setBox } from './harness.js';

const [output = '.', address] = process.argv.slice(2);
await mkdir(output, { recursive: true });
const server = address ? null : await serve(pageFiles());
const session = await launch('chrome', { locale: 'ru-RU' });
try {
  for (const ratio of [1, 2]) {
    const page = await session.open(address ?? server.url('/breakeven/index.html'),
                                    { viewport: { width: 640, height: 600, deviceScaleFactor: ratio } });
    for (const [i, text] of ['1000', '20', '5000', '3000'].entries())
      await setBox(page, `Edit${i + 1}`, text);
    await page.click('#Button1');
    // The pointer at rest on a hinted label, its hint shown.
    const label = await (await page.$('#Label11')).boundingBox();
    await page.mouse.move(label.x + 40, label.y + label.height / 2);
    await page.waitForSelector('#hint-Label11:not([hidden])');
    const file = join(output, `page-${ratio}x.png`);
    await page.screenshot({ path: file });
    console.log(file);
    await page.close();
  }
} finally {
  await session.close();
  await server?.close();
}
