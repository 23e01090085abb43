#!/usr/bin/env python3
"""Writes the placeholder art of the Sistine Chapel scene under
data/assets/sistine_chapel/: the chapel (the background) with its painted
vault, the fresco of the creation on the left wall, the altar and a
scaffolding on the right; the green spot that spoils the fresco; the three
paint cans and the clean brush with their HUD silhouettes and the coloured
brush carried at the cursor; the improper items, the gadget part and the
misplaced altar things of the first two visits with their names on them;
and the child with what finds and rescues it (the ladder).
sistine_chapel/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_sistine_chapel_samples.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import (CLEAR, INK, PLAQUE, Canvas, SceneArt, drawn, hidden_items, labelled)  # noqa: E402
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 19

STONE = (222, 204, 168, 255)
STONE_DARK = (196, 176, 140, 255)
WOOD = (150, 100, 55, 255)
WOOD_DARK = (110, 70, 40, 255)
GOLD = (220, 180, 60, 255)
SKIN = (236, 190, 150, 255)
GREEN = (40, 170, 60, 255)
YELLOW = (245, 205, 40, 255)
WHITE = (250, 250, 245, 255)
RED = (205, 45, 40, 255)
METAL = (150, 155, 165, 255)


# --- The scene ---

def vault(c):
    c.rect(0, 0, 800, 180, (60, 80, 130, 255))
    # The painted panels of the vault, framed in stone.
    colours = [(170, 200, 230, 255), (230, 200, 160, 255), (190, 220, 190, 255), (230, 180, 180, 255)]
    for i, x in enumerate(range(20, 800, 130)):
        c.rect(x - 4, 56, x + 114, 164, STONE_DARK)
        c.rect(x, 60, x + 110, 160, colours[i % len(colours)])
        c.ellipse(x + 55, 100, 14, 14, SKIN)
        c.rect(x + 40, 112, x + 70, 150, colours[(i + 2) % len(colours)])
    c.rect(0, 170, 800, 180, STONE_DARK)


def creation_fresco(c):
    """The left wall's fresco: two figures reaching for each other."""
    c.rect(26, 186, 274, 384, GOLD)
    c.rect(32, 192, 268, 378, (175, 205, 230, 255))
    c.rect(32, 330, 268, 378, (150, 175, 120, 255))
    # The reclining figure on the left, the one reaching down on the right.
    c.ellipse(70, 300, 12, 12, SKIN)
    c.polygon([(60, 312), (130, 330), (120, 345), (56, 330)], SKIN)
    c.line(110, 318, 140, 290, 5, SKIN)
    c.ellipse(220, 240, 42, 24, (230, 150, 150, 255))
    c.ellipse(222, 232, 11, 11, SKIN)
    c.line(190, 250, 156, 282, 5, SKIN)
    c.rect(92, 360, 208, 374, PLAQUE)
    c.text(150 - label_size("THE CREATION")[0] // 2, 364, "THE CREATION", INK)


def altar(c):
    # Two windows and the crucifix above the altar.
    for x in (320, 450):
        c.rect(x, 200, x + 30, 290, (150, 190, 220, 255))
        c.ellipse(x + 15, 200, 15, 15, (150, 190, 220, 255))
    c.rect(396, 196, 404, 280, GOLD)
    c.rect(380, 214, 420, 222, GOLD)
    # The altar table with its cloth.
    c.rect(316, 360, 484, 446, STONE_DARK)
    c.rect(310, 352, 490, 362, WHITE)
    c.rect(330, 362, 470, 420, WHITE)
    c.rect(394, 372, 406, 408, GOLD)
    c.rect(382, 382, 418, 390, GOLD)
    # The censer's hook on the wall.
    c.rect(520, 232, 560, 236, WOOD_DARK)
    c.rect(538, 236, 542, 246, WOOD_DARK)


def scaffolding(c):
    """The painters' scaffolding on the right, up to the vault."""
    for x in (640, 700, 760):
        c.rect(x, 186, x + 8, 470, WOOD)
    # The painters' cloth hung over the upper deck: the child hides behind
    # it.
    c.rect(648, 204, 700, 208, WOOD_DARK)
    c.polygon([(648, 208), (700, 208), (704, 262), (644, 262)], (205, 200, 190, 255))
    for x in (660, 674, 688):
        c.rect(x, 212, x + 2, 258, (180, 175, 165, 255))
    for y in (262, 364):
        c.rect(630, y, 780, y + 10, WOOD_DARK)
    c.line(648, 364, 700, 272, 4, WOOD)
    c.line(708, 462, 760, 374, 4, WOOD)


def floor(c):
    for y in range(440, 600, 20):
        for x in range(0, 800, 40):
            light = ((x // 40) + (y // 20)) % 2 == 0
            c.rect(x, y, x + 40, y + 20, (236, 230, 218, 255) if light else (200, 170, 160, 255))


def background():
    c = Canvas(800, 600)
    c.rect(0, 0, 800, 600, STONE)
    vault(c)
    # The wall's courses of stone.
    for y in range(196, 440, 28):
        c.rect(0, y, 800, y + 2, STONE_DARK)
    creation_fresco(c)
    altar(c)
    scaffolding(c)
    floor(c)
    c.rect(300, 122, 500, 144, PLAQUE)
    c.text(400 - label_size("SISTINE CHAPEL")[0] // 2, 130, "SISTINE CHAPEL", INK)
    return c


# --- The task ---

def yellow_can(c, x, y):
    """A tall tin."""
    c.rect(x + 6, y + 6, x + 30, y + 40, METAL)
    c.ellipse(x + 18, y + 6, 12, 4, (200, 200, 205, 255))
    c.rect(x + 6, y + 14, x + 30, y + 32, YELLOW)
    c.ellipse(x + 18, y + 6, 9, 2.5, YELLOW)


def white_can(c, x, y):
    """A wide bucket with a handle."""
    c.polygon([(x + 2, y + 12), (x + 50, y + 12), (x + 44, y + 38), (x + 8, y + 38)], (120, 125, 135, 255))
    c.ellipse(x + 26, y + 12, 24, 5, WHITE)
    c.ellipse(x + 26, y + 12, 22, 13, CLEAR)
    c.ellipse(x + 26, y + 12, 24, 5, WHITE)
    c.line(x + 4, y + 12, x + 26, y + 2, 2, INK)
    c.line(x + 26, y + 2, x + 48, y + 12, 2, INK)


def red_can(c, x, y):
    """A squat pot with a lid and a spout of paint."""
    c.ellipse(x + 22, y + 24, 18, 14, RED)
    c.rect(x + 8, y + 8, x + 36, y + 14, (120, 30, 25, 255))
    c.rect(x + 18, y + 2, x + 26, y + 8, (120, 30, 25, 255))
    c.polygon([(x + 38, y + 20), (x + 46, y + 16), (x + 46, y + 22)], RED)


def brush(c, x, y, tips=None):
    """A long brush lying flat; the tips colour its bristles in bands."""
    c.rect(x + 2, y + 8, x + 40, y + 14, WOOD)
    c.rect(x + 40, y + 6, x + 46, y + 16, METAL)
    bands = tips or [(230, 215, 180, 255)]
    step = 18 // len(bands)
    for i, colour in enumerate(bands):
        c.rect(x + 46 + i * step, y + 4, x + 46 + (i + 1) * step, y + 18, colour)
    c.ellipse(x + 46 + step * len(bands), y + 11, 3, 7, bands[-1])


def colored_brush(c, x, y):
    brush(c, x, y, [YELLOW, WHITE, RED])


def green_spot(c, x, y):
    c.ellipse(x + 26, y + 20, 22, 16, GREEN)
    c.ellipse(x + 12, y + 12, 9, 8, GREEN)
    c.ellipse(x + 44, y + 28, 10, 8, GREEN)
    c.ellipse(x + 36, y + 8, 6, 5, GREEN)


TASK_ITEMS = {
    "yellow_color": (36, 42, "YELLOW PAINT", yellow_can),
    "white_color": (52, 40, "WHITE PAINT", white_can),
    "red_color": (48, 40, "RED PAINT", red_can),
    "brush": (64, 22, "CLEAN BRUSH", brush),
}


# --- The improper items ---

def selfie_stick(c, x, y):
    c.line(x + 4, y + 28, x + 50, y + 6, 3, (60, 60, 70, 255))
    c.rect(x + 46, y, x + 62, y + 12, (40, 40, 50, 255))
    c.rect(x + 48, y + 2, x + 60, y + 10, (120, 200, 240, 255))


def tablet_pc(c, x, y):
    c.rect(x + 4, y, x + 48, y + 34, (35, 35, 40, 255))
    c.rect(x + 7, y + 3, x + 45, y + 29, (110, 190, 230, 255))
    c.ellipse(x + 26, y + 31, 1.5, 1.5, (200, 200, 200, 255))


def e_scooter(c, x, y):
    c.rect(x + 10, y + 32, x + 56, y + 36, (40, 40, 50, 255))
    c.line(x + 54, y + 34, x + 60, y + 4, 3, (40, 40, 50, 255))
    c.rect(x + 52, y + 2, x + 68, y + 5, (40, 40, 50, 255))
    c.ellipse(x + 10, y + 38, 6, 6, (60, 200, 120, 255))
    c.ellipse(x + 58, y + 38, 6, 6, (60, 200, 120, 255))


def vr_headset(c, x, y):
    c.rect(x + 6, y + 6, x + 52, y + 26, (240, 240, 245, 255))
    c.rect(x + 10, y + 10, x + 48, y + 22, (30, 30, 35, 255))
    c.rect(x, y + 12, x + 6, y + 16, (60, 60, 70, 255))
    c.rect(x + 52, y + 12, x + 58, y + 16, (60, 60, 70, 255))


def smartwatch(c, x, y):
    c.rect(x + 12, y, x + 26, y + 34, (200, 60, 120, 255))
    c.rect(x + 8, y + 8, x + 30, y + 26, (30, 30, 35, 255))
    c.rect(x + 10, y + 10, x + 28, y + 24, (90, 220, 160, 255))


def flash_camera(c, x, y):
    c.rect(x + 4, y + 8, x + 52, y + 34, (50, 50, 60, 255))
    c.rect(x + 10, y + 2, x + 24, y + 8, (50, 50, 60, 255))
    c.ellipse(x + 30, y + 21, 10, 10, (150, 160, 180, 255))
    c.ellipse(x + 30, y + 21, 5, 5, (30, 30, 40, 255))
    c.rect(x + 42, y + 11, x + 50, y + 16, (255, 250, 200, 255))


IMPROPER_ITEMS = {
    "imp_selfie_stick": (64, 30, "SELFIE STICK", selfie_stick),
    "imp_tablet_pc": (52, 34, "TABLET", tablet_pc),
    "imp_e_scooter": (70, 44, "E-SCOOTER", e_scooter),
    "imp_vr_headset": (58, 30, "VR HEADSET", vr_headset),
    "imp_smartwatch": (38, 34, "SMARTWATCH", smartwatch),
    "imp_flash_camera": (56, 34, "CAMERA", flash_camera),
}


# --- The misplaced altar things ---

def candlestick(c, x, y):
    c.rect(x + 14, y + 38, x + 30, y + 44, GOLD)
    c.rect(x + 19, y + 16, x + 25, y + 38, GOLD)
    c.rect(x + 18, y + 4, x + 26, y + 16, WHITE)
    c.ellipse(x + 22, y + 3, 2.5, 4, (250, 160, 40, 255))


def chalice(c, x, y):
    c.dome(x + 20, y + 16, 14, 14, GOLD)
    c.rect(x + 18, y + 16, x + 22, y + 30, GOLD)
    c.rect(x + 10, y + 30, x + 30, y + 34, GOLD)


def censer(c, x, y):
    c.line(x + 22, y, x + 22, y + 14, 2, INK)
    c.ellipse(x + 22, y + 26, 14, 12, (170, 140, 80, 255))
    c.rect(x + 8, y + 24, x + 36, y + 27, (120, 95, 50, 255))
    c.ellipse(x + 30, y + 12, 4, 4, (200, 200, 210, 255))


def hymnal(c, x, y):
    c.rect(x + 2, y + 4, x + 48, y + 30, (110, 40, 50, 255))
    c.rect(x + 24, y + 4, x + 26, y + 30, GOLD)
    c.rect(x + 8, y + 10, x + 20, y + 12, GOLD)
    c.rect(x + 30, y + 10, x + 42, y + 12, GOLD)


HIDDEN_ITEMS = hidden_items({
    "chapel_candlestick": (44, 44, candlestick),
    "chapel_chalice": (40, 34, chalice),
    "chapel_censer": (44, 38, censer),
    "chapel_hymnal": (50, 34, hymnal),
})


def ladder(c, x, y):
    for lx in (x + 4, x + 26):
        c.rect(lx, y, lx + 4, y + 96, WOOD)
    for ry in range(y + 8, y + 96, 14):
        c.rect(x + 4, ry, x + 30, ry + 3, WOOD_DARK)


def main():
    art = SceneArt("sistine_chapel")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    for name, (w, h, label, draw) in TASK_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.write(labelled(56, 40, "GREEN SPOT", green_spot), "green.png")
    art.write(drawn(64, 22, colored_brush), "brush_with_color.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), name + ".png")
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()
    art.write(labelled(34, 96, "LADDER", ladder), "ladder.png")
    art.write(drawn(34, 96, ladder), "ladder_hud.png")


if __name__ == "__main__":
    main()
