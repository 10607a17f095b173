// Types of the kextbar package: importing "kextbar" (kextbar.js) defines the
// custom elements <kex-toolbar>, <kex-button> and <kex-separator>.

/** The states of a toolbar button, as the toolbar holds them. */
export interface KexButtonState {
  enabled: boolean;
  checked: boolean;
  pressed: boolean;
  hidden: boolean;
  indeterminate: boolean;
}

/** The detail of every event of <kex-toolbar>: the button's command id. */
export interface KexToolbarEventDetail {
  command: number;
}

/** A rectangle of a toolbar, in its pixels (the canvas shows each as a block). */
export interface KexRect {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
}

/**
 * The events of <kex-toolbar>, bubbling and composed, in the order and the
 * cases in which the toolbar tells its owner window: `hover` when the mouse
 * comes onto an enabled button (WM_MENUSELECT), `begindrag` and `enddrag`
 * around every press on a button (TBN_BEGINDRAG, TBN_ENDDRAG), `command`
 * when the press is released over the same enabled button (WM_COMMAND).
 */
export interface KexToolbarEventMap extends HTMLElementEventMap {
  hover: CustomEvent<KexToolbarEventDetail>;
  begindrag: CustomEvent<KexToolbarEventDetail>;
  enddrag: CustomEvent<KexToolbarEventDetail>;
  command: CustomEvent<KexToolbarEventDetail>;
}

/**
 * <kex-toolbar label scheme zoom strip glyphs>: a KEXTBAR toolbar on its own
 * instance of the platform, whose records are its <kex-button> and
 * <kex-separator> children. Its open shadow root holds one <canvas> (part
 * "canvas") with the toolbar's pixels.
 */
export class KexToolbarElement extends HTMLElement {
  /** Resolves to the element once its toolbar runs (also when its strip
   *  cannot be used); rejects when the WebAssembly cannot be loaded. */
  readonly ready: Promise<KexToolbarElement>;
  /** Why the `strip` cannot be used (the toolbar then stays empty), or null. */
  readonly error: string | null;
  /** The number of records, separators and hidden buttons included (TB_BUTTONCOUNT). */
  readonly buttonCount: number;
  /** The states of the first button with the command id (TB_GETSTATE), or null. */
  state(command: number): KexButtonState | null;
  /**
   * Changes the named states of the first <kex-button> with the command id:
   * its attributes for enabled, checked, hidden and indeterminate, which
   * reach the toolbar as its state messages; TB_PRESSBUTTON for pressed.
   * False when no button has the id.
   */
  setState(command: number, changes: Partial<KexButtonState>): boolean;
  /** The index of the first record with the command id (TB_COMMANDTOINDEX), or -1. */
  commandToIndex(command: number): number;
  /**
   * The rectangles of the toolbar that the last repaint copied to the canvas:
   * the pixels the toolbar's painting wrote (its damage), or the whole
   * toolbar after a change of size or zoom; empty when nothing was drawn.
   */
  readonly presentedRects: readonly KexRect[];

  addEventListener<K extends keyof KexToolbarEventMap>(
    type: K, listener: (this: KexToolbarElement, event: KexToolbarEventMap[K]) => unknown,
    options?: boolean | AddEventListenerOptions): void;
  addEventListener(type: string, listener: EventListenerOrEventListenerObject,
                   options?: boolean | AddEventListenerOptions): void;
  removeEventListener<K extends keyof KexToolbarEventMap>(
    type: K, listener: (this: KexToolbarElement, event: KexToolbarEventMap[K]) => unknown,
    options?: boolean | EventListenerOptions): void;
  removeEventListener(type: string, listener: EventListenerOrEventListenerObject,
                      options?: boolean | EventListenerOptions): void;
}

/**
 * <kex-button command icon glyph label type checked disabled hidden
 * indeterminate>: one button of its <kex-toolbar>. The properties reflect
 * the attributes.
 */
export class KexButtonElement extends HTMLElement {
  /** The command id, 0 to 65535. */
  command: number;
  /** A glyph name of the built-in strip (one of ICONS). */
  icon: string;
  /** A glyph index of the toolbar's strip; it wins over `icon`. */
  glyph: number;
  /** The accessible name and the tooltip. */
  label: string;
  /** TBSTYLE_BUTTON, TBSTYLE_CHECK or TBSTYLE_CHECKGROUP. */
  type: 'button' | 'check' | 'group';
  checked: boolean;
  disabled: boolean;
  indeterminate: boolean;
}

/** <kex-separator width>: a gap of `width` pixels (8 without it). */
export class KexSeparatorElement extends HTMLElement {
  width: number;
}

/** The glyph names of the built-in strip; a name's index is its glyph number. */
export const ICONS: readonly string[];

declare global {
  interface HTMLElementTagNameMap {
    'kex-toolbar': KexToolbarElement;
    'kex-button': KexButtonElement;
    'kex-separator': KexSeparatorElement;
  }
}
