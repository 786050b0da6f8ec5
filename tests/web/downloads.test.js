// The two downloads as users get them: the single file opened from the disk asks for nothing
// from anywhere, and the site served as files runs under its Content-Security-Policy with no
// violation; in both the worked example gives its figures.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { browsers, launch, outputs, readBoxes, serve, setBox } from './harness.js';

const single = process.env.BREAKEVEN_WEB_SINGLE;
const site = process.env.BREAKEVEN_WEB_SITE;
const figures = ['20000', '15000', '12000', '4000', '8000', '-0,75'];

async function workedExample(page) {
  for (const [i, text] of ['1000', '20', '5000', '3000'].entries())
    await setBox(page, `Edit${i + 1}`, text);
  await page.click('#Button1');
  return readBoxes(page, outputs);
}

// Every address the page asks for, and every breach of its policy, from before its first script.
async function watch(page) {
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.evaluateOnNewDocument(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation',
      (event) => window.violations.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
  return requests;
}

for (const name of browsers) {
  describe(`downloads in ${name}`, () => {
    let session;
    let server;
    before(async () => {
      session = await launch(name, { locale: 'ru-RU' });
      const names = await readdir(site);
      const files = Object.fromEntries(names.map((file) => [file, join(site, file)]));
      server = await serve(files);
    });
    after(async () => {
      await session?.close();
      await server?.close();
    });

    test('the single file works from the disk with the network off', async () => {
      const page = await session.browser.newPage();
      if (name === 'chrome') await page.setOfflineMode(true);
      const requests = await watch(page);
      await session.open(pathToFileURL(single).href, { page });
      assert.deepEqual(await workedExample(page), figures);
      assert.equal(await page.title(), 'breakeven');
      assert.deepEqual(requests.filter((url) => !/^(file|data):/.test(url)), []);
      assert.deepEqual(await page.evaluate(() => window.violations), []);
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    test('the site runs under its policy', async () => {
      const page = await session.browser.newPage();
      const requests = await watch(page);
      await session.open(server.url('/breakeven/'), { page });
      assert.deepEqual(await workedExample(page), figures);
      assert.ok(await page.$eval('.caption .icon',
                                 (icon) => icon.complete && icon.naturalWidth > 0),
                'the caption shows the icon');
      const origin = new URL(server.url('/')).origin;
      assert.deepEqual(requests.filter((url) => new URL(url).origin !== origin &&
                                                 !url.startsWith('data:')), []);
      assert.deepEqual(await page.evaluate(() => window.violations), []);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  });
}
