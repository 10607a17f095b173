// The toolbar's records as the children of a <kex-toolbar> describe them,
// and the edit that brings the toolbar's list to the children's.
import { TB_CHECKBUTTON, TB_ENABLEBUTTON, TB_HIDEBUTTON, TB_INDETERMINATE } from './core.js';
import { ICONS } from './icons.js';

// State bits and styles (kextbar.h).
const TBSTATE_CHECKED = 0x01;
export const TBSTATE_PRESSED = 0x02;
const TBSTATE_ENABLED = 0x04;
export const TBSTATE_HIDDEN = 0x08;
const TBSTATE_INDETERMINATE = 0x10;
const TBSTYLE_SEP = 0x01;
const STYLES = { button: 0x00, check: 0x02, group: 0x06 };

const DEFAULT_SEPARATOR_WIDTH = 8;

// The children's boolean attributes: the state bit each stands for (set
// when the attribute is present, or absent for `disabled`), the message
// that sets it, and the name it has in state() and setState().
export const STATE_ATTRIBUTES = [
  { attribute: 'disabled', name: 'enabled', bit: TBSTATE_ENABLED, inverted: true,
    message: TB_ENABLEBUTTON },
  { attribute: 'checked', name: 'checked', bit: TBSTATE_CHECKED, message: TB_CHECKBUTTON },
  { attribute: 'hidden', name: 'hidden', bit: TBSTATE_HIDDEN, message: TB_HIDEBUTTON },
  { attribute: 'indeterminate', name: 'indeterminate', bit: TBSTATE_INDETERMINATE,
    message: TB_INDETERMINATE },
];

// Every attribute of a child that the toolbar follows.
export const CHILD_ATTRIBUTES = ['command', 'icon', 'glyph', 'label', 'type', 'width',
                                 ...STATE_ATTRIBUTES.map((s) => s.attribute)];

// A whole number from an attribute, or `fallback` (with a report) when it
// is not one within [low, high].
export function wholeAttribute(element, name, low, high, fallback, report) {
  const text = element.getAttribute(name);
  if (text === null) return fallback;
  const value = Number(text.trim());
  if (text.trim() !== '' && Number.isInteger(value) && value >= low && value <= high) return value;
  report(element, `${name}="${text}" is not a whole number from ${low} to ${high}`);
  return fallback;
}

// A command id as the toolbar keeps it: 16 bits, 0 to 65535.
export function commandOf(element, report = () => {}) {
  return wholeAttribute(element, 'command', -32768, 65535, 0, report) & 0xffff;
}

function stateOf(element) {
  let state = 0;
  for (const { attribute, bit, inverted } of STATE_ATTRIBUTES) {
    if (element.hasAttribute(attribute) !== Boolean(inverted)) state |= bit;
  }
  return state;
}

function glyphOf(element, report) {
  if (element.hasAttribute('glyph')) {
    return wholeAttribute(element, 'glyph', 0, 32767, 0, report);
  }
  const icon = element.getAttribute('icon');
  const index = ICONS.indexOf(icon);
  if (index >= 0) return index;
  report(element, icon === null ? 'a <kex-button> needs an icon or a glyph'
                                : `icon="${icon}" is not a glyph of the built-in strip`);
  return 0;
}

// One record: what the toolbar is given (bitmap, command, state, style),
// what the page shows of it (label, kind) and `key`, the part that can only
// change by replacing the record. null for a child that is no record.
function describe(element, report) {
  if (element.localName === 'kex-separator') {
    const width = wholeAttribute(element, 'width', 0, 32767, DEFAULT_SEPARATOR_WIDTH, report);
    const state = element.hasAttribute('hidden') ? TBSTATE_HIDDEN : 0;
    return { element, separator: true, bitmap: width, command: 0, state, style: TBSTYLE_SEP,
             kind: 'separator', label: '', key: `separator ${width}` };
  }
  if (element.localName !== 'kex-button') return null;
  const type = element.getAttribute('type') ?? 'button';
  if (!(type in STYLES)) report(element, `type="${type}" is not button, check or group`);
  const style = STYLES[type] ?? STYLES.button;
  const bitmap = glyphOf(element, report);
  const command = commandOf(element, report);
  const label = element.getAttribute('label') || element.getAttribute('icon') ||
                `button ${command}`;
  return { element, separator: false, bitmap, command, state: stateOf(element), style,
           kind: type in STYLES ? type : 'button', label, key: `${style} ${bitmap} ${command}` };
}

// The records of the toolbar's children, in order.
export function describeChildren(toolbar, report) {
  const records = [];
  for (const child of toolbar.children) {
    const record = describe(child, report);
    if (record) records.push(record);
  }
  return records;
}

function same(a, b) {
  return a.element === b.element && a.key === b.key;
}

// The edit that turns the records `from` into `to`: the common head (`at`
// records) and tail (`tail` records) stay, `remove` records after the head
// go, and `insert` takes their place.
export function plan(from, to) {
  let at = 0;
  while (at < from.length && at < to.length && same(from[at], to[at])) ++at;
  let tail = 0;
  while (tail < from.length - at && tail < to.length - at &&
         same(from[from.length - 1 - tail], to[to.length - 1 - tail])) {
    ++tail;
  }
  return { at, tail, remove: from.length - at - tail, insert: to.slice(at, to.length - tail) };
}
