#!/usr/bin/env python3
"""Writes the placeholder art of TheGalleon scene under data/assets/the_galleon/:
the deck of a galleon under sail with the captain's rack, the ship's wheel,
a barrel and the binnacle whose compass has lost its needle and its glass
(the background); the glass and the two needle parts lying about with
their HUD silhouettes, the needle and the glass at the cursor and in the
compass; the improper items, the gadget part and the misplaced things of
the first two visits with their names on them, and the child with what
finds and rescues it. the_galleon/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_the_galleon_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import CLEAR, INK, PLAQUE, Canvas, SceneArt, drawn, hidden_items, labelled  # noqa: E402
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 20

WOOD = (150, 100, 55, 255)
DARK_WOOD = (95, 62, 35, 255)
BRASS = (205, 165, 60, 255)
COMPASS_FACE = (245, 235, 200, 255)
NEEDLE_RED = (215, 40, 40, 255)
NEEDLE_WHITE = (250, 250, 250, 255)
GLASS_RIM = (120, 190, 230, 255)
GLASS_PANE = (190, 225, 250, 90)

# The compass bowl on the binnacle: its centre and radius. The description's
# "correct_placement" is the square around it.
COMPASS = (590, 300, 42)


# --- The scene ---

def plaque(c, cx, y, words):
    w = label_size(words)[0] + 8
    c.rect(cx - w // 2, y, cx + w // 2, y + 11, PLAQUE)
    c.text(cx - label_size(words)[0] // 2, y + 2, words, INK)


def background():
    c = Canvas(800, 600)
    # Sky, and the sea up to the bulwark.
    for y in range(0, 230):
        t = y / 230
        sky = (int(120 + 80 * t), int(170 + 50 * t), int(225 + 20 * t), 255) if y < 190 else (40, 90, 150, 255)
        c.rect(0, y, 800, y + 1, sky)
    for x in range(0, 800, 40):
        c.rect(x + 8, 200 + (x // 40) % 3 * 8, x + 26, 202 + (x // 40) % 3 * 8, (150, 190, 230, 255))
    # The deck's planks, and the bulwark along the ship's side.
    c.planks(0, 260, 800, 600, (180, 130, 80, 255), (150, 105, 60, 255), 22)
    c.rect(0, 226, 800, 262, WOOD)
    c.rect(0, 222, 800, 230, DARK_WOOD)
    for x in range(20, 800, 60):
        c.rect(x, 230, x + 6, 262, DARK_WOOD)
    # The mainmast and its sail with the cross.
    c.polygon([(300, 64), (500, 64), (520, 214), (280, 214)], (240, 232, 205, 255))
    c.rect(392, 120, 408, 158, (190, 40, 40, 255))
    c.rect(360, 132, 440, 146, (190, 40, 40, 255))
    c.rect(270, 58, 530, 66, DARK_WOOD)
    c.rect(392, 0, 408, 440, (120, 80, 45, 255))
    # The stern cabin with the captain's rack on its wall.
    c.rect(20, 110, 310, 336, (125, 85, 50, 255))
    for y in range(118, 336, 18):
        c.rect(20, y, 310, y + 2, (105, 70, 40, 255))
    c.rect(10, 100, 320, 112, DARK_WOOD)
    c.rect(40, 150, 290, 318, (80, 55, 35, 255))
    c.rect(44, 154, 286, 314, (110, 78, 48, 255))
    plaque(c, 165, 136, "CAPTAIN'S RACK")
    # The ship's wheel on its post.
    c.rect(194, 430, 206, 500, DARK_WOOD)
    for i in range(8):
        a = i * math.pi / 4
        c.line(200, 420, 200 + 50 * math.cos(a), 420 + 50 * math.sin(a), 5, DARK_WOOD)
    c.ring(200, 420, 40, 7, WOOD)
    c.ellipse(200, 420, 9, 9, BRASS)
    plaque(c, 200, 502, "WHEEL")
    # The binnacle: a post with the compass bowl on top, empty.
    cx, cy, r = COMPASS
    c.rect(cx - 24, cy + 34, cx + 24, cy + 150, WOOD)
    c.rect(cx - 30, cy + 146, cx + 30, cy + 158, DARK_WOOD)
    c.ellipse(cx, cy, r, r, BRASS)
    c.ellipse(cx, cy, r - 7, r - 7, COMPASS_FACE)
    for words, dx, dy in (("N", 0, -26), ("S", 0, 26), ("E", 26, 0), ("W", -26, 0)):
        c.text(cx + dx - 2, cy + dy - 3, words, INK)
    c.ellipse(cx, cy, 3, 3, INK)
    plaque(c, cx, cy + 80, "COMPASS")
    # The barrel by the rail, the child's hiding place.
    c.ellipse(725, 430, 46, 12, DARK_WOOD)
    c.rect(679, 430, 771, 545, WOOD)
    c.ellipse(725, 545, 46, 12, WOOD)
    for y in (450, 500, 530):
        c.rect(679, y, 771, y + 5, (90, 90, 100, 255))
    c.ellipse(725, 430, 40, 9, (70, 45, 25, 255))
    plaque(c, 725, 532, "BARREL")
    # A cannon by the rail.
    c.rect(430, 250, 520, 268, (60, 60, 66, 255))
    c.ellipse(520, 259, 8, 11, (60, 60, 66, 255))
    c.ellipse(450, 272, 10, 10, DARK_WOOD)
    c.ellipse(500, 272, 10, 10, DARK_WOOD)
    plaque(c, 475, 284, "CANNON")
    return c


# --- The task ---

def glass(c, x, y):
    c.ellipse(x + 22, y + 20, 20, 18, GLASS_RIM)
    c.ellipse(x + 22, y + 20, 16, 14, (200, 232, 250, 255))
    c.line(x + 14, y + 12, x + 20, y + 8, 2, (255, 255, 255, 255))
    c.line(x + 12, y + 18, x + 14, y + 16, 2, (255, 255, 255, 255))


def needle_half(colour):
    def draw(c, x, y):
        c.polygon([(x + 2, y + 10), (x + 40, y + 4), (x + 46, y + 10), (x + 40, y + 16)], INK)
        c.polygon([(x + 4, y + 10), (x + 40, y + 6), (x + 44, y + 10), (x + 40, y + 14)], colour)
        c.ellipse(x + 6, y + 10, 4, 4, BRASS)
    return draw


def needle(c, x, y):
    """The whole needle standing up: north red, south white."""
    c.polygon([(x + 7, y), (x + 14, y + 30), (x + 7, y + 60), (x, y + 30)], INK)
    c.polygon([(x + 7, y + 3), (x + 12, y + 30), (x + 2, y + 30)], NEEDLE_RED)
    c.polygon([(x + 2, y + 30), (x + 12, y + 30), (x + 7, y + 57)], NEEDLE_WHITE)
    c.ellipse(x + 7, y + 30, 3, 3, BRASS)


def placed_glass(size):
    """The glass over the compass: a pane one sees the needle through."""
    c = Canvas(size, size)
    r = size / 2
    c.ellipse(r, r, r, r, GLASS_RIM)
    c.ellipse(r, r, r - 4, r - 4, GLASS_PANE)
    c.line(r - 22, r - 12, r - 10, r - 24, 3, (255, 255, 255, 200))
    c.line(r + 14, r + 20, r + 22, r + 12, 2, (255, 255, 255, 200))
    return c


# --- The improper items ---

def outboard(c, x, y):
    c.rect(x + 14, y, x + 44, y + 16, (40, 40, 46, 255))
    c.rect(x + 26, y + 16, x + 32, y + 38, (90, 90, 100, 255))
    c.polygon([(x + 22, y + 38), (x + 36, y + 38), (x + 29, y + 44)], (90, 90, 100, 255))
    c.rect(x + 44, y + 6, x + 58, y + 9, (220, 60, 60, 255))


def sunglasses(c, x, y):
    c.ellipse(x + 14, y + 12, 10, 8, (20, 20, 25, 255))
    c.ellipse(x + 40, y + 12, 10, 8, (20, 20, 25, 255))
    c.rect(x + 22, y + 8, x + 32, y + 11, (20, 20, 25, 255))
    c.rect(x, y + 6, x + 6, y + 9, (20, 20, 25, 255))
    c.rect(x + 48, y + 6, x + 54, y + 9, (20, 20, 25, 255))


def surfboard(c, x, y):
    c.ellipse(x + 36, y + 10, 36, 9, (60, 200, 200, 255))
    c.rect(x + 6, y + 9, x + 66, y + 12, (250, 120, 40, 255))


def camera(c, x, y):
    c.rect(x + 4, y + 8, x + 48, y + 34, (50, 50, 56, 255))
    c.rect(x + 12, y + 2, x + 26, y + 8, (50, 50, 56, 255))
    c.ellipse(x + 26, y + 21, 10, 10, (150, 160, 175, 255))
    c.ellipse(x + 26, y + 21, 6, 6, (30, 60, 120, 255))


def soda_can(c, x, y):
    c.rect(x + 10, y + 4, x + 30, y + 36, (220, 30, 40, 255))
    c.ellipse(x + 20, y + 4, 10, 3, (190, 190, 200, 255))
    c.rect(x + 10, y + 16, x + 30, y + 22, (250, 250, 250, 255))


def radio(c, x, y):
    c.rect(x + 4, y + 10, x + 52, y + 36, (230, 200, 60, 255))
    c.ellipse(x + 18, y + 23, 9, 9, (60, 60, 66, 255))
    c.rect(x + 32, y + 16, x + 48, y + 22, (60, 60, 66, 255))
    c.line(x + 44, y + 10, x + 54, y, 2, (90, 90, 100, 255))


IMPROPER_ITEMS = {
    "imp_galleon_outboard": (60, 44, "OUTBOARD MOTOR", outboard),
    "imp_galleon_sunglasses": (54, 22, "SUNGLASSES", sunglasses),
    "imp_galleon_surfboard": (72, 20, "SURFBOARD", surfboard),
    "imp_galleon_camera": (52, 36, "CAMERA", camera),
    "imp_galleon_soda": (40, 38, "SODA CAN", soda_can),
    "imp_galleon_radio": (56, 38, "RADIO", radio),
}


# --- The misplaced things of the far visit ---

def spyglass(c, x, y):
    c.polygon([(x + 2, y + 10), (x + 50, y + 6), (x + 50, y + 20), (x + 2, y + 16)], BRASS)
    c.rect(x + 16, y + 7, x + 20, y + 19, DARK_WOOD)
    c.rect(x + 34, y + 6, x + 38, y + 20, DARK_WOOD)


def cannonball(c, x, y):
    c.ellipse(x + 18, y + 18, 16, 16, (45, 45, 50, 255))
    c.ellipse(x + 12, y + 12, 4, 4, (110, 110, 120, 255))


def rope(c, x, y):
    for r in (18, 13, 8):
        c.ellipse(x + 24, y + 18, r + 3, r * 0.8 + 3, (200, 170, 110, 255))
        c.ellipse(x + 24, y + 18, r, r * 0.8, (150, 120, 70, 255))
    c.ellipse(x + 24, y + 18, 4, 3, CLEAR)


def hourglass(c, x, y):
    c.rect(x + 4, y, x + 32, y + 5, DARK_WOOD)
    c.rect(x + 4, y + 35, x + 32, y + 40, DARK_WOOD)
    c.polygon([(x + 8, y + 5), (x + 28, y + 5), (x + 18, y + 20), (x + 8, y + 35), (x + 28, y + 35)],
              (200, 230, 245, 255))
    c.polygon([(x + 12, y + 30), (x + 24, y + 30), (x + 28, y + 35), (x + 8, y + 35)], (230, 200, 110, 255))
    c.polygon([(x + 13, y + 9), (x + 23, y + 9), (x + 18, y + 16)], (230, 200, 110, 255))


def sextant(c, x, y):
    c.polygon([(x + 24, y + 2), (x + 4, y + 36), (x + 44, y + 36)], BRASS)
    c.polygon([(x + 24, y + 10), (x + 11, y + 32), (x + 37, y + 32)], CLEAR)
    c.rect(x + 22, y, x + 27, y + 36, (120, 90, 40, 255))
    c.ellipse(x + 34, y + 14, 5, 4, (60, 60, 66, 255))


HIDDEN_ITEMS = hidden_items({
    "galleon_spyglass": (52, 26, spyglass),
    "galleon_cannonball": (36, 36, cannonball),
    "galleon_rope": (48, 34, rope),
    "galleon_hourglass": (36, 40, hourglass),
    "galleon_sextant": (48, 38, sextant),
})


# --- The child's rescue ---

def crowbar(c, x, y):
    c.line(x + 6, y + 14, x + 54, y + 6, 4, (70, 80, 95, 255))
    c.line(x + 54, y + 6, x + 60, y + 12, 4, (70, 80, 95, 255))
    c.line(x + 6, y + 14, x + 2, y + 8, 4, (70, 80, 95, 255))


def main():
    art = SceneArt("the_galleon")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    art.item("glass", 44, 40, "GLASS", glass)
    art.write(drawn(44, 40, glass), "glass_hud.png")
    art.item("red_needle", 48, 20, "RED NEEDLE", needle_half(NEEDLE_RED))
    art.item("white_needle", 48, 20, "WHITE NEEDLE", needle_half(NEEDLE_WHITE))
    art.write(drawn(14, 60, needle), "needle.png")
    art.write(placed_glass(2 * COMPASS[2] - 8), "glass_placed.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()
    art.write(labelled(62, 20, "CROWBAR", crowbar), "crowbar.png")
    art.write(drawn(62, 20, crowbar), "crowbar_hud.png")


if __name__ == "__main__":
    main()
