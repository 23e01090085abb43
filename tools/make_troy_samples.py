#!/usr/bin/env python3
"""Writes the placeholder art of the HorseofTroy scene under data/assets/troy/:
the Greek camp before the walls of Troy, with the armoury rack and the
wooden horse on its platform, whose four wheel places are marked and
numbered and whose head is hollow (the background); the four numbered
wheels lying about with their HUD silhouettes, at the cursor and fitted on
the platform; the hammer; the head's front panel with its nails, the pliers
that pull them; the improper items (the red balloon among them), the gadget
part and the misplaced things of the first two visits with their names on
them, and the child with what finds it. troy/description.lua places all of
it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_troy_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import INK, PLAQUE, Canvas, SceneArt, drawn, hidden_items, labelled, numbered, shadowed  # noqa: E402
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 22

SKY = (150, 200, 240, 255)
SAND = (225, 200, 140, 255)
SAND_DARK = (205, 178, 120, 255)
STONE = (190, 175, 150, 255)
STONE_DARK = (150, 135, 110, 255)
WOOD = (165, 110, 60, 255)
DARK_WOOD = (105, 65, 35, 255)
PALE_WOOD = (200, 150, 90, 255)
HOLLOW = (45, 30, 20, 255)
IRON = (85, 90, 100, 255)
BRONZE = (190, 140, 60, 255)
PLACE_MARK = (250, 240, 200, 255)

# The wheel places under the platform: the top-left corners of the fitted
# wheels' pictures (description: "wheel_placed_1" .. "_4"), WHEEL wide.
WHEEL = 56
WHEEL_PLACES = [(292, 470), (382, 470), (472, 470), (562, 470)]
# The horse's head: where its front panel lies over the hollow.
HEAD = (560, 112, 180, 118)
# The armoury rack's board, where the far visit's things belong, and the
# top-left corner of each thing's place on it.
RACK = (14, 300, 236, 420)
RACK_PLACES = {
    "troy_helmet": (22, 306),
    "troy_shield": (84, 304),
    "troy_amphora": (150, 304),
    "troy_spear": (24, 372),
    "troy_sword": (130, 370),
}


# --- The scene ---

def plaque(c, cx, y, words):
    w = label_size(words)[0] + 8
    c.rect(cx - w // 2, y, cx + w // 2, y + 11, PLAQUE)
    c.text(cx - label_size(words)[0] // 2, y + 2, words, INK)


def walls(c):
    """The walls of Troy on the horizon, with towers and the gate."""
    c.rect(0, 196, 800, 292, STONE)
    for x in range(0, 800, 28):
        c.rect(x, 184, x + 16, 198, STONE)
    for tx in (60, 330, 640):
        c.rect(tx, 150, tx + 70, 292, STONE_DARK)
        for x in range(tx, tx + 70, 20):
            c.rect(x, 138, x + 12, 152, STONE_DARK)
    for y in range(212, 292, 20):
        for x in range((y // 20) % 2 * 30, 800, 60):
            c.rect(x, y, x + 2, y + 20, STONE_DARK)
        c.rect(0, y, 800, y + 2, STONE_DARK)
    # The gate, shut.
    c.dome(475, 292, 42, 60, (120, 80, 45, 255))
    c.rect(433, 262, 517, 292, (120, 80, 45, 255))
    c.rect(473, 236, 477, 292, DARK_WOOD)
    plaque(c, 475, 206, "TROY")


def rack(c):
    x0, y0, x1, y1 = RACK
    c.rect(x0 + 8, y1, x0 + 18, y1 + 36, DARK_WOOD)
    c.rect(x1 - 18, y1, x1 - 8, y1 + 36, DARK_WOOD)
    c.rect(x0 - 6, y0 - 14, x1 + 6, y1 + 6, DARK_WOOD)
    c.rect(x0, y0, x1, y1, PALE_WOOD)
    for y in range(y0 + 20, y1, 30):
        c.rect(x0, y, x1, y + 2, WOOD)
    plaque(c, (x0 + x1) // 2, y0 - 12, "ARMOURY RACK")
    # Each thing's place, marked by its shape (description: the places of
    # MISPLACED).
    for name, (x, y) in RACK_PLACES.items():
        w, h, label, draw = HIDDEN_ITEMS[name]
        c.paste(shadowed(drawn(w, h, draw), WOOD), x + (labelled(w, h, label, draw).w - w) // 2, y)


def horse(c):
    """The wooden horse, facing right, on its platform; the head is a
    hollow until its front panel (a scene set of its own) covers it."""
    # The platform, with the four wheel places under it.
    c.rect(272, 440, 648, 478, DARK_WOOD)
    c.rect(276, 444, 644, 474, WOOD)
    for x in range(300, 644, 40):
        c.rect(x, 444, x + 2, 474, DARK_WOOD)
    for index, (x, y) in enumerate(WHEEL_PLACES):
        cx, cy = x + WHEEL // 2, y + WHEEL // 2
        c.rect(cx - 3, 470, cx + 3, cy, DARK_WOOD)
        c.ring(cx, cy, WHEEL // 2, 3, PLACE_MARK)
        c.ring(cx, cy, WHEEL // 2 - 8, 1, PLACE_MARK)
        c.rect(cx - 9, cy - 9, cx + 9, cy + 10, PLACE_MARK)
        c.text(cx - 2 * 2, cy - 7, str(index + 1), INK, 2)
    # Legs, body, tail.
    for x in (310, 370, 540, 600):
        c.rect(x, 380, x + 22, 444, DARK_WOOD)
        c.rect(x + 3, 380, x + 19, 440, WOOD)
    c.rect(290, 300, 640, 392, DARK_WOOD)
    c.planks(294, 304, 636, 388, WOOD, DARK_WOOD, 14)
    c.polygon([(292, 310), (262, 330), (250, 400), (266, 402), (280, 340)], DARK_WOOD)
    # The neck up to the head, and the head's hollow.
    c.polygon([(560, 300), (640, 300), (700, 200), (610, 170), (560, 230)], DARK_WOOD)
    c.polygon([(570, 296), (632, 296), (688, 204), (616, 180), (572, 234)], WOOD)
    # The mane along the neck.
    for i in range(6):
        c.ellipse(566 + 9 * i, 290 - 13 * i, 7, 10, (80, 50, 30, 255))
    hx, hy, hw, hh = HEAD
    c.rect(hx - 4, hy - 4, hx + hw + 4, hy + hh + 4, DARK_WOOD)
    c.rect(hx + 4, hy + 4, hx + hw - 4, hy + hh - 4, HOLLOW)
    plaque(c, 460, 350, "WOODEN HORSE")


def background():
    c = Canvas(800, 600)
    for y in range(0, 300):
        t = y / 300
        c.rect(0, y, 800, y + 1, (int(120 + 70 * t), int(175 + 45 * t), int(235 + 10 * t), 255))
    c.ellipse(120, 100, 40, 14, (250, 250, 255, 255))
    c.ellipse(700, 88, 50, 16, (250, 250, 255, 255))
    walls(c)
    c.rect(0, 292, 800, 600, SAND)
    for y in range(310, 600, 26):
        for x in range((y // 26) % 2 * 40, 800, 80):
            c.rect(x, y, x + 18, y + 2, SAND_DARK)
    rack(c)
    horse(c)
    return c


# --- The task ---

def wheel(c, x, y, size=WHEEL):
    r = size / 2
    cx, cy = x + r, y + r
    c.ellipse(cx, cy, r, r, DARK_WOOD)
    c.ellipse(cx, cy, r - 6, r - 6, PALE_WOOD)
    for i in range(6):
        a = i * math.pi / 3
        c.line(cx, cy, cx + (r - 5) * math.cos(a), cy + (r - 5) * math.sin(a), 4, DARK_WOOD)
    c.ring(cx, cy, r, 2, IRON)


def numbered_wheel(number):
    return numbered(WHEEL, WHEEL, number, wheel, scale=2)


def hammer(c, x, y):
    c.rect(x + 4, y + 12, x + 44, y + 18, (150, 100, 55, 255))
    c.rect(x + 40, y + 2, x + 54, y + 28, IRON)
    c.rect(x + 38, y + 6, x + 56, y + 10, (120, 125, 135, 255))


def pliers(c, x, y):
    c.line(x + 4, y + 6, x + 30, y + 14, 5, (200, 40, 40, 255))
    c.line(x + 4, y + 22, x + 30, y + 14, 5, (200, 40, 40, 255))
    c.line(x + 28, y + 14, x + 46, y + 10, 4, IRON)
    c.line(x + 28, y + 14, x + 46, y + 18, 4, IRON)
    c.ellipse(x + 29, y + 14, 3, 3, (150, 155, 165, 255))


def nail(c, x, y):
    c.rect(x + 2, y, x + 16, y + 5, (150, 155, 165, 255))
    c.rect(x + 7, y + 5, x + 11, y + 20, (150, 155, 165, 255))
    c.rect(x + 6, y + 1, x + 8, y + 4, (210, 215, 225, 255))


def head_panel():
    """The front of the horse's head, which hides the hollow: an eye, the
    ear, the mouth and the name."""
    hx, hy, hw, hh = HEAD
    c = Canvas(hw, hh)
    c.rect(0, 0, hw, hh, DARK_WOOD)
    c.planks(3, 3, hw - 3, hh - 3, PALE_WOOD, WOOD, 12)
    c.ellipse(36, 30, 9, 9, (250, 250, 240, 255))
    c.ellipse(38, 30, 4, 4, INK)
    c.rect(hw - 40, hh - 30, hw - 6, hh - 24, DARK_WOOD)
    c.ellipse(hw - 14, hh - 50, 4, 3, DARK_WOOD)
    plaque(c, hw // 2, hh - 16, "HORSE'S HEAD")
    return c


# --- The improper items ---

def balloon(c, x, y):
    c.ellipse(x + 20, y + 20, 18, 22, (230, 40, 50, 255))
    c.ellipse(x + 13, y + 12, 4, 6, (250, 150, 150, 255))
    c.polygon([(x + 17, y + 41), (x + 23, y + 41), (x + 20, y + 45)], (230, 40, 50, 255))
    c.line(x + 20, y + 45, x + 16, y + 60, 1, INK)


def scooter(c, x, y):
    c.rect(x + 8, y + 28, x + 50, y + 33, (40, 160, 220, 255))
    c.rect(x + 44, y + 2, x + 48, y + 30, (120, 125, 135, 255))
    c.rect(x + 38, y, x + 56, y + 4, INK)
    c.ellipse(x + 10, y + 36, 6, 6, INK)
    c.ellipse(x + 48, y + 36, 6, 6, INK)


def smartphone(c, x, y):
    c.rect(x + 4, y, x + 28, y + 44, (30, 30, 36, 255))
    c.rect(x + 6, y + 4, x + 26, y + 38, (80, 160, 230, 255))
    c.ellipse(x + 16, y + 41, 2, 2, (200, 200, 210, 255))


def pizza(c, x, y):
    c.polygon([(x + 2, y + 4), (x + 50, y + 4), (x + 26, y + 40)], (240, 190, 90, 255))
    c.polygon([(x + 6, y + 8), (x + 46, y + 8), (x + 26, y + 36)], (230, 90, 50, 255))
    for dx, dy in ((16, 13), (32, 14), (25, 24)):
        c.ellipse(x + dx, y + dy, 4, 4, (170, 40, 40, 255))


def traffic_cone(c, x, y):
    c.polygon([(x + 22, y), (x + 36, y + 38), (x + 8, y + 38)], (250, 120, 20, 255))
    c.rect(x + 13, y + 16, x + 31, y + 22, (250, 250, 250, 255))
    c.rect(x + 2, y + 38, x + 42, y + 44, (250, 120, 20, 255))


def alarm_clock(c, x, y):
    c.ellipse(x + 8, y + 6, 7, 6, (220, 40, 40, 255))
    c.ellipse(x + 36, y + 6, 7, 6, (220, 40, 40, 255))
    c.ellipse(x + 22, y + 22, 18, 18, (220, 40, 40, 255))
    c.ellipse(x + 22, y + 22, 14, 14, (250, 250, 245, 255))
    c.rect(x + 21, y + 11, x + 23, y + 23, INK)
    c.rect(x + 21, y + 21, x + 31, y + 23, INK)


IMPROPER_ITEMS = {
    "troyhorse_im_balloon": (40, 60, "BALLOON", balloon),
    "imp_troy_scooter": (58, 42, "SCOOTER", scooter),
    "imp_troy_smartphone": (32, 44, "SMARTPHONE", smartphone),
    "imp_troy_pizza": (52, 42, "PIZZA", pizza),
    "imp_troy_traffic_cone": (44, 44, "TRAFFIC CONE", traffic_cone),
    "imp_troy_alarm_clock": (44, 40, "ALARM CLOCK", alarm_clock),
}


# --- The misplaced things of the far visit ---

def helmet(c, x, y):
    c.dome(x + 24, y + 30, 22, 28, BRONZE)
    c.rect(x + 2, y + 30, x + 46, y + 36, BRONZE)
    c.rect(x + 14, y + 16, x + 20, y + 36, (60, 40, 20, 255))
    c.rect(x + 28, y + 16, x + 34, y + 36, (60, 40, 20, 255))
    c.polygon([(x + 10, y + 4), (x + 38, y + 4), (x + 24, y - 2)], (200, 40, 40, 255))


def shield(c, x, y):
    c.ellipse(x + 22, y + 22, 22, 22, BRONZE)
    c.ellipse(x + 22, y + 22, 16, 16, (170, 40, 40, 255))
    c.ellipse(x + 22, y + 22, 6, 6, BRONZE)


def spear(c, x, y):
    c.rect(x, y + 6, x + 68, y + 9, (140, 95, 50, 255))
    c.polygon([(x + 66, y + 2), (x + 80, y + 7), (x + 66, y + 13)], IRON)


def sword(c, x, y):
    c.polygon([(x + 16, y + 5), (x + 58, y + 5), (x + 64, y + 8), (x + 58, y + 11), (x + 16, y + 11)],
              (190, 195, 205, 255))
    c.rect(x + 12, y, x + 16, y + 16, BRONZE)
    c.rect(x, y + 6, x + 12, y + 10, DARK_WOOD)


def amphora(c, x, y):
    c.ellipse(x + 17, y + 26, 15, 17, (200, 100, 50, 255))
    c.rect(x + 12, y + 2, x + 22, y + 12, (200, 100, 50, 255))
    c.ring(x + 8, y + 12, 5, 2, (200, 100, 50, 255))
    c.ring(x + 26, y + 12, 5, 2, (200, 100, 50, 255))
    c.rect(x + 5, y + 24, x + 29, y + 27, INK)


HIDDEN_ITEMS = hidden_items({
    "troy_helmet": (48, 36, helmet),
    "troy_shield": (44, 44, shield),
    "troy_spear": (80, 14, spear),
    "troy_sword": (64, 16, sword),
    "troy_amphora": (34, 44, amphora),
})


def main():
    art = SceneArt("troy")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    for number in range(1, 5):
        art.item("wheel_%d" % number, WHEEL, WHEEL, "WHEEL %d" % number,
                 lambda c, x, y, n=number: c.paste(numbered_wheel(n), x, y))
        art.write(numbered_wheel(number), "wheel_%d_hud.png" % number)
    art.item("hammer", 56, 30, "HAMMER", hammer)
    art.write(drawn(56, 30, hammer), "hammer_hud.png")
    art.write(labelled(48, 28, "PLIERS", pliers), "pliers.png")
    art.write(drawn(48, 28, pliers), "pliers_hud.png")
    art.write(labelled(18, 20, "NAIL", nail), "nail.png")
    art.write(head_panel(), "horse_head.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()


if __name__ == "__main__":
    main()
