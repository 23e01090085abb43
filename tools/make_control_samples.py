#!/usr/bin/env python3
"""Writes the placeholder art of the game's in-scene controls under
data/assets/controls/: item buttons in their three states (idle, pressed
"down", hovered "over": quit, talk, help, widgets, games and options) and the frame of a speech balloon in three parts: a
top whose tail points up at the speaker, a middle strip that repeats as
often as the text is tall, and a rounded bottom.

Run from anywhere: python3 tools/make_control_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fx_samples import png  # noqa: E402  (the PNG writer of the sample effects)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets", "controls")
CLEAR = (0, 0, 0, 0)
PAPER = (250, 248, 236, 255)
INK = (40, 40, 60, 255)

BALLOON_WIDTH = 240
TAIL_HEIGHT = 14
CORNER = 10
BORDER = 2


def rounded(x, y, w, h, r):
    """Inside a w x h rectangle with corners of radius r (pixel centres)."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r


def framed(inside_outer, inside_inner):
    if inside_inner:
        return PAPER
    return INK if inside_outer else CLEAR


def balloon_top(x, y):
    w = BALLOON_WIDTH
    if y < TAIL_HEIGHT:
        # The tail: a narrow triangle from the top middle down to the body.
        half = (y + 1) * 8 / TAIL_HEIGHT
        d = abs(x + 0.5 - w / 2)
        return framed(d <= half, d <= half - BORDER and y > BORDER)
    by = y - TAIL_HEIGHT
    # The body's upper edge, with the tail's opening in its border.
    outer = rounded(x, by, w, 2 * CORNER + 2, CORNER)
    inner = rounded(x - BORDER, by - BORDER, w - 2 * BORDER, 2 * CORNER + 2, CORNER - BORDER)
    if by < BORDER and abs(x + 0.5 - w / 2) <= 8 - BORDER:
        inner = True
    return framed(outer, inner)


def balloon_middle(x, y):
    return INK if x < BORDER or x >= BALLOON_WIDTH - BORDER else PAPER


def balloon_bottom(x, y):
    h = CORNER + 2
    w = BALLOON_WIDTH
    # The lower half of a rounded rectangle twice as tall.
    outer = rounded(x, y + h, w, 2 * h, CORNER)
    inner = rounded(x - BORDER, y + h, w - 2 * BORDER, 2 * h - BORDER, CORNER - BORDER)
    return framed(outer, inner)


def button(fill, light, shift=0):
    """A rounded button of 120 x 40; `shift` moves the face down a little,
    as if pressed."""
    def pixel(x, y):
        if not rounded(x, y, 120, 40, 8):
            return CLEAR
        if not rounded(x - 3, y - 3 - shift, 114, 34 - shift, 6):
            return light
        return fill
    return pixel


def speech_mark(dx, dy):
    return (dx * dx / 144 + dy * dy / 64) <= 1 or (0 < dx < 10 and 4 < dy < 14 and dy - 4 > dx)


def info_mark(dx, dy):
    return (abs(dx) <= 3 and -4 <= dy <= 12) or dx * dx + (dy + 11) ** 2 <= 12


def widgets_mark(dx, dy):
    """Four small squares: the engine's widgets."""
    return all(2 <= abs(d) <= 9 for d in (dx, dy))


def games_mark(dx, dy):
    """A play triangle: more games."""
    return -7 <= dx <= 9 and abs(dy) <= (9 - dx) * 0.55


def options_mark(dx, dy):
    """A cog: the options."""
    r = math.hypot(dx, dy)
    tooth = math.cos(8 * math.atan2(dy, dx)) > 0.3
    return 4 <= r <= 10 or (10 < r <= 13 and tooth)


def round_button(mark, fill, light, shift=0):
    """A round button of 48 x 48 with a white mark on it."""
    def pixel(x, y):
        dx, dy = x + 0.5 - 24, y + 0.5 - 22 - shift
        if dx * dx + dy * dy > 23 * 23:
            return CLEAR
        if dx * dx + dy * dy > 20 * 20:
            return light
        return PAPER if mark(dx, dy) else fill
    return pixel


IMAGES = [
    ("balloon_top.png", BALLOON_WIDTH, TAIL_HEIGHT + CORNER + 2, balloon_top),
    ("balloon_middle.png", BALLOON_WIDTH, 8, balloon_middle),
    ("balloon_bottom.png", BALLOON_WIDTH, CORNER + 2, balloon_bottom),
    ("quit.png", 120, 40, button((150, 50, 50, 255), (230, 170, 160, 255))),
    ("quitdown.png", 120, 40, button((110, 30, 30, 255), (200, 130, 120, 255), 2)),
    ("quitover.png", 120, 40, button((200, 80, 70, 255), (255, 210, 200, 255))),
    ("talk.png", 48, 48, round_button(speech_mark, (50, 110, 160, 255), (170, 210, 240, 255))),
    ("talkdown.png", 48, 48, round_button(speech_mark, (30, 80, 120, 255), (140, 180, 210, 255), 2)),
    ("talkover.png", 48, 48, round_button(speech_mark, (80, 150, 210, 255), (210, 235, 255, 255))),
    ("help.png", 48, 48, round_button(info_mark, (60, 140, 80, 255), (170, 230, 180, 255))),
    ("helpdown.png", 48, 48, round_button(info_mark, (40, 100, 55, 255), (140, 200, 150, 255), 2)),
    ("helpover.png", 48, 48, round_button(info_mark, (90, 180, 110, 255), (210, 250, 215, 255))),
    ("games.png", 48, 48, round_button(games_mark, (30, 130, 130, 255), (160, 220, 220, 255))),
    ("gamesdown.png", 48, 48, round_button(games_mark, (20, 95, 95, 255), (130, 190, 190, 255), 2)),
    ("gamesover.png", 48, 48, round_button(games_mark, (50, 170, 170, 255), (200, 245, 245, 255))),
    ("widgets.png", 48, 48, round_button(widgets_mark, (120, 70, 160, 255), (200, 170, 230, 255))),
    ("widgetsdown.png", 48, 48, round_button(widgets_mark, (90, 50, 125, 255), (170, 140, 200, 255), 2)),
    ("widgetsover.png", 48, 48, round_button(widgets_mark, (150, 100, 195, 255), (225, 200, 250, 255))),
    ("options.png", 48, 48, round_button(options_mark, (170, 120, 40, 255), (240, 210, 150, 255))),
    ("optionsdown.png", 48, 48, round_button(options_mark, (130, 90, 25, 255), (210, 180, 120, 255), 2)),
    ("optionsover.png", 48, 48, round_button(options_mark, (210, 155, 60, 255), (255, 230, 180, 255))),
]


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, w, h, pixel in IMAGES:
        with open(os.path.join(ROOT, name), "wb") as f:
            f.write(png(w, h, pixel))


if __name__ == "__main__":
    main()
