// The simulator's window as a web page: the controls, the run loop (one frame per animation
// frame), the 100 ms clock and the presentation of the display, around the instrument compiled
// to WebAssembly. Every fact the page shares with the window (places, sizes, captions, ranges,
// event codes, the clock, the keys) comes from the shared tables: the controls and their style
// are built from them, the rest is in the facts below or asked of the module.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const Facts = JSON.parse($('facts').textContent);
  const Control = Object.fromEntries(Facts.Controls.map((c) => [c.role, c]));
  const { KeyActions, FocusKinds } = Facts;
  // A hidden page gets its clock late and in bursts; one burst makes up at most a minute.
  const MinuteMs = 60000;
  const MostTicksCaughtUp = MinuteMs / Facts.ClockPeriodMs;
  // The page's own zoom goes up to this many times the window's size.
  const MostZoom = 4;
  // Dragged round, the knob turns a notch for every Facts.KnobNotchDegrees.
  const FullTurn = 360;
  const KnobPressDegrees = 10; // a press that goes less far round is still a press
  // The window is put on a pixel that begins on a device pixel (at 150 %, every second one), and
  // such pixels lie at most this many apart, else on a whole pixel.
  const MostGrid = 8;
  // What a sum of pixel ratios may be off by and still count as whole.
  const Rounding = 1e-9;

  const client = $('client');
  const face = $('face');
  const canvas = $('displayCanvas');
  const fault = $('fault');
  const commsBox = $('commsBox');
  const lampDisc = document.querySelector('#alarmLamp .disc');
  const lampWords = document.querySelector('#alarmLamp .spoken');
  const sensorBox = document.querySelector('#sensorCheck input');
  const bars = [
    { bar: $('altitudeBar'), label: $('altitudeValue'), set: '_WebSetAltitude',
      held: '_WebHeldAltitude' },
    { bar: $('verticalSpeedBar'), label: $('verticalSpeedValue'), set: '_WebSetVerticalSpeed',
      held: '_WebHeldVerticalSpeed' },
    { bar: $('airspeedBar'), label: $('airspeedValue'), set: '_WebSetAirspeedReading',
      held: '_WebHeldAirspeedReading' },
  ];

  const context = canvas.getContext('2d', { alpha: false });
  let module = null;  // the running instance of the instrument
  let image = null;   // the module's RGBA frame as canvas pixels, without a copy
  let failed = false; // the module trapped: nothing runs until "On" starts a fresh one
  let running = false;
  let animation = 0;
  let hidden = document.visibilityState === 'hidden';
  let lastClock = performance.now();
  let lamp = Facts.LampMaroon;
  // New lines go into the Communications box once a clock tick at most: each refresh lays out,
  // paints and uploads the box again, and ten a second still read as every line arriving as it
  // is sent (comms_box.js).
  const comms = createCommsBox(commsBox, Facts.CommsHistoryLines, Facts.ClockPeriodMs);

  // --- The module ---------------------------------------------------------------------------

  async function startModule() {
    module = await createKdr7Module();
    const { DisplayWidth: width, DisplayHeight: height } = Facts;
    const rgba = Uint32Array.BYTES_PER_ELEMENT;
    const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, module._WebFramePixels(),
      width * height * rgba);
    image = new ImageData(pixels, width, height);
    // The scroll bars keep their positions whatever happens to the instrument.
    for (const b of bars) module[b.set](Number(b.bar.value));
    failed = false;
    fault.hidden = true;
  }

  // A trap leaves the module's state unknown: stop, say so, and let "On" start afresh.
  function fail(error) {
    failed = true;
    running = false;
    sayOff();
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
      sayOff();
      return false;
    }
    return guarded((m) => {
      if (m._WebFrame(sensorBox.checked ? 1 : 0)) {
        comms.add(m.UTF8ToString(m._WebSerialLine()), m._WebSerialEndsWithReturn() === 1);
      }
      showLamp(m._WebLamp());
      followTexts(m);
      return true;
    }) === true;
  }

  // The frame onto the canvas: as it is, or where the canvas holds a border (see fitDisplay),
  // blown up to whole device pixels in it.
  let bordered = null; // { scale, left, top } while the canvas holds a border
  const frameCanvas = document.createElement('canvas');
  frameCanvas.width = Facts.DisplayWidth;
  frameCanvas.height = Facts.DisplayHeight;
  const frameContext = frameCanvas.getContext('2d');
  function present() {
    if (!bordered) {
      context.putImageData(image, 0, 0);
      return;
    }
    frameContext.putImageData(image, 0, 0);
    context.drawImage(frameCanvas, bordered.left, bordered.top,
      Facts.DisplayWidth * bordered.scale, Facts.DisplayHeight * bordered.scale);
  }

  function onAnimationFrame() {
    animation = 0;
    if (hidden) return; // the clock runs the frames while nobody can see them
    // A played script decides whether a frame runs now (page_tools.js).
    if (tools.frameDue()) {
      if (runFrame()) {
        present();
        comms.flush();
      } else {
        comms.flush(Infinity);
      }
    }
    schedule();
  }

  function schedule() {
    if ((running || tools.playing()) && !hidden && !animation) {
      animation = requestAnimationFrame(onAnimationFrame);
    }
  }

  // The 100 ms clock ticks from the page's start, on or off. While the page is hidden the
  // browser stops animation frames and delivers the clock late: each tick it owes is then
  // given with one frame after it, so the flight timer keeps real time.
  function onClock() {
    const now = performance.now();
    if (!module || failed || tools.playing()) { // a played script brings its own ticks
      lastClock = now;
      return;
    }
    if (!hidden) {
      lastClock = now;
      guarded((m) => m._WebTimerTick());
      return;
    }
    let owed = Math.floor((now - lastClock) / Facts.ClockPeriodMs);
    lastClock = owed > MostTicksCaughtUp ? now : lastClock + owed * Facts.ClockPeriodMs;
    owed = Math.min(owed, MostTicksCaughtUp);
    for (let i = 0; i < owed && !failed; ++i) {
      guarded((m) => m._WebTimerTick());
      runFrame();
    }
    comms.flush();
  }

  function onVisibility() {
    hidden = document.visibilityState === 'hidden';
    lastClock = performance.now();
    if (!hidden && !failed) {
      if (running) present();
      schedule(); // also a played script waiting to switch the instrument on
    }
  }

  async function powerOn() {
    tools.noteInput();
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
    tools.noteInput();
    guarded((m) => m._WebRequestPowerOff());
  }

  // --- Controls -----------------------------------------------------------------------------

  function latch(event) {
    tools.noteInput();
    guarded((m) => m._WebLatch(event));
  }

  function showLamp(rgb) {
    if (rgb === lamp) return;
    lamp = rgb;
    lampDisc.style.background = Facts.LampColours[rgb];
    sayLamp();
  }

  function sayLamp() {
    lampWords.textContent =
      `${Control.alarmLamp.accessibleName}: ${lamp === Facts.LampRed ? 'on' : 'off'}`;
  }

  function moveBar(entry, value) {
    const bar = entry.bar;
    const clamped = Math.min(Number(bar.max), Math.max(Number(bar.min), Math.round(value)));
    if (Number(bar.value) !== clamped) bar.value = String(clamped);
    barChanged(entry);
  }

  function barChanged(entry) {
    const position = Number(entry.bar.value);
    tools.noteInput();
    entry.label.textContent = String(position);
    const unit = Control[entry.bar.id].unit;
    if (unit) entry.bar.setAttribute('aria-valuetext', `${position} ${unit}`);
    guarded((m) => m[entry.set](position));
  }

  function pressArea(area, event) {
    area.addEventListener('mousedown', (e) => {
      e.preventDefault(); // the focus stays where it was, as with the window's click areas
      if (e.button === 0) area.classList.add('held');
    });
    area.addEventListener('mouseup', () => area.classList.remove('held'));
    area.addEventListener('mouseleave', () => area.classList.remove('held'));
    area.addEventListener('click', (e) => {
      if (e.button === 0) latch(event);
    });
  }

  for (const c of Facts.Controls) {
    if (c.kind === 'ClickArea') pressArea($(c.role), c.latches);
    else if (c.kind === 'Button' && c.latches) {
      $(c.role).addEventListener('click', () => showAndLatch(c.latches));
    }
  }
  $('onButton').addEventListener('click', () => powerOn());
  $('offButton').addEventListener('click', powerOff);
  for (const entry of bars) entry.bar.addEventListener('input', () => barChanged(entry));
  sensorBox.addEventListener('change', () => {
    tools.noteInput();
    guarded((m) => m._WebSetAltitudeSensor(sensorBox.checked ? 1 : 0));
  });

  // The wheel over the face turns the knob, one turn per notch; finer wheels add up.
  client.addEventListener('wheel', (e) => {
    const box = face.getBoundingClientRect();
    if (e.clientX < box.left || e.clientX >= box.right || e.clientY < box.top ||
        e.clientY >= box.bottom) return;
    e.preventDefault();
    const perNotch = e.deltaMode === WheelEvent.DOM_DELTA_PIXEL ? Facts.WheelNotchPixels
      : e.deltaMode === WheelEvent.DOM_DELTA_LINE ? Facts.WheelNotchLines : 1;
    const notches = guarded((m) => m._WebWheelNotches(Math.round(-e.deltaY), perNotch)) || 0;
    const event = notches > 0 ? Facts.Events.EvKnobUp : Facts.Events.EvKnobDown;
    for (let i = 0; i < Math.abs(notches); ++i) showAndLatch(event);
  }, { passive: false });

  // Dragged round (a finger, or the mouse held down), the knob turns a notch for every
  // Facts.KnobNotchDegrees, clockwise "+", as the wheel does; a press that goes less than
  // KnobPressDegrees round presses it.
  const knob = $('knobArea');
  let drag = null;
  let turnedByDrag = false;
  function degreesAround(e) {
    return Math.atan2(e.clientY - drag.y, e.clientX - drag.x) * FullTurn / (2 * Math.PI);
  }
  knob.addEventListener('pointerdown', (e) => {
    const box = knob.getBoundingClientRect();
    drag = { id: e.pointerId, x: box.left + box.width / 2, y: box.top + box.height / 2 };
    drag.angle = degreesAround(e);
    turnedByDrag = false;
    knob.setPointerCapture(e.pointerId);
  });
  knob.addEventListener('pointermove', (e) => {
    if (!drag || e.pointerId !== drag.id) return;
    let turn = degreesAround(e) - drag.angle;
    turn -= FullTurn * Math.round(turn / FullTurn);
    if (Math.abs(turn) >= KnobPressDegrees) turnedByDrag = true;
    const notches = Math.trunc(turn / Facts.KnobNotchDegrees);
    if (!notches) return;
    drag.angle += notches * Facts.KnobNotchDegrees;
    const event = notches > 0 ? Facts.Events.EvKnobUp : Facts.Events.EvKnobDown;
    for (let i = 0; i < Math.abs(notches); ++i) showAndLatch(event);
  });
  for (const end of ['pointerup', 'pointercancel']) {
    knob.addEventListener(end, () => { drag = null; });
  }
  knob.addEventListener('click', (e) => {
    if (turnedByDrag) e.stopImmediatePropagation(); // a turn, not a press
    turnedByDrag = false;
  }, true);

  // What kind of control has the focus, as the key table knows them.
  function focusKind(element) {
    if (element === face) return FocusKinds.Face;
    if (element === commsBox) return FocusKinds.TextBox;
    if (element instanceof HTMLButtonElement) return FocusKinds.Button;
    if (element instanceof HTMLInputElement) {
      if (element.type === 'checkbox') return FocusKinds.CheckBox;
      if (element.type === 'range') return FocusKinds.ScrollBar;
    }
    return FocusKinds.Other;
  }

  // The key table's answer for a key pressed with the focus on element: { what, event, step }.
  function keyAction(e, element, repeat = e.repeat) {
    const none = { what: KeyActions.None };
    if (!module) return none;
    try {
      module.stringToUTF8(e.key, module._WebKeyName(), module._WebKeyNameSize());
      const shortcut = e.ctrlKey || e.altKey || e.metaKey;
      const what = module._WebKeyAction(shortcut ? 1 : 0, repeat ? 1 : 0, focusKind(element));
      return { what, event: module._WebKeyEvent(), step: module._WebKeyStep() };
    } catch (error) {
      fail(error);
      return none;
    }
  }

  // Tab and Shift+Tab are the browser's: the document order is the window's tab order, and the
  // focus goes on out of the page. A key is taken from the browser only when it does something
  // here: "Off" (F6) while the instrument is off leaves F6 to the browser.
  document.addEventListener('keydown', (e) => {
    const focused = document.activeElement;
    const action = keyAction(e, focused);
    if (action.what === KeyActions.PowerOff && !running) return;
    const entry = bars.find((b) => b.bar === focused);
    switch (action.what) {
      case KeyActions.None:
        // A held key that acts once does nothing more, the browser's reload or help included.
        if (!e.repeat) return;
        const first = keyAction(e, focused, false).what;
        if (first !== KeyActions.None && (first !== KeyActions.PowerOff || running)) {
          e.preventDefault();
        }
        return;
      case KeyActions.Bezel: showAndLatch(action.event); break;
      case KeyActions.PowerOn: powerOn(); break;
      case KeyActions.PowerOff: powerOff(); break;
      case KeyActions.Click: focused.click(); break;
      case KeyActions.ScrollBy: moveBar(entry, Number(entry.bar.value) + action.step); break;
      case KeyActions.ScrollEnd:
        moveBar(entry, Number(action.step < 0 ? entry.bar.min : entry.bar.max));
        break;
    }
    e.preventDefault();
  }, true);
  face.addEventListener('mousedown', () => face.focus({ preventScroll: true }));

  // --- The face: the knob's index mark and the key presses --------------------------------

  // The knob's index mark turns a notch with every knob turn, however it was turned, so that a
  // turn shows even when the screen does not change; a key that presses a key cap or the knob
  // shows it pressed for a moment, as a click does. Drawn as the window draws them.
  const facePicture = face.querySelector('svg');
  const knobMark = document.createElementNS(facePicture.namespaceURI, 'line');
  knobMark.setAttribute('stroke', Facts.KnobMarkColour);
  knobMark.setAttribute('stroke-width', Facts.KnobMarkPixels);
  knobMark.setAttribute('stroke-linecap', 'round');
  facePicture.append(knobMark);
  let knobNotch = 0;

  function drawKnobMark() {
    const { left, top, width, height } = Control.knobArea;
    const centre = { x: left + width / 2, y: top + height / 2 };
    const angle = (knobNotch * Facts.KnobNotchDegrees * 2 * Math.PI) / FullTurn;
    const along = { x: Math.sin(angle), y: -Math.cos(angle) }; // from straight up, clockwise
    for (const [end, out] of [['1', Facts.KnobMarkInner], ['2', Facts.KnobMarkOuter]]) {
      knobMark.setAttribute('x' + end, centre.x + along.x * out);
      knobMark.setAttribute('y' + end, centre.y + along.y * out);
    }
  }

  const areaOf = {}; // the key cap or knob each press event shows on
  for (const c of Facts.Controls) if (c.kind === 'ClickArea') areaOf[c.latches] = $(c.role);
  const flashEnds = new Map();
  function flash(area) {
    area.classList.add('flashed');
    clearTimeout(flashEnds.get(area));
    flashEnds.set(area, setTimeout(() => area.classList.remove('flashed'), Facts.KeyFlashMs));
  }

  // A bezel input from a key, the wheel, a drag or a knob button: shown on the face, latched.
  function showAndLatch(event) {
    const { EvKnobUp, EvKnobDown } = Facts.Events;
    if (event === EvKnobUp || event === EvKnobDown) {
      const notchesRound = FullTurn / Facts.KnobNotchDegrees;
      knobNotch = (knobNotch + (event === EvKnobUp ? 1 : -1)) % notchesRound;
      drawKnobMark();
    } else if (areaOf[event]) {
      flash(areaOf[event]);
    }
    latch(event);
  }
  drawKnobMark();

  // --- The display's text alternative ---------------------------------------------------------

  // It follows the screen: the texts the frame shows, in reading order, one a line, read out
  // politely. A screen reader is told only once the list has stayed the same for
  // TextSettleFrames frames, so that a screen being built, or a readout that flashes, is not
  // read out at every frame.
  const TextSettleFrames = 15;
  const InstrumentOff = 'The instrument is off.';
  const displayText = $('displayText');
  let seenTexts = null;   // the last frame's texts
  let settledFor = 0;     // the frames they have stayed the same
  let spokenTexts = null; // what the text alternative says now

  function followTexts(m) {
    const texts = m.UTF8ToString(m._WebDisplayTexts());
    if (texts !== seenTexts) {
      seenTexts = texts;
      settledFor = 0;
    } else if (++settledFor >= TextSettleFrames && texts !== spokenTexts) {
      sayTexts(texts);
    }
  }

  function sayTexts(texts) {
    spokenTexts = texts;
    displayText.replaceChildren(...texts.split('\n').filter((t) => t).map((t) => {
      const line = document.createElement('div');
      line.textContent = t;
      return line;
    }));
  }

  function sayOff() {
    seenTexts = null;
    settledFor = 0;
    sayTexts(InstrumentOff);
  }

  // --- Installed, offline -------------------------------------------------------------------

  // Served with its web app manifest (the site the build writes), the page registers the
  // service worker that keeps it for use with no network. The one file opened from disk, or
  // served alone, has no manifest and registers nothing.
  if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator &&
      (location.protocol === 'https:' || location.protocol === 'http:')) {
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn('The page cannot be kept for offline use:', error);
    });
  }

  // --- The tools of the menus (page_tools.js) ---------------------------------------------

  // Each does what the user's control does, without stopping a played script.
  const tools = createPageTools({
    guarded,
    module: () => module,
    running: () => running && !failed,
    switchOn: () => powerOn(),
    switchOff: () => powerOff(),
    latch,
    bars: bars.map((entry) => ({
      element: entry.bar, move: (value) => moveBar(entry, value),
    })),
    setSensor: (checked) => {
      sensorBox.checked = checked;
      guarded((m) => m._WebSetAltitudeSensor(checked ? 1 : 0));
    },
    lamp: () => lamp,
    frame: () => image,
    comms,
    commsBox,
    schedule: () => schedule(),
    // A "fresh" line: the instrument and the controls as at the page's start, switched off; a
    // running loop ends now rather than at its next frame.
    fresh: () => {
      if (running) {
        guarded((m) => m._WebRequestPowerOff());
        running = false;
      }
      guarded((m) => m._WebFresh());
      for (const entry of bars) moveBar(entry, 0);
      sensorBox.checked = true;
      guarded((m) => {
        m._WebSetAltitudeSensor(1);
        showLamp(m._WebLamp());
      });
      showInstrumentFrame();
    },
    // A state loaded by the user: the scroll bars take the positions it holds; switched off, the
    // display shows its frame until On.
    stateLoaded: () => {
      for (const entry of bars) moveBar(entry, guarded((m) => m[entry.held]()));
      guarded((m) => m._WebStateLoaded());
      showInstrumentFrame();
    },
    showInstrumentFrame,
  });

  // Switched off, the display shows the instrument's frame as it is now (a state just loaded, a
  // fresh instrument); switched on, the next frame shows it.
  function showInstrumentFrame() {
    if (running || failed) return;
    guarded((m) => m._WebShowFrame());
    present();
    sayOff();
  }

  // --- Layout -------------------------------------------------------------------------------

  // On a touch screen the controls are larger and further apart (the generated style's touch
  // layout).
  const touchScreen = matchMedia('(pointer: coarse)');

  // The window as it is where it fits the viewport's width, else the narrow layout (the sensors
  // and the Communications box below the face). The page's zoom takes steps of whole device
  // pixels per window pixel, so that the display's pixels stay exact squares; "Fit" takes the
  // largest step whose layout fits the viewport, at least 1x.
  const zoomList = $('zoom');
  const placement = $('placement');
  zoomList.add(new Option('Fit', 'fit', true, true));
  for (let zoom = 1; zoom <= MostZoom; ++zoom) zoomList.add(new Option(zoom + 'x', zoom));

  function layOut() {
    const room = { width: document.documentElement.clientWidth, height: window.innerHeight };
    const ratio = window.devicePixelRatio;
    const layout = touchScreen.matches ? Facts.TouchLayout : Facts.Layout;
    const size = (zoom) => (layout.width * zoom <= room.width
      ? { narrow: false, width: layout.width * zoom, height: layout.height * zoom }
      : { narrow: true, width: layout.narrowWidth * zoom, height: layout.narrowHeight * zoom });
    let zoom = Number(zoomList.value);
    if (zoomList.value === 'fit') {
      zoom = 1;
      for (let steps = Math.ceil(ratio); steps <= MostZoom * ratio; ++steps) {
        const at = size(steps / ratio);
        if (steps / ratio > 1 && at.width <= room.width && at.height <= room.height) {
          zoom = steps / ratio;
        }
      }
    }
    client.classList.toggle('narrow', size(zoom).narrow);
    client.style.zoom = zoom;
    const grid = pixelGrid(ratio);
    alignToPixels(grid);
    fitDisplay(zoom, ratio, grid);
  }

  // At a whole number of device pixels per window pixel the frame fills the display's panel;
  // otherwise (a browser zoom of 150 %, say) it is shown at the largest whole number of device
  // pixels per display pixel that fits, centred in the panel's black, as the window does. The
  // canvas then spans a whole number of the page's pixels that is also a whole number of device
  // pixels (grid), holds as many pixels as it covers device pixels, and has the frame drawn into
  // it at whole device pixels, so that no browser has to scale it.
  function fitDisplay(zoom, ratio, grid) {
    const devicePerPixel = zoom * ratio;
    const whole = Math.max(1, Math.floor(devicePerPixel + Rounding));
    for (const side of ['width', 'height', 'left', 'top']) canvas.style[side] = '';
    canvas.width = Facts.DisplayWidth;
    canvas.height = Facts.DisplayHeight;
    bordered = null;
    if (Math.abs(whole - devicePerPixel) >= Rounding) {
      const panel = $('display').getBoundingClientRect();
      const across = (pixels) => grid * Math.ceil((pixels * whole) / ratio / grid);
      const width = across(Facts.DisplayWidth), height = across(Facts.DisplayHeight);
      const place = (from, panelSide, side) =>
        grid * Math.round((from + (panelSide - side) / 2) / grid) - from;
      canvas.width = Math.round(width * ratio);
      canvas.height = Math.round(height * ratio);
      canvas.style.width = width / zoom + 'px';
      canvas.style.height = height / zoom + 'px';
      canvas.style.left = place(panel.left, panel.width, width) / zoom + 'px';
      canvas.style.top = place(panel.top, panel.height, height) / zoom + 'px';
      context.imageSmoothingEnabled = false;
      bordered = {
        scale: whole,
        left: Math.floor((canvas.width - Facts.DisplayWidth * whole) / 2),
        top: Math.floor((canvas.height - Facts.DisplayHeight * whole) / 2),
      };
    }
    if (image) present();
  }

  // Centred in the page the window can fall between pixels, and a browser may then draw the
  // display's pixels a device pixel off (Firefox does): move it onto a whole pixel, and where a
  // pixel of the page is no whole number of device pixels (150 %: 1.5), onto the nearest pixel
  // that is (every second one), so that the display's panel starts on a device pixel.
  function pixelGrid(ratio) {
    let grid = 1;
    while (grid < MostGrid && Math.abs(grid * ratio - Math.round(grid * ratio)) > Rounding) ++grid;
    return grid;
  }
  function alignToPixels(grid) {
    placement.style.left = placement.style.top = '';
    const box = placement.getBoundingClientRect();
    const onGrid = (at) => Math.round(at / grid) * grid - at;
    placement.style.left = onGrid(box.left + scrollX) + 'px';
    placement.style.top = onGrid(box.top + scrollY) + 'px';
  }

  function watchPixelRatio() {
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      layOut();
      watchPixelRatio();
    }, { once: true });
  }
  zoomList.addEventListener('change', layOut);
  touchScreen.addEventListener('change', layOut);
  window.addEventListener('resize', layOut);
  watchPixelRatio();
  layOut();

  document.addEventListener('visibilitychange', onVisibility);
  sayLamp();
  sayOff();
  context.fillStyle = '#000';
  context.fillRect(0, 0, canvas.width, canvas.height);

  const ready = startModule().then(() => {
    lastClock = performance.now();
    setInterval(onClock, Facts.ClockPeriodMs);
  }, (error) => {
    // Without WebAssembly there is no instrument: say so where the display would be.
    failed = true;
    fault.textContent = 'This browser cannot run the instrument: ' +
      (error && error.message ? error.message : String(error)) + '.';
    fault.hidden = false;
  });

})();
