// The display's text alternative: the texts the display shows, in reading order, the same the
// headless driver's `text` command writes for the same inputs; it follows the screen, is read
// out only once a screen has settled, and says when the instrument is off.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const S = require('./support');

let browser;
before(async () => { browser = await S.launch(); });
after(async () => { await browser?.close(); });

// The texts the driver finds on the display after the script, one a string.
function driverTexts(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kdr7-text-'));
  fs.writeFileSync(path.join(dir, 's.txt'), script + 'text t.txt\n');
  execFileSync(S.headlessPath, [path.join(dir, 's.txt'), dir]);
  const lines = fs.readFileSync(path.join(dir, 't.txt'), 'utf8').split('\n').filter((l) => l);
  fs.rmSync(dir, { recursive: true, force: true });
  // X Y FONT COLOUR, then the text to the line's end
  return lines.map((l) => l.split(' ').slice(4).join(' '));
}

const spoken = (page) =>
  page.$eval('#displayText', (e) => [...e.children].map((line) => line.textContent));

// Waits until the text alternative says what the driver found; on a timeout, says both.
async function saysLikeDriver(page, expected, where) {
  try {
    await page.waitForFunction((want) => JSON.stringify(
      [...document.getElementById('displayText').children].map((l) => l.textContent)) === want,
    { timeout: 60000 }, JSON.stringify(expected));
  } catch (error) {
    assert.deepEqual(await spoken(page), expected, where);
  }
}

test('the display\'s text alternative says what the driver\'s text command finds, after On ' +
  'and as a menu opens; it is read out politely; off, it says so', async () => {
  const page = await S.openPage(browser);
  const live = await page.$eval('#displayText', (e) => e.getAttribute('aria-live'));
  assert.equal(live, 'polite');
  assert.equal(await page.$eval('#displayCanvas', (e) => e.getAttribute('aria-describedby')),
    'displayText');
  assert.deepEqual(await spoken(page), ['The instrument is off.']);
  // [what the page is given, the same for the driver]
  const steps = [
    [() => S.clickCentre(page, '#onButton'), 'on\nframes 5\n'],
    [() => page.keyboard.press('F3'), 'knob\nframes 5\n'],
    [() => page.keyboard.press('F3'), 'knob\nframes 5\n'],
  ];
  let script = '';
  for (const [give, lines] of steps) {
    script += lines;
    await give();
    const expected = driverTexts(script);
    assert.ok(expected.length > 0, script);
    await saysLikeDriver(page, expected, script);
  }
  await S.clickCentre(page, '#offButton');
  await page.waitForFunction(() =>
    document.getElementById('displayText').textContent === 'The instrument is off.');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the text alternative changes once per screen, not with every frame', async () => {
  const page = await S.openPage(browser);
  await S.clickCentre(page, '#onButton');
  await saysLikeDriver(page, driverTexts('on\nframes 5\n'), 'after On');
  // Every change to what a screen reader is given, from here on.
  await page.evaluate(() => {
    window.textChanges = 0;
    new MutationObserver(() => ++window.textChanges).observe(
      document.getElementById('displayText'), { childList: true, subtree: true,
        characterData: true });
  });
  await S.waitFrames(page, 200);
  assert.equal(await page.evaluate(() => window.textChanges), 0, 'a screen that stays');
  await page.keyboard.press('F3');
  await saysLikeDriver(page, driverTexts('on\nframes 5\nknob\nframes 5\n'), 'the main menu');
  await S.waitFrames(page, 200);
  assert.equal(await page.evaluate(() => window.textChanges), 1, 'one change for the menu');
  assert.deepEqual(page.problems, []);
  await page.close();
});
