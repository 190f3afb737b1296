#!/usr/bin/env python3
"""Writes caption.ico: one 22x22 24-bit image, a red square on an opaque white ground."""
import struct
import sys

SIZE = 22
ROW = (SIZE * 3 + 3) // 4 * 4  # colour rows are padded to 4 bytes
MASK_ROW = (SIZE + 31) // 32 * 4


def pixel(x, y):
    """BGR of the pixel at column x, row y (row 0 at the top)."""
    if 5 <= x < 17 and 5 <= y < 17:
        return (0, 0, 255)
    return (255, 255, 255)


def image():
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 24, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in reversed(range(SIZE)):
        row = b"".join(bytes(pixel(x, y)) for x in range(SIZE))
        rows.append(row + bytes(ROW - len(row)))
    # An all-zero AND mask: every pixel opaque.
    return header + b"".join(rows) + bytes(MASK_ROW * SIZE)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "caption.ico"
    data = image()
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 24, len(data), 6 + 16)
    with open(out, "wb") as f:
        f.write(directory + entry + data)


if __name__ == "__main__":
    main()
