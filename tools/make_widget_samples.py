#!/usr/bin/env python3
"""Writes the placeholder art of the sample widget dialog under
data/assets/widgets/: the dialog's panel, a picture and an arrow for the
image windows, the strip behind an input field, the looks of every kind of
button (a push button whose click mask makes it round, a close button, a
web-address button, a toggle lamp switch and three radio buttons with their
colour swatches) and the pieces of a slider (rail top, middle and bottom,
the thumb and its rollover look). The dialog that places them,
scripts/widgets_dialog.lua, is committed beside the other scripts.

Button looks come in the layer order the engine loads them: normal,
pressed, rollover for a push button; off, on, off under the pointer, on
under the pointer for toggle and radio buttons.

Run from anywhere: python3 tools/make_widget_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fx_samples import png  # noqa: E402  (the PNG writer of the sample effects)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets", "widgets")
CLEAR = (0, 0, 0, 0)


def inside_ellipse(x, y, cx, cy, rx, ry):
    return ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1


def shade(colour, by):
    return tuple(max(0, min(255, c + by)) for c in colour[:3]) + (colour[3],)


def rounded(w, h, r, x, y):
    """Inside a w x h rectangle with corners rounded by r."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r


def panel(x, y):
    w, h = 460, 330
    if not rounded(w, h, 14, x, y):
        return CLEAR
    if not rounded(w, h, 14, x + 3, y + 3) or not rounded(w - 6, h - 6, 11, x - 3, y - 3):
        return (235, 215, 150, 255)
    if y < 36:
        return (70, 80, 120, 255)
    return (40, 46, 70, 240)


def picture(x, y):
    """A small landscape: sky, sun, hills, grass."""
    if inside_ellipse(x, y, 92, 20, 11, 11):
        return (250, 215, 80, 255)
    hill = 50 + 10 * math.sin(x / 14.0)
    if y > hill:
        return (70, 150, 60, 255) if y > 64 else (100, 170, 80, 255)
    return (120, 180, 240, 255)


def arrow(x, y):
    """An upright arrow, 24 x 48, pointing up."""
    if y < 20:
        return (240, 120, 40, 255) if abs(x + 0.5 - 12) <= y * 0.6 else CLEAR
    return (240, 120, 40, 255) if abs(x + 0.5 - 12) < 5 else CLEAR


def round_button(base):
    def pixel(x, y):
        if not inside_ellipse(x, y, 32, 32, 31, 31):
            return CLEAR
        if inside_ellipse(x, y, 32, 32, 12, 12):
            return (250, 250, 250, 255)
        return base
    return pixel


def round_mask(x, y):
    return (255, 255, 255, 255) if inside_ellipse(x, y, 32, 32, 31, 31) else (0, 0, 0, 255)


def bar_button(base, glyph):
    def pixel(x, y):
        if not rounded(96, 40, 8, x, y):
            return CLEAR
        if glyph(x, y):
            return (250, 250, 250, 255)
        return base
    return pixel


def cross(x, y):
    dx, dy = x + 0.5 - 48, y + 0.5 - 20
    return abs(dy) < 11 and (abs(dx - dy) < 2.5 or abs(dx + dy) < 2.5)


def globe(x, y):
    on_ring = inside_ellipse(x, y, 48, 20, 13, 13) and not inside_ellipse(x, y, 48, 20, 10, 10)
    meridian = inside_ellipse(x, y, 48, 20, 13, 13) and (abs(x + 0.5 - 48) < 1.5 or abs(y + 0.5 - 20) < 1.5)
    return on_ring or meridian


def lamp(on, hover):
    body = (250, 220, 90, 255) if on else (110, 110, 120, 255)
    if hover:
        body = shade(body, 30)

    def pixel(x, y):
        if not rounded(48, 48, 10, x, y):
            return CLEAR
        if inside_ellipse(x, y, 24, 22, 12, 12):
            return body
        if 32 <= y < 40 and abs(x + 0.5 - 24) < 6:
            return (180, 180, 180, 255)
        return (60, 64, 90, 255)
    return pixel


def radio(colour, on, hover):
    ring = shade((200, 200, 210, 255), 40 if hover else 0)

    def pixel(x, y):
        if not inside_ellipse(x, y, 14, 14, 13, 13):
            return CLEAR
        if not inside_ellipse(x, y, 14, 14, 10, 10):
            return ring
        if on and inside_ellipse(x, y, 14, 14, 6, 6):
            return colour
        return (30, 34, 50, 255)
    return pixel


def swatch(colour):
    return lambda x, y: colour


def rail(cap):
    """A rail piece, upright: 16 by 16, a size the engine keeps without
    padding, since the stretched middle piece reads past its image into the
    texture's clamped edge. The middle is the same all along; the caps are
    rounded at one end."""
    def pixel(x, y):
        if cap == "top" and not inside_ellipse(x, y, 8, 16, 8, 16):
            return CLEAR
        if cap == "bot" and not inside_ellipse(x, y, 8, 0, 8, 16):
            return CLEAR
        if 6 <= x < 10:
            return (230, 230, 240, 255)
        return (120, 125, 150, 255)
    return pixel


def thumb(hover):
    colour = (250, 190, 60, 255) if hover else (220, 140, 40, 255)

    def pixel(x, y):
        if not rounded(20, 28, 5, x, y):
            return CLEAR
        if not rounded(16, 24, 4, x - 2, y - 2):
            return (90, 50, 20, 255)
        return colour
    return pixel


def field(x, y):
    """The dark strip an input field lies on, with a faint rim."""
    w, h = 220, 26
    if not rounded(w, h, 5, x, y):
        return CLEAR
    if not rounded(w - 2, h - 2, 4, x - 1, y - 1):
        return (96, 104, 140, 255)
    return (16, 19, 34, 255)


RED = (220, 60, 60, 255)
GREEN = (60, 180, 80, 255)
BLUE = (70, 110, 230, 255)

IMAGES = [
    ("panel.png", 460, 330, panel),
    ("picture.png", 120, 80, picture),
    ("arrow.png", 24, 48, arrow),
    ("field.png", 220, 26, field),
    ("round_normal.png", 64, 64, round_button((60, 140, 200, 255))),
    ("round_pressed.png", 64, 64, round_button((30, 80, 140, 255))),
    ("round_rollover.png", 64, 64, round_button((110, 190, 240, 255))),
    ("round_mask.png", 64, 64, round_mask),
    ("close_normal.png", 96, 40, bar_button((190, 50, 50, 255), cross)),
    ("close_pressed.png", 96, 40, bar_button((120, 30, 30, 255), cross)),
    ("close_rollover.png", 96, 40, bar_button((230, 90, 90, 255), cross)),
    ("link_normal.png", 96, 40, bar_button((50, 120, 90, 255), globe)),
    ("link_pressed.png", 96, 40, bar_button((30, 80, 60, 255), globe)),
    ("link_rollover.png", 96, 40, bar_button((80, 170, 130, 255), globe)),
    ("lamp_off.png", 48, 48, lamp(False, False)),
    ("lamp_on.png", 48, 48, lamp(True, False)),
    ("lamp_off_rollover.png", 48, 48, lamp(False, True)),
    ("lamp_on_rollover.png", 48, 48, lamp(True, True)),
    ("swatch_red.png", 40, 40, swatch(RED)),
    ("swatch_green.png", 40, 40, swatch(GREEN)),
    ("swatch_blue.png", 40, 40, swatch(BLUE)),
    ("rail_top.png", 16, 16, rail("top")),
    ("rail_mid.png", 16, 16, rail("mid")),
    ("rail_bot.png", 16, 16, rail("bot")),
    ("thumb.png", 20, 28, thumb(False)),
    ("thumb_rollover.png", 20, 28, thumb(True)),
]

for name, colour in (("red", RED), ("green", GREEN), ("blue", BLUE)):
    for state, on, hover in (("off", False, False), ("on", True, False),
                             ("off_rollover", False, True), ("on_rollover", True, True)):
        IMAGES.append(("radio_%s_%s.png" % (name, state), 28, 28, radio(colour, on, hover)))


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, w, h, pixel in IMAGES:
        with open(os.path.join(ROOT, name), "wb") as f:
            f.write(png(w, h, pixel))


if __name__ == "__main__":
    main()
