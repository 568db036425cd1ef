"""Writes 32-bit BMP files with an alpha channel (BITMAPV4 header with bit-field masks), the
form in which the game keeps its glyphs and icon: any BMP reader that honours the masks
reads the transparency."""
import struct


def write_bmp32(path, img):
    """img: a PIL image in RGBA mode."""
    w, h = img.size
    px = img.tobytes()
    rows = []
    for y in range(h - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(w):
            r, g, b, a = px[(y * w + x) * 4:(y * w + x) * 4 + 4]
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header_size = 108
    off = 14 + header_size
    file_header = struct.pack("<2sIHHI", b"BM", off + len(pixels), 0, 0, off)
    info = struct.pack("<IiiHHIIiiII", header_size, w, h, 1, 32, 3, len(pixels), 3780, 3780, 0, 0)
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    cs_type = struct.pack("<I", 0x73524742)  # 'sRGB'
    rest = bytes(36 + 12)  # endpoints and gamma, unused with sRGB
    data = file_header + info + masks + cs_type + rest + pixels
    assert len(data) == off + len(pixels)
    with open(path, "wb") as f:
        f.write(data)
