#!/usr/bin/env python3
"""Writes example.ico: one 32x32 32-bit image, a blue disc with a white bar across it."""
import struct
import sys

SIZE = 32


def pixel(x, y):
    """BGRA of the pixel at column x, row y (row 0 at the top)."""
    dx, dy = x - 15.5, y - 15.5
    if dx * dx + dy * dy > 15.5 * 15.5:
        return (0, 0, 0, 0)
    if 13 <= y <= 18 and 6 <= x <= 25:
        return (255, 255, 255, 255)
    return (200, 90, 20, 255)


def image():
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    # Rows bottom-up, then an all-zero AND mask (alpha decides), each row padded to 4 bytes.
    colour = b"".join(bytes(pixel(x, y)) for y in reversed(range(SIZE)) for x in range(SIZE))
    mask = bytes(SIZE * 4)
    return header + colour + mask


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "example.ico"
    data = image()
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(data), 6 + 16)
    with open(out, "wb") as f:
        f.write(directory + entry + data)


if __name__ == "__main__":
    main()
