#!/usr/bin/env python3
"""Writes the hand-made seeds of the fuzz corpora (fuzz/corpus/<target>/seed-*).

The encodings follow the readers in messages.cpp and bitmaps.cpp. Inputs the
fuzzer found are added to the same folders by hand, minimised, under other
names; this script leaves them alone.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# ------------------------------------------------------------- messages

TB = dict(ENABLE=0x401, CHECK=0x402, PRESS=0x403, HIDE=0x404, INDET=0x405, ISENABLED=0x409,
          ISCHECKED=0x40A, ISPRESSED=0x40B, ISHIDDEN=0x40C, ISINDET=0x40D, SETSTATE=0x411,
          GETSTATE=0x412, ADDBITMAP=0x413, ADDBUTTONS=0x414, INSERT=0x415, DELETE=0x416,
          GETBUTTON=0x417, COUNT=0x418, CMDTOINDEX=0x419)
ENABLED, CHECKED, PRESSED, HIDDEN, INDET, HOVER = 4, 1, 2, 8, 0x10, 0x20
SEP, CHECK, GROUP = 1, 2, 4
MOVE, DOWN, UP = 0, 1, 2
TRIGGER = dict(any=0, menuselect=1, begindrag=2, enddrag=3, command=4)
ACTION = dict(insert=0, delete=1, setstate=2, setbit=3, destroy=4, destroyowner=5, addmany=6,
              cancel=7, pump=8, mouse=9, colours=10, create=11, compact=12)


def u16(v):
    return struct.pack('<H', v & 0xFFFF)


def u32(v):
    return struct.pack('<I', v & 0xFFFFFFFF)


def record(glyph, cmd, state=ENABLED, style=0):
    """One record as Records() reads it: small glyph and id in one byte each."""
    out = b''
    out += bytes([glyph]) if 0 <= glyph < 0x80 else bytes([0x80]) + u16(glyph)
    out += bytes([cmd]) if 0 <= cmd < 0x80 else bytes([0x80]) + u16(cmd)
    return out + bytes([state, style])


def create(records, parent=0, style=0, ident=100, nbitmaps=6, strip=0, under=0):
    """parent: 0 the owner, 2 the toolbar picked by `under`, 3 no window."""
    out = bytes([0, parent]) + (bytes([under]) if parent == 2 else b'')
    out += bytes([style]) + u16(ident) + bytes([nbitmaps & 0xFF, strip])
    if strip == 2:
        out += u16(7)
    elif strip == 4:
        out += u16(0x1234) + u16(0x5678)
    return out + bytes([len(records)]) + b''.join(records)


def destroy(pick=0):
    return bytes([1, pick])


def send(msg, wparam=0, lparam=0, records=(), null=False, pick=0):
    out = bytes([2, pick, msg - 0x400]) + u16(wparam)
    if msg == TB['ADDBUTTONS']:
        assert len(records) == wparam % 24
        return out + b''.join(records) + bytes([0 if null else 1])
    if msg == TB['INSERT']:
        return out + records[0] + bytes([0 if null else 1])
    if msg == TB['GETBUTTON']:
        return out + bytes([0 if null else 1])
    if msg in (TB['DELETE'], TB['COUNT'], TB['CMDTOINDEX']):
        return out
    return out + u32(lparam)


def send_other(which, wparam=0, lparam=0, pick=0):
    """One of the other messages (kOthers in messages.cpp), by position."""
    return bytes([2, pick, 0x80 + which]) + u16(wparam) + u32(lparam)


def add_many(count, rec, pick=0):
    return bytes([5, pick]) + u16(count) + rec


def mouse(kind, slot=None, x=None, y=22, wait=250):
    """A mouse event over button slot `slot` of a toolbar row, or at x."""
    if x is None:
        x = 35 + 23 * slot
    return bytes([6, kind]) + u16(x) + bytes([y, wait])


def click(slot, wait=250):
    return mouse(MOVE, slot, wait=wait) + mouse(DOWN, slot, wait=wait) + mouse(UP, slot, wait=1)


def cancel(pick=0):
    return bytes([8, pick])


def paint(pick=0, how=4, rect=(0, 0, 200, 30)):
    return bytes([9, pick, how]) + u16(rect[0]) + u16(rect[1]) + bytes([rect[2], rect[3]])


def colours(pairs):
    """pairs of (index position in kIndexes, colour)."""
    out = bytes([10, len(pairs) - 1])
    for index, colour in pairs:
        out += bytes([index, 0]) + u32(colour)
    return out


def compact():
    return bytes([11]) + u32(0xFFFFFFFF)


def fail(op, k=1):
    return bytes([12, op, k - 1])


def ballast(size):
    return bytes([13]) + u16(size & ~1)


def arm(trigger, action, a=0, b=0, times=1):
    return bytes([14, TRIGGER[trigger], ACTION[action]]) + u16(a) + u16(b) + bytes([times - 1])


def destroy_owner():
    return bytes([15, 0])


def resize(width, height):
    return bytes([15, 1]) + u16(width) + bytes([height])


def pump():
    return bytes([15, 2])


BASIC = [record(0, 1), record(1, 2, ENABLED, CHECK), record(8, 0, 0, SEP),
         record(2, 3, ENABLED, CHECK | GROUP), record(3, 4, ENABLED | CHECKED, CHECK | GROUP),
         record(4, 5, 0), record(5, 6, ENABLED | INDET)]

MESSAGES = {
    'hover-and-click': create(BASIC) + mouse(MOVE, 0) + mouse(MOVE, 1) + click(0),
    'check-and-group': create(BASIC) + click(1) + click(1) + click(3) + click(4) + click(4),
    'press-away-and-back': create(BASIC) + mouse(DOWN, 0) + mouse(MOVE, 3) + mouse(MOVE, 0)
    + mouse(MOVE, x=2, y=100) + mouse(UP, 0),
    'cancel-mode-mid-press': create(BASIC) + mouse(DOWN, 0) + cancel() + mouse(MOVE, 2)
    + mouse(DOWN, 3) + mouse(UP, 3),
    'disabled-press': create(BASIC) + click(5) + click(6),
    'double-click': create(BASIC) + mouse(DOWN, 0, wait=0) + mouse(UP, 0, wait=0)
    + mouse(DOWN, 0, wait=0) + mouse(UP, 0, wait=0),
    'insert-at-begin-drag': create(BASIC) + arm('begindrag', 'insert', 0, 0) + click(1),
    'delete-pressed-at-begin-drag': create(BASIC) + arm('begindrag', 'delete', 0, 0) + click(0),
    'destroy-at-end-drag': create(BASIC) + arm('enddrag', 'destroy') + click(0) + click(0),
    'destroy-owner-at-hover': create(BASIC) + arm('menuselect', 'destroyowner') + mouse(MOVE, 0)
    + create(BASIC) + click(1),
    'add-many-at-command': create(BASIC) + arm('command', 'addmany', 0, 3000) + click(0) + paint(),
    'mouse-inside-hover': create(BASIC) + arm('menuselect', 'mouse', 0x0100, 0x0C50, 3)
    + mouse(MOVE, 0) + mouse(MOVE, 1),
    'pump-inside-press': create(BASIC) + arm('begindrag', 'pump') + arm('any', 'cancel')
    + click(0),
    'colours-inside-command': create(BASIC) + arm('command', 'colours', 0, 0x4321) + click(0),
    'create-inside-notify': create(BASIC) + arm('any', 'create', 0, 77, 2) + click(0) + click(1),
    'compact-inside-hover': create(BASIC) + arm('menuselect', 'compact') + mouse(MOVE, 0)
    + paint(how=1),
    'set-state-of-hovered': create(BASIC) + arm('menuselect', 'setstate', 0, 0x0001)
    + arm('begindrag', 'setbit', 0x0300, 0x0001) + mouse(MOVE, 0) + click(0),
    'every-message': create(BASIC) + b''.join(
        send(m, 1, 1) for m in (TB['ENABLE'], TB['CHECK'], TB['PRESS'], TB['HIDE'], TB['INDET'],
                                TB['ISENABLED'], TB['ISCHECKED'], TB['ISPRESSED'], TB['ISHIDDEN'],
                                TB['ISINDET'], TB['SETSTATE'], TB['GETSTATE'], TB['ADDBITMAP']))
    + send(TB['ADDBUTTONS'], 2, records=[record(1, 9), record(0, 0, 0, SEP)])
    + send(TB['INSERT'], 0, records=[record(2, 10)]) + send(TB['GETBUTTON'], 1)
    + send(TB['COUNT']) + send(TB['CMDTOINDEX'], 9) + send(TB['DELETE'], 0)
    + send(TB['DELETE'], 0xFFFF) + send(0x406, 1, 1) + send(0x41A, 1, 1) + paint(),
    'null-pointers': create(BASIC) + send(TB['ADDBUTTONS'], 3, records=[record(0, 1)] * 3,
                                          null=True)
    + send(TB['INSERT'], 1, records=[record(0, 1)], null=True)
    + send(TB['GETBUTTON'], 0, null=True) + send(TB['ADDBUTTONS'], 0, records=[], null=True),
    'forwarded-messages': create(BASIC) + arm('any', 'destroy') + send_other(0, 5, 0x00010002)
    + send_other(1) + send_other(2) + send_other(3) + send_other(4),
    'direct-mouse-messages': create(BASIC) + send_other(7, 0, 0x000C000F)
    + send_other(8, 0, 0x000C000F) + send_other(9, 0, 0xFFFFFFFF) + send_other(10, 0, 0x000C000F)
    + send_other(11) + send_other(6),
    'header-limit': create(BASIC) + add_many(10000, record(1, 3)) + add_many(919, record(0, 4))
    + add_many(10, record(0, 4)) + send(TB['INSERT'], 5, records=[record(2, 7)]) + paint()
    + click(2),
    'heap-pressure': create(BASIC) + ballast(0x3FF0) + ballast(0x3FF0) + ballast(0x3FF0)
    + add_many(4000, record(1, 2)) + create(BASIC, ident=101) + paint(),
    'fail-realloc': create(BASIC) + fail(1) + send(TB['ADDBUTTONS'], 1, records=[record(0, 8)])
    + fail(1) + send(TB['INSERT'], 0, records=[record(0, 8)]),
    'fail-creation-alloc': fail(0, 1) + create(BASIC) + fail(0, 2) + create(BASIC)
    + fail(0, 3) + create(BASIC),
    'fail-creation-gdi': fail(2, 1) + create(BASIC) + fail(3, 1) + create(BASIC) + fail(4, 1)
    + create(BASIC) + fail(9, 1) + create(BASIC),
    'fail-strip-load': create(BASIC) + fail(6, 1) + paint() + fail(7, 1) + paint() + fail(8, 1)
    + paint() + fail(3, 1) + paint() + paint(),
    'colour-change': create(BASIC) + colours([(3, 0x00FFFFFF), (4, 0x00000080)]) + paint()
    + colours([(0, 0x00C0C0C0)]) + click(3),
    'discard-and-repaint': create(BASIC) + compact() + paint() + compact() + mouse(MOVE, 1),
    'nested-toolbar': create(BASIC) + create(BASIC, parent=2, ident=300) + click(0) + click(1)
    + destroy(0) + click(0),
    'no-parent': create(BASIC, parent=3) + click(0) + paint() + send_other(6),
    'host-and-odd-strips': create(BASIC, strip=3) + create(BASIC, strip=4) + create(BASIC, strip=2)
    + send(TB['ADDBITMAP'], 3, 0x12340000) + paint() + paint(1),
    'resize-owner': create(BASIC) + resize(100, 50) + resize(599, 200) + click(0),
    'two-overlapping': create(BASIC) + create(BASIC, ident=101) + click(0) + destroy(1) + click(1),
    'hide-while-hovering': create(BASIC) + mouse(MOVE, 0) + send(TB['HIDE'], 1, 1)
    + mouse(MOVE, 0) + send(TB['DELETE'], 0) + mouse(MOVE, 1),
    'delete-hovered': create(BASIC) + mouse(MOVE, 1) + send(TB['DELETE'], 1) + mouse(MOVE, 1)
    + mouse(DOWN, 0) + send(TB['DELETE'], 0) + mouse(UP, 0),
    'negative-separators': create([record(0, 1), record(0xFFFB, 0, 0, SEP), record(0, 0, 0, SEP),
                                   record(0x7FFF, 0, 0, SEP), record(1, 2)])
    + click(0) + mouse(MOVE, x=460) + paint(),
    'destroy-owner-in-press': create(BASIC) + arm('begindrag', 'destroyowner') + click(0)
    + create(BASIC) + click(0),
}

# -------------------------------------------------------------- bitmaps

PALETTE16 = [(0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255), (0, 0, 255),
             (255, 0, 255), (0, 0, 128), (0, 128, 128), (128, 0, 0), (255, 0, 0), (0, 128, 0),
             (128, 0, 128), (128, 128, 0), (0, 255, 0), (0, 255, 255), (255, 255, 0)]


def dib(width, height, bits, palette=None, clr_used=0, compression=0, header=40, top_down=False,
        pixels=None):
    """A packed DIB; pixel (x, y) is palette index (x + y) % colours unless given."""
    colours = 1 << bits if bits <= 8 else 0
    table_len = clr_used if clr_used else colours
    palette = palette or [PALETTE16[i % 16] for i in range(table_len)]
    stride = ((width * bits + 31) // 32) * 4
    rows = b''
    for y in range(height):
        row = bytearray(stride)
        for x in range(width):
            v = pixels(x, y) if pixels else (x // 3 + y) % max(table_len, 1)
            if bits == 24:
                row[3 * x:3 * x + 3] = bytes([v * 40 % 256, v * 80 % 256, v * 120 % 256])
            elif bits == 8:
                row[x] = v
            elif bits == 4:
                row[x // 2] |= v << 4 if x % 2 == 0 else v
            elif bits == 1:
                row[x // 8] |= (v & 1) << (7 - x % 8)
        rows += bytes(row)
    head = struct.pack('<IiiHHIIiiII', header, width, -height if top_down else height, 1, bits,
                       compression, len(rows), 0, 0, clr_used, 0) + bytes(header - 40)
    table = b''.join(bytes([b, g, r, 0]) for (r, g, b) in palette[:table_len])
    return head + table + rows


def bmp_file(packed):
    header_size = struct.unpack('<I', packed[:4])[0]
    bits = struct.unpack('<H', packed[14:16])[0]
    clr_used = struct.unpack('<I', packed[32:36])[0]
    table = (clr_used or (1 << bits if bits <= 8 else 0)) * 4
    off = 14 + header_size + table
    return b'BM' + u32(14 + len(packed)) + u16(0) + u16(0) + u32(off) + packed


def flags(file=False, glyphs=1, recolour=False, discard=False):
    return bytes([int(file) | ((glyphs - 1) << 1) | (0x10 if recolour else 0)
                  | (0x20 if discard else 0)])


STRIP4 = dib(64, 15, 4)
BITMAPS = {
    'strip-4bit': flags(glyphs=4) + STRIP4,
    'strip-4bit-recolour-discard': flags(glyphs=4, recolour=True, discard=True) + STRIP4,
    'strip-4bit-top-down': flags(glyphs=2) + dib(32, 15, 4, top_down=True),
    'strip-4bit-file': flags(file=True, glyphs=4) + bmp_file(STRIP4),
    'strip-4bit-file-discard': flags(file=True, glyphs=4, discard=True) + bmp_file(STRIP4),
    'strip-1bit': flags(glyphs=2) + dib(32, 15, 1),
    'strip-8bit': flags(glyphs=3) + dib(48, 15, 8),
    'strip-8bit-short-table': flags(glyphs=3) + dib(48, 15, 8, clr_used=20),
    'strip-4bit-short-table': flags(glyphs=2) + dib(32, 15, 4, clr_used=6,
                                                    pixels=lambda x, y: (x + y) % 6),
    'strip-24bit': flags(glyphs=2) + dib(32, 15, 24),
    'strip-24bit-file': flags(file=True, glyphs=2) + bmp_file(dib(32, 15, 24)),
    'strip-rle4': flags(glyphs=1) + dib(16, 15, 4, compression=2),
    'strip-big-header': flags(glyphs=2) + dib(32, 15, 4, header=108),
    'strip-wider-than-glyphs': flags(glyphs=8) + dib(40, 15, 4),
    'strip-taller': flags(glyphs=1) + dib(16, 40, 4),
    'strip-one-pixel': flags(glyphs=1) + dib(1, 1, 4),
    'strip-truncated': flags(glyphs=4) + STRIP4[:len(STRIP4) // 2],
    'strip-header-only': flags(glyphs=1) + STRIP4[:40],
    'strip-zero-size': flags(glyphs=1) + dib(0, 0, 4),
    'strip-huge-size': flags(glyphs=1) + struct.pack('<IiiHHIIiiII', 40, 0x7FFFFFFF, 0x7FFFFFFF,
                                                     1, 4, 0, 0, 0, 0, 0, 0) + bytes(64),
    'strip-reserved-bytes': flags(glyphs=2) + dib(32, 15, 4, palette=[
        (r, g, b) for (r, g, b) in PALETTE16]).replace(b'\xc0\xc0\xc0\x00', b'\xc0\xc0\xc0\x01', 1),
    'file-bad-offset': flags(file=True, glyphs=1) + bmp_file(STRIP4)[:10] + u32(0xFFFF)
    + STRIP4,
    'file-bad-magic': flags(file=True, glyphs=1) + b'MB' + bmp_file(STRIP4)[2:],
    'file-empty': flags(file=True, glyphs=1),
    'empty': flags(glyphs=1),
}


def write(target, seeds):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, 'seed-' + name), 'wb') as f:
            f.write(data)


write('messages', MESSAGES)
write('bitmaps', BITMAPS)
