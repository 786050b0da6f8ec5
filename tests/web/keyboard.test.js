// Focus and keys as on the desktop: the focus in Edit1 at start, eleven tab stops that wrap, the
// whole text selected on entry by the keyboard and a caret on a click, Enter and Space on the
// button only, Esc doing nothing, read-only boxes that select and copy and refuse every change,
// pastes of one line, and every box named by its label.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { boxClosed, browsers, focusedId, freshPageForEachTest, launch, openBox, outputs, pageFiles,
  readBoxes, serve, setBox } from './harness.js';

const tabOrder = ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Button1', ...outputs];

function selection(page, id) {
  return page.$eval('#' + id, (box) => [box.selectionStart, box.selectionEnd]);
}

async function chord(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

// A real paste of `text`: copied from a box of the test's own by the keyboard, so that the
// browser's clipboard holds it, then pasted into the box `id` by the keyboard.
async function pasteInto(page, id, text) {
  await page.evaluate((text) => {
    const source = document.createElement('textarea');
    source.id = 'clipboard-source';
    source.value = text;
    document.body.appendChild(source);
    source.focus();
    source.select();
  }, text);
  await chord(page, 'KeyC');
  await page.$eval('#clipboard-source', (source) => source.remove());
  await page.focus('#' + id);
  await chord(page, 'KeyV');
}

async function fillExample(page) {
  for (const [i, text] of ['1000', '20', '5000', '3000'].entries())
    await setBox(page, `Edit${i + 1}`, text);
}

for (const name of browsers) {
  describe(`keyboard in ${name}`, () => {
    let page;
    freshPageForEachTest(name, (opened) => { page = opened; });

    test('starts with empty boxes, the button enabled and the focus in Edit1', async () => {
      assert.equal(await focusedId(page), 'Edit1');
      assert.deepEqual(await readBoxes(page, tabOrder.filter((id) => id !== 'Button1')),
                       Array(10).fill(''));
      assert.equal(await page.$eval('#Button1', (button) => button.disabled), false);
    });

    test('Tab and Shift+Tab go through the eleven stops and wrap', async () => {
      const forwards = [];
      for (let i = 0; i < 11; ++i) {
        await page.keyboard.press('Tab');
        forwards.push(await focusedId(page));
      }
      assert.deepEqual(forwards, [...tabOrder.slice(1), 'Edit1']);
      const backwards = [];
      for (let i = 0; i < 11; ++i) {
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        backwards.push(await focusedId(page));
      }
      assert.deepEqual(backwards, [...tabOrder].reverse());
    });

    test('entry by the keyboard selects the whole text, a click places the caret', async () => {
      await page.keyboard.type('12345');
      await page.keyboard.press('Tab');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.deepEqual(await selection(page, 'Edit1'), [0, 5]);
      await page.click('#Edit2');
      await page.click('#Edit1');
      const [start, end] = await selection(page, 'Edit1');
      assert.equal(start, end);
    });

    test('the window activated again gives the focus back, its text selected', async () => {
      await setBox(page, 'Edit2', '123');
      assert.deepEqual(await selection(page, 'Edit2'), [3, 3]);
      await page.evaluate(() => {
        window.dispatchEvent(new FocusEvent('blur'));
        document.activeElement.blur();
        window.dispatchEvent(new FocusEvent('focus'));
      });
      assert.equal(await focusedId(page), 'Edit2');
      assert.deepEqual(await selection(page, 'Edit2'), [0, 3]);
    });

    test('Enter in a box and Esc do nothing; Enter and Space on the button click it', async () => {
      await fillExample(page);
      await page.keyboard.press('Enter');
      await page.keyboard.press('Escape');
      assert.equal(await focusedId(page), 'Edit4');
      assert.equal(await page.$eval('#Edit4', (box) => box.value), '3000');
      assert.deepEqual(await readBoxes(page, outputs), Array(6).fill(''));

      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
      assert.equal((await readBoxes(page, outputs))[0], '20000');
      await setBox(page, 'Edit2', '30');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      assert.equal(await focusedId(page), 'Button1');
      await page.keyboard.press(' ');
      assert.equal((await readBoxes(page, outputs))[0], '30000');
      assert.equal(await page.$('dialog'), null);
    });

    test('a read-only box takes the focus and selects, but refuses every change', async () => {
      await fillExample(page);
      await page.click('#Button1');
      await page.click('#Edit5');
      await chord(page, 'KeyA');
      assert.deepEqual(await selection(page, 'Edit5'), [0, 5]);
      for (const key of ['9', 'Backspace', 'Delete', ' ']) await page.keyboard.press(key);
      await chord(page, 'KeyX');
      await pasteInto(page, 'Edit5', '77');
      assert.equal(await page.$eval('#Edit5', (box) => box.value), '20000');
      assert.equal(await focusedId(page), 'Edit5');
      // Not the readonly attribute, under which the browsers draw no caret.
      assert.equal(await page.$eval('#Edit5', (box) => box.readOnly), false);
      // Its text copies: pasted into the price it replaces the price's.
      await chord(page, 'KeyA');
      await chord(page, 'KeyC');
      await page.click('#Edit1');
      await chord(page, 'KeyA');
      await chord(page, 'KeyV');
      assert.equal(await page.$eval('#Edit1', (box) => box.value), '20000');
    });

    test('a paste puts in what the paste rule takes: one line, no byte-order mark', async () => {
      for (const [pasted, shown] of [['00\n99', '1500'], ['0\u20289', '150'], ['\uFEFF7', '157']]) {
        await setBox(page, 'Edit1', '15');
        await pasteInto(page, 'Edit1', pasted);
        assert.equal(await page.$eval('#Edit1', (box) => box.value), shown, JSON.stringify(pasted));
      }
    });

    test('a megabyte pasted is held whole and shown whole in the error box', async () => {
      const long = '0'.repeat(2 ** 20 - 1) + 'x';
      for (const id of ['Edit2', 'Edit3', 'Edit4']) await setBox(page, id, '1');
      await pasteInto(page, 'Edit1', long);
      assert.equal(await page.$eval('#Edit1', (box) => box.value.length), long.length);
      await page.click('#Button1');
      assert.equal((await openBox(page)).text, `'${long}' is not a valid floating point value.`);
      await page.keyboard.press('Enter');
      await boxClosed(page);
      await fillExample(page);
      await page.click('#Button1');
      assert.deepEqual(await readBoxes(page, outputs),
                       ['20000', '15000', '12000', '4000', '8000', '-0,75']);
      assert.deepEqual(page.errors, []);
    });

    test('every box is named by its label and described by its hint', async () => {
      const names = await page.evaluate(() => [...document.querySelectorAll('input')].map(
        (box) => [box.id, document.getElementById(box.getAttribute('aria-labelledby')).textContent,
                  box.getAttribute('aria-describedby')]));
      assert.deepEqual(names, [
        ['Edit1', 'Средняя цена тура', null],
        ['Edit2', 'Количество человек', null],
        ['Edit3', 'Переменные затраты', null],
        ['Edit4', 'Постоянные затраты', 'hint-Label5'],
        ['Edit5', 'Выручка', null],
        ['Edit6', 'Маржинальный доход', 'hint-Label7'],
        ['Edit7', 'Прибыль', null],
        ['Edit8', 'Попрог рентабельности', 'hint-Label9'],
        ['Edit9', 'Запас финансовой прочности', null],
        ['Edit10', 'Критическое количество покупателей', 'hint-Label11'],
      ]);
    });

    test('a reader going through the page meets each label just before its box', async () => {
      const order = await page.$$eval('.window .client > *', (elements) => elements.map((e) => e.id));
      assert.deepEqual(order, ['Label1', 'Label2', 'Edit1', 'Label3', 'Edit2', 'Label4', 'Edit3',
        'Label5', 'Edit4', 'Button1', 'Label6', 'Edit5', 'Label7', 'Edit6', 'Label8', 'Edit7',
        'Label9', 'Edit8', 'Label10', 'Edit9', 'Label11', 'Edit10']);
    });
  });
}

// What a screen reader is given, from Chromium's accessibility tree: each box named by its label,
// described by its label's hint, the results read-only.
if (browsers.includes('chrome')) {
  test('the accessibility tree names and describes the boxes in chrome', async () => {
    const server = await serve(pageFiles());
    const session = await launch('chrome', { locale: 'ru-RU' });
    try {
      const page = await session.open(server.url('/breakeven/index.html'));
      const found = [];
      const walk = (node) => {
        if (node.role === 'textbox' || node.role === 'button')
          found.push([node.role, node.name, node.description ?? '', Boolean(node.readonly)]);
        (node.children ?? []).forEach(walk);
      };
      walk(await page.accessibility.snapshot());
      const hint5 = 'Не зависят от объема продаж продукта';
      const hint7 = 'Показывает чистую прибыль от продажи тура';
      assert.deepEqual(found.slice(0, 5), [
        ['textbox', 'Средняя цена тура', '', false],
        ['textbox', 'Количество человек', '', false],
        ['textbox', 'Переменные затраты', '', false],
        ['textbox', 'Постоянные затраты', hint5, false],
        ['button', 'Произвести расчет', '', false],
      ]);
      assert.deepEqual(found.slice(5, 7), [
        ['textbox', 'Выручка', '', true],
        ['textbox', 'Маржинальный доход', hint7, true],
      ]);
      assert.equal(found.length, 11);
    } finally {
      await session.close();
      await server.close();
    }
  });
}

// A second window of the program: its own controls, its own tab stops, its own figures.
for (const name of browsers) {
  test(`a second window keeps to itself in ${name}`, async () => {
    const program = process.env.BREAKEVEN_WEB_TWO_WINDOWS;
    const server = await serve(pageFiles({ ...process.env, BREAKEVEN_WEB_PROGRAM: program }));
    const session = await launch(name, { locale: 'ru-RU' });
    try {
      const page = await session.open(server.url('/breakeven/index.html'));
      await page.waitForSelector('#window1-Edit10');
      assert.equal(await page.$$eval('.window', (windows) => windows.length), 2);
      assert.equal(await focusedId(page), 'Edit1');
      for (const [i, text] of ['1000', '20', '5000', '3000'].entries())
        await setBox(page, `window1-Edit${i + 1}`, text);
      await page.keyboard.press('Tab');
      assert.equal(await focusedId(page), 'window1-Button1');
      await page.keyboard.press('Enter');
      assert.deepEqual(await readBoxes(page, ['window1-Edit5', 'window1-Edit10', 'Edit5']),
                       ['20000', '-0,75', '']);
      for (let i = 0; i < 7; ++i) await page.keyboard.press('Tab');
      assert.equal(await focusedId(page), 'window1-Edit1');
      assert.deepEqual(page.errors, []);
    } finally {
      await session.close();
      await server.close();
    }
  });
}
