#!/usr/bin/python3
"""Draws the seven figures Fig1 to Fig7: the seven piece shapes as bevelled, gem-like blocks.

    /usr/bin/python3 tools/assets/make_figures.py assets/figures

Output: 100 x 100 8-bit palette BMP (a figure has about a hundred colours, kept exactly: see
bmp8.py) on pure black, which the game keys out as transparent. Edges are hard (each pixel is
either figure or key) so no dark halo shows when the figure is turned and scaled over other
content; no figure pixel is pure black.
"""
import sys
from pathlib import Path

import numpy as np
from PIL import Image

import bmp8

SIZE = 100
CELL = 24
SS = 8  # supersampling factor

# The shapes, top row first, in the game's kind order, with the kinds' colours brightened.
FIGURES = [
    (["X", "X", "X", "X"], (70, 205, 80)),
    (["XX", "XX"], (240, 205, 45)),
    (["XX", "X.", "X."], (225, 55, 55)),
    (["XX", ".X", ".X"], (205, 70, 210)),
    (["XX.", ".XX"], (45, 135, 225)),
    ([".XX", "XX."], (45, 205, 215)),
    (["XXX", ".X."], (175, 180, 195)),
]


def mix(c, target, t):
    return tuple(a + (b - a) * t for a, b in zip(c, target))


def draw_cell(rgb, cov, x0, y0, base, s=CELL * SS):
    """Paints one bevelled cell of s supersampled pixels with its top-left corner at (x0, y0)."""
    yy, xx = np.mgrid[0:s, 0:s].astype(np.float32)
    u = (xx + 0.5) / s  # 0..1 across the cell
    v = (yy + 0.5) / s
    white, black = (255, 255, 255), (0, 0, 0)
    out = np.zeros((s, s, 3), np.float32)
    bevel = 0.20
    rim = 0.045
    # Which facet each point lies on: the nearest edge within the bevel band.
    d_top, d_left, d_right, d_bottom = v, u, 1 - u, 1 - v
    dmin = np.minimum(np.minimum(d_top, d_bottom), np.minimum(d_left, d_right))
    face = dmin >= bevel
    # The inner face: a soft vertical gradient with a glare across its upper left.
    t = np.clip((v - bevel) / (1 - 2 * bevel), 0, 1)
    top_c = np.array(mix(base, white, 0.30), np.float32)
    bot_c = np.array(mix(base, black, 0.18), np.float32)
    inner = top_c * (1 - t[..., None]) + bot_c * t[..., None]
    glare = np.clip(1 - ((u - 0.38) ** 2 + (v - 0.34) ** 2) / 0.02, 0, 1) ** 2 * 0.55
    inner = inner + (255 - inner) * glare[..., None]
    out[face] = inner[face]
    facets = [
        (d_top, mix(base, white, 0.60)),
        (d_left, mix(base, white, 0.32)),
        (d_right, mix(base, black, 0.30)),
        (d_bottom, mix(base, black, 0.50)),
    ]
    for d, colour in facets:
        sel = (~face) & (d == dmin)
        out[sel] = np.array(colour, np.float32)
    # A dark rim outlines every gem so neighbouring cells and the background stay apart.
    edge = dmin < rim
    out[edge] = np.array(mix(base, black, 0.72), np.float32)
    rgb[y0:y0 + s, x0:x0 + s] = out
    cov[y0:y0 + s, x0:x0 + s] = 1.0


def draw_figure(rows, base):
    big = SIZE * SS
    rgb = np.zeros((big, big, 3), np.float32)
    cov = np.zeros((big, big), np.float32)
    h, w = len(rows), len(rows[0])
    ox = (SIZE - w * CELL) * SS // 2
    oy = (SIZE - h * CELL) * SS // 2
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch == "X":
                draw_cell(rgb, cov, ox + i * CELL * SS, oy + j * CELL * SS, base)
    # Average the colour over the covered subpixels only, then key by coverage.
    cov_s = cov.reshape(SIZE, SS, SIZE, SS).mean(axis=(1, 3))
    rgb_sum = (rgb * cov[..., None]).reshape(SIZE, SS, SIZE, SS, 3).sum(axis=(1, 3))
    cnt = cov.reshape(SIZE, SS, SIZE, SS).sum(axis=(1, 3))
    colour = rgb_sum / np.maximum(cnt, 1)[..., None]
    pixels = np.clip(np.rint(colour), 1, 255).astype(np.uint8)
    pixels[cov_s < 0.5] = 0
    return Image.fromarray(pixels, "RGB")


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for k, (rows, base) in enumerate(FIGURES, start=1):
        path = out / f"Fig{k}.bmp"
        draw_figure(rows, base).save(path, "BMP")
        bmp8.main([str(path)])


if __name__ == "__main__":
    main()
