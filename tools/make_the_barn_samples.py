#!/usr/bin/env python3
"""Writes the placeholder art of TheBarn scene under data/assets/the_barn/:
a barn with an early aeroplane (a biplane without its propeller, the engine
at its nose), the tool rack, the open doors and the hay stack (the
background); the two propeller blades and the disk lying about with their
HUD silhouettes, the propeller at the cursor and on the engine; the
improper items, the gadget part and the misplaced things of the first two
visits with their names on them, and the child with what finds and rescues
it. the_barn/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_the_barn_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import CLEAR, INK, Canvas, SceneArt, drawn, hidden_items, labelled, shadowed  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 4

BARN_RED = (150, 62, 48, 255)
BARN_SEAM = (118, 46, 36, 255)
BEAM = (82, 52, 32, 255)
FLOOR = (196, 168, 112, 255)
FLOOR_SEAM = (176, 148, 96, 255)
HAY = (232, 200, 90, 255)
HAY_DARK = (200, 165, 60, 255)
CANVAS = (236, 226, 196, 255)
CANVAS_DARK = (200, 188, 150, 255)
STRUT = (110, 80, 50, 255)
ENGINE_GREY = (110, 115, 125, 255)
ENGINE_DARK = (70, 74, 82, 255)
PROPELLER_WOOD = (170, 110, 50, 255)
PROPELLER_TIP = (120, 72, 30, 255)
HUB_STEEL = (175, 180, 190, 255)
RACK = (96, 64, 40, 255)
RACK_BOARD = (140, 100, 62, 255)
PLACE_MARK = (112, 78, 48, 255)

# The engine at the aeroplane's nose: the description's "engine_rectangle",
# where the propeller goes.
ENGINE = (160, 345, 60, 70)  # x, y, width, height
# Where the propeller shows on the engine: its top-left corner.
PROPELLER_AT = (146, 306)

# The tool rack on the back wall, and where each thing hangs on it (top-left
# corners; the description's places are these with the things' sizes).
RACK_BOX = (30, 132, 300, 300)
PLACES = {
    "barn_wrench": (44, 150),
    "barn_oil_can": (124, 146),
    "barn_goggles": (206, 154),
    "barn_mallet": (52, 228),
    "barn_flying_cap": (168, 226),
}


# --- The scene ---

def biplane(c):
    """The aeroplane facing left, its nose at the engine, no propeller."""
    # Lower wing behind the fuselage, the wheels and their struts.
    c.rect(262, 420, 470, 432, CANVAS_DARK)
    for x in (250, 300):
        c.line(x, 410, x + 10, 456, 4, STRUT)
        c.line(x + 40, 410, x + 10, 456, 4, STRUT)
    c.ellipse(262, 462, 17, 17, ENGINE_DARK)
    c.ellipse(262, 462, 7, 7, HUB_STEEL)
    # The fuselage tapering to the tail, with the cockpit.
    c.polygon([(215, 360), (560, 378), (600, 372), (600, 392), (560, 394), (215, 408)], CANVAS)
    c.rect(215, 384, 560, 387, CANVAS_DARK)
    c.ellipse(360, 364, 22, 8, (60, 50, 45, 255))
    # The tail: the fin and the elevator, and the tail skid.
    c.polygon([(560, 376), (590, 318), (608, 318), (604, 376)], CANVAS)
    c.rect(575, 384, 640, 392, CANVAS_DARK)
    c.line(590, 394, 602, 420, 3, STRUT)
    # The upper wing on its struts.
    for x in (270, 330, 410, 450):
        c.rect(x, 312, x + 4, 424, STRUT)
    c.rect(250, 302, 480, 316, CANVAS)
    c.rect(250, 314, 480, 317, CANVAS_DARK)
    # The engine at the nose: a grey block with its cylinders.
    x, y, w, h = ENGINE
    c.rect(x, y, x + w, y + h, ENGINE_DARK)
    c.rect(x + 3, y + 3, x + w - 3, y + h - 3, ENGINE_GREY)
    for row in range(4):
        c.rect(x + 10, y + 8 + row * 15, x + w - 8, y + 14 + row * 15, ENGINE_DARK)
    # The bare shaft where the propeller goes.
    c.rect(x - 8, y + h // 2 - 4, x + 2, y + h // 2 + 4, HUB_STEEL)
    c.sign(x + w // 2, y + h + 4, "ENGINE")
    c.sign(480, 386, "AEROPLANE")


def background():
    c = Canvas(800, 600)
    # The back wall of red boards, the roof beams and the floor.
    c.rect(0, 0, 800, 380, BARN_RED)
    for x in range(0, 800, 28):
        c.rect(x, 0, x + 2, 380, BARN_SEAM)
    c.planks(0, 380, 800, 600, FLOOR, FLOOR_SEAM, 26)
    c.rect(0, 372, 800, 384, BEAM)
    c.rect(0, 104, 800, 116, BEAM)
    for x in (10, 310, 700):
        c.rect(x, 116, x + 14, 372, BEAM)
    # The open doors in the back wall: sky and a field outside.
    c.rect(470, 150, 670, 372, (150, 200, 240, 255))
    c.rect(470, 300, 670, 372, (110, 170, 80, 255))
    c.ellipse(620, 190, 18, 18, (255, 235, 140, 255))
    c.rect(462, 142, 678, 150, BEAM)
    c.rect(462, 150, 470, 372, BEAM)
    c.rect(670, 150, 678, 372, BEAM)
    c.sign(570, 130, "DOORS")
    # The tool rack with a mark where each thing hangs.
    x0, y0, x1, y1 = RACK_BOX
    c.rect(x0, y0, x1, y1, RACK)
    c.rect(x0 + 4, y0 + 4, x1 - 4, y1 - 4, RACK_BOARD)
    for name, (x, y) in PLACES.items():
        w, h, _, draw = HIDDEN_ITEMS[name]
        mark = shadowed(drawn(w, h, draw), PLACE_MARK)
        c.paste(mark, x + (labelled(w, h, HIDDEN_ITEMS[name][2], draw).w - w) // 2, y)
        c.rect(x + 10, y - 6, x + 14, y - 2, INK)
    c.sign(x0 + 60, y1 + 4, "TOOL RACK")
    # The hay stack on the right, the child's hiding place.
    c.polygon([(690, 470), (700, 330), (740, 300), (790, 310), (800, 330), (800, 470)], HAY)
    for i in range(9):
        c.line(700 + i * 11, 340 + (i % 3) * 20, 706 + i * 11, 460, 2, HAY_DARK)
    c.sign(748, 474, "HAY")
    biplane(c)
    return c


# --- The task ---

def blade(c, x, y):
    """One blade of the propeller, lying: its root at the left, its tip
    widening to the right."""
    c.polygon([(x + 2, y + 7), (x + 12, y + 3), (x + 70, y + 1), (x + 84, y + 5), (x + 84, y + 11),
               (x + 70, y + 15), (x + 12, y + 13), (x + 2, y + 9)], PROPELLER_TIP)
    c.polygon([(x + 4, y + 8), (x + 12, y + 5), (x + 70, y + 3), (x + 81, y + 6), (x + 81, y + 10),
               (x + 70, y + 13), (x + 12, y + 11)], PROPELLER_WOOD)
    c.rect(x, y + 5, x + 6, y + 11, HUB_STEEL)


def disk(c, x, y):
    """The hub disk that holds the blades: steel with its bolts."""
    c.ellipse(x + 17, y + 17, 17, 17, ENGINE_DARK)
    c.ellipse(x + 17, y + 17, 14, 14, HUB_STEEL)
    for i in range(6):
        a = i * math.pi / 3
        c.ellipse(x + 17 + 9 * math.cos(a), y + 17 + 9 * math.sin(a), 2, 2, ENGINE_DARK)
    c.ellipse(x + 17, y + 17, 4, 4, INK)


def propeller(c, x, y, length):
    """The whole propeller standing up: a blade up, a blade down, the disk
    between them."""
    half = length // 2
    cx, cy = x + 17, y + half
    for direction in (-1, 1):
        tip = cy + direction * (half - 2)
        root = cy + direction * 10
        c.polygon([(cx - 4, root), (cx - 7, (root + tip) // 2), (cx - 5, tip), (cx + 5, tip),
                   (cx + 7, (root + tip) // 2), (cx + 4, root)], PROPELLER_TIP)
        c.polygon([(cx - 2, root), (cx - 5, (root + tip) // 2), (cx - 3, tip - direction * 2),
                   (cx + 3, tip - direction * 2), (cx + 5, (root + tip) // 2), (cx + 2, root)], PROPELLER_WOOD)
    disk(c, cx - 17, cy - 17)


PLACED_PROPELLER = (34, 148)
HUD_PROPELLER = (34, 104)


# --- The improper items ---

def drone(c, x, y):
    c.rect(x + 20, y + 12, x + 44, y + 22, (50, 50, 56, 255))
    for dx in (0, 44):
        c.rect(x + dx + 6, y + 10, x + dx + 14, y + 14, (50, 50, 56, 255))
        c.ellipse(x + dx + 10, y + 6, 10, 3, (150, 160, 175, 255))
    c.ellipse(x + 32, y + 24, 4, 3, (30, 60, 120, 255))


def gps(c, x, y):
    c.rect(x + 4, y + 2, x + 32, y + 40, (40, 40, 46, 255))
    c.rect(x + 8, y + 6, x + 28, y + 26, (60, 170, 90, 255))
    c.line(x + 10, y + 22, x + 24, y + 10, 2, (240, 240, 240, 255))
    c.rect(x + 26, y - 0, x + 30, y + 4, (40, 40, 46, 255))


def tablet(c, x, y):
    c.rect(x + 2, y + 2, x + 58, y + 40, (30, 30, 36, 255))
    c.rect(x + 6, y + 6, x + 54, y + 36, (90, 150, 220, 255))
    c.ellipse(x + 20, y + 18, 6, 6, (240, 220, 80, 255))


def sneakers(c, x, y):
    for dx in (0, 30):
        c.polygon([(x + dx + 2, y + 20), (x + dx + 4, y + 8), (x + dx + 14, y + 6), (x + dx + 28, y + 16),
                   (x + dx + 28, y + 20)], (240, 70, 150, 255))
        c.rect(x + dx + 2, y + 20, x + dx + 28, y + 24, (250, 250, 250, 255))


def energy_drink(c, x, y):
    c.rect(x + 8, y + 4, x + 26, y + 40, (40, 200, 80, 255))
    c.ellipse(x + 17, y + 4, 9, 3, (190, 190, 200, 255))
    c.polygon([(x + 18, y + 12), (x + 12, y + 24), (x + 17, y + 24), (x + 14, y + 34), (x + 22, y + 20),
               (x + 17, y + 20)], (250, 240, 60, 255))


def action_cam(c, x, y):
    c.rect(x + 4, y + 6, x + 40, y + 32, (220, 220, 225, 255))
    c.ellipse(x + 22, y + 19, 9, 9, (40, 40, 46, 255))
    c.ellipse(x + 22, y + 19, 4, 4, (60, 110, 200, 255))
    c.rect(x + 30, y + 2, x + 38, y + 6, (220, 40, 40, 255))


IMPROPER_ITEMS = {
    "imp_barn_drone": (64, 28, "DRONE", drone),
    "imp_barn_gps": (36, 42, "GPS", gps),
    "imp_barn_tablet": (60, 42, "TABLET", tablet),
    "imp_barn_sneakers": (60, 26, "SNEAKERS", sneakers),
    "imp_barn_energy_drink": (34, 42, "ENERGY DRINK", energy_drink),
    "imp_barn_action_cam": (44, 34, "ACTION CAM", action_cam),
}


# --- The misplaced things of the far visit ---

def wrench(c, x, y):
    c.line(x + 8, y + 36, x + 26, y + 10, 6, (150, 155, 165, 255))
    c.ellipse(x + 28, y + 8, 8, 8, (150, 155, 165, 255))
    c.rect(x + 26, y, x + 31, y + 8, CLEAR)


def oil_can(c, x, y):
    c.polygon([(x + 6, y + 40), (x + 10, y + 18), (x + 26, y + 18), (x + 30, y + 40)], (200, 60, 40, 255))
    c.rect(x + 14, y + 12, x + 22, y + 18, (200, 60, 40, 255))
    c.line(x + 22, y + 14, x + 40, y + 2, 3, (170, 170, 180, 255))


def goggles(c, x, y):
    c.rect(x, y + 8, x + 52, y + 12, (90, 60, 40, 255))
    for cx in (14, 38):
        c.ellipse(x + cx, y + 10, 10, 9, (150, 110, 60, 255))
        c.ellipse(x + cx, y + 10, 7, 6, (150, 210, 230, 255))


def mallet(c, x, y):
    c.rect(x + 4, y + 2, x + 30, y + 16, (170, 120, 70, 255))
    c.rect(x + 15, y + 16, x + 20, y + 44, (120, 80, 45, 255))


def flying_cap(c, x, y):
    c.dome(x + 24, y + 26, 22, 24, (120, 75, 40, 255))
    c.rect(x + 4, y + 24, x + 12, y + 40, (120, 75, 40, 255))
    c.rect(x + 36, y + 24, x + 44, y + 40, (120, 75, 40, 255))
    c.rect(x + 2, y + 20, x + 46, y + 24, (90, 55, 30, 255))


HIDDEN_ITEMS = hidden_items({
    "barn_wrench": (40, 44, wrench),
    "barn_oil_can": (42, 42, oil_can),
    "barn_goggles": (52, 22, goggles),
    "barn_mallet": (34, 44, mallet),
    "barn_flying_cap": (48, 40, flying_cap),
})


# --- The child's rescue ---

def pitchfork(c, x, y):
    c.line(x + 4, y + 10, x + 70, y + 10, 4, (150, 105, 60, 255))
    c.rect(x + 70, y + 3, x + 74, y + 18, (120, 125, 135, 255))
    for dy in (3, 10, 16):
        c.rect(x + 74, y + dy, x + 92, y + dy + 2, (120, 125, 135, 255))


def main():
    art = SceneArt("the_barn")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    art.item("blade_1", 86, 16, "BLADE 1", blade)
    art.item("blade_2", 86, 16, "BLADE 2", blade)
    art.item("disk", 34, 34, "DISK", disk)
    art.write(drawn(*PLACED_PROPELLER, lambda c, x, y: propeller(c, x, y, PLACED_PROPELLER[1])),
              "propeller_placed.png")
    art.write(drawn(*HUD_PROPELLER, lambda c, x, y: propeller(c, x, y, HUD_PROPELLER[1])), "propeller_hud.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()
    art.write(labelled(94, 20, "PITCHFORK", pitchfork), "pitchfork.png")
    art.write(drawn(94, 20, pitchfork), "pitchfork_hud.png")


if __name__ == "__main__":
    main()
