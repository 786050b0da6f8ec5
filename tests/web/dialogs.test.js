// The fill message and the error box: modal dialogs captioned with the application title (the
// page's own title, from its file name), the stop icon on the error box only, one OK that Enter,
// Esc and a click close, the text wrapped at half the page's width, and the focus given back to
// the control that had it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { boxClosed, browsers, focusedId, launch, openBox, pageFiles, serve, setBox }
  from './harness.js';

const closings = {
  Enter: (page) => page.keyboard.press('Enter'),
  Escape: (page) => page.keyboard.press('Escape'),
  'a click on OK': (page) => page.click('dialog.box button'),
};

const titles = [
  ['/breakeven/index.html', 'breakeven'],
  ['/breakeven/', 'breakeven'],
  ['/', 'breakeven'],
  ['/tools/ABC.DEF.html', 'Abc'],
  ['/Calc.html', 'Calc'],
  ['/calc.html', 'calc'],
];

for (const name of browsers) {
  describe(`message boxes in ${name}`, () => {
    let server;
    let session;
    before(async () => {
      server = await serve(pageFiles());
      session = await launch(name, { locale: 'ru-RU' });
    });
    after(async () => {
      await session?.close();
      await server?.close();
    });

    for (const [path, title] of titles) {
      test(`the page at ${path} is titled ${title}, and so are its boxes`, async () => {
        const page = await session.open(server.url(path));
        assert.equal(await page.title(), title);
        await page.click('#Button1');
        assert.equal((await openBox(page)).caption, title);
        await page.close();
      });
    }

    for (const [closing, close] of Object.entries(closings)) {
      test(`the fill message is modal and ${closing} closes it`, async () => {
        const page = await session.open(server.url('/breakeven/index.html'));
        await page.click('#Button1');
        const box = await openBox(page);
        assert.deepEqual(box, { role: 'alertdialog', caption: 'breakeven',
                                text: 'Ошибка. Заполните начальные данные', stopIcon: false,
                                modal: true, okFocused: true, markup: 0 });
        // The window under it takes nothing.
        await page.click('#Edit1');
        assert.equal(await page.$eval('dialog.box button', (ok) => ok === document.activeElement),
                     true);
        await close(page);
        await boxClosed(page);
        assert.equal(await focusedId(page), 'Button1');
        await page.close();
      });
    }

    test('a damaged form description is a start-up error, and no window shows', async () => {
      const program = process.env.BREAKEVEN_WEB_DAMAGED;
      const damaged = await serve(pageFiles({ ...process.env, BREAKEVEN_WEB_PROGRAM: program }));
      try {
        const page = await session.browser.newPage();
        await page.goto(damaged.url('/tools/breakeven.html'));
        const box = await openBox(page);
        assert.equal(box.caption, 'Application Error');
        assert.equal(box.stopIcon, true);
        assert.equal(box.text,
                     'Exception EFormError in module breakeven.html at 00000000.\r\n' +
                     'Form description, line 6, column 3: the control Label1 has no place.\r\n');
        assert.equal(await page.$('.window'), null);
        await page.keyboard.press('Enter');
        await boxClosed(page);
        await page.close();
      } finally {
        await damaged.close();
      }
    });

    test('a right-to-left text is isolated in the message, copied without the marks', async () => {
      const page = await session.open(server.url('/breakeven/index.html'));
      await setBox(page, 'Edit1', 'אב');
      for (const id of ['Edit2', 'Edit3', 'Edit4']) await setBox(page, id, '1');
      await page.click('#Button1');
      const plain = "'אב' is not a valid floating point value.";
      assert.equal((await openBox(page)).text,
                   "'\u2068אב\u2069' is not a valid floating point value.");
      // Nothing selected: Ctrl+C copies the whole message.
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyC');
      await page.keyboard.up('Control');
      await page.keyboard.press('Enter');
      await boxClosed(page);
      await setBox(page, 'Edit2', '');
      await page.keyboard.down('Control');
      await page.keyboard.press('KeyV');
      await page.keyboard.up('Control');
      assert.equal(await page.$eval('#Edit2', (box) => box.value), plain);
      await page.close();
    });

    test('the error box wraps a long text at half the page width', async () => {
      const page = await session.open(server.url('/breakeven/index.html'));
      const long = 'abcdefghij'.repeat(30);
      await setBox(page, 'Edit1', long);
      for (const id of ['Edit2', 'Edit3', 'Edit4']) await setBox(page, id, '1');
      await page.keyboard.press('Tab');
      await page.keyboard.press(' ');
      const box = await openBox(page);
      assert.equal(box.text, `'${long}' is not a valid floating point value.`);
      assert.equal(box.stopIcon, true);
      const [width, height, lineHeight] = await page.$eval('dialog.box .text', (text) => {
        const line = parseFloat(getComputedStyle(text).fontSize);
        return [text.getBoundingClientRect().width, text.getBoundingClientRect().height, line];
      });
      assert.ok(width <= 400, `the text is ${width} px wide in a page of 800`);
      assert.ok(height > 3 * lineHeight, `the text is ${height} px high`);
      await page.keyboard.press('Enter');
      await boxClosed(page);
      assert.equal(await focusedId(page), 'Button1');
      await page.close();
    });

    test('a box taller than the page opens at its text\'s start, caption and OK in view', async () => {
      const page = await session.open(server.url('/breakeven/index.html'),
        { viewport: { width: 800, height: 200 } });
      await setBox(page, 'Edit1', 'abcdefghij'.repeat(100));
      for (const id of ['Edit2', 'Edit3', 'Edit4']) await setBox(page, id, '1');
      await page.keyboard.press('Tab');
      await page.keyboard.press(' ');
      await openBox(page);
      // Each part's top and bottom against the inside of the box's border; the gaps left above
      // the caption and below OK's row, where scrolled text would show.
      const places = () => page.$eval('dialog.box', (box) => {
        const frame = box.getBoundingClientRect();
        const top = frame.top + box.clientTop;
        const bottom = top + box.clientHeight;
        const place = (selector) => {
          const part = box.querySelector(selector).getBoundingClientRect();
          return { top: part.top - top, bottom: bottom - part.bottom };
        };
        return { caption: place('.caption'), text: place('.text'), ok: place('button'),
          row: place('.buttons'), belowPage: frame.bottom - innerHeight,
          scrolls: box.scrollHeight > box.clientHeight };
      });
      const opened = await places();
      assert.ok(opened.scrolls, `the fixture fits the box: ${JSON.stringify(opened)}`);
      assert.ok(opened.belowPage <= 0, `the box ends below the page: ${JSON.stringify(opened)}`);
      for (const part of ['caption', 'ok'])
        assert.ok(opened[part].top >= 0 && opened[part].bottom >= 0,
          `${part} out of view: ${JSON.stringify(opened)}`);
      assert.ok(opened.text.top > opened.caption.top, `the text's start is out of view: ${JSON.stringify(opened)}`);
      assert.ok(Math.abs(opened.row.bottom) < 0.5, `text shows below OK: ${JSON.stringify(opened)}`);
      // The keys on OK scroll the text to its end, OK still in view.
      await page.keyboard.press('End');
      await page.waitForFunction(() => {
        const box = document.querySelector('dialog.box');
        return box.scrollTop + box.clientHeight >= box.scrollHeight - 1;
      });
      const scrolled = await places();
      assert.ok(scrolled.ok.top >= 0 && scrolled.ok.bottom >= 0, JSON.stringify(scrolled));
      assert.ok(Math.abs(scrolled.caption.top) < 0.5, `text shows above the caption: ${JSON.stringify(scrolled)}`);
      assert.ok(Math.abs(scrolled.row.bottom) < 0.5, `text shows below OK: ${JSON.stringify(scrolled)}`);
      await page.close();
    });
  });
}
