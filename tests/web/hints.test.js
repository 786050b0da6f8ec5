// Hints: shown when the pointer has rested half a second on one of the four hinted labels, for
// two and a half seconds, hidden at once by a key, a button or a move onto something without a
// hint, switched at once from one hinted label to another; read by screen readers as tool-tips
// that describe their labels and boxes. Timers never fire early, so the lower bounds below are
// firm; the upper ones are generous for a busy machine.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';
import { browsers, freshPageForEachTest } from './harness.js';

const texts = {
  Label5: 'Не зависят от объема продаж продукта',
  Label7: 'Показывает чистую прибыль от продажи тура',
};

async function centreOf(page, id) {
  const box = await (await page.$('#' + id)).boundingBox();
  return { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
}

async function restOn(page, id) {
  const { x, y } = await centreOf(page, id);
  await page.mouse.move(x, y);
  return { x, y };
}

function shownHints(page) {
  return page.$$eval('[role="tooltip"]:not([hidden])', (hints) => hints.map((hint) => {
    const r = hint.getBoundingClientRect();
    return { id: hint.id, text: hint.textContent, left: r.left, top: r.top,
             visible: getComputedStyle(hint).visibility === 'visible' };
  }));
}

function waitShown(page, id, timeout = 3000) {
  return page.waitForSelector(`#hint-${id}:not([hidden])`, { timeout });
}

for (const name of browsers) {
  describe(`hints in ${name}`, () => {
    let page;
    freshPageForEachTest(name, (opened) => { page = opened; });

    test('a rest of half a second shows the hint below the pointer for 2.5 s', async () => {
      // The page notes when the pointer arrives and when the hint's state changes.
      await page.evaluate(() => {
        const hint = document.getElementById('hint-Label5');
        window.hintTimes = [];
        new MutationObserver(() => window.hintTimes.push(performance.now()))
          .observe(hint, { attributes: true, attributeFilter: ['hidden'] });
        document.getElementById('Label5').addEventListener('mousemove',
          () => { window.restedAt = performance.now(); }, { once: true });
      });
      const pointer = await restOn(page, 'Label5');
      await waitShown(page, 'Label5');
      const [hint] = await shownHints(page);
      assert.equal(hint.text, texts.Label5);
      assert.equal(hint.visible, true);
      assert.ok(hint.top > pointer.y && hint.left >= pointer.x - 1, JSON.stringify(hint));
      await page.waitForSelector('#hint-Label5[hidden]', { timeout: 6000 });
      const { restedAt, hintTimes: [shownAt, hiddenAt] } =
        await page.evaluate(() => ({ restedAt: window.restedAt, hintTimes: window.hintTimes }));
      // The times are taken where the page's observers run, a little after the changes they
      // see and later still on a loaded machine: a few milliseconds either way tell nothing,
      // while a hint shown at once or hidden seconds early is still caught.
      const slack = 20;
      assert.ok(shownAt - restedAt >= 500 - slack && shownAt - restedAt < 2000,
                `shown ${shownAt - restedAt} ms after the pointer came`);
      assert.ok(hiddenAt - shownAt >= 2500 - slack && hiddenAt - shownAt < 5000,
                `hidden after ${hiddenAt - shownAt} ms`);
    });

    test('a key, a button or a move off the label hides it at once', async () => {
      for (const hide of [
        () => page.keyboard.press('Shift'),
        async () => { await page.mouse.down(); await page.mouse.up(); },
        () => restOn(page, 'Label2'),
      ]) {
        await restOn(page, 'Label6');  // somewhere else, so that Label5 shows again
        await restOn(page, 'Label5');
        await waitShown(page, 'Label5');
        await hide();
        assert.deepEqual(await shownHints(page), []);
      }
    });

    test('a move from one hinted label to another switches at once', async () => {
      await restOn(page, 'Label5');
      await waitShown(page, 'Label5');
      await restOn(page, 'Label7');
      assert.deepEqual((await shownHints(page)).map((hint) => hint.text), [texts.Label7]);
    });

    test('labels without a hint, boxes and the button show none', async () => {
      for (const id of ['Label2', 'Label6', 'Edit4', 'Button1']) {
        await restOn(page, id);
        await sleep(900);
        assert.deepEqual(await shownHints(page), [], id);
      }
    });

    test('the hints are tool-tips that describe their labels', async () => {
      const described = await page.$$eval('[aria-describedby]', (elements) => elements
        .filter((element) => element.classList.contains('label'))
        .map((label) => {
          const hint = document.getElementById(label.getAttribute('aria-describedby'));
          return [label.id, hint.getAttribute('role'), hint.textContent.length];
        }));
      assert.deepEqual(described, [['Label5', 'tooltip', 36], ['Label7', 'tooltip', 41],
                                   ['Label9', 'tooltip', 93], ['Label11', 'tooltip', 165]]);
    });
  });
}
