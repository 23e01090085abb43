#!/usr/bin/env python3
"""Writes the placeholder art of the ThomasTellamy scene under
data/assets/thomas_tellamy/: the inventor's workshop (the background) with
its shelf, the wire box on the wall, the workbench and the safe; the red
wire, the blue wire and the insulating tape with their HUD silhouettes and
cursor pictures, the wires connected in the box bare and insulated; the
numbered parts of the safe's code and the whole code at the cursor; the
improper items, the gadget part and the misplaced things of the first two
visits with their names on them, and the child with what finds it.
thomas_tellamy/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_thomas_tellamy_samples.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import CLEAR, INK, Canvas, SceneArt, drawn, hidden_items, labelled, numbered, shadowed  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 9

WALL = (96, 116, 98, 255)
WALL_STRIPE = (86, 104, 88, 255)
FLOOR = (150, 112, 74, 255)
FLOOR_SEAM = (126, 92, 60, 255)
SKIRTING = (70, 52, 36, 255)
SHELF = (104, 70, 42, 255)
SHELF_BOARD = (150, 108, 66, 255)
PLACE_MARK = (112, 80, 50, 255)
BENCH_TOP = (176, 128, 80, 255)
BENCH_EDGE = (120, 84, 50, 255)
BOX_GREY = (150, 156, 166, 255)
BOX_DARK = (84, 90, 100, 255)
BRASS = (214, 176, 70, 255)
SAFE_GREEN = (52, 86, 70, 255)
SAFE_DARK = (32, 54, 44, 255)
STEEL = (176, 182, 190, 255)
RED_WIRE = (214, 40, 40, 255)
BLUE_WIRE = (40, 90, 220, 255)
TAPE_BLACK = (24, 24, 28, 255)
PAPER = (246, 240, 214, 255)

# The wire box on the wall: the description's "wire_rectangle", where the
# wires and the tape go.
WIRE_BOX = (380, 130, 120, 120)  # x, y, width, height
# Where the connected wires show in the box: their top-left corner and size.
WIRES_AT = (392, 150)
WIRES_SIZE = (96, 88)
# The safe the child hides in: its door is the description's
# "rescue_rectangle".
SAFE = (640, 280, 140, 190)
SAFE_DOOR = (652, 300, 116, 150)

# The shelf on the left wall, and where each thing stands on it (top-left
# corners; the description's places are these with the things' sizes).
SHELF_BOX = (20, 112, 300, 300)
PLACES = {
    "tellamy_pliers": (34, 128),
    "tellamy_magnifier": (122, 128),
    "tellamy_notebook": (214, 134),
    "tellamy_soldering_iron": (34, 218),
    "tellamy_light_bulb": (166, 212),
}


# --- The scene ---

def wire_box(c):
    """The junction box with its two terminals, to which the wires lead."""
    x, y, w, h = WIRE_BOX
    c.rect(x, y, x + w, y + h, BOX_DARK)
    c.rect(x + 4, y + 4, x + w - 4, y + h - 4, BOX_GREY)
    # The two brass terminals the wires are fastened to, and the cable
    # going up to the lamp.
    for tx in (x + 32, x + w - 32):
        c.ellipse(tx, y + 22, 9, 9, BOX_DARK)
        c.ellipse(tx, y + 22, 6, 6, BRASS)
    c.rect(x + w // 2 - 3, y - 30, x + w // 2 + 3, y + 4, BOX_DARK)
    c.sign(x + w // 2, y + h + 4, "WIRE BOX")


def lamp(c):
    """The inventor's great lamp over the box: a bar on the box's cable
    with a bulb hanging at each end."""
    x, y, w, _ = WIRE_BOX
    cx = x + w // 2
    c.rect(cx - 84, y - 34, cx + 84, y - 28, BOX_DARK)
    for bx in (cx - 80, cx + 80):
        c.rect(bx - 2, y - 28, bx + 2, y - 22, BOX_DARK)
        c.rect(bx - 6, y - 22, bx + 6, y - 14, BRASS)
        c.ellipse(bx, y, 13, 15, (230, 226, 200, 255))


def workbench(c):
    c.rect(300, 330, 620, 344, BENCH_TOP)
    c.rect(300, 344, 620, 350, BENCH_EDGE)
    for x in (310, 596):
        c.rect(x, 350, x + 14, 432, BENCH_EDGE)
    c.rect(324, 404, 596, 410, BENCH_EDGE)
    c.sign(460, 352, "WORKBENCH")


def safe(c):
    x, y, w, h = SAFE
    c.rect(x, y, x + w, y + h, SAFE_DARK)
    dx, dy, dw, dh = SAFE_DOOR
    c.rect(dx, dy, dx + dw, dy + dh, SAFE_GREEN)
    c.rect(dx + 6, dy + 6, dx + dw - 6, dy + dh - 6, SAFE_DARK)
    c.rect(dx + 10, dy + 10, dx + dw - 10, dy + dh - 10, SAFE_GREEN)
    # The dial and the handle.
    c.ellipse(dx + dw // 2, dy + 60, 22, 22, STEEL)
    c.ellipse(dx + dw // 2, dy + 60, 14, 14, SAFE_DARK)
    c.ellipse(dx + dw // 2, dy + 60, 5, 5, STEEL)
    c.rect(dx + dw // 2 - 2, dy + 34, dx + dw // 2 + 2, dy + 40, STEEL)
    c.rect(dx + dw // 2 - 26, dy + 104, dx + dw // 2 + 26, dy + 112, STEEL)
    # Its feet.
    for fx in (x + 8, x + w - 24):
        c.rect(fx, y + h, fx + 16, y + h + 8, SAFE_DARK)
    c.sign(x + w // 2, y - 16, "SAFE")


def background():
    c = Canvas(800, 600)
    # The papered wall and the plank floor.
    c.rect(0, 0, 800, 430, WALL)
    for x in range(0, 800, 24):
        c.rect(x, 0, x + 6, 430, WALL_STRIPE)
    c.planks(0, 430, 800, 600, FLOOR, FLOOR_SEAM, 28)
    c.rect(0, 422, 800, 432, SKIRTING)
    # The shelf with a mark where each thing stands.
    x0, y0, x1, y1 = SHELF_BOX
    c.rect(x0, y0, x1, y1, SHELF)
    c.rect(x0 + 4, y0 + 4, x1 - 4, y1 - 4, SHELF_BOARD)
    for board_y in (196, 286):
        c.rect(x0, board_y, x1, board_y + 6, SHELF)
    for name, (x, y) in PLACES.items():
        w, h, label, draw = HIDDEN_ITEMS[name]
        mark = shadowed(drawn(w, h, draw), PLACE_MARK)
        c.paste(mark, x + (labelled(w, h, label, draw).w - w) // 2, y)
    c.sign((x0 + x1) // 2, y1 + 4, "SHELF")
    lamp(c)
    wire_box(c)
    workbench(c)
    safe(c)
    return c


# --- The task ---

def wire_coil(colour):
    """A wire rolled up into a coil, its two ends sticking out."""
    def draw(c, x, y):
        for i in range(3):
            c.ring(x + 22 + i * 6, y + 15, 14, 3, colour)
        c.line(x + 2, y + 24, x + 12, y + 20, 3, colour)
        c.rect(x, y + 22, x + 4, y + 26, BRASS)
        c.line(x + 48, y + 8, x + 58, y + 4, 3, colour)
        c.rect(x + 56, y + 2, x + 60, y + 6, BRASS)
    return draw


def tape(c, x, y):
    """A roll of black insulating tape."""
    c.ellipse(x + 17, y + 17, 17, 17, TAPE_BLACK)
    c.ellipse(x + 17, y + 17, 8, 8, (200, 180, 140, 255))
    c.ellipse(x + 17, y + 17, 5, 5, CLEAR)
    c.rect(x + 26, y + 28, x + 40, y + 33, TAPE_BLACK)


def connected_wire(colour, right, insulated):
    """A wire hanging from its terminal of the box, looped down to the lamp
    cable: the red from the left terminal, the blue from the right one.
    Insulated, black tape binds it at the terminal and at the loop."""
    def draw(c, x, y):
        tx = x + (WIRES_SIZE[0] - 20 if right else 20)
        bend = x + (WIRES_SIZE[0] // 2 + 8 if right else WIRES_SIZE[0] // 2 - 8)
        c.line(tx, y + 2, tx, y + 40, 5, colour)
        c.line(tx, y + 40, bend, y + 72, 5, colour)
        c.line(bend, y + 72, bend, y + 86, 5, colour)
        if insulated:
            c.rect(tx - 6, y + 10, tx + 6, y + 22, TAPE_BLACK)
            c.rect(bend - 6, y + 70, bend + 6, y + 82, TAPE_BLACK)
    return draw


def paper_slip(c, x, y):
    c.rect(x, y, x + 34, y + 30, INK)
    c.rect(x + 1, y + 1, x + 33, y + 29, PAPER)


def code_part(digit):
    """A torn slip with one digit of the safe's code."""
    slip = numbered(34, 30, digit, paper_slip, scale=2)
    return lambda c, x, y: c.paste(slip, x, y)


# The safe's code, digit by digit, each on the part of its number.
CODE = (4, 7, 2)


def complete_code():
    """The three slips laid together: the whole code."""
    c = Canvas(80, 34)
    c.rect(0, 0, 80, 34, INK)
    c.rect(2, 2, 78, 32, PAPER)
    c.text(8, 10, " ".join(str(d) for d in CODE), INK, 2)
    return c


# --- The improper items ---

def smartphone(c, x, y):
    c.rect(x + 4, y, x + 26, y + 42, (20, 20, 24, 255))
    c.rect(x + 6, y + 4, x + 24, y + 36, (80, 170, 240, 255))
    c.rect(x + 12, y + 38, x + 18, y + 40, (90, 90, 96, 255))


def led_bulb(c, x, y):
    c.ellipse(x + 16, y + 14, 14, 14, (250, 250, 255, 255))
    c.rect(x + 6, y + 14, x + 26, y + 20, (230, 236, 255, 255))
    for i in range(4):
        c.rect(x + 8 + i * 5, y + 8, x + 10 + i * 5, y + 18, (120, 200, 250, 255))
    c.rect(x + 10, y + 24, x + 22, y + 36, (190, 190, 200, 255))


def laptop(c, x, y):
    c.rect(x + 6, y, x + 58, y + 30, (40, 40, 46, 255))
    c.rect(x + 10, y + 4, x + 54, y + 26, (120, 210, 160, 255))
    c.rect(x, y + 30, x + 64, y + 36, (170, 170, 180, 255))


def vr_headset(c, x, y):
    c.rect(x + 4, y + 6, x + 56, y + 30, (240, 240, 244, 255))
    c.rect(x + 8, y + 10, x + 52, y + 26, (30, 30, 36, 255))
    c.rect(x, y + 12, x + 4, y + 22, (60, 60, 66, 255))
    c.rect(x + 56, y + 12, x + 60, y + 22, (60, 60, 66, 255))


def power_bank(c, x, y):
    c.rect(x + 2, y + 4, x + 38, y + 26, (250, 120, 30, 255))
    c.rect(x + 30, y + 10, x + 34, y + 20, (40, 40, 46, 255))
    for i in range(4):
        c.rect(x + 6 + i * 5, y + 20, x + 9 + i * 5, y + 23, (120, 250, 120, 255))


def earbuds(c, x, y):
    c.rect(x + 4, y + 12, x + 40, y + 28, (240, 240, 244, 255))
    c.rect(x + 6, y + 14, x + 38, y + 26, (210, 210, 216, 255))
    for bx in (12, 28):
        c.ellipse(x + bx, y + 8, 5, 5, (250, 250, 250, 255))
        c.rect(x + bx - 1, y + 8, x + bx + 2, y + 18, (250, 250, 250, 255))


IMPROPER_ITEMS = {
    "imp_tellamy_smartphone": (30, 42, "SMARTPHONE", smartphone),
    "imp_tellamy_led_bulb": (32, 36, "LED BULB", led_bulb),
    "imp_tellamy_laptop": (64, 36, "LAPTOP", laptop),
    "imp_tellamy_vr_headset": (60, 32, "VR HEADSET", vr_headset),
    "imp_tellamy_power_bank": (40, 28, "POWER BANK", power_bank),
    "imp_tellamy_earbuds": (44, 30, "EARBUDS", earbuds),
}


# --- The misplaced things of the far visit ---

def pliers(c, x, y):
    c.line(x + 6, y + 40, x + 22, y + 16, 4, (200, 40, 40, 255))
    c.line(x + 34, y + 40, x + 18, y + 16, 4, (200, 40, 40, 255))
    c.polygon([(x + 14, y + 18), (x + 18, y), (x + 22, y), (x + 26, y + 18)], (150, 155, 165, 255))


def magnifier(c, x, y):
    c.ring(x + 16, y + 16, 15, 4, (190, 150, 60, 255))
    c.ellipse(x + 16, y + 16, 11, 11, (190, 225, 240, 255))
    c.line(x + 26, y + 27, x + 38, y + 40, 5, (90, 60, 40, 255))


def notebook(c, x, y):
    c.rect(x, y, x + 34, y + 40, (110, 50, 40, 255))
    c.rect(x + 4, y + 4, x + 32, y + 36, (236, 228, 200, 255))
    for row in range(5):
        c.rect(x + 8, y + 10 + row * 5, x + 28, y + 11 + row * 5, (120, 120, 140, 255))


def soldering_iron(c, x, y):
    c.rect(x + 2, y + 14, x + 26, y + 24, (60, 100, 60, 255))
    c.rect(x + 26, y + 16, x + 48, y + 22, (170, 170, 180, 255))
    c.polygon([(x + 48, y + 16), (x + 58, y + 19), (x + 48, y + 22)], (200, 120, 60, 255))
    c.line(x + 2, y + 19, x - 0, y + 34, 2, (30, 30, 30, 255))


def light_bulb(c, x, y):
    c.ellipse(x + 16, y + 15, 14, 15, (250, 238, 170, 255))
    c.line(x + 12, y + 22, x + 16, y + 8, 1, (150, 90, 30, 255))
    c.line(x + 16, y + 8, x + 20, y + 22, 1, (150, 90, 30, 255))
    c.rect(x + 10, y + 28, x + 22, y + 40, BRASS)


HIDDEN_ITEMS = hidden_items({
    "tellamy_pliers": (40, 42, pliers),
    "tellamy_magnifier": (40, 42, magnifier),
    "tellamy_notebook": (34, 40, notebook),
    "tellamy_soldering_iron": (60, 36, soldering_iron),
    "tellamy_light_bulb": (32, 40, light_bulb),
})


def main():
    art = SceneArt("thomas_tellamy")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    # The task: the lost items, at the cursor, and connected in the box.
    art.item("red_wire", 62, 30, "RED WIRE", wire_coil(RED_WIRE))
    art.item("blue_wire", 62, 30, "BLUE WIRE", wire_coil(BLUE_WIRE))
    art.item("tape", 42, 34, "TAPE", tape)
    art.write(drawn(62, 30, wire_coil(RED_WIRE)), "red_wire_hud.png")
    art.write(drawn(62, 30, wire_coil(BLUE_WIRE)), "blue_wire_hud.png")
    art.write(drawn(42, 34, tape), "tape_hud.png")
    for colour, name, right in ((RED_WIRE, "red", False), (BLUE_WIRE, "blue", True)):
        art.write(drawn(*WIRES_SIZE, connected_wire(colour, right, False)), "placed_%s_wire.png" % name)
        art.write(drawn(*WIRES_SIZE, connected_wire(colour, right, True)), "isolated_%s_wire.png" % name)
    # The safe's code.
    for number, digit in enumerate(CODE, 1):
        art.write(labelled(34, 30, "CODE %d" % number, code_part(digit)), "code_part_%d.png" % number)
    art.write(complete_code(), "complete_code.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()


if __name__ == "__main__":
    main()
