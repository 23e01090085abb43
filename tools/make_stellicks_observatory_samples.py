#!/usr/bin/env python3
"""Writes the placeholder art of Stellick's Observatory under
data/assets/stellicks_observatory/: the observatory at night under its dome,
with the instrument shelf and the lens crate (the background); the
telescope, broken (its mount with the places of the missing parts shown
faintly) and whole; its weight, tube and wheel where they lie, mounted, as
HUD silhouettes and at the cursor; the improper items, the heat-sensor part
and the misplaced instruments of the first two visits with their names on
them, and the child with what finds and rescues it.
stellicks_observatory/description.lua places all of it.

The telescope is drawn in the scene's own coordinates, so that each mounted
part lies exactly over its place on the mount; the whole telescope is the
mount with the three mounted parts laid over it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_stellicks_observatory_samples.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import CLEAR, INK, PLAQUE, Canvas, SceneArt, drawn, hidden_items, labelled  # noqa: E402
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 15

# --- The telescope, in scene coordinates ---

# The axis the tube turns on, and the tube's direction (up and to the right,
# at the dome's slit) with the direction across it (down and to the right).
HUB = (520, 330)
ALONG = (math.cos(math.radians(30)), -math.sin(math.radians(30)))
ACROSS = (-ALONG[1], ALONG[0])

# The top-left corner and size of each picture of the telescope.
MOUNT_AT, MOUNT_SIZE = (365, 220), (325, 325)
TUBE_AT, TUBE_SIZE = (365, 220), (322, 205)
WEIGHT_AT = (537, 383)
WHEEL_AT = (446, 426)

TUBE_BLUE = (40, 60, 130, 255)
TUBE_SHADE = (28, 42, 95, 255)
STEEL = (150, 150, 162, 255)
DARK_STEEL = (78, 78, 90, 255)
BRASS = (196, 156, 62, 255)
WHEEL_RED = (180, 58, 48, 255)
# Where a missing part goes: a faint ghost of it on the mount.
GHOST = (215, 225, 255, 80)


def point(t, s):
    """The point t pixels along the tube and s across it from the hub."""
    return (HUB[0] + t * ALONG[0] + s * ACROSS[0], HUB[1] + t * ALONG[1] + s * ACROSS[1])


def band(t0, t1, half):
    """The outline of the tube between t0 and t1, half wide."""
    return [point(t0, -half), point(t1, -half), point(t1, half), point(t0, half)]


def shifted(points, origin):
    return [(x - origin[0], y - origin[1]) for x, y in points]


TUBE_BODY = band(-150, 150, 16)


def draw_tube(c, origin):
    c.polygon(shifted(band(-170, -150, 6), origin), DARK_STEEL)  # the eyepiece
    c.polygon(shifted(TUBE_BODY, origin), TUBE_BLUE)
    c.polygon(shifted(band(150, 176, 20), origin), TUBE_SHADE)  # the dew shield
    c.polygon(shifted(band(173, 176, 14), origin), (150, 200, 240, 255))  # the lens
    x, y = point(30, 0)
    w, h = label_size("TUBE")
    c.text(int(x - origin[0]) - w // 2, int(y - origin[1]) - h // 2, "TUBE", (250, 250, 250, 255))


def weight(c, x, y):
    c.rect(x, y, x + 44, y + 30, (120, 92, 30, 255))
    c.rect(x + 2, y + 2, x + 42, y + 28, BRASS)
    c.ellipse(x + 22, y + 15, 5, 5, (120, 92, 30, 255))
    c.rect(x + 6, y + 6, x + 14, y + 10, (235, 205, 120, 255))


def wheel(c, x, y):
    cx, cy = x + 26, y + 26
    c.ellipse(cx, cy, 25, 25, WHEEL_RED)
    c.ellipse(cx, cy, 19, 19, CLEAR)
    for a in range(4):
        angle = a * math.pi / 4
        dx, dy = 20 * math.cos(angle), 20 * math.sin(angle)
        c.line(cx - dx, cy - dy, cx + dx, cy + dy, 4, WHEEL_RED)
    c.ellipse(cx, cy, 6, 6, DARK_STEEL)
    c.ellipse(cx + 18, cy - 18, 4, 4, (240, 220, 200, 255))  # the handle


def mount(ghosts):
    """The telescope without its three parts: the pier, the head with the
    tube's clamps, the counterweight rod and the wheel's axle."""
    c = Canvas(*MOUNT_SIZE)
    ox, oy = MOUNT_AT

    def at(points):
        return shifted(points, MOUNT_AT)

    if ghosts:
        c.polygon(at(TUBE_BODY), GHOST)
        wx, wy = WEIGHT_AT
        c.rect(wx - ox, wy - oy, wx + 44 - ox, wy + 30 - oy, GHOST)
        c.ellipse(WHEEL_AT[0] + 26 - ox, WHEEL_AT[1] + 26 - oy, 25, 25, GHOST)
    # The foot and the pier.
    c.polygon(at([(470, 525), (570, 525), (552, 505), (488, 505)]), DARK_STEEL)
    c.rect(506 - ox, 338 - oy, 534 - ox, 508 - oy, STEEL)
    c.rect(506 - ox, 338 - oy, 510 - ox, 508 - oy, DARK_STEEL)
    # The counterweight rod, across the tube from the hub.
    end = point(0, 100)
    c.line(HUB[0] - ox, HUB[1] - oy, end[0] - ox, end[1] - oy, 6, STEEL)
    c.ellipse(end[0] - ox, end[1] - oy, 5, 5, DARK_STEEL)
    # The wheel's axle, out of the pier's side.
    c.line(WHEEL_AT[0] + 26 - ox, WHEEL_AT[1] + 26 - oy, 508 - ox, WHEEL_AT[1] + 26 - oy, 6, DARK_STEEL)
    # The head: the tube's rail and its two clamps on the hub.
    c.polygon(at([(508, 342), (532, 342), (528, 322), (512, 322)]), DARK_STEEL)
    c.polygon(at(band(-80, 80, 4)), DARK_STEEL)
    for t in (-60, 60):
        (x0, y0), (x1, y1) = point(t, -23), point(t, 23)
        c.line(x0 - ox, y0 - oy, x1 - ox, y1 - oy, 7, DARK_STEEL)
    c.ellipse(HUB[0] - ox, HUB[1] - oy, 11, 11, STEEL)
    c.ellipse(HUB[0] - ox, HUB[1] - oy, 5, 5, DARK_STEEL)
    # Its name on the foot.
    w, h = label_size("TELESCOPE")
    c.rect(520 - w // 2 - 3 - ox, 527 - oy, 520 + w // 2 + 4 - ox, 527 + h + 4 - oy, PLAQUE)
    c.text(520 - w // 2 - ox, 529 - oy, "TELESCOPE", INK)
    return c


def tube_placed():
    c = Canvas(*TUBE_SIZE)
    draw_tube(c, TUBE_AT)
    return c


def tube_lying(c, x, y):
    """The tube lying on its side."""
    c.rect(x, y + 10, x + 14, y + 18, DARK_STEEL)
    c.rect(x + 14, y + 4, x + 124, y + 24, TUBE_BLUE)
    c.rect(x + 124, y, x + 150, y + 28, TUBE_SHADE)
    c.rect(x + 147, y + 4, x + 150, y + 24, (150, 200, 240, 255))


def tube_small(c, x, y):
    """The tube at the cursor, shorter."""
    c.rect(x, y + 7, x + 8, y + 13, DARK_STEEL)
    c.rect(x + 8, y + 3, x + 74, y + 17, TUBE_BLUE)
    c.rect(x + 74, y, x + 90, y + 20, TUBE_SHADE)
    c.rect(x + 88, y + 3, x + 90, y + 17, (150, 200, 240, 255))


def whole_telescope():
    c = mount(ghosts=False)
    c.paste(tube_placed(), TUBE_AT[0] - MOUNT_AT[0], TUBE_AT[1] - MOUNT_AT[1])
    c.paste(labelled(44, 30, "WEIGHT", weight), WEIGHT_AT[0] - MOUNT_AT[0], WEIGHT_AT[1] - MOUNT_AT[1])
    c.paste(labelled(52, 52, "WHEEL", wheel), WHEEL_AT[0] - MOUNT_AT[0], WHEEL_AT[1] - MOUNT_AT[1])
    return c


# --- The room ---

# The instrument shelf's boards, and the places of the misplaced
# instruments on them (as the description gives them).
SHELF = (30, 140, 270, 400)
BOARDS = (210, 290, 370)
PLACES = {
    "stellick_astrolabe": (50, 165, 59, 45),
    "stellick_sextant": (150, 165, 50, 45),
    "stellick_hourglass": (50, 243, 59, 47),
    "stellick_star_atlas": (150, 247, 65, 43),
    "stellick_globe": (110, 323, 40, 47),
}
CRATE = (680, 450, 780, 545)


def background():
    c = Canvas(800, 600)
    # The dome, darker towards its top, and its ribs.
    for y in range(300):
        t = y / 300
        c.rect(0, y, 800, y + 1, (int(34 + 30 * t), int(38 + 30 * t), int(62 + 30 * t), 255))
    for x in range(40, 800, 120):
        c.rect(x, 40, x + 4, 300, (28, 30, 48, 255))
    # The slit open on the night sky, with its stars.
    c.rect(560, 40, 692, 300, (12, 16, 42, 255))
    stars = random.Random(SCENE_NUMBER)
    for _ in range(40):
        x, y = stars.randrange(564, 688), stars.randrange(44, 296)
        c.rect(x, y, x + 2, y + 2, (250, 245, 210, 255))
    c.rect(556, 40, 560, 300, (90, 90, 110, 255))
    c.rect(692, 40, 696, 300, (90, 90, 110, 255))
    # The wall's panels, the rail under the dome and the floor's planks.
    c.rect(0, 300, 800, 450, (118, 84, 54, 255))
    for x in range(0, 800, 80):
        c.rect(x, 300, x + 2, 450, (96, 66, 40, 255))
    c.rect(0, 296, 800, 304, (80, 80, 92, 255))
    c.rect(0, 450, 800, 600, (150, 108, 68, 255))
    for y in range(462, 600, 24):
        c.rect(0, y, 800, y + 2, (126, 88, 52, 255))
    # The sign.
    sign = "STELLICK'S OBSERVATORY"
    w, h = label_size(sign)
    c.rect(400 - w // 2 - 6, 112, 400 + w // 2 + 6, 112 + h + 8, PLAQUE)
    c.text(400 - w // 2, 116, sign, INK)
    # The instrument shelf, each place marked where its instrument stands.
    left, top, right, bottom = SHELF
    c.rect(left, top, right, bottom, (84, 56, 32, 255))
    c.rect(left + 8, top + 8, right - 8, bottom - 8, (128, 94, 60, 255))
    for board in BOARDS:
        c.rect(left + 8, board, right - 8, board + 6, (84, 56, 32, 255))
    for x, y, w, h in PLACES.values():
        for edge in ((x, y, x + w, y + 1), (x, y + h - 1, x + w, y + h), (x, y, x + 1, y + h),
                     (x + w - 1, y, x + w, y + h)):
            c.rect(*edge, (170, 132, 92, 255))
    label = "INSTRUMENT SHELF"
    w, h = label_size(label)
    c.rect((left + right - w) // 2 - 4, top - 18, (left + right + w) // 2 + 4, top - 18 + h + 6, PLAQUE)
    c.text((left + right - w) // 2, top - 15, label, INK)
    # The lens crate, the child's hiding place.
    left, top, right, bottom = CRATE
    c.rect(left, top, right, bottom, (110, 74, 40, 255))
    for y in range(top + 4, bottom - 4, 18):
        c.rect(left + 4, y, right - 4, y + 14, (168, 122, 74, 255))
    c.line(left + 6, top + 6, right - 6, bottom - 6, 4, (110, 74, 40, 255))
    label = "LENS CRATE"
    w, h = label_size(label)
    c.rect((left + right - w) // 2 - 3, bottom + 2, (left + right + w) // 2 + 3, bottom + 6 + h, PLAQUE)
    c.text((left + right - w) // 2, bottom + 4, label, INK)
    return c


# --- The improper items ---

def laser_pointer(c, x, y):
    c.rect(x + 2, y + 5, x + 40, y + 11, (60, 60, 70, 255))
    c.rect(x + 8, y + 6, x + 12, y + 10, (220, 40, 40, 255))
    c.line(x + 42, y + 8, x + 56, y + 4, 2, (255, 40, 40, 255))


def tablet(c, x, y):
    c.rect(x, y, x + 40, y + 52, (30, 30, 36, 255))
    c.rect(x + 3, y + 4, x + 37, y + 46, (20, 30, 80, 255))
    for sx, sy in ((10, 12), (26, 10), (18, 24), (30, 34), (8, 38)):
        c.rect(x + sx, y + sy, x + sx + 2, y + sy + 2, (250, 240, 180, 255))
    c.ellipse(x + 20, y + 49, 2, 2, (90, 90, 100, 255))


def smartwatch(c, x, y):
    c.rect(x + 12, y, x + 24, y + 40, (50, 50, 60, 255))
    c.rect(x + 6, y + 10, x + 30, y + 30, (20, 20, 26, 255))
    c.rect(x + 8, y + 12, x + 28, y + 28, (60, 200, 160, 255))
    c.rect(x + 12, y + 18, x + 24, y + 21, (20, 20, 26, 255))


def camera(c, x, y):
    c.rect(x, y + 6, x + 52, y + 34, (40, 40, 48, 255))
    c.rect(x + 6, y, x + 20, y + 6, (40, 40, 48, 255))
    c.ellipse(x + 28, y + 20, 11, 11, (160, 160, 170, 255))
    c.ellipse(x + 28, y + 20, 7, 7, (40, 80, 140, 255))
    c.rect(x + 42, y + 10, x + 48, y + 14, (240, 240, 200, 255))


def vr_headset(c, x, y):
    c.rect(x, y + 10, x + 60, y + 16, (40, 40, 40, 255))
    c.rect(x + 8, y, x + 52, y + 28, (235, 235, 240, 255))
    c.rect(x + 12, y + 6, x + 48, y + 22, (30, 30, 40, 255))


def soda_can(c, x, y):
    c.rect(x + 2, y + 2, x + 22, y + 38, (200, 30, 40, 255))
    c.rect(x + 2, y, x + 22, y + 3, (190, 190, 200, 255))
    c.rect(x + 2, y + 14, x + 22, y + 20, (250, 250, 250, 255))


IMPROPER_ITEMS = {
    "laser_pointer": (56, 16, "LASER POINTER", laser_pointer),
    "tablet": (40, 52, "TABLET", tablet),
    "smartwatch": (36, 40, "SMARTWATCH", smartwatch),
    "digital_camera": (52, 34, "CAMERA", camera),
    "vr_headset": (60, 28, "VR HEADSET", vr_headset),
    "soda_can": (24, 38, "SODA CAN", soda_can),
}


# --- The misplaced instruments ---

def astrolabe(c, x, y):
    c.ellipse(x + 22, y + 19, 16, 16, (190, 150, 60, 255))
    c.ellipse(x + 22, y + 19, 12, 12, (230, 200, 120, 255))
    c.line(x + 10, y + 19, x + 34, y + 19, 2, (120, 90, 30, 255))
    c.line(x + 22, y + 7, x + 22, y + 31, 2, (120, 90, 30, 255))
    c.ellipse(x + 22, y + 2, 3, 3, (190, 150, 60, 255))


def sextant(c, x, y):
    c.polygon([(x + 25, y), (x + 4, y + 30), (x + 46, y + 30)], (150, 110, 50, 255))
    c.polygon([(x + 25, y + 8), (x + 12, y + 27), (x + 38, y + 27)], CLEAR)
    c.rect(x + 2, y + 28, x + 48, y + 34, (200, 170, 90, 255))
    c.rect(x + 30, y + 10, x + 44, y + 16, (60, 60, 70, 255))


def hourglass(c, x, y):
    c.rect(x, y, x + 28, y + 4, (120, 80, 40, 255))
    c.rect(x, y + 32, x + 28, y + 36, (120, 80, 40, 255))
    c.polygon([(x + 4, y + 4), (x + 24, y + 4), (x + 15, y + 18), (x + 24, y + 32), (x + 4, y + 32),
               (x + 13, y + 18)], (200, 225, 240, 255))
    c.polygon([(x + 8, y + 8), (x + 20, y + 8), (x + 14, y + 16)], (230, 200, 120, 255))
    c.polygon([(x + 14, y + 24), (x + 22, y + 31), (x + 6, y + 31)], (230, 200, 120, 255))


def star_atlas(c, x, y):
    c.rect(x, y + 4, x + 44, y + 32, (240, 235, 215, 255))
    c.rect(x + 2, y, x + 44, y + 28, (40, 50, 110, 255))
    for sx, sy in ((10, 8), (22, 14), (34, 6), (16, 22), (30, 20)):
        c.rect(x + sx, y + sy, x + sx + 2, y + sy + 2, (250, 220, 90, 255))


def globe(c, x, y):
    c.ellipse(x + 20, y + 15, 14, 14, (30, 50, 110, 255))
    for sx, sy in ((14, 10), (24, 8), (20, 18), (28, 16)):
        c.rect(x + sx, y + sy, x + sx + 2, y + sy + 2, (250, 230, 120, 255))
    c.rect(x + 18, y + 29, x + 22, y + 33, (120, 80, 40, 255))
    c.rect(x + 10, y + 32, x + 30, y + 36, (120, 80, 40, 255))


HIDDEN_ITEMS = hidden_items({
    "stellick_astrolabe": (44, 34, astrolabe),
    "stellick_sextant": (50, 34, sextant),
    "stellick_hourglass": (28, 36, hourglass),
    "stellick_star_atlas": (44, 32, star_atlas),
    "stellick_globe": (40, 36, globe),
})


def crowbar(c, x, y):
    """Bright steel with a red claw, so that it shows against the dome."""
    c.line(x + 4, y + 16, x + 54, y + 6, 4, (185, 190, 205, 255))
    c.line(x + 54, y + 6, x + 62, y + 10, 4, (200, 50, 40, 255))
    c.line(x + 4, y + 16, x + 2, y + 11, 4, (200, 50, 40, 255))


def main():
    art = SceneArt("stellicks_observatory")
    scene = background()
    art.background(scene)
    telescope = whole_telescope()
    shown = Canvas(800, 600)
    shown.paste(scene, 0, 0)
    shown.paste(telescope, *MOUNT_AT)
    art.thumbnail(shown, SCENE_NUMBER)

    art.write(mount(ghosts=True), "telescope_broken.png")
    art.write(telescope, "telescope_fixed.png")
    art.write(tube_placed(), "tube_placed.png")
    # Each part where it lies (mounted, the same picture), its silhouette
    # and its picture at the cursor.
    art.item("weight", 44, 30, "WEIGHT", weight)
    art.write(drawn(44, 30, weight), "weight_hud.png")
    art.item("tube", 150, 28, "TUBE", tube_lying)
    art.write(drawn(90, 20, tube_small), "tube_hud.png")
    art.item("wheel", 52, 52, "WHEEL", wheel)
    art.write(drawn(52, 52, wheel), "wheel_hud.png")

    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()
    art.write(labelled(66, 20, "CROWBAR", crowbar), "crowbar.png")
    art.write(drawn(66, 20, crowbar), "crowbar_hud.png")


if __name__ == "__main__":
    main()
