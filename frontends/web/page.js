// The simulator's window as a web page: the controls, the run loop (one frame per animation
// frame), the 100 ms clock and the presentation of the display, around the instrument compiled
// to WebAssembly.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const EvLeftKey = 1, EvRightKey = 2, EvKnobPress = 3, EvKnobUp = 4, EvKnobDown = 5;
  const ClockPeriodMs = 100;
  const CommsLinesKept = 2000; // a line a frame: the box keeps only the recent past
  // A hidden page gets its clock late and in bursts; one burst makes up at most a minute.
  const MostTicksCaughtUp = 600;
  const WheelNotchPixels = 100; // what Chromium and Firefox report for one notch
  // Rewriting the box's text costs far more than a frame: new lines go in at most this often,
  // which still reads as every frame's line appearing at once.
  const CommsRefreshMs = 50;

  const client = $('client');
  const face = $('Image1');
  const canvas = $('display');
  const fault = $('fault');
  const memo = $('Memo1');
  const lampDisc = document.querySelector('#Shape1 .disc');
  const sensorBox = document.querySelector('#CheckBox1 input');
  const calibrateBox = document.querySelector('#CheckBox2 input');
  const bars = [
    { bar: $('ScrollBar29'), label: $('Label57'), set: '_WebSetAltitude' },
    { bar: $('ScrollBar2'), label: $('Label3'), set: '_WebSetVerticalSpeed' },
    { bar: $('ScrollBar1'), label: $('Label2'), set: '_WebSetAirspeedReading' },
  ];
  // Tab and Shift+Tab go round these, as in the desktop window.
  const tabOrder = [$('Button1'), $('Button2'), $('Button3'), $('Button4'), face,
    bars[0].bar, memo, bars[1].bar, sensorBox, bars[2].bar, calibrateBox];

  const context = canvas.getContext('2d', { alpha: false });
  let module = null;  // the running instance of the instrument
  let image = null;   // the module's RGBA frame as canvas pixels, without a copy
  let failed = false; // the module trapped: nothing runs until "On" starts a fresh one
  let running = false;
  let animation = 0;
  let hidden = document.visibilityState === 'hidden';
  let lastClock = performance.now();
  let lamp = 0x800000;
  let framesRun = 0;
  let firstFrameAt = 0;
  let commsLines = 0;
  let commsShownAt = 0;
  const pendingLines = [];
  let trapNextFrame = false;

  // --- The module ---------------------------------------------------------------------------

  async function startModule() {
    module = await createKdr7Module();
    const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, module._WebFramePixels(),
      160 * 120 * 4);
    image = new ImageData(pixels, 160, 120);
    // The scroll bars keep their positions whatever happens to the instrument.
    for (const b of bars) module[b.set](Number(b.bar.value));
    failed = false;
    fault.hidden = true;
  }

  // A trap leaves the module's state unknown: stop, say so, and let "On" start afresh.
  function fail(error) {
    failed = true;
    running = false;
    fault.textContent = 'The instrument stopped: ' + (error && error.message ? error.message :
      String(error)) + '. Press On to start it afresh.';
    fault.hidden = false;
  }

  function guarded(call) {
    if (!module || failed) return undefined;
    try {
      return call(module);
    } catch (error) {
      fail(error);
      return undefined;
    }
  }

  // --- Run loop -----------------------------------------------------------------------------

  // One frame, steps in the instrument's order; false when the loop has ended.
  function runFrame() {
    if (!running || failed) return false;
    if (module._WebPowerOffRequested()) {
      running = false;
      return false;
    }
    return guarded((m) => {
      if (trapNextFrame) {
        trapNextFrame = false;
        m._WebTrap();
      }
      if (m._WebFrame(sensorBox.checked ? 1 : 0)) pendingLines.push(commsText(m._WebSerialLine()));
      showLamp(m._WebLamp());
      ++framesRun;
      return true;
    }) === true;
  }

  function present() {
    context.putImageData(image, 0, 0);
    if (!firstFrameAt) firstFrameAt = performance.now();
  }

  function onAnimationFrame() {
    animation = 0;
    if (hidden) return; // the clock runs the frames while nobody can see them
    if (!runFrame()) {
      flushComms(Infinity);
      return;
    }
    present();
    flushComms();
    animation = requestAnimationFrame(onAnimationFrame);
  }

  function schedule() {
    if (running && !hidden && !animation) animation = requestAnimationFrame(onAnimationFrame);
  }

  // The 100 ms clock ticks from the page's start, on or off. While the page is hidden the
  // browser stops animation frames and delivers the clock late: each tick it owes is then
  // given with one frame after it, so the flight timer keeps real time.
  function onClock() {
    const now = performance.now();
    if (!module || failed) {
      lastClock = now;
      return;
    }
    if (!hidden) {
      lastClock = now;
      guarded((m) => m._WebTimerTick());
      return;
    }
    let owed = Math.floor((now - lastClock) / ClockPeriodMs);
    lastClock = owed > MostTicksCaughtUp ? now : lastClock + owed * ClockPeriodMs;
    owed = Math.min(owed, MostTicksCaughtUp);
    for (let i = 0; i < owed && !failed; ++i) {
      guarded((m) => m._WebTimerTick());
      runFrame();
    }
    flushComms();
  }

  function onVisibility() {
    hidden = document.visibilityState === 'hidden';
    lastClock = performance.now();
    if (!hidden && running && !failed) {
      present();
      schedule();
    }
  }

  async function powerOn() {
    if (!module) await ready;
    if (!module) return;
    if (failed) {
      try {
        await startModule();
      } catch (error) {
        fail(error);
        return;
      }
    }
    guarded((m) => m._WebPowerOn());
    if (failed) return;
    face.focus({ preventScroll: true });
    // Clicked while running, the loop simply goes on from the fresh state.
    if (!running) {
      running = true;
      schedule();
    }
  }

  function powerOff() {
    guarded((m) => m._WebRequestPowerOff());
  }

  // --- Controls -----------------------------------------------------------------------------

  function latch(event) {
    guarded((m) => m._WebLatch(event));
  }

  function showLamp(rgb) {
    if (rgb === lamp) return;
    lamp = rgb;
    lampDisc.style.background = '#' + rgb.toString(16).padStart(6, '0');
  }

  function moveBar(entry, value) {
    const bar = entry.bar;
    const clamped = Math.min(Number(bar.max), Math.max(Number(bar.min), Math.round(value)));
    if (Number(bar.value) !== clamped) bar.value = String(clamped);
    barChanged(entry);
  }

  function barChanged(entry) {
    const position = Number(entry.bar.value);
    entry.label.textContent = String(position);
    guarded((m) => m[entry.set](position));
  }

  // A trailing carriage return ends the line; other control characters show as their Unicode
  // control pictures (STX as U+2402, ETX as U+2403); bytes above 0x7F read as Latin-1.
  function commsText(address) {
    const heap = module.HEAPU8;
    let end = address;
    while (heap[end] !== 0) ++end;
    if (end > address && heap[end - 1] === 13) --end;
    let text = '';
    for (let i = address; i < end; ++i) {
      const c = heap[i];
      text += String.fromCharCode(c < 0x20 ? 0x2400 + c : c === 0x7f ? 0x2421 : c);
    }
    return text;
  }

  function countLines(text) {
    if (text.length === 0) return 0;
    let lines = 1;
    for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) ++lines;
    return lines;
  }

  // The frames' lines go into the box; the view follows the end only while it is there.
  function flushComms(now = performance.now()) {
    if (pendingLines.length === 0 || now - commsShownAt < CommsRefreshMs) return;
    commsShownAt = now;
    const following = memo.scrollTop + memo.clientHeight >= memo.scrollHeight - 2;
    let text = memo.value;
    text = (text.length ? text + '\n' : '') + pendingLines.join('\n');
    commsLines += pendingLines.length;
    pendingLines.length = 0;
    let dropped = 0;
    if (commsLines > CommsLinesKept) {
      let at = -1;
      for (let n = commsLines - CommsLinesKept; n > 0; --n) at = text.indexOf('\n', at + 1);
      dropped = at + 1;
      text = text.slice(dropped);
      commsLines = CommsLinesKept;
    }
    const typing = document.activeElement === memo;
    const start = memo.selectionStart, end = memo.selectionEnd;
    memo.value = text;
    if (typing) {
      memo.setSelectionRange(Math.max(0, start - dropped), Math.max(0, end - dropped));
    }
    if (following) memo.scrollTop = memo.scrollHeight;
  }

  function pressArea(area, event) {
    area.addEventListener('mousedown', (e) => {
      if (e.button === 0) area.classList.add('held');
    });
    area.addEventListener('mouseup', () => area.classList.remove('held'));
    area.addEventListener('mouseleave', () => area.classList.remove('held'));
    area.addEventListener('click', (e) => {
      if (e.button === 0) latch(event);
    });
  }

  pressArea($('Image2'), EvLeftKey);
  pressArea($('Image3'), EvRightKey);
  pressArea($('Image8'), EvKnobPress);
  $('Button1').addEventListener('click', () => powerOn());
  $('Button2').addEventListener('click', powerOff);
  $('Button3').addEventListener('click', () => latch(EvKnobUp));
  $('Button4').addEventListener('click', () => latch(EvKnobDown));
  for (const entry of bars) entry.bar.addEventListener('input', () => barChanged(entry));
  memo.addEventListener('input', () => { commsLines = countLines(memo.value); });

  // The wheel over the face turns the knob, one turn per notch; finer wheels add up.
  let wheelRest = 0;
  client.addEventListener('wheel', (e) => {
    const box = face.getBoundingClientRect();
    if (e.clientX < box.left || e.clientX >= box.right || e.clientY < box.top ||
        e.clientY >= box.bottom) return;
    e.preventDefault();
    const perNotch = e.deltaMode === 0 ? WheelNotchPixels : e.deltaMode === 1 ? 3 : 1;
    wheelRest += -e.deltaY;
    const notches = Math.trunc(wheelRest / perNotch);
    wheelRest -= notches * perNotch;
    for (let i = 0; i < Math.abs(notches); ++i) latch(notches > 0 ? EvKnobUp : EvKnobDown);
  }, { passive: false });

  function barKey(entry, key) {
    const v = Number(entry.bar.value);
    const steps = { ArrowUp: 1, ArrowRight: 1, ArrowDown: -1, ArrowLeft: -1, PageUp: 100,
      PageDown: -100 };
    if (key in steps) return moveBar(entry, v + steps[key]), true;
    if (key === 'Home') return moveBar(entry, Number(entry.bar.min)), true;
    if (key === 'End') return moveBar(entry, Number(entry.bar.max)), true;
    return false;
  }

  document.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    const global = { F1: EvLeftKey, F2: EvRightKey, F3: EvKnobPress };
    if (e.key in global || e.key === 'F5' || e.key === 'F6') {
      e.preventDefault(); // the browser's help, search and reload stay out of it
      if (e.repeat) return;
      if (e.key === 'F5') powerOn();
      else if (e.key === 'F6') powerOff();
      else latch(global[e.key]);
      return;
    }
    if (e.key === 'Tab') {
      e.preventDefault();
      const at = tabOrder.indexOf(document.activeElement);
      const step = e.shiftKey ? -1 : 1;
      const next = at === -1 ? (e.shiftKey ? tabOrder.length - 1 : 0)
        : (at + step + tabOrder.length) % tabOrder.length;
      tabOrder[next].focus();
      return;
    }
    const focused = document.activeElement;
    if (focused === memo) return; // typing
    if (e.key === '+' || e.key === '-') {
      e.preventDefault();
      latch(e.key === '+' ? EvKnobUp : EvKnobDown);
      return;
    }
    if (focused === face) {
      const knob = { Enter: EvKnobPress, ' ': EvKnobPress, ArrowUp: EvKnobUp, ArrowRight: EvKnobUp,
        ArrowDown: EvKnobDown, ArrowLeft: EvKnobDown };
      if (e.key in knob) {
        e.preventDefault();
        if (!(e.repeat && knob[e.key] === EvKnobPress)) latch(knob[e.key]);
      }
      return;
    }
    const entry = bars.find((b) => b.bar === focused);
    if (entry && barKey(entry, e.key)) e.preventDefault();
  }, true);
  face.addEventListener('mousedown', () => face.focus({ preventScroll: true }));

  // Whole steps only: the display's pixels stay exact squares and the text is drawn afresh.
  $('zoom').addEventListener('change', (e) => { client.style.zoom = e.target.value; });

  document.addEventListener('visibilitychange', onVisibility);
  context.fillStyle = '#000';
  context.fillRect(0, 0, 160, 120);

  const ready = startModule().then(() => {
    lastClock = performance.now();
    setInterval(onClock, ClockPeriodMs);
  }, (error) => {
    // Without WebAssembly there is no instrument: say so where the display would be.
    failed = true;
    fault.textContent = 'This browser cannot run the instrument: ' +
      (error && error.message ? error.message : String(error)) + '.';
    fault.hidden = false;
  });

  // What the page's own tests read and do; nothing here changes how the instrument runs.
  window.kdr7 = {
    ready,
    running: () => running,
    failed: () => failed,
    frames: () => framesRun,
    firstFrameAt: () => firstFrameAt,
    screen: () => (module && !failed ? module.UTF8ToString(module._WebScreenName()) : ''),
    pendingEvent: () => (module && !failed ? module._WebPendingEvent() : 0),
    lamp: () => lamp,
    commsLines: () => commsLines,
    trapInNextFrame: () => { trapNextFrame = true; },
  };
})();
