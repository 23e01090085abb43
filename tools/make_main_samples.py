#!/usr/bin/env python3
"""Writes the placeholder art the game's start-up loads (data/assets/):

- images/cursor_sw.png and images/cursor_hw.png: the drawn and the
  hardware cursor, an arrow whose tip is at (5, 4), the hot spot, on
  transparent magenta (255, 0, 255), which the cursor drawing keys out;
- the textures the game keeps loaded for its whole run: the requester's
  frame (images/prop_top|middle|bottom_blue|orange.png, the "better" tops
  with a golden band, grandpa's portrait images/prop_grandpa.png), the
  overlays of the scene screen (images/*_overlay*.png; the far visits'
  pick-up overlay is dark, so that the taken object's white name reads on
  it) and the standard dialog button in its three states
  (buttons/stdbutton*.png).

Run from anywhere: python3 tools/make_main_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fx_samples import png  # noqa: E402  (the PNG writer of the sample effects)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets")
CLEAR = (0, 0, 0, 0)
CURSOR_KEY = (255, 0, 255, 0)
INK = (30, 30, 50, 255)
WHITE = (255, 255, 255, 255)
GOLD = (230, 180, 60, 255)
BLUE = (70, 110, 190, 255)
ORANGE = (230, 130, 50, 255)
PAPER = (250, 246, 230, 255)

# The requester's width (scripts/framed_dialog.lua): the hub's tutorials are
# centred at (600, 200), so it may be at most 400 px on the 800-px screen.
FRAME_WIDTH = 380
BORDER = 6

# The cursor's outline, clockwise from the tip at the hot spot.
ARROW = [(5, 4), (19, 18), (12.5, 18.5), (16.5, 26), (13.5, 27.5), (9.5, 20), (5, 24)]


def inside_polygon(points, x, y):
    hit = False
    for i in range(len(points)):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % len(points)]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def cursor(fill, outline):
    def pixel(x, y):
        cx, cy = x + 0.5, y + 0.5
        if inside_polygon(ARROW, cx, cy):
            near_edge = any(not inside_polygon(ARROW, cx + dx, cy + dy)
                            for dx, dy in ((1.2, 0), (-1.2, 0), (0, 1.2), (0, -1.2)))
            return outline if near_edge else fill
        return CURSOR_KEY
    return pixel


def rounded(x, y, w, h, r):
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r


def frame_top(colour, better):
    """The requester's top edge: rounded corners, a coloured title band and,
    for the better frame, a golden stripe."""
    h = 48

    def pixel(x, y):
        if not rounded(x, y, FRAME_WIDTH, 2 * h, 16):
            return CLEAR
        if not rounded(x - BORDER, y - BORDER, FRAME_WIDTH - 2 * BORDER, 2 * h, 12):
            return INK
        if better and 10 <= y < 16:
            return GOLD
        return colour if y < 40 else PAPER
    return pixel


def frame_middle(colour):
    def pixel(x, y):
        if x < BORDER or x >= FRAME_WIDTH - BORDER:
            return INK
        return colour if x < BORDER + 4 or x >= FRAME_WIDTH - BORDER - 4 else PAPER
    return pixel


def frame_bottom(colour):
    h = 24

    def pixel(x, y):
        # The lower half of a rounded rectangle twice as tall.
        if not rounded(x, y + h, FRAME_WIDTH, 2 * h, 16):
            return CLEAR
        if not rounded(x - BORDER, y + h, FRAME_WIDTH - 2 * BORDER, 2 * h - BORDER, 12):
            return INK
        return colour if y >= h - BORDER - 4 or x < BORDER + 4 or x >= FRAME_WIDTH - BORDER - 4 else PAPER
    return pixel


def grandpa(x, y):
    """A round face with glasses, a white moustache and a bald crown."""
    cx, cy = 48, 52
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    if d > 44:
        return CLEAR
    if d > 41:
        return INK
    for ex in (34, 62):
        e = math.hypot(x + 0.5 - ex, y + 0.5 - 46)
        if 8 <= e <= 10.5:
            return INK
        if e < 2.5:
            return INK
    if abs(y + 0.5 - 46) < 1.2 and 44 <= x <= 52:
        return INK
    if 62 <= y <= 70 and abs(x + 0.5 - cx) <= 18 - (y - 62):
        return WHITE
    if y < 20 and (x < 26 or x > 70):
        return (235, 235, 235, 255)
    return (240, 200, 170, 255)


def ring(colour, radius, width, size):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
        if abs(d - radius) <= width / 2:
            return colour
        return (colour[0], colour[1], colour[2], 60) if d < radius else CLEAR
    return pixel


def half_ring(colour, top):
    full = ring(colour, 70, 10, 160)

    def pixel(x, y):
        return full(x, y if top else y + 80)
    return pixel


def lit_disc(body, rim, size):
    """The far visits' pick-up overlay: a dark disc, which the taken object
    and its white name show on whatever the scene is, in a rim of light
    that fades out at its edge."""
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        if d > 1:
            return CLEAR
        if d > 0.9:
            return rim[:3] + (int(255 * (1 - d) / 0.1),)
        if d > 0.86:
            return rim[:3] + (255,)
        return body
    return pixel


def std_button(fill, shift=0):
    def pixel(x, y):
        if not rounded(x, y, 160, 44, 10):
            return CLEAR
        if not rounded(x - 3, y - 3 - shift, 154, 38 - shift, 8):
            return INK
        return fill
    return pixel


IMAGES = [
    ("images/cursor_sw.png", 32, 32, cursor(WHITE, INK)),
    ("images/cursor_hw.png", 32, 32, cursor((255, 240, 200, 255), INK)),
    ("images/prop_top_blue.png", FRAME_WIDTH, 48, frame_top(BLUE, False)),
    ("images/prop_top_orange.png", FRAME_WIDTH, 48, frame_top(ORANGE, False)),
    ("images/prop_top_blue_better.png", FRAME_WIDTH, 48, frame_top(BLUE, True)),
    ("images/prop_top_orange_better.png", FRAME_WIDTH, 48, frame_top(ORANGE, True)),
    ("images/prop_middle_blue.png", FRAME_WIDTH, 16, frame_middle(BLUE)),
    ("images/prop_middle_orange.png", FRAME_WIDTH, 16, frame_middle(ORANGE)),
    ("images/prop_bottom_blue.png", FRAME_WIDTH, 24, frame_bottom(BLUE)),
    ("images/prop_bottom_orange.png", FRAME_WIDTH, 24, frame_bottom(ORANGE)),
    ("images/prop_grandpa.png", 96, 100, grandpa),
    ("images/fast_click_overlay.png", 64, 64, ring((255, 80, 60, 255), 26, 6, 64)),
    ("images/pickup_overlay_background.png", 200, 200, lit_disc((28, 30, 58, 235), (255, 220, 120), 200)),
    ("images/tracking_device_overlay.png", 160, 160, ring((80, 220, 120, 255), 70, 8, 160)),
    ("images/heat_sensor_overlay.png", 160, 160, ring((240, 90, 60, 255), 70, 8, 160)),
    ("images/heart_beat_overlay_top.png", 160, 80, half_ring((230, 60, 120, 255), True)),
    ("images/heart_beat_overlay_bottom.png", 160, 80, half_ring((230, 60, 120, 255), False)),
    ("buttons/stdbutton.png", 160, 44, std_button((90, 140, 200, 255))),
    ("buttons/stdbuttonclick.png", 160, 44, std_button((60, 100, 160, 255), 2)),
    ("buttons/stdbuttonover.png", 160, 44, std_button((120, 170, 230, 255))),
]


def main():
    for name, w, h, pixel in IMAGES:
        path = os.path.join(ROOT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(w, h, pixel))


if __name__ == "__main__":
    main()
