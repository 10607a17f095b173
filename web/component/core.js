// One toolbar's WebAssembly instance, and the C functions of
// toolbar_core.cpp as methods. The module is fetched and compiled once per
// page; each toolbar instantiates it anew, so each has its own memory and
// with it its own platform: screen, windows, clock and colours.
import createKextbarCore from './kextbar-core.js';

const WASM_URL = new URL('kextbar-core.wasm', import.meta.url);

// The platform's mouse event kinds (w16host.h).
export const MOUSE_MOVE = 0;
export const MOUSE_LDOWN = 1;
export const MOUSE_LUP = 2;

// The state messages (kextbar.h).
export const TB_ENABLEBUTTON = 0x0401;
export const TB_CHECKBUTTON = 0x0402;
export const TB_PRESSBUTTON = 0x0403;
export const TB_HIDEBUTTON = 0x0404;
export const TB_INDETERMINATE = 0x0405;

// What the owner was told, by the kinds KexTakeNotes() gives.
const NOTE_NAMES = [null, 'hover', 'begindrag', 'enddrag', 'command'];

let compiled = null;

// The compiled module, shared by every toolbar of the page. Fetched as
// bytes, so that any server will do, whatever type it gives .wasm files.
function compileOnce() {
  compiled ??= fetch(WASM_URL).then((response) => {
    if (!response.ok) throw new Error(`${WASM_URL}: HTTP ${response.status}`);
    return response.arrayBuffer();
  }).then((bytes) => WebAssembly.compile(bytes));
  return compiled;
}

export class ToolbarCore {
  #module;
  #encoder = new TextEncoder();
  #decoder = new TextDecoder();

  constructor(module) {
    this.#module = module;
  }

  // A new instance with its owner window made (KexStart).
  static async create() {
    const wasm = await compileOnce();
    let failInstantiation;
    const failed = new Promise((resolve, reject) => { failInstantiation = reject; });
    const module = await Promise.race([failed, createKextbarCore({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm),
                                                    failInstantiation);
        return {};
      },
    })]);
    const core = new ToolbarCore(module);
    if (!module._KexStart()) throw new Error(core.error());
    return core;
  }

  error() {
    return this.#string(this.#module._KexError());
  }

  // A new toolbar without records, with the strip in `bytes` (a .bmp file)
  // or the built-in one when null; `glyphs` <= 0 takes the bitmap's width.
  // Throws with the reason when the strip cannot be used; there is then no
  // toolbar until a call succeeds.
  createToolbar(bytes, glyphs) {
    const m = this.#module;
    let ok;
    if (bytes) {
      const at = m._malloc(bytes.length);
      m.HEAPU8.set(bytes, at);
      ok = m._KexCreateToolbar(at, bytes.length, glyphs);
      m._free(at);
    } else {
      ok = m._KexCreateToolbar(0, 0, 0);
    }
    if (!ok) throw new Error(this.error());
  }

  resize(width) { this.#module._KexResize(width); }

  applyScheme(name) {
    const bytes = this.#encoder.encode(name + '\0');
    const m = this.#module;
    const at = m._malloc(bytes.length);
    m.HEAPU8.set(bytes, at);
    const ok = m._KexApplyScheme(at);
    m._free(at);
    return ok === 1;
  }

  mouse(kind, x, y, time) { this.#module._KexMouse(kind, x, y, time >>> 0); }

  // Delivers what is queued and paints; returns what the owner was told
  // meanwhile, oldest first: [{type, command}].
  pump() {
    const m = this.#module;
    m._KexPump();
    const at = m._KexTakeNotes() >> 2;
    const count = m.HEAP32[at];
    const notes = [];
    for (let i = 0; i < count; ++i) {
      notes.push({ type: NOTE_NAMES[m.HEAP32[at + 1 + 2 * i]],
                   command: m.HEAP32[at + 2 + 2 * i] & 0xffff });
    }
    return notes;
  }

  // The showing part of the toolbar's client area on the screen.
  area() {
    const m = this.#module;
    const at = m._KexToolbarArea() >> 2;
    const [left, top, width, height] = m.HEAP32.subarray(at, at + 4);
    return { left, top, width, height };
  }

  // The screen's pixels, COLORREFs, and its pitch. The view is valid until
  // the next call into the module.
  screen() {
    const m = this.#module;
    const pitch = m._KexScreenPitch();
    return { pixels: new Uint32Array(m.HEAPU8.buffer, m._KexScreenPixels()), pitch };
  }

  // The rectangles the platform wrote on the screen since the last call
  // (its damage), as [{left, top, right, bottom}] in screen pixels, right
  // and bottom excluded; none empty.
  takeDamage() {
    const m = this.#module;
    const at = m._KexTakeDamage() >> 2;
    const count = m.HEAP32[at];
    const rects = [];
    for (let i = 0; i < count; ++i) {
      const [left, top, right, bottom] = m.HEAP32.subarray(at + 1 + 4 * i, at + 5 + 4 * i);
      rects.push({ left, top, right, bottom });
    }
    return rects;
  }

  addButton(record) {
    return this.#module._KexAddButton(record.bitmap, record.command, record.state,
                                      record.style) === 1;
  }

  insertButton(index, record) {
    return this.#module._KexInsertButton(index, record.bitmap, record.command, record.state,
                                         record.style) === 1;
  }

  deleteButton(index) { return this.#module._KexDeleteButton(index) === 1; }
  buttonCount() { return this.#module._KexButtonCount(); }
  commandToIndex(command) { return this.#module._KexCommandToIndex(command); }
  getState(command) { return this.#module._KexGetState(command); }
  recordState(index) { return this.#module._KexRecordState(index); }
  setStateBit(message, command, on) {
    return this.#module._KexSetStateBit(message, command, on ? 1 : 0) === 1;
  }

  #string(at) {
    const heap = this.#module.HEAPU8;
    let end = at;
    while (heap[end]) ++end;
    return this.#decoder.decode(heap.subarray(at, end));
  }
}
