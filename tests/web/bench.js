// Measures the page in headless Chromium: its size, the time from loading to the first frame,
// and frames per second and CPU with SERIAL OUT off, on, and on with the Communications box full
// (every new line then pushes the oldest out), with animation frames unthrottled, as the
// desktop loop runs, and held to a 60 Hz display.
'use strict';
const fs = require('node:fs');
const zlib = require('node:zlib');
const S = require('./support');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function serialOn(page) {
  for (const sel of ['#knobArea', '#knobArea', '#knobDownButton', '#knobArea', '#knobUpButton', '#knobArea']) {
    await S.clickCentre(page, sel);
    await S.waitFrames(page, 3);
  }
  await S.waitFrames(page, 10);
  if ((await S.commsLines(page)) === 0) throw new Error('no serial');
}

// Frames per second and the renderer's busy share of the time over `seconds`.
async function rate(page, seconds) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  };
  const f0 = await S.frames(page), m0 = await metric(), t0 = Date.now();
  await sleep(seconds * 1000);
  const f1 = await S.frames(page), m1 = await metric(), t1 = Date.now();
  const wall = (t1 - t0) / 1000;
  return { fps: (f1 - f0) / wall, cpu: (100 * (m1.TaskDuration - m0.TaskDuration)) / wall };
}

(async () => {
  const bytes = fs.readFileSync(S.pagePath);
  console.log(`page: ${bytes.length} bytes, ${zlib.gzipSync(bytes, { level: 9 }).length} gzip -9`);
  for (const vsync of [false, true]) {
    const browser = await S.launch({ vsync });
    const page = await S.newPage(browser);
    await page.evaluateOnNewDocument(() => {
      // When the module is there: the moment its factory's promise settles.
      const wait = setInterval(() => {
        if (window.kdr7Probe.module) {
          window.kdr7Probe.readyAt = performance.now();
          clearInterval(wait);
        }
      }, 1);
    });
    await page.goto(S.pageUrl);
    await S.moduleReady(page);
    const ready = await page.evaluate(() => window.kdr7Probe.readyAt);
    const first = await page.evaluate(async () => {
      const clicked = performance.now();
      document.getElementById('onButton').click();
      while (!window.kdr7Probe.firstFrameAt) await new Promise((r) => requestAnimationFrame(r));
      return [clicked, window.kdr7Probe.firstFrameAt];
    });
    const label = vsync ? 'held to 60 Hz' : 'unthrottled';
    if (!vsync) {
      console.log(`load: module ready ${ready.toFixed(1)} ms after navigation start; ` +
        `first frame ${(first[1] - first[0]).toFixed(1)} ms after On ` +
        `(${first[1].toFixed(1)} ms after navigation start)`);
    }
    await S.waitFrames(page, 30);
    const off = await rate(page, 10);
    await serialOn(page);
    const on = await rate(page, 10);
    await page.waitForFunction((most) => document.getElementById('commsBox').innerText
      .split('\n').length >= most, { polling: 500, timeout: 0 }, S.Facts.CommsHistoryLines);
    const full = await rate(page, 10);
    const ratio = (r) => `${r.fps.toFixed(0)} frames/s, renderer busy ${r.cpu.toFixed(1)} %`;
    console.log(`${label}: SERIAL OUT off ${ratio(off)}; on ${ratio(on)}; on, the box full ` +
      `${ratio(full)}; on/off ${(on.cpu / off.cpu).toFixed(2)}, full/off ` +
      `${(full.cpu / off.cpu).toFixed(2)}`);
    await browser.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
