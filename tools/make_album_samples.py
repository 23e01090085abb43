#!/usr/bin/env python3
"""Writes the placeholder art of the album and of the two cinematics:

data/assets/album/images/
  background.png                the album: a leather cover holding a cream
                                page with the title and 21 empty frames
  portraits.png                 every scene's two portraits in one
                                picture, 100 x 150 each, in the order of
                                the scenes: the rescued children (a smiling
                                child before the scene's colours) in rows
                                0 to 2, seven to a row, their silhouettes
                                (the child's dark shape only) in rows 3 to
                                5; each with the scene's name below. One
                                picture rather than 42 keeps the album's
                                opening quick: each texture takes a square
                                of a power of two.
  back.png, back_click.png, back_over.png
                                the plate of the album's one button, as it
                                stands, pressed and under the pointer
  back_caption.png, continue_caption.png
                                its two words, laid over the plate
data/assets/cinematics/images/
  intro_N.png, outro_N.png      the slides, 800 x 600, each a simple
                                picture with its words on it; the slides
                                that have no voice say "CLICK TO GO ON"
data/assets/cinematics/intro.swf
                                an empty movie (a black stage, one frame):
                                the intro names a movie as well as its
                                slides, and this system, having no player,
                                shows the slides

The scenes are those of data/assets/time_scan/scenes.lua, the test
fixture's excepted. The descriptions that place them
(album/description.lua, cinematics/intro.lua and outro.lua) are committed
beside them; the voices of the slides come from make_sound_samples.

Run from anywhere: python3 tools/make_album_samples.py
"""
import math
import os
import random
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixel_font import label_size  # noqa: E402
from scene_art import Canvas  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets")
ALBUM = os.path.join(ASSETS, "album", "images")
CINEMATICS = os.path.join(ASSETS, "cinematics")
SLIDES = os.path.join(CINEMATICS, "images")

CLEAR = (0, 0, 0, 0)
INK = (40, 30, 25, 255)
WHITE = (250, 248, 240, 255)
LEATHER = (110, 50, 35, 255)
LEATHER_DARK = (80, 35, 25, 255)
PAGE = (245, 235, 205, 255)
GOLD = (205, 165, 70, 255)
SHADOW = (55, 60, 75, 255)
SKIN = (245, 200, 160, 255)

# The album's frames: 7 columns of 3 rows, the top-left corner of each
# frame. album/description.lua places the pictures on the same grid.
COLUMNS = 7
GRID_LEFT, GRID_TOP = 29, 68
STEP_X, STEP_Y = 106, 152
FRAME_W, FRAME_H = 100, 150
PORTRAIT_H = 120
# The button: its plate's top-left corner and size.
BUTTON = (610, 545, 160, 40)


def scenes():
    """(index, display name) of the scenes in time_scan/scenes.lua."""
    with open(os.path.join(ASSETS, "time_scan", "scenes.lua")) as f:
        text = f.read()
    found = re.findall(r'name = "([a-z_]+)", index = (\d+), display_name = "([^"]*)"', text)
    return [(int(index), display) for name, index, display in found if name != "fixture_scene"]


def wrapped(words, width):
    """The words in lines that fit the width at scale 1."""
    lines, line = [], ""
    for word in words.upper().split():
        candidate = (line + " " + word).strip()
        if line and label_size(candidate)[0] > width:
            lines.append(line)
            line = word
        else:
            line = candidate
    return lines + [line] if line else lines


def hue(slot):
    """A bright colour of its own for each scene's place in the album,
    neighbours far apart on the colour wheel."""
    h = (slot * 8 % 21) / 21.0
    r, g, b = (0.5 + 0.5 * math.cos(2 * math.pi * (h + k / 3.0)) for k in range(3))
    return tuple(int(60 + 160 * c) for c in (r, g, b)) + (255,)


def lighter(colour, amount):
    return tuple(int(c + (255 - c) * amount) for c in colour[:3]) + (255,)


# --- The album ---

def name_strip(canvas, display):
    """The scene's name on the strip below the portrait."""
    canvas.rect(0, PORTRAIT_H, FRAME_W, FRAME_H, WHITE)
    lines = wrapped(display, FRAME_W - 6)[:2]
    top = PORTRAIT_H + (FRAME_H - PORTRAIT_H - len(lines) * 9 + 2) // 2
    for i, line in enumerate(lines):
        canvas.text((FRAME_W - label_size(line)[0]) // 2, top + 9 * i, line, INK)


def child_shape(canvas, colour, face, shirt=None, hair=None):
    """A child from the shoulders up, filling the portrait."""
    cx = FRAME_W // 2
    canvas.dome(cx, PORTRAIT_H, 40, 42, shirt or colour)
    canvas.ellipse(cx, 52, 24, 27, colour)
    if hair:
        canvas.dome(cx, 44, 26, 22, hair)
    if face:
        canvas.ellipse(cx - 9, 54, 3, 3, INK)
        canvas.ellipse(cx + 9, 54, 3, 3, INK)
        canvas.line(cx - 8, 66, cx, 70, 2, INK)
        canvas.line(cx, 70, cx + 8, 66, 2, INK)


def picture(slot, display):
    c = Canvas(FRAME_W, FRAME_H, lighter(hue(slot), 0.35))
    colour = hue(slot)
    # The scene's colours: stripes of light behind the child.
    for k in range(0, FRAME_W + PORTRAIT_H, 24):
        c.line(k, 0, k - PORTRAIT_H, PORTRAIT_H, 8, lighter(colour, 0.6))
    hair = [(90, 55, 30, 255), (230, 190, 90, 255), (40, 30, 25, 255), (170, 70, 30, 255)][slot % 4]
    child_shape(c, SKIN, True, shirt=colour, hair=hair)
    name_strip(c, display)
    frame(c, GOLD)
    return c


def silhouette(display):
    c = Canvas(FRAME_W, FRAME_H, (200, 200, 205, 255))
    child_shape(c, SHADOW, False)
    name_strip(c, display)
    frame(c, (150, 150, 160, 255))
    return c


def frame(canvas, colour):
    for edge in ((0, 0, FRAME_W, 3), (0, FRAME_H - 3, FRAME_W, FRAME_H), (0, 0, 3, FRAME_H),
                 (FRAME_W - 3, 0, FRAME_W, FRAME_H)):
        canvas.rect(*edge, colour)


def background():
    c = Canvas(800, 600, LEATHER)
    c.rect(6, 6, 794, 594, LEATHER_DARK)
    c.rect(12, 12, 788, 588, LEATHER)
    c.rect(18, 18, 782, 535, PAGE)
    c.rect(18, 18, 782, 20, GOLD)
    c.rect(18, 533, 782, 535, GOLD)
    c.centred_text(44, "ALBUM", INK, 4)
    c.text(30, 558, "THE CHILDREN YOU RESCUED", GOLD, 2)
    for slot in range(COLUMNS * 3):
        x = GRID_LEFT + slot % COLUMNS * STEP_X
        y = GRID_TOP + slot // COLUMNS * STEP_Y
        c.rect(x - 2, y - 2, x + FRAME_W + 2, y + FRAME_H + 2, (215, 200, 165, 255))
    return c


def plate(fill, edge):
    w, h = BUTTON[2], BUTTON[3]
    c = Canvas(w, h)
    c.rect(4, 0, w - 4, h, edge)
    c.rect(0, 4, w, h - 4, edge)
    c.rect(6, 3, w - 6, h - 3, fill)
    c.rect(3, 6, w - 3, h - 6, fill)
    return c


def caption(words):
    c = Canvas(BUTTON[2], BUTTON[3])
    c.centred_text(BUTTON[3] // 2, words, WHITE, 3)
    return c


# --- The cinematics ---

def sky(top, bottom):
    c = Canvas(800, 600)
    for y in range(600):
        t = y / 599.0
        colour = tuple(int(a + (b - a) * t) for a, b in zip(top[:3], bottom[:3])) + (255,)
        c.pixels[y] = [colour] * 800
    return c


def stars(c, count, seed):
    """Stars over the sky, the same on every run."""
    place = random.Random(seed)
    for _ in range(count):
        x, y = place.randrange(797), place.randrange(370)
        c.rect(x, y, x + 2, y + 2, WHITE)


def machine(c, x, y, glow=False):
    """The time machine: a brass cabinet with a porthole and a red button."""
    c.rect(x, y, x + 220, y + 170, (150, 110, 50, 255))
    c.rect(x + 8, y + 8, x + 212, y + 162, GOLD)
    c.ellipse(x + 110, y + 75, 52, 52, (90, 70, 40, 255))
    c.ellipse(x + 110, y + 75, 44, 44, (120, 180, 240, 255) if glow else (30, 40, 70, 255))
    c.ellipse(x + 180, y + 140, 12, 12, (200, 40, 40, 255))


def vortex(c, cx, cy):
    for k in range(120):
        a = k * 0.26
        r = 8 + k * 1.6
        c.ellipse(cx + r * math.cos(a), cy + r * math.sin(a), 6, 6, (170, 120, 255, 255))


def kid(c, x, y, coat):
    c.ellipse(x + 20, y + 12, 11, 11, SKIN)
    c.rect(x + 8, y + 24, x + 32, y + 52, coat)
    c.rect(x + 10, y + 52, x + 17, y + 66, (50, 50, 90, 255))
    c.rect(x + 23, y + 52, x + 30, y + 66, (50, 50, 90, 255))


COATS = [(220, 60, 60, 255), (60, 140, 220, 255), (240, 170, 40, 255), (80, 180, 90, 255), (180, 80, 200, 255)]


def words_panel(c, lines, scale=3):
    """The slide's words on a dark band at the bottom."""
    c.rect(0, 430, 800, 600, (20, 20, 30, 255))
    for i, line in enumerate(lines):
        c.centred_text(470 + i * 36, line, WHITE, scale)


def click_hint(c):
    c.text(800 - label_size("CLICK TO GO ON", 2)[0] - 16, 576, "CLICK TO GO ON", GOLD, 2)


def intro_slides():
    one = sky((10, 15, 45), (60, 50, 90))
    stars(one, 60, 1)
    one.rect(0, 380, 800, 430, (60, 45, 35, 255))
    machine(one, 290, 210)
    words_panel(one, ["LONG AGO GRANDPA BUMBERTON", "BUILT A TIME MACHINE."])

    two = sky((25, 20, 50), (80, 40, 110))
    vortex(two, 400, 220)
    two.line(120, 40, 170, 140, 6, (255, 240, 120, 255))
    two.line(170, 140, 140, 150, 6, (255, 240, 120, 255))
    two.line(140, 150, 200, 260, 6, (255, 240, 120, 255))
    words_panel(two, ["ONE STORMY NIGHT IT WHIRLED", "TO LIFE ALL BY ITSELF!"])

    three = sky((40, 30, 70), (120, 90, 140))
    vortex(three, 400, 210)
    for k, (x, y) in enumerate([(80, 60), (640, 80), (150, 280), (560, 300), (360, 40)]):
        kid(three, x, y, COATS[k])
    words_panel(three, ["THE CHILDREN WERE SCATTERED", "ACROSS TIME."])
    click_hint(three)

    four = sky((120, 170, 220), (230, 220, 190))
    four.rect(0, 380, 800, 430, (110, 160, 80, 255))
    machine(four, 60, 210, glow=True)
    four.line(300, 300, 520, 300, 10, (200, 40, 40, 255))
    four.polygon([(520, 275), (570, 300), (520, 325)], (200, 40, 40, 255))
    kid(four, 620, 312, COATS[0])
    words_panel(four, ["TRAVEL THROUGH TIME AND", "BRING EVERY CHILD HOME!"])
    click_hint(four)
    return [one, two, three, four]


def outro_slides():
    one = sky((140, 190, 240), (250, 230, 180))
    one.ellipse(660, 100, 50, 50, (255, 220, 80, 255))
    one.rect(0, 360, 800, 430, (110, 160, 80, 255))
    for k in range(5):
        kid(one, 170 + k * 100, 290, COATS[k])
    words_panel(one, ["EVERY CHILD IS HOME AGAIN!"])

    two = sky((30, 40, 80), (90, 80, 130))
    stars(two, 60, 2)
    machine(two, 290, 200, glow=True)
    words_panel(two, ["THE TIME LINE IS WHOLE AND", "GRANDPA IS PROUD OF YOU."])
    click_hint(two)

    three = Canvas(800, 600, (10, 10, 20, 255))
    three.centred_text(260, "THE END", GOLD, 8)
    three.centred_text(360, "THANK YOU FOR PLAYING", WHITE, 3)
    click_hint(three)
    return [one, two, three]


def empty_movie():
    """An uncompressed SWF: an 800 x 600 black stage at 12 frames a second,
    one empty frame."""
    bits = 15
    fields = [0, 800 * 20, 0, 600 * 20]
    value = bits
    for f in fields:
        value = (value << bits) | f
    total = 5 + 4 * bits
    pad = (8 - total % 8) % 8
    rect = (value << pad).to_bytes((total + pad) // 8, "big")
    tags = struct.pack("<H", (9 << 6) | 3) + b"\x00\x00\x00"  # SetBackgroundColor: black
    tags += struct.pack("<H", 1 << 6)  # ShowFrame
    tags += struct.pack("<H", 0)  # End
    body = rect + struct.pack("<HH", 12 << 8, 1) + tags
    return b"FWS" + bytes([6]) + struct.pack("<I", 8 + len(body)) + body


def main():
    os.makedirs(ALBUM, exist_ok=True)
    os.makedirs(SLIDES, exist_ok=True)
    background().save(os.path.join(ALBUM, "background.png"))
    portraits = Canvas(COLUMNS * FRAME_W, 6 * FRAME_H)
    for slot, (_, display) in enumerate(scenes()):
        x, y = slot % COLUMNS * FRAME_W, slot // COLUMNS * FRAME_H
        portraits.paste(picture(slot, display), x, y)
        portraits.paste(silhouette(display), x, y + 3 * FRAME_H)
    portraits.save(os.path.join(ALBUM, "portraits.png"))
    plate((150, 60, 40, 255), GOLD).save(os.path.join(ALBUM, "back.png"))
    plate((110, 40, 30, 255), GOLD).save(os.path.join(ALBUM, "back_click.png"))
    plate((185, 85, 55, 255), (240, 210, 120, 255)).save(os.path.join(ALBUM, "back_over.png"))
    caption("BACK").save(os.path.join(ALBUM, "back_caption.png"))
    caption("CONTINUE").save(os.path.join(ALBUM, "continue_caption.png"))
    for name, slides in (("intro", intro_slides()), ("outro", outro_slides())):
        for n, slide in enumerate(slides, 1):
            slide.save(os.path.join(SLIDES, "%s_%d.png" % (name, n)))
    with open(os.path.join(CINEMATICS, "intro.swf"), "wb") as f:
        f.write(empty_movie())


if __name__ == "__main__":
    main()
