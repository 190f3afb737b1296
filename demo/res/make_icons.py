#!/usr/bin/env python3
"""Draws the program's icons and writes them as .ico files beside this script.

    tandro_demo.ico   icon 128, the program's emblem: 32x32 and 16x16, 16 colours
    launch.ico        icon 129, a rocket lifting off: a call launched on a thread of its own
    completion.ico    icon 130, a check mark: the completion routine reporting back
    exception.ico     icon 131, a warning sign: an exception caught by a handler
    wait.ico          icon 132, an hourglass: the caller waiting while its window works on
    abort.ico         icon 133, a stop sign: the worker told to stop

The pane icons are 22x22, 24-bit. Shapes are sampled 4x4 per pixel; edges are blended
against the caption's grey, where the icons are shown, and the rest is transparent.

    make_icons.py [--preview DIR]   also writes each icon enlarged 8 times as a PNG
"""
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4
CAPTION_GREY = (200, 200, 200)

# The platform's 16-colour palette, in its order.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
       (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


# ---- shapes: each a test of a point (x, y), in the icon's own coordinates ----------------

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(left, top, right, bottom):
    return lambda x, y: left <= x <= right and top <= y <= bottom


def rounded_rect(left, top, right, bottom, r):
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        nx = min(max(x, left + r), right - r)
        ny = min(max(y, top + r), bottom - r)
        return (x - nx) ** 2 + (y - ny) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                hit = not hit
        return hit
    return inside


def stroke(points, width):
    """A polyline of the given width with round joins and ends."""
    half2 = (width / 2) ** 2

    def inside(x, y):
        for (x1, y1), (x2, y2) in zip(points, points[1:]):
            dx, dy = x2 - x1, y2 - y1
            t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
            if (x - x1 - t * dx) ** 2 + (y - y1 - t * dy) ** 2 <= half2:
                return True
        return False
    return inside


def regular(cx, cy, r, n, turn):
    return polygon([(cx + r * math.cos(turn + 2 * math.pi * k / n), cy + r * math.sin(turn + 2 * math.pi * k / n))
                    for k in range(n)])


def placed(shape, cx, cy, angle):
    """A shape drawn around (0, 0) with +u pointing along `angle`, moved to (cx, cy)."""
    c, s = math.cos(angle), math.sin(angle)
    return lambda x, y: shape((x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c)


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


# ---- the pictures: layers from the bottom up, (shape, colour) ------------------------------

def rocket_body(u, v):
    if -6.5 <= u <= 2:
        return abs(v) <= 3.4
    if 2 < u <= 9.5:
        return abs(v) <= 3.4 * math.sqrt((9.5 - u) / 7.5)
    return False


def grown(shape, by):
    """The shape widened by about `by` in every direction (for outlines)."""
    steps = [(by * math.cos(a * math.pi / 4), by * math.sin(a * math.pi / 4)) for a in range(8)]
    return lambda x, y: shape(x, y) or any(shape(x + dx, y + dy) for dx, dy in steps)


def launch():
    fins = union(polygon([(-6.8, 2.8), (-2.2, 2.8), (-8.2, 7.2)]), polygon([(-6.8, -2.8), (-2.2, -2.8), (-8.2, -7.2)]))
    flame = polygon([(-6.5, -2.5), (-6.5, 2.5), (-12.5, 0)])
    core = polygon([(-6.5, -1.2), (-6.5, 1.2), (-10, 0)])
    up_right = -math.pi / 4
    at = lambda shape: placed(shape, 11.9, 10.1, up_right)
    return [
        (at(grown(flame, 0.6)), (190, 70, 20)),
        (at(flame), (255, 140, 20)),
        (at(core), (255, 230, 90)),
        (at(grown(fins, 0.7)), (110, 20, 20)),
        (at(fins), (215, 40, 40)),
        (at(grown(rocket_body, 0.8)), (70, 80, 100)),
        (at(rocket_body), (240, 243, 248)),
        (at(lambda u, v: v >= 1.2 and rocket_body(u, v)), (200, 208, 222)),
        (at(circle(1.6, 0, 2.1)), (70, 80, 100)),
        (at(circle(1.6, 0, 1.4)), (80, 170, 240)),
    ]


def completion():
    return [
        (circle(11, 11, 10.4), (20, 100, 30)),
        (circle(11, 11, 9.4), (50, 165, 60)),
        (lambda x, y: circle(11, 11, 9.4)(x, y) and y < 9 and circle(10, 7, 8)(x, y), (80, 190, 90)),
        (stroke([(5.8, 11.4), (9.4, 15.0), (16.4, 7.2)], 2.9), (255, 255, 255)),
    ]


def exception():
    return [
        (polygon([(11, 0.8), (21.6, 20.2), (0.4, 20.2)]), (140, 90, 0)),
        (polygon([(11, 3.0), (19.6, 19.0), (2.4, 19.0)]), (255, 205, 30)),
        (stroke([(11, 8.2), (11, 13.2)], 2.5), (30, 30, 30)),
        (circle(11, 16.3, 1.35), (30, 30, 30)),
    ]


def wait():
    glass = polygon([(5.6, 4), (16.4, 4), (16.4, 5.2), (12.2, 11), (16.4, 16.8), (16.4, 18),
                     (5.6, 18), (5.6, 16.8), (9.8, 11), (5.6, 5.2)])
    return [
        (grown(glass, 0.8), (80, 100, 130)),
        (glass, (225, 238, 252)),
        (polygon([(8.0, 7.2), (14.0, 7.2), (11, 10.9)]), (225, 160, 30)),
        (rect(10.6, 10.5, 11.4, 16.5), (225, 160, 30)),
        (polygon([(6.6, 17.2), (15.4, 17.2), (13.6, 15.0), (11, 14.0), (8.4, 15.0)]), (225, 160, 30)),
        (rounded_rect(3.5, 1.3, 18.5, 4.3, 1.0), (120, 75, 30)),
        (rounded_rect(3.5, 17.7, 18.5, 20.7, 1.0), (120, 75, 30)),
        (rect(4.3, 2.0, 17.7, 2.6), (170, 115, 60)),
        (rect(4.3, 18.4, 17.7, 19.0), (170, 115, 60)),
    ]


def abort():
    turn = math.pi / 8
    return [
        (regular(11, 11, 10.9, 8, turn), (110, 0, 0)),
        (regular(11, 11, 10.0, 8, turn), (255, 255, 255)),
        (regular(11, 11, 8.9, 8, turn), (215, 30, 30)),
        (rounded_rect(5.0, 9.3, 17.0, 12.7, 0.6), (255, 255, 255)),
    ]


def emblem():
    """On 32x32: a navy tile; the white arrow is the caller's thread going on, the yellow one the
    worker that branches off it and runs beside it."""
    return [
        (rounded_rect(1, 1, 31, 31, 5), (0, 0, 128)),
        (stroke([(6, 10), (22, 10)], 3.2), (255, 255, 255)),
        (polygon([(20, 4.5), (28, 10), (20, 15.5)]), (255, 255, 255)),
        (stroke([(8, 10.5), (13, 21.5), (20, 21.5)], 3.2), (255, 255, 0)),
        (polygon([(19, 16), (27, 21.5), (19, 27)]), (255, 255, 0)),
    ]


# ---- sampling --------------------------------------------------------------------------------

def sample(layers, size, scale):
    """Per pixel: the colours of the topmost layer at each sample, None where none is."""
    step = 1.0 / SAMPLES
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            hits = []
            for j in range(SAMPLES):
                for i in range(SAMPLES):
                    px, py = (x + (i + 0.5) * step) * scale, (y + (j + 0.5) * step) * scale
                    colour = None
                    for shape, c in layers:
                        if shape(px, py):
                            colour = c
                    hits.append(colour)
            row.append(hits)
        pixels.append(row)
    return pixels


def blended(hits):
    """RGB blended over the caption grey, or None where the pixel is mostly empty."""
    covered = [c for c in hits if c is not None]
    if len(covered) * 3 < len(hits):
        return None
    n = len(hits)
    return tuple(round((sum(c[k] for c in covered) + CAPTION_GREY[k] * (n - len(covered))) / n) for k in range(3))


def majority(hits):
    """The palette index most samples show, or None where most samples are empty."""
    counts = {}
    for c in hits:
        counts[c] = counts.get(c, 0) + 1
    colour = max(counts, key=lambda c: (counts[c], c is not None))
    return None if colour is None else VGA.index(colour)


# ---- .ico images -----------------------------------------------------------------------------

def padded(row):
    return row + bytes(-len(row) % 4)


def and_mask(opaque, size):
    rows = []
    for y in reversed(range(size)):
        bits = 0
        for x in range(size):
            bits = bits << 1 | (0 if opaque[y][x] else 1)
        bits <<= -size % 8
        rows.append(padded(bits.to_bytes((size + 7) // 8, "big")))
    return b"".join(rows)


def image_24(rgb, size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in reversed(range(size)):
        rows.append(padded(b"".join(bytes((c[2], c[1], c[0])) if c else bytes(3) for c in rgb[y])))
    opaque = [[c is not None for c in row] for row in rgb]
    return header + b"".join(rows) + and_mask(opaque, size)


def image_4(indices, size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA)
    rows = []
    for y in reversed(range(size)):
        values = [i or 0 for i in indices[y]]
        rows.append(padded(bytes(values[x] << 4 | values[x + 1] for x in range(0, size, 2))))
    opaque = [[i is not None for i in row] for row in indices]
    return header + palette + b"".join(rows) + and_mask(opaque, size)


def ico(images):
    """images: (size, colour count, bits per pixel, bytes) for each image."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, colours, bits, data in images:
        out += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    return out + b"".join(data for *_, data in images)


# ---- previews --------------------------------------------------------------------------------

def png(path, rgb, size, zoom=8):
    """The icon enlarged, transparent pixels in a checkerboard."""
    raw = bytearray()
    for y in range(size * zoom):
        raw.append(0)
        for x in range(size * zoom):
            c = rgb[y // zoom][x // zoom]
            raw += bytes(c if c else ((235, 235, 235) if (x // 4 + y // 4) % 2 else (255, 255, 255)))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data
                                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size * zoom, size * zoom, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    preview = sys.argv[sys.argv.index("--preview") + 1] if "--preview" in sys.argv else None
    if preview:
        os.makedirs(preview, exist_ok=True)

    for name, picture in [("launch", launch), ("completion", completion), ("exception", exception),
                          ("wait", wait), ("abort", abort)]:
        rgb = [[blended(hits) for hits in row] for row in sample(picture(), 22, 1.0)]
        with open(os.path.join(HERE, name + ".ico"), "wb") as f:
            f.write(ico([(22, 0, 24, image_24(rgb, 22))]))
        if preview:
            png(os.path.join(preview, name + ".png"), rgb, 22)

    images = []
    for size in (32, 16):
        indices = [[majority(hits) for hits in row] for row in sample(emblem(), size, 32 / size)]
        images.append((size, 16, 4, image_4(indices, size)))
        if preview:
            rgb = [[VGA[i] if i is not None else None for i in row] for row in indices]
            png(os.path.join(preview, "tandro_demo-%d.png" % size), rgb, size)
    with open(os.path.join(HERE, "tandro_demo.ico"), "wb") as f:
        f.write(ico(images))


if __name__ == "__main__":
    main()
