// The page for everyone: no accessibility violation at WCAG 2.1 AA, every control named as the
// window's table names it, the lamp's state in words, the sliders' units, and the whole page
// worked from the keyboard alone, focus going on out of it.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const S = require('./support');

const { Facts, Control } = S;
const WcagAA = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];

let browser;
before(async () => { browser = await S.launch(); });
after(async () => { await browser?.close(); });

async function violations(page) {
  await page.addScriptTag({ path: require.resolve('axe-core') });
  return page.evaluate(async (tags) => {
    const result = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`);
  }, WcagAA);
}

// The id of what has the focus: a check box's by its label; '' when the page has none.
const focused = (page) => page.evaluate(() => {
  const e = document.activeElement;
  if (!e || e === document.body || !document.hasFocus()) return '';
  return e.type === 'checkbox' ? e.parentElement.id : e.id;
});

test('axe-core finds no WCAG 2.1 AA violation, off and on, with a menu or a dialog open',
  async () => {
  const page = await S.openPage(browser);
  assert.deepEqual(await violations(page), [], 'off');
  await S.clickCentre(page, '#onButton');
  await S.waitFrames(page, 5);
  assert.deepEqual(await violations(page), [], 'on');
  await S.clickCentre(page, '#fileMenu');
  assert.deepEqual(await violations(page), [], 'the File menu open');
  await S.clickCentre(page, '#saveDisplay');
  assert.deepEqual(await violations(page), [], 'Save Display As open');
  await page.keyboard.press('Escape');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('every control has the name and role a screen reader needs',
  { skip: S.inFirefox && 'the accessibility tree is read through Chromium\'s DevTools protocol' },
  async () => {
    const page = await S.openPage(browser);
    const tree = await page.accessibility.snapshot({ interestingOnly: true });
    const nodes = [];
    const walk = (n) => { nodes.push(n); (n.children || []).forEach(walk); };
    walk(tree);
    const find = (role, name) => nodes.find((n) => n.role === role && n.name === name);
    // [the role the page gives each kind of control]
    const roles = { ClickArea: 'button', Button: 'button', Slider: 'slider',
      CheckBox: 'checkbox', TextBox: 'textbox', Display: 'image' };
    for (const c of Object.values(Control)) {
      if (!roles[c.kind]) continue;
      assert.ok(find(roles[c.kind], c.accessibleName),
        `${c.role}: ${roles[c.kind]} "${c.accessibleName}"`);
    }
    assert.ok(find('menubar', 'Menus'), 'the menu bar');
    for (const menu of Facts.Menus.filter((m) => m.onBar)) {
      assert.ok(find('menuitem', menu.caption), `the ${menu.caption} menu`);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  });

test('the sliders\' values say their unit; the lamp\'s state is in words', async () => {
  const page = await S.openPage(browser);
  for (const c of Object.values(Control).filter((c) => c.kind === 'Slider')) {
    await page.focus('#' + c.role);
    await page.keyboard.press('End');
    assert.equal(await page.$eval('#' + c.role, (e) => e.getAttribute('aria-valuetext')),
      c.unit ? `${c.max} ${c.unit}` : null, c.role);
  }
  assert.equal(await page.$eval('#alarmLamp [role=status]', (e) => e.textContent),
    `${Control.alarmLamp.accessibleName}: off`);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The page in an <iframe>, as the README shows how to embed it, between two buttons of the host.
async function embedded() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kdr7-host-'));
  const host = path.join(dir, 'host.html');
  fs.writeFileSync(host, '<!DOCTYPE html><title>Host</title><button id="before">before</button>' +
    `<iframe id="simulator" src="${S.pageUrl}" width="540" height="390"></iframe>` +
    '<button id="after">after</button>');
  const page = await S.newPage(browser, 1, 800, 500);
  await page.goto('file://' + host);
  const frame = page.frames().find((f) => f !== page.mainFrame());
  await frame.waitForFunction(() => window.kdr7Probe.module);
  fs.rmSync(dir, { recursive: true, force: true });
  // Where the focus is: "before" or "after" in the host, the control's id inside the page.
  page.focusedAt = async () => {
    const outside = await page.evaluate(() => document.activeElement.id);
    if (outside !== 'simulator') return outside;
    return frame.evaluate(() => {
      const e = document.activeElement;
      return e.type === 'checkbox' ? e.parentElement.id : e.id;
    });
  };
  return page;
}

test('from the keyboard alone: Tab walks the menu bar, the window\'s tab order, the Zoom list, ' +
  'and on out of the page; Shift+Tab walks back out of it', async () => {
  const page = await embedded();
  const inside = ['fileMenu', ...Facts.TabOrder, 'zoom'];
  await page.focus('#before');
  const forward = [];
  for (let i = 0; i <= inside.length; ++i) {
    await page.keyboard.press('Tab');
    forward.push(await page.focusedAt());
  }
  assert.deepEqual(forward, [...inside, 'after']);
  const back = [];
  for (let i = 0; i <= inside.length; ++i) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    back.push(await page.focusedAt());
  }
  assert.deepEqual(back, [...inside.reverse(), 'before']);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('from the keyboard alone: On, the knob, a sensor, a check box and Off; F6 left to the ' +
  'browser while the instrument is off', async () => {
  const page = await S.openPage(browser);
  // Whether the page took each F6 from the browser, seen after the page's own handler.
  await page.evaluate(() => {
    window.f6Taken = [];
    window.addEventListener('keydown', (e) => {
      if (e.key === 'F6') window.f6Taken.push(e.defaultPrevented);
    });
  });
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'fileMenu');
  await page.keyboard.press('Tab');
  assert.equal(await focused(page), 'onButton');
  await page.keyboard.press('Enter');
  await S.waitFrames(page, 3);
  assert.equal(await focused(page), 'face', 'On gives the face the focus');
  await page.keyboard.press('Enter'); // the knob: the main menu
  await S.waitFrames(page, 3);
  assert.equal(await S.screenName(page), 'MainMenuScreen');
  for (const role of Facts.TabOrder.slice(Facts.TabOrder.indexOf('face') + 1)) {
    await page.keyboard.press('Tab');
    assert.equal(await focused(page), role);
    if (role === 'verticalSpeedBar') {
      await page.keyboard.press('Home');
      assert.equal(await page.$eval('#verticalSpeedValue', (e) => e.textContent),
        String(Control.verticalSpeedBar.min));
    } else if (role === 'sensorCheck') {
      await page.keyboard.press(' ');
      assert.equal(await page.$eval('#sensorCheck input', (e) => e.checked), false);
    }
  }
  await page.keyboard.press('F6');
  await S.waitOff(page);
  await page.keyboard.press('F6');
  assert.deepEqual(await page.evaluate(() => window.f6Taken), [true, false]);
  assert.deepEqual(page.problems, []);
  await page.close();
});
