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

// The desktop window's client area: every control's box, left, top, width, height.
const Desktop = {
  Image1: [0, 0, 241, 249], Image2: [52, 192, 33, 33], Image3: [154, 192, 33, 33],
  Image8: [100, 196, 41, 41], Label55: [256, 8, 38, 13], Label57: [304, 8, 6, 13],
  Label3: [256, 32, 20, 13], Label1: [256, 56, 20, 13], Label2: [304, 56, 6, 13],
  Shape1: [8, 248, 33, 65], StatusBar1: [0, 310, 503, 19], Button1: [56, 272, 75, 25],
  Button2: [152, 272, 75, 25], Button3: [64, 232, 33, 25], Button4: [144, 232, 33, 25],
  Panel1: [40, 57, 161, 121], ScrollBar29: [352, 8, 137, 17], GroupBox1: [248, 120, 249, 185],
  Memo1: [250, 135, 245, 168], ScrollBar2: [352, 32, 137, 17], CheckBox1: [256, 88, 97, 17],
  ScrollBar1: [352, 56, 137, 17], CheckBox2: [376, 88, 97, 17],
};

// Chromium from Debian, never a downloaded one. Animation frames are not held to the
// screen's refresh, so a test runs as many frames as the machine allows, as the desktop does.
async function launch(options = {}) {
  const args = ['--no-sandbox', '--disable-dev-shm-usage'];
  if (!options.vsync) args.push('--disable-frame-rate-limit', '--disable-gpu-vsync');
  return puppeteer.launch({
    executablePath: process.env.KDR7_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args,
  });
}

// A page with the simulator loaded and its module ready. Every console error and uncaught
// exception is collected in page.problems.
async function openPage(browser, url = pageUrl, scale = 1, width = 560, height = 380) {
  const page = await browser.newPage();
  page.problems = [];
  page.on('console', (m) => {
    if (m.type() === 'error') page.problems.push('console: ' + m.text());
  });
  page.on('pageerror', (e) => page.problems.push('exception: ' + e.message));
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  await page.goto(url);
  await page.evaluate(() => window.kdr7.ready);
  return page;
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

const frames = (page) => page.evaluate(() => window.kdr7.frames());

// Waits until the run loop has run n more frames.
async function waitFrames(page, n) {
  const target = (await frames(page)) + n;
  await page.waitForFunction((t) => window.kdr7.frames() >= t, { polling: 'raf' }, target);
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
  const [x, y, width, height] = await viewBox(page, '#Panel1');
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
  if (frame.width !== 160 || frame.height !== 120) {
    return { wrong: -1, report: `the frame is ${frame.width}x${frame.height}, not 160x120` };
  }
  if (!Number.isInteger(s) || panel.width !== 161 * s || panel.height !== 121 * s) {
    return {
      wrong: -1,
      report: `the panel is ${panel.width}x${panel.height} device pixels, not ` +
        `${161 * s}x${121 * s} at scale ${s}`,
    };
  }
  let wrong = 0;
  const report = [];
  for (let dy = 0; dy < panel.height; ++dy) {
    for (let dx = 0; dx < panel.width; ++dx) {
      const x = Math.floor(dx / s), row = Math.floor(dy / s);
      let expected = [0, 0, 0];
      if (row > 0 && x < 160) {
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

module.exports = {
  root, pagePath, pageUrl, headlessPath, Desktop, launch, openPage, boxOf, viewBox, clickCentre, frames,
  waitFrames, moveBar, panelPixels, readPng, panelMismatches,
};
