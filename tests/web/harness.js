// What every browser test of the page needs: a server for the page on the loopback address, the
// Debian browsers started through puppeteer-core with no download, and the page opened in a
// given locale.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join } from 'node:path';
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

// Serves each file of `roots` (address path → file path) and nothing else, from 127.0.0.1.
export async function serve(roots) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const file = roots[path];
    if (!file) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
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

// The page as the program's build and the template make it: the template's folder and the
// program's script and WebAssembly beside it.
export function pageRoots(env = process.env) {
  const page = env.BREAKEVEN_WEB_PAGE;
  const program = env.BREAKEVEN_WEB_PROGRAM;
  if (!page || !program) throw new Error('BREAKEVEN_WEB_PAGE and BREAKEVEN_WEB_PROGRAM name the page');
  return {
    '/breakeven/index.html': join(page, 'index.html'),
    '/breakeven/breakeven.css': join(page, 'breakeven.css'),
    '/breakeven/breakeven.png': join(page, 'breakeven.png'),
    '/breakeven/breakeven.js': join(program, 'breakeven.js'),
    '/breakeven/breakeven.wasm': join(program, 'breakeven.wasm'),
  };
}

export const browsers = ['chrome', 'firefox'];

const quiet = ['--disable-background-networking', '--disable-component-update', '--no-first-run',
  '--disable-sync'];

// Firefox takes its locale from the environment it starts in; Chromium's is set per page.
export async function launch(browser, { locale = 'en-US' } = {}) {
  if (browser === 'firefox') {
    const lang = locale.replace('-', '_') + '.UTF-8';
    return puppeteer.launch({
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
  }
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return puppeteer.launch({
    browser: 'chrome',
    executablePath: process.env.BREAKEVEN_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: [...quiet, ...(root ? ['--no-sandbox'] : [])],
  });
}

// A new page in `locale`, at `url`, once the program has shown its window.
export async function openPage(browser, url, { locale = 'en-US', viewport } = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  if (browser.browserType?.() !== 'firefox' && !isFirefox(browser)) {
    const session = await page.createCDPSession();
    await session.send('Emulation.setLocaleOverride', { locale });
  }
  await page.goto(url);
  await page.waitForSelector('#Edit10');
  return page;
}

export function isFirefox(browser) {
  return (browser.browserType?.() ?? '') === 'firefox' ||
    /firefox/i.test(browser.process()?.spawnfile ?? '');
}
