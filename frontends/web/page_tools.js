// The page's File and Edit menus and the Communications box's menu, as the window has them:
// recording the inputs as a script of the headless driver, playing a script (an upload, a file
// dropped on the page, the demo flight) with its "expect" lines checked, saving and copying the
// display as a PNG picture, clearing and saving the Communications box. The captions come from
// the shared menu table; the recorder, the player, the checks and the Communications bytes are
// the shared front-end code in the module. page.js starts it with the controls it works
// (createPageTools(shell)) and asks it before every frame whether a played script wants one.
'use strict';
function createPageTools(shell) {
  const $ = (id) => document.getElementById(id);
  const Facts = JSON.parse($('facts').textContent);
  const Op = Facts.ScriptOps;
  // The largest script the page plays: its steps must fit in the module's memory.
  const LargestScriptBytes = 2097152;
  // A recording's finished lines are taken from the module this often.
  const RecordingTakenMs = 1000;
  // A download's address is let go once the browser has surely begun to save it.
  const DownloadKeptMs = 60000;
  // A picture's pixels are opaque: this alpha joins each palette colour.
  const Opaque = 255;
  const AlphaShift = 24;

  const statusLine = $('statusBar');
  statusLine.setAttribute('role', 'status');
  const baseTitle = document.title;
  const commsName = Facts.Controls.find((c) => c.role === 'commsBox').accessibleName;

  let applying = false; // the input now made is the played script's own
  let play = null;      // the script playing: { name, seenOn, clockStart, ticks, failures }
  let recorded = null;  // the recording's bytes so far, in pieces, while recording
  let recordTimer = 0;
  let note = '';        // what the status line says while nothing plays or records
  let shownPercent = -1;
  let exportScale = Facts.DisplaySaveFirstScale;

  // --- The module ---------------------------------------------------------------------------

  const utf8 = (text) => new TextEncoder().encode(text);

  // Calls use(m, at, size) with bytes copied into the module, zero-terminated.
  function withBytes(bytes, use) {
    return shell.guarded((m) => {
      const at = m._WebAllocate(bytes.length + 1);
      try {
        m.HEAPU8.set(bytes, at);
        m.HEAPU8[at + bytes.length] = 0;
        return use(m, at, bytes.length);
      } finally {
        m._WebRelease(at);
      }
    });
  }

  // The bytes of the module's last answer at address at.
  const answerBytes = (m, at) => m.HEAPU8.slice(at, at + m._WebAnswerSize());

  // --- Messages, the status line, files -------------------------------------------------------

  const messageBox = document.createElement('dialog');
  messageBox.id = 'messageBox';
  messageBox.setAttribute('role', 'alertdialog');
  messageBox.setAttribute('aria-label', baseTitle);
  messageBox.setAttribute('aria-describedby', 'messageText');
  messageBox.innerHTML =
    '<p id="messageText"></p><form method="dialog"><button id="messageOk">OK</button></form>';
  document.body.append(messageBox);

  // Says what went wrong; the instrument goes on running meanwhile.
  function showProblem(text) {
    $('messageText').textContent = text;
    if (!messageBox.open) messageBox.showModal();
  }

  function showStatus() {
    const percent = play ? shell.guarded((m) => m._WebPlayPercent()) : -1;
    let text = note;
    if (play) text = `Playing ${play.name}: ${percent} %`;
    else if (recorded) text = `Recording inputs (${itemCaption('stopRecording')} gives ` +
      `${Facts.FileNames.recording})`;
    if (statusLine.textContent !== text) statusLine.textContent = text;
    if (percent !== shownPercent) {
      shownPercent = percent;
      document.title = play ? `${text} - ${baseTitle}` : baseTitle;
    }
  }

  function say(text) {
    note = text;
    showStatus();
  }

  // Offers blob as a download named name.
  function offer(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), DownloadKeptMs);
  }

  // --- Recording ----------------------------------------------------------------------------

  function takeRecorded() {
    shell.guarded((m) => {
      const bytes = answerBytes(m, m._WebRecordTake());
      if (bytes.length) recorded.push(bytes);
    });
  }

  function recordInputs() {
    if (recorded) stopRecording();
    shell.guarded((m) => m._WebRecordStart());
    recorded = [];
    takeRecorded();
    recordTimer = setInterval(takeRecorded, RecordingTakenMs);
    note = '';
    showStatus();
  }

  // The recording so far is offered as the driver's script.
  function stopRecording() {
    if (!recorded) return;
    shell.guarded((m) => m._WebRecordStop());
    takeRecorded();
    clearInterval(recordTimer);
    offer(new Blob(recorded, { type: 'text/plain' }), Facts.FileNames.recording);
    recorded = null;
    showStatus();
  }

  function expectThisScreen() {
    if (recorded) shell.guarded((m) => m._WebExpectThisScreen());
  }

  // --- Playing ------------------------------------------------------------------------------

  // Every input the user makes passes here (page.js): one made while a script plays stops it.
  function noteInput() {
    if (!applying && play) stopPlaying();
  }

  // Reads and checks the whole script before anything moves; refuses it, naming the wrong line.
  function playScript(bytes, name) {
    stopPlaying();
    if (bytes.length > LargestScriptBytes) {
      showProblem(`${name} is too large to be a script.`);
      return;
    }
    const loaded = withBytes(bytes, (m, at, size) => m._WebPlayLoad(at, size));
    if (loaded === undefined) return; // the module has stopped
    if (!loaded) {
      showProblem(`${name} was not played, ` +
        shell.guarded((m) => m.UTF8ToString(m._WebPlayProblem())));
      return;
    }
    if (shell.guarded((m) => m._WebPlayEmpty())) {
      showProblem(`${name} was not played: it holds no inputs, frames or clock ticks.`);
      return;
    }
    const seenOn = shell.running();
    play = { name, seenOn, clockStart: performance.now(), ticks: 0, failures: [] };
    shell.guarded((m) => m._WebPlayStart(seenOn ? 1 : 0));
    showStatus();
    shell.schedule();
  }

  function stopPlaying() {
    if (!play) return;
    const ended = play;
    play = null;
    shell.guarded((m) => m._WebPlayStop());
    showStatus();
    const failed = ended.failures.length;
    if (failed) {
      showProblem(`${ended.name}: ${failed} expectation${failed === 1 ? '' : 's'} failed:\n` +
        ended.failures.join('\n'));
    }
  }

  async function playFile(file) {
    if (file.size > LargestScriptBytes) {
      stopPlaying();
      showProblem(`${file.name} is too large to be a script.`);
      return;
    }
    playScript(new Uint8Array(await file.arrayBuffer()), file.name);
  }

  // The demo flight plays the same whatever ran before: its first line, "fresh", starts it on
  // an instrument and controls as a freshly loaded page has them.
  function demoFlight() {
    playScript(utf8($('demoFlightScript').textContent), Facts.FileNames.demoFlight);
  }

  // Played ticks keep the clock's pace, so a recorded flight plays as long as it was flown; one
  // held up (a hidden tab, a busy machine) goes on from now rather than rush to catch up.
  function tickDue() {
    const due = play.ticks * Facts.ClockPeriodMs;
    const elapsed = performance.now() - play.clockStart;
    if (elapsed > due + Facts.ClockPeriodMs) {
      play.clockStart = performance.now();
      play.ticks = 0;
      return true;
    }
    return elapsed >= due;
  }

  // An "expect" line checked as the driver checks it, against the lamp and the box's lines.
  function check() {
    const lines = shell.comms.content();
    const last = lines.length ? lines[lines.length - 1].shown : '';
    const failure = withBytes(utf8(last),
      (m, at) => m.UTF8ToString(m._WebPlayCheck(shell.lamp(), lines.length, at)));
    if (failure) play.failures.push(failure);
  }

  // Each step through the control a user would use, marked as the script's own.
  function apply(op, event, value) {
    applying = true;
    try {
      const bar = (role) => shell.bars.find((b) => b.element.id === role);
      switch (op) {
        case Op.On: shell.switchOn(); break;
        case Op.Off: shell.switchOff(); break;
        case Op.Latch: shell.latch(event); break;
        case Op.Alt: bar('altitudeBar').move(value); break;
        case Op.Vsi: bar('verticalSpeedBar').move(value); break;
        case Op.Asi: bar('airspeedBar').move(value); break;
        case Op.Sensor: shell.setSensor(value !== 0); break;
        case Op.Fresh: shell.fresh(); break;
        case Op.State: shell.showInstrumentFrame(); break; // taking the step loaded it
        case Op.Clock:
          ++play.ticks;
          shell.guarded((m) => m._WebTimerTick());
          break;
        default: break; // a frame while the instrument is off: the driver skips it too
      }
    } finally {
      applying = false;
    }
  }

  // Before each frame: the played script's steps up to its next frame. False while it waits for
  // its next clock tick: no frame runs before it.
  function frameDue() {
    if (!play) return true;
    for (;;) {
      const step = shell.guarded((m) =>
        ({ op: m._WebPlayPeek(), event: m._WebPlayEvent(), value: m._WebPlayValue() }));
      if (!step || step.op === Op.Nothing) {
        stopPlaying();
        return true;
      }
      if (step.op === Op.Frames && shell.running()) {
        shell.guarded((m) => m._WebPlayPop());
        showStatus();
        return true;
      }
      // Ticks before the first "on" only set the clock's phase: nothing shows them, so they
      // are taken at once, and the clock's pace begins with the instrument.
      if (step.op === Op.Clock && play.seenOn && !tickDue()) {
        showStatus();
        return false;
      }
      if (step.op === Op.Expect) check();
      shell.guarded((m) => m._WebPlayPop());
      if (step.op === Op.On && !play.seenOn) {
        play.seenOn = true;
        play.clockStart = performance.now();
        play.ticks = 0;
      }
      apply(step.op, step.event, step.value);
      if (!play) return true;
    }
  }

  // --- The instrument's state -----------------------------------------------------------------

  // The instrument's whole state as a snapshot, the file the window and the driver read.
  function saveState() {
    const bytes = shell.guarded((m) => answerBytes(m, m._WebStateSave()));
    if (bytes) offer(new Blob([bytes], { type: 'application/octet-stream' }), Facts.FileNames.state);
  }

  // Loading is an input of the user's: it stops a played script. A file that is not a good
  // snapshot is refused, saying what is wrong, and the instrument and the controls stay as
  // they were.
  function loadState(bytes, name) {
    stopPlaying();
    const error = withBytes(bytes, (m, at, size) => m.UTF8ToString(m._WebStateLoad(at, size)));
    if (error === undefined) return; // the module has stopped
    if (error) {
      showProblem(`${name} was not loaded: ${error}`);
      return;
    }
    shell.stateLoaded();
    say('');
  }

  // A chosen or dropped file: a snapshot (by its first bytes) loads, anything else plays.
  async function openFile(file, asState) {
    if (file.size > LargestScriptBytes) {
      stopPlaying();
      showProblem(`${file.name} is too large to be a ${asState ? 'state' : 'script'}.`);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const isState = asState ||
      withBytes(bytes, (m, at, size) => m._WebStateLooksLike(at, size)) === 1;
    if (isState) loadState(bytes, file.name);
    else playScript(bytes, file.name);
  }

  // --- The display as a picture ---------------------------------------------------------------

  // The last frame, each display pixel scale x scale pixels in its exact palette colour.
  function displayCanvas(scale) {
    const { DisplayWidth: width, DisplayHeight: height } = Facts;
    const frame = shell.frame();
    const from = frame ? new Uint32Array(frame.data.buffer, frame.data.byteOffset, width * height)
      : new Uint32Array(width * height);
    const canvas = document.createElement('canvas');
    canvas.width = width * scale;
    canvas.height = height * scale;
    const context = canvas.getContext('2d');
    const picture = context.createImageData(canvas.width, canvas.height);
    const to = new Uint32Array(picture.data.buffer);
    // The alpha byte comes last in memory: the top byte of a little-endian word, as on every
    // machine that runs WebAssembly.
    const alpha = Opaque << AlphaShift;
    for (let y = 0; y < canvas.height; ++y) {
      const row = Math.floor(y / scale) * width;
      for (let x = 0; x < canvas.width; ++x) {
        to[y * canvas.width + x] = from[row + Math.floor(x / scale)] | alpha;
      }
    }
    context.putImageData(picture, 0, 0);
    return canvas;
  }

  const pngOf = (scale) => new Promise((resolve) =>
    displayCanvas(scale).toBlob(resolve, 'image/png'));

  const saveBox = document.createElement('dialog');
  saveBox.id = 'saveDisplayBox';
  saveBox.setAttribute('aria-labelledby', 'saveDisplayTitle');
  saveBox.innerHTML = '<form method="dialog"><p id="saveDisplayTitle"></p>' +
    '<label>Screen pixels per display pixel: <select id="displayScale"></select></label>' +
    '<p class="buttons"><button id="saveDisplayOk" value="save">Save</button> ' +
    '<button id="saveDisplayCancel" value="cancel">Cancel</button></p></form>';
  document.body.append(saveBox);
  const scaleList = $('displayScale');
  for (let scale = 1; scale <= Facts.DisplaySaveMaxScale; ++scale) {
    scaleList.add(new Option(`${scale}x`, String(scale)));
  }
  $('saveDisplayTitle').textContent = itemCaption('saveDisplay').replace(/\.+$/, '');
  saveBox.addEventListener('close', async () => {
    if (saveBox.returnValue !== 'save') return;
    exportScale = Number(scaleList.value);
    const png = await pngOf(exportScale);
    if (png) offer(png, Facts.FileNames.display);
    else showProblem('The display was not saved: the browser could not make the picture.');
  });

  function saveDisplay() {
    scaleList.value = String(exportScale);
    saveBox.returnValue = '';
    saveBox.showModal();
  }

  // The same picture on the clipboard, where the browser lets a page put one there.
  async function copyDisplay() {
    if (!navigator.clipboard || !navigator.clipboard.write || typeof ClipboardItem !== 'function') {
      say('This browser does not let the page put a picture on the clipboard.');
      return;
    }
    try {
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': pngOf(exportScale) })]);
      say('The display is on the clipboard.');
    } catch (error) {
      say(`The browser did not let the page copy the display (${error.message}).`);
    }
  }

  // --- The Communications box ----------------------------------------------------------------

  const commsBox = shell.commsBox;

  async function commsCopy() {
    try {
      await navigator.clipboard.writeText(shell.comms.selected());
    } catch (error) {
      say(`The browser did not let the page copy the text (${error.message}).`);
    }
  }

  // Plain text, one line per sentence with the control characters as they were sent (STX, ETX,
  // the closing carriage return), each line ended by a newline.
  function commsSaveAs() {
    const parts = [];
    for (const line of shell.comms.content()) {
      const bytes = withBytes(utf8(line.shown), (m, at) => answerBytes(m, m._WebCommsSentBytes(at)));
      if (!bytes) return;
      parts.push(bytes, line.endsWithReturn ? '\r\n' : '\n');
    }
    offer(new Blob(parts, { type: 'text/plain' }), Facts.FileNames.comms);
  }

  // --- The menus ------------------------------------------------------------------------------

  const commands = {
    recordInputs, stopRecording, playInputs: () => scriptFile.click(), stopPlaying, demoFlight,
    saveDisplay, copyDisplay, expectThisScreen, commsCopy, commsSaveAs,
    commsSelectAll: () => shell.comms.selectAll(), commsClear: () => shell.comms.clear(),
    saveState, loadState: () => stateFile.click(),
  };
  const enabled = {
    stopRecording: () => recorded !== null,
    expectThisScreen: () => recorded !== null,
    stopPlaying: () => play !== null,
    commsCopy: () => shell.comms.selected().length > 0,
  };

  function itemCaption(name) {
    for (const menu of Facts.Menus) {
      const item = menu.items.find((i) => i.name === name);
      if (item) return item.caption;
    }
    return name;
  }

  const scriptFile = document.createElement('input');
  scriptFile.type = 'file';
  scriptFile.id = 'scriptFile';
  scriptFile.accept = '.txt,text/plain';
  scriptFile.hidden = true;
  scriptFile.setAttribute('aria-label', itemCaption('playInputs'));
  document.body.append(scriptFile);
  scriptFile.addEventListener('change', () => {
    const file = scriptFile.files[0];
    scriptFile.value = '';
    if (file) playFile(file);
  });

  const stateFile = document.createElement('input');
  stateFile.type = 'file';
  stateFile.id = 'stateFile';
  stateFile.accept = Facts.FileNames.state.slice(Facts.FileNames.state.lastIndexOf('.'));
  stateFile.hidden = true;
  stateFile.setAttribute('aria-label', itemCaption('loadState'));
  document.body.append(stateFile);
  stateFile.addEventListener('change', () => {
    const file = stateFile.files[0];
    stateFile.value = '';
    if (file) openFile(file, true);
  });

  // A file dropped anywhere on the page: a state loads, a script plays.
  const carriesFiles = (e) => e.dataTransfer && [...e.dataTransfer.types].includes('Files');
  document.addEventListener('dragover', (e) => {
    if (!carriesFiles(e)) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', (e) => {
    const file = e.dataTransfer && e.dataTransfer.files[0];
    if (!file) return;
    e.preventDefault();
    openFile(file, false);
  });

  // The menu bar (File, Edit) above the window, and the box's own menu, from the shared table:
  // the WAI-ARIA menu bar pattern, one stop in the tab order, arrows between and within menus.
  const menuBar = document.createElement('div');
  menuBar.id = 'menuBar';
  menuBar.className = 'menubar';
  menuBar.setAttribute('role', 'menubar');
  menuBar.setAttribute('aria-label', 'Menus');
  const heads = []; // the menu bar's buttons, left to right
  for (const menu of Facts.Menus) {
    const list = document.createElement('div');
    list.id = menu.name + 'Items';
    list.className = 'menu';
    list.setAttribute('role', 'menu');
    list.hidden = true;
    for (const item of menu.items) {
      if (item.separatorBefore) {
        const line = document.createElement('div');
        line.setAttribute('role', 'separator');
        list.append(line);
      }
      const button = document.createElement('button');
      button.id = item.name;
      button.type = 'button';
      button.tabIndex = -1;
      button.setAttribute('role', 'menuitem');
      button.dataset.accelerator = item.accelerator.toLowerCase();
      button.textContent = item.caption;
      button.addEventListener('click', () => activate(item.name));
      list.append(button);
    }
    if (!menu.onBar) {
      list.setAttribute('aria-label', commsName);
      list.classList.add('popup');
      document.body.append(list);
      continue;
    }
    const place = document.createElement('div');
    place.setAttribute('role', 'none');
    place.className = 'menuplace';
    const head = document.createElement('button');
    head.id = menu.name;
    head.type = 'button';
    head.tabIndex = heads.length ? -1 : 0;
    head.textContent = menu.caption;
    head.setAttribute('role', 'menuitem');
    head.setAttribute('aria-haspopup', 'menu');
    head.setAttribute('aria-expanded', 'false');
    head.setAttribute('aria-controls', list.id);
    list.setAttribute('aria-labelledby', head.id);
    head.addEventListener('click', () => {
      if (open && open.head === head) close(false);
      else openMenu(head, list, null);
    });
    heads.push(head);
    place.append(head, list);
    menuBar.append(place);
  }
  document.body.insertBefore(menuBar, $('placement'));
  document.documentElement.style.setProperty('--touch-target', Facts.TouchTargetPixels + 'px');

  let open = null; // the open menu: { head, list, back (where the focus returns) }
  const itemsOf = (list) => [...list.querySelectorAll('[role=menuitem]')];

  function openMenu(head, list, focusItem, back = head) {
    close(false);
    for (const item of itemsOf(list)) {
      const on = !enabled[item.id] || enabled[item.id]();
      if (on) item.removeAttribute('aria-disabled');
      else item.setAttribute('aria-disabled', 'true');
    }
    list.hidden = false;
    if (head) head.setAttribute('aria-expanded', 'true');
    open = { head, list, back };
    const items = itemsOf(list);
    if (focusItem === 'first') items[0].focus();
    else if (focusItem === 'last') items[items.length - 1].focus();
  }

  function close(returnFocus) {
    if (!open) return;
    const was = open;
    open = null;
    was.list.hidden = true;
    if (was.head) was.head.setAttribute('aria-expanded', 'false');
    if (returnFocus && was.back) was.back.focus();
  }

  function activate(name) {
    const item = $(name);
    if (item.getAttribute('aria-disabled') === 'true') return;
    close(true);
    commands[name]();
  }

  // The box's menu where the right click (or the menu key) was, kept inside the viewport.
  commsBox.addEventListener('contextmenu', (e) => {
    e.preventDefault();
    const list = $('commsMenuItems');
    openMenu(null, list, 'first', commsBox);
    const room = document.documentElement;
    list.style.left = Math.max(0, Math.min(e.clientX, room.clientWidth - list.offsetWidth)) + 'px';
    list.style.top = Math.max(0, Math.min(e.clientY, room.clientHeight - list.offsetHeight)) + 'px';
  });

  function moveAlongBar(head, step) {
    const next = heads[(heads.indexOf(head) + step + heads.length) % heads.length];
    for (const h of heads) h.tabIndex = h === next ? 0 : -1;
    return next;
  }

  // The menus' keys, before the page's own (page.js): a key that works a menu goes no further.
  window.addEventListener('keydown', (e) => {
    const at = document.activeElement;
    const onHead = heads.includes(at);
    const inMenu = open && open.list.contains(at);
    if (!onHead && !inMenu) return;
    const take = () => {
      e.preventDefault();
      e.stopPropagation();
    };
    if (onHead) {
      const list = $(at.getAttribute('aria-controls'));
      switch (e.key) {
        case 'ArrowRight': case 'ArrowLeft': {
          const wasOpen = open !== null;
          const next = moveAlongBar(at, e.key === 'ArrowRight' ? 1 : -1);
          next.focus();
          if (wasOpen) openMenu(next, $(next.getAttribute('aria-controls')), null);
          take();
          break;
        }
        case 'ArrowDown': case 'Enter': case ' ': openMenu(at, list, 'first'); take(); break;
        case 'ArrowUp': openMenu(at, list, 'last'); take(); break;
        case 'Escape': close(false); take(); break;
        default: break;
      }
      return;
    }
    const items = itemsOf(open.list);
    const here = items.indexOf(at);
    switch (e.key) {
      case 'ArrowDown': items[(here + 1) % items.length].focus(); take(); break;
      case 'ArrowUp': items[(here - 1 + items.length) % items.length].focus(); take(); break;
      case 'Home': items[0].focus(); take(); break;
      case 'End': items[items.length - 1].focus(); take(); break;
      case 'Escape': close(true); take(); break;
      case 'Enter': case ' ': activate(at.id); take(); break;
      case 'Tab': close(false); break;
      case 'ArrowRight': case 'ArrowLeft':
        if (open.head) {
          const next = moveAlongBar(open.head, e.key === 'ArrowRight' ? 1 : -1);
          openMenu(next, $(next.getAttribute('aria-controls')), 'first');
        }
        take();
        break;
      default: {
        // A letter goes to the next item it marks (its accelerator, else its first letter).
        const letter = e.key.length === 1 ? e.key.toLowerCase() : '';
        if (!letter || e.ctrlKey || e.altKey || e.metaKey) break;
        const marks = (item) => item.dataset.accelerator === letter ||
          item.textContent.toLowerCase().startsWith(letter);
        const order = [...items.slice(here + 1), ...items.slice(0, here + 1)];
        const found = order.find(marks);
        if (found) found.focus();
        take();
      }
    }
  }, true);

  // A click or the focus elsewhere closes the open menu.
  document.addEventListener('pointerdown', (e) => {
    if (open && !open.list.contains(e.target) && e.target !== open.head) close(false);
  }, true);
  document.addEventListener('focusin', (e) => {
    if (open && !open.list.contains(e.target) && e.target !== open.head) close(false);
  });

  showStatus();
  return {
    noteInput,
    frameDue,
    playing: () => play !== null,
  };
}
