// Opening the simulator's page in Debian's Chromium for the page's tests and measurements.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { PNG } = require('pngjs');

const root = path.resolve(__dirname, '../..');
const pagePath = process.env.KDR7_PAGE || path.join(root, 'build-web/kdr7-simulator.html');
const pageUrl = 'file://' + pagePath;
const headlessPath =
  process.env.KDR7_HEADLESS || path.join(root, 'build/frontends/headless/kdr7-headless');

// What the page shares with the window, as the build wrote it from the shared tables.
const Facts = JSON.parse(fs.readFileSync(process.env.KDR7_PAGE_FACTS ||
  path.join(path.dirname(pagePath), 'kdr7-page-facts.json'), 'utf8'));
// The controls by role name ("onButton"), each with its box in the client area: [left, top,
// width, height], a control inside another (the Communications box) placed by its parent's.
const Control = {};
for (const c of Facts.Controls) {
  const parent = c.parent ? Control[c.parent].box : [0, 0];
  Control[c.role] = { ...c, box: [parent[0] + c.left, parent[1] + c.top, c.width, c.height] };
}
const Ev = Facts.Events;
// A colour 0xRRGGBB as the browser gives a computed colour.
const cssRgb = (rgb) => `rgb(${rgb >> 16}, ${(rgb >> 8) & 0xff}, ${rgb & 0xff})`;

// The browser the tests drive: Debian's Chromium (the default) or Firefox ESR
// (KDR7_BROWSER=firefox, over WebDriver BiDi), never a downloaded one.
const browserName = process.env.KDR7_BROWSER || 'chromium';
const inFirefox = browserName === 'firefox';

// Animation frames are not held to the screen's refresh unless options.vsync, so a test runs as
// many frames as the machine allows, as the desktop does.
async function launch(options = {}) {
  if (inFirefox) {
    return puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: process.env.KDR7_FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      // 0: paint as soon as the page asks, not at the refresh rate.
      extraPrefsFirefox: options.vsync ? {} : { 'layout.frame_rate': 0 },
    });
  }
  const args = ['--no-sandbox', '--disable-dev-shm-usage'];
  if (!options.vsync) args.push('--disable-frame-rate-limit', '--disable-gpu-vsync');
  return puppeteer.launch({
    executablePath: process.env.KDR7_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
  });
}

// Runs in the page before its scripts: wraps the module's factory so that the tests see the
// instance the page runs (window.kdr7Probe.module), count its frames, and can make its next
// frame fail as a trap does. The page itself carries nothing for its tests.
function probe() {
  const state = { module: null, frames: 0, firstFrameAt: 0, trapInNextFrame: false };
  window.kdr7Probe = state;
  let factory;
  Object.defineProperty(window, 'createKdr7Module', {
    configurable: true,
    get: () => factory,
    set: (real) => {
      factory = async (...args) => {
        const instance = await real(...args);
        const frame = instance._WebFrame;
        const counted = (...frameArgs) => {
          if (state.trapInNextFrame) {
            state.trapInNextFrame = false;
            throw new WebAssembly.RuntimeError('unreachable');
          }
          const result = frame(...frameArgs);
          if (!state.frames++) state.firstFrameAt = performance.now();
          return result;
        };
        // The module's own first call would put the bare export in its place: keep ours.
        Object.defineProperty(instance, '_WebFrame', { get: () => counted, set: () => {} });
        state.module = instance;
        return instance;
      };
    },
  });
}

// A page with the probe in it and every console error and uncaught exception collected in
// page.problems; not yet loaded.
async function newPage(browser, scale = 1, width = 560, height = 380) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.problems.push('console: ' + m.text());
  });
  page.on('pageerror', (e) => page.problems.push('exception: ' + e.message));
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  await page.evaluateOnNewDocument(probe);
  return page;
}

// Waits until the page's module is there.
const moduleReady = (page) => page.waitForFunction(() => window.kdr7Probe.module);

// A page with the simulator loaded and its module ready.
async function openPage(browser, url = pageUrl, scale = 1, width = 560, height = 380) {
  const page = await newPage(browser, scale, width, height);
  await page.goto(url);
  await moduleReady(page);
  return page;
}

// What the instrument in the page is doing, read from its module and the page.
const screenName = (page) => page.evaluate(() => {
  const m = window.kdr7Probe.module;
  return m.UTF8ToString(m._WebScreenName());
});
const pendingEvent = (page) => page.evaluate(() => window.kdr7Probe.module._WebPendingEvent());
const failed = (page) => page.$eval('#fault', (e) => !e.hidden);
// The Communications box's text as it shows it, and its lines.
const commsText = (page) => page.$eval('#commsBox', (e) => e.innerText);
const commsLines = async (page) => {
  const text = await commsText(page);
  return text ? text.split('\n').length : 0;
};
// "Off" asks the instrument to stop; the page's loop ends at its next animation frame.
async function waitOff(page) {
  await page.waitForFunction(() => window.kdr7Probe.module._WebPowerOffRequested() === 1);
  await animationFrames(page, 2);
}

// Waits for n animation frames of the page.
function animationFrames(page, n) {
  return page.evaluate((count) => new Promise((resolve) => {
    const next = () => (--count < 0 ? resolve() : requestAnimationFrame(next));
    next();
  }), n);
}

// The box of an element relative to the client area, in CSS pixels.
async function boxOf(page, selector) {
  return page.evaluate((sel) => {
    const c = document.getElementById('client').getBoundingClientRect();
    const r = document.querySelector(sel).getBoundingClientRect();
    return [r.left - c.left, r.top - c.top, r.width, r.height];
  }, selector);
}

// The box of an element in the viewport, where the mouse goes.
async function viewBox(page, selector) {
  return page.evaluate((sel) => {
    const r = document.querySelector(sel).getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
  }, selector);
}

async function clickCentre(page, selector) {
  const [x, y, w, h] = await viewBox(page, selector);
  await page.mouse.click(x + w / 2, y + h / 2, { delay: 5 });
}

const frames = (page) => page.evaluate(() => window.kdr7Probe.frames);

// Waits until the run loop has run n more frames.
async function waitFrames(page, n) {
  const target = (await frames(page)) + n;
  await page.waitForFunction((t) => window.kdr7Probe.frames >= t, { polling: 'raf' }, target);
}

// Moves a scroll bar to value as a user does: a click near the value, then arrow keys.
async function moveBar(page, selector, value) {
  const r = await page.evaluate((sel) => {
    const e = document.querySelector(sel);
    const b = e.getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height, min: +e.min, max: +e.max };
  }, selector);
  const thumb = 8; // keep the click on the track
  const x = r.x + thumb + ((value - r.min) / (r.max - r.min)) * (r.w - 2 * thumb);
  await page.mouse.click(x, r.y + r.h / 2);
  for (let i = 0; i < 400; ++i) {
    const now = await page.$eval(selector, (e) => Number(e.value));
    if (now === value) return;
    const gap = value - now;
    const key = Math.abs(gap) >= 100 ? (gap > 0 ? 'PageUp' : 'PageDown')
      : (gap > 0 ? 'ArrowRight' : 'ArrowLeft');
    await page.keyboard.press(key);
  }
  throw new Error(`${selector} did not reach ${value}`);
}

// The display panel as the screen shows it, RGBA; scale is its device pixels per panel pixel.
async function panelPixels(page, scale = 1) {
  const [x, y, width, height] = await viewBox(page, '#display');
  const shot = await page.screenshot({ clip: { x, y, width, height }, type: 'png' });
  const png = PNG.sync.read(Buffer.from(shot));
  return { width: png.width, height: png.height, data: png.data, scale };
}

function readPng(file) {
  return PNG.sync.read(fs.readFileSync(file));
}

// Device pixels of the panel that differ from the frame (frame row r on panel row r + 1, the
// top row and the last column black; every frame pixel a scale x scale block). Returns the
// count and the first few as text; a panel or frame of the wrong size counts as -1.
function panelMismatches(panel, frame) {
  const s = panel.scale;
  const { DisplayWidth: w, DisplayHeight: h } = Facts;
  const { width: panelWidth, height: panelHeight } = Control.display;
  if (frame.width !== w || frame.height !== h) {
    return { wrong: -1, report: `the frame is ${frame.width}x${frame.height}, not ${w}x${h}` };
  }
  if (!Number.isInteger(s) || panel.width !== panelWidth * s || panel.height !== panelHeight * s) {
    return {
      wrong: -1,
      report: `the panel is ${panel.width}x${panel.height} device pixels, not ` +
        `${panelWidth * s}x${panelHeight * s} at scale ${s}`,
    };
  }
  let wrong = 0;
  const report = [];
  for (let dy = 0; dy < panel.height; ++dy) {
    for (let dx = 0; dx < panel.width; ++dx) {
      const x = Math.floor(dx / s), row = Math.floor(dy / s);
      let expected = [0, 0, 0];
      if (row > 0 && row <= h && x < w) {
        const at = ((row - 1) * frame.width + x) * 4;
        expected = [frame.data[at], frame.data[at + 1], frame.data[at + 2]];
      }
      const at = (dy * panel.width + dx) * 4;
      const seen = [panel.data[at], panel.data[at + 1], panel.data[at + 2]];
      if (seen.some((v, i) => v !== expected[i]) && ++wrong <= 3) {
        report.push(`(${x},${row - 1}) seen ${seen} expected ${expected}`);
      }
    }
  }
  return { wrong, report: report.join('; ') };
}

// Where a panel shows the frame at a whole scale s (device pixels per display pixel) in a black
// border, as at a device pixel ratio that is no whole number: finds the offset at which every
// frame pixel is an s x s block of its colour, then counts the device pixels around it that are
// not black (but for the outermost ring, which the screenshot's rounding may take from the face).
function framePlacedInPanel(panel, frame, s = 1) {
  const rgb = (png, x, y) => {
    const at = (y * png.width + x) * 4;
    return png.data.slice(at, at + 3);
  };
  const seen = (x, y) => rgb(panel, x, y);
  const want = (x, y) => rgb(frame, x, y);
  const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
  const fits = (ox, oy) => {
    for (let y = 0; y < frame.height * s; ++y) {
      for (let x = 0; x < frame.width * s; ++x) {
        if (!same(seen(ox + x, oy + y), want(Math.floor(x / s), Math.floor(y / s)))) return false;
      }
    }
    return true;
  };
  for (let oy = 0; oy + frame.height * s <= panel.height; ++oy) {
    for (let ox = 0; ox + frame.width * s <= panel.width; ++ox) {
      if (!fits(ox, oy)) continue;
      let wrong = 0;
      for (let y = 1; y < panel.height - 1; ++y) {
        for (let x = 1; x < panel.width - 1; ++x) {
          const inFrame =
            x >= ox && x < ox + frame.width * s && y >= oy && y < oy + frame.height * s;
          if (!inFrame && !same(seen(x, y), [0, 0, 0])) ++wrong;
        }
      }
      return { wrong, report: `frame at (${ox},${oy}); ${wrong} border pixels not black` };
    }
  }
  return {
    wrong: -1,
    report: `the frame is nowhere in the ${panel.width}x${panel.height} panel at scale ${s}`,
  };
}

module.exports = {
  root, pagePath, pageUrl, headlessPath, browserName, inFirefox, Facts, Control, Ev, cssRgb,
  launch, newPage, moduleReady, openPage, animationFrames,
  screenName, pendingEvent, failed, commsText, commsLines, waitOff, boxOf, viewBox, clickCentre, frames,
  waitFrames, moveBar, panelPixels, readPng, panelMismatches, framePlacedInPanel,
};
