#!/usr/bin/python3
"""Makes the toolbar glyphs from the public-domain Tango icon theme, and draws the program
icon.

    mkdir /tmp/tango && cd /tmp/tango && apt-get download tango-icon-theme
    dpkg-deb -x tango-icon-theme_*.deb .
    /usr/bin/python3 tools/assets/make_glyphs.py /tmp/tango assets/glyphs

Output: 16 x 16 glyphs and a 32 x 32 icon as 32-bit BMP with alpha. Alpha is made binary (0
or 255): the toolbar keys its glyphs in or out, and a half-covered pixel drawn at full
strength would otherwise show a fringe.
"""
import sys
from pathlib import Path

import numpy as np
from PIL import Image

from bmp32 import write_bmp32
from make_figures import SS, draw_cell

TANGO = "usr/share/icons/Tango/16x16"
GLYPHS = [
    ("GlRunning.bmp", "actions/media-playback-pause.png"),
    ("GlPaused.bmp", "actions/media-playback-start.png"),
    ("GlSoundOn.bmp", "status/audio-volume-high.png"),
    ("GlSoundOff.bmp", "status/audio-volume-muted.png"),
    ("Start.bmp", "actions/document-new.png"),
    ("FullScreen.bmp", "actions/view-fullscreen.png"),
    ("Help.bmp", "apps/help-browser.png"),
    ("Exit.bmp", "actions/system-log-out.png"),
]

# The icon: three pieces stacked in a 4 x 4 grid of 8-pixel gems.
ICON_ROWS = ["..M.", ".MMM", "GG.C", "GGCC"]
ICON_COLOURS = {"M": (205, 70, 210), "G": (240, 205, 45), "C": (45, 205, 215)}


def binary_alpha(img):
    a = np.asarray(img.convert("RGBA")).copy()
    a[..., 3] = np.where(a[..., 3] >= 128, 255, 0)
    a[a[..., 3] == 0] = 0
    return Image.fromarray(a, "RGBA")


def draw_icon():
    size, cell = 32, 8
    big = size * SS
    rgb = np.zeros((big, big, 3), np.float32)
    cov = np.zeros((big, big), np.float32)
    for j, row in enumerate(ICON_ROWS):
        for i, ch in enumerate(row):
            if ch in ICON_COLOURS:
                draw_cell(rgb, cov, i * cell * SS, j * cell * SS, ICON_COLOURS[ch], cell * SS)
    cnt = cov.reshape(size, SS, size, SS).sum(axis=(1, 3))
    colour = (rgb * cov[..., None]).reshape(size, SS, size, SS, 3).sum(axis=(1, 3))
    colour = colour / np.maximum(cnt, 1)[..., None]
    out = np.zeros((size, size, 4), np.uint8)
    out[..., :3] = np.clip(np.rint(colour), 0, 255)
    out[..., 3] = np.where(cnt >= SS * SS / 2, 255, 0)
    out[out[..., 3] == 0] = 0
    return Image.fromarray(out, "RGBA")


def main():
    src, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for name, path in GLYPHS:
        img = Image.open(src / TANGO / path)
        assert img.size == (16, 16), path
        write_bmp32(out / name, binary_alpha(img))
    write_bmp32(out / "Icon.bmp", draw_icon())


if __name__ == "__main__":
    main()
