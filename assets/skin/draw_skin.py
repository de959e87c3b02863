#!/usr/bin/env python3
"""Draws the skin artwork into this folder as PNG files.

This script is the one source of truth for the pictures: edit it and run
`python3 assets/skin/draw_skin.py` to rewrite them; `--check` only compares
and fails when a committed picture differs from what the script draws.
Standard library only. Frame and button pictures are 8-bit palette images,
the caption-button, check-box and tree pictures 24-bit; the icons have a
transparent background (32-bit, or a palette with transparency).
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
KEY = (255, 0, 255)
CLEAR = (0, 0, 0, 0)  # a fully transparent pixel


def hexc(s):
    s = s.lstrip('#')
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Img:
    def __init__(self, w, h, fill=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, c):  # inclusive
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def paste(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.set(ox + x, oy + y, other.px[y][x])


def _chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)


def png_parts(img, palette=False):
    """(IHDR, PLTE or b'', tRNS or b'', raw scanlines): what a picture holds, whatever
    the compression. Pixels are (r, g, b) or, where some are transparent, (r, g, b, a)."""
    alpha = any(len(c) == 4 and c[3] != 255 for row in img.px for c in row)
    rows = [[tuple(c) + (255,) * (4 - len(c)) if alpha else tuple(c[:3]) for c in row]
            for row in img.px]
    trns = b''
    if palette:
        colours = sorted({c for row in rows for c in row})
        if len(colours) > 256:
            raise ValueError('more than 256 colours in a palette picture')
        index = {c: i for i, c in enumerate(colours)}
        raw = b''.join(b'\0' + bytes(index[c] for c in row) for row in rows)
        ihdr = struct.pack('>IIBBBBB', img.w, img.h, 8, 3, 0, 0, 0)
        plte = b''.join(bytes(c[:3]) for c in colours)
        if alpha:
            trns = bytes(c[3] for c in colours)
    else:
        raw = b''.join(b'\0' + b''.join(bytes(c) for c in row) for row in rows)
        ihdr = struct.pack('>IIBBBBB', img.w, img.h, 8, 6 if alpha else 2, 0, 0, 0)
        plte = b''
    return ihdr, plte, trns, raw


def png_bytes(parts):
    ihdr, plte, trns, raw = parts
    chunks = (_chunk(b'IHDR', ihdr) + (_chunk(b'PLTE', plte) if plte else b'') +
              (_chunk(b'tRNS', trns) if trns else b''))
    return (b'\x89PNG\r\n\x1a\n' + chunks + _chunk(b'IDAT', zlib.compress(raw, 9)) +
            _chunk(b'IEND', b''))


def read_png_parts(data):
    """The same parts read back from a PNG file, or None when it is no PNG."""
    if not data.startswith(b'\x89PNG\r\n\x1a\n'):
        return None
    pos, ihdr, plte, trns, idat = 8, None, b'', b'', b''
    while pos + 8 <= len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            ihdr = body
        elif kind == b'PLTE':
            plte = body
        elif kind == b'tRNS':
            trns = body
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    try:
        return ihdr, plte, trns, zlib.decompress(idat)
    except zlib.error:
        return None


# ---- frame -----------------------------------------------------------------

# Key pixels per row at each top corner, counted from the outer edge.
CORNER_KEYS = [5, 3, 2, 1, 1]


def title(rows, left_edge, right_edge, keyed):
    """66 x 29 title picture: uniform rows so the middle stretches cleanly."""
    img = Img(66, 29)
    for y, c in enumerate(rows):
        for x in range(66):
            img.set(x, y, c)
    # Darker outer columns below the rounded corners line up with the borders.
    for y in range(2, 29):
        img.set(0, y, left_edge)
        img.set(65, y, right_edge)
    for y, n in enumerate(CORNER_KEYS):
        edge = rows[0] if y == 0 else left_edge
        redge = rows[0] if y == 0 else right_edge
        if keyed:
            for i in range(n):
                img.set(i, y, KEY)
                img.set(65 - i, y, KEY)
            # The first pixel inside the curve draws the rounded outline.
            img.set(n, y, edge)
            img.set(65 - n, y, redge)
    return img


def title_rows(top, band, body_top, body_bottom, bottom):
    rows = [top, band]
    n = 26
    for i in range(n):
        rows.append(mix(body_top, body_bottom, i / (n - 1)))
    rows.append(bottom)
    return rows


def columns_img(w, h, cols):
    img = Img(w, h)
    for x, c in enumerate(cols):
        for y in range(h):
            img.set(x, y, c)
    return img


def rows_img(w, h, rows):
    img = Img(w, h)
    for y, c in enumerate(rows):
        for x in range(w):
            img.set(x, y, c)
    return img


def frame_pictures():
    out = {}
    active = title_rows(hexc('0A5DEB'), hexc('3F97FF'), hexc('0B63F2'), hexc('0050DC'),
                        hexc('0043CF'))
    inactive = title_rows(hexc('8AA3E2'), hexc('9BB7EA'), hexc('8AA5E8'), hexc('6E89D8'),
                          hexc('6680D2'))
    out['top_active'] = title(active, hexc('0019CF'), hexc('00138C'), True)
    out['topmax_active'] = title(active, hexc('0019CF'), hexc('00138C'), False)
    out['top_inactive'] = title(inactive, hexc('5B68CD'), hexc('4F53BC'), True)
    out['topmax_inactive'] = title(inactive, hexc('5B68CD'), hexc('4F53BC'), False)
    out['left_active'] = columns_img(5, 31, [hexc(c) for c in
                                             ('0019CF', '0734DA', '0E4FE5', '166AEE', '0855DD')])
    out['right_active'] = columns_img(5, 31, [hexc(c) for c in
                                              ('0048F1', '003BDA', '002FC4', '0021A9', '00138C')])
    out['bottom_active'] = rows_img(49, 5, [hexc(c) for c in
                                            ('0048F1', '003DDD', '002EBF', '001EA0', '00138C')])
    inner = [mix(hexc('7480DC'), hexc('758CDC'), i / 3) for i in range(4)]
    out['left_inactive'] = columns_img(5, 31, [hexc('5B68CD')] + inner)
    fade = [mix(hexc('7586DC'), hexc('4F53BC'), i / 4) for i in range(5)]
    out['right_inactive'] = columns_img(5, 31, fade)
    out['bottom_inactive'] = rows_img(49, 5, fade)
    return out


# ---- command button sheet ----------------------------------------------------

BTN_OUTLINE = hexc('003C74')
BTN_BACK = hexc('ECE9D8')


def button_cell(outline, face_top, face_bottom, ring_top=None, ring_side=None,
                ring_bottom=None, flat=None):
    """18 x 21 cell: rounded 1-pixel outline, 2-pixel inner ring, face."""
    w, h = 18, 21
    img = Img(w, h)
    for y in range(h):
        c = flat if flat else mix(face_top, face_bottom, max(0, y - 1) / (h - 4))
        for x in range(w):
            img.set(x, y, c)
    if ring_top:
        for y in (1, 2):
            for x in range(1, w - 1):
                img.set(x, y, ring_top if y == 1 else mix(ring_top, ring_side, 0.5))
        for y in (h - 3, h - 2):
            for x in range(1, w - 1):
                img.set(x, y, ring_bottom if y == h - 2 else mix(ring_bottom, ring_side, 0.5))
        for y in range(3, h - 3):
            for x in (1, 2, w - 3, w - 2):
                img.set(x, y, ring_side)
    # Outline: straight runs are uniform along their length so they stretch.
    for x in range(2, w - 2):
        img.set(x, 0, outline)
        img.set(x, h - 1, outline)
    for y in range(2, h - 2):
        img.set(0, y, outline)
        img.set(w - 1, y, outline)
    soft = mix(outline, BTN_BACK, 0.55)
    for (cx, cy, dx, dy) in ((0, 0, 1, 1), (w - 1, 0, -1, 1), (0, h - 1, 1, -1),
                             (w - 1, h - 1, -1, -1)):
        img.set(cx, cy, BTN_BACK)
        img.set(cx + dx, cy, soft)
        img.set(cx, cy + dy, soft)
        img.set(cx + dx, cy + dy, outline)
    return img


def button_sheet():
    white, near = hexc('FFFFFF'), hexc('ECEBE6')
    normal = button_cell(BTN_OUTLINE, white, near, ring_top=white, ring_side=hexc('F4F3EE'),
                         ring_bottom=hexc('D6D0C5'))
    pressed = button_cell(BTN_OUTLINE, hexc('D1CCC1'), hexc('F2F1EE'), ring_top=hexc('D1CCC1'),
                          ring_side=hexc('E2DFD8'), ring_bottom=hexc('F2F1EE'))
    disabled = button_cell(hexc('C9C7BA'), None, None, flat=hexc('F5F4EA'))
    hover = button_cell(BTN_OUTLINE, white, near, ring_top=hexc('FCD279'),
                        ring_side=hexc('F8B330'), ring_bottom=hexc('E59700'))
    highlighted = button_cell(BTN_OUTLINE, white, near, ring_top=hexc('BCD4F6'),
                              ring_side=hexc('89ADE4'), ring_bottom=hexc('6982EE'))
    sheet = Img(90, 21)
    for i, cell in enumerate((normal, pressed, disabled, hover, highlighted)):
        sheet.paste(cell, i * 18, 0)
    return sheet


# ---- caption buttons ------------------------------------------------------------

CAP_BACK = hexc('0B63F2')  # the title colour behind the rounded corners
WHITE = hexc('FFFFFF')


def glyph_close(img, c):
    for i in range(6, 15):
        for t in (0, 1):
            img.set(i + t, i, c)
            img.set(20 - i - t, i, c)


def glyph_max(img, c):
    img.rect(5, 5, 15, 6, c)
    for y in range(7, 16):
        img.set(5, y, c)
        img.set(15, y, c)
    img.rect(5, 15, 15, 15, c)


def glyph_min(img, c):
    img.rect(5, 13, 11, 15, c)


def glyph_restore(img, c):
    img.rect(8, 4, 16, 5, c)
    for y in range(6, 13):
        img.set(16, y, c)
    img.rect(13, 12, 16, 12, c)
    img.set(8, 6, c)
    img.set(8, 7, c)
    img.rect(4, 8, 12, 9, c)
    for y in range(10, 17):
        img.set(4, y, c)
        img.set(12, y, c)
    img.rect(4, 16, 12, 16, c)


def caption_cell(body_mid, body_bottom, outline, glyph, glyph_colour):
    img = Img(21, 21, CAP_BACK)
    body_top = mix(body_mid, WHITE, 0.25)
    for y in range(1, 20):
        t = (y - 1) / 9 if y <= 10 else (y - 10) / 9
        c = mix(body_top, body_mid, t) if y <= 10 else mix(body_mid, body_bottom, t)
        for x in range(1, 20):
            img.set(x, y, c)
    for i in range(2, 19):
        img.set(i, 0, outline)
        img.set(i, 20, outline)
        img.set(0, i, outline)
        img.set(20, i, outline)
    for (x, y) in ((1, 1), (19, 1), (1, 19), (19, 19)):
        img.set(x, y, outline)
    glyph(img, glyph_colour)
    return img


def caption_sheets():
    blue = dict(normal=(hexc('5080F0'), hexc('1F60E0')), hover=(hexc('6090FF'), hexc('3070F0')),
                pressed=(hexc('0040AF'), hexc('00309A')), disabled=(hexc('2F60EF'), hexc('2A58D8')))
    red = dict(normal=(hexc('DF8060'), hexc('C0502F')), hover=(hexc('F0805F'), hexc('D0603F')),
               pressed=(hexc('B0502F'), hexc('A0401F')), disabled=(hexc('C0AFAF'), hexc('B0A0A0')))
    kinds = [('close', red, glyph_close, hexc('DF9F8F'), hexc('EFF0DF'), WHITE),
             ('maximise', blue, glyph_max, hexc('7FA0DF'), hexc('80AFF0'), hexc('8F9FE0')),
             ('minimise', blue, glyph_min, hexc('7FA0DF'), hexc('80AFF0'), hexc('8F9FE0')),
             ('restore', blue, glyph_restore, hexc('7FA0DF'), hexc('80AFF0'), hexc('8F9FE0'))]
    out = {}
    for name, body, glyph, pressed_glyph, disabled_outline, disabled_glyph in kinds:
        sheet = Img(84, 21)
        cells = [
            caption_cell(*body['normal'], WHITE, glyph, WHITE),
            caption_cell(*body['hover'], WHITE, glyph, WHITE),
            caption_cell(*body['pressed'], WHITE, glyph, pressed_glyph),
            # The disabled restore button shows the single-window glyph.
            caption_cell(*body['disabled'], disabled_outline,
                         glyph_max if name == 'restore' else glyph, disabled_glyph),
        ]
        for i, cell in enumerate(cells):
            sheet.paste(cell, i * 21, 0)
        out['caption_' + name] = sheet
    return out


# ---- check box --------------------------------------------------------------

def check_cell(value, look):
    img = Img(16, 16, WHITE)
    outline = hexc('CFCFBF') if look == 3 else hexc('1F5080')
    for y in range(2, 15):
        if look == 2:
            c = hexc('BFBFAF')
        elif look == 3:
            c = WHITE
        else:
            c = mix(hexc('E0E0DF'), WHITE, (y - 2) / 12)
        for x in range(2, 15):
            img.set(x, y, c)
    if look == 1:
        ring = hexc('FFDF9F')
        for i in range(2, 15):
            for j in (2, 3, 13, 14):
                img.set(i, j, ring)
                img.set(j, i, ring)
    for i in range(1, 16):
        img.set(i, 1, outline)
        img.set(i, 15, outline)
        img.set(1, i, outline)
        img.set(15, i, outline)
    if value == 1:
        mark = {0: hexc('20A020'), 1: hexc('20A020'), 2: hexc('1F801F'), 3: hexc('CFCFBF')}[look]
        tick = [(4, 7), (5, 8), (6, 9), (7, 10), (8, 9), (9, 8), (10, 7), (11, 6), (12, 5)]
        for (x, y) in tick:
            for t in range(3):
                img.set(x, y + t, mark)
    elif value == 2:
        mark = {0: hexc('A0D0A0'), 1: hexc('20A020'), 2: hexc('0F600F'), 3: hexc('CFCFBF')}[look]
        img.rect(5, 5, 11, 11, mark)
    return img


def check_sheet():
    sheet = Img(16, 192)
    for v in range(3):
        for look in range(4):
            sheet.paste(check_cell(v, look), 0, (4 * v + look) * 16)
    return sheet


# ---- tree images and icons -----------------------------------------------------

MASK = hexc('C0C0C0')


def from_art(rows, colours):
    img = Img(len(rows[0]), len(rows))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            img.set(x, y, colours[ch])
    return img


TREE_ROOT = [  # a leafy green vegetable
    "................",
    "......gg.GG.....",
    ".....gGGgGGg....",
    "....gGlGGGlGg...",
    "...gGGlGlGlGGg..",
    "..gGlGGlGlGGlGg.",
    "..gGGlGlllGlGGg.",
    "...gGGllllllGg..",
    "....ggGGlGGgg...",
    ".....wwWlWww....",
    ".....wWWlWWw....",
    "......wWlWw.....",
    "......wWWWw.....",
    ".......wWw......",
    "........w.......",
    "................",
]
TREE_CLOSED = [  # a closed book
    "................",
    "................",
    "...bbbbbbbbbb...",
    "...bBBBBBBBBBk..",
    "...bBByyyyBBBk..",
    "...bBBBBBBBBBk..",
    "...bBBBBBBBBBk..",
    "...bBBBBBBBBBk..",
    "...bBBBBBBBBBk..",
    "...bBBBBBBBBBk..",
    "...bBBBBBBBBBk..",
    "...bBBBBBBBBBk..",
    "...bwwwwwwwwwk..",
    "...bkkkkkkkkkk..",
    "................",
    "................",
]
TREE_OPEN = [  # an open book
    "................",
    "................",
    "................",
    ".kk.........kk..",
    ".kwwkk...kkwwk..",
    ".kwwwwkkkwwwwk..",
    ".kwllwwkwwllwk..",
    ".kwwwwwkwwwwwk..",
    ".kwllwwkwwllwk..",
    ".kwwwwwkwwwwwk..",
    ".kwllwwkwwllwk..",
    ".kwwwwwkwwwwwk..",
    ".kBBBBBkBBBBBk..",
    "..kkkkkkkkkkk...",
    "................",
    "................",
]
TREE_PAGE = [  # a page of text
    "................",
    "...kkkkkkkk.....",
    "...kwwwwwwkk....",
    "...kwwwwwwkwk...",
    "...kwllllwkkkk..",
    "...kwwwwwwwwwk..",
    "...kwllllllwwk..",
    "...kwwwwwwwwwk..",
    "...kwllllllwwk..",
    "...kwwwwwwwwwk..",
    "...kwllllllwwk..",
    "...kwwwwwwwwwk..",
    "...kwllllwwwwk..",
    "...kwwwwwwwwwk..",
    "...kkkkkkkkkkk..",
    "................",
]
TREE_COLOURS = {
    '.': MASK, 'g': hexc('1E6B1E'), 'G': hexc('3FAF3F'), 'l': hexc('9BE07B'),
    'w': hexc('E8F4D8'), 'W': hexc('C8E0A8'), 'b': hexc('5A1E0A'), 'B': hexc('A0401A'),
    'y': hexc('F0C040'), 'k': hexc('303030'), 'L': hexc('8080FF'),
}
TREE_COLOURS_BOOK = dict(TREE_COLOURS, w=hexc('FFFFFF'), l=hexc('6070A0'))


def program_icon(size):
    """A recipe book with a wooden spoon; drawn on a grid of 16 and doubled for 32."""
    art = [
        "................",
        "..........ss....",
        ".........sSSs...",
        ".........sSSs...",
        "..rrrrrrrrsSr...",
        "..rRRRRRRRsRRk..",
        "..rRwwwwwsRRRk..",
        "..rRwwwwwsRRRk..",
        "..rRRRRRsRRRRk..",
        "..rRRRRsRRRRRk..",
        "..rRRRRsRRRRRk..",
        "..rRRRsRRRRRRk..",
        "..rpppsppppppk..",
        "..rkkkkkkkkkkk..",
        "................",
        "................",
    ]
    colours = {'.': CLEAR, 'r': hexc('7A1A08'), 'R': hexc('D0502A'),
               'w': hexc('FFF4D8'), 's': hexc('6B4020'), 'S': hexc('C89050'),
               'k': hexc('3A1004'), 'p': hexc('FFFFFF')}
    base = from_art(art, colours)
    if size == 16:
        return base
    big = Img(32, 32)
    for y in range(32):
        for x in range(32):
            big.set(x, y, base.get(x // 2, y // 2))
    return big


def drawn_icon(size):
    """The program icon for the icon theme's large sizes, drawn at `size` from the
    same design as the 16-pixel art (a red recipe book, its label and pages, a
    wooden spoon), with edges smoothed by 4x4 samples a pixel."""
    u = size / 16.0  # one cell of the 16-pixel design

    def rect(x0, y0, x1, y1):
        return lambda x, y: x0 <= x < x1 and y0 <= y < y1

    def round_rect(x0, y0, x1, y1, r):
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        return inside

    def ellipse(cx, cy, rx, ry):
        return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0

    def bar(ax, ay, bx, by, half):
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx, ay + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= half * half
        return inside

    colour = {'r': hexc('7A1A08'), 'R': hexc('D0502A'), 'w': hexc('FFF4D8'),
              's': hexc('6B4020'), 'S': hexc('C89050'), 'k': hexc('3A1004'),
              'p': hexc('FFFFFF'), 'l': hexc('E8A080')}
    # Painted in order; the last shape holding a point gives its colour.
    shapes = [
        ('k', round_rect(2.4, 4.4, 14.0, 14.0, 0.6)),       # the book's shadow
        ('r', round_rect(2.0, 4.0, 13.6, 13.6, 0.6)),       # the cover's edge
        ('R', round_rect(2.5, 4.5, 13.1, 12.2, 0.4)),       # the cover
        ('p', rect(2.5, 12.2, 13.1, 13.1)),                 # the pages
        ('k', rect(2.5, 12.65, 13.1, 12.75)),
        ('l', rect(3.2, 4.5, 3.5, 12.2)),                   # the spine's light
        ('r', round_rect(4.0, 5.8, 9.2, 8.2, 0.3)),         # the label's edge
        ('w', round_rect(4.2, 6.0, 9.0, 8.0, 0.2)),         # the label
        ('R', rect(4.9, 6.8, 8.3, 7.0)),                    # the label's writing
        ('R', rect(4.9, 7.3, 7.4, 7.5)),
        ('s', bar(10.6, 4.3, 6.3, 12.6, 0.55)),             # the spoon's handle
        ('S', bar(10.5, 4.3, 6.2, 12.6, 0.28)),
        ('s', ellipse(11.2, 2.6, 1.45, 1.95)),              # the spoon's bowl
        ('S', ellipse(11.05, 2.5, 1.05, 1.5)),
        ('w', ellipse(10.7, 2.0, 0.3, 0.5)),                # its shine
    ]
    n = 4
    img = Img(size, size, CLEAR)
    for py in range(size):
        for px in range(size):
            acc = [0, 0, 0]
            hits = 0
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) / u
                    y = (py + (sy + 0.5) / n) / u
                    got = None
                    for name, inside in shapes:
                        if inside(x, y):
                            got = colour[name]
                    if got:
                        hits += 1
                        for i in range(3):
                            acc[i] += got[i]
            if hits:
                img.set(px, py, tuple(int(round(a / hits)) for a in acc) +
                        (int(round(255 * hits / (n * n))),))
    return img


def builtin_icon():
    """The frame's default icon: a small generic window."""
    art = [
        "................",
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kBBBBBBBBBBwBk.",
        ".kBBBBBBBBBBBBk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        ".kkkkkkkkkkkkkk.",
        "................",
        "................",
    ]
    return from_art(art, {'.': CLEAR, 'k': hexc('1F3F7F'), 'B': hexc('2060E0'),
                          'w': hexc('FFFFFF')})


def all_pictures():
    """name -> (image, palette?)"""
    out = {}
    for name, img in frame_pictures().items():
        out['frame_' + name] = (img, True)
    out['button'] = (button_sheet(), True)
    for name, img in caption_sheets().items():
        out[name] = (img, False)
    out['checkbox'] = (check_sheet(), False)
    out['tree_root'] = (from_art(TREE_ROOT, TREE_COLOURS), False)
    out['tree_closed_book'] = (from_art(TREE_CLOSED, TREE_COLOURS), False)
    out['tree_open_book'] = (from_art(TREE_OPEN, TREE_COLOURS_BOOK), False)
    out['tree_page'] = (from_art(TREE_PAGE, TREE_COLOURS_BOOK), False)
    out['icon_16'] = (program_icon(16), False)
    out['icon_32'] = (program_icon(32), False)
    out['icon_64'] = (drawn_icon(64), False)
    out['icon_128'] = (drawn_icon(128), False)
    out['builtin_icon'] = (builtin_icon(), True)
    return out


def main():
    check = '--check' in sys.argv[1:]
    stale = []
    for name, (img, palette) in sorted(all_pictures().items()):
        path = os.path.join(HERE, name + '.png')
        parts = png_parts(img, palette)
        old = open(path, 'rb').read() if os.path.exists(path) else b''
        # Compare what the pictures hold, not how zlib happened to pack them.
        if read_png_parts(old) == parts:
            continue
        if check:
            stale.append(name + '.png')
        else:
            with open(path, 'wb') as f:
                f.write(png_bytes(parts))
    if stale:
        print('pictures differ from draw_skin.py: ' + ', '.join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
