#!/usr/bin/env python3
"""Writes the placeholder art of the Velkors scene under data/assets/velkors/:
a snowfield before Velkors' workshop with a flagpole, a frozen pond and an
igloo (the background), the wrong and the right flag, four penguins each
carrying a numbered part of the flag with their HUD silhouettes, the flag
carried at the cursor, the improper items, the gadget part and the
misplaced tools of the first two visits with their names on them, and the
child with what finds and rescues it. velkors/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_velkors_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import (CLEAR, INK, PLAQUE, Canvas, SceneArt, drawn, hidden_items, labelled,  # noqa: E402
                       shadowed)
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 2

# The flag's four parts, one per penguin.
PART_COLOURS = [(210, 50, 50, 255), (240, 200, 40, 255), (60, 160, 80, 255), (50, 100, 200, 255)]


# --- The scene ---

def background():
    c = Canvas(800, 600)
    for y in range(600):
        if y < 280:
            t = y / 280
            colour = (int(150 + 60 * t), int(195 + 35 * t), int(235 + 15 * t), 255)
        else:
            t = (y - 280) / 320
            colour = (int(236 - 20 * t), int(242 - 16 * t), int(250 - 8 * t), 255)
        c.rect(0, y, 800, y + 1, colour)
    # Far ice mountains.
    for left, peak, right, top in ((300, 420, 560, 170), (480, 600, 760, 150), (620, 720, 820, 200)):
        c.polygon([(left, 281), (peak, top), (right, 281)], (205, 220, 238, 255))
        c.polygon([(peak - 25, top + 25), (peak, top), (peak + 25, top + 25)], (250, 252, 255, 255))
    # The workshop: walls, roof, door, the tool board with its hooks, the sign.
    c.rect(40, 160, 320, 330, (150, 100, 60, 255))
    for y in range(170, 330, 16):
        c.rect(40, y, 320, y + 2, (125, 82, 48, 255))
    c.polygon([(20, 164), (180, 112), (340, 164)], (110, 60, 40, 255))
    c.rect(60, 180, 300, 300, (95, 70, 50, 255))
    for x in (92, 172, 252):
        c.rect(x - 2, 186, x + 2, 192, (200, 200, 200, 255))
    c.rect(190, 300, 230, 330, (80, 50, 30, 255))
    c.rect(100, 126, 260, 150, PLAQUE)
    c.text(100 + (160 - label_size("VELKORS' WORKSHOP")[0]) // 2, 134, "VELKORS' WORKSHOP", INK)
    # A frozen pond in the snow, dark ice where an imp visit's white
    # caption shows (under the screen's middle).
    c.ellipse(404, 393, 136, 34, (200, 214, 232, 255))
    c.ellipse(404, 393, 130, 30, (60, 92, 134, 255))
    for x0, y0, x1, y1 in ((310, 380, 350, 376), (440, 404, 492, 398), (372, 412, 398, 409)):
        c.line(x0, y0, x1, y1, 2, (96, 130, 170, 255))
    # The flagpole, on a mound of snow.
    c.rect(640, 120, 646, 420, (150, 150, 160, 255))
    c.ellipse(643, 118, 6, 6, (220, 190, 60, 255))
    c.ellipse(643, 425, 40, 12, (250, 252, 255, 255))
    # The igloo, the child's hiding place.
    c.dome(720, 532, 66, 62, (245, 248, 255, 255))
    for y in range(484, 532, 14):
        half = int(66 * math.sqrt(1 - ((y - 532) / 62) ** 2)) - 3
        c.rect(720 - half, y, 720 + half, y + 2, (200, 210, 230, 255))
    c.dome(720, 532, 22, 34, (70, 80, 110, 255))
    return c


def flag(w, h, words, field, stripe, ink):
    c = Canvas(w, h)
    c.rect(0, 0, w, h, field)
    c.rect(0, h // 2 - 6, w, h // 2 + 6, stripe)
    for index, line in enumerate(words):
        c.centred_text(h // 4 + index * h // 2, line, ink, 2 if w > 80 else 1)
    return c


def penguin(number, carrying=True):
    c = Canvas(52, 64)
    c.ellipse(22, 40, 16, 22, (25, 25, 35, 255))
    c.ellipse(22, 44, 10, 16, (245, 245, 250, 255))
    c.ellipse(22, 16, 11, 11, (25, 25, 35, 255))
    c.ellipse(18, 14, 2.5, 2.5, (255, 255, 255, 255))
    c.ellipse(26, 14, 2.5, 2.5, (255, 255, 255, 255))
    c.polygon([(19, 19), (25, 19), (22, 25)], (240, 140, 30, 255))
    c.ellipse(15, 62, 6, 2.5, (240, 140, 30, 255))
    c.ellipse(29, 62, 6, 2.5, (240, 140, 30, 255))
    if carrying:
        # The flag part it carries, on a stick held in its flipper.
        c.rect(38, 20, 40, 52, (120, 80, 40, 255))
        c.rect(34, 22, 52, 38, PART_COLOURS[number - 1])
        c.text(41, 26, str(number), INK)
    return c


def phone(c, x, y):
    c.rect(x + 16, y, x + 36, y + 34, (40, 40, 50, 255))
    c.rect(x + 18, y + 3, x + 34, y + 28, (120, 200, 240, 255))


def laptop(c, x, y):
    c.rect(x + 6, y, x + 50, y + 24, (60, 60, 70, 255))
    c.rect(x + 9, y + 3, x + 47, y + 21, (140, 210, 240, 255))
    c.polygon([(x + 2, y + 24), (x + 54, y + 24), (x + 56, y + 32), (x, y + 32)], (150, 150, 160, 255))


def skateboard(c, x, y):
    c.rect(x + 4, y + 8, x + 60, y + 16, (200, 60, 160, 255))
    c.ellipse(x + 14, y + 20, 4, 4, (40, 40, 40, 255))
    c.ellipse(x + 50, y + 20, 4, 4, (40, 40, 40, 255))


def drone(c, x, y):
    c.rect(x + 18, y + 10, x + 38, y + 22, (90, 90, 100, 255))
    for px in (x + 8, x + 48):
        c.line(px, y + 14, x + 28, y + 16, 3, (90, 90, 100, 255))
        c.rect(px - 8, y + 4, px + 8, y + 6, (40, 40, 40, 255))


def gamepad(c, x, y):
    c.ellipse(x + 28, y + 16, 24, 12, (70, 70, 90, 255))
    c.rect(x + 12, y + 14, x + 20, y + 18, (230, 230, 230, 255))
    c.rect(x + 14, y + 12, x + 18, y + 20, (230, 230, 230, 255))
    c.ellipse(x + 38, y + 14, 2.5, 2.5, (220, 60, 60, 255))
    c.ellipse(x + 44, y + 18, 2.5, 2.5, (60, 180, 80, 255))


def headphones(c, x, y):
    c.ellipse(x + 30, y + 16, 20, 16, (40, 40, 50, 255))
    c.ellipse(x + 30, y + 18, 15, 14, CLEAR)
    c.rect(x + 8, y + 18, x + 16, y + 34, (220, 60, 60, 255))
    c.rect(x + 44, y + 18, x + 52, y + 34, (220, 60, 60, 255))


def hammer(c, x, y):
    c.rect(x + 24, y + 8, x + 30, y + 36, (150, 100, 50, 255))
    c.rect(x + 12, y, x + 42, y + 10, (110, 110, 120, 255))


def saw(c, x, y):
    c.polygon([(x + 14, y + 6), (x + 56, y + 12), (x + 56, y + 26), (x + 14, y + 26)], (190, 195, 205, 255))
    for tx in range(x + 16, x + 56, 5):
        c.polygon([(tx, y + 26), (tx + 5, y + 26), (tx + 2, y + 30)], (190, 195, 205, 255))
    c.rect(x, y + 8, x + 16, y + 24, (160, 90, 40, 255))


def lantern(c, x, y):
    c.rect(x + 14, y + 8, x + 30, y + 34, (60, 60, 60, 255))
    c.rect(x + 16, y + 11, x + 28, y + 31, (250, 220, 100, 255))
    c.ellipse(x + 22, y + 5, 6, 5, (60, 60, 60, 255))
    c.ellipse(x + 22, y + 5, 3, 2.5, CLEAR)


def kettle(c, x, y):
    c.ellipse(x + 24, y + 22, 16, 13, (160, 60, 50, 255))
    c.polygon([(x + 38, y + 20), (x + 50, y + 10), (x + 52, y + 14), (x + 40, y + 26)], (160, 60, 50, 255))
    c.ellipse(x + 24, y + 8, 8, 4, (60, 60, 60, 255))


def shovel(c, x, y):
    c.line(x + 6, y + 10, x + 46, y + 10, 4, (140, 95, 50, 255))
    c.polygon([(x + 44, y + 2), (x + 64, y + 4), (x + 64, y + 16), (x + 44, y + 18)], (150, 160, 175, 255))


IMPROPER_ITEMS = {
    "phone": (52, 34, "PHONE", phone),
    "laptop": (56, 32, "LAPTOP", laptop),
    "skateboard": (64, 26, "SKATEBOARD", skateboard),
    "drone": (56, 26, "DRONE", drone),
    "gamepad": (56, 30, "GAMEPAD", gamepad),
    "headphones": (60, 36, "HEADPHONES", headphones),
}

HIDDEN_ITEMS = hidden_items({
    "hammer": (54, 36, hammer),
    "saw": (58, 32, saw),
    "lantern": (44, 36, lantern),
    "kettle": (54, 36, kettle),
})


def main():
    art = SceneArt("velkors")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    art.write(flag(112, 72, ["WRONG", "FLAG"], (40, 40, 40, 255), (230, 230, 230, 255), (230, 60, 60, 255)),
              "flag_wrong.png")
    art.write(flag(112, 72, ["VELKORS", "FLAG"], (50, 100, 200, 255), (250, 250, 250, 255), (250, 250, 250, 255)),
              "flag_right.png")
    art.write(flag(64, 42, ["VELKORS", "FLAG"], (50, 100, 200, 255), (250, 250, 250, 255), (250, 250, 250, 255)),
              "flag_hud.png")
    for number in range(1, 5):
        body = penguin(number)
        art.write(body, "penguin_%d.png" % number)
        art.write(shadowed(body), "penguin_%d_silhouette.png" % number)
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()
    art.write(labelled(66, 20, "SHOVEL", shovel), "shovel.png")
    art.write(drawn(66, 20, shovel), "shovel_hud.png")


if __name__ == "__main__":
    main()
