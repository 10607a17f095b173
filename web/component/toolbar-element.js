// <kex-toolbar>: a KEXTBAR toolbar running on its own instance of the
// platform. The children are its records, kept in step with the toolbar
// through its messages; the canvas shows its pixels; the mouse and the
// keys reach it as the platform's mouse input; what it tells its owner
// comes out as events, after the attributes have caught up with any state
// the input changed.
import { MOUSE_LDOWN, MOUSE_LUP, MOUSE_MOVE, TB_PRESSBUTTON, ToolbarCore } from './core.js';
import { buttonRects, centreOf, rectAt, ROW_BOTTOM, ROW_TOP } from './layout.js';
import { ButtonOverlay } from './overlay.js';
import { Painter } from './painter.js';
import {
  CHILD_ATTRIBUTES, commandOf, describeChildren, plan, STATE_ATTRIBUTES, TBSTATE_PRESSED,
  wholeAttribute,
} from './records.js';
import { BAND, STYLES } from './styles.js';

// The platform's screen is 640 x 480: a toolbar shows at most 640 pixels.
const SCREEN_WIDTH = 640;
// A point in the owner window under the toolbar, on no button: where the
// mouse goes when it leaves the canvas.
const NOWHERE = { x: 0, y: 479 };
const MAX_ZOOM = 4;
// A press made by the keyboard never completes a double click, nor starts
// one: the platform's clock jumps by more than the double-click time
// (500 ms) before and after it.
const CLOCK_JUMP_MS = 1000;

function stateObject(bits) {
  const state = { pressed: Boolean(bits & TBSTATE_PRESSED) };
  for (const { name, bit } of STATE_ATTRIBUTES) state[name] = Boolean(bits & bit);
  return state;
}

export class KexToolbarElement extends HTMLElement {
  static observedAttributes = ['label', 'scheme', 'zoom', 'strip', 'glyphs'];

  #core = null;
  #started = false;
  #ready;
  #readyResolve;
  #readyReject;
  #stripError = null;
  #stripRequest = 0;
  // The records the toolbar holds, in its order, with the toolbar's states.
  #records = [];
  #states = [];
  #rects = [];
  #area = { left: 0, top: 0, width: 0, height: 0 };
  // Device pixels per toolbar pixel, CSS pixels per toolbar pixel, and the
  // toolbar's width in its pixels.
  #scale = 1;
  #cssPixel = 1;
  #width = 0;
  #clockOffset = 0;
  #pointerDown = false;
  #keyPoint = null;
  #reported = new WeakMap();
  #frame;
  #canvas;
  #painter;
  #overlay;
  #mutations;
  #resizes;
  #ratioQuery = null;
  #onRatioChange = () => this.#watchPixelRatio();

  constructor() {
    super();
    const root = this.attachShadow({ mode: 'open' });
    root.innerHTML = `<style>${STYLES}</style>` +
                     '<div class="frame"><canvas part="canvas"></canvas>' +
                     '<div class="buttons"></div></div>';
    this.#frame = root.querySelector('.frame');
    this.#canvas = root.querySelector('canvas');
    this.#painter = new Painter(this.#canvas);
    this.#overlay = new ButtonOverlay(root.querySelector('.buttons'), {
      press: (rect) => this.#keyPress(rect),
      release: () => this.#keyRelease(this.#keyPoint),
      cancel: () => this.#keyRelease(NOWHERE),
    });
    this.#mutations = new MutationObserver(() => this.#run(() => this.#applyChildren()));
    this.#resizes = new ResizeObserver(() => this.#fit());
    this.#ready = new Promise((resolve, reject) => {
      this.#readyResolve = resolve;
      this.#readyReject = reject;
    });
    // The failure is reported on the console; a page need not handle it.
    this.#ready.catch(() => {});
    this.#listenToPointer();
  }

  // ------------------------------------------------------------ the API

  // Resolves to the element once its toolbar runs (also when its strip
  // could not be used); rejects when the WebAssembly cannot be loaded.
  get ready() { return this.#ready; }

  // Why the strip cannot be used (the toolbar then stays empty), or null.
  get error() { return this.#stripError; }

  // The rectangles of the toolbar, {x, y, width, height} in its pixels,
  // that the last repaint copied to the canvas: what the toolbar's
  // painting changed, or all of it after a change of size or zoom; empty
  // when nothing changed.
  get presentedRects() { return this.#painter.presented; }

  get buttonCount() {
    this.#flush();
    return this.#core ? this.#core.buttonCount() : 0;
  }

  // {enabled, checked, pressed, hidden, indeterminate} of the first record
  // with the command id, or null.
  state(command) {
    this.#flush();
    const bits = this.#core ? this.#core.getState(command & 0xffff) : -1;
    return bits < 0 ? null : stateObject(bits);
  }

  // Changes the states named in `changes` of the first <kex-button> with
  // the command id: the attributes for enabled, checked, hidden and
  // indeterminate, TB_PRESSBUTTON for pressed. False when none has the id.
  setState(command, changes) {
    const id = command & 0xffff;
    const button = Array.from(this.children).find(
      (child) => child.localName === 'kex-button' && commandOf(child) === id);
    if (!button) return false;
    for (const { attribute, name, inverted } of STATE_ATTRIBUTES) {
      if (!(name in changes)) continue;
      button.toggleAttribute(attribute, Boolean(changes[name]) !== Boolean(inverted));
    }
    this.#flush();
    if ('pressed' in changes) {
      this.#run((core) => core.setStateBit(TB_PRESSBUTTON, id, changes.pressed));
    }
    return true;
  }

  // The index of the first record with the command id, separators and
  // hidden records counted; -1 when there is none.
  commandToIndex(command) {
    this.#flush();
    return this.#core ? this.#core.commandToIndex(command & 0xffff) : -1;
  }

  // ------------------------------------------------------ the lifecycle

  connectedCallback() {
    if (!this.hasAttribute('role')) this.setAttribute('role', 'toolbar');
    this.#showLabel();
    this.#mutations.observe(this, { childList: true, subtree: true, attributes: true,
                                    attributeFilter: CHILD_ATTRIBUTES });
    this.#resizes.observe(this.#frame);
    this.#watchPixelRatio();
    if (this.#started) {
      this.#run(() => this.#applyChildren());
      return;
    }
    this.#started = true;
    this.#start();
  }

  disconnectedCallback() {
    this.#mutations.disconnect();
    this.#resizes.disconnect();
    this.#ratioQuery?.removeEventListener('change', this.#onRatioChange);
    this.#ratioQuery = null;
    this.#cancelPresses();
  }

  attributeChangedCallback(name, oldValue, newValue) {
    if (oldValue === newValue) return;
    if (name === 'label') this.#showLabel();
    else if (name === 'scheme') this.#run(() => this.#applyScheme());
    else if (name === 'zoom') this.#fit();
    else if (this.#core) this.#loadStrip();
  }

  async #start() {
    try {
      this.#core = await ToolbarCore.create();
    } catch (error) {
      console.error(`<kex-toolbar>: the toolbar cannot start: ${error.message}`);
      this.#readyReject(error);
      return;
    }
    await this.#loadStrip();
    this.#readyResolve(this);
  }

  #showLabel() {
    const label = this.getAttribute('label');
    if (label !== null) this.setAttribute('aria-label', label);
  }

  // ------------------------------------------------------ the toolbar

  // A new toolbar with the strip of the `strip` attribute, or the built-in
  // one; when that strip cannot be had, says why and stays empty.
  async #loadStrip() {
    const request = ++this.#stripRequest;
    const url = this.getAttribute('strip');
    const glyphs = this.#whole('glyphs', 1, 32767, 0);
    let bytes = null;
    let failure = null;
    if (url !== null) {
      try {
        const response = await fetch(new URL(url, document.baseURI));
        if (!response.ok) throw new Error(`HTTP ${response.status} ${response.statusText}`.trim());
        bytes = new Uint8Array(await response.arrayBuffer());
      } catch (error) {
        failure = error.message;
      }
    }
    if (request !== this.#stripRequest) return; // a newer strip is on its way
    this.#cancelPresses();
    if (failure === null) {
      try {
        this.#core.createToolbar(bytes, glyphs);
      } catch (error) {
        failure = error.message;
      }
    }
    this.#stripError = failure === null ? null : `cannot use the glyph strip "${url}": ${failure}`;
    if (failure !== null) {
      console.error(`<kex-toolbar>: ${this.#stripError}; the toolbar stays empty`);
      this.#core.createToolbar(null, 0);
    }
    this.#records = [];
    this.#measure();
    this.#run((core) => {
      this.#applyScheme();
      core.resize(this.#width || SCREEN_WIDTH);
      this.#applyChildren();
    });
  }

  #applyScheme() {
    const name = this.getAttribute('scheme') ?? 'classic';
    if (this.#core.applyScheme(name)) return;
    this.#report(this, `scheme="${name}" is not classic, dark, contrast or ocean`);
    this.#core.applyScheme('classic');
  }

  // Brings the toolbar's records to the children's: replaces those that
  // differ in kind, glyph, command or style, then sets the state bits that
  // differ with the state messages.
  #applyChildren() {
    if (this.#stripError !== null) return;
    const core = this.#core;
    const wanted = describeChildren(this, (element, message) => this.#report(element, message));
    const edit = plan(this.#records, wanted);
    for (let i = 0; i < edit.remove; ++i) core.deleteButton(edit.at);
    const inserted = [];
    for (const record of edit.insert) {
      const index = edit.at + inserted.length;
      const added = index === core.buttonCount() ? core.addButton(record)
                                                 : core.insertButton(index, record);
      if (!added) {
        this.#report(record.element, 'the toolbar has no room for another record');
        break;
      }
      inserted.push(record);
    }
    this.#records = [...wanted.slice(0, edit.at), ...inserted,
                     ...wanted.slice(wanted.length - edit.tail)];
    this.#records.forEach((record, index) => this.#applyState(record, index));
  }

  #applyState(record, index) {
    const core = this.#core;
    const state = core.recordState(index);
    for (const { bit, message } of STATE_ATTRIBUTES) {
      if ((state & bit) === (record.state & bit)) continue;
      if (core.commandToIndex(record.command) === index) {
        core.setStateBit(message, record.command, record.state & bit);
      } else {
        // Messages reach only the first record with an id: a later one
        // with the same id is replaced by one in the wanted state.
        core.deleteButton(index);
        core.insertButton(index, record);
        return;
      }
    }
  }

  // The children's state attributes as the toolbar has the states.
  #reflectStates() {
    this.#states = this.#records.map((record, index) => {
      const state = this.#core.recordState(index);
      if (!record.separator) {
        for (const { attribute, bit, inverted } of STATE_ATTRIBUTES) {
          const on = Boolean(state & bit) !== Boolean(inverted);
          if (record.element.hasAttribute(attribute) !== on) {
            record.element.toggleAttribute(attribute, on);
          }
        }
      }
      return state;
    });
  }

  // Runs `action` on the toolbar (after any changes of the children not
  // yet applied), delivers what it queued, then shows the outcome: the
  // attributes, the buttons for the keyboard, the pixels, and last the
  // events, in the order the owner was told.
  #run(action) {
    const core = this.#core;
    if (!core) return;
    if (this.#mutations.takeRecords().length) this.#applyChildren();
    action(core);
    const notes = core.pump();
    this.#reflectStates();
    // Those changes of the attributes came from the toolbar.
    this.#mutations.takeRecords();
    this.#area = core.area();
    this.#rects = buttonRects(this.#records, this.#states, this.#area.width);
    for (const rect of this.#rects) rect.state = stateObject(this.#states[rect.index]);
    this.#overlay.update(this.#rects, this.#cssPixel);
    this.#paint();
    for (const { type, command } of notes) {
      this.dispatchEvent(new CustomEvent(type, { bubbles: true, composed: true,
                                                 detail: { command } }));
    }
  }

  // Applies changes of the children made since the last run.
  #flush() {
    if (this.#core && this.#mutations.takeRecords().length) this.#run(() => this.#applyChildren());
  }

  #paint() {
    const area = this.#area;
    this.#painter.paint(this.#core, area, this.#scale);
    const style = this.#canvas.style;
    style.width = `${area.width * this.#cssPixel}px`;
    style.height = `${area.height * this.#cssPixel}px`;
    const buttons = this.#frame.querySelector('.buttons').style;
    buttons.setProperty('--kex-ring-above', `${ROW_TOP * this.#cssPixel + BAND}px`);
    buttons.setProperty('--kex-ring-below',
                        `${(area.height - ROW_BOTTOM) * this.#cssPixel + BAND}px`);
  }

  // --------------------------------------------------------- the size

  // Takes the zoom, the device pixel ratio and the room the element has;
  // true when the toolbar's width or its pixels' size changed.
  #measure() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.round(this.#whole('zoom', 1, MAX_ZOOM, 1) * ratio));
    const cssPixel = scale / ratio;
    const room = this.#frame.getBoundingClientRect().width;
    const width = room > 0 ? Math.min(SCREEN_WIDTH, Math.max(1, Math.floor(room / cssPixel)))
                           : this.#width;
    const changed = scale !== this.#scale || cssPixel !== this.#cssPixel || width !== this.#width;
    this.#scale = scale;
    this.#cssPixel = cssPixel;
    this.#width = width;
    return changed;
  }

  #fit() {
    if (this.#measure()) this.#run((core) => core.resize(this.#width));
  }

  #watchPixelRatio() {
    this.#ratioQuery?.removeEventListener('change', this.#onRatioChange);
    this.#ratioQuery = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    this.#ratioQuery.addEventListener('change', this.#onRatioChange);
    this.#fit();
  }

  // -------------------------------------------------------- the input

  #listenToPointer() {
    const canvas = this.#canvas;
    canvas.addEventListener('pointermove', (event) => {
      const point = this.#toolbarPoint(event);
      const rect = rectAt(this.#rects, point.x, point.y);
      if (rect) canvas.title = rect.record.label;
      else canvas.removeAttribute('title');
      this.#mouse(MOUSE_MOVE, point);
    });
    canvas.addEventListener('pointerleave', () => {
      canvas.removeAttribute('title');
      if (!this.#pointerDown) this.#mouse(MOUSE_MOVE, NOWHERE);
    });
    canvas.addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || this.#keyPoint) return;
      // The press keeps the pointer's events until its release.
      canvas.setPointerCapture(event.pointerId);
      this.#pointerDown = true;
      this.#mouse(MOUSE_LDOWN, this.#toolbarPoint(event));
    });
    canvas.addEventListener('pointerup', (event) => {
      if (event.button !== 0 || !this.#pointerDown) return;
      this.#pointerDown = false;
      this.#mouse(MOUSE_LUP, this.#toolbarPoint(event));
    });
    // Taken by the browser (a touch turned into a gesture): released away
    // from every button, so that it is no click.
    canvas.addEventListener('pointercancel', () => {
      if (!this.#pointerDown) return;
      this.#pointerDown = false;
      this.#mouse(MOUSE_LUP, NOWHERE);
    });
  }

  // The toolbar pixel under the pointer, or NOWHERE off the canvas.
  #toolbarPoint(event) {
    const box = this.#canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) / this.#cssPixel);
    const y = Math.floor((event.clientY - box.top) / this.#cssPixel);
    const inside = x >= 0 && y >= 0 && x < this.#area.width && y < this.#area.height;
    return inside ? { x, y } : NOWHERE;
  }

  #mouse(kind, point) {
    const time = Math.floor(performance.now()) + this.#clockOffset;
    this.#run((core) => core.mouse(kind, point.x, point.y, time));
  }

  // Space or Enter went down on a button: a press at its centre.
  #keyPress(rect) {
    if (!this.#core || this.#pointerDown || this.#keyPoint) return false;
    const centre = centreOf(rect);
    this.#keyPoint = centre;
    this.#clockOffset += CLOCK_JUMP_MS;
    this.#mouse(MOUSE_LDOWN, centre);
    return true;
  }

  #keyRelease(point) {
    if (!this.#keyPoint) return;
    this.#keyPoint = null;
    this.#mouse(MOUSE_LUP, point);
    this.#clockOffset += CLOCK_JUMP_MS;
  }

  // Ends a press in progress away from every button.
  #cancelPresses() {
    this.#overlay.forgetKey();
    this.#keyRelease(NOWHERE);
    if (this.#pointerDown) {
      this.#pointerDown = false;
      this.#mouse(MOUSE_LUP, NOWHERE);
    }
  }

  // ------------------------------------------------------- the errors

  #whole(name, low, high, fallback) {
    return wholeAttribute(this, name, low, high, fallback,
                          (element, message) => this.#report(element, message));
  }

  // Says once on the console what is wrong with an element.
  #report(element, message) {
    const said = this.#reported.get(element) ?? new Set();
    this.#reported.set(element, said);
    if (said.has(message)) return;
    said.add(message);
    console.error(`<kex-toolbar>: ${message}`, element);
  }
}
