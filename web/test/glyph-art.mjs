// The glyph art of assets/glyphs/*.txt, from which the strips are made, and
// the colours a toolbar shows for it: six colours of the art follow the
// scheme (black the button text, dark grey the shadow, light grey the face,
// white the highlight, blue the selection highlight, magenta the window),
// the others stay as drawn.
import fs from 'node:fs';

const MAPPED = {
  '000000': 'text', '808080': 'shadow', C0C0C0: 'face', FFFFFF: 'hilight',
  '0000FF': 'selection', FF00FF: 'window',
};

// { palette: Map(character -> 'RRGGBB'), glyphs: Map(name -> 15 rows) }
export function readArt(file) {
  const palette = new Map();
  const glyphs = new Map();
  let rows = null;
  let inPalette = false;
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (line.startsWith(';')) continue;
    const glyph = /^glyph (\w+)$/.exec(line);
    if (line === 'palette') {
      inPalette = true;
    } else if (glyph) {
      inPalette = false;
      rows = [];
      glyphs.set(glyph[1], rows);
    } else if (inPalette && /^\S [0-9A-F]{6}/.test(line)) {
      palette.set(line[0], line.slice(2, 8));
    } else if (rows && line.length === 16) {
      rows.push(line);
    } else {
      rows = null;
    }
  }
  return { palette, glyphs };
}

// The points of glyph `name` drawn with its top-left at `origin`, in the
// colours of `scheme` (looks.mjs).
export function glyphPoints(art, name, origin, scheme) {
  const rows = art.glyphs.get(name);
  if (!rows || rows.length !== 15) throw new Error(`no glyph ${name} of 16 x 15`);
  const points = [];
  rows.forEach((row, y) => [...row].forEach((character, x) => {
    const hex = art.palette.get(character);
    const colour = MAPPED[hex] ? scheme[MAPPED[hex]]
                               : [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16));
    points.push({ at: [origin.x + x, origin.y + y], colour, what: `${name} ${x},${y}` });
  }));
  return points;
}
