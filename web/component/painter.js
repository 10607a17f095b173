// Copies the toolbar's pixels from the platform's screen to a canvas, each
// toolbar pixel a square block of `scale` x `scale` canvas pixels, so that
// no smoothing can ever mix two colours.
export class Painter {
  #canvas;
  #context;
  #last = null; // the toolbar's pixels as last drawn
  #scale = 0;

  constructor(canvas) {
    this.#canvas = canvas;
    this.#context = canvas.getContext('2d', { willReadFrequently: true });
  }

  // Draws the showing part of the toolbar (`area` on the screen of `core`)
  // when it differs from what the canvas holds.
  paint(core, area, scale) {
    const { width, height } = area;
    const canvas = this.#canvas;
    if (canvas.width !== width * scale || canvas.height !== height * scale ||
        scale !== this.#scale) {
      canvas.width = width * scale;
      canvas.height = height * scale;
      this.#scale = scale;
      this.#last = null;
    }
    if (width === 0 || height === 0) return;
    const { pixels, pitch } = core.screen();
    const now = new Uint32Array(width * height);
    for (let y = 0; y < height; ++y) {
      const from = (area.top + y) * pitch + area.left;
      now.set(pixels.subarray(from, from + width), y * width);
    }
    if (this.#last && this.#last.every((pixel, i) => pixel === now[i])) return;
    this.#last = now;

    const image = this.#context.createImageData(width * scale, height * scale);
    const target = new Uint32Array(image.data.buffer);
    const rowLength = width * scale;
    for (let y = 0; y < height; ++y) {
      // A COLORREF is the bytes R, G, B, 0: the canvas's order once the
      // fourth byte says opaque.
      const first = y * scale * rowLength;
      for (let x = 0; x < width; ++x) {
        target.fill(now[y * width + x] | 0xff000000, first + x * scale, first + (x + 1) * scale);
      }
      for (let copy = 1; copy < scale; ++copy) {
        target.copyWithin(first + copy * rowLength, first, first + rowLength);
      }
    }
    this.#context.putImageData(image, 0, 0);
  }
}
