// A whole flight through the page with real clicks, keys and scroll-bar moves, and the same
// inputs run through the headless driver: at every checkpoint the panel on the screen must show
// the driver's frame pixel for pixel.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const S = require('./support');

// The flight of the desktop window's own end-to-end test, from the one file both tests read.
const Flight = fs.readFileSync(path.join(__dirname, '..', 'flight', 'e2e-flight.txt'), 'utf8')
  .split('\n').filter((l) => l.trim() !== '' && !l.startsWith('#')).join('\n');

const SettleFrames = 60; // the airspeed filter settles well within this
const BezelFrames = 3;   // handled in the first, the new screen drawn by the second

const lines = Flight.trim().split('\n').map((l) => {
  const space = l.indexOf(' ');
  return space < 0 ? { word: l, arg: '' } : { word: l.slice(0, space), arg: l.slice(space + 1) };
});
const isBezel = (w) => ['left', 'right', 'knob', '+', '-'].includes(w);
const isSensor = (w) => ['asi', 'alt', 'vsi'].includes(w);

function driverScript() {
  let script = 'scale 1\non\n';
  for (const l of lines) {
    if (isBezel(l.word)) script += `${l.word}\nframes ${BezelFrames - 1}\n`;
    else if (isSensor(l.word)) script += `${l.word} ${l.arg}\nframes ${SettleFrames}\n`;
    else if (l.word === 'check') script += `shot ${l.arg}.png\n`;
    else if (l.word === 'off' || l.word === 'on') script += `${l.word}\nframes 2\n`;
  }
  return script;
}

// Each bezel input through the mouse or the keyboard, as a user would mix them.
const Bezel = {
  left: (page) => S.clickCentre(page, '#leftKeyArea'),
  right: (page) => S.clickCentre(page, '#rightKeyArea'),
  knob: (page) => S.clickCentre(page, '#knobArea'),
  '+': (page) => S.clickCentre(page, '#knobUpButton'),
  '-': (page) => S.clickCentre(page, '#knobDownButton'),
};
// Each sensor's scroll bar and the label that shows its value.
const Bars = {
  alt: ['#altitudeBar', '#altitudeValue'],
  vsi: ['#verticalSpeedBar', '#verticalSpeedValue'],
  asi: ['#airspeedBar', '#airspeedValue'],
};

let browser;
let page;
let dir;
before(async () => {
  browser = await S.launch();
  page = await S.openPage(browser);
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kdr7-flight-'));
});
after(async () => {
  await browser?.close();
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

test('a whole flight in the page matches the headless driver frame for frame', async () => {
  const panels = {};
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 2);
  for (let next = 0; next < lines.length; ++next) {
    const { word, arg } = lines[next];
    const where = `before line ${next + 1} (${word} ${arg})`;
    if (isBezel(word)) {
      // The frame must not have a latched input left over: one a frame, as on the bezel.
      assert.equal(await S.pendingEvent(page), S.Ev.EvNone, where);
      await Bezel[word](page);
      await S.waitFrames(page, BezelFrames);
    } else if (isSensor(word)) {
      // Arrow keys only act on a focused bar; clicking it focuses it.
      const [bar, label] = Bars[word];
      await S.moveBar(page, bar, Number(arg));
      assert.equal(await page.$eval(label, (e) => e.textContent), arg);
      await S.waitFrames(page, SettleFrames);
    } else if (word === 'check') {
      panels[arg] = await S.panelPixels(page);
    } else if (word === 'lamp') {
      const want = arg === 'red' ? S.Facts.LampRed : S.Facts.LampMaroon;
      assert.equal(await page.evaluate(() => window.kdr7Probe.module._WebLamp()), want, where);
      const colour = await page.$eval('#alarmLamp .disc',
        (e) => getComputedStyle(e).backgroundColor);
      assert.equal(colour, S.cssRgb(want), where);
      assert.equal(await page.$eval('#alarmLamp [role=status]', (e) => e.textContent),
        `${S.Control.alarmLamp.accessibleName}: ${arg === 'red' ? 'on' : 'off'}`, where);
    } else if (word === 'comms') {
      // The box takes new lines a few times a second, not in every frame.
      await page.waitForFunction((want) =>
        document.getElementById('commsBox').innerText.split('\n').pop() === want, {}, arg);
      // The whole page as it looks in flight, for the README.
      const client = await page.$('#client');
      await client.screenshot({ path: path.join(S.root, 'build-web/page-in-flight.png') });
    } else if (word === 'off') {
      await S.clickCentre(page, '#offButton');
      await S.waitOff(page);
      const atOff = await S.frames(page);
      await new Promise((r) => setTimeout(r, 300));
      assert.equal(await S.frames(page), atOff, 'a frame was drawn after Off');
    } else if (word === 'on') {
      await page.keyboard.press('F5'); // On, from the keyboard this time
      await S.waitFrames(page, 2);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'face',
        'the face has the focus after On');
    } else if (word === 'defaults') {
      assert.equal(await S.screenName(page), 'HomeScreen');
    }
  }
  assert.deepEqual(page.problems, []);

  fs.writeFileSync(path.join(dir, 'flight.txt'), driverScript());
  execFileSync(S.headlessPath, [path.join(dir, 'flight.txt'), dir]);
  const checked = Object.keys(panels);
  assert.equal(checked.length, 12);
  for (const name of checked) {
    const frame = S.readPng(path.join(dir, `${name}.png`));
    const { wrong, report } = S.panelMismatches(panels[name], frame);
    assert.equal(wrong, 0, `${name}: ${report}`);
  }
});
