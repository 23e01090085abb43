#!/usr/bin/env python3
"""Writes the placeholder art of the note minigame of Marvenholt's apartment
under data/assets/minigames/marvenholts_fifth/images/: the composer's music
desk (the background: a sheet of music with an empty staff and the stand of
a glockenspiel), the glockenspiel's seven bars released and struck, each a
bar of its own length and colour with its note's name, the note symbols
that the played row puts on the staff, the two buttons released and
pressed, and the frame of the status line.
minigames/marvenholts_fifth/description.lua places all of it, with the
positions below.

Flat colours on transparent ground; the note symbols are white, so that the
row tints them black or red.

Run from anywhere: python3 tools/make_marvenholts_fifth_samples.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import CLEAR, INK, PLAQUE, Canvas, SceneArt  # noqa: E402
from pixel_font import label_size  # noqa: E402

WALL = (70, 45, 40, 255)
WALL_SEAM = (55, 35, 30, 255)
PAPER = (245, 238, 215, 255)
STAFF = (60, 55, 50, 255)
WOOD = (140, 95, 55, 255)
DARK_WOOD = (95, 62, 35, 255)
FELT = (150, 40, 40, 255)
WHITE = (255, 255, 255, 255)
BUTTON = (200, 170, 90, 255)
BUTTON_PRESSED = (150, 120, 60, 255)

# The staff: five lines from the top one down, 16 pixels apart.
STAFF_LEFT, STAFF_RIGHT = 90, 710
STAFF_TOP = 150
LINE_STEP = 16
BOTTOM_LINE = STAFF_TOP + 4 * LINE_STEP

# The keys: name, colour, and the height of the note on the staff (half
# steps of a line's spacing above the bottom line, E4; C4 sits on a ledger
# line below the staff).
KEYS = [
    ("c", (220, 60, 50, 255), -2),
    ("d", (235, 135, 40, 255), -1),
    ("e", (235, 200, 40, 255), 0),
    ("f", (90, 170, 70, 255), 1),
    ("g", (50, 160, 160, 255), 2),
    ("a", (60, 100, 200, 255), 3),
    ("b", (140, 80, 190, 255), 4),
]

# The bars stand side by side, each shorter than the one before it, their
# middles on one line across the stand.
BAR_LEFT = 115
BAR_PITCH = 82
BAR_WIDTH = 70
BAR_MIDDLE = 400
FIRST_BAR_HEIGHT = 230
BAR_SHORTENING = 14
# A struck bar sinks a little.
STRUCK_DROP = 3

# The note symbols: each picture has the note head in its middle, so that
# the picture's centre stands at the note's height; the symbols lie in a
# row along the staff, the first at FIRST_NOTE_X, the next NOTE_STEP on.
NOTE_W, NOTE_H = 24, 64
FIRST_NOTE_X = 170
NOTE_STEP = 60

BUTTON_SIZE = (250, 44)
PLAY_AGAIN = (110, 534)
TIME_MACHINE = (440, 534)
STATUS = (150, 236, 500, 34)


def note_y(step):
    """The centre of a note head that many half line steps above the
    bottom line."""
    return BOTTOM_LINE - step * LINE_STEP // 2


def bar_box(index):
    """Left, top, width and height of a key's bar as released."""
    h = FIRST_BAR_HEIGHT - BAR_SHORTENING * index
    return BAR_LEFT + BAR_PITCH * index, BAR_MIDDLE - h // 2, BAR_WIDTH, h


def treble_clef(c, x, y):
    """A stylised clef: a spiral of rings on a stroke."""
    c.line(x + 14, y - 10, x + 14, y + 76, 3, STAFF)
    c.ring(x + 14, y + 48, 14, 3, STAFF)
    c.ring(x + 16, y + 14, 9, 3, STAFF)
    c.ellipse(x + 10, y + 74, 4, 4, STAFF)


def background():
    c = Canvas(800, 600)
    c.planks(0, 0, 800, 600, WALL, WALL_SEAM, 40)
    c.centred_text(40, "MARVENHOLT'S FIFTH", PAPER, 3)
    c.centred_text(78, "PLAY THE MELODY BACK ON THE GLOCKENSPIEL", PAPER)
    # The sheet of music and its staff.
    c.rect(STAFF_LEFT - 20, STAFF_TOP - 46, STAFF_RIGHT + 20, BOTTOM_LINE + 44, PAPER)
    for line in range(5):
        y = STAFF_TOP + line * LINE_STEP
        c.rect(STAFF_LEFT, y, STAFF_RIGHT, y + 2, STAFF)
    c.rect(STAFF_RIGHT - 2, STAFF_TOP, STAFF_RIGHT, BOTTOM_LINE + 2, STAFF)
    treble_clef(c, STAFF_LEFT + 6, STAFF_TOP - 8)
    # The glockenspiel's stand: a wooden case, and two felt rails the bars
    # lie on.
    right = BAR_LEFT + BAR_PITCH * (len(KEYS) - 1) + BAR_WIDTH
    c.polygon([(BAR_LEFT - 30, BAR_MIDDLE - FIRST_BAR_HEIGHT // 2 - 16),
               (right + 30, BAR_MIDDLE - bar_box(len(KEYS) - 1)[3] // 2 - 16),
               (right + 30, BAR_MIDDLE + bar_box(len(KEYS) - 1)[3] // 2 + 16),
               (BAR_LEFT - 30, BAR_MIDDLE + FIRST_BAR_HEIGHT // 2 + 16)], DARK_WOOD)
    for offset in (-50, 50):
        c.rect(BAR_LEFT - 20, BAR_MIDDLE + offset - 4, right + 20, BAR_MIDDLE + offset + 4, FELT)
    return c


def bar(index, struck):
    """A key's bar: its colour (darker when struck), two pins, and its
    note's name on a plaque."""
    name, colour, _ = KEYS[index]
    _, _, w, h = bar_box(index)
    c = Canvas(w, h + STRUCK_DROP)
    top = STRUCK_DROP if struck else 0
    face = tuple(v * 2 // 3 for v in colour[:3]) + (255,) if struck else colour
    c.rect(0, top, w, top + h, INK)
    c.rect(2, top + 2, w - 2, top + h - 2, face)
    for offset in (-50, 50):
        c.ellipse(w / 2, top + h / 2 + offset, 4, 4, (200, 200, 205, 255))
    words = name.upper()
    tw, th = label_size(words, 3)
    left, label_top = (w - tw) // 2, top + h // 2 - th // 2
    c.rect(left - 4, label_top - 4, left + tw + 4, label_top + th + 4, PLAQUE)
    c.text(left, label_top, words, INK, 3)
    return c


def note_symbol(step):
    """A crotchet in white: the head in the picture's middle, the stem up
    from its right side; a ledger line through the head below the staff."""
    c = Canvas(NOTE_W, NOTE_H)
    cy = NOTE_H // 2
    c.ellipse(NOTE_W / 2, cy, 8, 6, WHITE)
    c.rect(NOTE_W // 2 + 6, 4, NOTE_W // 2 + 8, cy, WHITE)
    if step <= -2:
        c.rect(0, cy - 1, NOTE_W, cy + 1, WHITE)
    return c


def button(label, pressed):
    w, h = BUTTON_SIZE
    c = Canvas(w, h)
    c.rect(0, 0, w, h, INK)
    c.rect(3, 3, w - 3, h - 3, BUTTON_PRESSED if pressed else BUTTON)
    tw, th = label_size(label)
    c.text((w - tw) // 2, (h - th) // 2 + (2 if pressed else 0), label, INK)
    return c


def status_frame():
    w, h = STATUS[2], STATUS[3]
    c = Canvas(w, h)
    c.rect(0, 0, w, h, (40, 30, 25, 255))
    c.rect(2, 2, w - 2, h - 2, (90, 70, 55, 255))
    return c


def main():
    art = SceneArt(os.path.join("minigames", "marvenholts_fifth", "images"))
    art.write(background(), "bg.png")
    for index, (name, _, step) in enumerate(KEYS):
        art.write(bar(index, False), "key_%s_up.png" % name)
        art.write(bar(index, True), "key_%s_down.png" % name)
        art.write(note_symbol(step), "note_%s.png" % name)
    art.write(button("PLAY THE MELODY AGAIN", False), "button_play_again.png")
    art.write(button("PLAY THE MELODY AGAIN", True), "button_play_again_down.png")
    art.write(button("BACK TO THE TIME MACHINE", False), "button_time_machine.png")
    art.write(button("BACK TO THE TIME MACHINE", True), "button_time_machine_down.png")
    art.write(status_frame(), "status_frame.png")
    # Where the description places them.
    for index, (name, _, step) in enumerate(KEYS):
        x, y, w, h = bar_box(index)
        print("key %s at (%d, %d), %d x %d; note at (%d, %d)" % (
            name, x, y, w, h, FIRST_NOTE_X + NOTE_STEP * index - NOTE_W // 2, note_y(step) - NOTE_H // 2))


if __name__ == "__main__":
    main()
