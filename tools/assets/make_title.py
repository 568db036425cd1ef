#!/usr/bin/python3
"""Draws the title logo: the name set large in gold with a bevel, an outline and a shadow,
over a dark glow that fades to the black of the title screen at the edges, with a row of
the seven block colours beneath.

    /usr/bin/python3 tools/assets/make_title.py assets/title/Title.jpg

Font: DejaVu Serif Bold (Debian package fonts-dejavu-core). Output: 403 x 254 baseline
JFIF JPEG, 96 dpi.
"""
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

W, H = 403, 254
SS = 4
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
TEXT = "Velmora"
BLOCKS = [(70, 205, 80), (240, 205, 45), (225, 55, 55), (205, 70, 210), (45, 135, 225),
          (45, 205, 215), (175, 180, 195)]


def text_mask(size):
    """The name as a supersampled coverage mask, centred a little above the middle."""
    font = ImageFont.truetype(FONT, size * SS)
    mask = Image.new("L", (W * SS, H * SS), 0)
    d = ImageDraw.Draw(mask)
    l, t, r, b = d.textbbox((0, 0), TEXT, font=font)
    x = (W * SS - (r - l)) // 2 - l
    y = int(H * SS * 0.42) - (b - t) // 2 - t
    d.text((x, y), TEXT, font=font, fill=255)
    return mask


def main():
    out = sys.argv[1]
    big_w, big_h = W * SS, H * SS
    yy, xx = np.mgrid[0:big_h, 0:big_w].astype(np.float32)

    # A deep blue glow in the middle that fades to black at every edge.
    r = np.sqrt(((xx - big_w / 2) / (big_w * 0.55)) ** 2 + ((yy - big_h * 0.45) / (big_h * 0.6)) ** 2)
    glow = np.clip(1 - r, 0, 1) ** 1.6
    bg = np.stack([glow * 20, glow * 38, glow * 85], axis=-1)

    mask = text_mask(84)
    m = np.asarray(mask, np.float32) / 255

    # Shadow: the mask blurred and moved down to the right.
    shadow = np.asarray(mask.filter(ImageFilter.GaussianBlur(5 * SS)), np.float32) / 255
    shadow = np.roll(np.roll(shadow, 4 * SS, axis=0), 4 * SS, axis=1)
    img = bg * (1 - 0.85 * shadow[..., None])

    # Outline: the mask grown by a few pixels, in a dark bronze.
    grown = np.asarray(mask.filter(ImageFilter.MaxFilter(4 * SS + 1)), np.float32) / 255
    outline = np.array([40, 22, 6], np.float32)
    img = img * (1 - grown[..., None]) + outline * grown[..., None]

    # Fill: a gold gradient from pale at the top of the letters to deep amber at the bottom.
    ys = np.where(m > 0.5)[0]
    top, bottom = ys.min(), ys.max()
    t = np.clip((yy - top) / (bottom - top), 0, 1)[..., None]
    pale, mid, deep = (np.array(c, np.float32) for c in ((255, 246, 190), (250, 196, 60), (190, 90, 20)))
    fill = np.where(t < 0.5, pale + (mid - pale) * (t / 0.5), mid + (deep - mid) * ((t - 0.5) / 0.5))

    # Bevel: light from the upper left on the slope of the blurred mask.
    height = np.asarray(mask.filter(ImageFilter.GaussianBlur(2.2 * SS)), np.float32) / 255
    gy, gx = np.gradient(height)
    shade = -(gx + gy) * SS * 6.0
    fill = fill + np.where(shade[..., None] > 0, (255 - fill) * np.clip(shade, 0, 1)[..., None],
                           fill * np.clip(shade, -1, 0)[..., None] * 0.8)
    img = img * (1 - m[..., None]) + fill * m[..., None]

    # A thin shine line across the upper third of the letters.
    shine = np.clip(1 - np.abs(t[..., 0] - 0.3) / 0.06, 0, 1) * 0.35 * m
    img = img + (255 - img) * shine[..., None]

    # The seven block colours in a row beneath the name.
    cell, gap = 14 * SS, 5 * SS
    row_w = 7 * cell + 6 * gap
    x0 = (big_w - row_w) // 2
    y0 = int(big_h * 0.78)
    for k, c in enumerate(BLOCKS):
        x = x0 + k * (cell + gap)
        base = np.array(c, np.float32)
        img[y0:y0 + cell, x:x + cell] = base * 0.35
        b = 2 * SS
        img[y0 + b:y0 + cell - b, x + b:x + cell - b] = base
        img[y0 + b:y0 + b + 2 * SS, x + b:x + cell - b] = base + (255 - base) * 0.5

    small = Image.fromarray(np.clip(np.rint(img), 0, 255).astype(np.uint8), "RGB")
    small = small.resize((W, H), Image.LANCZOS)
    small.save(out, "JPEG", quality=90, dpi=(96, 96), progressive=False, optimize=True)


if __name__ == "__main__":
    main()
