#!/usr/bin/python3
"""Draws the desktop icon once, as a scalable SVG, and renders the hicolor PNG sizes from it.

    /usr/bin/python3 tools/assets/make_icon.py assets/desktop/icons

Output: scalable/org.korvelt.Velmora.svg and NxN/org.korvelt.Velmora.png for N in 16, 32,
48, 64, 128, 256 (rendered by rsvg-convert, package librsvg2-bin). The picture is the game's
program icon (make_glyphs.py): three pieces stacked in a 4 x 4 grid of bevelled gems, each
gem drawn with the facets, rim, face gradient and glare of make_figures.draw_cell, so every
size shows the same icon the window carries.
"""
import subprocess
import sys
from pathlib import Path

from make_glyphs import ICON_COLOURS, ICON_ROWS

NAME = "org.korvelt.Velmora"
SIZES = [16, 32, 48, 64, 128, 256]
CELL = 8  # the grid in SVG units: 4 cells of 8 make the 32-unit view box
BEVEL = 0.20
RIM = 0.045


def mix(c, target, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c, target))


def hex_colour(c):
    return "#%02x%02x%02x" % c


def gem(i, j, base, gradient_id):
    """One gem in the unit square, placed at grid cell (i, j)."""
    white, black = (255, 255, 255), (0, 0, 0)
    b, e = BEVEL, 1 - BEVEL
    facets = [
        ("0,0 1,0 %g,%g %g,%g" % (e, b, b, b), mix(base, white, 0.60)),  # top
        ("0,0 %g,%g %g,%g 0,1" % (b, b, b, e), mix(base, white, 0.32)),  # left
        ("1,0 1,1 %g,%g %g,%g" % (e, e, e, b), mix(base, black, 0.30)),  # right
        ("0,1 %g,%g %g,%g 1,1" % (b, e, e, e), mix(base, black, 0.50)),  # bottom
    ]
    parts = ['<g transform="translate(%d %d) scale(%d)">' % (i * CELL, j * CELL, CELL)]
    for points, colour in facets:
        parts.append('<polygon points="%s" fill="%s"/>' % (points, hex_colour(colour)))
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="url(#%s)"/>'
                 % (b, b, e - b, e - b, gradient_id))
    parts.append('<rect x="%g" y="%g" width="%g" height="%g" fill="url(#glare)"/>'
                 % (b, b, e - b, e - b))
    inner = 1 - RIM
    parts.append('<path fill-rule="evenodd" fill="%s" d="M0,0H1V1H0Z M%g,%gV%gH%gV%gZ"/>'
                 % (hex_colour(mix(base, black, 0.72)), RIM, RIM, inner, inner, RIM))
    parts.append("</g>")
    return "".join(parts)


def face_gradient(gradient_id, base):
    """The inner face: lighter at its top edge, darker at its bottom edge."""
    white, black = (255, 255, 255), (0, 0, 0)
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            "</linearGradient>"
            % (gradient_id, hex_colour(mix(base, white, 0.30)), hex_colour(mix(base, black, 0.18))))


def glare():
    """A soft white spot over the face's upper left: (1 - r^2 / 0.02)^2 * 0.55 of white."""
    radius = 0.02 ** 0.5
    stops = []
    for k in range(5):
        t = k / 4
        stops.append('<stop offset="%g" stop-color="#ffffff" stop-opacity="%.3f"/>'
                     % (t, (1 - t * t) ** 2 * 0.55))
    # In the face rectangle's own box (0.2 .. 0.8), the centre (0.38, 0.34) and the radius.
    span = 1 - 2 * BEVEL
    return ('<radialGradient id="glare" cx="%.4f" cy="%.4f" r="%.4f">%s</radialGradient>'
            % ((0.38 - BEVEL) / span, (0.34 - BEVEL) / span, radius / span, "".join(stops)))


def svg():
    defs = [glare()]
    body = []
    for key, base in sorted(ICON_COLOURS.items()):
        defs.append(face_gradient("face" + key, base))
    for j, row in enumerate(ICON_ROWS):
        for i, ch in enumerate(row):
            if ch in ICON_COLOURS:
                body.append(gem(i, j, ICON_COLOURS[ch], "face" + ch))
    size = CELL * len(ICON_ROWS)
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            "<title>Velmora</title>\n<defs>%s</defs>\n%s\n</svg>\n"
            % (size, size, size, size, "".join(defs), "\n".join(body)))


def main():
    out = Path(sys.argv[1])
    scalable = out / "scalable" / (NAME + ".svg")
    scalable.parent.mkdir(parents=True, exist_ok=True)
    scalable.write_text(svg())
    for n in SIZES:
        png = out / ("%dx%d" % (n, n)) / (NAME + ".png")
        png.parent.mkdir(parents=True, exist_ok=True)
        subprocess.run(["rsvg-convert", "--width", str(n), "--height", str(n),
                        "--output", str(png), str(scalable)], check=True)


if __name__ == "__main__":
    main()
