#!/usr/bin/env python3
"""Writes the placeholder art of the fixture scene's HUD under
data/assets/fixture/scene_hud/ and the star pictures of the pick-up effects
under data/assets/images/ (the other pictures the scene screen loads by fixed
name come from tools/make_main_samples.py). The scene picture itself is the sample
room of tools/make_item_samples.py; fixture/scene.lua places all of it.

The HUD is a dark band along the top of the screen: the MENU button on the
right with its name on it, the mission hint line (in scene_hud.lua) over
the row of the objects' names, where an imp visit counts what is left on a
plate; the MISSION tab hangs down the left edge, its name written downwards;
under the band the capsule, four hint buttons, each with a magnifying glass,
over the orange hint bar in the hint area, and three gadget buttons. Each
hint button and the bar have one picture per visit (imp, far, cafkid), told
apart by a stripe of the visit's colour. The tutorial arrow points down;
scene_hud.lua places it so that its tip lands on the control each tutorial
names.

Run from anywhere: python3 tools/make_scene_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fx_samples import png  # noqa: E402  (the PNG writer of the sample effects)
from pixel_font import centred_label  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets")
CLEAR = (0, 0, 0, 0)
# One colour per visit: imp, far, cafkid.
VISIT_COLOURS = [(220, 80, 60, 255), (70, 150, 230, 255), (90, 200, 110, 255)]


def filled(colour, border=(235, 235, 245, 255), width=2):
    def pixel(x, y, w, h):
        edge = x < width or y < width or x >= w - width or y >= h - width
        return border if edge else colour
    return pixel


def frame_piece(colour, top, bottom, border=(235, 235, 245, 255), width=2):
    """A piece of a frame stacked with others: borders left and right, and
    at its top or bottom edge when it ends the frame there."""
    def pixel(x, y, w, h):
        edge = x < width or x >= w - width or (top and y < width) or (bottom and y >= h - width)
        return border if edge else colour
    return pixel


def striped(colour, stripe):
    """A button with a stripe along its bottom in the visit's colour."""
    base = filled(colour)

    def pixel(x, y, w, h):
        return stripe if h - 6 <= y < h - 2 and 2 <= x < w - 2 else base(x, y, w, h)
    return pixel


def left_striped(colour, stripe):
    """A low button with a thin border and the visit's stripe down its left
    side."""
    base = filled(colour, width=1)

    def pixel(x, y, w, h):
        return stripe if 1 <= x < 4 and 1 <= y < h - 1 else base(x, y, w, h)
    return pixel


def labelled(base, text, scale=2, ink=(250, 250, 250, 255)):
    """The picture with its name written across its middle."""
    def pixel(x, y, w, h):
        return ink if centred_label(text, w // 2, h // 2, scale)(x, y) else base(x, y, w, h)
    return pixel


def labelled_down(base, text, ink=(250, 250, 250, 255), pitch=9):
    """A tall narrow picture with its name written downwards, a letter a
    row, the letters centred on the picture."""
    def pixel(x, y, w, h):
        first = h // 2 - (len(text) - 1) * pitch // 2
        for i, letter in enumerate(text):
            if centred_label(letter, w // 2, first + i * pitch)(x, y):
                return ink
        return base(x, y, w, h)
    return pixel


def magnifier(base, ink=(250, 250, 250, 255)):
    """A hint button: a magnifying glass right of the stripe, its lens at
    the upper left and its handle to the lower right."""
    def pixel(x, y, w, h):
        cx, cy, r = w / 2 - 0.5, 5.0, 3.2
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        lens = abs(d - r) <= 0.9
        along = (x + 0.5 - cx) + (y + 0.5 - cy)
        across = (x + 0.5 - cx) - (y + 0.5 - cy)
        handle = abs(across) <= 1.2 and r * 1.41 <= along <= r * 1.41 + 6
        return ink if lens or handle else base(x, y, w, h)
    return pixel


def disc(colour, ring=None):
    def pixel(x, y, w, h):
        d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
        r = min(w, h) / 2
        if d > r:
            return CLEAR
        if ring and d > r - 3:
            return ring
        return colour
    return pixel


def ring(colour, thickness):
    def pixel(x, y, w, h):
        d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2)
        r = min(w, h) / 2
        return colour if r - thickness <= d <= r else CLEAR
    return pixel


def star(colour):
    def pixel(x, y, w, h):
        dx, dy = x + 0.5 - w / 2, y + 0.5 - h / 2
        a = math.atan2(dy, dx)
        reach = (min(w, h) / 2) * (0.45 + 0.55 * abs(math.cos(2.5 * a)))
        return colour if math.hypot(dx, dy) <= reach else CLEAR
    return pixel


def pointer(fill, outline=(70, 50, 10, 255)):
    """The tutorial arrow: points down, its tip the single pixel in the
    middle of its bottom row, a shaft over a head, outlined dark so that it
    shows on snow and sky alike. The width is odd, so that the tip has a
    middle."""
    def inside(x, y, w, h):
        if x < 0 or y < 0 or x >= w or y >= h:
            return False
        head = (h * 4) // 9
        from_tip = h - 1 - y
        if from_tip < head:
            return abs(x - w // 2) <= from_tip * (w // 2) / (head - 1)
        return abs(x - w // 2) <= w // 6

    def pixel(x, y, w, h):
        if not inside(x, y, w, h):
            return CLEAR
        edge = not all(inside(x + dx, y + dy, w, h) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        return outline if edge else fill
    return pixel


def arrow(colour):
    """Points up: a triangle head over a shaft."""
    def pixel(x, y, w, h):
        cx = w / 2
        if y < h * 0.45:
            half = (y + 1) / (h * 0.45) * (w / 2)
            return colour if abs(x + 0.5 - cx) <= half else CLEAR
        return colour if abs(x + 0.5 - cx) <= w / 6 else CLEAR
    return pixel


def spark(x, y, w, h):
    """A jagged bolt from top to bottom."""
    centre = w / 2 + (w / 3) * math.sin(y / 6.0)
    d = abs(x + 0.5 - centre)
    if d > 2.5:
        return CLEAR
    return (255, 255, 200, 255) if d < 1.2 else (140, 180, 255, 200)


def soft(colour):
    def pixel(x, y, w, h):
        d = math.hypot(x + 0.5 - w / 2, y + 0.5 - h / 2) / (min(w, h) / 2)
        return colour[:3] + (int(colour[3] * max(0.0, 1 - d) ** 2),)
    return pixel


def cup_shape(colour):
    def pixel(x, y, w, h):
        body = 6 <= x < w - 10 and 4 <= y < h - 2
        handle = w - 12 <= x < w - 2 and 10 <= y < 22 and not (w - 9 <= x < w - 5 and 14 <= y < 18)
        return colour if body or handle else CLEAR
    return pixel


def frame(x, y, w, h):
    if y >= h - 3:
        return (200, 170, 90, 255)
    return (28, 34, 52, 235)


HUD = "fixture/scene_hud"
IMAGES = [
    (HUD + "/frame.png", 800, 48, frame),
    # A tab down the left edge, left of the silhouette's box.
    (HUD + "/mission.png", 16, 70, labelled_down(filled((70, 110, 170, 255)), "MISSION")),
    # The plate of the count of what is left, in the band.
    (HUD + "/count.png", 94, 18, filled((52, 62, 92, 255), (120, 130, 160, 255), 1)),
    (HUD + "/menu.png", 60, 28, labelled(filled((150, 80, 60, 255)), "MENU")),
    (HUD + "/gadget_hb.png", 22, 22, disc((220, 60, 90, 255))),
    (HUD + "/gadget_hs.png", 22, 22, disc((240, 150, 40, 255))),
    (HUD + "/gadget_td.png", 22, 22, disc((60, 200, 200, 255))),
    (HUD + "/gadget_thumb_hb.png", 44, 36, disc((220, 60, 90, 255), (250, 250, 250, 255))),
    (HUD + "/gadget_thumb_hs.png", 44, 36, disc((240, 150, 40, 255), (250, 250, 250, 255))),
    (HUD + "/gadget_thumb_td.png", 44, 36, disc((60, 200, 200, 255), (250, 250, 250, 255))),
    (HUD + "/hint_bar_imp.png", 104, 14, striped((250, 150, 20, 255), VISIT_COLOURS[0])),
    (HUD + "/hint_bar_far.png", 104, 14, striped((250, 150, 20, 255), VISIT_COLOURS[1])),
    (HUD + "/hint_bar_cafkid.png", 104, 14, striped((250, 150, 20, 255), VISIT_COLOURS[2])),
    # Dark, so that the balloons' white text reads on them.
    (HUD + "/balloon_top.png", 190, 16, frame_piece((40, 60, 110, 240), True, False)),
    (HUD + "/balloon_middle.png", 190, 10, frame_piece((40, 60, 110, 240), False, False)),
    (HUD + "/balloon_bottom.png", 190, 16, frame_piece((40, 60, 110, 240), False, True)),
    (HUD + "/combo.png", 60, 24, filled((240, 200, 40, 255))),
    (HUD + "/blind_click.png", 24, 24, ring((255, 255, 255, 255), 3)),
    (HUD + "/capsule_top.png", 100, 22, filled((120, 130, 150, 255))),
    (HUD + "/capsule_bottom.png", 100, 22, filled((90, 100, 120, 255))),
    (HUD + "/smoke.png", 40, 40, soft((230, 230, 230, 220))),
    (HUD + "/star_blue.png", 16, 16, star((90, 140, 255, 255))),
    (HUD + "/star_red.png", 16, 16, star((255, 80, 80, 255))),
    (HUD + "/star_orange.png", 16, 16, star((255, 170, 40, 255))),
    (HUD + "/tutorial_cursor.png", 15, 22, pointer((255, 230, 60, 255))),
    (HUD + "/lighting.png", 12, 60, spark),
    (HUD + "/small_circle.png", 60, 60, ring((255, 240, 120, 255), 4)),
    (HUD + "/big_circle.png", 120, 120, ring((255, 240, 120, 255), 5)),
    (HUD + "/arrow_hint.png", 24, 40, arrow((255, 240, 120, 255))),
    (HUD + "/cup_silhouette.png", 40, 32, cup_shape((20, 20, 20, 255))),
    (HUD + "/key_silhouette.png", 36, 16, filled((20, 20, 20, 255), (20, 20, 20, 255))),
    (HUD + "/rope.png", 30, 30, ring((190, 150, 90, 255), 5)),
    ("images/starscol.png", 32, 32, star((255, 255, 200, 255))),
    ("images/imp_star_blue.png", 32, 32, star((90, 140, 255, 255))),
    # The pick-up overlay's particles (particles/pickup_overlay.lua).
    ("particles/twinkle.png", 16, 16, star((255, 240, 190, 255))),
]

# Hint buttons: one picture per visit of each of the four.
for n, fill in enumerate([(90, 90, 140, 255), (110, 90, 150, 255), (130, 90, 160, 255), (150, 90, 170, 255)], 1):
    for visit, colour in zip(["imp", "far", "cafkid"], VISIT_COLOURS):
        IMAGES.append((HUD + "/hint%d_%s.png" % (n, visit), 24, 14, magnifier(left_striped(fill, colour))))


def main():
    for name, w, h, pixel in IMAGES:
        path = os.path.join(ASSETS, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(w, h, lambda x, y: pixel(x, y, w, h)))


if __name__ == "__main__":
    main()
