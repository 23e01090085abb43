#!/usr/bin/env python3
"""Writes the placeholder art of the gadget assembly under
data/assets/minigames/gadgets/images/:

  bg.png                    the workbench: the assembly area's frame, the
                            side bar with its five rows and the scroll
                            indicator's track, the panel of instructions
  <gadget>_bg.png           the assembly area of each gadget: the places of
                            its parts marked as dim shapes
  <gadget>_caption.png      the gadget's name over the assembly area
  <gadget>_completed.png    the glow and banner that fade in once the
                            gadget is complete
  <base>_big.png            each part of minigames/gadgets/gadget_info.lua
                            on its place: the big parts of a gadget put
                            together make its picture
  <base>_small.png          the same part in the side bar, shrunk onto a
                            card of PART_CARD size with its name below
  <button>.png, <button>_click.png, <button>_over.png
                            back, previous, next, up and down

<gadget> is heart_beat, heat_sensor or tracking_device; <base> a part's
assembly base name. Every part carries its name, so that a player tells
them apart and knows where each goes. The description,
minigames/gadgets/description.lua, places everything with the figures
below (PICTURE, PIECES, PART_CARD, the buttons), and reads the parts from
gadget_info.lua itself.

Run from anywhere: python3 tools/make_gadgets_samples.py
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import ASSETS, CLEAR, INK, PLAQUE, Canvas, SceneArt, shadowed  # noqa: E402
from pixel_font import label_size  # noqa: E402

GADGET_LIST = os.path.join(ASSETS, "minigames", "gadgets", "gadget_info.lua")
GADGETS = ["heart_beat", "heat_sensor", "tracking_device"]

# The assembly area on the screen (the code's ACTION_AREA) and where a
# gadget's 300 x 300 picture stands in it.
AREA = (22, 131, 419, 496)
PICTURE = (70, 153)
PICTURE_SIZE = 300
# A gadget's parts: the boxes of its picture, in the order of its list.
PIECES = [
    (0, 0, 150, 100), (150, 0, 300, 100),
    (0, 100, 100, 200), (100, 100, 200, 200), (200, 100, 300, 200),
    (0, 200, 150, 300), (150, 200, 300, 300),
]
# The side bar: rows 87 pixels apart from y 60, the cards centred on x 485.
PART_CARD = (104, 76)
BAR_TRACK = (550, 74, 563, 469)
CAPTION = (22, 80, 397, 44)

METAL = (52, 62, 78, 255)
METAL_DARK = (34, 40, 52, 255)
PANEL = (70, 82, 100, 255)
BRASS = (196, 160, 72, 255)
WHITE = (245, 245, 240, 255)
GHOST = (92, 104, 128, 255)
BUTTON = (196, 160, 72, 255)
BUTTON_OVER = (226, 196, 110, 255)
BUTTON_CLICK = (150, 118, 50, 255)

BUTTONS = {
    # name: (size, label, arrow)
    "back": ((150, 40), "BACK", None),
    "previous": ((180, 40), "PREVIOUS", "left"),
    "next": ((180, 40), "NEXT", "right"),
    "up": ((120, 34), "UP", "up"),
    "down": ((120, 34), "DOWN", "down"),
}


def read_parts():
    """The assembly base names of each gadget, in list order."""
    parts = {name: [] for name in GADGETS}
    current = None
    with open(GADGET_LIST) as f:
        for line in f:
            line = line.split("--")[0]
            opened = re.match(r"\s*(\w+)\s*=\s*{\s*$", line)
            if opened and opened.group(1) in parts:
                current = opened.group(1)
            base = re.search(r'assembly_base_name\s*=\s*"([^"]+)"', line)
            if base and current:
                parts[current].append(base.group(1))
    return parts


def rounded_body(c, colour, edge, radius=26):
    """The gadget's case filling the picture, its corners rounded."""
    w, h = c.w, c.h
    for y in range(h):
        for x in range(w):
            dx = max(radius - x - 0.5, x + 0.5 - (w - radius), 0)
            dy = max(radius - y - 0.5, y + 0.5 - (h - radius), 0)
            d = math.hypot(dx, dy)
            if d <= radius:
                c.pixels[y][x] = edge if d > radius - 5 or x < 5 or y < 5 or x >= w - 5 or y >= h - 5 else colour


def knobs(c, y, colours):
    for i, colour in enumerate(colours):
        c.ellipse(60 + i * 60, y, 16, 16, INK)
        c.ellipse(60 + i * 60, y, 12, 12, colour)


def heart_beat():
    c = Canvas(PICTURE_SIZE, PICTURE_SIZE)
    rounded_body(c, (176, 48, 60, 255), (110, 24, 34, 255))
    c.rect(30, 28, 270, 170, INK)
    c.rect(36, 34, 264, 164, (18, 44, 30, 255))
    # The trace of a heart beat across the screen.
    trace = [(40, 110), (90, 110), (105, 80), (120, 140), (135, 60), (150, 125), (165, 110), (260, 110)]
    for (x0, y0), (x1, y1) in zip(trace, trace[1:]):
        c.line(x0, y0, x1, y1, 4, (90, 240, 120, 255))
    # A heart below the screen.
    c.ellipse(138, 206, 16, 16, (250, 90, 110, 255))
    c.ellipse(162, 206, 16, 16, (250, 90, 110, 255))
    c.polygon([(122, 212), (178, 212), (150, 246)], (250, 90, 110, 255))
    knobs(c, 264, [(230, 230, 230, 255), (90, 240, 120, 255), (240, 200, 60, 255), (230, 230, 230, 255)])
    return c


def heat_sensor():
    c = Canvas(PICTURE_SIZE, PICTURE_SIZE)
    rounded_body(c, (228, 132, 40, 255), (150, 80, 20, 255))
    c.rect(30, 28, 270, 170, INK)
    c.rect(36, 34, 264, 164, (30, 30, 120, 255))
    # Warm patches on the thermal screen: red in yellow in blue.
    for cx, cy, r in [(110, 100, 44), (200, 90, 30)]:
        c.ellipse(cx, cy, r, r * 0.8, (240, 220, 60, 255))
        c.ellipse(cx, cy, r * 0.6, r * 0.5, (240, 80, 40, 255))
    # The lens.
    c.ellipse(150, 218, 34, 34, INK)
    c.ellipse(150, 218, 27, 27, (120, 180, 220, 255))
    c.ellipse(140, 208, 7, 7, WHITE)
    knobs(c, 268, [(240, 80, 40, 255), (240, 220, 60, 255), (240, 80, 40, 255), (240, 220, 60, 255)])
    return c


def tracking_device():
    c = Canvas(PICTURE_SIZE, PICTURE_SIZE)
    rounded_body(c, (40, 150, 150, 255), (20, 90, 92, 255))
    # A round radar screen with its rings, a sweep and footprints.
    c.ellipse(150, 118, 96, 96, INK)
    c.ellipse(150, 118, 90, 90, (14, 50, 36, 255))
    for r in (30, 60, 88):
        c.ring(150, 118, r, 2, (70, 200, 120, 255))
    c.line(150, 118, 220, 60, 4, (140, 255, 170, 255))
    for x, y in [(110, 150), (124, 132), (140, 156), (154, 138)]:
        c.ellipse(x, y, 5, 7, (240, 220, 80, 255))
    knobs(c, 262, [(230, 230, 230, 255), (70, 200, 120, 255), (70, 200, 120, 255), (230, 230, 230, 255)])
    return c


PICTURES = {"heart_beat": heart_beat, "heat_sensor": heat_sensor, "tracking_device": tracking_device}


def part_label(base):
    return base.upper().replace("_", " ")


def big_part(picture, box, base):
    """The piece of the gadget's picture with a thin rim, its name on a
    plaque in its middle."""
    x0, y0, x1, y1 = box
    piece = picture.cropped(x0, y0, x1 - x0, y1 - y0)
    for y in range(piece.h):
        for x in range(piece.w):
            rim = x == 0 or y == 0 or x == piece.w - 1 or y == piece.h - 1
            if rim and piece.pixels[y][x][3]:
                piece.pixels[y][x] = INK
    words = part_label(base)
    w, h = label_size(words)
    left, top = (piece.w - w) // 2, piece.h // 2 - h // 2
    piece.rect(left - 3, top - 2, left + w + 3, top + h + 2, PLAQUE)
    piece.text(left, top, words, INK)
    return piece


def small_part(big):
    """The big part shrunk onto a card: the shape above, its name below."""
    card_w, card_h = PART_CARD
    scale = min((card_w - 4) / big.w, (card_h - 16) / big.h)
    w, h = max(1, int(big.w * scale)), max(1, int(big.h * scale))
    card = Canvas(card_w, card_h)
    card.paste(big.scaled(w, h), (card_w - w) // 2, (card_h - 14 - h) // 2 + 1)
    return card


def with_name(card, base):
    words = part_label(base)
    w, h = label_size(words)
    top = card.h - h - 3
    card.rect((card.w - w) // 2 - 3, top - 2, (card.w + w) // 2 + 3, card.h, PLAQUE)
    card.text((card.w - w) // 2, top, words, INK)
    return card


def area_background(picture, name):
    """The empty assembly area: the places of the parts as dim shapes."""
    w, h = AREA[2] - AREA[0], AREA[3] - AREA[1]
    c = Canvas(w, h, METAL_DARK)
    for y in range(0, h, 20):
        c.rect(0, y, w, y + 1, (44, 52, 66, 255))
    ox, oy = PICTURE[0] - AREA[0], PICTURE[1] - AREA[1]
    c.paste(shadowed(picture, GHOST), ox, oy)
    for x0, y0, x1, y1 in PIECES:
        c.dashed_frame(ox + x0, oy + y0, ox + x1, oy + y1, (140, 150, 175, 255), 1, 6)
    return c


def completed_glow():
    """A golden frame round the gadget and a banner under it."""
    w, h = AREA[2] - AREA[0], AREA[3] - AREA[1]
    c = Canvas(w, h)
    ox, oy = PICTURE[0] - AREA[0], PICTURE[1] - AREA[1]
    for i in range(8):
        alpha = 220 - i * 25
        c.dashed_frame(ox - 4 - i, oy - 4 - i, ox + PICTURE_SIZE + 4 + i, oy + PICTURE_SIZE + 4 + i,
                       (255, 220, 90, alpha), 1, 400)
    words = "ASSEMBLED"
    tw, th = label_size(words, 2)
    top = oy + PICTURE_SIZE + 12
    c.rect((w - tw) // 2 - 8, top - 4, (w + tw) // 2 + 8, top + th + 4, BRASS)
    c.text((w - tw) // 2, top, words, INK, 2)
    return c


def caption(name):
    w, h = CAPTION[2], CAPTION[3]
    c = Canvas(w, h)
    c.rect(0, 0, w, h, BRASS)
    c.rect(3, 3, w - 3, h - 3, (230, 200, 120, 255))
    c.centred_text(h // 2, name.upper().replace("_", " "), INK, 3)
    return c


def arrow(c, kind, cx, cy, colour):
    s = 8
    points = {
        "left": [(cx - s, cy), (cx + s, cy - s), (cx + s, cy + s)],
        "right": [(cx + s, cy), (cx - s, cy - s), (cx - s, cy + s)],
        "up": [(cx, cy - s), (cx - s, cy + s), (cx + s, cy + s)],
        "down": [(cx, cy + s), (cx - s, cy - s), (cx + s, cy - s)],
    }[kind]
    c.polygon(points, colour)


def button(size, label, kind, face, pressed):
    w, h = size
    c = Canvas(w, h)
    c.rect(0, 0, w, h, INK)
    c.rect(3, 3, w - 3, h - 3, face)
    drop = 2 if pressed else 0
    tw, th = label_size(label, 2)
    if kind:
        left = (w - tw - 26) // 2
        arrow(c, kind, left + 8, h // 2 + drop, INK)
        c.text(left + 26, (h - th) // 2 + drop, label, INK, 2)
    else:
        c.text((w - tw) // 2, (h - th) // 2 + drop, label, INK, 2)
    return c


def workbench():
    c = Canvas(800, 600, METAL)
    for y in range(0, 600, 150):
        c.rect(0, y, 800, y + 2, METAL_DARK)
    # The title stands over the instructions, clear of the side bar's
    # button.
    for y, words in ((64, "GADGET"), (96, "ASSEMBLY")):
        w, h = label_size(words, 3)
        c.text(680 - w // 2, y - h // 2, words, WHITE, 3)
    # The assembly area's frame.
    c.rect(AREA[0] - 6, AREA[1] - 6, AREA[2] + 6, AREA[3] + 6, BRASS)
    # The side bar and its rows.
    c.rect(421, 56, 548, 499, METAL_DARK)
    for row in range(6):
        c.rect(423, 60 + 87 * row - 1, 546, 60 + 87 * row + 1, PANEL)
    c.rect(BAR_TRACK[0] - 2, BAR_TRACK[1] - 2, BAR_TRACK[2] + 2, BAR_TRACK[3] + 2, INK)
    # The panel of the instructions.
    c.rect(576, 131, 784, 380, PANEL)
    c.rect(580, 135, 780, 376, METAL_DARK)
    return c


def main():
    art = SceneArt(os.path.join("minigames", "gadgets", "images"))
    art.write(workbench(), "bg.png")
    parts = read_parts()
    for gadget in GADGETS:
        picture = PICTURES[gadget]()
        bases = parts[gadget]
        if len(bases) > len(PIECES):
            sys.exit("%s lists %d parts; the art has %d places" % (gadget, len(bases), len(PIECES)))
        art.write(area_background(picture, gadget), gadget + "_bg.png")
        art.write(caption(gadget), gadget + "_caption.png")
        art.write(completed_glow(), gadget + "_completed.png")
        for base, box in zip(bases, PIECES):
            big = big_part(picture, box, base)
            art.write(big, base + "_big.png")
            art.write(with_name(small_part(big), base), base + "_small.png")
    for name, (size, label, kind) in BUTTONS.items():
        art.write(button(size, label, kind, BUTTON, False), name + ".png")
        art.write(button(size, label, kind, BUTTON_OVER, False), name + "_over.png")
        art.write(button(size, label, kind, BUTTON_CLICK, True), name + "_click.png")


if __name__ == "__main__":
    main()
