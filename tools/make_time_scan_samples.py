#!/usr/bin/env python3
"""Writes the placeholder art of the scene selection under
data/assets/time_scan/images/: the map (a night-blue chart with a grid
inside a brass frame, and a panel for the progress line below it), the dot
of the visits (white: the game tints it), the visit icons (a red cross for
"imp", orange arrows for "far", a green wrench for "cafkid"; the finished
ones carry a white tick on green), their shadow, the thumbnails' shadow,
one thumbnail per scene that has a location (scene index in the name), and
the back button in its three states (its word comes from the string
table). The description that places them, time_scan/show_time_scan.lua, is
committed beside them.

Run from anywhere: python3 tools/make_time_scan_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fx_samples import png  # noqa: E402  (the PNG writer of the sample effects)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets", "time_scan", "images")
CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)

# Where the dots and locations show (the screen's map area).
MAP = (79, 41, 720, 554)
BRASS = (176, 140, 70, 255)
BRASS_DARK = (120, 90, 40, 255)
NIGHT = (18, 30, 60, 255)
GRID = (40, 62, 110, 255)


def inside_circle(x, y, cx, cy, r):
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r


def near_segment(x, y, ax, ay, bx, by, width):
    px, py = x + 0.5, y + 0.5
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) <= width / 2.0


def background(x, y):
    left, top, right, bottom = MAP
    if left <= x < right and top <= y < bottom:
        return GRID if (x - left) % 40 == 0 or (y - top) % 40 == 0 else NIGHT
    if left - 8 <= x < right + 8 and top - 8 <= y < bottom + 8:
        edge = x in (left - 8, right + 7) or y in (top - 8, bottom + 7)
        return BRASS_DARK if edge else BRASS
    if 250 <= x < 550 and 565 <= y < 595:
        return BRASS_DARK if x in (250, 549) or y in (565, 594) else (60, 45, 25, 255)
    return (38, 28, 20, 255)


def dot(x, y):
    if not inside_circle(x, y, 4, 4, 4):
        return CLEAR
    return WHITE if inside_circle(x, y, 4, 4, 3) else (200, 200, 200, 255)


def cross(x, y):
    return near_segment(x, y, 9, 9, 19, 19, 3.5) or near_segment(x, y, 19, 9, 9, 19, 3.5)


def arrows(x, y):
    # Two arrows chasing each other round: things going back where they were.
    return (near_segment(x, y, 8, 11, 19, 11, 2.5) or near_segment(x, y, 19, 11, 15, 7, 2.5)
            or near_segment(x, y, 20, 17, 9, 17, 2.5) or near_segment(x, y, 9, 17, 13, 21, 2.5))


def wrench(x, y):
    return near_segment(x, y, 9, 19, 17, 11, 3.5) or (inside_circle(x, y, 18.5, 9.5, 4.5)
                                                      and not inside_circle(x, y, 20.5, 7.5, 2.5))


def tick(x, y):
    return near_segment(x, y, 8, 14, 12, 19, 3.5) or near_segment(x, y, 12, 19, 20, 9, 3.5)


def icon(colour, glyph):
    def pixel(x, y):
        if not inside_circle(x, y, 14, 14, 14):
            return CLEAR
        if not inside_circle(x, y, 14, 14, 12):
            return WHITE
        return WHITE if glyph(x, y) else colour
    return pixel


def shadow(size, radius, strength):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) if radius else 0
        if radius:
            a = max(0.0, 1.0 - d / radius)
        else:
            m = min(x, y, size - 1 - x, size - 1 - y)
            a = min(1.0, m / 6.0)
        return (0, 0, 0, int(strength * a))
    return pixel


def fixture_room(x, y):
    """The fixture scene in small: wall, floor, the window, the door and
    the clock, inside a white frame."""
    if x < 3 or y < 3 or x >= 89 or y >= 89:
        return WHITE
    if y >= 66:
        return (120, 80, 50, 255)
    if 14 <= x < 38 and 14 <= y < 34:
        frame = x < 16 or x >= 36 or y < 16 or y >= 32 or abs(x - 26) < 1
        return (240, 240, 240, 255) if frame else (120, 180, 240, 255)
    if 64 <= x < 82 and 30 <= y < 66:
        return (220, 190, 60, 255) if inside_circle(x, y, 78, 48, 1.5) else (140, 90, 40, 255)
    if inside_circle(x, y, 50, 20, 6):
        return (250, 250, 240, 255) if inside_circle(x, y, 50, 20, 5) else (90, 60, 40, 255)
    return (225, 210, 170, 255)


def button(fill, light):
    def pixel(x, y):
        w, h, r = 110, 36, 10
        cx = min(max(x + 0.5, r), w - r)
        cy = min(max(y + 0.5, r), h - r)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        if d > r:
            return CLEAR
        if d > r - 2:
            return BRASS_DARK
        # The arrow pointing back, left of the word.
        if near_segment(x, y, 12, 18, 24, 18, 3) or near_segment(x, y, 12, 18, 18, 12, 3) \
                or near_segment(x, y, 12, 18, 18, 24, 3):
            return WHITE
        return light if y < h / 2 else fill
    return pixel


# The fixture scene's thumbnail, by its number in time_scan/scenes.lua. The
# game's scenes get theirs from their art scripts (scene_art.SceneArt).
THUMBNAILS = {23: fixture_room}


def main():
    os.makedirs(ROOT, exist_ok=True)
    images = {
        "background.png": (800, 600, background),
        "dot.png": (8, 8, dot),
        "icon_imp.png": (28, 28, icon((200, 40, 40, 255), cross)),
        "icon_imp_finished.png": (28, 28, icon((40, 150, 60, 255), tick)),
        "icon_far.png": (28, 28, icon((230, 130, 20, 255), arrows)),
        "icon_far_finished.png": (28, 28, icon((40, 150, 60, 255), tick)),
        "icon_caf.png": (28, 28, icon((40, 120, 200, 255), wrench)),
        "icon_caf_finished.png": (28, 28, icon((40, 150, 60, 255), tick)),
        "icon_shadow.png": (32, 32, shadow(32, 16, 150)),
        "thumb_shadow.png": (100, 100, shadow(100, 0, 150)),
        "back.png": (110, 36, button((110, 70, 30, 255), (150, 100, 45, 255))),
        "back_click.png": (110, 36, button((80, 50, 20, 255), (100, 65, 30, 255))),
        "back_over.png": (110, 36, button((150, 100, 45, 255), (190, 140, 70, 255))),
    }
    for index, draw in THUMBNAILS.items():
        images["thumb_scene%02d.png" % index] = (92, 92, draw)
    for name, (w, h, pixel) in sorted(images.items()):
        with open(os.path.join(ROOT, name), "wb") as f:
            f.write(png(w, h, lambda x, y: pixel(x, y)))


if __name__ == "__main__":
    main()
