#!/usr/bin/env python3
"""Writes the placeholder art of the fixture room under data/assets/fixture/:
a room (wall, floor, window with a curtain in three states, a door shut and
open, a clock with its pendulum, a fish bowl, a lamp, a candle, a poster, a
scrolling sign, a television), the objects a player looks for (cup, vase,
key, book, apple, a can, a telephone, a gadget part) and the HUD
(fixture/hud/). The description that places them, fixture/description.lua,
is committed beside them.

Every shape is flat colour on transparent ground, so that hit tests and
pixel probes can tell each item by its colour and its holes.

Run from anywhere: python3 tools/make_item_samples.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fx_samples import png  # noqa: E402  (the PNG writer of the sample effects)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets", "fixture")
CLEAR = (0, 0, 0, 0)

WALL = (225, 210, 170, 255)
FLOOR = (120, 80, 50, 255)
SKIRTING = (90, 60, 40, 255)


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1


def room(x, y):
    if y < 420:
        return WALL
    return SKIRTING if y < 430 else FLOOR


def window(x, y):
    frame = x < 8 or x >= 152 or y < 8 or y >= 112 or abs(x - 80) < 4 or abs(y - 60) < 4
    return (240, 240, 240, 255) if frame else (120, 180, 240, 255)


def curtain(cover):
    """Red drapes from both sides covering `cover` of the width in all."""
    edge = 80 * cover

    def pixel(x, y):
        return (180, 40, 50, 255) if x < edge or x >= 160 - edge else CLEAR
    return pixel


def door_closed(x, y):
    if inside_ellipse(x, y, 100, 140, 7, 7):
        return (220, 190, 60, 255)
    return (140, 90, 40, 255)


def door_open(x, y):
    return (140, 90, 40, 255) if x < 20 else (40, 30, 20, 255)


def clock(x, y):
    if not inside_ellipse(x, y, 32, 32, 32, 32):
        return CLEAR
    if not inside_ellipse(x, y, 32, 32, 28, 28):
        return (60, 60, 60, 255)
    hand = (abs(x + 0.5 - 32) < 1.5 and 12 < y < 33) or (abs(y + 0.5 - 32) < 1.5 and 31 < x < 48)
    return (20, 20, 20, 255) if hand else (250, 250, 240, 255)


def pendulum(x, y):
    if inside_ellipse(x, y, 6, 54, 6, 6):
        return (200, 170, 60, 255)
    return (180, 150, 50, 255) if abs(x + 0.5 - 6) < 1.5 and y < 50 else CLEAR


def fishbowl(x, y):
    if not inside_ellipse(x, y, 48, 44, 48, 36):
        return CLEAR
    return (90, 160, 220, 160) if y > 24 else (190, 220, 240, 110)


def fish(x, y):
    if inside_ellipse(x, y, 10, 7, 10, 6):
        return (250, 140, 30, 255)
    return (250, 110, 20, 255) if x >= 18 and abs(y + 0.5 - 7) <= (x - 17) else CLEAR


def lamp(x, y):
    if y < 40:
        half = 12 + y * 0.3
        return (250, 230, 150, 255) if abs(x + 0.5 - 24) < half else CLEAR
    if y >= 88:
        return (70, 70, 70, 255) if abs(x + 0.5 - 24) < 16 else CLEAR
    return (70, 70, 70, 255) if abs(x + 0.5 - 24) < 2 else CLEAR


def candle(x, y):
    if y < 12:
        return (255, 200, 60, 255) if inside_ellipse(x, y, 8, 7, 3, 6) else CLEAR
    return (245, 245, 230, 255) if 3 <= x < 13 else CLEAR


def poster(x, y):
    border = x < 6 or x >= 174 or y < 6 or y >= 114
    return (230, 200, 80, 255) if border else (60, 90, 140, 255)


def sign(x, y):
    return (250, 220, 0, 255) if (x // 20) % 2 == 0 else (30, 30, 30, 255)


def sign_frame(x, y):
    inner = 6 <= x < 214 and 4 <= y < 28
    return CLEAR if inner else (50, 50, 50, 255)


def television(x, y):
    screen = 8 <= x < 64 and 8 <= y < 52
    return CLEAR if screen else (40, 40, 40, 255)


def noise(seed):
    rnd = random.Random(seed)
    values = [rnd.randrange(60, 220) for _ in range(64 * 64)]

    def pixel(x, y):
        v = values[y * 64 + x]
        return (v, v, v, 255)
    return pixel


def star(x, y):
    dx, dy = x + 0.5 - 20, y + 0.5 - 20
    r = math.hypot(dx, dy)
    # Five points, one straight up.
    angle = math.atan2(dy, dx) + math.pi / 2
    limit = 8 + 11 * (0.5 + 0.5 * math.cos(5 * angle)) ** 2
    return (250, 210, 40, 255) if r <= limit else CLEAR


def sparkle(x, y):
    d = math.hypot(x + 0.5 - 12, y + 0.5 - 12)
    return (255, 255, 255, int(255 * (1 - d / 12))) if d < 12 else CLEAR


def cup(x, y):
    if 4 <= x < 30 and 6 <= y < 30:
        return (230, 230, 255, 255)
    ring = inside_ellipse(x, y, 32, 17, 8, 8) and not inside_ellipse(x, y, 32, 17, 4, 4)
    return (230, 230, 255, 255) if ring and x >= 30 else CLEAR


def vase(x, y):
    half = 6 if y < 12 else 14 - abs(y - 34) * 0.3
    return (70, 140, 120, 255) if abs(x + 0.5 - 15) < half else CLEAR


def key(x, y):
    if inside_ellipse(x, y, 8, 8, 8, 8):
        return CLEAR if inside_ellipse(x, y, 8, 8, 3, 3) else (200, 170, 40, 255)
    shaft = 14 <= x and 6 <= y < 10
    tooth = x >= 26 and 10 <= y < 14 and x % 4 < 2
    return (200, 170, 40, 255) if shaft or tooth else CLEAR


def book(x, y):
    if y >= 26:
        return (245, 240, 220, 255)
    return (150, 30, 30, 255)


def apple(x, y):
    if y < 6:
        return (90, 60, 20, 255) if abs(x + 0.5 - 14) < 1.5 else CLEAR
    return (200, 30, 30, 255) if inside_ellipse(x, y, 14, 17, 13, 11) else CLEAR


def can(x, y):
    return (40, 160, 220, 255) if y >= 2 or 4 <= x < 16 else CLEAR


def telephone(x, y):
    if 3 <= x < 19 and 6 <= y < 34:
        return (90, 200, 120, 255) if y < 20 else (30, 30, 30, 255)
    return (30, 30, 30, 255) if 0 <= y < 40 and 1 <= x < 21 and (y < 6 or y >= 34) else CLEAR


def gadget_part(x, y):
    d = math.hypot(x + 0.5 - 14, y + 0.5 - 14)
    teeth = d < 14 and math.cos(8 * math.atan2(y + 0.5 - 14, x + 0.5 - 14)) > 0
    if d < 4:
        return CLEAR
    return (150, 150, 170, 255) if d < 10 or teeth else CLEAR


def hud_bar(x, y):
    return (30, 40, 60, 230)


def button(fill):
    def pixel(x, y):
        border = x < 3 or x >= 87 or y < 3 or y >= 33
        return (230, 230, 240, 255) if border else fill
    return pixel


IMAGES = [
    ("bg.png", 800, 600, room),
    ("window.png", 160, 120, window),
    ("curtain_0.png", 160, 120, curtain(1.0)),
    ("curtain_1.png", 160, 120, curtain(0.6)),
    ("curtain_2.png", 160, 120, curtain(0.2)),
    ("door_closed.png", 120, 260, door_closed),
    ("door_open.png", 120, 260, door_open),
    ("clock.png", 64, 64, clock),
    ("pendulum.png", 12, 60, pendulum),
    ("fishbowl.png", 96, 80, fishbowl),
    ("fish.png", 24, 14, fish),
    ("lamp.png", 48, 96, lamp),
    ("candle.png", 16, 40, candle),
    ("poster.png", 180, 120, poster),
    ("sign.png", 400, 32, sign),
    ("sign_frame.png", 220, 32, sign_frame),
    ("tv.png", 72, 60, television),
    ("tv_noise.png", 64, 64, noise(7)),
    ("star.png", 40, 40, star),
    ("sparkle.png", 24, 24, sparkle),
    ("cup.png", 40, 32, cup),
    ("vase.png", 30, 56, vase),
    ("key.png", 36, 16, key),
    ("book.png", 44, 32, book),
    ("apple.png", 28, 28, apple),
    ("can.png", 20, 36, can),
    ("telephone.png", 22, 40, telephone),
    ("gadget_part.png", 28, 28, gadget_part),
    ("hud/bar.png", 800, 60, hud_bar),
    ("hud/menu.png", 90, 36, button((70, 110, 170, 255))),
    ("hud/menuover.png", 90, 36, button((100, 150, 220, 255))),
]


def main():
    for name, w, h, pixel in IMAGES:
        path = os.path.join(ROOT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(w, h, pixel))


if __name__ == "__main__":
    main()
