#!/usr/bin/env python3
"""Writes the placeholder art of the ChinaWall scene under
data/assets/china_wall/: the great wall among green hills (the background:
the wall with its battlements and walkway, the guard post's shelf and the
watchtower whose door hides the child), five numbered paintings sprayed on
the wall, the soap, the rag (lying, and dry and wet at the cursor), the
bucket and the soap foam in it, the improper items, the gadget part and the
misplaced things of the first two visits with their names on them, and the
child with what finds and rescues it. china_wall/description.lua places all
of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_china_wall_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import (CLEAR, INK, PLAQUE, Canvas, SceneArt, drawn, hidden_items, labelled,  # noqa: E402
                       numbered)
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 8

STONE = (176, 158, 128, 255)
STONE_SEAM = (140, 124, 98, 255)
PAVING = (150, 142, 128, 255)
PAVING_SEAM = (118, 110, 98, 255)
WOOD = (130, 85, 45, 255)
DARK_WOOD = (90, 58, 30, 255)
RED_LACQUER = (190, 40, 35, 255)
GOLD = (225, 180, 50, 255)
WATER = (90, 150, 210, 255)
FOAM = (250, 250, 255, 255)
FOAM_SHADE = (215, 225, 240, 255)
CLOTH = (225, 215, 170, 255)
WET_CLOTH = (120, 150, 190, 255)


# --- The scene ---

def plaque(c, x, y, words):
    """A name plate painted on the background."""
    w, h = label_size(words)
    c.rect(x, y, x + w + 8, y + h + 6, PLAQUE)
    c.text(x + 4, y + 3, words, INK)


def blocks(c, x0, y0, x1, y1, colour, seam, w, h):
    """Stone blocks laid in courses, every other course half a block on."""
    c.rect(x0, y0, x1, y1, colour)
    for index, y in enumerate(range(y0, y1, h)):
        c.rect(x0, y, x1, y + 2, seam)
        for x in range(x0 + (index % 2) * (w // 2), x1, w):
            c.rect(x, y, x + 2, min(y1, y + h), seam)


def background():
    c = Canvas(800, 600)
    for y in range(200):
        t = y / 200
        c.rect(0, y, 800, y + 1, (int(140 + 70 * t), int(190 + 40 * t), int(235 + 10 * t), 255))
    # Green hills behind the wall.
    for cx, rx, ry, colour in ((120, 220, 90, (110, 160, 100, 255)), (470, 260, 110, (95, 145, 90, 255)),
                               (760, 200, 80, (120, 170, 105, 255))):
        c.dome(cx, 150, rx, ry, colour)
    # The wall's battlements, its face and the walkway before it.
    for x in range(0, 680, 64):
        c.rect(x, 114, x + 40, 142, STONE)
        c.rect(x, 114, x + 40, 116, STONE_SEAM)
    blocks(c, 0, 140, 800, 440, STONE, STONE_SEAM, 64, 26)
    c.rect(0, 436, 800, 444, STONE_SEAM)
    blocks(c, 0, 444, 800, 600, PAVING, PAVING_SEAM, 80, 40)
    plaque(c, 372, 146, "THE GREAT WALL")
    # The guard post's shelf, where its things belong.
    c.rect(20, 332, 340, 428, DARK_WOOD)
    c.rect(24, 352, 336, 424, (165, 120, 70, 255))
    plaque(c, 136, 336, "GUARD POST")
    c.rect(20, 424, 340, 432, (70, 45, 25, 255))
    # The watchtower at the end of the wall, its door the child's hiding
    # place.
    blocks(c, 680, 76, 800, 440, (160, 142, 114, 255), STONE_SEAM, 40, 24)
    for x in range(680, 800, 40):
        c.rect(x, 56, x + 26, 78, (160, 142, 114, 255))
    c.rect(700, 330, 776, 440, DARK_WOOD)
    c.dome(738, 342, 38, 24, DARK_WOOD)
    c.rect(705, 336, 771, 440, WOOD)
    c.rect(736, 336, 740, 440, DARK_WOOD)
    c.ellipse(730, 392, 3, 3, GOLD)
    c.ellipse(746, 392, 3, 3, GOLD)
    plaque(c, 702, 296, "WATCHTOWER")
    return c


# --- The paintings sprayed on the wall ---

def star(c, x, y):
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 54 if i % 2 == 0 else 22
        points.append((x + 56 + r * math.cos(a), y + 54 + r * 0.9 * math.sin(a)))
    c.polygon(points, (220, 40, 60, 255))


def heart(c, x, y):
    colour = (40, 90, 220, 255)
    c.ellipse(x + 28, y + 30, 26, 26, colour)
    c.ellipse(x + 72, y + 30, 26, 26, colour)
    c.polygon([(x + 3, y + 38), (x + 97, y + 38), (x + 50, y + 94)], colour)


def zigzag(c, x, y):
    colour = (40, 170, 70, 255)
    points = [(x + 8, y + 80), (x + 34, y + 14), (x + 58, y + 76), (x + 84, y + 12), (x + 108, y + 74),
              (x + 122, y + 30)]
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        c.line(x0, y0, x1, y1, 14, colour)


def smiley(c, x, y):
    colour = (150, 60, 190, 255)
    c.ring(x + 55, y + 52, 50, 12, colour)
    c.ellipse(x + 38, y + 36, 8, 10, colour)
    c.ellipse(x + 72, y + 36, 8, 10, colour)
    for i in range(13):
        a = math.pi * (0.15 + 0.7 * i / 12)
        c.ellipse(x + 55 + 28 * math.cos(a), y + 56 + 24 * math.sin(a), 5, 5, colour)


def sun(c, x, y):
    colour = (245, 140, 30, 255)
    for i in range(12):
        a = i * math.pi / 6
        c.line(x + 65 + 40 * math.cos(a), y + 60 + 40 * math.sin(a), x + 65 + 62 * math.cos(a),
               y + 60 + 56 * math.sin(a), 8, colour)
    c.ellipse(x + 65, y + 60, 38, 38, colour)


# Each painting's picture size and shape, by its number.
PAINTINGS = [
    (112, 104, star),
    (100, 96, heart),
    (130, 96, zigzag),
    (110, 106, smiley),
    (130, 120, sun),
]


# --- The task's things ---

def soap(c, x, y):
    c.rect(x + 2, y + 4, x + 38, y + 22, (250, 200, 220, 255))
    c.rect(x + 2, y + 4, x + 38, y + 8, (255, 230, 240, 255))
    c.ellipse(x + 10, y + 2, 4, 3, FOAM)
    c.ellipse(x + 20, y + 1, 3, 2, FOAM)


def rag(colour, drops):
    def draw(c, x, y):
        c.polygon([(x + 2, y + 8), (x + 44, y + 2), (x + 48, y + 26), (x + 6, y + 28)], colour)
        for fold in (14, 26, 38):
            c.line(x + fold, y + 6, x + fold + 2, y + 26, 2, (colour[0] - 40, colour[1] - 40, colour[2] - 40, 255))
        if drops:
            for dx, dy in ((10, 29), (24, 30), (38, 28)):
                c.ellipse(x + dx, y + dy, 2, 3, WATER)
    return draw


RAG_SIZE = (50, 32)


def bucket(c, x, y):
    c.polygon([(x + 4, y + 10), (x + 66, y + 10), (x + 58, y + 60), (x + 12, y + 60)], (110, 120, 135, 255))
    c.rect(x + 2, y + 8, x + 68, y + 14, (80, 90, 105, 255))
    c.rect(x + 8, y + 14, x + 62, y + 20, WATER)
    c.rect(x + 10, y + 30, x + 60, y + 33, (80, 90, 105, 255))
    c.rect(x + 12, y + 46, x + 58, y + 49, (80, 90, 105, 255))


def foam(c, x, y):
    for cx, cy, r in ((12, 16, 10), (28, 12, 12), (46, 14, 11), (62, 16, 9), (36, 20, 10), (20, 21, 7),
                      (54, 21, 7)):
        c.ellipse(x + cx, y + cy, r, r * 0.8, FOAM)
    for cx, cy in ((18, 10), (40, 8), (58, 12)):
        c.ellipse(x + cx, y + cy, 3, 3, FOAM_SHADE)


# --- The improper items ---

def spray_can(c, x, y):
    c.rect(x + 4, y + 8, x + 20, y + 40, (230, 60, 160, 255))
    c.rect(x + 4, y + 18, x + 20, y + 26, (250, 250, 250, 255))
    c.rect(x + 7, y + 2, x + 17, y + 8, (200, 200, 210, 255))
    c.rect(x + 10, y, x + 14, y + 3, INK)


def scooter(c, x, y):
    c.rect(x + 12, y + 28, x + 58, y + 32, (60, 190, 230, 255))
    c.rect(x + 52, y + 4, x + 56, y + 30, (60, 190, 230, 255))
    c.rect(x + 46, y + 2, x + 64, y + 6, INK)
    c.ellipse(x + 12, y + 34, 6, 6, INK)
    c.ellipse(x + 56, y + 34, 6, 6, INK)


def boombox(c, x, y):
    c.rect(x + 2, y + 8, x + 58, y + 36, (50, 50, 55, 255))
    c.rect(x + 14, y + 2, x + 46, y + 5, (50, 50, 55, 255))
    c.ellipse(x + 15, y + 23, 9, 9, (160, 160, 170, 255))
    c.ellipse(x + 45, y + 23, 9, 9, (160, 160, 170, 255))
    c.rect(x + 26, y + 12, x + 34, y + 18, (240, 80, 60, 255))


def sunglasses(c, x, y):
    c.ellipse(x + 13, y + 11, 11, 8, INK)
    c.ellipse(x + 37, y + 11, 11, 8, INK)
    c.rect(x + 22, y + 6, x + 28, y + 9, INK)
    c.rect(x, y + 4, x + 4, y + 7, INK)
    c.rect(x + 46, y + 4, x + 50, y + 7, INK)


def tablet(c, x, y):
    c.rect(x + 2, y, x + 40, y + 30, (40, 40, 45, 255))
    c.rect(x + 5, y + 3, x + 37, y + 26, (90, 200, 170, 255))


def sneaker(c, x, y):
    c.polygon([(x + 2, y + 10), (x + 20, y + 4), (x + 30, y + 14), (x + 48, y + 16), (x + 48, y + 22),
               (x + 2, y + 22)], (240, 240, 245, 255))
    c.rect(x + 2, y + 20, x + 48, y + 26, (220, 60, 50, 255))
    c.line(x + 10, y + 12, x + 28, y + 12, 2, (50, 120, 220, 255))


IMPROPER_ITEMS = {
    "imp_china_spray_can": (24, 40, "SPRAY CAN", spray_can),
    "imp_china_scooter": (66, 40, "SCOOTER", scooter),
    "imp_china_boombox": (60, 38, "BOOMBOX", boombox),
    "imp_china_sunglasses": (50, 20, "SUNGLASSES", sunglasses),
    "imp_china_tablet": (42, 30, "TABLET", tablet),
    "imp_china_sneaker": (50, 26, "SNEAKER", sneaker),
}


# --- The guard post's things of the far visit ---

def lantern(c, x, y):
    c.rect(x + 28, y, x + 32, y + 5, GOLD)
    c.ellipse(x + 30, y + 19, 16, 14, RED_LACQUER)
    c.rect(x + 16, y + 4, x + 44, y + 7, GOLD)
    c.rect(x + 16, y + 31, x + 44, y + 34, GOLD)
    c.rect(x + 29, y + 8, x + 31, y + 30, GOLD)


def fan(c, x, y):
    points = [(x + 30, y + 34)]
    for i in range(13):
        a = math.pi * (1.05 + 0.9 * i / 12)
        points.append((x + 30 + 28 * math.cos(a), y + 34 + 30 * math.sin(a)))
    c.polygon(points, (240, 120, 140, 255))
    for i in range(0, 13, 3):
        a = math.pi * (1.05 + 0.9 * i / 12)
        c.line(x + 30, y + 34, x + 30 + 26 * math.cos(a), y + 34 + 28 * math.sin(a), 2, DARK_WOOD)


def teapot(c, x, y):
    colour = (60, 130, 120, 255)
    c.ellipse(x + 30, y + 22, 18, 13, colour)
    c.rect(x + 24, y + 5, x + 36, y + 10, colour)
    c.ellipse(x + 30, y + 4, 3, 3, colour)
    c.line(x + 46, y + 22, x + 56, y + 12, 4, colour)
    c.ring(x + 12, y + 22, 8, 3, colour)


def drum(c, x, y):
    c.rect(x + 12, y + 8, x + 48, y + 30, RED_LACQUER)
    c.ellipse(x + 30, y + 8, 18, 5, (235, 220, 180, 255))
    for sx in range(14, 48, 6):
        c.ellipse(x + sx, y + 12, 1.5, 1.5, GOLD)
    c.line(x + 8, y + 2, x + 22, y + 6, 2, DARK_WOOD)


# Each fits its place on the shelf: 60 x 36, and its plaque.
HIDDEN_ITEMS = hidden_items({
    "china_lantern": (60, 36, lantern),
    "china_fan": (60, 36, fan),
    "china_teapot": (60, 36, teapot),
    "china_drum": (60, 36, drum),
})


def tower_key(c, x, y):
    c.ellipse(x + 8, y + 8, 7, 7, GOLD)
    c.ellipse(x + 8, y + 8, 3, 3, CLEAR)
    c.rect(x + 14, y + 6, x + 38, y + 10, GOLD)
    c.rect(x + 30, y + 10, x + 33, y + 15, GOLD)
    c.rect(x + 35, y + 10, x + 38, y + 14, GOLD)


def main():
    art = SceneArt("china_wall")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    for number, (w, h, draw) in enumerate(PAINTINGS, 1):
        art.write(numbered(w, h, number, draw), "painting_%d.png" % number)
    art.item("soap", 40, 24, "SOAP", soap)
    art.write(drawn(40, 24, soap), "soap_hud.png")
    w, h = RAG_SIZE
    art.item("rag", w, h, "RAG", rag(CLOTH, False))
    art.write(drawn(w, h, rag(CLOTH, False)), "rag_dry.png")
    art.write(drawn(w, h, rag(WET_CLOTH, True)), "rag_wet.png")
    art.write(labelled(70, 62, "BUCKET", bucket), "bucket.png")
    art.write(labelled(74, 28, "SOAP FOAM", foam), "soap_foam.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()
    art.write(labelled(40, 16, "KEY", tower_key), "tower_key.png")
    art.write(drawn(40, 16, tower_key), "tower_key_hud.png")


if __name__ == "__main__":
    main()
