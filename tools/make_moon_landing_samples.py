#!/usr/bin/env python3
"""Writes the placeholder art of the MoonLanding scene under
data/assets/moon_landing/: the lunar module on the moon under a black sky
with the Earth (the background: the module with its window, its oxygen
line ending in the empty valve mount, the equipment rack and the crater
where the child hides), the valve lying about, mounted shut and mounted
open, the fogged glass over the module's window, the walkie-talkie and the
rope, their HUD silhouette and cursor pictures, the improper items (the
dice among them), the gadget part and the misplaced things of the first
two visits with their names on them, and the child with what finds it.
moon_landing/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_moon_landing_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import INK, PLAQUE, Canvas, SceneArt, drawn, hidden_items, labelled  # noqa: E402
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 17

SKY = (10, 12, 30, 255)
GOLD = (215, 175, 60, 255)
DARK_GOLD = (160, 120, 35, 255)
HULL = (205, 205, 200, 255)
DARK_HULL = (140, 140, 140, 255)
STEEL = (150, 155, 170, 255)
DARK_STEEL = (90, 95, 110, 255)
CLEAR_GLASS = (120, 190, 240, 255)
FOG = (215, 220, 225, 255)
VALVE_RED = (200, 40, 40, 255)
SHUT = (230, 60, 40, 255)
OPEN = (60, 200, 90, 255)
MOUNT_MARK = (240, 200, 40, 255)

# The valve's mount on the oxygen line: the pipe comes down to it at x 306,
# right of the module's leg; the placement rectangle of the description is
# MOUNT, (256, 480) to (356, 586), and the valve shows mounted on the pipe's
# gap at MOUNTED_AT. The tutorial arrows point at its lower left, where the
# dice lies in the imp visit, beside the wheel.
PIPE_X = 306
MOUNT = (256, 480, 356, 586)
MOUNTED_AT = (266, 498)
MOUNTED_SIZE = (80, 44)


# --- The scene ---

def sign(c, cx, y, words):
    """A name plate painted on the background, centred on cx."""
    w, h = label_size(words)
    c.rect(cx - w // 2 - 4, y, cx + w // 2 + 5, y + h + 6, PLAQUE)
    c.text(cx - w // 2, y + 3, words, INK)


def ground(c):
    for y in range(300, 600):
        shade = 150 - (y - 300) // 10
        c.rect(0, y, 800, y + 1, (shade, shade, shade + 4, 255))
    # Small craters, each a darker bowl with a light rim.
    for cx, cy, rx, ry in ((470, 330, 30, 8), (90, 585, 40, 10), (560, 410, 22, 6), (410, 580, 26, 7)):
        c.ellipse(cx, cy, rx + 3, ry + 2, (175, 175, 180, 255))
        c.ellipse(cx, cy, rx, ry, (100, 100, 108, 255))


def sky(c):
    c.rect(0, 0, 800, 300, SKY)
    for i in range(70):
        x, y = (i * 137) % 800, 100 + (i * 71) % 195
        c.put(x, y, (240, 240, 230, 255))
        c.put(x + 1, y, (200, 200, 190, 255))
    # The Earth.
    c.ellipse(730, 150, 34, 34, (50, 110, 210, 255))
    c.ellipse(718, 140, 14, 10, (70, 160, 80, 255))
    c.ellipse(742, 165, 10, 12, (70, 160, 80, 255))
    c.ellipse(738, 128, 9, 4, (240, 240, 250, 255))


def lunar_module(c):
    # The legs and their pads.
    for top, foot in (((70, 372), (30, 470)), ((240, 372), (282, 470))):
        c.line(top[0], top[1], foot[0], foot[1], 6, DARK_HULL)
        c.ellipse(foot[0], foot[1] + 2, 14, 5, DARK_HULL)
    # The descent stage in its gold foil.
    c.polygon([(60, 310), (80, 296), (230, 296), (250, 310), (250, 380), (60, 380)], GOLD)
    for x in range(70, 250, 24):
        c.rect(x, 300, x + 2, 380, DARK_GOLD)
    sign(c, 155, 346, "LUNAR MODULE")
    # The ascent stage and its window.
    c.polygon([(90, 296), (90, 214), (110, 194), (210, 194), (230, 214), (230, 296)], HULL)
    c.rect(118, 214, 202, 272, DARK_HULL)
    c.rect(126, 222, 194, 264, CLEAR_GLASS)
    c.line(132, 258, 150, 228, 3, (200, 235, 255, 255))
    c.rect(150, 170, 154, 194, DARK_HULL)
    c.ellipse(152, 168, 8, 4, DARK_HULL)


def oxygen_line(c):
    """The pipe from the module to the valve's mount, the mount with its
    flange and the dashed mark of the place where the valve goes."""
    top = MOUNTED_AT[1]
    c.rect(250, 352, PIPE_X + 5, 362, STEEL)
    # The gap the valve closes: the mounted valve's own piece of pipe
    # overlaps both ends.
    c.rect(PIPE_X - 5, 352, PIPE_X + 5, top + 12, STEEL)
    c.rect(PIPE_X - 5, top + 52, PIPE_X + 5, MOUNT[3] - 10, STEEL)
    c.rect(PIPE_X - 16, MOUNT[3] - 16, PIPE_X + 17, MOUNT[3] - 6, DARK_STEEL)
    c.dashed_frame(*MOUNT, MOUNT_MARK)
    sign(c, PIPE_X + 50, 450, "OXYGEN LINE")


def equipment_rack(c):
    """The rack where the astronauts' things belong: a shelf on two posts
    with a place for each of the four."""
    c.rect(474, 244, 480, 330, DARK_STEEL)
    c.rect(762, 244, 768, 330, DARK_STEEL)
    c.rect(470, 244, 772, 248, STEEL)
    c.rect(470, 298, 772, 306, STEEL)
    sign(c, 620, 226, "EQUIPMENT RACK")


def crater(c):
    """The big crater where the child hides."""
    c.ellipse(715, 482, 78, 40, (185, 185, 190, 255))
    c.ellipse(715, 482, 70, 34, (70, 70, 80, 255))
    sign(c, 715, 526, "CRATER")


def background():
    c = Canvas(800, 600)
    sky(c)
    ground(c)
    equipment_rack(c)
    crater(c)
    lunar_module(c)
    oxygen_line(c)
    return c


# --- The task's things ---

def wheel(angle, colour=VALVE_RED):
    """A valve's hand wheel with four spokes, turned by the angle."""
    def draw(c, x, y):
        cx, cy = x + 25, y + 20
        c.ring(cx, cy, 19, 5, colour)
        for i in range(4):
            a = angle + i * math.pi / 2
            c.line(cx, cy, cx + 16 * math.cos(a), cy + 16 * math.sin(a), 4, colour)
        c.ellipse(cx, cy, 5, 5, DARK_STEEL)
    return draw


VALVE_SIZE = (50, 40)


def mounted_valve(indicator, angle):
    """The valve on the oxygen line: the pipe's end through it, the wheel,
    and the lamp that tells whether the air flows."""
    def draw(c, x, y):
        c.rect(x + 35, y, x + 45, y + 44, STEEL)
        wheel(angle)(c, x + 15, y + 2)
        c.ellipse(x + 70, y + 10, 7, 7, indicator)
    return draw


def fogged_glass(c, x, y):
    c.rect(x, y, x + 72, y + 46, FOG)
    for i in range(6):
        c.ellipse(x + 8 + 12 * i, y + 10 + (i * 13) % 26, 6, 4, (235, 238, 240, 255))
    c.line(x + 10, y + 6, x + 30, y + 28, 2, DARK_HULL)
    c.line(x + 30, y + 28, x + 26, y + 42, 2, DARK_HULL)
    c.line(x + 30, y + 28, x + 58, y + 20, 2, DARK_HULL)


def walkie_talkie(c, x, y):
    c.rect(x + 8, y, x + 11, y + 14, INK)
    c.rect(x + 4, y + 12, x + 26, y + 44, (40, 40, 45, 255))
    for gy in range(y + 16, y + 28, 4):
        c.rect(x + 8, gy, x + 22, gy + 2, (110, 110, 120, 255))
    c.rect(x + 8, y + 32, x + 22, y + 40, (240, 200, 40, 255))


def rope(c, x, y):
    for r in (17, 12, 7):
        c.ring(x + 25, y + 18, r, 3, (170, 120, 60, 255))
    c.line(x + 40, y + 20, x + 50, y + 34, 3, (170, 120, 60, 255))


# --- The improper items ---

def dice(c, x, y):
    for left, top in ((0, 4), (16, 0)):
        c.rect(x + left, y + top, x + left + 14, y + top + 14, (250, 110, 170, 255))
        for px, py in ((3, 3), (7, 7), (10, 10)):
            c.rect(x + left + px, y + top + py, x + left + px + 2, y + top + py + 2, INK)
    c.line(x + 7, y + 4, x + 16, y - 0, 1, INK)


def phone(c, x, y):
    c.rect(x + 2, y, x + 20, y + 34, INK)
    c.rect(x + 4, y + 3, x + 18, y + 29, (90, 170, 240, 255))


def drone(c, x, y):
    c.rect(x + 16, y + 10, x + 40, y + 20, (60, 60, 70, 255))
    for rx in (x + 8, x + 48):
        c.rect(rx - 1, y + 4, rx + 1, y + 12, INK)
        c.rect(rx - 8, y + 2, rx + 8, y + 4, (180, 180, 190, 255))
    c.line(x + 16, y + 14, x + 8, y + 10, 2, INK)
    c.line(x + 40, y + 14, x + 48, y + 10, 2, INK)


def scooter(c, x, y):
    c.rect(x + 8, y + 26, x + 52, y + 30, (40, 170, 90, 255))
    c.line(x + 50, y + 28, x + 46, y + 2, 3, (40, 170, 90, 255))
    c.rect(x + 40, y, x + 54, y + 3, INK)
    c.ellipse(x + 8, y + 32, 5, 5, INK)
    c.ellipse(x + 50, y + 32, 5, 5, INK)


def pizza(c, x, y):
    c.rect(x, y + 4, x + 44, y + 28, (220, 190, 140, 255))
    c.rect(x + 2, y + 6, x + 42, y + 26, (200, 170, 120, 255))
    c.text(x + 6, y + 12, "PIZZA", (200, 40, 40, 255))


def vr_headset(c, x, y):
    c.rect(x + 4, y + 6, x + 48, y + 26, (235, 235, 240, 255))
    c.rect(x + 8, y + 10, x + 24, y + 22, INK)
    c.rect(x + 28, y + 10, x + 44, y + 22, INK)
    c.rect(x, y + 12, x + 4, y + 16, INK)
    c.rect(x + 48, y + 12, x + 52, y + 16, INK)


IMPROPER_ITEMS = {
    "moon_landing_im_dice": (30, 18, "DICE", dice),
    "moon_landing_im_phone": (22, 34, "PHONE", phone),
    "moon_landing_im_drone": (56, 22, "DRONE", drone),
    "moon_landing_im_scooter": (58, 38, "SCOOTER", scooter),
    "moon_landing_im_pizza": (44, 30, "PIZZA BOX", pizza),
    "moon_landing_im_vr_headset": (52, 30, "VR HEADSET", vr_headset),
}


# --- The astronauts' things of the far visit ---

def camera(c, x, y):
    c.rect(x + 14, y + 6, x + 42, y + 30, (200, 200, 205, 255))
    c.rect(x + 14, y + 6, x + 42, y + 10, INK)
    c.ellipse(x + 28, y + 20, 8, 8, INK)
    c.ellipse(x + 28, y + 20, 4, 4, CLEAR_GLASS)


def rock_hammer(c, x, y):
    c.line(x + 8, y + 30, x + 38, y + 8, 4, (130, 90, 50, 255))
    c.rect(x + 30, y + 2, x + 50, y + 10, STEEL)


def sample_box(c, x, y):
    c.rect(x + 8, y + 8, x + 48, y + 32, (190, 195, 200, 255))
    c.rect(x + 8, y + 8, x + 48, y + 12, DARK_STEEL)
    c.rect(x + 24, y + 18, x + 32, y + 24, INK)


def scoop(c, x, y):
    c.line(x + 6, y + 30, x + 34, y + 14, 3, STEEL)
    c.ellipse(x + 42, y + 10, 10, 7, DARK_STEEL)


# Each fits its place on the rack: 56 x 34, and its plaque.
HIDDEN_ITEMS = hidden_items({
    "moon_camera": (56, 34, camera),
    "moon_rock_hammer": (56, 34, rock_hammer),
    "moon_sample_box": (56, 34, sample_box),
    "moon_scoop": (56, 34, scoop),
})


def main():
    art = SceneArt("moon_landing")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    w, h = VALVE_SIZE
    art.item("valve", w, h, "VALVE", wheel(math.pi / 4))
    art.write(drawn(w, h, wheel(math.pi / 4)), "valve_hud.png")
    mw, mh = MOUNTED_SIZE
    art.write(labelled(mw, mh, "VALVE SHUT", mounted_valve(SHUT, math.pi / 4)), "valve_closed.png")
    art.write(labelled(mw, mh, "VALVE OPEN", mounted_valve(OPEN, 0)), "valve_opened.png")
    art.write(labelled(72, 46, "BAD GLASS", fogged_glass), "bad_glass.png")
    art.write(labelled(30, 44, "WALKIE-TALKIE", walkie_talkie), "walkie_talkie.png")
    art.write(labelled(52, 38, "ROPE", rope), "rope.png")
    art.write(drawn(52, 38, rope), "rope_hud.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()


if __name__ == "__main__":
    main()
