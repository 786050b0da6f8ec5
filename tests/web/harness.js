// What every browser test of the page needs: a server for the page on the loopback address, the
// Debian browsers started through puppeteer-core with no download, the page opened in a given
// locale, and a suite's tests each given a fresh page.
import { after, before, beforeEach } from 'node:test';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { basename, extname, join } from 'node:path';
import puppeteer from 'puppeteer-core';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.json': 'application/manifest+json',
  '.webmanifest': 'application/manifest+json',
};

// Serves the page from 127.0.0.1: an address ending in "/" or ".html" gets the page, any other
// the file of `files` named as the address's last part, wherever the page is asked for.
export async function serve(files) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const name = path.endsWith('/') || path.endsWith('.html') ? 'index.html' : basename(path);
    const file = files[name];
    try {
      if (!file) throw new Error('not served');
      const body = await readFile(file);
      const type = types[extname(file)] ?? 'application/octet-stream';
      response.writeHead(200, { 'Content-Type': type });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: (path) => `http://127.0.0.1:${server.address().port}${path}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// The page as the template and the program's build make it: the template's folder, and the
// program's script and WebAssembly beside it.
export function pageFiles(env = process.env) {
  const page = env.BREAKEVEN_WEB_PAGE;
  const program = env.BREAKEVEN_WEB_PROGRAM;
  if (!page || !program)
    throw new Error('BREAKEVEN_WEB_PAGE and BREAKEVEN_WEB_PROGRAM name the page');
  return {
    'index.html': join(page, 'index.html'),
    'breakeven.css': join(page, 'breakeven.css'),
    'breakeven.png': join(page, 'breakeven.png'),
    'breakeven.js': join(program, 'breakeven.js'),
    'breakeven.wasm': join(program, 'breakeven.wasm'),
  };
}

// The browsers the page is tested in: both, or the one BREAKEVEN_BROWSER names.
export const browsers = process.env.BREAKEVEN_BROWSER ? [process.env.BREAKEVEN_BROWSER]
  : ['chrome', 'firefox'];

const quiet = ['--disable-background-networking', '--disable-component-update', '--no-first-run',
  '--disable-sync', '--disable-quic', '--disable-gpu'];

// A browser in `locale`. Firefox takes its locale from the environment it starts in and its
// preferences; Chromium, which Debian builds with en-US data only, gets it for each page.
export async function launch(name, { locale = 'en-US' } = {}) {
  let browser;
  if (name === 'firefox') {
    const lang = locale.replace('-', '_') + '.UTF-8';
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.BREAKEVEN_FIREFOX ?? '/usr/bin/firefox-esr',
      headless: true,
      protocol: 'webDriverBiDi',
      env: { ...process.env, LANG: lang, LC_ALL: lang },
      extraPrefsFirefox: {
        'intl.regional_prefs.use_os_locales': true,
        'intl.locale.requested': locale,
      },
    });
  } else {
    const root = typeof process.getuid === 'function' && process.getuid() === 0;
    browser = await puppeteer.launch({
      browser: 'chrome',
      executablePath: process.env.BREAKEVEN_CHROMIUM ?? '/usr/bin/chromium',
      headless: true,
      args: [...quiet, ...(root ? ['--no-sandbox'] : [])],
    });
  }
  return {
    name,
    browser,
    locale,
    // A new page (or `page`) at `url`, once the program has shown its window.
    async open(url, { viewport = { width: 800, height: 600 }, page } = {}) {
      page ??= await browser.newPage();
      await page.setViewport(viewport);
      if (name !== 'firefox') {
        page.cdp = await page.createCDPSession();
        await page.cdp.send('Emulation.setLocaleOverride', { locale });
      }
      page.errors = [];
      page.on('pageerror', (error) => page.errors.push(error.message));
      await page.goto(url);
      await page.waitForSelector('#Edit10');
      return page;
    },
    close: () => browser.close(),
  };
}

// For the suite being described: the page served and the browser `name` started before its first
// test, both closed after its last; `open(path)` opens the page at `path` in that browser.
export function browserForSuite(name, { locale = 'ru-RU' } = {}) {
  let server;
  let session;
  before(async () => {
    server = await serve(pageFiles());
    session = await launch(name, { locale });
  });
  after(async () => {
    await session?.close();
    await server?.close();
  });
  return { open: (path = '/breakeven/index.html') => session.open(server.url(path)) };
}

// Each test of the suite being described given the page opened afresh (handed to `use` before
// the test runs), so that no test meets what another left.
export function freshPageForEachTest(name, use, options) {
  const suite = browserForSuite(name, options);
  let page;
  beforeEach(async () => {
    await page?.close();
    page = await suite.open();
    use(page);
  });
}

// The text of a box, typed as a user types it: the box entered by a click, its text selected
// and replaced (or deleted, for an empty text).
export async function setBox(page, id, text) {
  await page.click('#' + id);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  if (text === '') await page.keyboard.press('Backspace');
  else await page.keyboard.type(text);
}

export const outputs = ['Edit5', 'Edit6', 'Edit7', 'Edit8', 'Edit9', 'Edit10'];

export function readBoxes(page, ids) {
  return page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), ids);
}

export function focusedId(page) {
  return page.evaluate(() => document.activeElement?.id ?? '');
}

// The message box that is open: its role, caption, text, whether it shows the stop icon, whether
// it is modal and whether its OK has the focus.
export async function openBox(page) {
  await page.waitForSelector('dialog.box[open]');
  return page.$eval('dialog.box[open]', (box) => ({
    role: box.getAttribute('role'),
    caption: box.querySelector('.caption').textContent,
    text: box.querySelector('.text').textContent,
    stopIcon: box.querySelector('.stop') !== null,
    modal: box.matches(':modal'),
    okFocused: document.activeElement === box.querySelector('button') &&
      document.activeElement.textContent === 'OK',
    markup: box.querySelector('.text').children.length,
  }));
}

export async function boxClosed(page) {
  await page.waitForFunction(() => !document.querySelector('dialog.box'));
}
