// The page around the demo: it starts the WebAssembly module, copies what
// the platform drew on its screen into the canvas after everything that may
// have painted, turns pointer events into the platform's mouse input, and
// offers the colour schemes, the state messages and the owner's trace.
'use strict';

(function () {
  // The platform's mouse event kinds (w16host.h).
  const MOUSE_MOVE = 0;
  const MOUSE_LDOWN = 1;
  const MOUSE_LUP = 2;
  // Command ids the demo may use; the module names the ones it does.
  const FIRST_COMMAND = 100;
  const LAST_COMMAND = 140;
  // The trace keeps this many lines on the page.
  const TRACE_LIMIT = 500;

  const canvas = document.getElementById('screen');
  // Read back often by the page's test and by the curious, from the console.
  const context = canvas.getContext('2d', { willReadFrequently: true });
  const zoomSelect = document.getElementById('zoom');
  const schemeSelect = document.getElementById('scheme');
  const buttonSelect = document.getElementById('button');
  const states = document.getElementById('states');
  const stateBoxes = Array.from(states.querySelectorAll('input[data-state]'));
  const traceList = document.getElementById('trace');
  const status = document.getElementById('status');

  let module = null;
  // The whole screen as the canvas shows it, and the rectangles the last
  // present copied to the canvas.
  let image = null;
  let presented = Object.freeze([]);

  function setStatus(text, isError) {
    status.textContent = text;
    status.classList.toggle('error', Boolean(isError));
    document.documentElement.dataset.state = isError ? 'error' : module ? 'ready' : 'loading';
  }

  // --------------------------------------------------------------- screen

  // Copies the screen to the canvas: the whole of it the first time and
  // after the canvas was resized, else only the rectangles the platform
  // wrote since the last present (its damage), each with putImageData's
  // dirty rectangle. `image` holds the whole screen as last presented.
  function present() {
    const width = module._WebScreenWidth();
    const height = module._WebScreenHeight();
    const pitch = module._WebScreenPitch();
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      image = null;
      applyZoom();
    }
    // Taken every time, so that the record never holds writes already shown.
    const damage = takeDamage(width, height);
    const rects = image ? damage : [{ x: 0, y: 0, width, height }];
    if (!image) image = context.createImageData(width, height);
    // A COLORREF is the bytes R, G, B, 0: the canvas's order once the
    // fourth byte says opaque. The heap may have grown: take its view anew.
    const source = new Uint32Array(module.HEAPU8.buffer, module._WebScreenPixels(), pitch * height);
    const target = new Uint32Array(image.data.buffer);
    for (const { x, y, width: w, height: h } of rects) {
      for (let row = y; row < y + h; ++row) {
        const from = row * pitch;
        const to = row * width;
        for (let column = x; column < x + w; ++column) {
          target[to + column] = source[from + column] | 0xff000000;
        }
      }
      context.putImageData(image, 0, 0, x, y, w, h);
    }
    presented = Object.freeze(rects.map((rect) => Object.freeze(rect)));
  }

  // The screen's damage as rectangles {x, y, width, height} within the
  // screen, none empty.
  function takeDamage(width, height) {
    const at = module._WebTakeDamage() >> 2;
    const count = module.HEAP32[at];
    const rects = [];
    for (let i = 0; i < count; ++i) {
      const [left, top, right, bottom] = module.HEAP32.subarray(at + 1 + 4 * i, at + 5 + 4 * i);
      const x = Math.max(left, 0);
      const y = Math.max(top, 0);
      const w = Math.min(right, width) - x;
      const h = Math.min(bottom, height) - y;
      if (w > 0 && h > 0) rects.push({ x, y, width: w, height: h });
    }
    return rects;
  }

  function applyZoom() {
    const zoom = Number(zoomSelect.value) || 1;
    canvas.style.width = canvas.width * zoom + 'px';
    canvas.style.height = canvas.height * zoom + 'px';
  }

  // The largest whole zoom that leaves room for the panel beside the screen.
  function initialZoom() {
    const main = document.querySelector('main');
    const panel = document.querySelector('aside');
    const room = main.clientWidth - parseFloat(getComputedStyle(panel).minWidth) -
                 parseFloat(getComputedStyle(main).columnGap);
    for (const zoom of [3, 2]) if (canvas.width * zoom <= room) return zoom;
    return 1;
  }

  // ---------------------------------------------------------------- trace

  function traceKind(line) {
    if (line.startsWith('WM_MENUSELECT')) return 'menuselect';
    if (line.startsWith('WM_KEYDOWN')) return 'key';
    if (line.startsWith('TBN_')) return 'drag';
    return 'command';
  }

  function takeTrace() {
    const text = module.ccall('WebTakeTrace', 'string', [], []);
    if (!text) return;
    // Oldest first from the module, newest first on the page.
    for (const line of text.split('\n')) {
      if (!line) continue;
      const item = document.createElement('li');
      item.textContent = line;
      item.className = traceKind(line);
      traceList.insertBefore(item, traceList.firstChild);
    }
    while (traceList.childElementCount > TRACE_LIMIT) traceList.lastElementChild.remove();
  }

  // ------------------------------------------------------- state controls

  function selectedCommand() {
    return Number(buttonSelect.value);
  }

  function refreshStates() {
    const id = selectedCommand();
    for (const box of stateBoxes) {
      const state = module.ccall('WebButtonState', 'number', ['string', 'number'],
                                 [box.dataset.state, id]);
      box.checked = state === 1;
      box.indeterminate = state < 0;
    }
  }

  // After anything that ran the demo: show what it painted and said.
  function afterRun() {
    present();
    takeTrace();
    refreshStates();
  }

  function fillButtons() {
    for (let id = FIRST_COMMAND; id <= LAST_COMMAND; ++id) {
      const name = module.ccall('WebCommandName', 'string', ['number'], [id]);
      if (!name) continue;
      const option = document.createElement('option');
      option.value = String(id);
      option.textContent = id + ' ' + name;
      buttonSelect.appendChild(option);
    }
  }

  function fillSchemes() {
    const count = module._WebSchemeCount();
    for (let i = 0; i < count; ++i) {
      const option = document.createElement('option');
      option.value = String(i);
      option.textContent = module.ccall('WebSchemeName', 'string', ['number'], [i]);
      schemeSelect.appendChild(option);
    }
  }

  // ---------------------------------------------------------------- mouse

  function screenPoint(event) {
    const box = canvas.getBoundingClientRect();
    const clamp = (v, hi) => Math.min(Math.max(v, 0), hi - 1);
    return {
      x: clamp(Math.floor((event.clientX - box.left) * canvas.width / box.width), canvas.width),
      y: clamp(Math.floor((event.clientY - box.top) * canvas.height / box.height), canvas.height),
    };
  }

  function mouse(kind, event) {
    const point = screenPoint(event);
    module._WebMouse(kind, point.x, point.y);
    afterRun();
  }

  function attachMouse() {
    canvas.addEventListener('pointermove', (event) => mouse(MOUSE_MOVE, event));
    // Leaving the canvas is a move to its edge, which lies off every button.
    canvas.addEventListener('pointerleave', (event) => mouse(MOUSE_MOVE, event));
    canvas.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      // A press keeps the pointer's events until the release, wherever it goes.
      canvas.setPointerCapture(event.pointerId);
      mouse(MOUSE_LDOWN, event);
    });
    canvas.addEventListener('pointerup', (event) => {
      if (event.button !== 0) return;
      mouse(MOUSE_LUP, event);
    });
    // The browser took the pointer away (a touch turned into a gesture): end
    // the press at the screen's corner, off every button, so that it is no click.
    canvas.addEventListener('pointercancel', () => {
      module._WebMouse(MOUSE_LUP, 0, 0);
      afterRun();
    });
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  // ------------------------------------------------------------- keyboard

  // The platform's virtual-key codes (win16.h) for the keys the page passes
  // on, by KeyboardEvent.code: letters and digits are their capitals' codes.
  const NAMED_KEYS = {
    ControlLeft: 0xa2, ControlRight: 0xa3, ShiftLeft: 0xa0, ShiftRight: 0xa1,
    AltLeft: 0xa4, AltRight: 0xa5, Enter: 0x0d, Space: 0x20, Tab: 0x09, Backspace: 0x08,
    Escape: 0x1b, ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
    Home: 0x24, End: 0x23, PageUp: 0x21, PageDown: 0x22, Insert: 0x2d, Delete: 0x2e,
  };
  const VK_F1 = 0x70;
  // The demo's shortcuts: Ctrl and one of these letters, and F1. The browser
  // does not get to act on them while the screen has the focus.
  const SHORTCUT_LETTERS = 'NOSBIULERZY';

  function virtualKey(code) {
    let m = /^Key([A-Z])$/.exec(code) || /^Digit([0-9])$/.exec(code);
    if (m) return m[1].charCodeAt(0);
    m = /^F([0-9]{1,2})$/.exec(code);
    if (m && Number(m[1]) >= 1 && Number(m[1]) <= 12) return VK_F1 + Number(m[1]) - 1;
    return NAMED_KEYS[code] || 0;
  }

  function isShortcut(event, vk) {
    if (vk === VK_F1) return true;
    return event.ctrlKey && vk > 0 && vk < 0x80 &&
           SHORTCUT_LETTERS.includes(String.fromCharCode(vk));
  }

  function key(event, down) {
    const vk = virtualKey(event.code);
    if (!vk) return;
    if (isShortcut(event, vk)) event.preventDefault();
    module._WebKey(vk, down ? 1 : 0);
    afterRun();
  }

  function attachKeyboard() {
    canvas.addEventListener('keydown', (event) => key(event, true));
    canvas.addEventListener('keyup', (event) => key(event, false));
    // A press on the screen gives it the keyboard, as a click on a window
    // would, without scrolling the page under the pointer.
    canvas.addEventListener('pointerdown', () => canvas.focus({ preventScroll: true }));
  }

  // ------------------------------------------------------------- start-up

  function attachControls() {
    zoomSelect.addEventListener('change', applyZoom);
    schemeSelect.addEventListener('change', () => {
      module._WebApplyScheme(Number(schemeSelect.value));
      afterRun();
    });
    buttonSelect.addEventListener('change', refreshStates);
    for (const box of stateBoxes) {
      box.addEventListener('change', () => {
        module.ccall('WebSetButtonState', 'number', ['string', 'number', 'number'],
                     [box.dataset.state, selectedCommand(), box.checked ? 1 : 0]);
        afterRun();
      });
    }
    document.getElementById('clear-trace').addEventListener('click', () => {
      traceList.replaceChildren();
    });
  }

  async function start() {
    setStatus('Loading…', false);
    zoomSelect.value = String(initialZoom());
    applyZoom();
    let loaded;
    try {
      loaded = await createKextbar();
    } catch (error) {
      setStatus('The WebAssembly module could not be loaded: ' + error, true);
      return;
    }
    if (!loaded.ccall('WebStart', 'number', [], [])) {
      setStatus('The demo could not start: ' + loaded.ccall('WebError', 'string', [], []), true);
      return;
    }
    module = loaded;
    // For the page's own tests and for the curious, from the console: the
    // module, and what the page did with it. kextbarPage.presentedRects is
    // read-only: the screen rectangles {x, y, width, height} that the last
    // present copied to the canvas (all of the screen the first time, then
    // the damage; empty when nothing was drawn).
    window.kextbar = module;
    window.kextbarPage = Object.freeze({ get presentedRects() { return presented; } });
    fillSchemes();
    fillButtons();
    attachControls();
    attachMouse();
    attachKeyboard();
    schemeSelect.disabled = false;
    buttonSelect.disabled = false;
    states.disabled = false;
    afterRun();
    setStatus('Ready.', false);
  }

  start();
})();
