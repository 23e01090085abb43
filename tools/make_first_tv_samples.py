#!/usr/bin/env python3
"""Writes the placeholder art of the FirstTV scene under data/assets/first_tv/:
the studio of the first television show (the background) with its camera,
its ON AIR light, the props shelf, the props cabinet where the child hides
and the nine places of the show's name taped on the floor, each with its
number; the nine big letters of the name (a tile of its own colour per
letter, the same picture in the studio, on the floor and at the cursor)
with their HUD silhouettes; the numbered blueprints, the key with the
picture carried at the cursor and the keyhole; the improper items, the
gadget part and the misplaced props of the first two visits with their
names on them; and the child with what finds it. first_tv/description.lua
places all of it, and builds the 81 floor sets from the letter tiles in a
loop.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_first_tv_samples.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import INK, Canvas, SceneArt, drawn, hidden_items, labelled, numbered, shadowed  # noqa: E402
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 12

WALL = (52, 46, 74, 255)
WALL_PANEL = (64, 58, 90, 255)
FLOOR = (118, 116, 128, 255)
FLOOR_SEAM = (100, 98, 110, 255)
TAPE = (240, 200, 60, 255)
WOOD = (140, 92, 52, 255)
WOOD_DARK = (100, 64, 36, 255)
METAL = (150, 155, 165, 255)
DARK_METAL = (70, 72, 80, 255)
BRASS = (222, 182, 64, 255)
RED_LIGHT = (210, 40, 40, 255)
WHITE = (250, 250, 250, 255)
PAPER_BLUE = (40, 80, 170, 255)

# The show's name, letter by letter, and each letter's tile colour.
WORD = "NIGHTSHOW"
LETTER_COLOURS = [
    (200, 50, 50, 255),
    (230, 130, 30, 255),
    (190, 170, 30, 255),
    (60, 160, 70, 255),
    (40, 150, 160, 255),
    (50, 90, 200, 255),
    (120, 70, 190, 255),
    (190, 60, 150, 255),
    (130, 90, 50, 255),
]
TILE = 64
LETTER_SCALE = 7

# The places on the floor: place k's taped frame, its letter's tile inside
# it and its number under it (as description.lua has them).
PLACE_LEFT, PLACE_TOP, PLACE_STEP, PLACE_SIZE = 40, 362, 80, 72

# The props shelf and the props cabinet (the child's hideout).
SHELF = (150, 250, 640, 310)
CABINET = (668, 104, 790, 340)


# --- The scene ---

def wall(c):
    c.rect(0, 0, 800, 330, WALL)
    for x in range(0, 800, 100):
        c.rect(x + 6, 60, x + 94, 324, WALL_PANEL)
    # The ON AIR light over the stage.
    c.rect(336, 54, 464, 88, INK)
    c.rect(340, 58, 460, 84, RED_LIGHT)
    c.text(400 - label_size("ON AIR", 2)[0] // 2, 64, "ON AIR", WHITE, 2)


def camera(c):
    """The studio's camera on its tripod, at the left."""
    c.line(70, 220, 30, 336, 6, DARK_METAL)
    c.line(70, 220, 110, 336, 6, DARK_METAL)
    c.line(70, 220, 70, 336, 6, DARK_METAL)
    c.rect(24, 150, 116, 222, DARK_METAL)
    c.rect(28, 154, 112, 218, METAL)
    c.ellipse(120, 186, 14, 22, DARK_METAL)
    c.ellipse(120, 186, 8, 14, (40, 60, 90, 255))
    c.sign(70, 228, "CAMERA")


def shelf(c):
    """The props shelf on the back wall, where the misplaced props belong."""
    left, top, right, bottom = SHELF
    c.rect(left, bottom - 8, right, bottom, WOOD)
    c.rect(left + 6, bottom, left + 14, bottom + 16, WOOD_DARK)
    c.rect(right - 14, bottom, right - 6, bottom + 16, WOOD_DARK)
    c.sign((left + right) // 2, bottom + 4, "PROPS SHELF")


def cabinet(c):
    """The props cabinet at the right: the child's hideout."""
    left, top, right, bottom = CABINET
    c.rect(left, top, right, bottom, WOOD_DARK)
    c.rect(left + 6, top + 6, right - 6, bottom - 6, WOOD)
    c.rect((left + right) // 2 - 1, top + 6, (left + right) // 2 + 1, bottom - 6, WOOD_DARK)
    c.sign((left + right) // 2, top + 10, "PROPS CABINET")


def floor(c):
    c.planks(0, 330, 800, 600, FLOOR, FLOOR_SEAM, 34)
    for k in range(9):
        x = PLACE_LEFT + PLACE_STEP * k
        c.rect(x, PLACE_TOP, x + PLACE_SIZE, PLACE_TOP + PLACE_SIZE, (104, 102, 114, 255))
        c.dashed_frame(x, PLACE_TOP, x + PLACE_SIZE, PLACE_TOP + PLACE_SIZE, TAPE, width=3, dash=6)
        # The place's number, painted where its letter goes.
        w, h = label_size(str(k + 1), 4)
        c.text(x + (PLACE_SIZE - w) // 2, PLACE_TOP + (PLACE_SIZE - h) // 2, str(k + 1), TAPE, 4)


def background():
    c = Canvas(800, 600)
    wall(c)
    floor(c)
    camera(c)
    shelf(c)
    cabinet(c)
    return c


# --- The letters ---

def letter_tile(index):
    """A letter of the name: the big letter in white on its own colour."""
    letter = WORD[index]
    c = Canvas(TILE, TILE)
    c.rect(0, 0, TILE, TILE, INK)
    c.rect(3, 3, TILE - 3, TILE - 3, LETTER_COLOURS[index])
    glyph(c, letter, WHITE)
    return c


def glyph(c, letter, colour):
    w, h = label_size(letter, LETTER_SCALE)
    c.text((TILE - w) // 2, (TILE - h) // 2, letter, colour, LETTER_SCALE)


def letter_silhouette(index):
    """The letter's shape alone: the HUD tells the letters by it."""
    c = Canvas(TILE, TILE)
    glyph(c, WORD[index], WHITE)
    return shadowed(c)


# --- The rescue ---

def blueprint(c, x, y):
    c.rect(x, y, x + 64, y + 44, PAPER_BLUE)
    for gx in range(x + 8, x + 64, 12):
        c.rect(gx, y + 2, gx + 1, y + 42, (120, 150, 220, 255))
    for gy in range(y + 8, y + 44, 12):
        c.rect(x + 2, gy, x + 62, gy + 1, (120, 150, 220, 255))


def key(c, x, y):
    c.ring(x + 10, y + 10, 10, 4, BRASS)
    c.rect(x + 19, y + 8, x + 46, y + 13, BRASS)
    c.rect(x + 36, y + 13, x + 40, y + 19, BRASS)
    c.rect(x + 42, y + 13, x + 46, y + 20, BRASS)


def keyhole(c, x, y):
    c.rect(x, y, x + 28, y + 40, BRASS)
    c.ellipse(x + 14, y + 14, 6, 6, INK)
    c.polygon([(x + 10, y + 16), (x + 18, y + 16), (x + 20, y + 32), (x + 8, y + 32)], INK)


# --- The improper items ---

def smartphone(c, x, y):
    c.rect(x + 14, y + 2, x + 36, y + 38, INK)
    c.rect(x + 16, y + 6, x + 34, y + 32, (90, 160, 230, 255))


def laptop(c, x, y):
    c.rect(x + 8, y + 2, x + 52, y + 28, DARK_METAL)
    c.rect(x + 11, y + 5, x + 49, y + 25, (90, 160, 230, 255))
    c.polygon([(x + 8, y + 28), (x + 52, y + 28), (x + 58, y + 36), (x + 2, y + 36)], METAL)


def drone(c, x, y):
    c.rect(x + 20, y + 14, x + 40, y + 24, DARK_METAL)
    for px in (x + 8, x + 52):
        c.rect(px - 1, y + 8, px + 1, y + 16, DARK_METAL)
        c.ellipse(px, y + 7, 9, 2, METAL)
    c.line(x + 10, y + 16, x + 22, y + 18, 2, DARK_METAL)
    c.line(x + 50, y + 16, x + 38, y + 18, 2, DARK_METAL)


def vr_headset(c, x, y):
    c.rect(x + 6, y + 8, x + 54, y + 30, (40, 40, 50, 255))
    c.rect(x + 10, y + 12, x + 50, y + 26, (90, 90, 110, 255))
    c.rect(x, y + 14, x + 6, y + 20, INK)
    c.rect(x + 54, y + 14, x + 60, y + 20, INK)


def game_console(c, x, y):
    c.rect(x + 4, y + 12, x + 56, y + 30, (30, 30, 36, 255))
    c.rect(x + 8, y + 16, x + 30, y + 20, (60, 200, 240, 255))
    c.ellipse(x + 46, y + 21, 5, 5, (220, 60, 60, 255))


def smartwatch(c, x, y):
    c.rect(x + 16, y, x + 30, y + 40, (60, 60, 70, 255))
    c.rect(x + 12, y + 10, x + 34, y + 30, INK)
    c.rect(x + 14, y + 12, x + 32, y + 28, (60, 220, 120, 255))


IMPROPER_ITEMS = {
    "imp_firsttv_smartphone": (50, 40, "SMARTPHONE", smartphone),
    "imp_firsttv_laptop": (60, 38, "LAPTOP", laptop),
    "imp_firsttv_drone": (60, 28, "DRONE", drone),
    "imp_firsttv_vr_headset": (60, 34, "VR HEADSET", vr_headset),
    "imp_firsttv_game_console": (60, 34, "GAME CONSOLE", game_console),
    "imp_firsttv_smartwatch": (46, 40, "SMARTWATCH", smartwatch),
}


# --- The misplaced props ---

def microphone(c, x, y):
    c.ellipse(x + 24, y + 8, 7, 8, DARK_METAL)
    c.rect(x + 23, y + 14, x + 26, y + 36, METAL)
    c.rect(x + 14, y + 34, x + 35, y + 38, DARK_METAL)


def clapperboard(c, x, y):
    c.rect(x + 4, y + 14, x + 52, y + 38, INK)
    c.rect(x + 7, y + 20, x + 49, y + 35, (240, 240, 240, 255))
    c.polygon([(x + 4, y + 12), (x + 50, y + 2), (x + 52, y + 8), (x + 6, y + 18)], INK)
    for i in range(4):
        c.line(x + 12 + 11 * i, y + 14 - 2 * i, x + 17 + 11 * i, y + 8 - 2 * i, 3, WHITE)


def headphones(c, x, y):
    c.ring(x + 26, y + 20, 18, 4, DARK_METAL)
    c.rect(x + 4, y + 18, x + 14, y + 36, (200, 60, 60, 255))
    c.rect(x + 38, y + 18, x + 48, y + 36, (200, 60, 60, 255))


def film_reel(c, x, y):
    c.ellipse(x + 24, y + 19, 18, 18, DARK_METAL)
    for dx, dy in ((0, -9), (8, 5), (-8, 5)):
        c.ellipse(x + 24 + dx, y + 19 + dy, 5, 5, METAL)
    c.ellipse(x + 24, y + 19, 3, 3, INK)


HIDDEN_ITEMS = hidden_items({
    "firsttv_microphone": (48, 38, microphone),
    "firsttv_clapperboard": (56, 38, clapperboard),
    "firsttv_headphones": (52, 38, headphones),
    "firsttv_film_reel": (48, 38, film_reel),
})


def main():
    art = SceneArt("first_tv")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    for index in range(len(WORD)):
        art.write(letter_tile(index), "letter_%d.png" % index)
        art.write(letter_silhouette(index), "letter_%d_silhouette.png" % index)
    for number in (1, 2, 3):
        paper = numbered(64, 44, number, blueprint)
        art.write(labelled(64, 44, "BLUEPRINT", lambda c, x, y, paper=paper: c.paste(paper, x, y)),
                  "blueprint_%d.png" % number)
    art.write(labelled(48, 22, "KEY", key), "key.png")
    art.write(drawn(48, 22, key), "key_hud.png")
    art.write(labelled(28, 40, "KEYHOLE", keyhole), "keyhole.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), name + ".png")
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()


if __name__ == "__main__":
    main()
