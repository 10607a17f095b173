// The looks of a 24 x 22 button from the toolbar's painting rules, as lists
// of {at: [x, y], colour, what} for a button whose top-left is (x, y), and
// the colours of the schemes the tests use. Expected pixels come from these
// rules and the schemes' tables, never from earlier output.

// The system colours of the schemes "classic" (Windows 3.1's defaults) and
// "dark" that the button faces, borders and mapped glyphs use, as [r, g, b].
export const CLASSIC = {
  face: [192, 192, 192],
  shadow: [128, 128, 128],
  hilight: [255, 255, 255],
  frame: [0, 0, 0],
  text: [0, 0, 0],
  selection: [0, 0, 128],
  window: [255, 255, 255],
};
export const DARK = {
  face: [72, 72, 76],
  shadow: [36, 36, 40],
  hilight: [120, 120, 126],
  frame: [0, 0, 0],
  text: [232, 232, 232],
  selection: [80, 144, 255],
  window: [36, 36, 40],
};

function line(points, x0, y0, dx, dy, count, colour, what) {
  for (let i = 0; i < count; ++i) points.push({ at: [x0 + i * dx, y0 + i * dy], colour, what });
}

// The raised border of a 24 x 22 button at (x, y): highlight along the top
// row and the left column, shadow along column x + 22 and row y + 20; the
// corner (x + 22, y + 20) keeps the face.
export function raised({ x, y }, c) {
  const points = [];
  line(points, x, y, 1, 0, 22, c.hilight, 'top row');
  line(points, x, y + 1, 0, 1, 19, c.hilight, 'left column');
  line(points, x + 22, y, 0, 1, 20, c.shadow, 'right column');
  line(points, x, y + 20, 1, 0, 22, c.shadow, 'bottom row');
  points.push({ at: [x + 22, y + 20], colour: c.face, what: 'corner' });
  return points;
}

// The sunken border: frame outside at the top and left, highlight at the
// right and bottom, shadow inside the frame.
export function sunken({ x, y }, c) {
  const points = [];
  line(points, x, y, 1, 0, 22, c.frame, 'top row');
  line(points, x, y + 1, 0, 1, 19, c.frame, 'left column');
  line(points, x + 22, y, 0, 1, 20, c.hilight, 'right column');
  line(points, x, y + 20, 1, 0, 22, c.hilight, 'bottom row');
  line(points, x + 1, y + 1, 0, 1, 18, c.shadow, 'inner left column');
  line(points, x + 1, y + 1, 1, 0, 20, c.shadow, 'inner top row');
  return points;
}

// A flat button: the places of the border show the face.
export function flat(origin, c) {
  return raised(origin, c).map((p) => ({ ...p, colour: c.face }));
}

// The points of `expected` whose colour differs in `actual` (one [r, g, b]
// a point), described.
export function differences(expected, actual) {
  return expected
    .map((p, i) => ({ ...p, actual: actual[i] }))
    .filter((p) => p.actual.join() !== p.colour.join())
    .map((p) => `${p.what} (${p.at}): ${p.actual} instead of ${p.colour}`);
}
