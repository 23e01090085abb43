#!/usr/bin/env python3
"""Writes the placeholder art of Marvenholt's apartment under
data/assets/marvenholts_apartment/: the composer's room (the background: a
window, his grand piano with a score on its stand, a bust on a pedestal,
his shelf and the wardrobe where the child hides), the wardrobe's two
padlocks shut and open, the improper items, the gadget part and the
misplaced things of the first two visits with their names on them, and the
child with what finds it. marvenholts_apartment/description.lua places all
of it. The clean-and-fix task is the note minigame's, whose art is
tools/make_marvenholts_fifth_samples.py's.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_marvenholts_apartment_samples.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import CLEAR, INK, LOCK_SIZE, Canvas, SceneArt, hidden_items, labelled, padlock  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 5

WALLPAPER = (120, 140, 110, 255)
WALLPAPER_STRIPE = (105, 125, 95, 255)
SKIRTING = (80, 60, 45, 255)
PARQUET = (170, 120, 75, 255)
PARQUET_SEAM = (135, 92, 55, 255)
LACQUER = (25, 22, 25, 255)
IVORY = (240, 235, 220, 255)
MAHOGANY = (110, 55, 35, 255)
DARK_MAHOGANY = (75, 35, 22, 255)
MARBLE = (215, 215, 210, 255)
BRASS = (200, 160, 60, 255)
SILVER = (190, 195, 205, 255)
PAPER = (245, 238, 215, 255)

WARDROBE = (640, 120, 790, 560)
SHELF = (226, 150, 534, 222)


# --- The background ---

def window(c):
    c.rect(30, 70, 180, 250, DARK_MAHOGANY)
    c.rect(38, 78, 172, 242, (170, 200, 230, 255))
    c.rect(38, 200, 172, 242, (120, 150, 120, 255))
    c.rect(103, 78, 107, 242, DARK_MAHOGANY)
    c.rect(38, 158, 172, 162, DARK_MAHOGANY)
    # The curtains.
    c.rect(18, 60, 42, 270, (150, 40, 50, 255))
    c.rect(168, 60, 192, 270, (150, 40, 50, 255))


def piano(c):
    """A grand piano seen from the side: its lid raised, the keys, the
    score on its stand, three legs."""
    c.polygon([(250, 330), (560, 330), (560, 300), (470, 290), (400, 270), (300, 300), (250, 300)], LACQUER)
    # The lid's prop.
    c.line(330, 298, 440, 240, 4, LACQUER)
    c.rect(250, 330, 560, 352, LACQUER)
    for x in range(252, 330, 9):
        c.rect(x, 322, x + 7, 332, IVORY)
    c.rect(282, 262, 326, 298, PAPER)
    for y in range(268, 296, 6):
        c.rect(286, y, 322, y + 1, INK)
    for x in (262, 410, 540):
        c.rect(x, 352, x + 10, 432, LACQUER)
    c.sign(405, 356, "GRAND PIANO")


def bust(c):
    c.rect(580, 300, 620, 440, MARBLE)
    c.rect(572, 292, 628, 302, MARBLE)
    c.ellipse(600, 262, 18, 22, MARBLE)
    c.dome(600, 292, 26, 14, MARBLE)
    c.sign(600, 444, "BUST")


def shelf(c):
    left, top, right, bottom = SHELF
    c.rect(left, top, right, bottom, (150, 105, 70, 255))
    c.rect(left, bottom - 8, right, bottom, DARK_MAHOGANY)
    c.rect(left, top, right, top + 4, DARK_MAHOGANY)
    c.sign((left + right) // 2, top - 18, "COMPOSER'S SHELF")


def wardrobe(c):
    left, top, right, bottom = WARDROBE
    c.rect(left, top, right, bottom, DARK_MAHOGANY)
    c.rect(left + 6, top + 24, right - 6, bottom - 6, MAHOGANY)
    middle = (left + right) // 2
    c.rect(middle - 2, top + 24, middle + 2, bottom - 6, DARK_MAHOGANY)
    for x in (left + 14, middle + 10):
        c.rect(x, top + 40, x + (right - left) // 2 - 24, bottom - 22, (125, 65, 42, 255))
    c.sign(middle, top + 6, "WARDROBE")


def background():
    c = Canvas(800, 600)
    c.rect(0, 0, 800, 400, WALLPAPER)
    for x in range(0, 800, 40):
        c.rect(x, 0, x + 14, 400, WALLPAPER_STRIPE)
    c.rect(0, 388, 800, 400, SKIRTING)
    c.planks(0, 400, 800, 600, PARQUET, PARQUET_SEAM, 25)
    window(c)
    shelf(c)
    piano(c)
    bust(c)
    wardrobe(c)
    return c


# --- The improper items ---

def guitar(c, x, y):
    c.ellipse(x + 16, y + 30, 13, 10, (220, 40, 40, 255))
    c.ellipse(x + 22, y + 22, 9, 8, (220, 40, 40, 255))
    c.line(x + 24, y + 20, x + 50, y + 4, 4, (60, 40, 30, 255))
    c.rect(x + 48, y, x + 56, y + 8, INK)
    c.ellipse(x + 16, y + 29, 3, 3, INK)


def boombox(c, x, y):
    c.rect(x + 2, y + 8, x + 56, y + 36, (60, 60, 70, 255))
    c.rect(x + 14, y + 2, x + 44, y + 8, (90, 90, 100, 255))
    for cx in (x + 14, x + 44):
        c.ellipse(cx, y + 23, 9, 9, (150, 150, 160, 255))
        c.ellipse(cx, y + 23, 4, 4, INK)
    c.rect(x + 25, y + 14, x + 33, y + 30, (110, 200, 230, 255))


def compact_disc(c, x, y):
    c.ellipse(x + 20, y + 18, 17, 17, SILVER)
    c.ellipse(x + 14, y + 12, 6, 4, (200, 180, 230, 255))
    c.ellipse(x + 20, y + 18, 4, 4, CLEAR)


def synthesizer(c, x, y):
    c.rect(x + 2, y + 6, x + 62, y + 26, (45, 45, 55, 255))
    for kx in range(x + 5, x + 60, 5):
        c.rect(kx, y + 14, kx + 4, y + 25, IVORY)
    for kx in (x + 10, x + 20, x + 30):
        c.ellipse(kx, y + 10, 2, 2, (250, 90, 60, 255))


def smartphone(c, x, y):
    c.rect(x + 4, y + 2, x + 26, y + 40, (30, 30, 35, 255))
    c.rect(x + 6, y + 6, x + 24, y + 34, (80, 190, 120, 255))
    c.ellipse(x + 15, y + 37, 2, 2, (120, 120, 130, 255))


def microphone(c, x, y):
    c.ellipse(x + 14, y + 10, 9, 9, (170, 175, 185, 255))
    c.rect(x + 10, y + 18, x + 18, y + 38, (40, 40, 45, 255))
    c.line(x + 14, y + 38, x + 24, y + 44, 2, (40, 40, 45, 255))


IMPROPER_ITEMS = {
    "imp_apartment_guitar": (58, 42, "ELECTRIC GUITAR", guitar),
    "imp_apartment_boombox": (58, 38, "BOOMBOX", boombox),
    "imp_apartment_cd": (40, 36, "CD", compact_disc),
    "imp_apartment_synthesizer": (64, 28, "SYNTHESIZER", synthesizer),
    "imp_apartment_smartphone": (30, 42, "SMARTPHONE", smartphone),
    "imp_apartment_microphone": (30, 46, "MICROPHONE", microphone),
}


# --- The composer's things of the far visit ---

def metronome(c, x, y):
    c.polygon([(x + 18, y + 2), (x + 38, y + 2), (x + 46, y + 36), (x + 10, y + 36)], MAHOGANY)
    c.rect(x + 16, y + 10, x + 40, y + 30, PAPER)
    c.line(x + 28, y + 30, x + 36, y + 6, 2, BRASS)


def quill(c, x, y):
    c.ellipse(x + 14, y + 30, 10, 6, INK)
    c.polygon([(x + 18, y + 26), (x + 44, y + 2), (x + 52, y + 4), (x + 24, y + 30)], (245, 245, 240, 255))
    c.line(x + 20, y + 28, x + 46, y + 4, 1, (180, 180, 175, 255))


def candlestick(c, x, y):
    c.rect(x + 16, y + 32, x + 40, y + 36, BRASS)
    c.rect(x + 25, y + 14, x + 31, y + 32, BRASS)
    c.rect(x + 24, y + 4, x + 32, y + 14, IVORY)
    c.ellipse(x + 28, y + 2, 2, 3, (250, 180, 40, 255))


def tuning_fork(c, x, y):
    c.rect(x + 26, y + 20, x + 30, y + 36, SILVER)
    c.rect(x + 18, y + 16, x + 38, y + 20, SILVER)
    c.rect(x + 18, y + 2, x + 22, y + 18, SILVER)
    c.rect(x + 34, y + 2, x + 38, y + 18, SILVER)


# Each fits its place on the composer's shelf: 56 x 36, and its plaque.
HIDDEN_ITEMS = hidden_items({
    "apartment_metronome": (56, 36, metronome),
    "apartment_quill": (56, 36, quill),
    "apartment_candlestick": (56, 36, candlestick),
    "apartment_tuning_fork": (56, 36, tuning_fork),
})


def main():
    art = SceneArt("marvenholts_apartment")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    w, h = LOCK_SIZE
    for index, label in enumerate(("UPPER LOCK", "LOWER LOCK")):
        art.write(labelled(w, h, label, padlock(False)), "lock_%d_closed.png" % index)
        art.write(labelled(w, h, label, padlock(True)), "lock_%d_opened.png" % index)
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()


if __name__ == "__main__":
    main()
