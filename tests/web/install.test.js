// The page installed from a web server: its manifest and icons, its service worker, and the page
// starting and running with the server gone and the network cut (in Chromium only: puppeteer
// drives Firefox over WebDriver BiDi, which has no offline switch).
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { PNG } = require('pngjs');
const S = require('./support');

const site = path.join(path.dirname(S.pagePath), 'site');
const offlineSkip = S.inFirefox && 'the offline switch is Chromium\'s DevTools protocol';

let browser;
before(async () => { browser = await S.launch(); });
after(async () => { await browser?.close(); });

// Serves the site on a free port; resolves to { url, stop }.
async function serve() {
  const server = spawn(process.execPath, [path.join(S.root, 'frontends/web/serve.js'), site, '0']);
  const ended = new Promise((resolve) => server.on('exit', resolve));
  const url = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
      if (m) resolve(m[0]);
    });
    server.on('exit', () => reject(new Error('the server ended')));
  });
  return { url, stop: () => { server.kill(); return ended; } };
}

async function violations(page) {
  await page.addScriptTag({ path: require.resolve('axe-core') });
  return page.evaluate(async () => {
    const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
    const result = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`);
  });
}

const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller,
  { timeout: 60000 });

test('served, the page names a manifest whose icons are there at their sizes, maskable too; ' +
  'axe finds no violation', async () => {
  const server = await serve();
  try {
    const page = await S.openPage(browser, server.url);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const response = await fetch(link.href);
      return { type: response.headers.get('content-type'), body: await response.json() };
    });
    assert.equal(manifest.type, 'application/manifest+json');
    const m = manifest.body;
    assert.equal(m.name, await page.title());
    assert.equal(m.display, 'standalone');
    assert.equal(new URL(m.start_url, server.url).href, server.url);
    const sizes = [];
    for (const icon of m.icons) {
      const bytes = await page.evaluate(async (src) => {
        const response = await fetch(src);
        return response.ok ? [...new Uint8Array(await response.arrayBuffer())] : null;
      }, icon.src);
      assert.ok(bytes, `${icon.src} is there`);
      const png = PNG.sync.read(Buffer.from(bytes));
      assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
      sizes.push(`${icon.sizes} ${icon.purpose}`);
    }
    assert.deepEqual(sizes.sort(), ['192x192 any', '512x512 any', '512x512 maskable']);
    assert.deepEqual(await violations(page), []);
    assert.deepEqual(page.problems, []);
    await page.close();
  } finally {
    await server.stop();
  }
});

test('installed, the page starts and runs with the server gone and the network cut; a new ' +
  'service worker removes what older versions kept', { skip: offlineSkip }, async () => {
  const server = await serve();
  let page;
  try {
    page = await S.openPage(browser, server.url);
    await controlled(page);
    // What an older version kept goes once a new worker takes over.
    await page.evaluate(async () => {
      await caches.open('kdr7-simulator-0.0.1');
      await (await navigator.serviceWorker.getRegistration()).unregister();
    });
    await page.reload();
    await S.moduleReady(page);
    await controlled(page);
    await page.waitForFunction(async () => {
      const kept = (await caches.keys()).filter((n) => n.startsWith('kdr7-simulator-'));
      return kept.length === 1 && kept[0] !== 'kdr7-simulator-0.0.1';
    }, { timeout: 60000 });
  } finally {
    // The network goes first, then the server: the page is never online with nobody there.
    if (page) await page.setOfflineMode(true);
    await server.stop();
  }
  // A request the browser had under way as the network went (its check for a newer worker)
  // fails as any request would; that is the network's doing, not the page's.
  page.problems = page.problems.filter((p) =>
    !/net::ERR_(CONNECTION_REFUSED|INTERNET_DISCONNECTED)/.test(p));
  await page.reload();
  await S.moduleReady(page);
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 5);
  assert.equal(await S.screenName(page), 'HomeScreen');
  await page.keyboard.press('F3');
  await page.waitForFunction(() =>
    document.getElementById('displayText').textContent.includes('MAIN MENU'), { timeout: 60000 });
  assert.deepEqual(page.problems, []);
  await page.close();
});
