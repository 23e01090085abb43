#!/usr/bin/env python3
"""Writes the placeholder art of the CharlesOrlwick scene under
data/assets/charles_orlwick/: an airfield with the aviator's hangar and its
shelf, and his silver plane with a framed spot on its side where its sign
goes (the background); the wrong sign painted over the spot, the mask laid
on it and the correct sign sprayed through it; the rag, the thinner, the
mask and the spray can lying about with their HUD silhouettes and their
pictures at the cursor (the rag's is the rag with thinner); the improper
items, the gadget part and the misplaced things of the first two visits
with their names on them, and the child with what finds and rescues it.
charles_orlwick/description.lua places all of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_charles_orlwick_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import CLEAR, INK, Canvas, SceneArt, drawn, hidden_items, labelled  # noqa: E402
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 7

SILVER = (200, 205, 215, 255)
DARK_SILVER = (150, 155, 170, 255)
STEEL = (110, 115, 130, 255)
WOOD = (150, 100, 55, 255)
DARK_WOOD = (95, 62, 35, 255)
CARDBOARD = (205, 170, 110, 255)
WRONG_RED = (200, 40, 40, 255)
WRONG_YELLOW = (250, 220, 60, 255)
SIGN_BLUE = (30, 60, 150, 255)
THINNER_BLUE = (80, 150, 220, 255)
RAG_CLOTH = (235, 225, 195, 255)

# The spot on the plane's side where its sign goes: left, top, width,
# height. The wrong sign and the correct one cover it exactly; the mask
# reaches MASK_MARGIN beyond it all round.
SIGN_SPOT = (470, 306, 140, 48)
MASK_MARGIN = 4


# --- The scene ---

def hangar(c):
    """The hangar at the left with the aviator's shelf on its wall."""
    c.polygon([(0, 120), (30, 96), (104, 84), (178, 96), (212, 120)], (120, 60, 45, 255))
    c.rect(0, 118, 208, 400, (170, 160, 140, 255))
    for x in range(0, 208, 16):
        c.rect(x, 118, x + 2, 400, (145, 135, 118, 255))
    c.rect(0, 396, 212, 404, (110, 100, 90, 255))
    # The shelf: a board with two rows of places.
    c.rect(6, 158, 202, 330, DARK_WOOD)
    c.rect(10, 162, 198, 326, (125, 85, 50, 255))
    for y in (236, 318):
        c.rect(10, y, 198, y + 6, DARK_WOOD)
    c.sign(104, 142, "AVIATOR'S SHELF")


def plane(c):
    """The aviator's silver monoplane facing right: its wing above the
    fuselage, the open cockpit behind the wing, the framed sign spot on the
    side under the wing."""
    # The tail: fin and stabiliser.
    c.polygon([(242, 306), (226, 236), (264, 242), (300, 304)], DARK_SILVER)
    c.rect(218, 330, 310, 338, DARK_SILVER)
    # The fuselage, from the tail to the engine, then the cowling.
    c.polygon([(240, 304), (640, 290), (640, 372), (240, 342)], SILVER)
    for x in range(300, 640, 68):
        c.line(x, 300, x, 360, 1, DARK_SILVER)
    c.polygon([(640, 290), (680, 298), (690, 310), (690, 352), (680, 366), (640, 372)], STEEL)
    # The propeller and its spinner.
    c.rect(696, 262, 704, 402, (80, 60, 40, 255))
    c.ellipse(698, 331, 12, 14, (180, 40, 40, 255))
    # The wing on its struts.
    c.line(456, 288, 470, 364, 3, STEEL)
    c.line(628, 288, 614, 366, 3, STEEL)
    c.polygon([(430, 272), (668, 266), (672, 282), (434, 288)], (185, 190, 200, 255))
    c.rect(434, 286, 672, 289, DARK_SILVER)
    # The open cockpit behind the wing, with its windscreen.
    c.ellipse(404, 300, 26, 6, (50, 50, 58, 255))
    c.polygon([(428, 298), (434, 280), (438, 298)], (170, 210, 235, 255))
    # The undercarriage and the tail skid.
    c.line(520, 370, 496, 424, 5, STEEL)
    c.line(580, 370, 504, 424, 4, STEEL)
    c.ellipse(500, 428, 24, 24, (40, 40, 44, 255))
    c.ellipse(500, 428, 9, 9, STEEL)
    c.line(252, 340, 246, 366, 3, STEEL)
    # Where the sign goes: a dashed frame on the side.
    x, y, w, h = SIGN_SPOT
    c.dashed_frame(x, y, x + w, y + h, INK, dash=6)
    c.text(x + (w - label_size("SIGN GOES HERE")[0]) // 2, y + h // 2 - 3, "SIGN GOES HERE", INK)
    c.sign(340, 350, "ORLWICK'S PLANE")


def background():
    c = Canvas(800, 600)
    for y in range(0, 330):
        t = y / 330
        c.rect(0, y, 800, y + 1, (int(110 + 90 * t), int(165 + 60 * t), int(225 + 25 * t), 255))
    # Clouds, far hills, the airfield's grass and its runway.
    for cx, cy in ((360, 130), (520, 100), (720, 170)):
        for dx, r in ((-26, 16), (0, 22), (26, 16)):
            c.ellipse(cx + dx, cy, r, r * 0.7, (250, 252, 255, 255))
    c.polygon([(250, 330), (420, 270), (560, 310), (680, 262), (800, 300), (800, 330)], (120, 160, 110, 255))
    c.rect(0, 330, 800, 600, (110, 175, 80, 255))
    for y in range(340, 600, 18):
        for x in range((y // 18) % 2 * 30, 800, 60):
            c.rect(x, y, x + 10, y + 2, (95, 155, 68, 255))
    c.rect(0, 578, 800, 600, (140, 140, 135, 255))
    for x in range(10, 800, 60):
        c.rect(x, 587, x + 30, 591, (240, 240, 235, 255))
    hangar(c)
    # The windsock on its pole.
    c.rect(770, 180, 774, 330, STEEL)
    c.polygon([(774, 182), (800, 188), (800, 200), (774, 204)], (240, 120, 40, 255))
    plane(c)
    return c


# --- The task ---

def wrong_sign():
    """The wrong sign daubed over the spot."""
    x, y, w, h = SIGN_SPOT
    c = Canvas(w, h)
    c.rect(0, 0, w, h, WRONG_RED)
    for i in range(0, w, 23):
        c.ellipse(i + 6, h - 2, 6, 4, WRONG_RED)
    c.centred_text(h // 2, "WRONG SIGN", WRONG_YELLOW, 2)
    return c


def correct_sign():
    """The plane's own sign: its owner's name between two stars."""
    x, y, w, h = SIGN_SPOT
    c = Canvas(w, h)
    c.rect(0, 0, w, h, (245, 245, 250, 255))
    c.rect(0, 0, w, 3, SIGN_BLUE)
    c.rect(0, h - 3, w, h, SIGN_BLUE)
    c.centred_text(h // 2, "ORLWICK", SIGN_BLUE, 2)
    for sx in (12, w - 12):
        star(c, sx, h // 2, 8, SIGN_BLUE)
    return c


def star(c, cx, cy, r, colour):
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        radius = r if i % 2 == 0 else r * 0.45
        points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    c.polygon(points, colour)


def stencil(w, h, label):
    """A sheet of card with the sign's letters cut out: the plane shows
    through them."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, (150, 115, 60, 255))
    c.rect(2, 2, w - 2, h - 2, CARDBOARD)
    c.centred_text(h // 2, "ORLWICK", CLEAR, 2 if w > 100 else 1)
    c.text(4, 4, label, INK)
    return c


def mask_on_plane():
    x, y, w, h = SIGN_SPOT
    return stencil(w + 2 * MASK_MARGIN, h + 2 * MASK_MARGIN, "MASK")


def mask(c, x, y):
    c.paste(stencil(60, 30, ""), x, y)


def rag(c, x, y):
    c.polygon([(x + 4, y + 10), (x + 30, y + 2), (x + 52, y + 12), (x + 46, y + 30), (x + 14, y + 32)], RAG_CLOTH)
    c.line(x + 10, y + 14, x + 44, y + 18, 2, (200, 185, 150, 255))
    c.line(x + 16, y + 24, x + 40, y + 26, 2, (200, 185, 150, 255))


def rag_with_thinner(c, x, y):
    """The rag soaked with thinner, dripping: the rag's picture at the
    cursor."""
    rag(c, x, y)
    c.ellipse(x + 28, y + 18, 14, 8, THINNER_BLUE)
    for dx in (16, 30, 40):
        c.ellipse(x + dx, y + 36, 2, 3, THINNER_BLUE)


def thinner(c, x, y):
    c.rect(x + 10, y + 14, x + 34, y + 44, THINNER_BLUE)
    c.rect(x + 16, y + 4, x + 28, y + 14, THINNER_BLUE)
    c.rect(x + 15, y, x + 29, y + 5, (40, 40, 46, 255))
    c.rect(x + 12, y + 22, x + 32, y + 34, (250, 250, 250, 255))
    c.polygon([(x + 22, y + 24), (x + 26, y + 31), (x + 18, y + 31)], WRONG_RED)


def spray(c, x, y):
    c.rect(x + 8, y + 12, x + 28, y + 48, SIGN_BLUE)
    c.ellipse(x + 18, y + 12, 10, 4, SIGN_BLUE)
    c.rect(x + 13, y + 2, x + 23, y + 10, (200, 200, 205, 255))
    c.rect(x + 23, y + 4, x + 30, y + 7, (40, 40, 46, 255))
    c.rect(x + 8, y + 24, x + 28, y + 32, (250, 250, 250, 255))
    for dx, dy in ((34, 2), (37, 6), (34, 9)):
        c.ellipse(x + dx, y + dy, 1.5, 1.5, SIGN_BLUE)


# --- The improper items ---

def drone(c, x, y):
    c.rect(x + 18, y + 10, x + 38, y + 22, (60, 60, 70, 255))
    for px in (x + 8, x + 48):
        c.line(px, y + 14, x + 28, y + 16, 3, (60, 60, 70, 255))
        c.rect(px - 8, y + 4, px + 8, y + 6, (30, 30, 30, 255))
    c.ellipse(x + 28, y + 24, 4, 3, (40, 120, 220, 255))


def tablet(c, x, y):
    c.rect(x + 4, y, x + 48, y + 34, (30, 30, 36, 255))
    c.rect(x + 7, y + 3, x + 45, y + 29, (100, 200, 150, 255))
    c.ellipse(x + 26, y + 31, 1.5, 1.5, (200, 200, 200, 255))


def scooter(c, x, y):
    c.line(x + 10, y + 30, x + 52, y + 30, 4, (40, 200, 210, 255))
    c.line(x + 50, y + 30, x + 44, y + 2, 3, (60, 60, 70, 255))
    c.rect(x + 38, y, x + 52, y + 3, (60, 60, 70, 255))
    c.ellipse(x + 10, y + 34, 5, 5, (30, 30, 30, 255))
    c.ellipse(x + 52, y + 34, 5, 5, (30, 30, 30, 255))


def gps(c, x, y):
    c.rect(x + 6, y + 4, x + 46, y + 32, (50, 50, 56, 255))
    c.rect(x + 9, y + 7, x + 43, y + 28, (170, 220, 120, 255))
    c.line(x + 12, y + 24, x + 26, y + 12, 2, (220, 80, 60, 255))
    c.line(x + 26, y + 12, x + 40, y + 18, 2, (220, 80, 60, 255))
    c.ellipse(x + 40, y + 18, 2.5, 2.5, (40, 90, 200, 255))


def energy_drink(c, x, y):
    c.rect(x + 10, y + 4, x + 28, y + 38, (30, 30, 30, 255))
    c.ellipse(x + 19, y + 4, 9, 3, (190, 190, 200, 255))
    c.polygon([(x + 21, y + 10), (x + 14, y + 22), (x + 19, y + 22), (x + 16, y + 32), (x + 24, y + 18),
               (x + 19, y + 18)], (120, 240, 60, 255))


def smartwatch(c, x, y):
    c.rect(x + 16, y, x + 30, y + 40, (40, 40, 46, 255))
    c.rect(x + 10, y + 10, x + 36, y + 30, (40, 40, 46, 255))
    c.rect(x + 13, y + 13, x + 33, y + 27, (250, 150, 40, 255))
    c.text(x + 14, y + 17, "12", INK)


IMPROPER_ITEMS = {
    "imp_orlwick_drone": (56, 28, "DRONE", drone),
    "imp_orlwick_tablet": (52, 34, "TABLET", tablet),
    "imp_orlwick_scooter": (60, 40, "E-SCOOTER", scooter),
    "imp_orlwick_gps": (52, 36, "GPS", gps),
    "imp_orlwick_energy_drink": (38, 40, "ENERGY DRINK", energy_drink),
    "imp_orlwick_smartwatch": (46, 40, "SMARTWATCH", smartwatch),
}


# --- The misplaced things of the far visit ---

def goggles(c, x, y):
    c.rect(x + 2, y + 10, x + 50, y + 14, (120, 80, 40, 255))
    for cx in (x + 16, x + 36):
        c.ellipse(cx, y + 12, 10, 9, (120, 80, 40, 255))
        c.ellipse(cx, y + 12, 7, 6, (150, 210, 230, 255))


def flying_cap(c, x, y):
    c.dome(x + 24, y + 24, 20, 20, (110, 70, 40, 255))
    c.rect(x + 6, y + 22, x + 14, y + 36, (110, 70, 40, 255))
    c.rect(x + 34, y + 22, x + 42, y + 36, (110, 70, 40, 255))
    c.rect(x + 10, y + 12, x + 38, y + 16, (150, 100, 60, 255))


def chart(c, x, y):
    c.polygon([(x + 2, y + 4), (x + 18, y), (x + 34, y + 4), (x + 50, y), (x + 50, y + 30), (x + 34, y + 34),
               (x + 18, y + 30), (x + 2, y + 34)], (240, 230, 190, 255))
    c.line(x + 8, y + 24, x + 44, y + 8, 2, WRONG_RED)
    c.ellipse(x + 12, y + 12, 5, 4, (120, 180, 110, 255))


def compass(c, x, y):
    c.ellipse(x + 20, y + 18, 17, 17, (205, 165, 60, 255))
    c.ellipse(x + 20, y + 18, 13, 13, (245, 235, 200, 255))
    c.polygon([(x + 20, y + 7), (x + 23, y + 18), (x + 17, y + 18)], WRONG_RED)
    c.polygon([(x + 17, y + 18), (x + 23, y + 18), (x + 20, y + 29)], (60, 60, 66, 255))


def scarf(c, x, y):
    c.polygon([(x + 2, y + 6), (x + 46, y + 2), (x + 48, y + 12), (x + 4, y + 16)], (245, 245, 245, 255))
    c.polygon([(x + 34, y + 8), (x + 46, y + 10), (x + 40, y + 36), (x + 30, y + 34)], (245, 245, 245, 255))
    c.rect(x + 31, y + 28, x + 41, y + 31, WRONG_RED)


HIDDEN_ITEMS = hidden_items({
    "orlwick_goggles": (52, 24, goggles),
    "orlwick_cap": (48, 36, flying_cap),
    "orlwick_chart": (52, 34, chart),
    "orlwick_compass": (40, 36, compass),
    "orlwick_scarf": (50, 36, scarf),
})


# --- The child's rescue ---

def ladder(c, x, y):
    """A step ladder lying on the grass."""
    c.rect(x + 2, y + 2, x + 78, y + 6, WOOD)
    c.rect(x + 2, y + 18, x + 78, y + 22, WOOD)
    for rx in range(x + 6, x + 78, 12):
        c.rect(rx, y + 6, rx + 4, y + 18, DARK_WOOD)


def main():
    art = SceneArt("charles_orlwick")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)
    art.write(wrong_sign(), "sign_wrong.png")
    art.write(correct_sign(), "sign_correct.png")
    art.write(mask_on_plane(), "mask_on_plane.png")
    art.item("rag", 54, 34, "RAG", rag)
    art.write(drawn(54, 40, rag_with_thinner), "rag_hud.png")
    art.item("thinner", 44, 44, "THINNER", thinner)
    art.write(drawn(44, 44, thinner), "thinner_hud.png")
    art.item("mask", 60, 30, "MASK", mask)
    art.write(drawn(60, 30, mask), "mask_hud.png")
    art.item("spray", 40, 48, "SPRAY CAN", spray)
    art.write(drawn(40, 48, spray), "spray_hud.png")
    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()
    art.write(labelled(80, 24, "LADDER", ladder), "ladder.png")
    art.write(drawn(80, 24, ladder), "ladder_hud.png")


if __name__ == "__main__":
    main()
