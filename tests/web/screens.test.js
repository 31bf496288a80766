// The page on every screen: at a phone's, a tablet's and a laptop's viewport every control lies
// within the page's width and can be scrolled to and hit; at a device pixel ratio that is no
// whole number the display's pixels are still whole squares of device pixels.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const S = require('./support');

const { Facts, Control } = S;

let browser;
before(async () => { browser = await S.launch(); });
after(async () => { await browser?.close(); });

// The controls a user works or reads, each checked where it lies.
const Seen = Object.values(Control).filter((c) => !['Face', 'StatusBar', 'Group'].includes(c.kind));

// Where a control lies once scrolled to, and whether a click at its centre reaches it.
function placeOf(role) {
  const element = document.getElementById(role);
  element.scrollIntoView({ block: 'center', inline: 'center' });
  const r = element.getBoundingClientRect();
  const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
  return {
    inside: r.left >= 0 && r.top >= 0 && r.right <= document.documentElement.clientWidth &&
      r.bottom <= window.innerHeight,
    reached: element === hit || element.contains(hit),
  };
}

// [viewport width, height]
for (const [width, height] of [[390, 844], [768, 1024], [1280, 800], [320, 568]]) {
  test(`at ${width}x${height} nothing is clipped and every control can be reached`, async () => {
    const page = await S.openPage(browser, S.pageUrl, 1, width, height);
    await S.clickCentre(page, '#onButton');
    await S.waitFrames(page, 3);
    const overflow = await page.evaluate(() =>
      document.documentElement.scrollWidth - document.documentElement.clientWidth);
    assert.equal(overflow, 0, 'nothing reaches past the right edge');
    const left = await page.$eval('#client', (e) => e.getBoundingClientRect().left);
    assert.ok(left >= 0, `the window starts at ${left}`);
    for (const c of Seen) {
      const place = await page.evaluate(placeOf, c.role);
      assert.ok(place.inside, `${c.role} lies inside the viewport once scrolled to`);
      if (c.kind !== 'Label') assert.ok(place.reached, `${c.role} takes a click at its centre`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });
}

test('at a device pixel ratio of 1.5 the display shows each pixel as one device pixel, centred ' +
  'in black, as the window does', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kdr7-ratio-'));
  fs.writeFileSync(path.join(dir, 's.txt'), 'scale 1\non\nframes 5\nshot home.png\n');
  execFileSync(S.headlessPath, [path.join(dir, 's.txt'), dir]);
  const frame = S.readPng(path.join(dir, 'home.png'));
  fs.rmSync(dir, { recursive: true, force: true });
  const page = await S.openPage(browser, S.pageUrl, 1.5);
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 5);
  const panel = await S.panelPixels(page, 1);
  const { wrong, report } = S.framePlacedInPanel(panel, frame);
  assert.equal(wrong, 0, report);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Whether a square of side `side` centred on the control takes a finger everywhere: its corners
// and edges' middles all reach the control (a button or check box may take it beyond its box).
function touchSquare(role, side) {
  const element = document.getElementById(role);
  element.scrollIntoView({ block: 'center', inline: 'center' });
  const r = element.getBoundingClientRect();
  const x = r.left + r.width / 2, y = r.top + r.height / 2, h = side / 2 - 1;
  const missed = [];
  for (const [dx, dy] of [[-h, -h], [0, -h], [h, -h], [-h, 0], [h, 0], [-h, h], [0, h], [h, h]]) {
    const hit = document.elementFromPoint(x + dx, y + dy);
    if (!(hit === element || element.contains(hit))) missed.push(`(${dx},${dy}) ${hit && hit.id}`);
  }
  return missed;
}

test('on a touch screen every control a finger works takes a touch target of 44 pixels at ' +
  'least, with nothing clipped', { skip: S.inFirefox && 'touch is emulated through Chromium' },
async () => {
  for (const [width, height] of [[390, 844], [768, 1024]]) {
    const page = await S.newPage(browser);
    await page.setViewport({ width, height, hasTouch: true, isMobile: true });
    await page.goto(S.pageUrl);
    await S.moduleReady(page);
    assert.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), true);
    const overflow = await page.evaluate(() =>
      document.documentElement.scrollWidth - document.documentElement.clientWidth);
    assert.equal(overflow, 0, `${width}x${height}: nothing reaches past the right edge`);
    const worked = Object.values(Control).filter((c) =>
      ['ClickArea', 'Button', 'Slider', 'CheckBox'].includes(c.kind));
    for (const c of worked) {
      const missed = await page.evaluate(touchSquare, c.role, Facts.TouchTargetPixels);
      assert.deepEqual(missed, [], `${width}x${height}: ${c.role}`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test('dragged round, the knob turns a notch for every 30 degrees, either way; a tap presses it',
  async () => {
    const page = await S.openPage(browser);
    const [x, y, w, h] = await S.viewBox(page, '#knobArea');
    const centre = { x: x + w / 2, y: y + h / 2 };
    const radius = w / 3;
    const at = (degrees) => ({
      x: centre.x + radius * Math.cos((degrees * Math.PI) / 180),
      y: centre.y + radius * Math.sin((degrees * Math.PI) / 180),
    });
    // [degrees dragged clockwise from the top, the bezel input latched]
    const cases = [[40, S.Ev.EvKnobUp], [-40, S.Ev.EvKnobDown], [20, S.Ev.EvNone],
      [0, S.Ev.EvKnobPress]];
    for (const [degrees, want] of cases) {
      // "On" then "Off": nothing pending, the instrument stopped, so the input stays latched.
      await S.clickCentre(page, '#onButton');
      await S.waitFrames(page, 1);
      await S.clickCentre(page, '#offButton');
      await S.waitOff(page);
      const from = at(-90);
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      const steps = Math.abs(degrees) / 5;
      for (let i = 1; i <= steps; ++i) {
        const to = at(-90 + (degrees * i) / steps);
        await page.mouse.move(to.x, to.y);
      }
      await page.mouse.up();
      assert.equal(await S.pendingEvent(page), want, `${degrees} degrees`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });
