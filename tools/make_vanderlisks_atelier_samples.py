#!/usr/bin/env python3
"""Writes the placeholder art of Vanderlisk's atelier under
data/assets/vanderlisks_atelier/: the painter's studio (the background: a
window, three paintings on the wall and one on the easel, the painter's
shelf and the paint cupboard where the child hides), a fifth painting
leaning on the floor in front of a bucket, every painting dirty and clean,
three buckets and their water, the rag lying about with its silhouette and
the rag dry and wet at the cursor, the two locks of the cupboard shut and
open, the improper items, the gadget part and the misplaced things of the
first two visits with their names on them, and the child with what finds
it. vanderlisks_atelier/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_vanderlisks_atelier_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import (CLEAR, INK, LOCK_SIZE, PLAQUE, Canvas, SceneArt, drawn, hidden_items,  # noqa: E402
                       labelled, padlock)
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 18

PLASTER = (222, 204, 172, 255)
WAINSCOT = (170, 130, 90, 255)
FLOOR = (160, 112, 70, 255)
FLOOR_SEAM = (125, 85, 50, 255)
DARK_WOOD = (90, 58, 32, 255)
WOOD = (130, 88, 50, 255)
GOLD = (205, 165, 60, 255)
DULL_GOLD = (120, 100, 60, 255)
DIRT = (105, 85, 60, 255)
GRIME = (75, 60, 42, 255)
TIN = (150, 155, 165, 255)
DARK_TIN = (100, 105, 115, 255)
WATER = (60, 140, 220, 255)
BRASS = (200, 160, 60, 255)
STEEL = (120, 125, 135, 255)

# Where each painting hangs or stands (its top-left corner) and its size
# without the name plaque: the wall, the easel and the floor.
PAINTINGS = [
    ((186, 116), (120, 80)),
    ((340, 82), (80, 100)),
    ((452, 100), (110, 80)),
    ((300, 262), (110, 85)),
    ((500, 420), (100, 75)),
]
# The painting on the floor is a scene item of its own, so that it stays in
# front of the bucket behind it once it is clean.
FLOOR_PAINTING = 4

BUCKET_SIZE = (56, 48)
CUPBOARD = (650, 150, 790, 560)


def plaque(c, x, y, words):
    """A name plate painted on the background."""
    w, h = label_size(words)
    c.rect(x, y, x + w + 8, y + h + 6, PLAQUE)
    c.text(x + 4, y + 3, words, INK)


# --- The paintings ---

def landscape(c, x, y, w, h):
    c.rect(x, y, x + w, y + h, (150, 200, 240, 255))
    c.ellipse(x + w * 0.75, y + h * 0.3, 8, 8, (250, 220, 80, 255))
    c.dome(x + w * 0.3, y + h, w * 0.45, h * 0.5, (90, 160, 80, 255))
    c.dome(x + w * 0.8, y + h, w * 0.4, h * 0.35, (60, 130, 60, 255))


def portrait(c, x, y, w, h):
    c.rect(x, y, x + w, y + h, (60, 45, 40, 255))
    c.dome(x + w / 2, y + h, w * 0.42, h * 0.3, (40, 40, 60, 255))
    c.ellipse(x + w / 2, y + h * 0.45, w * 0.2, h * 0.2, (235, 195, 160, 255))
    c.rect(int(x + w * 0.3), int(y + h * 0.2), int(x + w * 0.7), int(y + h * 0.28), (30, 25, 25, 255))


def still_life(c, x, y, w, h):
    c.rect(x, y, x + w, y + h, (70, 90, 70, 255))
    c.rect(x, int(y + h * 0.7), x + w, y + h, (140, 90, 50, 255))
    c.rect(int(x + w * 0.2), int(y + h * 0.3), int(x + w * 0.35), int(y + h * 0.72), (80, 110, 170, 255))
    for i, colour in enumerate(((220, 60, 50, 255), (240, 190, 40, 255), (130, 180, 60, 255))):
        c.ellipse(x + w * (0.55 + 0.12 * i), y + h * 0.63, 6, 6, colour)


def windmill(c, x, y, w, h):
    c.rect(x, y, x + w, y + h, (180, 210, 235, 255))
    c.rect(x, int(y + h * 0.75), x + w, y + h, (110, 170, 90, 255))
    c.polygon([(x + w * 0.45, y + h * 0.35), (x + w * 0.55, y + h * 0.35), (x + w * 0.6, y + h * 0.8),
               (x + w * 0.4, y + h * 0.8)], (120, 70, 50, 255))
    cx, cy = x + w * 0.5, y + h * 0.35
    for i in range(4):
        a = i * math.pi / 2 + 0.4
        c.line(cx, cy, cx + 22 * math.cos(a), cy + 22 * math.sin(a), 3, (240, 240, 240, 255))


def seascape(c, x, y, w, h):
    c.rect(x, y, x + w, y + h, (200, 215, 230, 255))
    c.rect(x, int(y + h * 0.55), x + w, y + h, (40, 90, 150, 255))
    c.polygon([(x + w * 0.3, y + h * 0.55), (x + w * 0.7, y + h * 0.55), (x + w * 0.62, y + h * 0.68),
               (x + w * 0.38, y + h * 0.68)], (110, 70, 40, 255))
    c.polygon([(x + w * 0.5, y + h * 0.15), (x + w * 0.5, y + h * 0.52), (x + w * 0.7, y + h * 0.52)],
              (245, 245, 240, 255))


PICTURES = [landscape, portrait, still_life, windmill, seascape]


def framed(picture, frame):
    def draw(c, x, y, w, h):
        c.rect(x, y, x + w, y + h, frame)
        c.rect(x + 2, y + 2, x + w - 2, y + h - 2, DARK_WOOD)
        c.rect(x + 3, y + 3, x + w - 3, y + h - 3, frame)
        picture(c, x + 6, y + 6, w - 12, h - 12)
    return draw


def dirt(c, x, y, w, h):
    """Grime over the whole picture: nothing of it shows through."""
    c.rect(x, y, x + w, y + h, DIRT)
    for i in range(7):
        c.ellipse(x + w * ((i * 37) % 100) / 100, y + h * ((i * 61) % 100) / 100, w * 0.18, h * 0.14, GRIME)
    for i in range(3):
        c.line(x + 4, y + h * (0.25 + 0.25 * i), x + w - 4, y + h * (0.15 + 0.25 * i), 2, (135, 112, 80, 255))


def painting(number, clean):
    w, h = PAINTINGS[number - 1][1]
    draw = framed(PICTURES[number - 1], GOLD) if clean else framed(dirt, DULL_GOLD)
    return labelled(w, h, "PAINTING %d" % number, lambda c, x, y: draw(c, x, y, w, h))


# --- The background ---

def easel(c):
    (x, y), (w, h) = PAINTINGS[3]
    c.line(x + 20, y - 14, x, 440, 6, WOOD)
    c.line(x + w - 20, y - 14, x + w, 440, 6, WOOD)
    c.line(x + w / 2, y - 20, x + w / 2 + 10, 430, 5, DARK_WOOD)
    c.rect(x - 6, y + h + 11, x + w + 6, y + h + 17, DARK_WOOD)


def shelf(c):
    c.rect(20, 270, 284, 372, (185, 150, 105, 255))
    c.rect(20, 353, 284, 362, DARK_WOOD)
    c.rect(20, 270, 284, 274, DARK_WOOD)
    plaque(c, 104, 278, "PAINTER'S SHELF")


def cupboard(c):
    left, top, right, bottom = CUPBOARD
    c.rect(left, top, right, bottom, DARK_WOOD)
    c.rect(left + 6, top + 22, right - 6, bottom - 6, WOOD)
    middle = (left + right) // 2
    c.rect(middle - 2, top + 22, middle + 2, bottom - 6, DARK_WOOD)
    for y in (top + 100, bottom - 90):
        c.rect(left + 14, y, right - 14, y + 3, DARK_WOOD)
    plaque(c, left + 18, top + 6, "PAINT CUPBOARD")


def background():
    c = Canvas(800, 600)
    c.rect(0, 0, 800, 400, PLASTER)
    c.rect(0, 380, 800, 400, WAINSCOT)
    c.planks(0, 400, 800, 600, FLOOR, FLOOR_SEAM, 28)
    # The window onto the canal.
    c.rect(24, 86, 164, 236, DARK_WOOD)
    c.rect(30, 92, 158, 230, (170, 210, 240, 255))
    c.rect(30, 190, 158, 230, (70, 120, 150, 255))
    c.rect(92, 92, 96, 230, DARK_WOOD)
    c.rect(30, 158, 158, 162, DARK_WOOD)
    shelf(c)
    easel(c)
    cupboard(c)
    # The wall's paintings, clean under the dirt of the cafkid visit.
    for number in range(1, 5):
        (x, y), _ = PAINTINGS[number - 1]
        c.paste(painting(number, True), x, y)
    return c


# --- The task's things ---

def bucket(c, x, y):
    w, h = BUCKET_SIZE
    # The handle's arc over the rim.
    c.ring(x + w / 2, y + 14, 14, 2, STEEL)
    c.rect(x, y + 10, x + w, y + 30, CLEAR)
    c.polygon([(x + 2, y + 10), (x + w - 2, y + 10), (x + w - 7, y + h), (x + 7, y + h)], TIN)
    c.rect(x + 2, y + 10, x + w - 2, y + 13, DARK_TIN)
    c.rect(x + 6, y + 26, x + w - 6, y + 29, DARK_TIN)


def water():
    """The water at a bucket's rim."""
    w = BUCKET_SIZE[0] - 8
    c = Canvas(w, 9)
    c.ellipse(w / 2, 4.5, w / 2, 4.5, WATER)
    c.ellipse(w / 2 - 8, 3.5, 6, 1.5, (170, 215, 250, 255))
    return c


def rag(colour, spots):
    def draw(c, x, y):
        c.polygon([(x + 2, y + 8), (x + 20, y + 2), (x + 46, y + 6), (x + 48, y + 18), (x + 28, y + 23),
                   (x + 6, y + 20)], colour)
        c.line(x + 10, y + 9, x + 40, y + 12, 2, spots)
        c.line(x + 12, y + 16, x + 36, y + 17, 2, spots)
    return draw


RAG_SIZE = (50, 24)
DRY_RAG = rag((235, 225, 200, 255), (200, 180, 150, 255))
WET_RAG = rag((120, 160, 200, 255), (60, 110, 170, 255))


def wet_rag(c, x, y):
    WET_RAG(c, x, y)
    for dx in (14, 26, 38):
        c.ellipse(x + dx, y + 27, 1.5, 2.5, WATER)


# --- The improper items ---

def spray_can(c, x, y):
    c.rect(x + 10, y + 8, x + 26, y + 40, (220, 40, 140, 255))
    c.rect(x + 12, y + 2, x + 24, y + 8, (200, 200, 210, 255))
    c.rect(x + 15, y, x + 21, y + 3, INK)
    c.rect(x + 10, y + 18, x + 26, y + 24, (250, 250, 250, 255))


def tablet(c, x, y):
    c.rect(x + 2, y + 2, x + 48, y + 34, (30, 30, 35, 255))
    c.rect(x + 5, y + 5, x + 45, y + 31, (90, 180, 230, 255))
    c.ellipse(x + 25, y + 18, 6, 6, (250, 200, 60, 255))


def lava_lamp(c, x, y):
    c.polygon([(x + 12, y + 6), (x + 24, y + 6), (x + 30, y + 34), (x + 6, y + 34)], (250, 120, 40, 255))
    c.ellipse(x + 17, y + 18, 4, 5, (250, 230, 60, 255))
    c.ellipse(x + 21, y + 28, 4, 3, (250, 230, 60, 255))
    c.rect(x + 10, y, x + 26, y + 6, (120, 120, 130, 255))
    c.rect(x + 4, y + 34, x + 32, y + 40, (120, 120, 130, 255))


def sneaker(c, x, y):
    c.polygon([(x + 4, y + 6), (x + 24, y + 6), (x + 34, y + 14), (x + 52, y + 18), (x + 54, y + 24),
               (x + 4, y + 24)], (240, 240, 245, 255))
    c.rect(x + 4, y + 22, x + 54, y + 28, (220, 50, 50, 255))
    c.line(x + 12, y + 12, x + 26, y + 12, 2, (50, 100, 220, 255))


def robot(c, x, y):
    c.rect(x + 10, y + 4, x + 30, y + 18, (170, 175, 190, 255))
    c.ellipse(x + 16, y + 11, 2.5, 2.5, (250, 60, 60, 255))
    c.ellipse(x + 24, y + 11, 2.5, 2.5, (250, 60, 60, 255))
    c.rect(x + 19, y, x + 21, y + 4, INK)
    c.rect(x + 6, y + 20, x + 34, y + 36, (120, 130, 160, 255))
    c.rect(x + 10, y + 36, x + 16, y + 42, INK)
    c.rect(x + 24, y + 36, x + 30, y + 42, INK)


def pizza_box(c, x, y):
    c.rect(x + 2, y + 6, x + 54, y + 30, (235, 225, 200, 255))
    c.rect(x + 2, y + 6, x + 54, y + 9, (200, 60, 40, 255))
    c.ellipse(x + 28, y + 19, 9, 7, (200, 60, 40, 255))
    c.ellipse(x + 28, y + 19, 5, 4, (250, 200, 60, 255))


IMPROPER_ITEMS = {
    "imp_atelier_spray_can": (36, 40, "SPRAY CAN", spray_can),
    "imp_atelier_tablet": (50, 36, "TABLET", tablet),
    "imp_atelier_lava_lamp": (36, 40, "LAVA LAMP", lava_lamp),
    "imp_atelier_sneaker": (56, 28, "SNEAKER", sneaker),
    "imp_atelier_robot": (40, 42, "TOY ROBOT", robot),
    "imp_atelier_pizza_box": (56, 32, "PIZZA BOX", pizza_box),
}


# --- The painter's things of the far visit ---

def palette(c, x, y):
    c.ellipse(x + 28, y + 18, 26, 16, (200, 160, 110, 255))
    c.ellipse(x + 14, y + 22, 5, 4, CLEAR)
    for i, colour in enumerate(((220, 50, 50, 255), (240, 200, 40, 255), (50, 110, 200, 255),
                                (60, 160, 80, 255), (250, 250, 250, 255))):
        c.ellipse(x + 24 + 6 * i - 2 * (i % 2), y + 10 + 4 * (i % 2), 3, 3, colour)


def brushes(c, x, y):
    c.rect(x + 18, y + 16, x + 38, y + 36, (90, 130, 160, 255))
    for dx, colour in ((20, (220, 50, 50, 255)), (27, (240, 200, 40, 255)), (34, (50, 110, 200, 255))):
        c.line(x + dx, y + 18, x + dx + (dx - 27) // 2, y + 4, 2, WOOD)
        c.ellipse(x + dx + (dx - 27) // 2, y + 3, 2, 3, colour)


def mortar(c, x, y):
    c.dome(x + 26, y + 34, 18, 16, (170, 170, 165, 255))
    c.rect(x + 10, y + 32, x + 42, y + 36, (140, 140, 135, 255))
    c.line(x + 30, y + 22, x + 44, y + 4, 5, (190, 190, 185, 255))


def oil_lamp(c, x, y):
    c.ellipse(x + 26, y + 28, 16, 7, BRASS)
    c.polygon([(x + 40, y + 26), (x + 52, y + 22), (x + 52, y + 25), (x + 42, y + 31)], BRASS)
    c.ellipse(x + 52, y + 18, 2.5, 4, (250, 170, 40, 255))
    c.line(x + 10, y + 26, x + 4, y + 16, 2, BRASS)


# Each fits its place on the painter's shelf: 56 x 36, and its plaque.
HIDDEN_ITEMS = hidden_items({
    "atelier_palette": (56, 36, palette),
    "atelier_brushes": (56, 36, brushes),
    "atelier_mortar": (56, 36, mortar),
    "atelier_oil_lamp": (56, 36, oil_lamp),
})


def main():
    art = SceneArt("vanderlisks_atelier")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    for number in range(1, len(PAINTINGS) + 1):
        art.write(painting(number, False), "painting_%d.png" % number)
    art.write(painting(FLOOR_PAINTING + 1, True), "painting_%d_clean.png" % (FLOOR_PAINTING + 1))
    w, h = BUCKET_SIZE
    for number in range(1, 4):
        art.write(labelled(w, h, "BUCKET %d" % number, bucket), "bucket_%d.png" % number)
    art.write(water(), "water.png")
    art.item("rag", RAG_SIZE[0], RAG_SIZE[1], "RAG", DRY_RAG)
    art.write(drawn(RAG_SIZE[0], RAG_SIZE[1], DRY_RAG), "rag_dry.png")
    art.write(drawn(RAG_SIZE[0], RAG_SIZE[1] + 6, wet_rag), "rag_wet.png")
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
