// Copies the toolbar's pixels from the platform's screen to a canvas, each
// toolbar pixel a square block of `scale` x `scale` canvas pixels, so that
// no smoothing can ever mix two colours. Only what the platform wrote since
// the last paint (its damage) is copied, with putImageData's dirty
// rectangle; all of the toolbar the first time and when its size, place or
// scale changes.
export class Painter {
  #canvas;
  #context;
  #image = null; // the canvas's pixels as last drawn
  #area = null;
  #scale = 0;
  #presented = Object.freeze([]);

  constructor(canvas) {
    this.#canvas = canvas;
    this.#context = canvas.getContext('2d', { willReadFrequently: true });
  }

  // The rectangles of the toolbar, {x, y, width, height} in its pixels,
  // that the last paint copied to the canvas; empty when nothing changed.
  get presented() { return this.#presented; }

  // Draws what changed of the showing part of the toolbar (`area` on the
  // screen of `core`).
  paint(core, area, scale) {
    // Taken every time, so that the record never holds writes already shown.
    const damage = core.takeDamage();
    const { left, top, width, height } = area;
    const canvas = this.#canvas;
    const last = this.#area;
    const whole = !last || last.left !== left || last.top !== top || last.width !== width ||
                  last.height !== height || scale !== this.#scale;
    if (whole) {
      if (canvas.width !== width * scale || canvas.height !== height * scale ||
          scale !== this.#scale) {
        canvas.width = width * scale;
        canvas.height = height * scale;
      }
      this.#scale = scale;
      this.#area = { left, top, width, height };
      this.#image = width && height
        ? this.#context.createImageData(width * scale, height * scale) : null;
    }
    const image = this.#image;
    if (!image) {
      this.#presented = Object.freeze([]);
      return;
    }
    const rects = whole ? [{ x: 0, y: 0, width, height }] : [];
    if (!whole) {
      // The damage that meets the toolbar, in the toolbar's pixels.
      for (const rect of damage) {
        const x = Math.max(rect.left, left);
        const y = Math.max(rect.top, top);
        const w = Math.min(rect.right, left + width) - x;
        const h = Math.min(rect.bottom, top + height) - y;
        if (w > 0 && h > 0) rects.push({ x: x - left, y: y - top, width: w, height: h });
      }
    }
    const { pixels, pitch } = core.screen();
    const target = new Uint32Array(image.data.buffer);
    const rowLength = width * scale;
    for (const { x, y, width: w, height: h } of rects) {
      for (let row = y; row < y + h; ++row) {
        const from = (top + row) * pitch + left;
        const first = row * scale * rowLength;
        // A COLORREF is the bytes R, G, B, 0: the canvas's order once the
        // fourth byte says opaque.
        for (let column = x; column < x + w; ++column) {
          target.fill(pixels[from + column] | 0xff000000,
                      first + column * scale, first + (column + 1) * scale);
        }
        for (let copy = 1; copy < scale; ++copy) {
          target.copyWithin(first + copy * rowLength + x * scale, first + x * scale,
                            first + (x + w) * scale);
        }
      }
      this.#context.putImageData(image, 0, 0, x * scale, y * scale, w * scale, h * scale);
    }
    this.#presented = Object.freeze(rects.map((rect) => Object.freeze(rect)));
  }
}
