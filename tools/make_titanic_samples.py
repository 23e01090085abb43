#!/usr/bin/env python3
"""Writes the placeholder art of the Titanic scene under data/assets/titanic/:
the ship's bridge at night (the background: windows onto the sea and an
iceberg, the shelf of the bridge's things, the helm, the chart table, the
binocular mount and the locker where the child hides), the left and the
right binocular lying about and mounted, the screwdriver and the screws
that fasten them, their HUD silhouettes and cursor pictures, the improper
items, the gadget part and the misplaced things of the first two visits
with their names on them, and the child with what finds and rescues it.
titanic/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_titanic_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import (CLEAR, INK, PLAQUE, Canvas, SceneArt, drawn, hidden_items, labelled,  # noqa: E402
                       outlined, shadowed)
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 21

BRASS = (200, 160, 60, 255)
DARK_BRASS = (140, 105, 35, 255)
STEEL = (150, 155, 170, 255)
WOOD = (120, 80, 45, 255)
DARK_WOOD = (85, 55, 30, 255)
# Each binocular's leather, so that the two halves differ at a glance.
LEFT_LEATHER = (150, 40, 40, 255)
RIGHT_LEATHER = (40, 110, 70, 255)
GLASS = (150, 210, 240, 255)


# --- The scene ---

def plaque(c, x, y, words):
    """A name plate painted on the background."""
    w, h = label_size(words)
    c.rect(x, y, x + w + 8, y + h + 6, PLAQUE)
    c.text(x + 4, y + 3, words, INK)


def background():
    c = Canvas(800, 600)
    # The ceiling beams over the windows.
    c.rect(0, 0, 800, 110, (60, 40, 25, 255))
    for x in range(0, 800, 100):
        c.rect(x, 44, x + 10, 110, (45, 30, 18, 255))
    # The wall with its three windows onto the night sea.
    c.rect(0, 110, 800, 380, WOOD)
    for y in range(262, 380, 18):
        c.rect(0, y, 800, y + 2, DARK_WOOD)
    for left, right in ((30, 270), (290, 510), (530, 770)):
        for y in range(116, 250):
            t = (y - 116) / 134
            sky = (int(20 + 30 * t), int(30 + 40 * t), int(70 + 50 * t), 255)
            c.rect(left, y, right, y + 1, sky if y < 200 else (20, 50, 90, 255))
        c.rect(left - 4, 112, right + 4, 116, DARK_WOOD)
        c.rect(left - 4, 246, right + 4, 252, DARK_WOOD)
        c.rect((left + right) // 2 - 2, 116, (left + right) // 2 + 2, 246, DARK_WOOD)
        for sx in range(left + 13, right, 47):
            c.put(sx, 130 + (sx * 7) % 50, (250, 250, 220, 255))
    # The iceberg ahead, in the middle window.
    c.polygon([(330, 200), (370, 150), (395, 165), (420, 138), (460, 200)], (225, 240, 250, 255))
    c.polygon([(330, 200), (460, 200), (440, 215), (350, 215)], (170, 200, 225, 255))
    # The floor.
    for y in range(380, 600):
        shade = 150 - (y - 380) // 8
        c.rect(0, y, 800, y + 1, (shade, int(shade * 0.7), int(shade * 0.45), 255))
    for x in range(0, 800, 64):
        c.rect(x, 380, x + 2, 600, (90, 60, 35, 255))
    # The shelf where the bridge's things belong.
    c.rect(20, 262, 340, 356, DARK_WOOD)
    c.rect(24, 266, 336, 352, (160, 120, 75, 255))
    plaque(c, 126, 270, "BRIDGE SHELF")
    c.rect(20, 352, 340, 360, (70, 45, 25, 255))
    # The chart table with its chart.
    c.rect(160, 430, 320, 442, DARK_WOOD)
    c.rect(170, 442, 178, 500, DARK_WOOD)
    c.rect(302, 442, 310, 500, DARK_WOOD)
    c.rect(180, 424, 300, 432, (235, 225, 190, 255))
    plaque(c, 196, 446, "CHART TABLE")
    # The helm.
    for i in range(8):
        a = i * math.pi / 4
        c.line(400, 470, 400 + 55 * math.cos(a), 470 + 55 * math.sin(a), 5, DARK_WOOD)
    for i in range(72):
        a = i * math.pi / 36
        c.ellipse(400 + 40 * math.cos(a), 470 + 40 * math.sin(a), 4, 4, DARK_WOOD)
    c.ellipse(400, 470, 10, 10, BRASS)
    # The binocular mount: the plate the binoculars sit on, on its column.
    c.rect(555, 314, 685, 330, DARK_BRASS)
    c.rect(557, 316, 683, 328, BRASS)
    c.rect(605, 330, 635, 470, DARK_BRASS)
    c.rect(580, 470, 660, 482, DARK_BRASS)
    plaque(c, 568, 390, "BINOCULAR MOUNT")
    # The locker in the corner, the child's hiding place.
    c.rect(690, 400, 790, 580, (70, 75, 85, 255))
    c.rect(696, 424, 784, 574, (95, 100, 115, 255))
    c.rect(738, 424, 742, 574, (70, 75, 85, 255))
    c.rect(726, 494, 734, 504, BRASS)
    plaque(c, 712, 405, "LOCKER")
    return c


# --- The task's things ---

def binocular(leather, eyepiece_left):
    """One half of the bridge's binoculars: a tube in leather with brass
    ends, its eyepiece to the left or the right."""
    def draw(c, x, y):
        c.rect(x + 8, y + 6, x + 48, y + 24, leather)
        small, big = (x + 2, x + 10), (x + 46, x + 56)
        if not eyepiece_left:
            small, big = (x + 46, x + 54), (x + 0, x + 10)
        c.rect(small[0], y + 9, small[1], y + 21, BRASS)
        c.rect(big[0], y + 2, big[1], y + 28, BRASS)
        lens = big[0] + 2 if not eyepiece_left else big[1] - 4
        c.rect(lens, y + 5, lens + 2, y + 25, GLASS)
        c.rect(x + 22, y + 2, x + 34, y + 6, DARK_BRASS)
    return draw


BINOCULAR_SIZE = (56, 30)


def screwdriver(c, x, y):
    c.rect(x + 2, y + 3, x + 26, y + 13, (220, 60, 40, 255))
    c.rect(x + 6, y + 3, x + 8, y + 13, (160, 40, 30, 255))
    c.rect(x + 26, y + 6, x + 58, y + 10, STEEL)
    c.polygon([(x + 58, y + 5), (x + 64, y + 7), (x + 64, y + 9), (x + 58, y + 11)], STEEL)


def screws():
    """The band of screws that holds the binoculars on the mount's plate."""
    c = Canvas(128, 20)
    c.rect(0, 4, 128, 16, DARK_BRASS)
    for sx in (10, 44, 84, 118):
        c.ellipse(sx, 10, 6, 6, STEEL)
        c.rect(sx - 4, 9, sx + 4, 11, INK)
    words = "SCREWS"
    c.rect(53, 3, 53 + label_size(words)[0] + 4, 17, PLAQUE)
    c.text(55, 6, words, INK)
    return c


# --- The improper items ---

def gps(c, x, y):
    c.rect(x + 6, y, x + 30, y + 28, (250, 200, 40, 255))
    c.rect(x + 9, y + 3, x + 27, y + 17, (90, 190, 110, 255))
    c.rect(x + 14, y + 20, x + 22, y + 25, INK)


def radar(c, x, y):
    c.rect(x, y, x + 50, y + 32, (50, 55, 60, 255))
    c.ellipse(x + 25, y + 16, 13, 13, (20, 90, 40, 255))
    c.line(x + 25, y + 16, x + 34, y + 8, 2, (120, 255, 120, 255))
    c.rect(x + 20, y + 32, x + 30, y + 36, (50, 55, 60, 255))


def smartwatch(c, x, y):
    c.rect(x + 10, y, x + 20, y + 30, INK)
    c.rect(x + 6, y + 7, x + 24, y + 23, (60, 60, 70, 255))
    c.rect(x + 8, y + 9, x + 22, y + 21, (80, 160, 240, 255))


def selfie_stick(c, x, y):
    c.line(x + 4, y + 12, x + 52, y + 6, 3, STEEL)
    c.rect(x + 50, y, x + 70, y + 14, (40, 40, 50, 255))
    c.rect(x + 52, y + 2, x + 68, y + 12, (120, 200, 240, 255))


def camera(c, x, y):
    c.rect(x + 2, y + 6, x + 42, y + 30, (40, 40, 45, 255))
    c.rect(x + 8, y + 2, x + 18, y + 6, (40, 40, 45, 255))
    c.ellipse(x + 24, y + 18, 9, 9, (90, 90, 100, 255))
    c.ellipse(x + 24, y + 18, 5, 5, GLASS)


def flamingo(c, x, y):
    c.ellipse(x + 28, y + 26, 26, 12, (250, 120, 170, 255))
    c.ellipse(x + 28, y + 26, 14, 5, CLEAR)
    c.line(x + 46, y + 20, x + 48, y + 4, 5, (250, 120, 170, 255))
    c.ellipse(x + 50, y + 4, 5, 4, (250, 120, 170, 255))
    c.polygon([(x + 54, y + 3), (x + 56, y + 8), (x + 52, y + 7)], INK)


IMPROPER_ITEMS = {
    "imp_titanic_gps": (36, 28, "GPS", gps),
    "imp_titanic_radar": (50, 36, "RADAR", radar),
    "imp_titanic_smartwatch": (30, 30, "SMARTWATCH", smartwatch),
    "imp_titanic_selfie_stick": (70, 16, "SELFIE STICK", selfie_stick),
    "imp_titanic_camera": (44, 30, "CAMERA", camera),
    "imp_titanic_flamingo": (56, 40, "FLAMINGO", flamingo),
}


# --- The bridge's things of the far visit ---

def logbook(c, x, y):
    c.rect(x + 12, y + 4, x + 48, y + 34, (40, 60, 120, 255))
    c.rect(x + 14, y + 6, x + 46, y + 32, (60, 85, 150, 255))
    c.rect(x + 22, y + 14, x + 38, y + 20, PLAQUE)


def megaphone(c, x, y):
    c.polygon([(x + 10, y + 14), (x + 48, y + 2), (x + 48, y + 34), (x + 10, y + 22)], (230, 230, 235, 255))
    c.rect(x + 4, y + 13, x + 12, y + 23, (200, 60, 50, 255))
    c.rect(x + 46, y + 2, x + 52, y + 34, (200, 60, 50, 255))


def sextant(c, x, y):
    c.polygon([(x + 30, y + 2), (x + 10, y + 32), (x + 50, y + 32)], DARK_BRASS)
    c.polygon([(x + 30, y + 8), (x + 16, y + 29), (x + 44, y + 29)], CLEAR)
    c.rect(x + 8, y + 30, x + 52, y + 35, BRASS)
    c.line(x + 30, y + 4, x + 40, y + 30, 2, BRASS)


def bell(c, x, y):
    c.rect(x + 28, y, x + 32, y + 6, DARK_BRASS)
    c.dome(x + 30, y + 30, 16, 24, BRASS)
    c.rect(x + 12, y + 28, x + 48, y + 32, DARK_BRASS)
    c.ellipse(x + 30, y + 34, 3, 3, DARK_BRASS)


# Each fits its place on the shelf: 60 x 36, and its plaque.
HIDDEN_ITEMS = hidden_items({
    "titanic_logbook": (60, 36, logbook),
    "titanic_megaphone": (60, 36, megaphone),
    "titanic_sextant": (60, 36, sextant),
    "titanic_bell": (60, 36, bell),
})


def locker_key(c, x, y):
    c.ellipse(x + 8, y + 8, 7, 7, BRASS)
    c.ellipse(x + 8, y + 8, 3, 3, CLEAR)
    c.rect(x + 14, y + 6, x + 38, y + 10, BRASS)
    c.rect(x + 30, y + 10, x + 33, y + 15, BRASS)
    c.rect(x + 35, y + 10, x + 38, y + 14, BRASS)


def main():
    art = SceneArt("titanic")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    w, h = BINOCULAR_SIZE
    for side, leather, label in (("left", LEFT_LEATHER, "LEFT"), ("right", RIGHT_LEATHER, "RIGHT")):
        draw = binocular(leather, side == "left")
        art.item("binocular_" + side, w, h, label + " BINOCULAR", draw)
        art.write(labelled(w, h, label, draw), "binocular_%s_mounted.png" % side)
        art.write(drawn(w, h, draw), "binocular_%s_hud.png" % side)
    art.item("screwdriver", 64, 16, "SCREWDRIVER", screwdriver)
    art.write(drawn(64, 16, screwdriver), "screwdriver_hud.png")
    art.write(screws(), "screws.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()
    art.write(labelled(40, 16, "KEY", locker_key), "locker_key.png")
    art.write(drawn(40, 16, locker_key), "locker_key_hud.png")


if __name__ == "__main__":
    main()
