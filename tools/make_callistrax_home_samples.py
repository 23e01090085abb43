#!/usr/bin/env python3
"""Writes the placeholder art of the CallistraxHome scene under
data/assets/callistrax_home/: the scholar's study (the background: a window,
the scholar's shelf of the far visit, a bookcase, the bath full of foam
where the child hides), the writing desk, the ink pot and the parchments
lying lost and placed on the desk with their HUD silhouettes and cursor
pictures, four numbered paintings with their silhouettes, the bath's plug
in and pulled, the improper items, the gadget part and the misplaced things
of the first two visits with their names on them, and the child.
callistrax_home/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_callistrax_home_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import (CLEAR, INK, PLAQUE, Canvas, SceneArt, drawn, hidden_items, labelled)  # noqa: E402
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 3

PLASTER = (214, 196, 160, 255)
PANEL = (130, 86, 52, 255)
DARK_PANEL = (96, 62, 36, 255)
FLOOR = (160, 112, 70, 255)
FLOOR_SEAM = (120, 82, 50, 255)
GOLD = (214, 172, 60, 255)
DARK_GOLD = (150, 112, 34, 255)
COPPER = (190, 110, 60, 255)
DARK_COPPER = (130, 70, 36, 255)
WATER = (120, 180, 220, 255)
FOAM = (240, 248, 252, 255)
INK_BLUE = (30, 40, 120, 255)
GLASS = (150, 210, 230, 255)
PARCHMENT = (236, 220, 170, 255)
PARCHMENT_EDGE = (196, 170, 110, 255)
RED_SEAL = (190, 30, 30, 255)
RUBBER = (40, 40, 46, 255)
STEEL = (160, 165, 175, 255)


# --- The scene ---

def plaque(c, x, y, words):
    """A name plate painted on the background."""
    w, h = label_size(words)
    c.rect(x, y, x + w + 8, y + h + 6, PLAQUE)
    c.text(x + 4, y + 3, words, INK)


# The bath in the corner: where the child hides, under the foam.
BATH = (590, 440, 790, 585)
# The water inside its rim, which the pulled plug's picture covers.
BATH_WATER = (606, 448, 774, 474)


def background():
    c = Canvas(800, 600)
    # The wall, its wainscot and the floor boards.
    c.rect(0, 0, 800, 390, PLASTER)
    c.rect(0, 372, 800, 392, PANEL)
    c.rect(0, 370, 800, 374, DARK_PANEL)
    c.planks(0, 392, 800, 600, FLOOR, FLOOR_SEAM, 26)
    # The window, between the paintings.
    c.rect(296, 96, 404, 224, DARK_PANEL)
    for y in range(102, 218):
        t = (y - 102) / 116
        c.rect(302, y, 398, y + 1, (int(120 + 60 * t), int(170 + 50 * t), int(230 + 10 * t), 255))
    c.rect(348, 102, 352, 218, DARK_PANEL)
    c.rect(302, 158, 398, 162, DARK_PANEL)
    c.ellipse(330, 130, 12, 12, (250, 240, 180, 255))
    c.rect(290, 224, 410, 232, PANEL)
    # The scholar's shelf, where the far visit's things belong.
    c.rect(20, 262, 340, 356, DARK_PANEL)
    c.rect(24, 266, 336, 352, (176, 132, 84, 255))
    plaque(c, 120, 270, "SCHOLAR'S SHELF")
    c.rect(20, 352, 340, 360, (80, 50, 28, 255))
    # The bookcase on the right wall.
    c.rect(640, 96, 790, 372, DARK_PANEL)
    for top in (104, 172, 240, 308):
        c.rect(648, top, 782, top + 60, (70, 44, 24, 255))
        x = 650
        for i in range(22):
            w = 5 + (i * 7) % 4
            h = 40 + (i * 13) % 18
            colour = [(150, 40, 40, 255), (40, 90, 140, 255), (60, 120, 60, 255), (170, 140, 60, 255)][i % 4]
            if x + w > 780:
                break
            c.rect(x, top + 60 - h, x + w, top + 60, colour)
            x += w + 1
    plaque(c, 680, 362, "BOOKCASE")
    # The bath on its feet, full of foam.
    left, top, right, bottom = BATH
    c.rect(left + 14, bottom - 8, left + 30, bottom, DARK_COPPER)
    c.rect(right - 30, bottom - 8, right - 14, bottom, DARK_COPPER)
    # Straight sides, then a rounded belly down to its feet.
    c.rect(left, top, right, top + 60, COPPER)
    rx, ry = (right - left) / 2, bottom - 8 - (top + 60)
    for y in range(top + 60, bottom - 8):
        half = rx * math.sqrt(max(0.0, 1 - ((y - top - 60) / ry) ** 2))
        c.rect(int((left + right) / 2 - half), y, int((left + right) / 2 + half), y + 1, COPPER)
    c.rect(left, top - 2, right, top + 8, DARK_COPPER)
    # The water and its foam stay inside the rim, where the pulled plug's
    # picture covers them.
    wl, wt, wr, wb = BATH_WATER
    water = Canvas(wr - wl, wb - wt, WATER)
    for i in range(14):
        water.ellipse(8 + i * 12, 5 + (i * 5) % 10, 8, 6, FOAM)
    c.paste(water, wl, wt)
    plaque(c, 668, 520, "BATH")
    return c


# --- The task's things ---

def writing_desk(c, x, y):
    c.rect(x, y, x + 220, y + 12, DARK_PANEL)
    c.rect(x + 2, y + 2, x + 218, y + 10, (150, 96, 56, 255))
    c.rect(x + 10, y + 12, x + 210, y + 40, PANEL)
    for dx in (20, 80, 140):
        c.rect(x + dx, y + 16, x + dx + 56, y + 36, (150, 96, 56, 255))
        c.rect(x + dx + 24, y + 24, x + dx + 32, y + 28, GOLD)
    c.rect(x + 12, y + 40, x + 22, y + 70, DARK_PANEL)
    c.rect(x + 198, y + 40, x + 208, y + 70, DARK_PANEL)


WRITING_DESK_SIZE = (220, 70)


def ink_pot(c, x, y):
    c.rect(x + 4, y + 8, x + 24, y + 26, INK_BLUE)
    c.rect(x + 6, y + 10, x + 10, y + 22, (70, 80, 170, 255))
    c.rect(x + 9, y + 2, x + 19, y + 8, INK_BLUE)
    # The quill standing in it.
    c.line(x + 14, y + 4, x + 26, y - 0, 2, (240, 240, 240, 255))


INK_SIZE = (28, 26)


def parchments(c, x, y):
    for i, dy in enumerate((16, 8, 0)):
        c.rect(x + 4 + 2 * i, y + dy, x + 44 + 2 * i, y + dy + 14, PARCHMENT_EDGE)
        c.rect(x + 5 + 2 * i, y + dy + 1, x + 43 + 2 * i, y + dy + 13, PARCHMENT)
    c.ellipse(x + 40, y + 20, 5, 5, RED_SEAL)
    c.line(x + 4, y + 14, x + 48, y + 14, 2, RED_SEAL)


PARCHMENTS_SIZE = (50, 30)


def painting(number, w, h, frame, scenery):
    """A framed painting with its number in the middle."""
    def draw(c, x, y):
        c.rect(x, y, x + w, y + h, frame)
        c.rect(x + 5, y + 5, x + w - 5, y + h - 5, scenery)
        words = str(number)
        tw, th = label_size(words, 3)
        c.rect(x + (w - tw) // 2 - 3, y + (h - th) // 2 - 3, x + (w + tw) // 2 + 3, y + (h + th) // 2 + 3, PLAQUE)
        c.text(x + (w - tw) // 2, y + (h - th) // 2, words, INK, 3)
    return draw


def oval_painting(number, w, h, frame, scenery):
    def draw(c, x, y):
        c.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, frame)
        c.ellipse(x + w / 2, y + h / 2, w / 2 - 5, h / 2 - 5, scenery)
        words = str(number)
        tw, th = label_size(words, 3)
        c.rect(x + (w - tw) // 2 - 3, y + (h - th) // 2 - 3, x + (w + tw) // 2 + 3, y + (h + th) // 2 + 3, PLAQUE)
        c.text(x + (w - tw) // 2, y + (h - th) // 2, words, INK, 3)
    return draw


# Each of its own shape: a landscape, an oval portrait, a tall one, a wide
# one.
PAINTINGS = [
    (66, 52, painting(1, 66, 52, GOLD, (90, 150, 90, 255))),
    (56, 66, oval_painting(2, 56, 66, DARK_GOLD, (170, 110, 140, 255))),
    (56, 76, painting(3, 56, 76, (60, 60, 70, 255), (80, 110, 170, 255))),
    (84, 48, painting(4, 84, 48, (150, 40, 40, 255), (220, 170, 90, 255))),
]


def plug(c, x, y):
    """The bath's plug on its chain, in the drain."""
    c.ellipse(x + 14, y + 8, 10, 7, RUBBER)
    c.ellipse(x + 14, y + 6, 3, 3, STEEL)
    c.line(x + 14, y + 4, x + 24, y + 0, 2, STEEL)


PLUG_SIZE = (28, 16)


def pulled_plug(c, x, y):
    """The bath drained, its plug out of the drain on its chain."""
    wl, wt, wr, wb = BATH_WATER
    c.rect(x, y, x + wr - wl, y + wb - wt, DARK_COPPER)
    c.ellipse(x + 40, y + 18, 6, 3, INK)
    c.line(x + 150, y + 2, x + 140, y + 24, 2, STEEL)
    c.ellipse(x + 138, y + 27, 10, 7, RUBBER)


# --- The improper items ---

def calculator(c, x, y):
    c.rect(x + 2, y, x + 28, y + 38, (60, 60, 66, 255))
    c.rect(x + 5, y + 3, x + 25, y + 11, (170, 200, 150, 255))
    for row in range(4):
        for col in range(3):
            c.rect(x + 6 + col * 7, y + 14 + row * 6, x + 10 + col * 7, y + 18 + row * 6, (220, 220, 220, 255))


def digital_clock(c, x, y):
    c.rect(x, y, x + 44, y + 24, (30, 30, 34, 255))
    c.text(x + 6, y + 8, "12 00", (240, 60, 40, 255))


def ballpoint(c, x, y):
    c.rect(x + 4, y + 3, x + 44, y + 8, (40, 90, 200, 255))
    c.polygon([(x + 44, y + 3), (x + 52, y + 5), (x + 52, y + 6), (x + 44, y + 8)], STEEL)
    c.rect(x + 2, y + 2, x + 6, y + 9, (20, 40, 120, 255))
    c.rect(x + 10, y, x + 24, y + 2, STEEL)


def lightbulb(c, x, y):
    c.ellipse(x + 12, y + 12, 11, 11, (255, 245, 160, 255))
    c.rect(x + 7, y + 20, x + 17, y + 32, STEEL)
    for dy in (23, 27):
        c.rect(x + 7, y + dy, x + 17, y + dy + 1, (110, 110, 120, 255))


def sneaker(c, x, y):
    c.polygon([(x + 2, y + 4), (x + 22, y + 2), (x + 30, y + 10), (x + 50, y + 14), (x + 50, y + 22),
               (x + 2, y + 22)], (230, 60, 60, 255))
    c.rect(x + 2, y + 19, x + 50, y + 24, (250, 250, 250, 255))
    c.line(x + 14, y + 8, x + 24, y + 12, 2, (250, 250, 250, 255))


def rubber_duck(c, x, y):
    c.ellipse(x + 18, y + 20, 16, 10, (250, 210, 40, 255))
    c.ellipse(x + 26, y + 9, 8, 8, (250, 210, 40, 255))
    c.polygon([(x + 33, y + 8), (x + 40, y + 10), (x + 33, y + 12)], (240, 120, 30, 255))
    c.ellipse(x + 28, y + 7, 1.5, 1.5, INK)


IMPROPER_ITEMS = {
    "imp_callistrax_calculator": (30, 38, "CALCULATOR", calculator),
    "imp_callistrax_digital_clock": (44, 24, "DIGITAL CLOCK", digital_clock),
    "imp_callistrax_ballpoint": (54, 10, "BALLPOINT PEN", ballpoint),
    "imp_callistrax_lightbulb": (24, 33, "LIGHT BULB", lightbulb),
    "imp_callistrax_sneaker": (52, 25, "SNEAKER", sneaker),
    "imp_callistrax_rubber_duck": (42, 30, "RUBBER DUCK", rubber_duck),
}


# --- The scholar's things of the far visit ---

def globe(c, x, y):
    c.rect(x + 26, y + 30, x + 34, y + 34, DARK_GOLD)
    c.rect(x + 18, y + 33, x + 42, y + 36, DARK_GOLD)
    c.ellipse(x + 30, y + 16, 14, 14, (60, 120, 190, 255))
    c.ellipse(x + 25, y + 12, 6, 4, (90, 160, 80, 255))
    c.ellipse(x + 35, y + 21, 5, 4, (90, 160, 80, 255))
    c.ring(x + 30, y + 16, 16, 2, DARK_GOLD)


def hourglass(c, x, y):
    c.rect(x + 16, y, x + 44, y + 4, PANEL)
    c.rect(x + 16, y + 32, x + 44, y + 36, PANEL)
    c.polygon([(x + 20, y + 4), (x + 40, y + 4), (x + 31, y + 18), (x + 29, y + 18)], GLASS)
    c.polygon([(x + 29, y + 18), (x + 31, y + 18), (x + 40, y + 32), (x + 20, y + 32)], GLASS)
    c.polygon([(x + 24, y + 32), (x + 36, y + 32), (x + 30, y + 24)], (220, 190, 120, 255))


def candlestick(c, x, y):
    c.rect(x + 18, y + 32, x + 42, y + 36, GOLD)
    c.rect(x + 27, y + 14, x + 33, y + 32, GOLD)
    c.rect(x + 26, y + 4, x + 34, y + 14, (245, 240, 225, 255))
    c.ellipse(x + 30, y + 2, 2.5, 3, (250, 170, 40, 255))


def abacus(c, x, y):
    c.rect(x + 6, y + 2, x + 54, y + 6, PANEL)
    c.rect(x + 6, y + 30, x + 54, y + 34, PANEL)
    c.rect(x + 6, y + 2, x + 10, y + 34, PANEL)
    c.rect(x + 50, y + 2, x + 54, y + 34, PANEL)
    for row in range(4):
        ry = y + 10 + row * 6
        c.rect(x + 10, ry, x + 50, ry + 1, STEEL)
        for bead in range(3 + row % 2):
            c.ellipse(x + 16 + bead * 7 + row * 2, ry + 0.5, 3, 2.5, [(190, 40, 40, 255), (40, 100, 180, 255)][row % 2])


# Each fits its place on the shelf: 60 x 36, and its plaque.
HIDDEN_ITEMS = hidden_items({
    "callistrax_globe": (60, 36, globe),
    "callistrax_hourglass": (60, 36, hourglass),
    "callistrax_candlestick": (60, 36, candlestick),
    "callistrax_abacus": (60, 36, abacus),
})


def main():
    art = SceneArt("callistrax_home")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    art.write(labelled(*WRITING_DESK_SIZE, "WRITING DESK", writing_desk), "writing_desk.png")
    art.item("ink", *INK_SIZE, "INK", ink_pot)
    art.write(drawn(*INK_SIZE, ink_pot), "ink_hud.png")
    art.item("parchments", *PARCHMENTS_SIZE, "PARCHMENTS", parchments)
    art.write(drawn(*PARCHMENTS_SIZE, parchments), "parchments_hud.png")
    for number, (w, h, draw) in enumerate(PAINTINGS, 1):
        art.item("painting_%d" % number, w, h, "PAINTING %d" % number, draw)
    art.write(labelled(*PLUG_SIZE, "PLUG", plug), "plug_closed.png")
    wl, wt, wr, wb = BATH_WATER
    art.write(labelled(wr - wl, wb - wt + 8, "PLUG PULLED", pulled_plug), "plug_opened.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()


if __name__ == "__main__":
    main()
