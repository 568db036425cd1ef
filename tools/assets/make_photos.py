#!/usr/bin/python3
"""Makes the ten level pictures: portrait crops of free-licensed photographs.

The photographs come from two Debian wallpaper packages, fetched without installing them:

    mkdir /tmp/wp && cd /tmp/wp
    apt-get download mate-backgrounds plasma-workspace-wallpapers
    for d in *.deb; do dpkg-deb -x "$d" .; done
    /usr/bin/python3 tools/assets/make_photos.py /tmp/wp assets/photos

Each crop is chosen so that the picture reads well while it is uncovered band by band from
the top down. Output: 300 x 550 baseline JFIF, 96 dpi, quality 85.
"""
import sys
from pathlib import Path

from PIL import Image

WIDTH, HEIGHT = 300, 550
MATE = "usr/share/backgrounds/mate/nature"
PLASMA = "usr/share/wallpapers"

# level file, source file, horizontal centre of the crop (0..1 of the width),
# crop height as a share of the source height, vertical centre (0..1 of the height)
PHOTOS = [
    ("level01.jpg", f"{MATE}/YellowFlower.jpg", 0.80, 1.00, 0.50),
    ("level02.jpg", f"{MATE}/LadyBird.jpg", 0.60, 1.00, 0.50),
    ("level03.jpg", f"{PLASMA}/EveningGlow/contents/images/2560x1600.jpg", 0.30, 1.00, 0.50),
    ("level04.jpg", f"{PLASMA}/ColorfulCups/contents/images/2560x1600.jpg", 0.50, 1.00, 0.50),
    ("level05.jpg", f"{MATE}/Garden.jpg", 0.72, 1.00, 0.50),
    ("level06.jpg", f"{PLASMA}/Kite/contents/images/2560x1600.jpg", 0.75, 1.00, 0.50),
    ("level07.jpg", f"{PLASMA}/FallenLeaf/contents/images/2560x1600.jpg", 0.72, 1.00, 0.50),
    ("level08.jpg", f"{MATE}/Aqua.jpg", 0.70, 1.00, 0.50),
    ("level09.jpg", f"{MATE}/RainDrops.jpg", 0.40, 1.00, 0.50),
    ("level10.jpg", f"{MATE}/Dune.jpg", 0.55, 1.00, 0.50),
]


def crop(img, cx, share, cy):
    w, h = img.size
    ch = h * share
    cw = ch * WIDTH / HEIGHT
    left = min(max(cx * w - cw / 2, 0), w - cw)
    top = min(max(cy * h - ch / 2, 0), h - ch)
    box = (round(left), round(top), round(left + cw), round(top + ch))
    return img.crop(box).resize((WIDTH, HEIGHT), Image.LANCZOS)


def main():
    src, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for name, path, cx, share, cy in PHOTOS:
        img = Image.open(src / path).convert("RGB")
        pic = crop(img, cx, share, cy)
        pic.save(out / name, "JPEG", quality=85, dpi=(96, 96), progressive=False,
                 optimize=True)


if __name__ == "__main__":
    main()
