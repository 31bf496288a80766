// The page as a user meets it: where every control sits, what each key and click does, and
// what a rough hand cannot break.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync, spawn } = require('node:child_process');
const S = require('./support');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const { Facts, Control } = S;
const Ev = { none: S.Ev.EvNone, left: S.Ev.EvLeftKey, right: S.Ev.EvRightKey,
  knob: S.Ev.EvKnobPress, up: S.Ev.EvKnobUp, down: S.Ev.EvKnobDown };

let browser;
before(async () => { browser = await S.launch(); });
after(async () => { await browser?.close(); });

async function invariantsHold(page, where) {
  const state = {
    screen: await S.screenName(page), pending: await S.pendingEvent(page),
    lamp: await page.evaluate(() => window.kdr7Probe.module._WebLamp()),
    lines: await S.commsLines(page), failed: await S.failed(page),
    longest: Math.max(0, ...(await S.commsText(page)).split('\n').map((l) => l.length)),
  };
  assert.match(state.screen, /^[A-Z][A-Za-z]*Screen$/, where);
  assert.ok(Object.values(S.Ev).includes(state.pending), where);
  assert.ok(state.lamp === Facts.LampRed || state.lamp === Facts.LampMaroon, where);
  assert.ok(state.lines <= Facts.CommsHistoryLines, `${where}: ${state.lines} lines`);
  assert.ok(state.longest <= 30, `${where}: a line of ${state.longest}`);
  assert.equal(state.failed, false, where);
}

async function serialOn(page) {
  for (const sel of ['#knobArea', '#knobArea', '#knobDownButton', '#knobArea', '#knobUpButton', '#knobArea']) {
    await S.clickCentre(page, sel);
    await S.waitFrames(page, 3);
  }
  await page.waitForFunction(() => document.getElementById('commsBox').innerText !== '');
}

test('the page is the desktop window: title and every control at its place and size', async () => {
  const page = await S.openPage(browser);
  assert.equal(await page.title(), 'Tovek KDR-7 Simulator');
  assert.deepEqual(await S.boxOf(page, '#client'), [0, 0, Facts.ClientWidth, Facts.ClientHeight]);
  for (const c of Object.values(Control)) {
    const box = await S.boxOf(page, '#' + c.role);
    if (c.kind === 'Label') {
      // A label is as wide as its text, at least the width of the desktop's.
      assert.deepEqual([box[0], box[1], box[3]], [c.box[0], c.box[1], c.box[3]], c.role);
      assert.ok(box[2] >= c.box[2], `${c.role} width ${box[2]}`);
      assert.equal(await page.$eval('#' + c.role, (e) => e.textContent), c.caption, c.role);
    } else {
      assert.deepEqual(box, c.box, c.role);
    }
    if (c.toolTip) {
      assert.equal(await page.$eval('#' + c.role, (e) => e.title), c.toolTip, c.role);
    }
    if (c.kind === 'Slider') {
      assert.deepEqual(await page.$eval('#' + c.role, (e) => [+e.min, +e.max, +e.value]),
        [c.min, c.max, c.initial], c.role);
    }
    if (c.kind === 'CheckBox' || c.kind === 'Button' || c.kind === 'Group') {
      const text = await page.$eval('#' + c.role, (e) => e.textContent);
      assert.equal(text.trim(), c.caption.trim(), c.role);
    }
    if (c.kind === 'CheckBox') {
      assert.equal(await page.$eval(`#${c.role} input`, (e) => e.checked), c.initial === 1, c.role);
    }
  }
  // The frame one pixel down in the panel, the lamp a circle as wide as its box, centred in it.
  const panel = Control.display.box, lamp = Control.alarmLamp.box;
  assert.deepEqual(await S.boxOf(page, '#displayCanvas'),
    [panel[0], panel[1] + 1, Facts.DisplayWidth, Facts.DisplayHeight]);
  assert.deepEqual(await S.boxOf(page, '#alarmLamp .disc'),
    [lamp[0], lamp[1] + (lamp[3] - lamp[2]) / 2, lamp[2], lamp[2]]);
  assert.equal(await page.$eval('#commsGroupTitle', (e) => e.textContent),
    Control.commsGroup.caption);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('at device pixel ratio 2, and zoomed 3x, every display pixel is a crisp square of its ' +
  'colour', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kdr7-dpr-'));
  fs.writeFileSync(path.join(dir, 's.txt'), 'scale 1\non\nframes 5\nshot home.png\n');
  execFileSync(S.headlessPath, [path.join(dir, 's.txt'), dir]);
  const frame = S.readPng(path.join(dir, 'home.png'));
  fs.rmSync(dir, { recursive: true, force: true });
  // [device pixel ratio, zoom]
  for (const [ratio, zoom] of [[2, 1], [1, 3], [2, 2]]) {
    const page = await S.openPage(browser, S.pageUrl, ratio, 560 * zoom, 380 * zoom);
    await page.select('#zoom', String(zoom));
    await S.clickCentre(page, '#onButton');
    await S.waitFrames(page, 5);
    const scale = ratio * zoom;
    const panel = await S.panelPixels(page, scale);
    assert.deepEqual([panel.width, panel.height],
      [Control.display.width * scale, Control.display.height * scale]);
    const { wrong, report } = S.panelMismatches(panel, frame);
    assert.equal(wrong, 0, `ratio ${ratio} zoom ${zoom}: ${report}`);
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test('keys: each key of the table latches its bezel input where it should', async () => {
  const page = await S.openPage(browser);
  await page.evaluate(() => { window.stillThisPage = true; });
  // [what has the focus, key, the bezel input latched]
  const cases = [
    ['body', 'F1', Ev.left], ['#commsBox', 'F2', Ev.right], ['#airspeedBar', 'F3', Ev.knob],
    ['#face', 'Enter', Ev.knob], ['#face', ' ', Ev.knob], ['#face', 'ArrowUp', Ev.up],
    ['#face', 'ArrowRight', Ev.up], ['#face', 'ArrowDown', Ev.down],
    ['#face', 'ArrowLeft', Ev.down], ['#onButton', '+', Ev.up], ['#verticalSpeedBar', '-', Ev.down],
    ['#face', 'NumpadAdd', Ev.up], ['#face', 'NumpadSubtract', Ev.down],
    ['#knobUpButton', 'Enter', Ev.up], ['#knobDownButton', ' ', Ev.down],
    ['#commsBox', '+', Ev.none], ['#commsBox', 'Enter', Ev.none], ['#altitudeBar', 'ArrowUp', Ev.none],
  ];
  for (const [focus, key, want] of cases) {
    // "On" then "Off": nothing pending, the instrument stopped, so the input stays latched.
    await page.click('#onButton');
    await S.waitFrames(page, 1);
    await page.click('#offButton');
    await S.waitOff(page);
    await page.evaluate((sel) => (sel === 'body' ? document.activeElement.blur()
      : document.querySelector(sel).focus()), focus);
    await page.keyboard.press(key);
    assert.equal(await S.pendingEvent(page), want, `${focus} ${key}`);
  }
  assert.match(await S.commsText(page), /\+/, 'typed into the box');
  // A key cap shows the press while it is held; the input is latched on release.
  const cap = await S.viewBox(page, '#leftKeyArea');
  const held = () => page.$eval('#leftKeyArea', (e) => getComputedStyle(e).backgroundColor);
  const idle = await held();
  await page.mouse.move(cap[0] + 16, cap[1] + 16);
  await page.mouse.down();
  assert.notEqual(await held(), idle);
  assert.equal(await page.evaluate(() => window.kdr7Probe.module._WebPendingEvent()), Ev.none);
  await page.mouse.up();
  assert.equal(await held(), idle);
  assert.equal(await page.evaluate(() => window.kdr7Probe.module._WebPendingEvent()), Ev.left);
  // F5 and F6 are On and Off, and the browser does not reload.
  await page.keyboard.press('F5');
  await S.waitFrames(page, 3);
  await page.keyboard.press('F6');
  await S.waitOff(page);
  assert.equal(await page.evaluate(() => window.stillThisPage), true);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('scroll bars: keys and the mouse move them, the labels and the display follow', async () => {
  const page = await S.openPage(browser);
  const label = async (id) => Number(await page.$eval(id, (e) => e.textContent));
  const { verticalSpeedBar: vsi, altitudeBar: altitude } = Control;
  const page1 = Facts.SliderPageStep;
  await page.focus('#verticalSpeedBar');
  await page.keyboard.press('Home');
  assert.equal(await page.$eval('#verticalSpeedValue', (e) => e.textContent), String(vsi.min),
    'the VSI label becomes the number');
  await page.keyboard.press('PageUp');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowRight');
  assert.equal(await label('#verticalSpeedValue'), vsi.min + page1 + 2);
  await page.focus('#altitudeBar');
  await page.keyboard.press('End');
  assert.equal(await label('#altitudeValue'), altitude.max);
  await page.keyboard.press('PageDown');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await label('#altitudeValue'), altitude.max - page1 - 2);
  await S.moveBar(page, '#airspeedBar', 1905);
  assert.equal(await label('#airspeedValue'), 1905);
  // The wheel over the face turns the knob, one turn per notch.
  const face = await S.viewBox(page, '#face');
  await page.mouse.move(face[0] + 120, face[1] + 150);
  await page.mouse.wheel({ deltaY: -Facts.WheelNotchPixels });
  assert.equal(await page.evaluate(() => window.kdr7Probe.module._WebPendingEvent()), Ev.up);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('rough hands: hundreds of rapid clicks, On while running, bars thrown to their ends, the ' +
  'page hidden and shown, a reload while running', async () => {
  // Wide enough that the bars can be thrown well past their ends inside the viewport.
  const page = await S.openPage(browser, S.pageUrl, 1, 1100, 500);
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 2);
  const targets = ['#leftKeyArea', '#rightKeyArea', '#knobArea', '#knobUpButton', '#knobDownButton', '#onButton',
    '#sensorCheck', '#calibrateCheck', '#commsBox', '#face', '#display', '#alarmLamp', '#verticalSpeedValue'];
  for (const sel of targets) {
    const [x, y, w, h] = await page.$eval(sel, (e) => {
      const r = e.getBoundingClientRect();
      return [r.left, r.top, r.width, r.height];
    });
    for (let i = 0; i < 200; ++i) await page.mouse.click(x + ((i * 7) % w), y + ((i * 5) % h));
    await invariantsHold(page, `after clicks on ${sel}`);
  }
  for (const sel of ['#altitudeBar', '#verticalSpeedBar', '#airspeedBar']) {
    const r = await page.$eval(sel, (e) => {
      const b = e.getBoundingClientRect();
      return { x: b.left, y: b.top + b.height / 2, w: b.width };
    });
    for (const [from, to] of [[-50, r.w + 80], [r.w + 80, -50], [r.w / 2, r.w + 300]]) {
      await page.mouse.move(r.x + r.w / 2, r.y);
      await page.mouse.down();
      await page.mouse.move(r.x + from, r.y, { steps: 3 });
      await page.mouse.move(r.x + to, r.y + 40, { steps: 5 });
      await page.mouse.up();
    }
  }
  const ends = [Control.altitudeBar, Control.verticalSpeedBar, Control.airspeedBar]
    .map((c) => String(c.max));
  assert.deepEqual(await page.$$eval('#altitudeBar,#verticalSpeedBar,#airspeedBar',
    (b) => b.map((e) => e.value)), ends);
  assert.deepEqual(await page.$$eval('#altitudeValue,#verticalSpeedValue,#airspeedValue',
    (l) => l.map((e) => e.textContent)), ends);
  await page.keyboard.press('F6');
  await page.keyboard.press('F5');
  await S.waitFrames(page, 30);
  await invariantsHold(page, 'after the bars');

  // Hidden for a while (what the page does then is counted in a test of its own); shown, it
  // draws again.
  const other = await browser.newPage();
  await other.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
  await sleep(1500);
  await page.bringToFront();
  await other.close();
  await S.waitFrames(page, 100);
  await invariantsHold(page, 'shown again');

  await page.reload();
  await S.moduleReady(page);
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 10);
  assert.equal(await S.screenName(page), 'HomeScreen');
  await invariantsHold(page, 'after the reload');
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The page's clock driven by the test instead of the real one: time stands still but for
// advance(ms), which moves it on and runs the clock's handler, as the browser does late.
function clockInTheTestsHand() {
  let now = 0;
  const handlers = [];
  performance.now = () => now;
  window.setInterval = (handler) => handlers.push(handler);
  window.testClock = {
    advance: (ms) => {
      now += ms;
      for (const handler of handlers) handler();
    },
  };
}

test('hidden, the page gives each 100 ms tick it owes with a frame after it, at most a ' +
  'minute\'s worth at once', async () => {
  const page = await S.newPage(browser);
  await page.evaluateOnNewDocument(clockInTheTestsHand);
  await page.goto(S.pageUrl);
  await S.moduleReady(page);
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 5);
  await page.evaluate(() => window.testClock.advance(1000)); // shown: ticks, frames by refresh
  const other = await browser.newPage();
  await other.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
  const tick = Facts.ClockPeriodMs, minute = 60000;
  const cases = [
    { advance: 30 * tick, frames: 30, what: '30 ticks late: 30 ticks' },
    { advance: tick / 2, frames: 0, what: 'half a tick: nothing yet' },
    { advance: tick / 2, frames: 1, what: 'the other half: one tick' },
    { advance: 2 * minute, frames: minute / tick, what: 'two minutes late: a minute caught up' },
    { advance: tick, frames: 1, what: 'then on from now' },
  ];
  for (const c of cases) {
    const from = await S.frames(page);
    await page.evaluate((ms) => window.testClock.advance(ms), c.advance);
    assert.equal((await S.frames(page)) - from, c.frames, c.what);
  }
  await page.bringToFront();
  await other.close();
  await S.waitFrames(page, 10);
  await invariantsHold(page, 'shown again');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('Communications: control characters as the desktop shows them; the view follows the end ' +
  'only while it is there', async () => {
  const page = await S.openPage(browser);
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 2);
  await serialOn(page);
  // PROT (the next entry) to MICROAIR, whose sentence is framed by STX and ETX.
  for (const sel of ['#knobUpButton', '#knobArea', '#knobDownButton', '#knobArea']) {
    await S.clickCentre(page, sel);
    await S.waitFrames(page, 3);
  }
  await page.waitForFunction(() =>
    document.getElementById('commsBox').innerText.split('\n').pop() === '\u2402a=00000\u2403');
  assert.doesNotMatch(await S.commsText(page), /[\x00-\x09\x0b-\x1f]/);

  const view = () => page.$eval('#commsBox', (e) => ({ top: e.scrollTop,
    atEnd: e.scrollTop + e.clientHeight >= e.scrollHeight - 2 }));
  await page.waitForFunction(() =>
    document.getElementById('commsBox').innerText.split('\n').length > 100);
  assert.equal((await view()).atEnd, true, 'follows the end');
  const memo = await S.viewBox(page, '#commsBox');
  await page.mouse.move(memo[0] + 100, memo[1] + 60);
  // A reader rolls the wheel until the top shows.
  for (let i = 0; i < 50 && (await view()).top !== 0; ++i) {
    await page.mouse.wheel({ deltaY: -100000 });
    await sleep(50);
  }
  await S.waitFrames(page, 200);
  await sleep(200);
  assert.equal((await view()).top, 0, 'stays where the reader put it');
  // Once the box is full its end stays put, so a scroll to the end cannot fall short of it.
  await page.waitForFunction((most) =>
    document.getElementById('commsBox').innerText.split('\n').length === most, {},
  Facts.CommsHistoryLines);
  await sleep(100);
  for (let i = 0; i < 50 && !(await view()).atEnd; ++i) {
    await page.mouse.wheel({ deltaY: 1000000 });
    await sleep(50);
  }
  await S.waitFrames(page, 200);
  await sleep(200);
  assert.equal((await view()).atEnd, true, 'follows again from the end');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('Communications: typing goes in at the caret while lines come and go, and the box keeps ' +
  'exactly its most lines whatever the user\'s edits made of it', async () => {
  const page = await S.openPage(browser);
  const most = Facts.CommsHistoryLines;
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 2);
  await serialOn(page);
  await page.waitForFunction(() =>
    document.getElementById('commsBox').innerText.split('\n').length > 50);
  const memo = await S.viewBox(page, '#commsBox');
  await page.mouse.click(memo[0] + 40, memo[1] + 40);
  await page.keyboard.type('AB');
  const linesThen = await S.commsLines(page);
  await page.waitForFunction((n) =>
    document.getElementById('commsBox').innerText.split('\n').length > n + 20, {}, linesThen);
  await page.keyboard.type('CD');
  assert.equal((await S.commsText(page)).match(/ABCD/g)?.length, 1, 'the caret stayed after AB');

  // Everything replaced by a pasted text of nearly the most lines: new lines push it out a line
  // at a time, never leaving more or fewer than the most.
  await page.evaluate((n) => {
    const box = document.getElementById('commsBox');
    box.focus();
    getSelection().selectAllChildren(box);
    const pasted = Array.from({ length: n }, (_, i) => `pasted ${i}`).join('\n');
    document.execCommand('insertText', false, pasted);
  }, most - 10);
  assert.match(await S.commsText(page), /^pasted \d+\n/);
  const firstPasted = async () => {
    const lines = (await S.commsText(page)).split('\n');
    const first = /^pasted (\d+)$/.exec(lines[0]);
    return { count: lines.length, first: first ? Number(first[1]) : most };
  };
  let seen = await firstPasted();
  const steps = [];
  for (let i = 0; i < 200 && seen.first < most - 10; ++i) {
    await S.waitFrames(page, 5);
    seen = await firstPasted();
    if (seen.first > 0) steps.push(seen);
  }
  assert.ok(steps.length > 1, 'the pasted lines went out in steps');
  for (const step of steps) assert.equal(step.count, most, JSON.stringify(step));
  assert.ok(steps.some((step) => step.first > 0 && step.first < most - 10), 'cut inside it');
  await S.clickCentre(page, '#offButton');
  await S.waitOff(page);
  assert.equal(await S.commsLines(page), most);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The heap is measured through the DevTools protocol, which only Chromium speaks.
test('JavaScript heap stays flat over 10,000 frames with SERIAL OUT on',
  { skip: S.inFirefox && 'the heap is measured through Chromium\'s DevTools protocol' },
  async (t) => {
  const page = await S.openPage(browser);
  const cdp = await page.createCDPSession();
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 2);
  await serialOn(page);
  await S.waitFrames(page, 3000); // the box full: every line in pushes one out
  const used = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    return (await cdp.send('Runtime.getHeapUsage')).usedSize;
  };
  const before = await used();
  const from = await S.frames(page);
  await page.waitForFunction((t) => window.kdr7Probe.frames >= t,
    { polling: 200, timeout: 300000 }, from + 10000);
  const afterFrames = await used();
  t.diagnostic(`JavaScript heap in use ${before} bytes, after 10,000 frames ${afterFrames}`);
  await invariantsHold(page, 'after 10,000 frames');
  assert.equal(await S.commsLines(page), Facts.CommsHistoryLines);
  assert.ok(afterFrames - before < 256 * 1024,
    `heap ${before} -> ${afterFrames} bytes over 10,000 frames`);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a trap in the module shows a message instead of a frozen display; On starts afresh',
  async () => {
    const page = await S.openPage(browser);
    await S.clickCentre(page, '#onButton');
    await S.waitFrames(page, 2);
    // The module's next frame fails as a trap does.
    await page.evaluate(() => { window.kdr7Probe.trapInNextFrame = true; });
    await page.waitForFunction(() => !document.getElementById('fault').hidden);
    const message = await page.$eval('#fault', (e) => (e.hidden ? '' : e.textContent));
    assert.match(message, /^The instrument stopped: .+\. Press On to start it afresh\.$/);
    const atFault = await S.frames(page);
    await S.animationFrames(page, 2);
    assert.equal(await S.frames(page), atFault, 'no frame after the trap');
    await S.clickCentre(page, '#onButton');
    await S.waitFrames(page, 5);
    assert.equal(await page.$eval('#fault', (e) => e.hidden), true);
    assert.equal(await S.screenName(page), 'HomeScreen');
    assert.deepEqual(page.problems, []);
    await page.close();
  });

test('the one file runs from a web server as from disk', async () => {
  const serve = path.join(S.root, 'frontends/web/serve.js');
  const server = spawn(process.execPath, [serve, S.pagePath, '0']);
  try {
    const url = await new Promise((resolve, reject) => {
      server.stdout.on('data', (d) => {
        const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
        if (m) resolve(m[0]);
      });
      server.on('exit', () => reject(new Error('the server ended')));
    });
    const page = await S.openPage(browser, url);
    await S.clickCentre(page, '#onButton');
    await S.waitFrames(page, 5);
    assert.equal(await S.screenName(page), 'HomeScreen');
    assert.deepEqual(page.problems, []);
    await page.close();
  } finally {
    server.kill();
  }
});
