// The face as the window draws it: the knob's index mark turns a notch with every knob turn,
// however it was turned, and a key that presses a key cap or the knob shows the press.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const S = require('./support');

const { Facts } = S;

let browser;
before(async () => { browser = await S.launch(); });
after(async () => { await browser?.close(); });

// The knob as the screen shows it, as PNG bytes.
async function knobPicture(page) {
  const [x, y, width, height] = await S.viewBox(page, '#knobArea');
  return Buffer.from(await page.screenshot({ clip: { x, y, width, height }, type: 'png' }));
}

test('the knob\'s index mark turns a notch per turn, from a key, a knob button and the wheel, ' +
  'and comes round after a whole turn', async () => {
  const page = await S.openPage(browser);
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 3);
  const start = await knobPicture(page);
  const notchesRound = 360 / Facts.KnobNotchDegrees;
  // [what turns it, how many notches: + for "+"]
  const turns = [
    [() => page.keyboard.press('+'), 1],
    [() => S.clickCentre(page, '#knobDownButton'), -1],
    [async () => {
      const [x, y, w, h] = await S.viewBox(page, '#face');
      await page.mouse.move(x + w / 2, y + h / 3);
      await page.mouse.wheel({ deltaY: -Facts.WheelNotchPixels });
    }, 1],
  ];
  for (const [turn, notches] of turns) {
    await turn();
    await S.waitFrames(page, 2);
    assert.notDeepEqual(await knobPicture(page), start, `turned ${notches}`);
    for (let i = 1; i < notchesRound; ++i) {
      await page.keyboard.press(notches > 0 ? '+' : '-');
      await S.waitFrames(page, 2);
    }
    assert.deepEqual(await knobPicture(page), start, `a whole turn round from ${notches}`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('F1, F2 and F3 show the key cap or the knob pressed, as a click does, for a moment',
  async () => {
    const page = await S.openPage(browser);
    await S.clickCentre(page, '#onButton');
    await S.waitFrames(page, 3);
    // Every shade each area takes, as the page paints it.
    await page.evaluate(() => {
      window.shades = {};
      for (const area of document.querySelectorAll('button.area')) {
        const seen = window.shades[area.id] = [getComputedStyle(area).backgroundColor];
        new MutationObserver(() => seen.push(getComputedStyle(area).backgroundColor))
          .observe(area, { attributes: true });
      }
    });
    const clear = await page.$eval('#leftKeyArea', (e) => getComputedStyle(e).backgroundColor);
    // [key, the area it shows on]
    for (const [key, area] of [['F1', 'leftKeyArea'], ['F2', 'rightKeyArea'],
      ['F3', 'knobArea']]) {
      await page.keyboard.press(key);
      await page.waitForFunction((id, shade) => window.shades[id].length > 2 &&
        window.shades[id].at(-1) === shade, {}, area, clear);
      const shades = await page.evaluate((id) => window.shades[id], area);
      assert.ok(shades.some((s) => s !== clear), `${key}: ${area} shown pressed`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });
