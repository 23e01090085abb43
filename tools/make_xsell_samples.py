#!/usr/bin/env python3
"""Writes the sample cross-sell page data under data/assets/xsell/: the
description "xsell.xml" with two games, a site link and the two free texts,
and the pictures the page shows: its 600 x 420 backdrop, for each game a
160 x 100 picture and the two other states of its button (lighter when the
pointer is over it, darker while pressed), and a 120 x 40 site logo. The
page that places them is scripts/xsell_page.lua.

Run from anywhere: python3 tools/make_xsell_samples.py
"""
import os

from make_texture_samples import png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets", "xsell")

XML = """<?xml version="1.0"?>
<xsell>
  <gameinfo description="Clockwork Garden: wind up the flowers before the frost comes."
            linktext="Visit the garden" link="https://example.org/games/clockwork-garden"/>
  <gameinfo description="Lantern Bay: light the harbour for the ships lost in the fog."
            linktext="Visit the bay" link="https://example.org/games/lantern-bay"/>
  <sitelink link="https://example.org/games"/>
  <centertext text1="More games" text2="from the makers of this one"/>
</xsell>
"""


def shade(colour, factor):
    return tuple(min(255, int(c * factor)) for c in colour)


def game_picture(ground, figure, disc):
    """A framed picture: a ground colour with a disc (disc=True) or a
    diamond in the figure colour, so the two games differ by shape too."""
    width, height = 160, 100
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            frame = x < 4 or y < 4 or x >= width - 4 or y >= height - 4
            dx, dy = x - width / 2 + 0.5, y - height / 2 + 0.5
            inside = dx * dx + dy * dy <= 34 * 34 if disc else abs(dx) + abs(dy) <= 38
            colour = (250, 250, 250) if frame else figure if inside else ground
            row += bytes(colour + (255,))
        rows.append(bytes(row))
    return width, height, rows


def tinted(picture, factor):
    width, height, rows = picture
    out = []
    for row in rows:
        pixels = [tuple(row[i:i + 4]) for i in range(0, len(row), 4)]
        out.append(b"".join(bytes(shade(p[:3], factor) + (p[3],)) for p in pixels))
    return width, height, out


def site_logo():
    """Three coloured bars on a dark ground."""
    width, height = 120, 40
    bars = [(220, 80, 60), (240, 200, 60), (70, 170, 220)]
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            colour = (30, 30, 40)
            if 8 <= y < 32 and 10 <= x < 110 and (x - 10) % 35 < 28:
                colour = bars[(x - 10) // 35]
            row += bytes(colour + (255,))
        rows.append(bytes(row))
    return width, height, rows


def backdrop():
    """A dark page with a light rim and a band under the free texts."""
    width, height = 600, 420
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            if x < 3 or y < 3 or x >= width - 3 or y >= height - 3:
                colour = (235, 215, 150)
            elif y < 84:
                colour = (70, 80, 120)
            else:
                colour = (34, 40, 62)
            row += bytes(colour + (255,))
        rows.append(bytes(row))
    return width, height, rows


def write(name, picture):
    width, height, rows = picture
    with open(os.path.join(ROOT, name), "wb") as f:
        f.write(png(width, height, rows))


def main():
    os.makedirs(ROOT, exist_ok=True)
    with open(os.path.join(ROOT, "xsell.xml"), "w") as f:
        f.write(XML)
    games = {
        "game1": game_picture((60, 140, 70), (250, 210, 60), True),
        "game2": game_picture((30, 60, 130), (250, 160, 40), False),
    }
    for name, picture in games.items():
        write(name + ".png", picture)
        write(name + "_over.png", tinted(picture, 1.25))
        write(name + "_down.png", tinted(picture, 0.7))
    write("sitelogo.png", site_logo())
    write("backdrop.png", backdrop())


if __name__ == "__main__":
    main()
