#!/usr/bin/env python3
"""Writes the placeholder art of the Valloiser brothers' scene under
data/assets/valloiser_brothers/: the launch field with the balloon's masts,
the brick furnace, the brothers' shelf and a haystack (the background), the
balloon, the five pictures of the furnace door, five numbered logs and the
fire lock with their HUD silhouettes, the log heap and the fire lock carried
at the cursor, the fire's flame and its particle effect, the improper items,
the gadget part and the misplaced things of the first two visits with their
names on them, and the child with the pitchfork that frees it.
valloiser_brothers/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_valloiser_brothers_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import (INK, Canvas, SceneArt, drawn, hidden_items, labelled,  # noqa: E402
                       shadowed)

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 16

# Where the shelf's places are (top-left corners), as description.lua has
# them: the background marks each with the thing's shape.
SHELF_PLACES = {
    "valloiser_scissors": (44, 168),
    "valloiser_spool": (134, 166),
    "valloiser_barometer": (214, 160),
    "valloiser_bellows": (100, 232),
}

# The furnace door's frame, as description.lua places the door pictures:
# the pictures are DOOR_SIZE square, the frame in which a click works the
# door lies DOOR_MARGIN inside them.
DOOR_AT = (364, 434)
DOOR_SIZE = 72
DOOR_MARGIN = 4

BRICK = (176, 72, 50, 255)
MORTAR = (120, 52, 40, 255)
IRON = (74, 76, 88, 255)
IRON_DARK = (44, 46, 56, 255)
EMBER = (250, 120, 30, 255)
FLAME = (255, 210, 60, 255)
HOLLOW = (34, 22, 22, 255)
WOOD = (140, 92, 52, 255)
WOOD_END = (212, 170, 118, 255)
WOOD_RING = (160, 110, 66, 255)


# --- The scene ---

def bricks(c, x0, y0, x1, y1):
    """A brick wall: courses of 10 pixels, the joints staggered."""
    c.rect(x0, y0, x1, y1, BRICK)
    for index, y in enumerate(range(y0, y1, 10)):
        c.rect(x0, y, x1, y + 2, MORTAR)
        for x in range(x0 + (index % 2) * 12, x1, 24):
            c.rect(x, y, x + 2, min(y1, y + 10), MORTAR)


def background(marks):
    c = Canvas(800, 600)
    for y in range(600):
        if y < 300:
            t = y / 300
            colour = (int(120 + 90 * t), int(170 + 60 * t), int(230 + 15 * t), 255)
        else:
            t = (y - 300) / 300
            colour = (int(120 - 30 * t), int(170 - 40 * t), int(80 - 20 * t), 255)
        c.rect(0, y, 800, y + 1, colour)
    # Far hills and the town of Annonay with its church.
    c.ellipse(160, 320, 260, 60, (100, 150, 90, 255))
    c.ellipse(640, 318, 300, 50, (110, 160, 95, 255))
    for x, h in ((560, 30), (590, 24), (620, 34), (690, 26), (720, 30), (750, 22)):
        c.rect(x, 300 - h, x + 24, 300, (225, 215, 195, 255))
        c.polygon([(x - 3, 300 - h), (x + 12, 288 - h), (x + 27, 300 - h)], (170, 80, 60, 255))
    c.rect(652, 246, 668, 300, (225, 215, 195, 255))
    c.polygon([(648, 246), (660, 222), (672, 246)], (90, 90, 110, 255))
    # The brothers' shelf: two boards on posts, each thing's place marked.
    c.rect(28, 118, 288, 296, (120, 80, 48, 255))
    c.rect(34, 124, 282, 290, (196, 160, 112, 255))
    for y in (222, 286):
        c.rect(30, y, 286, y + 6, (110, 72, 42, 255))
    c.sign(158, 130, "VALLOISER BROTHERS")
    for name, (x, y) in SHELF_PLACES.items():
        c.paste(marks[name], x, y)
    # The masts that hold the balloon, and its ropes.
    for x in (296, 498):
        c.rect(x, 92, x + 8, 548, (110, 76, 44, 255))
        c.ellipse(x + 4, 548, 12, 4, (90, 70, 50, 255))
    for x0, x1 in ((302, 340), (500, 462)):
        c.line(x0, 100, x1, 180, 2, (70, 60, 50, 255))
    # The furnace: a brick oven with a neck up to the balloon's mouth, the
    # door's frame dark in its front.
    bricks(c, 336, 376, 464, 552)
    c.rect(332, 370, 468, 380, (130, 130, 140, 255))
    bricks(c, 382, 338, 418, 372)
    c.rect(378, 334, 422, 340, (130, 130, 140, 255))
    c.sign(400, 392, "FURNACE")
    x, y = DOOR_AT
    c.rect(x - 4, y - 4, x + DOOR_SIZE + 4, y + DOOR_SIZE + 4, IRON_DARK)
    # The haystack, the child's hiding place.
    c.dome(716, 552, 78, 128, (222, 186, 90, 255))
    for i in range(14):
        px = 650 + i * 10
        c.line(px, 470 + (i % 3) * 20, px + 6, 540, 1, (190, 150, 60, 255))
    return c


def balloon(c, x, y):
    """The brothers' balloon: a blue envelope with golden bands, its mouth
    at the bottom."""
    c.ellipse(x + 85, y + 84, 82, 84, (40, 70, 160, 255))
    c.polygon([(x + 6, y + 104), (x + 164, y + 104), (x + 112, y + 204), (x + 58, y + 204)], (40, 70, 160, 255))
    for band_y, half in ((40, 66), (84, 82), (128, 62)):
        c.rect(x + 85 - half, y + band_y, x + 85 + half, y + band_y + 6, (230, 190, 60, 255))
    c.ellipse(x + 85, y + 10, 10, 6, (230, 190, 60, 255))
    c.rect(x + 56, y + 204, x + 114, y + 216, (140, 100, 60, 255))
    c.rect(x + 70, y + 206, x + 100, y + 216, HOLLOW)


def balloon_picture():
    c = drawn(170, 218, balloon)
    c.rect(37, 62, 133, 78, (250, 245, 220, 255))
    c.centred_text(70, "BALLOON", INK, 2)
    return c


# --- The furnace door: five pictures, each DOOR_SIZE square ---

def door_frame():
    c = Canvas(DOOR_SIZE, DOOR_SIZE)
    c.rect(0, 0, DOOR_SIZE, DOOR_SIZE, IRON_DARK)
    return c


def closed_door(glowing):
    c = door_frame()
    m = DOOR_MARGIN
    c.rect(m, m, DOOR_SIZE - m, DOOR_SIZE - m, IRON)
    for rx in (m + 5, DOOR_SIZE - m - 7):
        for ry in (m + 5, DOOR_SIZE - m - 7):
            c.rect(rx, ry, rx + 3, ry + 3, IRON_DARK)
    c.rect(DOOR_SIZE - m - 16, 30, DOOR_SIZE - m - 6, 40, (200, 200, 210, 255))
    c.text(24, 16, "DOOR", (230, 230, 235, 255))
    # Vents along the bottom: dark when cold, glowing over a fire.
    for vx in range(m + 8, DOOR_SIZE - m - 8, 10):
        c.rect(vx, 50, vx + 6, 58, EMBER if glowing else IRON_DARK)
    if glowing:
        c.text(24, 40, "HOT", EMBER)
    return c


def open_door(interior):
    """The door swung open to the left (a narrow leaf) and the furnace's
    inside behind it."""
    c = door_frame()
    m = DOOR_MARGIN
    c.rect(m + 10, m, DOOR_SIZE - m, DOOR_SIZE - m, HOLLOW)
    interior(c, m + 10, m)
    c.polygon([(m, m - 2), (m + 10, m + 4), (m + 10, DOOR_SIZE - m - 4), (m, DOOR_SIZE - m + 2)], IRON)
    c.rect(m + 3, 30, m + 7, 40, (200, 200, 210, 255))
    return c


def empty_inside(c, x, y):
    # The grate.
    for gx in range(x + 4, x + 50, 8):
        c.rect(gx, y + 50, gx + 4, y + 56, (90, 80, 80, 255))
    c.text(x + 7, y + 10, "EMPTY", (120, 100, 100, 255))


def log_end(c, cx, cy, r):
    c.ellipse(cx, cy, r, r, WOOD_END)
    c.ring(cx, cy, r, 2, WOOD)
    c.ring(cx, cy, r * 0.5, 1, WOOD_RING)


def heap_inside():
    """The log heap lying in the furnace, over the empty inside."""
    c = Canvas(DOOR_SIZE, DOOR_SIZE)
    x, y = DOOR_MARGIN + 10, DOOR_MARGIN
    for row, (count, cy) in enumerate(((4, y + 52), (3, y + 42), (2, y + 32))):
        for i in range(count):
            log_end(c, x + 10 + row * 6 + i * 12, cy, 6)
    c.rect(x + 6, y + 12, x + 50, y + 22, (250, 245, 220, 255))
    c.text(x + 11, y + 14, "LOGS", INK)
    return c


def burning_inside(c, x, y):
    for gx in range(x + 4, x + 50, 8):
        c.rect(gx, y + 50, gx + 4, y + 56, (90, 80, 80, 255))
    for i in range(4):
        c.ellipse(x + 8 + i * 12, y + 52, 6, 5, (200, 60, 20, 255))
    for i, h in enumerate((26, 38, 30, 34, 22)):
        fx = x + 6 + i * 10
        c.polygon([(fx - 6, y + 50), (fx + 2, y + 50 - h), (fx + 8, y + 50)], EMBER)
        c.polygon([(fx - 2, y + 50), (fx + 2, y + 58 - h), (fx + 5, y + 50)], FLAME)
    c.text(x + 10, y + 4, "FIRE", FLAME)


# --- The task's things ---

def log(number):
    """Log N: longer or thicker than the others, with a stub here or
    there, its number on its side."""
    length = 50 + 4 * number
    thickness = 14 + (number % 3) * 2

    def draw(c, x, y):
        top = y + (22 - thickness) // 2
        c.rect(x + 6, top, x + length - 6, top + thickness, WOOD)
        for gy in range(top + 3, top + thickness - 2, 4):
            c.rect(x + 10, gy, x + length - 10, gy + 1, (116, 74, 40, 255))
        c.ellipse(x + 6, top + thickness / 2, 4, thickness / 2, WOOD)
        log_end(c, x + length - 6, top + thickness / 2, thickness / 2)
        if number % 2:
            c.polygon([(x + 18, top), (x + 22, top - 5), (x + 26, top)], WOOD)
        c.rect(x + length // 2 - 6, top + thickness // 2 - 5, x + length // 2 + 6, top + thickness // 2 + 5,
               (250, 245, 220, 255))
        c.text(x + length // 2 - 2, top + thickness // 2 - 3, str(number), INK)
    return length, 22, draw


def log_heap(c, x, y):
    for row, (count, cy) in enumerate(((4, y + 34), (3, y + 22), (2, y + 10))):
        for i in range(count):
            log_end(c, x + 8 + row * 6 + i * 12, cy, 6)


def firelock(c, x, y):
    """A fire lock: the steel striker over a tinder box with its flint."""
    c.rect(x + 6, y + 14, x + 46, y + 30, (120, 84, 50, 255))
    c.rect(x + 8, y + 16, x + 44, y + 20, (150, 110, 70, 255))
    c.rect(x + 14, y + 4, x + 38, y + 10, (150, 155, 170, 255))
    c.ring(x + 12, y + 8, 5, 2, (150, 155, 170, 255))
    c.ring(x + 40, y + 8, 5, 2, (150, 155, 170, 255))
    c.polygon([(x + 36, y + 20), (x + 44, y + 16), (x + 46, y + 26)], (230, 230, 220, 255))


def pitchfork(c, x, y):
    c.line(x + 4, y + 11, x + 58, y + 11, 3, (150, 100, 55, 255))
    c.rect(x + 56, y + 3, x + 62, y + 19, (150, 155, 170, 255))
    for ty in (y + 4, y + 11, y + 18):
        c.line(x + 60, ty, x + 82, ty, 2, (150, 155, 170, 255))


def flame(size):
    """A soft flame for the fire's particles: bright in the middle, clear
    at the edge."""
    c = Canvas(size, size)
    r = size / 2
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - r, y + 0.5 - r) / r
            if d < 1:
                a = int(255 * (1 - d) ** 1.5)
                c.pixels[y][x] = (255, int(200 - 90 * d), int(80 - 70 * d), a)
    return c


# --- The improper items ---

def propane(c, x, y):
    c.rect(x + 14, y + 8, x + 38, y + 40, (200, 205, 215, 255))
    c.ellipse(x + 26, y + 8, 12, 6, (200, 205, 215, 255))
    c.rect(x + 22, y, x + 30, y + 6, (60, 60, 70, 255))
    c.rect(x + 14, y + 18, x + 38, y + 24, (220, 60, 50, 255))


def lighter(c, x, y):
    c.rect(x + 10, y + 10, x + 26, y + 34, (220, 50, 60, 255))
    c.rect(x + 10, y + 2, x + 26, y + 10, (190, 195, 205, 255))
    c.rect(x + 14, y, x + 18, y + 4, (60, 60, 70, 255))


def watch(c, x, y):
    c.rect(x + 18, y, x + 34, y + 32, (40, 40, 50, 255))
    c.rect(x + 12, y + 8, x + 40, y + 24, (80, 80, 90, 255))
    c.rect(x + 15, y + 11, x + 37, y + 21, (150, 200, 150, 255))
    c.text(x + 16, y + 12, "12", (30, 60, 30, 255))


def bottle(c, x, y):
    c.rect(x + 10, y + 12, x + 28, y + 40, (120, 190, 230, 255))
    c.polygon([(x + 10, y + 12), (x + 15, y + 4), (x + 23, y + 4), (x + 28, y + 12)], (120, 190, 230, 255))
    c.rect(x + 15, y, x + 23, y + 4, (40, 120, 200, 255))
    c.rect(x + 10, y + 20, x + 28, y + 28, (240, 240, 250, 255))


def cap(c, x, y):
    c.dome(x + 26, y + 24, 20, 20, (40, 90, 200, 255))
    c.rect(x + 26, y + 20, x + 56, y + 26, (30, 70, 170, 255))
    c.ellipse(x + 26, y + 5, 3, 3, (30, 70, 170, 255))


def frisbee(c, x, y):
    c.ellipse(x + 28, y + 14, 26, 12, (250, 130, 30, 255))
    c.ellipse(x + 28, y + 13, 16, 6, (255, 170, 80, 255))


# --- The misplaced things ---

def scissors(c, x, y):
    c.ring(x + 10, y + 10, 8, 3, (40, 40, 50, 255))
    c.ring(x + 10, y + 28, 8, 3, (40, 40, 50, 255))
    c.polygon([(x + 16, y + 12), (x + 52, y + 20), (x + 16, y + 18)], (180, 185, 195, 255))
    c.polygon([(x + 16, y + 26), (x + 52, y + 18), (x + 16, y + 20)], (160, 165, 175, 255))


def spool(c, x, y):
    c.rect(x + 6, y, x + 38, y + 6, (170, 120, 70, 255))
    c.rect(x + 6, y + 30, x + 38, y + 36, (170, 120, 70, 255))
    c.rect(x + 10, y + 6, x + 34, y + 30, (200, 40, 60, 255))
    for ty in range(y + 8, y + 30, 4):
        c.rect(x + 10, ty, x + 34, ty + 1, (150, 20, 40, 255))


def barometer(c, x, y):
    c.ellipse(x + 22, y + 22, 21, 21, (150, 100, 50, 255))
    c.ellipse(x + 22, y + 22, 16, 16, (245, 240, 225, 255))
    c.line(x + 22, y + 22, x + 32, y + 12, 2, (30, 30, 40, 255))
    c.ellipse(x + 22, y + 22, 2.5, 2.5, (30, 30, 40, 255))


def bellows(c, x, y):
    c.polygon([(x + 2, y + 4), (x + 36, y + 12), (x + 36, y + 26), (x + 2, y + 34)], (150, 100, 55, 255))
    c.polygon([(x + 8, y + 10), (x + 32, y + 15), (x + 32, y + 23), (x + 8, y + 28)], (110, 60, 40, 255))
    c.rect(x + 36, y + 16, x + 54, y + 22, (180, 150, 80, 255))


IMPROPER_ITEMS = {
    "imp_valloiser_propane": (52, 40, "PROPANE TANK", propane),
    "imp_valloiser_lighter": (36, 34, "LIGHTER", lighter),
    "imp_valloiser_watch": (52, 32, "DIGITAL WATCH", watch),
    "imp_valloiser_bottle": (38, 40, "PLASTIC BOTTLE", bottle),
    "imp_valloiser_cap": (58, 26, "BASEBALL CAP", cap),
    "imp_valloiser_frisbee": (56, 28, "FRISBEE", frisbee),
}

HIDDEN_ITEMS = hidden_items({
    "valloiser_scissors": (54, 38, scissors),
    "valloiser_spool": (44, 36, spool),
    "valloiser_barometer": (44, 44, barometer),
    "valloiser_bellows": (56, 38, bellows),
})


def main():
    art = SceneArt("valloiser_brothers")
    marks = {name: shadowed(labelled(w, h, label, draw), (170, 136, 92, 255))
             for name, (w, h, label, draw) in HIDDEN_ITEMS.items()}
    scene = background(marks)
    art.background(scene)
    # The thumbnail shows the balloon over its furnace.
    shown = Canvas(800, 600)
    shown.paste(scene, 0, 0)
    shown.paste(balloon_picture(), 315, 110)
    art.thumbnail(shown, SCENE_NUMBER)
    art.write(balloon_picture(), "balloon.png")

    art.write(closed_door(False), "door_closed.png")
    art.write(open_door(empty_inside), "door_open.png")
    art.write(heap_inside(), "door_log_heap.png")
    art.write(open_door(burning_inside), "door_burning.png")
    art.write(closed_door(True), "door_closed_fire.png")
    art.write(flame(16), "flame.png")

    for number in range(1, 6):
        w, h, draw = log(number)
        art.item("log_%d" % number, w, h, "LOG %d" % number, draw)
    art.item("firelock", 52, 32, "FIRE LOCK", firelock)
    art.write(drawn(72, 42, log_heap), "log_heap_hud.png")
    art.write(drawn(52, 32, firelock), "firelock_hud.png")

    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()
    art.write(labelled(84, 22, "PITCHFORK", pitchfork), "pitchfork.png")
    art.write(drawn(84, 22, pitchfork), "pitchfork_hud.png")


if __name__ == "__main__":
    main()
