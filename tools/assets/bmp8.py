"""Writes 8-bit palette BMP files, the form in which the game keeps its figures: a figure
has about a hundred colours, so a palette holds them exactly at a third of the bytes of
24-bit pixels, and the game carries its assets in its own program file.

    /usr/bin/python3 tools/assets/bmp8.py FILE.bmp...

rewrites each uncompressed 24-bit BMP given in place, with the same pixels."""
import struct
import sys


def read_bmp24(path):
    """The (width, height, rows of (r, g, b) top row first) of an uncompressed 24-bit BMP."""
    data = open(path, "rb").read()
    off = struct.unpack_from("<I", data, 10)[0]
    w, h, planes, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0 or planes != 1:
        raise SystemExit(f"{path}: not an uncompressed 24-bit BMP")
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(abs(h)):
        at = off + y * stride
        rows.append([(data[at + 3 * x + 2], data[at + 3 * x + 1], data[at + 3 * x])
                     for x in range(w)])
    if h > 0:
        rows.reverse()  # stored bottom-up
    return w, abs(h), rows


def write_bmp8(path, w, h, rows):
    colours = sorted({c for row in rows for c in row})
    if len(colours) > 256:
        raise SystemExit(f"{path}: {len(colours)} colours do not fit a palette")
    index = {c: i for i, c in enumerate(colours)}
    stride = (w + 3) & ~3
    pixels = b"".join(bytes(index[c] for c in row) + bytes(stride - w) for row in reversed(rows))
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    off = 14 + 40 + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", off + len(pixels), 0, 0, off)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(pixels), 3780, 3780,
                       len(colours), 0)
    with open(path, "wb") as f:
        f.write(file_header + info + palette + pixels)


def main(paths):
    for path in paths:
        w, h, rows = read_bmp24(path)
        write_bmp8(path, w, h, rows)


if __name__ == "__main__":
    main(sys.argv[1:])
