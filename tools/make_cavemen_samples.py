#!/usr/bin/env python3
"""Writes the placeholder art of the Cavemen scene under data/assets/cavemen/:
a stone-age camp (the background: a cliff with the cave where the child
hides, a hide hut, a cart still without wheels, the tribe's rack, the fire
and the carving rock with the stone's place marked on it); the wheel stone
hidden in the grass, lying on the carving rock and with the wheel drawn on
it; the wooden stick, the charcoal and the cord with their HUD silhouettes;
the stone and the pencil at the cursor; the improper items, the gadget part
and the misplaced things of the first two visits with their names on them,
and the child with what finds and rescues it. cavemen/description.lua
places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_cavemen_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import INK, Canvas, SceneArt, drawn, hidden_items, labelled  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 6

ROCK = (128, 118, 108, 255)
DARK_ROCK = (92, 84, 78, 255)
LIGHT_ROCK = (168, 160, 150, 255)
GRASS = (120, 150, 70, 255)
DARK_GRASS = (86, 118, 50, 255)
EARTH = (150, 115, 75, 255)
WOOD = (140, 95, 50, 255)
DARK_WOOD = (95, 62, 32, 255)
HIDE = (200, 165, 115, 255)
STONE = (138, 148, 165, 255)
STONE_SPECK = (105, 114, 130, 255)
CHARCOAL = (25, 25, 28, 255)
TWINE = (190, 160, 100, 255)
DARK_TWINE = (140, 110, 60, 255)

# The carving rock's place for the wheel stone: the description's
# "stone_rectangle", marked on the rock; the stone lies in it.
STONE_PLACE = (350, 300, 90, 90)
STONE_SIZE = 80
# The cave mouth: centre and radii.
CAVE = (125, 352, 64, 74)


# --- The scene ---

def background():
    c = Canvas(800, 600)
    # A warm morning sky down to the far hills.
    for y in range(0, 240):
        t = y / 240
        c.rect(0, y, 800, y + 1, (int(150 + 90 * t), int(190 + 40 * t), int(230 - 30 * t), 255))
    for left, peak, right, top, colour in ((220, 360, 520, 150, (150, 160, 150, 255)),
                                           (420, 600, 800, 130, (135, 145, 140, 255)),
                                           (600, 740, 880, 170, (150, 160, 150, 255))):
        c.polygon([(left, 241), (peak, top), (right, 241)], colour)
    # The grass of the camp, with tufts, and the trodden earth round the fire.
    c.rect(0, 238, 800, 600, GRASS)
    for i in range(60):
        x, y = (i * 137) % 800, 250 + (i * 71) % 340
        c.line(x, y + 8, x + 3, y, 2, DARK_GRASS)
        c.line(x + 6, y + 8, x + 6, y - 2, 2, DARK_GRASS)
    c.ellipse(560, 480, 110, 52, EARTH)
    # The cliff and the cave, the child's hiding place.
    c.polygon([(0, 70), (90, 60), (190, 110), (250, 240), (270, 430), (0, 440)], ROCK)
    c.polygon([(40, 110), (110, 90), (170, 140), (120, 170)], LIGHT_ROCK)
    c.polygon([(190, 260), (240, 280), (250, 400), (210, 380)], DARK_ROCK)
    cx, cy, rx, ry = CAVE
    c.dome(cx, cy + ry, rx, 2 * ry, (40, 32, 30, 255))
    c.sign(cx, cy + ry + 4, "CAVE")
    # The hide hut.
    c.polygon([(300, 238), (360, 140), (420, 238)], HIDE)
    c.polygon([(345, 238), (360, 190), (375, 238)], DARK_WOOD)
    c.line(352, 150, 340, 128, 3, DARK_WOOD)
    c.line(368, 150, 380, 128, 3, DARK_WOOD)
    c.sign(360, 224, "HUT")
    # The cart that waits for its wheels: a box on a frame, a bare axle.
    c.rect(440, 180, 520, 212, WOOD)
    c.rect(440, 178, 520, 182, DARK_WOOD)
    c.rect(430, 212, 530, 218, DARK_WOOD)
    for x in (450, 510):
        c.ellipse(x, 226, 4, 4, DARK_WOOD)
    c.sign(480, 190, "CART")
    # The tribe's rack: two posts, a crossbar and a hide stretched behind.
    c.rect(536, 112, 796, 312, DARK_WOOD)
    c.rect(544, 120, 788, 304, HIDE)
    c.rect(530, 100, 802, 112, WOOD)
    c.sign(666, 124, "TRIBE'S RACK")
    # The fire in its ring of stones.
    for i in range(10):
        a = i * math.pi / 5
        c.ellipse(560 + 40 * math.cos(a), 470 + 18 * math.sin(a), 9, 7, DARK_ROCK)
    c.polygon([(532, 476), (548, 430), (560, 456), (574, 420), (590, 476)], (240, 120, 30, 255))
    c.polygon([(546, 476), (558, 446), (574, 476)], (255, 220, 80, 255))
    c.sign(560, 492, "FIRE")
    # The carving rock with the stone's place marked on it.
    x, y, w, h = STONE_PLACE
    c.polygon([(x - 50, y + h + 30), (x - 30, y + 30), (x + w + 30, y + 20), (x + w + 50, y + h + 30)], LIGHT_ROCK)
    c.polygon([(x - 50, y + h + 30), (x + w + 50, y + h + 30), (x + w + 40, y + h + 44), (x - 40, y + h + 44)],
              DARK_ROCK)
    c.dashed_frame(x, y, x + w, y + h, INK)
    c.sign(x + w // 2, y + h + 32, "CARVING ROCK")
    return c


# --- The task ---

def stone(size, specks=True):
    """A round stone slab, as big as a wheel."""
    def draw(c, x, y):
        r = size / 2
        c.ellipse(x + r, y + r, r, r * 0.96, DARK_ROCK)
        c.ellipse(x + r, y + r, r - 3, r * 0.96 - 3, STONE)
        if specks:
            for i in range(7):
                a = i * 2.4
                c.ellipse(x + r + r * 0.55 * math.cos(a), y + r + r * 0.5 * math.sin(a), 2.5, 2, STONE_SPECK)
    return draw


def hidden_stone(c, x, y):
    """The stone in the grass, blades over its lower edge."""
    stone(52)(c, x + 4, y)
    for i in range(8):
        gx = x + 4 + i * 7
        c.line(gx, y + 54, gx + 3, y + 38 + (i % 3) * 4, 2, DARK_GRASS)


def wheel(size):
    """The stone with the wheel's outline in charcoal: rim, hub and spokes."""
    def draw(c, x, y):
        stone(size, specks=False)(c, x, y)
        r = size / 2
        c.ring(x + r, y + r, r - 7, 3, CHARCOAL)
        c.ellipse(x + r, y + r, 6, 6, CHARCOAL)
        for i in range(4):
            a = i * math.pi / 4
            c.line(x + r - (r - 9) * math.cos(a), y + r - (r - 9) * math.sin(a),
                   x + r + (r - 9) * math.cos(a), y + r + (r - 9) * math.sin(a), 2, CHARCOAL)
    return draw


def stick(c, x, y):
    c.line(x + 3, y + 12, x + 66, y + 4, 5, WOOD)
    c.line(x + 20, y + 10, x + 14, y + 2, 3, WOOD)
    c.ellipse(x + 40, y + 7, 2, 2, DARK_WOOD)


def charcoal(c, x, y):
    c.ellipse(x + 12, y + 13, 11, 8, CHARCOAL)
    c.ellipse(x + 26, y + 12, 9, 7, (50, 50, 55, 255))
    c.ellipse(x + 22, y + 16, 6, 5, CHARCOAL)


def cord(c, x, y):
    for r in (14, 10, 6):
        c.ring(x + 20, y + 15, r, 3, TWINE if r != 10 else DARK_TWINE)
    c.line(x + 30, y + 20, x + 42, y + 28, 2, TWINE)


def pencil(c, x, y):
    """The stick with the charcoal bound to its tip by the cord."""
    c.line(x + 3, y + 12, x + 56, y + 5, 5, WOOD)
    c.polygon([(x + 54, y + 1), (x + 70, y + 3), (x + 58, y + 11)], CHARCOAL)
    for dx in (46, 50, 54):
        c.line(x + dx, y + 3, x + dx + 2, y + 10, 2, TWINE)


# --- The improper items ---

def lighter(c, x, y):
    c.rect(x + 4, y + 14, x + 22, y + 40, (200, 40, 50, 255))
    c.rect(x + 4, y + 8, x + 22, y + 14, (190, 190, 200, 255))
    c.polygon([(x + 13, y), (x + 17, y + 7), (x + 9, y + 7)], (255, 170, 30, 255))


def watch(c, x, y):
    c.rect(x + 14, y, x + 26, y + 36, (60, 60, 70, 255))
    c.ellipse(x + 20, y + 18, 12, 12, (200, 200, 210, 255))
    c.ellipse(x + 20, y + 18, 9, 9, (250, 250, 250, 255))
    c.line(x + 20, y + 18, x + 20, y + 11, 2, INK)
    c.line(x + 20, y + 18, x + 25, y + 18, 2, INK)


def sneakers(c, x, y):
    c.polygon([(x + 2, y + 10), (x + 30, y + 6), (x + 40, y + 14), (x + 62, y + 18), (x + 62, y + 26), (x + 2, y + 26)],
              (240, 240, 245, 255))
    c.rect(x + 2, y + 22, x + 62, y + 27, (40, 90, 200, 255))
    c.line(x + 16, y + 10, x + 30, y + 14, 2, (40, 90, 200, 255))


def flashlight(c, x, y):
    c.rect(x + 4, y + 8, x + 40, y + 18, (40, 40, 45, 255))
    c.polygon([(x + 40, y + 6), (x + 52, y + 1), (x + 52, y + 23), (x + 40, y + 20)], (70, 70, 80, 255))
    c.polygon([(x + 52, y + 3), (x + 60, y), (x + 60, y + 24), (x + 52, y + 21)], (255, 240, 150, 255))


def guitar(c, x, y):
    c.ellipse(x + 14, y + 16, 13, 14, (200, 110, 40, 255))
    c.ellipse(x + 32, y + 16, 10, 11, (200, 110, 40, 255))
    c.ellipse(x + 22, y + 16, 4, 4, INK)
    c.rect(x + 38, y + 13, x + 72, y + 19, DARK_WOOD)
    c.rect(x + 70, y + 10, x + 80, y + 22, DARK_WOOD)


def pizza(c, x, y):
    c.polygon([(x + 2, y + 4), (x + 46, y + 4), (x + 24, y + 38)], (240, 200, 90, 255))
    c.rect(x + 2, y, x + 46, y + 6, (190, 120, 50, 255))
    for px, py in ((14, 12), (30, 12), (23, 24)):
        c.ellipse(x + px, y + py, 4, 4, (200, 40, 40, 255))


IMPROPER_ITEMS = {
    "imp_cave_lighter": (26, 40, "LIGHTER", lighter),
    "imp_cave_watch": (40, 36, "WATCH", watch),
    "imp_cave_sneakers": (64, 28, "SNEAKERS", sneakers),
    "imp_cave_flashlight": (60, 24, "FLASHLIGHT", flashlight),
    "imp_cave_guitar": (80, 32, "GUITAR", guitar),
    "imp_cave_pizza": (48, 40, "PIZZA", pizza),
}


# --- The misplaced things of the far visit ---

def spear(c, x, y):
    c.line(x + 2, y + 8, x + 74, y + 8, 4, WOOD)
    c.polygon([(x + 72, y + 2), (x + 90, y + 8), (x + 72, y + 14)], DARK_ROCK)


def bowl(c, x, y):
    c.polygon([(x + 2, y + 6), (x + 42, y + 6), (x + 34, y + 24), (x + 10, y + 24)], WOOD)
    c.rect(x + 2, y + 4, x + 42, y + 8, DARK_WOOD)


def drum(c, x, y):
    c.rect(x + 4, y + 8, x + 36, y + 36, WOOD)
    c.ellipse(x + 20, y + 8, 16, 6, HIDE)
    for dx in (8, 16, 24, 32):
        c.line(x + dx, y + 12, x + dx + 2, y + 34, 1, DARK_WOOD)


def hand_axe(c, x, y):
    c.line(x + 6, y + 38, x + 28, y + 6, 4, WOOD)
    c.polygon([(x + 18, y + 2), (x + 38, y + 4), (x + 32, y + 20), (x + 20, y + 14)], DARK_ROCK)


def necklace(c, x, y):
    for i in range(9):
        a = math.pi * (0.1 + 0.8 * i / 8)
        px, py = x + 24 + 20 * math.cos(a), y + 4 + 24 * math.sin(a)
        c.polygon([(px - 3, py), (px + 3, py), (px, py + 8)], (245, 240, 225, 255))
    c.ellipse(x + 24, y + 28, 4, 4, (200, 60, 40, 255))


HIDDEN_ITEMS = hidden_items({
    "cave_spear": (90, 16, spear),
    "cave_bowl": (44, 26, bowl),
    "cave_drum": (40, 38, drum),
    "cave_hand_axe": (40, 40, hand_axe),
    "cave_necklace": (48, 36, necklace),
})


# --- The child's rescue ---

def lever(c, x, y):
    c.line(x + 4, y + 10, x + 92, y + 4, 6, DARK_WOOD)
    c.ellipse(x + 10, y + 10, 4, 4, WOOD)


def main():
    art = SceneArt("cavemen")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    art.item("wheel_stone_hidden", 60, 56, "WHEEL STONE", hidden_stone)
    art.write(labelled(STONE_SIZE, STONE_SIZE, "WHEEL STONE", stone(STONE_SIZE)), "wheel_stone.png")
    art.write(labelled(STONE_SIZE, STONE_SIZE, "WHEEL", wheel(STONE_SIZE)), "wheel_stone_circle.png")
    art.write(drawn(52, 52, stone(52)), "wheel_stone_hud.png")
    art.item("wooden_stick", 70, 16, "STICK", stick)
    art.item("charcoal", 36, 24, "CHARCOAL", charcoal)
    art.item("cord", 44, 30, "CORD", cord)
    art.write(drawn(70, 16, pencil), "pencil_hud.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()
    art.write(labelled(96, 16, "LEVER", lever), "cave_lever.png")
    art.write(drawn(96, 16, lever), "cave_lever_hud.png")


if __name__ == "__main__":
    main()
