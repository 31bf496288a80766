// The page's File and Edit menus and the Communications box's menu, each through its own path:
// a recording made in the page replays in the headless driver to the page's last frame, played
// scripts (an upload, a dropped file, the demo flight) move the instrument as the driver does and
// stop at any input of the user, a wrong script is refused by its line, the display saved or
// copied is the frame in its exact colours, the box saves the bytes the driver writes, and the
// menus work from the keyboard alone.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { PNG } = require('pngjs');
const S = require('./support');

const { Facts } = S;
const Files = Facts.FileNames;

let browser;
let dir;
before(async () => {
  browser = await S.launch();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kdr7-menus-'));
});
after(async () => {
  await browser?.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

// Runs in the page before its scripts, beside the module's probe: the files the page offers
// (an <a download> it clicks) are kept in window.kdr7Downloads instead of saved, and the
// clipboard keeps what it is given, or refuses it while window.kdr7Clipboard.refuse is set.
// options.clockRate makes the page's clock run that many times faster than the real one.
function captureFiles(options) {
  window.kdr7Downloads = [];
  const blobs = new Map();
  const create = URL.createObjectURL.bind(URL);
  URL.createObjectURL = (blob) => {
    const url = create(blob);
    blobs.set(url, blob);
    return url;
  };
  HTMLAnchorElement.prototype.click = function () {
    if (this.download) window.kdr7Downloads.push({ name: this.download, blob: blobs.get(this.href) });
  };
  window.kdr7Clipboard = { refuse: false, items: [] };
  if (typeof window.ClipboardItem !== 'function') {
    window.ClipboardItem = class { constructor(items) { this.items = items; } };
  }
  const clipboard = {
    write: async (items) => {
      if (window.kdr7Clipboard.refuse) throw new DOMException('Write permission denied.', 'NotAllowedError');
      for (const item of items) {
        const type = item.types ? item.types[0] : Object.keys(item.items)[0];
        const blob = item.getType ? await item.getType(type) : await item.items[type];
        window.kdr7Clipboard.items.push(blob);
      }
    },
    writeText: async (text) => { window.kdr7Clipboard.items.push(text); },
  };
  Object.defineProperty(Navigator.prototype, 'clipboard', { configurable: true, get: () => clipboard });
  if (options.clockRate > 1) {
    const real = performance.now.bind(performance);
    const start = real();
    performance.now = () => start + (real() - start) * options.clockRate;
  }
}

async function openTools(options = {}) {
  const page = await S.newPage(browser);
  await page.evaluateOnNewDocument(captureFiles, options);
  await page.goto(S.pageUrl);
  await S.moduleReady(page);
  return page;
}

// The bytes of the file the page offered under name, once it has.
async function download(page, name) {
  await page.waitForFunction((n) => window.kdr7Downloads.some((d) => d.name === n), {}, name);
  const base64 = await page.evaluate(async (n) => {
    const found = window.kdr7Downloads.filter((d) => d.name === n).pop();
    const bytes = new Uint8Array(await found.blob.arrayBuffer());
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    return btoa(text);
  }, name);
  return Buffer.from(base64, 'base64');
}

async function chooseItem(page, menu, item) {
  await S.clickCentre(page, '#' + menu);
  await S.clickCentre(page, '#' + item);
}

const status = (page) => page.$eval('#statusBar', (e) => e.textContent);
const message = (page) => page.$eval('#messageBox', (e) => (e.open ? e.textContent : null));
const playing = (page) => page.evaluate(() => window.kdr7Probe.module._WebPlaying() === 1);

// Drops a file named name on the page: text, or bytes (a Buffer).
function drop(page, name, content) {
  const bytes = Buffer.isBuffer(content) ? [...content] : null;
  return page.evaluate((n, t, b) => {
    const data = new DataTransfer();
    data.items.add(new File([b ? new Uint8Array(b) : t], n));
    const target = document.getElementById('face');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
    }
  }, name, bytes ? '' : content, bytes);
}

// Gives content as a file chosen with File > Play Inputs... (or the item given, and the file
// input it opens): Chromium's file chooser; Firefox sets the file on the input directly.
async function upload(page, name, content, item = 'playInputs', inputId = '#scriptFile') {
  const file = path.join(dir, name);
  fs.writeFileSync(file, content);
  if (S.inFirefox) {
    const input = await page.$(inputId);
    await input.uploadFile(file);
    return;
  }
  const [chooser] = await Promise.all([
    page.waitForFileChooser(),
    chooseItem(page, 'fileMenu', item),
  ]);
  await chooser.accept([file]);
}

// The driver's picture of the display at the end of script (its own "shot" added), RGBA.
function driverFrame(script, scale = 1) {
  const file = path.join(dir, 'driver.txt');
  fs.writeFileSync(file, `${script}\nscale ${scale}\nshot driver-end.png\n`);
  execFileSync(S.headlessPath, [file, dir]);
  return S.readPng(path.join(dir, 'driver-end.png'));
}

async function panelEquals(page, frame, what) {
  const { wrong, report } = S.panelMismatches(await S.panelPixels(page), frame);
  assert.equal(wrong, 0, `${what}: ${report}`);
}

// The frame the page shows, RGBA, read from its module.
const pageFrame = (page) => page.evaluate((bytes) => {
  const m = window.kdr7Probe.module;
  return Array.from(m.HEAPU8.slice(m._WebFramePixels(), m._WebFramePixels() + bytes));
}, Facts.DisplayWidth * Facts.DisplayHeight * 4);

test('File > Record Inputs, a session, Stop Recording: the inputs.txt offered replays in ' +
  'kdr7-headless to the frame the page shows', async () => {
  const page = await openTools();
  await chooseItem(page, 'fileMenu', 'recordInputs');
  assert.match(await status(page), /^Recording inputs/);
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 5);
  await S.moveBar(page, '#airspeedBar', 900);
  await S.waitFrames(page, 30);
  await S.clickCentre(page, '#knobArea');
  await S.waitFrames(page, 3);
  await S.clickCentre(page, '#knobUpButton');
  await S.waitFrames(page, 3);
  await page.keyboard.press('F1');
  await S.waitFrames(page, 3);
  await S.clickCentre(page, '#sensorCheck input');
  await S.waitFrames(page, 20);
  await S.clickCentre(page, '#offButton');
  await S.waitOff(page);
  await chooseItem(page, 'fileMenu', 'stopRecording');
  const script = (await download(page, Files.recording)).toString('latin1');
  assert.match(script, /^on$/m);
  assert.match(script, /^asi 900$/m);
  assert.match(script, /^sensor off$/m);
  await panelEquals(page, driverFrame(script), 'the recording replayed');
  assert.equal(await status(page), '');
  assert.deepEqual(page.problems, []);
  await page.close();
});

// A script that goes to MAIN MENU and checks one thing right and one wrong, on a clock long
// enough to see it play.
const Checked = 'on\nframes 3\nknob\nframes 3\nexpect screen MainMenuScreen\n' +
  'expect screen HomeScreen\nticks 20\n';

test('File > Play Inputs... and a dropped file play the script; the status line shows how ' +
  'far; failed expect lines are listed with their lines at the end', async () => {
  for (const [how, give] of [['upload', upload], ['drop', drop]]) {
    const page = await openTools();
    const name = `${how}.txt`;
    await give(page, name, Checked);
    await page.waitForFunction((n) =>
      /^Playing (.*): \d+ %$/.test(document.getElementById('statusBar').textContent) &&
      document.getElementById('statusBar').textContent.includes(n), {}, name);
    await page.waitForFunction(() => document.getElementById('messageBox').open);
    const listed = await message(page);
    assert.match(listed, new RegExp(`^${name}: 1 expectation failed:\\s*line 6: `), how);
    assert.doesNotMatch(listed, /line 5/, how);
    assert.equal(await S.screenName(page), 'MainMenuScreen', how);
    assert.equal(await status(page), '', how);
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test('a wrong script is refused, naming its line, and nothing moves', async () => {
  const cases = [
    ['bad-line.txt', 'on\nframes 2\njump 3\n', /^bad-line\.txt was not played, line 3: /],
    ['nothing.txt', '# only a comment\n\nexpect screen HomeScreen\n',
      /^nothing\.txt was not played: it holds no inputs/],
  ];
  const page = await openTools();
  for (const [name, text, said] of cases) {
    await drop(page, name, text);
    await page.waitForFunction(() => document.getElementById('messageBox').open);
    assert.match(await message(page), said, name);
    assert.equal(await playing(page), false, name);
    assert.equal(await S.frames(page), 0, `${name}: no frame ran`);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('messageBox').open);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('any input of the user stops a played script; File > Stop Playing does too', async () => {
  const inputs = {
    'a click on a key cap': (page) => S.clickCentre(page, '#leftKeyArea'),
    'a key': (page) => page.keyboard.press('F2'),
    'the "+" button': (page) => S.clickCentre(page, '#knobUpButton'),
    'a scroll bar': (page) => S.moveBar(page, '#altitudeBar', 300),
    'the check box': (page) => S.clickCentre(page, '#sensorCheck input'),
    'Stop Playing': (page) => chooseItem(page, 'fileMenu', 'stopPlaying'),
  };
  const page = await openTools();
  for (const [what, input] of Object.entries(inputs)) {
    await drop(page, 'long.txt', 'on\nticks 100000\n');
    await page.waitForFunction(() => /^Playing long\.txt/.test(
      document.getElementById('statusBar').textContent));
    await S.waitFrames(page, 3);
    await input(page);
    await page.waitForFunction(() => document.getElementById('statusBar').textContent === '');
    assert.equal(await playing(page), false, what);
    // The instrument carries on from there.
    await S.waitFrames(page, 3);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('File > Demo Flight plays the shipped flight to its end, whatever ran before, to the ' +
  'driver\'s last frame', async () => {
  // The page's clock runs fast, so that the flight's two minutes pass in a few seconds.
  const page = await openTools({ clockRate: 25 });
  // Something running before: the instrument on, on its TIMERS page, sensors moved and the
  // altitude sensor failed. The flight's first line, "fresh", undoes it all.
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 3);
  await page.keyboard.press('F2');
  await S.waitFrames(page, 3);
  const texts = () => page.evaluate(() => {
    const m = window.kdr7Probe.module;
    return m.UTF8ToString(m._WebDisplayTexts()).split('\n');
  });
  assert.ok((await texts()).includes('TIMERS'), 'the TIMERS page shows');
  await S.moveBar(page, '#verticalSpeedBar', 500);
  await S.clickCentre(page, '#sensorCheck input');
  await chooseItem(page, 'fileMenu', 'demoFlight');
  await page.waitForFunction(() => /^Playing demo-flight\.txt/.test(
    document.getElementById('statusBar').textContent));
  // It flies from the flight display (its vertical speed in fpm), not from the TIMERS page.
  await page.waitForFunction(() => {
    const m = window.kdr7Probe.module;
    return m.UTF8ToString(m._WebDisplayTexts()).split('\n').includes('fpm');
  }, { polling: 'raf' });
  assert.equal(await page.$eval('#sensorCheck input', (e) => e.checked), true);
  await page.waitForFunction(() => document.getElementById('statusBar').textContent === '',
    { timeout: 600000 });
  assert.equal(await message(page), null, 'no expectation failed');
  const demo = fs.readFileSync(path.join(S.root, 'frontends/common/demo-flight.txt'), 'utf8');
  const last = demo.trim().split('\n').pop();
  // The flight ends on the TIMERS page with the timer stopped, a still screen: the frames and
  // ticks the page runs on with until Off change nothing of it.
  if (last.trim() !== 'off') await S.clickCentre(page, '#offButton');
  await S.waitOff(page);
  const frames = await S.frames(page);
  await panelEquals(page, driverFrame(demo + (last.trim() !== 'off' ? '\noff' : '')),
    `the flight's end (${frames} frames)`);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// A run the driver makes and saves while it runs: the TIMERS page, the sensors moved.
const SavedRun = 'on\nticks 20\nright\nticks 10\nasi 900\nalt 1200\nticks 30\n';

const barValue = (page, id) => page.$eval('#' + id, (e) => Number(e.value));

test('File > Save State in the page: kdr7-headless loads it to the frame the page shows', async () => {
  const page = await openTools();
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 20);
  await page.keyboard.press('F2');
  await S.moveBar(page, '#airspeedBar', 700);
  await S.waitFrames(page, 30);
  await S.clickCentre(page, '#offButton');
  await S.waitOff(page);
  await chooseItem(page, 'fileMenu', 'saveState');
  const state = path.join(dir, 'page-saved.kdr7');
  fs.writeFileSync(state, await download(page, Files.state));
  await panelEquals(page, driverFrame(`load ${state}`), 'the driver\'s frame of the saved state');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a state the driver saved loads in the page, chosen or dropped: switched off, its frame ' +
  'shows and the scroll bars take its sensors; switched on, the instrument carries on from it',
async () => {
  const state = path.join(dir, 'driver-saved.kdr7');
  const frame = driverFrame(`${SavedRun}save ${state}`);
  const bytes = fs.readFileSync(state);
  for (const [how, give] of [
    ['chosen', (page) => upload(page, 'driver-saved.kdr7', bytes, 'loadState', '#stateFile')],
    ['dropped', (page) => drop(page, 'driver-saved.kdr7', bytes)],
  ]) {
    const page = await openTools();
    await give(page);
    await page.waitForFunction((v) => document.getElementById('airspeedBar').value === v, {},
      '900');
    await panelEquals(page, frame, `${how}: the driver's frame, switched off`);
    assert.equal(await barValue(page, 'altitudeBar'), 1200, how);
    assert.equal(await S.frames(page), 0, `${how}: it waits for On`);
    assert.equal(await message(page), null, how);
    assert.deepEqual(page.problems, [], how);
    await page.close();
  }
  // Switched on, on the flight display: the loaded state goes on running.
  const page = await openTools();
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 5);
  await drop(page, 'driver-saved.kdr7', bytes);
  await page.waitForFunction((v) => document.getElementById('airspeedBar').value === v, {},
    '900');
  const frames = await S.frames(page);
  await S.waitFrames(page, 5);
  assert.ok(await S.frames(page) > frames, 'it carries on');
  await page.waitForFunction(() => {
    const m = window.kdr7Probe.module;
    return m.UTF8ToString(m._WebDisplayTexts()).split('\n').includes('TIMERS');
  });
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a file that is not a good state is refused, saying what is wrong; the instrument, the ' +
  'display and the controls stay as they were', async () => {
  const state = path.join(dir, 'good.kdr7');
  driverFrame(`${SavedRun}save ${state}`);
  const good = fs.readFileSync(state);
  const flipped = Buffer.from(good);
  flipped[Math.floor(flipped.length / 2)] ^= 0xff;
  const cases = [
    ['cut short', good.subarray(0, good.length - 10), 'drop'],
    ['a byte changed', flipped, 'drop'],
    ['no snapshot at all', Buffer.from('on\nticks 5\n'), 'choose'],
  ];
  const page = await openTools();
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 20);
  await page.keyboard.press('F2');
  await S.waitFrames(page, 5);
  await S.clickCentre(page, '#offButton');
  await S.waitOff(page);
  const before = await S.panelPixels(page);
  const bar = await barValue(page, 'airspeedBar');
  const texts = () => page.evaluate(() => {
    const m = window.kdr7Probe.module;
    return m.UTF8ToString(m._WebDisplayTexts());
  });
  const shown = await texts();
  for (const [what, bytes, how] of cases) {
    const name = `bad-${how}.kdr7`;
    if (how === 'drop') await drop(page, name, bytes);
    else await upload(page, name, bytes, 'loadState', '#stateFile');
    await page.waitForFunction(() => document.getElementById('messageBox').open);
    assert.match(await message(page), new RegExp(`^${name.replace('.', '\\.')} was not loaded: \\S`),
      what);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('messageBox').open);
    assert.equal(await texts(), shown, `${what}: the instrument is as it was`);
    assert.deepEqual(await S.panelPixels(page), before, `${what}: the display is as it was`);
    assert.equal(await barValue(page, 'airspeedBar'), bar, what);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Whether png is the frame (RGBA, 160 x 120) with every pixel a scale x scale block of its
// exact colour, opaque.
function pictureOfFrame(png, frame, scale) {
  const { DisplayWidth: w, DisplayHeight: h } = Facts;
  if (png.width !== w * scale || png.height !== h * scale) {
    return `the picture is ${png.width}x${png.height}, not ${w * scale}x${h * scale}`;
  }
  for (let y = 0; y < png.height; ++y) {
    for (let x = 0; x < png.width; ++x) {
      const at = (y * png.width + x) * 4;
      const from = (Math.floor(y / scale) * w + Math.floor(x / scale)) * 4;
      const seen = [...png.data.slice(at, at + 4)];
      const want = [...frame.slice(from, from + 3), 255];
      if (seen.some((v, i) => v !== want[i])) return `(${x},${y}) is ${seen}, not ${want}`;
    }
  }
  return '';
}

test('File > Save Display As... at 1x and 3x, and Edit > Copy Display: the frame in its exact ' +
  'colours, each display pixel a square block; a refused clipboard is said', async () => {
  const page = await openTools();
  await S.clickCentre(page, '#onButton');
  await S.moveBar(page, '#airspeedBar', 2500); // the airspeed readout on its red box
  await S.waitFrames(page, 60);
  await S.clickCentre(page, '#offButton');
  await S.waitOff(page);
  const frame = await pageFrame(page);
  for (const scale of [1, 3]) {
    await page.evaluate(() => { window.kdr7Downloads.length = 0; });
    await chooseItem(page, 'fileMenu', 'saveDisplay');
    await page.select('#displayScale', String(scale));
    await S.clickCentre(page, '#saveDisplayOk');
    const png = PNG.sync.read(await download(page, Files.display));
    assert.equal(pictureOfFrame(png, frame, scale), '', `${scale}x`);
  }
  // Copied at the scale last saved.
  await chooseItem(page, 'editMenu', 'copyDisplay');
  await page.waitForFunction(() => window.kdr7Clipboard.items.length === 1);
  assert.equal(await status(page), 'The display is on the clipboard.');
  const copied = await page.evaluate(async () => {
    const bytes = new Uint8Array(await window.kdr7Clipboard.items[0].arrayBuffer());
    return Array.from(bytes);
  });
  assert.equal(pictureOfFrame(PNG.sync.read(Buffer.from(copied)), frame, 3), '', 'copied');
  await page.evaluate(() => { window.kdr7Clipboard.refuse = true; });
  await chooseItem(page, 'editMenu', 'copyDisplay');
  await page.waitForFunction(() =>
    /did not let the page copy the display/.test(document.getElementById('statusBar').textContent));
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the Communications box\'s menu: Save As... writes the lines as the driver writes them, ' +
  'Clear empties the box', async () => {
  // GARMIN AT sentences (a closing carriage return), then MICROAIR ones (STX ... ETX).
  const script = 'on\nknob\nknob\n-\nknob\n+\nknob\nframes 5\n+\nknob\n-\nknob\nframes 5\noff\n';
  const page = await openTools();
  await drop(page, 'serial.txt', script);
  await page.waitForFunction(() => document.getElementById('statusBar').textContent === '' &&
    window.kdr7Probe.module._WebPowerOffRequested() === 1);
  await S.waitOff(page);
  const file = path.join(dir, 'serial.txt');
  fs.writeFileSync(file, script + 'comms driver-comms.txt\n');
  execFileSync(S.headlessPath, [file, dir]);
  const sent = fs.readFileSync(path.join(dir, 'driver-comms.txt'));
  assert.ok(sent.includes('\r\n') && sent.includes('\x03\n'), 'both kinds of sentence');

  const [x, y, w, h] = await S.viewBox(page, '#commsBox');
  await page.mouse.click(x + w / 2, y + h / 2, { button: 'right' });
  await page.waitForFunction(() => !document.getElementById('commsMenuItems').hidden);
  await S.clickCentre(page, '#commsSaveAs');
  assert.deepEqual(await download(page, Files.comms), sent);

  // Select All, then Copy: the clipboard gets the lines as the box shows them.
  await page.mouse.click(x + w / 2, y + h / 2, { button: 'right' });
  await S.clickCentre(page, '#commsSelectAll');
  await page.mouse.click(x + w / 2, y + h / 2, { button: 'right' });
  await S.clickCentre(page, '#commsCopy');
  await page.waitForFunction(() => window.kdr7Clipboard.items.length === 1);
  const shown = await S.commsText(page);
  assert.equal(await page.evaluate(() => window.kdr7Clipboard.items[0]), shown);
  assert.equal(shown.split('\n').length, sent.toString('latin1').split('\n').length - 1);

  await page.mouse.click(x + w / 2, y + h / 2, { button: 'right' });
  await S.clickCentre(page, '#commsClear');
  assert.equal(await S.commsLines(page), 0);
  await page.evaluate(() => { window.kdr7Downloads.length = 0; });
  await page.mouse.click(x + w / 2, y + h / 2, { button: 'right' });
  await S.clickCentre(page, '#commsSaveAs');
  assert.equal((await download(page, Files.comms)).length, 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the menus from the keyboard alone: one Tab stop, arrows between and within the menus, ' +
  'Escape back, Enter to choose', async () => {
  const page = await openTools();
  const focused = () => page.evaluate(() => document.activeElement.id);
  const expanded = (id) => page.$eval('#' + id, (e) => e.getAttribute('aria-expanded'));
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'fileMenu');
  await page.keyboard.press('ArrowDown');
  assert.equal(await expanded('fileMenu'), 'true');
  assert.equal(await focused(), 'recordInputs');
  await page.keyboard.press('ArrowUp'); // round to the last
  assert.equal(await focused(), 'loadState');
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(), 'stopRecording');
  await page.keyboard.press('d'); // its accelerator
  assert.equal(await focused(), 'demoFlight');
  await page.keyboard.press('ArrowRight');
  assert.equal(await expanded('fileMenu'), 'false');
  assert.equal(await expanded('editMenu'), 'true');
  assert.equal(await focused(), 'copyDisplay');
  await page.keyboard.press('Escape');
  assert.equal(await expanded('editMenu'), 'false');
  assert.equal(await focused(), 'editMenu');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await focused(), 'fileMenu');
  // Record Inputs chosen with Enter; the focus comes back to the menu bar.
  await page.keyboard.press('Enter');
  assert.equal(await focused(), 'recordInputs');
  await page.keyboard.press('Enter');
  assert.match(await status(page), /^Recording inputs/);
  assert.equal(await focused(), 'fileMenu');
  // Save Display As... (above Save State and Load State) opens its dialog; Escape closes it,
  // saving nothing.
  for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowUp');
  await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#saveDisplayBox', (e) => e.open), true);
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#saveDisplayBox', (e) => e.open), false);
  // Tab leaves the menu bar for the window's first control.
  await page.focus('#fileMenu');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), Facts.TabOrder[0]);
  assert.deepEqual(await page.evaluate(() => window.kdr7Downloads.map((d) => d.name)), []);
  assert.deepEqual(page.problems, []);
  await page.close();
});
