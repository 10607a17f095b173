// Where the toolbar puts its buttons, in its client pixels: the first
// record's left edge at x = 4, a button 24 x 22 advancing 23 (neighbours
// share a column), a separator advancing its width, a hidden record taking
// no room, the row's top at y = 2.
import { TBSTATE_HIDDEN } from './records.js';

const FIRST_LEFT = 4;
const BUTTON_WIDTH = 24;
const BUTTON_HEIGHT = 22;
const BUTTON_ADVANCE = 23;
export const ROW_TOP = 2;
export const ROW_BOTTOM = ROW_TOP + BUTTON_HEIGHT;

// The rectangles of the buttons that show, by the toolbar's states of the
// records: [{record, index, x, y, width, height}], left to right, index
// being the record's. A button shows
// when its centre lies within the first `visibleWidth` columns.
export function buttonRects(records, states, visibleWidth) {
  const rects = [];
  let x = FIRST_LEFT;
  records.forEach((record, index) => {
    if (states[index] & TBSTATE_HIDDEN) return;
    if (record.separator) {
      x += record.bitmap;
      return;
    }
    if (x + BUTTON_WIDTH / 2 < visibleWidth) {
      rects.push({ record, index, x, y: ROW_TOP, width: BUTTON_WIDTH, height: BUTTON_HEIGHT });
    }
    x += BUTTON_ADVANCE;
  });
  return rects;
}

// The rectangle's centre, where the keyboard presses the button.
export function centreOf(rect) {
  return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
}

// The rectangle holding a point, the first one where neighbours share a
// column; undefined when none does.
export function rectAt(rects, x, y) {
  return rects.find((r) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height);
}
