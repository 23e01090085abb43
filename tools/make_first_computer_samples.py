#!/usr/bin/env python3
"""Writes the placeholder art of the FirstComputer scene under
data/assets/first_computer/: the computer hall (the background) with its
ceiling lamps, the spare-parts shelf on the left, three computer cabinets,
the main computer's console with its card slot, the ventilator and the vent
entry high on the right wall; each computer's lights (a flip-book: page 1
blinks red, page 0 is the lights at rest, steady green); the main
computer's screen, its error and its working pages; the punch card with its
silhouette and its four pictures at the cursor (blank, then one, two, three
rows punched); the fuse box closed and open, fuse 1 in its socket and
pulled out; the box key, the screwdriver and the numbered ladder parts with
their pictures at the cursor, the ladder standing at the vent; the
ventilator's turning blades (a flip-book); the lamps' light and the
darkness laid over the hall without power; the improper items, the gadget
part and the misplaced things of the first two visits with their names on
them; and the grandfather with what finds him. first_computer/
description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_first_computer_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import INK, Canvas, SceneArt, drawn, hidden_items, labelled, numbered  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 11

WALL = (196, 206, 196, 255)
WALL_DARK = (170, 180, 170, 255)
CEILING = (70, 76, 88, 255)
FLOOR = (178, 176, 164, 255)
FLOOR_DARK = (150, 148, 138, 255)
CABINET = (112, 128, 150, 255)
CABINET_DARK = (80, 92, 110, 255)
PANEL = (36, 40, 50, 255)
METAL = (150, 155, 165, 255)
METAL_DARK = (100, 104, 112, 255)
WOOD = (150, 100, 55, 255)
WOOD_DARK = (110, 70, 40, 255)
CARD = (236, 214, 160, 255)
HOLE = (60, 50, 40, 255)
LAMP_GREEN = (60, 200, 90, 255)
LAMP_RED = (230, 50, 40, 255)
LAMP_AMBER = (240, 180, 40, 255)
LAMP_OFF = (70, 80, 70, 255)
SCREEN_RED = (200, 30, 30, 255)
SCREEN_DARK_RED = (110, 20, 20, 255)
SCREEN_GREEN = (20, 120, 50, 255)
SCREEN_TEXT = (200, 255, 200, 255)
FUSE_BOX = (120, 150, 110, 255)
FUSE_BOX_DARK = (80, 105, 75, 255)
YELLOW = (240, 200, 40, 255)
LIGHT = (255, 240, 170, 60)
DARKNESS = (8, 10, 28, 160)

# Where the things stand (left, top): the description places them there.
SHELF = (8, 130, 150, 400)
COMPUTERS = [(162, 150), (254, 150), (346, 150)]
COMPUTER_W, COMPUTER_H = 80, 250
# The lights' panel on a computer's face.
LIGHTS_AT, LIGHTS_W, LIGHTS_H = (10, 34), 60, 64
MAIN = (436, 190, 582, 410)
SCREEN = (449, 206, 120, 80)
CARD_SLOT = (469, 318, 80, 20)
VENTILATOR = (592, 112)
VENTILATOR_SIZE = 70
VENT = (690, 112, 100, 80)
FUSE_BOX_AT = (596, 236)
FUSE_BOX_W, FUSE_BOX_H = 70, 90
LAMPS = [180, 340, 500]


# --- The hall ---

def ceiling(c):
    c.rect(0, 46, 800, 100, CEILING)
    for x in LAMPS:
        c.rect(x - 4, 46, x + 4, 70, METAL_DARK)
        c.dome(x, 84, 24, 14, METAL)
        c.rect(x - 24, 84, x + 24, 88, METAL_DARK)


def shelf(c):
    """The spare-parts shelf on the left wall, where the hall's things
    belong."""
    left, top, right, bottom = SHELF
    c.rect(left, top, right, bottom, WOOD_DARK)
    c.rect(left + 4, top + 4, right - 4, bottom - 4, (214, 190, 150, 255))
    for y in (262, 388):
        c.rect(left, y, right, y + 8, WOOD_DARK)
    c.sign((left + right) // 2, top + 8, "SPARE PARTS")


def computer(c, x, y, number):
    """A cabinet computer: its lights panel, two tape reels, its name."""
    c.rect(x, y, x + COMPUTER_W, y + COMPUTER_H, CABINET_DARK)
    c.rect(x + 3, y + 3, x + COMPUTER_W - 3, y + COMPUTER_H - 3, CABINET)
    lx, ly = x + LIGHTS_AT[0], y + LIGHTS_AT[1]
    c.rect(lx - 2, ly - 2, lx + LIGHTS_W + 2, ly + LIGHTS_H + 2, PANEL)
    for cx in (x + 22, x + 58):
        c.ellipse(cx, y + 130, 15, 15, PANEL)
        c.ring(cx, y + 130, 15, 3, METAL)
        c.ellipse(cx, y + 130, 4, 4, METAL)
    for gy in range(y + 160, y + 226, 8):
        c.rect(x + 12, gy, x + COMPUTER_W - 12, gy + 3, CABINET_DARK)
    c.sign(x + COMPUTER_W // 2, y + 8, "COMPUTER %d" % number)


def lights(blinking):
    """A computer's panel of lamps: at rest all steady green; blinking,
    red and amber in alarm."""
    c = Canvas(LIGHTS_W, LIGHTS_H, PANEL)
    for row in range(4):
        for column in range(4):
            cx, cy = 8 + 15 * column, 8 + 16 * row
            if blinking:
                colour = LAMP_RED if (row + column) % 2 == 0 else LAMP_AMBER
            else:
                colour = LAMP_GREEN if (row + column) % 2 == 0 else LAMP_OFF
            c.ellipse(cx, cy, 5, 5, colour)
    return c


def main_computer(c):
    left, top, right, bottom = MAIN
    c.rect(left, top, right, bottom, CABINET_DARK)
    c.rect(left + 3, top + 3, right - 3, bottom - 3, CABINET)
    sx, sy, sw, sh = SCREEN
    c.rect(sx - 4, sy - 4, sx + sw + 4, sy + sh + 4, PANEL)
    # The card slot: where the punched card goes in.
    x, y, w, h = CARD_SLOT
    c.rect(x - 4, y - 4, x + w + 4, y + h + 4, METAL_DARK)
    c.rect(x, y + h // 2 - 3, x + w, y + h // 2 + 3, PANEL)
    c.sign(x + w // 2, y + h + 6, "CARD SLOT")
    # The keyboard desk.
    c.rect(left - 6, 372, right + 6, 380, WOOD_DARK)
    for kx in range(left + 10, right - 10, 14):
        c.rect(kx, 362, kx + 10, 370, METAL)
    c.sign((left + right) // 2, bottom - 24, "MAIN COMPUTER")


def screen(lines, background, ink):
    sx, sy, sw, sh = SCREEN
    c = Canvas(sw, sh, background)
    for i, words in enumerate(lines):
        c.text(8, 10 + 18 * i, words, ink, 1)
    return c


def bad_screen(page):
    """The main computer in error: a red screen flashing."""
    return screen(["ERROR", "CARD MISSING", "!!!"], SCREEN_RED if page == 0 else SCREEN_DARK_RED,
                  (255, 230, 230, 255))


def good_screen(page):
    """The main computer at work: green lines running."""
    lines = ["RUNNING", "ALL OK", "PRINTING", "RUNNING"]
    return screen(lines[page:page + 3], SCREEN_GREEN, SCREEN_TEXT)


def ventilator_housing(c):
    x, y = VENTILATOR
    s = VENTILATOR_SIZE
    c.rect(x, y, x + s, y + s, METAL_DARK)
    c.ellipse(x + s / 2, y + s / 2, s / 2 - 3, s / 2 - 3, PANEL)
    c.sign(x + s // 2, y + s + 4, "VENTILATOR")


def ventilator_blades(turn):
    """The fan's four blades, turned by turn quarters of a quarter turn."""
    s = VENTILATOR_SIZE
    c = Canvas(s, s)
    centre = s / 2
    for blade in range(4):
        a = (blade + turn / 4) * math.pi / 2
        tip = (centre + 28 * math.cos(a), centre + 28 * math.sin(a))
        c.line(centre, centre, tip[0], tip[1], 12, METAL)
    c.ellipse(centre, centre, 7, 7, METAL_DARK)
    return c


def vent_entry():
    """The vent's grille, high on the wall: where the grandfather hides."""
    x, y, w, h = VENT
    c = Canvas(w, h + 12)
    c.rect(0, 0, w, h, METAL_DARK)
    c.rect(4, 4, w - 4, h - 4, PANEL)
    for gy in range(10, h - 6, 8):
        c.rect(6, gy, w - 6, gy + 3, METAL)
    for sx, sy in ((8, 8), (w - 8, 8), (8, h - 8), (w - 8, h - 8)):
        c.ellipse(sx, sy, 3, 3, YELLOW)
    words = "VENT ENTRY"
    c.rect(w // 2 - 34, h + 1, w // 2 + 34, h + 12, (250, 245, 220, 255))
    c.text(w // 2 - 29, h + 3, words, INK)
    return c


def floor(c):
    for y in range(430, 600, 24):
        for x in range(0, 800, 48):
            light = ((x // 48) + (y // 24)) % 2 == 0
            c.rect(x, y, x + 48, y + 24, FLOOR if light else FLOOR_DARK)


def background():
    c = Canvas(800, 600)
    c.rect(0, 0, 800, 600, WALL)
    for y in range(120, 430, 40):
        c.rect(0, y, 800, y + 2, WALL_DARK)
    ceiling(c)
    shelf(c)
    for number, (x, y) in enumerate(COMPUTERS, 1):
        computer(c, x, y, number)
    main_computer(c)
    ventilator_housing(c)
    floor(c)
    c.sign(400, 104, "COMPUTER HALL")
    return c


def light_cones():
    """The ceiling lamps lit: a bulb and a cone of light each."""
    c = Canvas(800, 600)
    for x in LAMPS:
        c.polygon([(x - 22, 88), (x + 22, 88), (x + 90, 420), (x - 90, 420)], LIGHT)
        c.ellipse(x, 88, 10, 5, (255, 250, 200, 255))
    return c


# --- The task ---

def punch_card(c, x, y, rows=0):
    """A punch card: its cut corner, its printed columns and a row of holes
    per computer it has stopped."""
    c.polygon([(x + 6, y), (x + 56, y), (x + 56, y + 30), (x, y + 30), (x, y + 6)], CARD)
    for column in range(8, 54, 6):
        c.rect(x + column, y + 3, x + column + 1, y + 27, (200, 170, 120, 255))
    for row in range(rows):
        for column in range(6, 52, 6):
            if (column // 6 + row) % 3 != 0:
                c.rect(x + column, y + 6 + 8 * row, x + column + 3, y + 11 + 8 * row, HOLE)


def box_key(c, x, y):
    c.ring(x + 10, y + 10, 9, 4, YELLOW)
    c.rect(x + 18, y + 8, x + 44, y + 12, YELLOW)
    c.rect(x + 36, y + 12, x + 40, y + 18, YELLOW)
    c.rect(x + 42, y + 12, x + 44, y + 16, YELLOW)


def screwdriver(c, x, y):
    c.rect(x + 2, y + 4, x + 24, y + 16, (200, 40, 40, 255))
    c.rect(x + 24, y + 8, x + 54, y + 12, METAL)
    c.rect(x + 54, y + 7, x + 58, y + 13, METAL_DARK)


def ladder_part(c, x, y):
    for lx in (x + 4, x + 28):
        c.rect(lx, y, lx + 5, y + 64, WOOD)
    for ry in range(y + 6, y + 64, 14):
        c.rect(x + 4, ry, x + 33, ry + 4, WOOD_DARK)


def ladder(c, x, y, height=150):
    for lx in (x + 4, x + 34):
        c.rect(lx, y, lx + 6, y + height, WOOD)
    for ry in range(y + 8, y + height, 16):
        c.rect(x + 4, ry, x + 40, ry + 4, WOOD_DARK)


# The ladder at the vent: from the floor up to the grille's lower edge.
PLACED_LADDER = (716, 186, 44, 284)


def fuse_box(opened):
    """The fuse box on the wall: its door shut with a keyhole, or swung
    open on its two sockets."""
    w, h = FUSE_BOX_W, FUSE_BOX_H
    c = Canvas(w + 30, h + 12)
    if opened:
        c.rect(0, 0, w, h, FUSE_BOX_DARK)
        c.rect(4, 4, w - 4, h - 4, PANEL)
        # The two sockets; fuse 1 sits in the upper one.
        for sy in (14, 50):
            c.rect(12, sy, w - 12, sy + 20, METAL_DARK)
            c.rect(16, sy + 4, w - 16, sy + 16, PANEL)
        # The door, swung out to the right.
        c.polygon([(w, 0), (w + 28, 10), (w + 28, h - 10), (w, h)], FUSE_BOX)
    else:
        c.rect(0, 0, w, h, FUSE_BOX_DARK)
        c.rect(3, 3, w - 3, h - 3, FUSE_BOX)
        c.polygon([(w // 2 - 10, 14), (w // 2 + 10, 14), (w // 2, 30)], YELLOW)
        c.rect(w // 2 - 1, 17, w // 2 + 1, 24, INK)
        c.ellipse(w // 2, h - 20, 5, 5, INK)
        c.rect(w // 2 - 2, h - 18, w // 2 + 2, h - 10, INK)
    words = "FUSE BOX"
    c.rect(w // 2 - 27, h + 1, w // 2 + 27, h + 12, (250, 245, 220, 255))
    c.text(w // 2 - 23, h + 3, words, INK)
    return c


def fuse(c, x, y):
    c.rect(x + 4, y, x + 34, y + 12, (230, 230, 220, 255))
    c.rect(x, y + 2, x + 4, y + 10, METAL)
    c.rect(x + 34, y + 2, x + 38, y + 10, METAL)
    c.rect(x + 14, y + 3, x + 24, y + 9, LAMP_RED)


# --- The improper items ---

def smartphone(c, x, y):
    c.rect(x + 8, y, x + 28, y + 34, INK)
    c.rect(x + 10, y + 3, x + 26, y + 28, (90, 160, 240, 255))
    c.ellipse(x + 18, y + 31, 2, 2, METAL)


def tablet(c, x, y):
    c.rect(x, y, x + 48, y + 34, INK)
    c.rect(x + 4, y + 4, x + 44, y + 30, (120, 200, 160, 255))


def smartwatch(c, x, y):
    c.rect(x + 14, y, x + 26, y + 34, (60, 60, 70, 255))
    c.rect(x + 9, y + 9, x + 31, y + 25, INK)
    c.rect(x + 11, y + 11, x + 29, y + 23, (250, 120, 60, 255))


def usb_stick(c, x, y):
    c.rect(x + 2, y + 8, x + 30, y + 22, (40, 90, 200, 255))
    c.rect(x + 30, y + 10, x + 42, y + 20, METAL)
    c.rect(x + 33, y + 13, x + 36, y + 16, INK)
    c.rect(x + 38, y + 13, x + 41, y + 16, INK)


def earbuds(c, x, y):
    for cx in (x + 10, x + 32):
        c.ellipse(cx, y + 10, 8, 8, (250, 250, 250, 255))
        c.rect(cx - 2, y + 14, cx + 2, y + 30, (250, 250, 250, 255))


def vr_headset(c, x, y):
    c.rect(x + 2, y + 6, x + 54, y + 30, (60, 60, 70, 255))
    c.ellipse(x + 16, y + 18, 8, 8, (140, 100, 220, 255))
    c.ellipse(x + 40, y + 18, 8, 8, (140, 100, 220, 255))
    c.rect(x, y + 12, x + 2, y + 24, INK)
    c.rect(x + 54, y + 12, x + 56, y + 24, INK)


IMPROPER_ITEMS = {
    "imp_fc_smartphone": (36, 36, "SMARTPHONE", smartphone),
    "imp_fc_tablet": (48, 34, "TABLET", tablet),
    "imp_fc_smartwatch": (40, 34, "SMARTWATCH", smartwatch),
    "imp_fc_usb_stick": (44, 30, "USB STICK", usb_stick),
    "imp_fc_earbuds": (42, 32, "EARBUDS", earbuds),
    "imp_fc_vr_headset": (56, 34, "VR HEADSET", vr_headset),
}


# --- The misplaced things of the hall ---

def vacuum_tube(c, x, y):
    c.dome(x + 14, y + 30, 11, 26, (200, 220, 240, 255))
    c.rect(x + 3, y + 30, x + 25, y + 38, INK)
    c.rect(x + 10, y + 12, x + 18, y + 26, LAMP_AMBER)


def tape_reel(c, x, y):
    c.ellipse(x + 20, y + 18, 18, 18, (40, 40, 50, 255))
    c.ellipse(x + 20, y + 18, 10, 10, (120, 80, 50, 255))
    c.ellipse(x + 20, y + 18, 4, 4, METAL)


def slide_rule(c, x, y):
    c.rect(x, y + 8, x + 56, y + 22, (240, 236, 220, 255))
    c.rect(x + 20, y + 6, x + 32, y + 24, (200, 220, 240, 255))
    for tick in range(2, 56, 4):
        c.rect(x + tick, y + 10, x + tick + 1, y + 14, INK)


def manual(c, x, y):
    c.rect(x + 4, y + 2, x + 40, y + 36, (40, 80, 140, 255))
    c.rect(x + 4, y + 2, x + 8, y + 36, (20, 40, 80, 255))
    c.rect(x + 14, y + 10, x + 36, y + 14, (240, 240, 240, 255))


HIDDEN_ITEMS = hidden_items({
    "fc_vacuum_tube": (28, 38, vacuum_tube),
    "fc_tape_reel": (40, 36, tape_reel),
    "fc_slide_rule": (56, 30, slide_rule),
    "fc_manual": (44, 38, manual),
})


def grandpa(c, x, y, coat=(120, 90, 60, 255)):
    """The grandfather: white hair, glasses, a cardigan."""
    c.ellipse(x + 20, y + 12, 10, 10, (245, 200, 160, 255))
    c.dome(x + 20, y + 8, 11, 7, (235, 235, 235, 255))
    c.rect(x + 13, y + 11, x + 27, y + 13, INK)
    c.rect(x + 8, y + 22, x + 32, y + 48, coat)
    c.rect(x + 10, y + 48, x + 17, y + 60, (70, 70, 80, 255))
    c.rect(x + 23, y + 48, x + 30, y + 60, (70, 70, 80, 255))


def main():
    art = SceneArt("first_computer")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    art.write(light_cones(), "lights.png")
    art.write(Canvas(800, 600, DARKNESS), "darkness.png")
    art.write(lights(False), "lights_rest.png")
    art.write(lights(True), "lights_blink.png")
    for page in range(2):
        art.write(bad_screen(page), "screen_bad_%d.png" % (page + 1))
        art.write(good_screen(page), "screen_good_%d.png" % (page + 1))
    for turn in range(4):
        art.write(ventilator_blades(turn), "ventilator_%d.png" % (turn + 1))
    art.write(vent_entry(), "vent_entry.png")
    # The computers' bodies, hit by the card: the cabinet's own pixels.
    for number, (x, y) in enumerate(COMPUTERS, 1):
        art.write(scene.cropped(x, y, COMPUTER_W, COMPUTER_H), "computer_%d.png" % number)

    art.item("punchcard", 56, 30, "PUNCH CARD", punch_card)
    art.write(drawn(56, 30, punch_card), "punchcard_hud.png")
    for rows in (1, 2, 3):
        art.write(drawn(56, 30, lambda c, x, y, rows=rows: punch_card(c, x, y, rows)),
                  "punchcard_hud_p%d.png" % rows)

    art.write(fuse_box(False), "fusebox_closed.png")
    art.write(fuse_box(True), "fusebox_open.png")
    art.write(labelled(38, 12, "FUSE 1", fuse), "fuse_in.png")
    art.write(labelled(38, 12, "FUSE OUT", lambda c, x, y: fuse(c, x, y)), "fuse_out.png")
    art.write(labelled(44, 20, "BOX KEY", box_key), "boxkey.png")
    art.write(drawn(44, 20, box_key), "boxkey_hud.png")
    art.write(labelled(58, 20, "SCREWDRIVER", screwdriver), "screwdriver.png")
    art.write(drawn(58, 20, screwdriver), "screwdriver_hud.png")
    for number, file in ((1, "ladder_foot.png"), (2, "ladder_middle.png"), (3, "ladder_head.png")):
        part = numbered(38, 64, number, ladder_part)
        art.write(labelled(38, 64, "LADDER PART", lambda c, x, y, part=part: c.paste(part, x, y)), file)
    art.write(drawn(38, 64, ladder_part), "ladder_section_hud.png")
    art.write(drawn(44, 150, ladder), "ladder_hud.png")
    w, h = PLACED_LADDER[2], PLACED_LADDER[3]
    art.write(drawn(w, h, lambda c, x, y: ladder(c, x, y, h)), "ladder_placed.png")

    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), name + ".png")
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces("GRANDPA", grandpa)


if __name__ == "__main__":
    main()
