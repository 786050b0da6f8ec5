// The calculation as a user makes it on the page: the four boxes typed, the button clicked, the
// six figures or the message read back; a failed calculation keeps the last figures.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { boxClosed, browserForSuite, browsers, launch, openBox, outputs, pageFiles, readBoxes,
  serve, setBox } from './harness.js';

const fill = 'Ошибка. Заполните начальные данные';

// Each row runs after the ones above it on the same page: `figures` are what the six boxes show
// afterwards, the last successful figures where the row fails.
const worked = { ru: ['20000', '15000', '12000', '4000', '8000', '-0,75'],
                 en: ['20000', '15000', '12000', '4000', '8000', '-0.75'] };
const fractional = ['30006', '23006', '11006', '15651,221420499', '19000', '-2,66696299588843'];
const rows = {
  'ru-RU': [
    { inputs: ['1000', '20', '5000', '3000'], figures: worked.ru },
    { inputs: ['abc', '1', '1', '1'], error: "'abc' is not a valid floating point value.",
      figures: worked.ru },
    { inputs: ['12.5', '1', '1', '1'], error: "'12.5' is not a valid floating point value.",
      figures: worked.ru },
    { inputs: ['10', '10', '12,5', '1'], error: "'12,5' is not a valid integer value.",
      figures: worked.ru },
    { inputs: ['10', '10', '100', ' '], error: "' ' is not a valid integer value.",
      figures: worked.ru },
    { inputs: ['100', '10', '100', '500'], error: 'Floating point division by zero.',
      figures: worked.ru },
    { inputs: ['100', '10', '100', '0'], error: 'Invalid floating point operation.',
      figures: worked.ru },
    { inputs: ['1e200', '1e200', '1', '1'], error: 'Floating point overflow.',
      figures: worked.ru },
    { inputs: ['abc', '', '1', '1'], message: fill, figures: worked.ru },
    // A user's markup is shown as the text it is.
    { inputs: ['<b>x</b>', '1', '1', '1'],
      error: "'<b>x</b>' is not a valid floating point value.", figures: worked.ru },
    { inputs: ['2500,5', '12', '7000', '12000'], figures: fractional },
  ],
  'en-US': [
    { inputs: ['1000', '20', '5000', '3000'], figures: worked.en },
    { inputs: ['1000,5', '20', '5000', '3000'],
      error: "'1000,5' is not a valid floating point value.", figures: worked.en },
  ],
};

for (const name of browsers) {
  for (const [locale, table] of Object.entries(rows)) {
    describe(`figures in ${name}, ${locale}`, () => {
      let page;
      const suite = browserForSuite(name, { locale });
      before(async () => {
        page = await suite.open();
      });

      for (const row of table) {
        const label = row.inputs.map((text) => JSON.stringify(text)).join(' ');
        test(label, async () => {
          for (const [i, text] of row.inputs.entries()) await setBox(page, `Edit${i + 1}`, text);
          await page.click('#Button1');
          if (row.error || row.message) {
            const box = await openBox(page);
            assert.equal(box.text, row.error ?? row.message);
            assert.equal(box.caption, 'breakeven');
            assert.equal(box.stopIcon, Boolean(row.error));
            assert.equal(box.markup, 0);
            await page.keyboard.press('Enter');
            await boxClosed(page);
          }
          assert.deepEqual(await readBoxes(page, outputs), row.figures);
          assert.deepEqual(page.errors, []);
        });
      }
    });
  }
}

// The separator is read again when the browser announces a change of its languages, and the next
// click uses the new one. Only Chromium can change a page's locale while it runs.
if (browsers.includes('chrome')) {
  test('a change of language takes effect at the next click in chrome', async () => {
    const server = await serve(pageFiles());
    const session = await launch('chrome', { locale: 'ru-RU' });
    try {
      const page = await session.open(server.url('/breakeven/index.html'));
      for (const [i, text] of ['1000', '20', '5000', '3000'].entries())
        await setBox(page, `Edit${i + 1}`, text);
      await page.click('#Button1');
      assert.equal((await readBoxes(page, ['Edit10']))[0], '-0,75');
      await page.cdp.send('Emulation.setLocaleOverride', {});
      await page.cdp.send('Emulation.setLocaleOverride', { locale: 'en-US' });
      await page.click('#Button1');
      assert.equal((await readBoxes(page, ['Edit10']))[0], '-0,75', 'before the announcement');
      await page.evaluate(() => window.dispatchEvent(new Event('languagechange')));
      await page.click('#Button1');
      assert.equal((await readBoxes(page, ['Edit10']))[0], '-0.75');
    } finally {
      await session.close();
      await server.close();
    }
  });
}
