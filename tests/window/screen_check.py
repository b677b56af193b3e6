#!/usr/bin/env python3
"""Checks screenshots of the game's window (xwd files) by regions and colours.

    screen_check.py [--scale N] [--centred] CHECK SHOT... exits 0 when the check holds, 1
    with the reasons when it does not, 2 on a bad call. The checks:

    attract SHOT        the attract screen: title, speed, banner, header, key help, "0" credits
    blink SHOT...       the insert-coin line is lit in some shots and dark in others
    credits OLD NEW     the credit line changed and the players line appeared
    game SHOT           the playfield: maze walls, the player at his start, the status bar
    playing OLD NEW     the picture changed, and the maze and the player are there
    moved OLD NEW       as playing, and the player is 24 pixels or more away from before
    blocks SHOT         each N x N block of the shot is one colour (N = --scale)
    same SHOT BMP       the shot equals the picture in the 24-bit BMP file, pixel for pixel
    png SHOT OUT        writes the shot as a PNG file, to look at

Coordinates are the window's at scale 1; with --scale N the shot must be N times the size
and is read at one pixel of each N x N block. With --centred the shot is of the whole
screen, as in full screen: the window's picture at N times its size must be in its middle
(half the spare pixels rounded down on each side) and everything around it black; the
checks read that middle part.
"""

import struct
import sys
import zlib

WIDTH, HEIGHT = 448, 553
PLAYFIELD_TOP = 28  # the playfield box's top edge in the window
PLAYER_START = (224, 376)  # the player's centre on the playfield at a round's start


class Shot:
    """A screenshot as rows of (r, g, b) tuples."""

    def __init__(self, width, height, rows, name=""):
        self.width, self.height, self.rows, self.name = width, height, rows, name

    def at(self, x, y):
        return self.rows[y][x]

    def pixels(self, region):
        x0, y0, w, h = region
        for y in range(max(y0, 0), min(y0 + h, self.height)):
            row = self.rows[y]
            for x in range(max(x0, 0), min(x0 + w, self.width)):
                yield x, y, row[x]

    def every(self, n):
        """One pixel of each n x n block."""
        rows = [row[::n] for row in self.rows[::n]]
        return Shot(self.width // n, self.height // n, rows, self.name)


def read_xwd(path):
    with open(path, "rb") as f:
        data = f.read()
    header = struct.unpack(">25I", data[:100])
    (header_size, version, pixmap_format, depth, width, height, _xoffset, byte_order,
     _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual_class, red_mask,
     green_mask, blue_mask, _bits_per_rgb, _entries, ncolors) = header[:20]
    if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError(f"{path}: not a 24/32-bit ZPixmap xwd file")
    start = header_size + 12 * ncolors
    step = bits_per_pixel // 8
    endian = "little" if byte_order == 0 else "big"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    rs, gs, bs = shift(red_mask), shift(green_mask), shift(blue_mask)
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        if len(line) < width * step:
            raise ValueError(f"{path}: cut off at row {y}")
        if step == 4 and endian == "little" and (rs, gs, bs) == (16, 8, 0):
            rows.append(list(zip(line[2::4], line[1::4], line[0::4])))  # the usual layout, fast
            continue
        row = []
        for x in range(0, width * step, step):
            v = int.from_bytes(line[x:x + step], endian)
            row.append(((v & red_mask) >> rs, (v & green_mask) >> gs, (v & blue_mask) >> bs))
        rows.append(row)
    return Shot(width, height, rows, path)


def write_png(shot, path):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in shot.rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", shot.width, shot.height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


# Colour classes. Text is anti-aliased on black, so its edge pixels are darker shades of
# its colour; the classes take the full-strength core of each colour only.
def is_yellow_text(p):  # (255, 255, 0)
    return p[0] > 200 and p[1] > 200 and p[2] < 60


def is_white(p):  # (255, 255, 255)
    return min(p) > 200


def is_blue_text(p):  # (0, 0, 255)
    return p[2] > 200 and p[0] < 60 and p[1] < 60


def is_grey_text(p):  # (192, 192, 192)
    return 150 < p[0] < 215 and abs(p[0] - p[1]) < 12 and abs(p[0] - p[2]) < 12


def is_lit(p):
    return max(p) > 40


def is_wall(p):  # the maze's blue lines, (70, 110, 255) and (45, 70, 225) at their cores
    return p[2] > 180 and 25 < p[0] < 120 and 40 < p[1] < 150


def is_player(p):  # the player's yellow in either picture set, not the yellow of text
    text = abs(p[0] - p[1]) < 8 and p[2] < 40
    return p[0] > 200 and p[1] > 170 and p[2] < 140 and not text


def is_cherry_red(p):
    return p[0] > 150 and p[1] < 80 and p[2] < 80


# Regions of the window: the labels of the attract screen and the header, as laid out.
TITLE = (4, 68, 441, 29)
SPEED = (4, 152, 441, 29)
BANNER = (4, 248, 441, 29)
PLAYERS = (4, 328, 441, 29)
INSERT = (4, 404, 441, 29)
COINS = (4, 468, 441, 25)
SCORE_CAPTION = (4, 0, 81, 25)
HISCORE_CAPTION = (332, 0, 113, 25)
KEY_HELP = (0, 535, 444, 13)
PLAYFIELD = (0, PLAYFIELD_TOP, 448, 495)
STATUS_BAR = (0, 520, 448, 32)
# The blank rows between the attract screen's lines.
GAPS = [(0, 30, 448, 36), (0, 100, 448, 50), (0, 184, 448, 62), (0, 362, 448, 40)]


def count(shot, region, test):
    return sum(1 for _, _, p in shot.pixels(region) if test(p))


def mask(shot, region, test):
    return {(x, y) for x, y, p in shot.pixels(region) if test(p)}


def centre_x(points):
    xs = [x for x, _ in points]
    return (min(xs) + max(xs)) / 2


class Checker:
    def __init__(self):
        self.faults = []

    def expect(self, ok, what):
        if not ok:
            self.faults.append(what)
        return ok

    def at_least(self, shot, region, test, n, what):
        got = count(shot, region, test)
        return self.expect(got >= n, f"{what}: {got} pixels, expected at least {n}")

    def none(self, shot, region, test, what):
        got = count(shot, region, test)
        return self.expect(got == 0, f"{what}: {got} pixels, expected none")

    def centred(self, shot, region, test, what):
        points = mask(shot, region, test)
        if not self.expect(points, f"{what}: nothing drawn"):
            return
        mid = region[0] + region[2] / 2
        got = centre_x(points)
        self.expect(abs(got - mid) <= 6, f"{what}: centred at x {got}, expected about {mid}")


def centred_part(c, shot, n):
    """The part of n times the window's size in the middle of shot, once the rest is black."""
    w, h = WIDTH * n, HEIGHT * n
    x0, y0 = (shot.width - w) // 2, (shot.height - h) // 2
    if not c.expect(x0 >= 0 and y0 >= 0, f"screen {shot.width}x{shot.height} smaller than {w}x{h}"):
        return shot
    around = [(0, 0, shot.width, y0), (0, y0 + h, shot.width, shot.height - y0 - h),
              (0, y0, x0, h), (x0 + w, y0, shot.width - x0 - w, h)]
    lit = sum(count(shot, r, lambda p: p != (0, 0, 0)) for r in around)
    c.expect(lit == 0, f"{lit} pixels not black around the picture at ({x0}, {y0})")
    rows = [row[x0:x0 + w] for row in shot.rows[y0:y0 + h]]
    return Shot(w, h, rows, shot.name)


def check_size(c, shot):
    return c.expect((shot.width, shot.height) == (WIDTH, HEIGHT),
                    f"window is {shot.width}x{shot.height}, not {WIDTH}x{HEIGHT}")


def check_attract(c, shot):
    if not check_size(c, shot):
        return
    c.at_least(shot, TITLE, is_yellow_text, 150, "yellow title")
    c.none(shot, TITLE, lambda p: is_lit(p) and p[2] > 100, "blue or white in the title")
    c.centred(shot, TITLE, is_lit, "title")
    c.at_least(shot, SPEED, is_blue_text, 100, "blue speed line")
    c.none(shot, SPEED, lambda p: p[0] > 100 or p[1] > 100, "other colours in the speed line")
    c.at_least(shot, BANNER, is_lit, 150, "banner")
    c.none(shot, PLAYERS, is_lit, "players line before any coin")
    c.at_least(shot, COINS, is_white, 40, "white credit line")
    c.centred(shot, COINS, is_lit, "credit line")
    c.none(shot, COINS, lambda p: is_lit(p) and not (abs(p[0] - p[1]) < 30 and abs(p[0] - p[2]) < 30),
           "coloured pixels in the credit line")
    c.at_least(shot, SCORE_CAPTION, is_white, 60, "white score caption")
    c.at_least(shot, HISCORE_CAPTION, is_white, 60, "white high-score caption")
    c.at_least(shot, KEY_HELP, is_grey_text, 150, "grey key help")
    c.none(shot, KEY_HELP, is_white, "white in the key help")
    for gap in GAPS:
        c.none(shot, gap, is_lit, f"drawing between the lines at {gap}")
    # The banner's random colour may pass for the walls' blue, but not as many pixels.
    got = count(shot, PLAYFIELD, is_wall)
    c.expect(got < 1000, f"maze walls on the attract screen: {got} pixels")


def check_blink(c, shots):
    lit = [s.name for s in shots if count(s, INSERT, is_white) >= 150]
    dark = [s.name for s in shots if count(s, INSERT, is_lit) == 0]
    c.expect(lit, "the insert-coin line is never lit")
    c.expect(dark, "the insert-coin line never goes dark")


def check_credits(c, old, new):
    for shot in (old, new):
        if not check_size(c, shot):
            return
    before, after = mask(old, COINS, is_white), mask(new, COINS, is_white)
    c.expect(after, "no credit line after the coins")
    c.expect(len(before ^ after) >= 20, f"the credit line barely changed ({len(before ^ after)} pixels)")
    c.centred(new, COINS, is_lit, "new credit line")
    c.none(old, PLAYERS, is_lit, "players line before the coins")
    c.at_least(new, PLAYERS, is_white, 100, "white players line after the coins")
    c.centred(new, PLAYERS, is_lit, "players line")


def player_box(centre):
    x, y = centre
    return (x - 16, PLAYFIELD_TOP + y - 16, 32, 32)


def check_game(c, shot):
    if not check_size(c, shot):
        return
    c.at_least(shot, PLAYFIELD, is_wall, 8000, "blue maze walls on the playfield")
    # The walls frame the playfield: its left and right edges are wall in their middle rows.
    for edge in ((0, 40, 16, 150), (432, 40, 16, 150), (0, 380, 16, 130), (432, 380, 16, 130)):
        c.at_least(shot, edge, is_wall, 40, f"outer wall at {edge}")
    c.at_least(shot, player_box(PLAYER_START), is_player, 150, "the player at his start point")
    # Two spare lives in the status bar's left part, the level's fruit at its right.
    c.at_least(shot, (0, 520, 90, 32), is_player, 300, "spare lives in the status bar")
    c.at_least(shot, (380, 520, 68, 32), is_cherry_red, 30, "fruit in the status bar")
    c.none(shot, KEY_HELP, is_grey_text, "key help during a game")
    c.at_least(shot, SCORE_CAPTION, is_white, 60, "score caption during a game")


def player_centre(shot):
    """The median of the player-coloured pixels on the playfield, or None when too few."""
    points = [(x, y) for x, y, p in shot.pixels(PLAYFIELD) if is_player(p)]
    if len(points) < 150:
        return None
    xs = sorted(x for x, _ in points)
    ys = sorted(y for _, y in points)
    return xs[len(xs) // 2], ys[len(ys) // 2] - PLAYFIELD_TOP


def check_playing(c, old, new):
    for shot in (old, new):
        if not check_size(c, shot):
            return
    changed = sum(1 for y in range(HEIGHT) for x in range(WIDTH) if old.at(x, y) != new.at(x, y))
    c.expect(changed >= 100, f"the picture barely changed ({changed} pixels)")
    c.at_least(new, PLAYFIELD, is_wall, 8000, "maze walls while playing")
    c.expect(player_centre(new) is not None, "no player on the playfield")


def check_moved(c, old, new):
    check_playing(c, old, new)
    before, after = player_centre(old), player_centre(new)
    if before is not None and after is not None:
        c.expect(abs(before[0] - after[0]) + abs(before[1] - after[1]) >= 24,
                 f"the player is still about {before}: now at {after}")


def check_blocks(c, shot, n):
    c.expect((shot.width, shot.height) == (WIDTH * n, HEIGHT * n),
             f"window is {shot.width}x{shot.height}, not {WIDTH * n}x{HEIGHT * n}")
    bad = 0
    for by in range(0, shot.height - n + 1, n):
        rows = shot.rows[by:by + n]
        for bx in range(0, shot.width - n + 1, n):
            first = rows[0][bx]
            if any(row[x] != first for row in rows for x in range(bx, bx + n)):
                bad += 1
    c.expect(bad == 0, f"{bad} blocks of {n}x{n} pixels are not one colour")
    c.expect(count(shot, (0, 0, shot.width, shot.height), is_lit) > 0, "the window is black")


def read_bmp(path):
    """A 24-bit BMP file, as the replay tool writes them, as a Shot."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        raise ValueError(f"{path}: {bits}-bit, not 24-bit")
    stride = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(abs(height)):
        at = offset + (abs(height) - 1 - y if height > 0 else y) * stride
        row = data[at:at + width * 3]
        rows.append([(row[i + 2], row[i + 1], row[i]) for i in range(0, width * 3, 3)])
    return Shot(width, abs(height), rows, path)


def check_same(c, shot, picture):
    if (shot.width, shot.height) != (picture.width, picture.height):
        c.expect(False, f"the shot is {shot.width}x{shot.height}, the picture "
                f"{picture.width}x{picture.height}")
        return
    differ = [(x, y) for y in range(shot.height) for x in range(shot.width)
              if shot.rows[y][x] != picture.rows[y][x]]
    if differ:
        c.expect(False, f"{len(differ)} pixels differ, the first at {differ[0]}")


def main(argv):
    scale = 1
    centred = False
    while argv and argv[0] in ("--scale", "--centred"):
        if argv[0] == "--centred":
            centred = True
            argv = argv[1:]
        elif len(argv) > 1:
            scale = int(argv[1])
            argv = argv[2:]
        else:
            break
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    name, paths = argv[0], argv[1:]
    if name == "png":
        write_png(read_xwd(paths[0]), paths[1])
        return 0
    if name == "same" and len(paths) == 2:
        shot = read_xwd(paths[0])
        if scale > 1:
            shot = shot.every(scale)
        c = Checker()
        check_same(c, shot, read_bmp(paths[1]))
        for fault in c.faults:
            print(f"{name}: {fault}")
        return 1 if c.faults else 0
    shots = [read_xwd(p) for p in paths]
    c = Checker()
    if centred:
        shots = [centred_part(c, s, scale) for s in shots]
    if scale > 1 and name != "blocks":
        shots = [s.every(scale) for s in shots]
    if name == "attract":
        check_attract(c, shots[0])
    elif name == "blink":
        check_blink(c, shots)
    elif name == "credits" and len(shots) == 2:
        check_credits(c, *shots)
    elif name == "game":
        check_game(c, shots[0])
    elif name == "moved" and len(shots) == 2:
        check_moved(c, *shots)
    elif name == "playing" and len(shots) == 2:
        check_playing(c, *shots)
    elif name == "blocks":
        check_blocks(c, shots[0], scale)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    for fault in c.faults:
        print(f"{name}: {fault}")
    return 1 if c.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
