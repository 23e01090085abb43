#!/usr/bin/env python3
"""Writes the placeholder art of the Egypt scene under data/assets/egypt/:
the temple (the background) with its starry ceiling, the hieroglyph wall
with its rows of right hieroglyphs carved in brown, the shelves of the
temple's things on the left and the high niche on the right; the wrong
hieroglyphs, painted in blue with their names under them, with their HUD
silhouettes; the chisel and the hammer with theirs and the cleaning kit
carried at the cursor; the numbered ladder parts and the whole ladder
carried at the cursor; the improper items, the gadget part and the
misplaced temple things of the first two visits with their names on them;
and the child with what finds it. egypt/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_egypt_samples.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import (CLEAR, INK, PLAQUE, Canvas, SceneArt, drawn, hidden_items, labelled, numbered)  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 10

SANDSTONE = (226, 196, 138, 255)
SANDSTONE_DARK = (196, 162, 104, 255)
PANEL = (240, 220, 172, 255)
CARVED = (128, 84, 40, 255)
CEILING = (30, 40, 100, 255)
STAR = (240, 210, 80, 255)
FLOOR = (214, 180, 116, 255)
FLOOR_DARK = (190, 154, 96, 255)
NICHE = (70, 50, 35, 255)
# The wrong hieroglyphs' paint: a blue no carving has.
PAINT = (40, 90, 210, 255)
WOOD = (150, 100, 55, 255)
WOOD_DARK = (110, 70, 40, 255)
METAL = (150, 155, 165, 255)
GOLD = (220, 180, 60, 255)

# The hieroglyph wall: its frame, and the grid of its cells (left, top of
# the first cell, and the step between cells) where the glyphs stand.
WALL = (150, 118, 536, 402)
CELL_LEFT, CELL_TOP, CELL_STEP_X, CELL_STEP_Y = 168, 130, 60, 64
COLUMNS, ROWS = 6, 4
# The cells of the wrong hieroglyphs (column, row), in the order of the
# description's list: the carving leaves them bare.
WRONG_CELLS = [(1, 0), (4, 1), (0, 2), (3, 2), (5, 3)]


# --- The right hieroglyphs, carved into the wall ---

def ankh(c, x, y, colour=CARVED):
    c.ring(x + 18, y + 8, 8, 3, colour)
    c.rect(x + 16, y + 15, x + 20, y + 36, colour)
    c.rect(x + 8, y + 18, x + 28, y + 22, colour)


def eye(c, x, y, colour=CARVED):
    c.ellipse(x + 18, y + 14, 16, 7, colour)
    c.ellipse(x + 18, y + 14, 12, 4, PANEL)
    c.ellipse(x + 18, y + 14, 4, 4, colour)
    c.line(x + 14, y + 20, x + 10, y + 32, 3, colour)
    c.line(x + 24, y + 20, x + 30, y + 30, 3, colour)


def bird(c, x, y, colour=CARVED):
    c.ellipse(x + 16, y + 20, 12, 8, colour)
    c.ellipse(x + 28, y + 10, 5, 5, colour)
    c.polygon([(x + 32, y + 9), (x + 38, y + 12), (x + 32, y + 13)], colour)
    c.polygon([(x + 4, y + 18), (x + 0, y + 28), (x + 10, y + 24)], colour)
    c.rect(x + 14, y + 27, x + 16, y + 36, colour)
    c.rect(x + 20, y + 27, x + 22, y + 36, colour)


def water(c, x, y, colour=CARVED):
    for row in (8, 18, 28):
        for i in range(6):
            c.line(x + 2 + 6 * i, y + row + (3 if i % 2 else -3), x + 8 + 6 * i, y + row + (-3 if i % 2 else 3), 2,
                   colour)


def reed(c, x, y, colour=CARVED):
    c.rect(x + 16, y + 4, x + 20, y + 36, colour)
    c.ellipse(x + 18, y + 6, 7, 5, colour)
    c.polygon([(x + 20, y + 12), (x + 32, y + 6), (x + 22, y + 18)], colour)


def sun(c, x, y, colour=CARVED):
    c.ring(x + 18, y + 18, 14, 3, colour)
    c.ellipse(x + 18, y + 18, 4, 4, colour)


def snake(c, x, y, colour=CARVED):
    for i in range(4):
        c.line(x + 2 + 8 * i, y + 24 + (-6 if i % 2 else 6), x + 10 + 8 * i, y + 24 + (6 if i % 2 else -6), 3,
               colour)
    c.ellipse(x + 34, y + 16, 4, 4, colour)


RIGHT_GLYPHS = [ankh, eye, bird, water, reed, sun, snake]


# --- The wrong hieroglyphs, painted over the wall ---

def car(c, x, y):
    c.rect(x + 2, y + 14, x + 38, y + 26, PAINT)
    c.polygon([(x + 10, y + 14), (x + 14, y + 4), (x + 28, y + 4), (x + 32, y + 14)], PAINT)
    c.ellipse(x + 11, y + 28, 5, 5, INK)
    c.ellipse(x + 29, y + 28, 5, 5, INK)


def phone(c, x, y):
    c.rect(x + 10, y + 2, x + 30, y + 34, PAINT)
    c.rect(x + 13, y + 6, x + 27, y + 26, (170, 200, 250, 255))
    c.ellipse(x + 20, y + 30, 2, 2, (170, 200, 250, 255))


def bulb(c, x, y):
    c.ellipse(x + 20, y + 13, 12, 12, PAINT)
    c.rect(x + 14, y + 24, x + 26, y + 34, INK)
    c.line(x + 16, y + 10, x + 20, y + 18, 2, (170, 200, 250, 255))
    c.line(x + 24, y + 10, x + 20, y + 18, 2, (170, 200, 250, 255))


def smiley(c, x, y):
    c.ellipse(x + 20, y + 17, 16, 16, PAINT)
    c.ellipse(x + 14, y + 12, 2.5, 3, INK)
    c.ellipse(x + 26, y + 12, 2.5, 3, INK)
    c.line(x + 12, y + 22, x + 20, y + 27, 2, INK)
    c.line(x + 20, y + 27, x + 28, y + 22, 2, INK)


def robot(c, x, y):
    c.rect(x + 12, y + 2, x + 28, y + 14, PAINT)
    c.rect(x + 15, y + 6, x + 18, y + 9, INK)
    c.rect(x + 22, y + 6, x + 25, y + 9, INK)
    c.rect(x + 8, y + 16, x + 32, y + 30, PAINT)
    c.rect(x + 12, y + 30, x + 16, y + 36, PAINT)
    c.rect(x + 24, y + 30, x + 28, y + 36, PAINT)
    c.rect(x + 19, y, x + 21, y + 2, INK)


# Each wrong hieroglyph's scene set, its name and its drawing, in the order
# of the description's list.
WRONG_GLYPHS = [
    ("glyph_car", "CAR", car),
    ("glyph_phone", "PHONE", phone),
    ("glyph_bulb", "BULB", bulb),
    ("glyph_smiley", "SMILEY", smiley),
    ("glyph_robot", "ROBOT", robot),
]
GLYPH_W, GLYPH_H = 40, 36


# --- The scene ---

def ceiling(c):
    c.rect(0, 0, 800, 104, CEILING)
    for i, x in enumerate(range(14, 800, 36)):
        y = 58 + (i % 3) * 14
        c.polygon([(x, y - 5), (x + 2, y - 1), (x + 6, y), (x + 2, y + 1), (x, y + 5), (x - 2, y + 1), (x - 6, y),
                   (x - 2, y - 1)], STAR)
    # The frieze under the ceiling.
    c.rect(0, 96, 800, 108, GOLD)
    for x in range(0, 800, 16):
        c.rect(x + 4, 99, x + 12, 105, (60, 120, 160, 255))


def hieroglyph_wall(c):
    left, top, right, bottom = WALL
    c.rect(left - 6, top - 6, right + 6, bottom + 6, SANDSTONE_DARK)
    c.rect(left, top, right, bottom, PANEL)
    wrong = set(WRONG_CELLS)
    kind = 0
    for row in range(ROWS):
        for column in range(COLUMNS):
            if (column, row) in wrong:
                continue
            x = CELL_LEFT + CELL_STEP_X * column
            y = CELL_TOP + CELL_STEP_Y * row
            RIGHT_GLYPHS[kind % len(RIGHT_GLYPHS)](c, x, y)
            kind += 1
    # The rows' dividing lines.
    for row in range(1, ROWS):
        y = CELL_TOP + CELL_STEP_Y * row - 10
        c.rect(left + 8, y, right - 8, y + 2, SANDSTONE_DARK)
    c.sign((left + right) // 2, bottom - 1, "HIEROGLYPH WALL")


def shelves(c):
    """The temple's shelves on the left wall, where its things belong."""
    c.rect(6, 150, 144, 400, SANDSTONE_DARK)
    c.rect(10, 154, 140, 396, (206, 174, 118, 255))
    for y in (262, 388):
        c.rect(6, y, 144, y + 8, WOOD_DARK)
    c.sign(75, 158, "TEMPLE SHELVES")


def niche(c):
    """The high niche on the right wall, where the child hides."""
    c.rect(652, 124, 748, 236, SANDSTONE_DARK)
    c.dome(700, 140, 40, 24, NICHE)
    c.rect(660, 140, 740, 228, NICHE)
    c.sign(700, 240, "HIGH NICHE")
    # Too high to climb: the bare wall under it.
    for y in range(262, 430, 24):
        c.rect(656, y, 744, y + 2, SANDSTONE_DARK)


def column(c, x):
    c.rect(x, 108, x + 44, 430, (232, 206, 150, 255))
    c.rect(x - 6, 108, x + 50, 122, SANDSTONE_DARK)
    c.rect(x - 6, 418, x + 50, 430, SANDSTONE_DARK)
    for y in (150, 200, 250, 300, 350):
        c.rect(x + 4, y, x + 40, y + 3, SANDSTONE_DARK)


def floor(c):
    for y in range(430, 600, 24):
        for x in range(0, 800, 48):
            light = ((x // 48) + (y // 24)) % 2 == 0
            c.rect(x, y, x + 48, y + 24, FLOOR if light else FLOOR_DARK)


def background():
    c = Canvas(800, 600)
    c.rect(0, 0, 800, 600, SANDSTONE)
    ceiling(c)
    for y in range(128, 430, 30):
        c.rect(0, y, 800, y + 2, SANDSTONE_DARK)
    shelves(c)
    hieroglyph_wall(c)
    column(c, 570)
    niche(c)
    floor(c)
    c.sign(470, 70, "TEMPLE OF EGYPT")
    return c


# --- The task ---

def chisel(c, x, y):
    c.rect(x + 2, y + 4, x + 26, y + 12, WOOD)
    c.rect(x + 26, y + 5, x + 50, y + 11, METAL)
    c.polygon([(x + 50, y + 5), (x + 58, y + 8), (x + 50, y + 11)], METAL)


def hammer(c, x, y):
    c.rect(x + 4, y + 14, x + 44, y + 20, WOOD)
    c.rect(x + 40, y + 2, x + 54, y + 32, (90, 95, 105, 255))


def cleaning_kit(c, x, y):
    """The chisel and the hammer held together, as the cursor carries them."""
    chisel(c, x, y + 24)
    hammer(c, x + 6, y)


def ladder_part(c, x, y):
    for lx in (x + 4, x + 28):
        c.rect(lx, y, lx + 5, y + 64, WOOD)
    for ry in range(y + 6, y + 64, 14):
        c.rect(x + 4, ry, x + 33, ry + 4, WOOD_DARK)


def ladder(c, x, y):
    for lx in (x + 4, x + 30):
        c.rect(lx, y, lx + 5, y + 150, WOOD)
    for ry in range(y + 8, y + 150, 14):
        c.rect(x + 4, ry, x + 35, ry + 4, WOOD_DARK)


# --- The improper items ---

def soda_can(c, x, y):
    c.rect(x + 8, y + 4, x + 28, y + 34, (210, 40, 40, 255))
    c.ellipse(x + 18, y + 4, 10, 3, METAL)
    c.rect(x + 8, y + 16, x + 28, y + 20, (250, 250, 250, 255))


def sunglasses(c, x, y):
    c.ellipse(x + 12, y + 14, 10, 8, INK)
    c.ellipse(x + 36, y + 14, 10, 8, INK)
    c.rect(x + 20, y + 10, x + 28, y + 13, INK)
    c.line(x + 2, y + 12, x - 2, y + 6, 2, INK)
    c.line(x + 46, y + 12, x + 50, y + 6, 2, INK)


def radio(c, x, y):
    c.rect(x + 2, y + 8, x + 50, y + 34, (200, 60, 140, 255))
    c.ellipse(x + 14, y + 21, 8, 8, INK)
    c.ellipse(x + 38, y + 21, 8, 8, INK)
    c.rect(x + 22, y + 12, x + 30, y + 18, (250, 230, 120, 255))
    c.line(x + 40, y + 8, x + 48, y, 2, METAL)


def sneaker(c, x, y):
    c.polygon([(x + 4, y + 12), (x + 24, y + 10), (x + 48, y + 22), (x + 50, y + 30), (x + 4, y + 30)],
              (60, 180, 220, 255))
    c.rect(x + 4, y + 30, x + 50, y + 34, (250, 250, 250, 255))


def digital_camera(c, x, y):
    c.rect(x + 4, y + 8, x + 48, y + 32, (60, 60, 70, 255))
    c.ellipse(x + 26, y + 20, 9, 9, (150, 160, 180, 255))
    c.ellipse(x + 26, y + 20, 4, 4, INK)
    c.rect(x + 36, y + 4, x + 46, y + 8, (60, 60, 70, 255))


def skateboard(c, x, y):
    c.rect(x + 4, y + 10, x + 60, y + 18, (240, 150, 40, 255))
    c.ellipse(x + 4, y + 14, 4, 4, (240, 150, 40, 255))
    c.ellipse(x + 60, y + 14, 4, 4, (240, 150, 40, 255))
    c.ellipse(x + 16, y + 22, 4, 4, INK)
    c.ellipse(x + 48, y + 22, 4, 4, INK)


IMPROPER_ITEMS = {
    "imp_egypt_soda_can": (36, 36, "SODA CAN", soda_can),
    "imp_egypt_sunglasses": (48, 26, "SUNGLASSES", sunglasses),
    "imp_egypt_radio": (52, 36, "RADIO", radio),
    "imp_egypt_sneaker": (54, 36, "SNEAKER", sneaker),
    "imp_egypt_camera": (52, 34, "CAMERA", digital_camera),
    "imp_egypt_skateboard": (64, 28, "SKATEBOARD", skateboard),
}


# --- The misplaced temple things ---

def canopic_jar(c, x, y):
    c.rect(x + 8, y + 14, x + 28, y + 40, (230, 225, 210, 255))
    c.ellipse(x + 18, y + 10, 9, 8, GOLD)
    c.rect(x + 10, y + 24, x + 26, y + 26, CARVED)


def oil_lamp(c, x, y):
    c.ellipse(x + 20, y + 24, 16, 8, (170, 110, 60, 255))
    c.polygon([(x + 32, y + 20), (x + 42, y + 16), (x + 40, y + 24)], (170, 110, 60, 255))
    c.ellipse(x + 42, y + 12, 3, 5, (250, 160, 40, 255))


def scarab(c, x, y):
    c.ellipse(x + 20, y + 20, 12, 14, (40, 130, 110, 255))
    c.ellipse(x + 20, y + 6, 6, 5, (40, 130, 110, 255))
    c.rect(x + 19, y + 8, x + 21, y + 34, INK)
    for dy in (12, 20, 28):
        c.line(x + 8, y + dy, x + 2, y + dy - 4, 2, INK)
        c.line(x + 32, y + dy, x + 38, y + dy - 4, 2, INK)


def papyrus(c, x, y):
    c.rect(x + 6, y + 6, x + 42, y + 30, (236, 222, 170, 255))
    c.ellipse(x + 6, y + 18, 4, 13, (210, 190, 130, 255))
    c.ellipse(x + 42, y + 18, 4, 13, (210, 190, 130, 255))
    for dy in (12, 18, 24):
        c.rect(x + 12, y + dy, x + 36, y + dy + 2, CARVED)


HIDDEN_ITEMS = hidden_items({
    "egypt_canopic_jar": (36, 40, canopic_jar),
    "egypt_oil_lamp": (46, 32, oil_lamp),
    "egypt_scarab": (40, 36, scarab),
    "egypt_papyrus": (48, 36, papyrus),
})


def main():
    art = SceneArt("egypt")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    art.item("chisel", 60, 16, "CHISEL", chisel)
    art.item("hammer", 56, 34, "HAMMER", hammer)
    art.write(drawn(62, 40, cleaning_kit), "cleaning_kit.png")
    for name, label, draw in WRONG_GLYPHS:
        art.item(name, GLYPH_W, GLYPH_H, label, draw)
    for number, file in ((1, "ladder_foot.png"), (2, "ladder_middle.png"), (3, "ladder_head.png")):
        part = numbered(38, 64, number, ladder_part)
        art.write(labelled(38, 64, "LADDER PART", lambda c, x, y, part=part: c.paste(part, x, y)), file)
    art.write(drawn(40, 150, ladder), "ladder_hud.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), name + ".png")
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()


if __name__ == "__main__":
    main()
