#!/usr/bin/env python3
"""Writes the hand-made seeds of the text fuzz target (fuzz/corpus/text/seed-*).

The encoding follows the reader in text.cpp: one byte for the surface
(0 colour bitmap, 1 monochrome bitmap, 2 screen context) and its size or
place, then commands, each a byte (modulo 10) and its arguments.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, 'corpus', 'text')

ETO_OPAQUE, ETO_CLIPPED = 2, 4
DT = dict(LEFT=0, CENTER=1, RIGHT=2, VCENTER=4, BOTTOM=8, WORDBREAK=0x10, SINGLELINE=0x20,
          NOCLIP=0x100, CALCRECT=0x400, NOPREFIX=0x800)
TA = dict(LEFT=0, RIGHT=2, CENTER=6, TOP=0, BOTTOM=8, BASELINE=24)
FACES = ['System', 'MS Sans Serif', 'Helv', 'Courier', 'Fixedsys', 'Terminal', 'arial', '',
         'Nothing Like It', None]
COUNT_EXACT, COUNT_NEGATIVE, COUNT_PAST, COUNT_WORD, COUNT_SHORT = 4, 0, 1, 2, 3


def s16(v):
    return struct.pack('<h', v)


def u16(v):
    return struct.pack('<H', v & 0xFFFF)


def u32(v):
    return struct.pack('<I', v & 0xFFFFFFFF)


def colour_bitmap(w, h):
    return bytes([0, w - 1, h - 1])


def mono_bitmap(w, h):
    return bytes([1, w - 1, h - 1])


def screen(x, y, area):
    return bytes([2]) + s16(x) + s16(y) + rect(*area)


def rect(left, top, right, bottom):
    return s16(left) + s16(top) + s16(right) + s16(bottom)


def string(text):
    data = text.encode('latin-1')
    return bytes([len(data)]) + data


def count(mode=COUNT_EXACT, extra=b''):
    return bytes([mode]) + extra


def stock_font(index):
    return bytes([0, ((index - 10) * 2) | 1])


def made_font(height, weight=400, italic=False, underline=False, strike=False, pitch=0,
              face='System', indirect=True):
    how = 0 if indirect else 2
    styles = (1 if italic else 0) | (2 if underline else 0) | (4 if strike else 0)
    return (bytes([0, 0, how]) + s16(height) + u16(weight) +
            bytes([styles, pitch, FACES.index(face)]))


def align(flags):
    return bytes([1]) + u16(flags)


def bk_mode(mode):
    return bytes([2, mode])


def origin(x, y):
    return bytes([3]) + s16(x) + s16(y)


def clip(*rects):
    return bytes([4, len(rects)]) + b''.join(rect(*r) for r in rects)


def colours(text, back):
    return bytes([5]) + u32(text) + u32(back)


def text_out(x, y, text, mode=COUNT_EXACT, extra=b'', null=False):
    return (bytes([6]) + s16(x) + s16(y) + bytes([0 if null else 1]) + string(text) +
            count(mode, extra))


def ext_text_out(x, y, options, box, text, dx=None, null=False):
    out = bytes([7]) + s16(x) + s16(y) + bytes([options, 1 if box else 0])
    out += rect(*(box or (0, 0, 0, 0))) + bytes([0 if null else 1]) + string(text) + count()
    if dx is None:
        return out + bytes([0])
    return out + bytes([1]) + b''.join(s16(d) for d in dx[:64])


def draw_text(box, fmt, text, to_zero=False, null=False):
    return (bytes([8]) + rect(*box) + u16(fmt) + bytes([0 if null else 1]) + string(text) +
            bytes([1]) + count() + bytes([0 if to_zero else 1]))


def measure(text, mode=COUNT_EXACT, extra=b''):
    return bytes([9]) + string(text) + count(mode, extra)


SEEDS = {
    'empty': b'',
    'system-text-out': colour_bitmap(120, 40) + text_out(2, 3, 'Hello, World!') +
    measure('Hello'),
    'every-stock-font': colour_bitmap(120, 60) + b''.join(
        stock_font(i) + text_out(0, 4 * (i - 10), 'Stock \xc5\xe9\x80 font') for i in
        (10, 11, 12, 13, 14, 16)),
    'styles-and-sizes': colour_bitmap(120, 60) + b''.join(
        made_font(h, w, i, u, s, face=f) + text_out(1, 1, 'Styled gjq')
        for h, w, i, u, s, f in [(0, 700, True, True, True, 'Helv'), (-10, 400, True, False,
                                                                       False, 'MS Sans Serif'),
                                 (20, 900, False, True, False, 'Courier'),
                                 (13, 0, False, False, True, None)]),
    'alignments': colour_bitmap(120, 60) + b''.join(
        align(h | v) + text_out(60, 30, 'Align') for h in (TA['LEFT'], TA['CENTER'], TA['RIGHT'])
        for v in (TA['TOP'], TA['BASELINE'], TA['BOTTOM'])),
    'clip-and-origin': colour_bitmap(100, 50) + clip((0, 0, 30, 50), (40, 10, 90, 20)) +
    origin(-5, 3) + bk_mode(1) + text_out(0, 8, 'Through a clip of two pieces'),
    'monochrome': mono_bitmap(80, 30) + colours(0x00FFFFFF, 0x00000000) +
    text_out(0, 0, 'White on black') + colours(0x000000FF, 0x0000FF00) + text_out(0, 14, 'Red'),
    'ext-text-out-options': colour_bitmap(100, 40) + b''.join(
        ext_text_out(5, 5, o, (10, 2, 60, 14), 'Options', dx)
        for o in (0, ETO_OPAQUE, ETO_CLIPPED, ETO_OPAQUE | ETO_CLIPPED)
        for dx in (None, [9, -3, 20, 0, 5, 5, 40])),
    'draw-text-formats': colour_bitmap(120, 60) + b''.join(
        draw_text((4, 4, 100, 56), f, 'A &menu line && more words\nand a second\r\nthird')
        for f in (0, DT['CENTER'] | DT['WORDBREAK'], DT['RIGHT'] | DT['WORDBREAK'],
                  DT['SINGLELINE'] | DT['VCENTER'] | DT['CENTER'],
                  DT['SINGLELINE'] | DT['BOTTOM'] | DT['RIGHT'], DT['NOPREFIX'] | DT['NOCLIP'],
                  DT['CALCRECT'] | DT['WORDBREAK'])),
    'bad-counts': colour_bitmap(60, 20) + text_out(0, 0, 'abc', COUNT_NEGATIVE, bytes([0])) +
    text_out(0, 0, 'abc', COUNT_PAST, bytes([1])) + text_out(0, 0, 'abc', null=True) +
    measure('abc', COUNT_PAST, bytes([0])) + measure('x', COUNT_WORD, u16(300)) +
    draw_text((0, 0, 60, 20), 0, 'zero', to_zero=True, null=True) +
    ext_text_out(0, 0, ETO_OPAQUE, (0, 0, 60, 20), 'abc', null=True),
    'screen-window': screen(600, 450, (-20, -20, 60, 40)) + clip((10, 0, 50, 25)) +
    text_out(-10, 5, 'Off the edge of the screen') +
    draw_text((0, 0, 40, 30), DT['WORDBREAK'], 'wraps at the screen edge'),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(OUT, 'seed-' + name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
