#!/usr/bin/env python3
"""Writes the images of the controls tests: two icons, a bitmap, a cursor and a click sound.

Run from this folder; the outputs are committed beside it.
"""
import struct

RED = (255, 0, 0)
YELLOW = (255, 255, 0)
BLUE = (0, 0, 255)
GREEN = (0, 160, 0)
MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)


def dib(width, height, pixel, mask=None):
    """A 24-bit DIB image (bottom-up rows); with a mask, the AND rows of an icon follow and
    the header's height counts both."""
    stride = (width * 3 + 3) & ~3
    rows = b""
    for y in reversed(range(height)):
        row = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(width)))
        rows += row + b"\0" * (stride - len(row))
    and_rows = b""
    if mask:
        mask_stride = ((width + 31) // 32) * 4
        for y in reversed(range(height)):
            bits = bytearray(mask_stride)
            for x in range(width):
                if mask(x, y):
                    bits[x // 8] |= 0x80 >> (x % 8)
            and_rows += bytes(bits)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * (2 if mask else 1), 1, 24, 0,
                         len(rows) + len(and_rows), 0, 0, 0, 0)
    return header + rows + and_rows


def icon_file(kind, width, height, pixel, mask, hotspot=(0, 0)):
    image = dib(width, height, pixel, mask)
    planes, bits = (1, 24) if kind == 1 else hotspot
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, planes, bits, len(image), 6 + 16)
    return struct.pack("<HHH", 0, kind, 1) + entry + image


def square_icon(size, inset, core, hole=None):
    """Black and transparent outside the inset, red inside, yellow in the middle; with a
    hole, a transparent square in the yellow."""
    def inside(x, y, d):
        return d <= x < size - d and d <= y < size - d
    def transparent(x, y):
        return not inside(x, y, inset) or (hole is not None and inside(x, y, hole))
    def pixel(x, y):
        if transparent(x, y):
            return BLACK
        return YELLOW if inside(x, y, core) else RED
    return icon_file(1, size, size, pixel, transparent)


def picture():
    """24 x 16: magenta (transparent) around a green block with a blue centre."""
    def pixel(x, y):
        if 10 <= x < 14 and 6 <= y < 10:
            return BLUE
        return GREEN if 4 <= x < 20 and 2 <= y < 14 else MAGENTA
    image = dib(24, 16, pixel)
    return struct.pack("<HIHHI", 0x4D42, 14 + len(image), 0, 0, 14 + 40) + image


def cursor():
    """A 32 x 32 cross, hot spot in the middle."""
    def pixel(x, y):
        return BLACK
    def mask(x, y):
        return not (15 <= x <= 16 or 15 <= y <= 16)
    return icon_file(2, 32, 32, pixel, mask, hotspot=(16, 16))


def click():
    samples = bytes(128 + (40 if (i // 8) % 2 else -40) for i in range(800))
    fmt = struct.pack("<HHIIHH", 1, 1, 8000, 8000, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(samples)) + samples
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    outputs = {
        "square32.ico": square_icon(32, 4, 12),
        "square22.ico": square_icon(22, 2, 6, hole=9),
        "picture.bmp": picture(),
        "cross.cur": cursor(),
        "click.wav": click(),
    }
    for name, data in outputs.items():
        with open(name, "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
