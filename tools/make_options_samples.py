#!/usr/bin/env python3
"""Writes the placeholder art of the options dialog under
data/assets/options/: the dialog's panel, a check box in the four looks of
a toggle button (off, on, off under the pointer, on under the pointer), the
pieces of the volume sliders (rail top, middle and bottom, drawn upright as
the engine expects, and the thumb with its look under the pointer) and the
close button (normal, pressed, under the pointer). The dialog that places
them, scripts/options.lua, is committed beside the other scripts; its texts
are in strings.xml.

Run from anywhere: python3 tools/make_options_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fx_samples import png  # noqa: E402  (the PNG writer of the sample effects)
from make_widget_samples import CLEAR, inside_ellipse, rounded, shade  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets", "options")

PANEL_W, PANEL_H = 440, 356
RIM = (235, 205, 120, 255)
BAND = (40, 92, 96, 255)
BODY = (22, 50, 56, 255)
ROW = (30, 66, 72, 255)
# The rows the script puts its controls on (top, height): full screen,
# mute, music, effects, voices.
ROWS = [(60, 44), (108, 44), (164, 40), (208, 40), (252, 40)]


def panel(x, y):
    if not rounded(PANEL_W, PANEL_H, 16, x, y):
        return CLEAR
    if not rounded(PANEL_W - 8, PANEL_H - 8, 12, x - 4, y - 4):
        return RIM
    if y < 48:
        return BAND
    for top, height in ROWS:
        if top <= y < top + height - 4 and 20 <= x < PANEL_W - 20:
            return ROW
    return BODY


def near_segment(px, py, ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) <= width


def check_box(on, hover):
    rim = shade((200, 210, 220, 255), 40 if hover else 0)
    inside = (14, 30, 34, 255) if not hover else (26, 48, 54, 255)

    def pixel(x, y):
        if not rounded(36, 36, 7, x, y):
            return CLEAR
        if not rounded(30, 30, 5, x - 3, y - 3):
            return rim
        px, py = x + 0.5, y + 0.5
        if on and (near_segment(px, py, 9, 18, 15, 25, 2.6) or near_segment(px, py, 15, 25, 27, 10, 2.6)):
            return (120, 230, 110, 255)
        return inside
    return pixel


def rail(cap):
    """A rail piece, upright: 16 by 16 (a size the engine keeps without
    padding, so that the stretched middle piece does not blur into a border
    at its far end); the bar is 12 across, the caps end in a half circle."""
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if not 2 <= x < 14:
            return CLEAR
        if cap == "top" and py < 8 and (px - 8) ** 2 + (py - 8) ** 2 > 36:
            return CLEAR
        if cap == "bot" and py > 8 and (px - 8) ** 2 + (py - 8) ** 2 > 36:
            return CLEAR
        if 6 <= x < 10:
            return (150, 220, 225, 255)
        return (60, 110, 118, 255)
    return pixel


def thumb(hover):
    colour = (250, 215, 110, 255) if hover else (225, 180, 70, 255)

    def pixel(x, y):
        if not rounded(22, 30, 6, x, y):
            return CLEAR
        if not rounded(18, 26, 4, x - 2, y - 2):
            return (100, 70, 20, 255)
        if 10 <= x < 12 and 8 <= y < 22:
            return (120, 85, 30, 255)
        return colour
    return pixel


def button(base):
    def pixel(x, y):
        if not rounded(160, 44, 10, x, y):
            return CLEAR
        if not rounded(156, 40, 8, x - 2, y - 2):
            return RIM
        return base
    return pixel


IMAGES = [
    ("panel.png", PANEL_W, PANEL_H, panel),
    ("check_off.png", 36, 36, check_box(False, False)),
    ("check_on.png", 36, 36, check_box(True, False)),
    ("check_off_over.png", 36, 36, check_box(False, True)),
    ("check_on_over.png", 36, 36, check_box(True, True)),
    ("rail_top.png", 16, 16, rail("top")),
    ("rail_mid.png", 16, 16, rail("mid")),
    ("rail_bot.png", 16, 16, rail("bot")),
    ("thumb.png", 22, 30, thumb(False)),
    ("thumb_over.png", 22, 30, thumb(True)),
    ("button.png", 160, 44, button((40, 92, 96, 255))),
    ("button_down.png", 160, 44, button((24, 60, 64, 255))),
    ("button_over.png", 160, 44, button((60, 124, 128, 255))),
]


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, w, h, pixel in IMAGES:
        with open(os.path.join(ROOT, name), "wb") as f:
            f.write(png(w, h, pixel))


if __name__ == "__main__":
    main()
