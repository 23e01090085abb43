#!/usr/bin/env python3
"""Writes the placeholder art of the Grauvelth scene under data/assets/grauvelth/:
the airship's open deck high in the sky (the background: the envelope over
it with its rigging, the navigator's cabin with its shelf, the engine with
the marked places of its pipes, valve and propeller, the engine button's
post and the nailed crate where the child hides), the pipes, the propeller
and the valve lying about and mounted (the mounted propeller in four
frames, so that the running engine turns it), the engine button, the
hammer, the crate's nails and the crowbar in three numbered parts, their HUD
silhouettes and cursor pictures, the improper items, the gadget part and the
navigator's things of the first two visits with their names on them, and
the child with what finds it. grauvelth/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_grauvelth_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import CLEAR, INK, Canvas, SceneArt, drawn, hidden_items, labelled  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 14

BRASS = (200, 160, 60, 255)
STEEL = (150, 155, 170, 255)
DARK_STEEL = (80, 85, 100, 255)
WOOD = (130, 90, 50, 255)
DARK_WOOD = (90, 60, 30, 255)
COPPER = (200, 110, 50, 255)
DARK_COPPER = (140, 70, 30, 255)
VALVE_RED = (200, 40, 40, 255)
BLADE = (175, 120, 60, 255)
ENVELOPE = (205, 200, 185, 255)
ENVELOPE_SEAM = (170, 165, 150, 255)
ROPE = (110, 95, 70, 255)

# The engine block on the deck, and where the propeller turns on its shaft
# (the description places the mounted parts, and its "engine_rectangle"
# takes the block and the propeller together).
ENGINE = (430, 236, 590, 372)
PROPELLER_PLACE = (610, 220)
# The nailed crate, the child's hiding place.
CRATE = (660, 430, 790, 580)
# The navigator's shelf: five places, 60 x 47 each, from this corner on.
SHELF_PLACES = [(26 + 64 * i, 246) for i in range(5)]


# --- The scene ---

def background():
    c = Canvas(800, 600)
    # The sky, paler towards the horizon, with a few clouds.
    for y in range(0, 345):
        t = y / 345
        c.rect(0, y, 800, y + 1, (int(90 + 90 * t), int(150 + 70 * t), int(220 + 25 * t), 255))
    for cx, cy, w in ((120, 190, 60), (720, 170, 70), (420, 200, 50)):
        c.ellipse(cx, cy, w, 16, (245, 248, 252, 255))
        c.ellipse(cx + w * 0.4, cy - 10, w * 0.5, 14, (245, 248, 252, 255))
    # The envelope of the airship over the deck, with its name.
    c.ellipse(400, 40, 470, 120, ENVELOPE)
    for x in range(40, 800, 90):
        c.rect(x, 0, x + 3, 160, ENVELOPE_SEAM)
    c.sign(400, 128, "GRAUVELTH")
    # The rigging down to the rail.
    for x0, x1 in ((120, 60), (300, 260), (500, 540), (680, 740)):
        c.line(x0, 150, x1, 330, 2, ROPE)
    # The navigator's cabin on the left, with its shelf.
    c.rect(0, 176, 360, 345, WOOD)
    for y in range(190, 345, 16):
        c.rect(0, y, 360, y + 2, DARK_WOOD)
    c.rect(0, 170, 364, 178, DARK_WOOD)
    c.rect(18, 226, 348, 302, DARK_WOOD)
    c.rect(22, 230, 344, 298, (165, 125, 80, 255))
    c.sign(183, 214, "NAVIGATOR'S SHELF")
    c.rect(18, 298, 348, 306, (70, 45, 25, 255))
    # The rail and the deck.
    c.planks(0, 345, 800, 600, (150, 110, 70, 255), (110, 78, 45, 255), 36)
    c.rect(360, 316, 800, 322, DARK_WOOD)
    for x in range(370, 800, 60):
        c.rect(x, 316, x + 6, 345, DARK_WOOD)
    c.rect(0, 340, 800, 348, DARK_WOOD)
    # The engine block.
    x0, y0, x1, y1 = ENGINE
    c.rect(x0, y0, x1, y1, DARK_STEEL)
    c.rect(x0 + 4, y0 + 4, x1 - 4, y1 - 4, (110, 115, 130, 255))
    for y in range(y0 + 70, y1 - 10, 12):
        c.rect(x0 + 20, y, x0 + 50, y + 4, DARK_STEEL)
        c.rect(x1 - 50, y, x1 - 20, y + 4, DARK_STEEL)
    c.rect(x0 - 6, y1, x1 + 6, y1 + 10, DARK_STEEL)
    c.sign((x0 + x1) // 2, y0 + 40, "ENGINE")
    # The propeller's shaft out of the engine, bare until the propeller
    # is on it.
    c.rect(x1, 270, PROPELLER_PLACE[0] + 55, 280, DARK_STEEL)
    # The engine button's post, left of the engine.
    c.rect(372, 330, 384, 372, DARK_STEEL)
    c.rect(362, 370, 394, 376, DARK_STEEL)
    # The crate, nailed shut.
    x0, y0, x1, y1 = CRATE
    c.rect(x0, y0, x1, y1, DARK_WOOD)
    for y in range(y0 + 4, y1 - 4, 24):
        c.rect(x0 + 4, y, x1 - 4, y + 20, (170, 125, 70, 255))
    c.line(x0 + 8, y0 + 8, x1 - 8, y1 - 8, 6, DARK_WOOD)
    c.sign((x0 + x1) // 2, y0 + 60, "CRATE")
    return c


# --- The engine's parts ---

def pipes(c, x, y):
    """Two copper pipes bent into the engine's shape, with their flanges."""
    c.rect(x + 4, y + 6, x + 136, y + 14, COPPER)
    c.rect(x + 4, y + 18, x + 100, y + 26, COPPER)
    c.rect(x + 100, y + 18, x + 108, y + 30, COPPER)
    for fx in (x + 2, x + 64, x + 128):
        c.rect(fx, y + 3, fx + 8, y + 17, DARK_COPPER)
    c.rect(x + 2, y + 15, x + 10, y + 29, DARK_COPPER)


PIPES_SIZE = (140, 32)


def valve(c, x, y):
    """The valve's red hand wheel on its brass stem."""
    c.rect(x + 23, y + 30, x + 31, y + 54, BRASS)
    c.ring(x + 27, y + 22, 21, 5, VALVE_RED)
    c.line(x + 12, y + 22, x + 42, y + 22, 4, VALVE_RED)
    c.line(x + 27, y + 7, x + 27, y + 37, 4, VALVE_RED)
    c.ellipse(x + 27, y + 22, 5, 5, BRASS)


VALVE_SIZE = (54, 54)


def propeller(angle, size=110):
    """The two wooden blades round the brass hub, turned by the angle
    (degrees; 0 lies flat)."""
    def draw(c, x, y):
        cx, cy = x + size / 2, y + size / 2
        for turn in (0, 180):
            a = math.radians(angle + turn)
            d = (math.cos(a), math.sin(a))
            p = (-d[1], d[0])
            tip = size / 2 - 3

            def at(along, across):
                return (cx + d[0] * along + p[0] * across, cy + d[1] * along + p[1] * across)
            c.polygon([at(6, 5), at(tip * 0.55, 10), at(tip, 5), at(tip, -5), at(tip * 0.55, -10), at(6, -5)], BLADE)
        c.ellipse(cx, cy, 10, 10, BRASS)
        c.ellipse(cx, cy, 4, 4, DARK_STEEL)
    return draw


PROPELLER_SIZE = 110
# The frames of the turning propeller: a quarter turn shows the blades
# again as they were, so four frames make one smooth turn.
PROPELLER_FRAMES = (0, 45, 90, 135)


def lying_propeller(c, x, y):
    propeller(0)(c, x, y - (PROPELLER_SIZE - 28) // 2)


def engine_button(c, x, y):
    c.rect(x + 4, y + 18, x + 36, y + 34, DARK_STEEL)
    c.dome(x + 20, y + 19, 13, 14, VALVE_RED)


# --- The rescue's tools ---

def hammer(c, x, y):
    c.rect(x + 4, y + 12, x + 46, y + 19, WOOD)
    c.rect(x + 44, y + 2, x + 58, y + 28, STEEL)
    c.rect(x + 44, y + 2, x + 48, y + 28, DARK_STEEL)


HAMMER_SIZE = (60, 30)


def crowbar_hook(c, x, y):
    """Part 1: the bent end with its claw."""
    c.ring(x + 16, y + 16, 14, 5, VALVE_RED)
    c.rect(x + 2, y + 14, x + 18, y + 32, CLEAR)
    c.rect(x + 16, y + 26, x + 44, y + 31, VALVE_RED)
    c.polygon([(x + 2, y + 12), (x + 8, y + 8), (x + 6, y + 16)], STEEL)


def crowbar_shaft(c, x, y):
    """Part 2: the long middle."""
    c.rect(x + 2, y + 12, x + 58, y + 18, VALVE_RED)
    c.rect(x + 26, y + 11, x + 34, y + 19, DARK_STEEL)


def crowbar_blade(c, x, y):
    """Part 3: the flat end that goes under a lid."""
    c.rect(x + 2, y + 12, x + 34, y + 18, VALVE_RED)
    c.polygon([(x + 34, y + 10), (x + 52, y + 13), (x + 52, y + 17), (x + 34, y + 20)], STEEL)


CROWBAR_PARTS = (
    ("crowbar_1", (46, 34), "CROWBAR 1", crowbar_hook),
    ("crowbar_2", (60, 30), "CROWBAR 2", crowbar_shaft),
    ("crowbar_3", (54, 30), "CROWBAR 3", crowbar_blade),
)


def crowbar(c, x, y):
    """The whole crowbar at the cursor: hook, shaft and blade in a row."""
    crowbar_hook(c, x, y)
    crowbar_shaft(c, x + 42, y + 13)
    crowbar_blade(c, x + 96, y + 13)


def nails():
    """The nail heads along the crate's edges, over its lid."""
    w, h = CRATE[2] - CRATE[0], CRATE[3] - CRATE[1]
    c = Canvas(w, h)
    for nx in range(10, w - 4, 18):
        for ny in (8, h - 9):
            c.ellipse(nx, ny, 5, 5, DARK_STEEL)
            c.ellipse(nx, ny, 2, 2, STEEL)
    for ny in range(26, h - 20, 24):
        for nx in (8, w - 9):
            c.ellipse(nx, ny, 5, 5, DARK_STEEL)
            c.ellipse(nx, ny, 2, 2, STEEL)
    words = "NAILS"
    c.sign(w // 2, 20, words)
    return c


# --- The improper items ---

def jetpack(c, x, y):
    c.rect(x + 6, y + 2, x + 20, y + 30, STEEL)
    c.rect(x + 24, y + 2, x + 38, y + 30, STEEL)
    c.rect(x + 18, y + 8, x + 26, y + 24, DARK_STEEL)
    c.polygon([(x + 8, y + 30), (x + 18, y + 30), (x + 13, y + 38)], (250, 150, 30, 255))
    c.polygon([(x + 26, y + 30), (x + 36, y + 30), (x + 31, y + 38)], (250, 150, 30, 255))


def tablet(c, x, y):
    c.rect(x + 2, y + 2, x + 46, y + 32, INK)
    c.rect(x + 5, y + 5, x + 43, y + 29, (80, 170, 230, 255))


def solar_panel(c, x, y):
    c.polygon([(x + 8, y + 2), (x + 62, y + 2), (x + 56, y + 28), (x + 2, y + 28)], (30, 50, 110, 255))
    for i in range(1, 4):
        c.line(x + 8 + 14 * i, y + 2, x + 2 + 14 * i, y + 28, 1, (160, 180, 220, 255))
    c.line(x + 5, y + 15, x + 59, y + 15, 1, (160, 180, 220, 255))


def scooter(c, x, y):
    c.rect(x + 10, y + 28, x + 54, y + 32, (40, 200, 120, 255))
    c.line(x + 50, y + 30, x + 46, y + 4, 3, (40, 200, 120, 255))
    c.rect(x + 40, y + 2, x + 54, y + 6, INK)
    c.ellipse(x + 10, y + 33, 6, 6, INK)
    c.ellipse(x + 52, y + 33, 6, 6, INK)


def vr_headset(c, x, y):
    c.rect(x + 4, y + 6, x + 48, y + 26, (235, 235, 240, 255))
    c.rect(x + 8, y + 10, x + 44, y + 22, INK)
    c.rect(x + 2, y + 12, x + 6, y + 18, DARK_STEEL)
    c.rect(x + 46, y + 12, x + 50, y + 18, DARK_STEEL)


def microwave(c, x, y):
    c.rect(x + 2, y + 4, x + 54, y + 34, (225, 225, 230, 255))
    c.rect(x + 6, y + 8, x + 38, y + 30, INK)
    c.rect(x + 42, y + 10, x + 50, y + 14, VALVE_RED)
    c.rect(x + 42, y + 18, x + 50, y + 22, (40, 160, 60, 255))


IMPROPER_ITEMS = {
    "imp_grauvelth_jetpack": (44, 40, "JETPACK", jetpack),
    "imp_grauvelth_tablet": (48, 34, "TABLET", tablet),
    "imp_grauvelth_solar_panel": (64, 30, "SOLAR PANEL", solar_panel),
    "imp_grauvelth_scooter": (60, 40, "E-SCOOTER", scooter),
    "imp_grauvelth_vr_headset": (52, 30, "VR HEADSET", vr_headset),
    "imp_grauvelth_microwave": (56, 36, "MICROWAVE", microwave),
}


# --- The navigator's things of the far visit ---

def compass(c, x, y):
    c.ellipse(x + 30, y + 18, 16, 16, BRASS)
    c.ellipse(x + 30, y + 18, 12, 12, (240, 235, 215, 255))
    c.polygon([(x + 30, y + 7), (x + 33, y + 18), (x + 27, y + 18)], VALVE_RED)
    c.polygon([(x + 30, y + 29), (x + 33, y + 18), (x + 27, y + 18)], DARK_STEEL)


def chart(c, x, y):
    c.rect(x + 6, y + 4, x + 54, y + 32, (240, 225, 180, 255))
    c.line(x + 12, y + 26, x + 26, y + 12, 2, (60, 120, 200, 255))
    c.line(x + 26, y + 12, x + 46, y + 20, 2, (60, 120, 200, 255))
    c.rect(x + 4, y + 2, x + 8, y + 34, DARK_WOOD)


def spyglass(c, x, y):
    c.rect(x + 4, y + 14, x + 24, y + 22, BRASS)
    c.rect(x + 24, y + 12, x + 42, y + 24, DARK_WOOD)
    c.rect(x + 42, y + 10, x + 56, y + 26, BRASS)


def barometer(c, x, y):
    c.ellipse(x + 30, y + 18, 17, 17, DARK_WOOD)
    c.ellipse(x + 30, y + 18, 13, 13, (240, 240, 235, 255))
    c.line(x + 30, y + 18, x + 38, y + 10, 2, INK)


def goggles(c, x, y):
    c.rect(x + 4, y + 15, x + 56, y + 20, DARK_WOOD)
    c.ellipse(x + 20, y + 18, 10, 10, BRASS)
    c.ellipse(x + 40, y + 18, 10, 10, BRASS)
    c.ellipse(x + 20, y + 18, 6, 6, (130, 200, 220, 255))
    c.ellipse(x + 40, y + 18, 6, 6, (130, 200, 220, 255))


# Each fits its place on the shelf: 60 x 36, and its plaque.
HIDDEN_ITEMS = hidden_items({
    "grauvelth_compass": (60, 36, compass),
    "grauvelth_chart": (60, 36, chart),
    "grauvelth_spyglass": (60, 36, spyglass),
    "grauvelth_barometer": (60, 36, barometer),
    "grauvelth_goggles": (60, 36, goggles),
})


def main():
    art = SceneArt("grauvelth")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    # The engine's parts: lying about (with silhouettes), at the cursor and
    # mounted.
    w, h = PIPES_SIZE
    art.item("pipes", w, h, "PIPES", pipes)
    art.write(drawn(w, h, pipes), "pipes_hud.png")
    art.write(drawn(w, h, pipes), "pipes_mounted.png")
    w, h = VALVE_SIZE
    art.item("valve", w, h, "VALVE", valve)
    art.write(drawn(w, h, valve), "valve_hud.png")
    art.write(drawn(w, h, valve), "valve_mounted.png")
    art.item("propeller", PROPELLER_SIZE, 28, "PROPELLER", lying_propeller)
    art.write(drawn(PROPELLER_SIZE, 28, lying_propeller), "propeller_hud.png")
    for page, angle in enumerate(PROPELLER_FRAMES, 1):
        art.write(drawn(PROPELLER_SIZE, PROPELLER_SIZE, propeller(angle)), "propeller_mounted_%d.png" % page)
    art.write(labelled(40, 36, "ENGINE BUTTON", engine_button), "button.png")
    # The rescue's tools and the crate's nails.
    w, h = HAMMER_SIZE
    art.write(labelled(w, h, "HAMMER", hammer), "hammer.png")
    art.write(drawn(w, h, hammer), "hammer_hud.png")
    for name, (w, h), label, draw in CROWBAR_PARTS:
        art.write(labelled(w, h, label, draw), name + ".png")
    art.write(drawn(150, 34, crowbar), "crowbar_hud.png")
    art.write(nails(), "nails.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()


if __name__ == "__main__":
    main()
