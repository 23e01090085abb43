#!/usr/bin/env python3
"""Writes the placeholder art of the Quillmark scene under
data/assets/quillmark/: the printer's workshop (the background: the paper
cupboard where the child hides, the printer's shelf, a window and the
shop's sign); the printing press without its pole, with it, and printing
(a flip-book of eight frames: the bar pulled, the platen down on a sheet,
up again with the sheet printed); the pole's bar, handle and plug, the
four blank papers and the type frame lying about, with their HUD
silhouettes and pictures at the cursor (the assembled pole's among them);
the wrong and the good poster; the improper items, the gadget part and the
misplaced things of the first two visits with their names on them, and the
child with what finds and rescues it. quillmark/description.lua places all
of it.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

Run from anywhere: python3 tools/make_quillmark_samples.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import CLEAR, INK, PLAQUE, Canvas, SceneArt, drawn, hidden_items, labelled, shadowed  # noqa: E402
from pixel_font import label_size  # noqa: E402

# Its number in time_scan/scenes.lua.
SCENE_NUMBER = 13

WALL = (215, 195, 160, 255)
WAINSCOT = (150, 105, 65, 255)
FLOOR = (140, 95, 55, 255)
FLOOR_SEAM = (110, 72, 40, 255)
WOOD = (130, 85, 45, 255)
DARK_WOOD = (85, 55, 30, 255)
LIGHT_WOOD = (185, 140, 85, 255)
IRON = (90, 95, 105, 255)
DARK_IRON = (55, 58, 66, 255)
BRASS = (200, 160, 60, 255)
PAPER = (250, 250, 242, 255)
PAPER_EDGE = (190, 185, 170, 255)
HANDLE_RED = (190, 45, 40, 255)
PARCHMENT = (240, 228, 190, 255)
WRONG_RED = (200, 40, 40, 255)
GOOD_GREEN = (40, 120, 60, 255)

# The press: where its pictures stand on the scene (left, top) and their
# size; the press, the press with its pole and every frame of the print
# cover the same box.
PRESS_AT = (290, 112)
PRESS_SIZE = (240, 300)
# The pole in the press: the bar from the screw to the right, the handle at
# its end (in the press picture's coordinates).
SCREW_X = 120
POLE_Y = 92
POLE_END = 226


# --- The scene ---

# The paper cupboard's left edge: close to the wall's end, so that the
# rescue's tutorial arrow, whose tip lands at x 21, points at its left door.
# The description's rescue target is the cupboard's doors.
CUPBOARD_X = 2


def cupboard(c):
    """The paper cupboard at the left, its doors ajar: the child's hideout."""
    def rect(x0, y0, x1, y1, colour):
        c.rect(CUPBOARD_X + x0, y0, CUPBOARD_X + x1, y1, colour)
    rect(0, 146, 158, 402, DARK_WOOD)
    rect(6, 170, 152, 396, WOOD)
    rect(77, 170, 81, 396, DARK_WOOD)
    for x0, x1 in ((12, 74), (84, 146)):
        rect(x0, 178, x1, 388, (145, 98, 55, 255))
        rect(x0 + 6, 186, x1 - 6, 270, (120, 80, 44, 255))
        rect(x0 + 6, 290, x1 - 6, 380, (120, 80, 44, 255))
    c.ellipse(CUPBOARD_X + 70, 282, 3, 3, BRASS)
    c.ellipse(CUPBOARD_X + 88, 282, 3, 3, BRASS)
    c.sign(CUPBOARD_X + 79, 152, "PAPER CUPBOARD")


def shelf(c):
    """The printer's shelf at the right: two rows of places."""
    c.rect(574, 118, 796, 332, DARK_WOOD)
    c.rect(580, 140, 790, 326, (120, 80, 45, 255))
    for y in (232, 320):
        c.rect(580, y, 790, y + 6, DARK_WOOD)
    c.sign(685, 124, "PRINTER'S SHELF")


def window(c):
    c.rect(200, 128, 284, 236, DARK_WOOD)
    c.rect(206, 134, 278, 230, (170, 210, 235, 255))
    c.rect(240, 134, 244, 230, DARK_WOOD)
    c.rect(206, 180, 278, 184, DARK_WOOD)
    c.rect(210, 150, 236, 160, (250, 252, 255, 255))


def background():
    c = Canvas(800, 600)
    c.rect(0, 0, 800, 330, WALL)
    for y in range(60, 330, 40):
        c.rect(0, y, 800, y + 1, (200, 180, 145, 255))
    c.rect(0, 330, 800, 400, WAINSCOT)
    for x in range(0, 800, 40):
        c.rect(x, 330, x + 2, 400, (120, 82, 50, 255))
    c.rect(0, 326, 800, 332, DARK_WOOD)
    c.planks(0, 400, 800, 600, FLOOR, FLOOR_SEAM, 28)
    c.sign(430, 72, "QUILLMARK'S PRINT SHOP")
    window(c)
    cupboard(c)
    shelf(c)
    return c


# --- The press ---

def press_picture(scene, pole=True, platen_drop=0, pull=0, sheet=None, caption="PRINTING PRESS"):
    """The wooden hand press on the scene's own ground (a full box, so that
    whichever of its pictures shows covers the others). Without its pole a
    dashed outline shows where the pole goes; `pull` lowers the bar's end
    as it is pulled, `platen_drop` the platen, and `sheet` is None, "blank"
    or "printed"."""
    x0, y0 = PRESS_AT
    w, h = PRESS_SIZE
    c = scene.cropped(x0, y0, w, h)
    # The feet, the cheeks, the head and the winter beam.
    c.rect(34, 262, 70, 272, DARK_WOOD)
    c.rect(170, 262, 206, 272, DARK_WOOD)
    c.rect(40, 20, 62, 266, WOOD)
    c.rect(178, 20, 200, 266, WOOD)
    c.rect(30, 18, 210, 48, DARK_WOOD)
    c.rect(30, 236, 210, 258, DARK_WOOD)
    # The screw down from the head, and the platen on its end.
    top = 120 + platen_drop
    c.rect(SCREW_X - 7, 48, SCREW_X + 7, top, IRON)
    for y in range(54, top, 8):
        c.rect(SCREW_X - 7, y, SCREW_X + 7, y + 2, DARK_IRON)
    c.rect(70, top, 170, top + 20, DARK_IRON)
    c.rect(74, top + 4, 166, top + 16, IRON)
    # The bed with its tympan, and the sheet on it.
    c.rect(40, 178, 200, 194, LIGHT_WOOD)
    c.rect(74, 170, 166, 180, (230, 225, 205, 255))
    if sheet:
        c.rect(84, 166, 156, 176, PAPER)
        if sheet == "printed":
            for x in range(90, 150, 10):
                c.rect(x, 169, x + 6, 173, INK)
    if pole:
        end_y = POLE_Y + pull
        c.line(SCREW_X, POLE_Y, POLE_END, end_y, 10, LIGHT_WOOD)
        c.ellipse(POLE_END, end_y, 9, 9, HANDLE_RED)
        c.rect(SCREW_X - 4, POLE_Y - 10, SCREW_X + 4, POLE_Y + 10, BRASS)
    else:
        c.dashed_frame(SCREW_X + 8, POLE_Y - 8, POLE_END + 10, POLE_Y + 9, INK, dash=5)
        c.text(SCREW_X + 24, POLE_Y - 3, "NO POLE", INK)
    tw, th = label_size(caption)
    c.rect((w - tw) // 2 - 4, 278, (w + tw) // 2 + 4, 278 + th + 4, PLAQUE)
    c.text((w - tw) // 2, 280, caption, INK)
    return c


# The print, frame by frame: the bar pulled down, the platen pressing the
# sheet, then both back with the sheet printed.
PRINT_FRAMES = [
    (0, 0, "blank"), (8, 12, "blank"), (16, 24, "blank"), (24, 36, "blank"),
    (24, 36, "printed"), (16, 24, "printed"), (8, 12, "printed"), (0, 0, "printed"),
]


# --- The task's things ---

def pole_bar(c, x, y):
    c.rect(x + 2, y + 4, x + 70, y + 12, LIGHT_WOOD)
    c.rect(x + 2, y + 4, x + 6, y + 12, DARK_WOOD)
    c.ellipse(x + 10, y + 8, 2, 2, DARK_WOOD)


def handle(c, x, y):
    c.rect(x + 12, y + 14, x + 18, y + 30, LIGHT_WOOD)
    c.ellipse(x + 15, y + 10, 10, 9, HANDLE_RED)


def plug(c, x, y):
    c.rect(x + 9, y + 8, x + 15, y + 26, BRASS)
    c.rect(x + 4, y + 2, x + 20, y + 8, BRASS)
    c.rect(x + 9, y + 22, x + 15, y + 24, (140, 105, 35, 255))


def press_pole(c, x, y):
    """The pole whole: the bar, the handle on its end, the plug through it."""
    c.rect(x + 2, y + 10, x + 72, y + 18, LIGHT_WOOD)
    c.ellipse(x + 76, y + 14, 9, 9, HANDLE_RED)
    c.rect(x + 6, y + 4, x + 12, y + 24, BRASS)


def paper(c, x, y):
    c.polygon([(x + 2, y + 2), (x + 26, y + 2), (x + 34, y + 10), (x + 34, y + 40), (x + 2, y + 40)], PAPER_EDGE)
    c.polygon([(x + 4, y + 4), (x + 25, y + 4), (x + 32, y + 11), (x + 32, y + 38), (x + 4, y + 38)], PAPER)
    c.polygon([(x + 25, y + 4), (x + 32, y + 11), (x + 25, y + 11)], PAPER_EDGE)


def paper_stack(c, x, y):
    for dy in (8, 4, 0):
        c.rect(x + 2 + dy, y + dy, x + 34 + dy, y + 30 + dy, PAPER_EDGE)
        c.rect(x + 3 + dy, y + 1 + dy, x + 33 + dy, y + 29 + dy, PAPER)


def type_frame(c, x, y):
    """The chase: an iron frame holding lines of type."""
    c.rect(x + 2, y + 2, x + 54, y + 40, DARK_IRON)
    c.rect(x + 6, y + 6, x + 50, y + 36, (170, 170, 175, 255))
    for row in range(4):
        for col in range(6):
            c.rect(x + 9 + col * 7, y + 9 + row * 7, x + 14 + col * 7, y + 14 + row * 7, DARK_IRON)


def poster(good):
    """A poster fresh from the press: the good one reads right, the wrong
    one is a jumble."""
    w, h = 280, 210
    c = Canvas(w, h)
    frame = GOOD_GREEN if good else WRONG_RED
    c.rect(0, 0, w, h, frame)
    c.rect(6, 6, w - 6, h - 6, PARCHMENT)
    if good:
        lines = [("QUILLMARK", 3), ("PRINTING HOUSE", 2), ("BOOKS AND BILLS", 2)]
        ink = INK
    else:
        lines = [("QIULMLARK", 3), ("PNRITIGN HSOUE", 2), ("BKOOS DAN BLISL", 2)]
        ink = WRONG_RED
    y = 24
    for words, scale in lines:
        c.centred_text(y + label_size(words, scale)[1] // 2, words, ink, scale)
        y += label_size(words, scale)[1] + 18
    name = "GOOD POSTER" if good else "WRONG POSTER"
    tw, th = label_size(name, 2)
    c.rect((w - tw) // 2 - 6, h - th - 24, (w + tw) // 2 + 6, h - 12, frame)
    c.text((w - tw) // 2, h - th - 18, name, (255, 255, 255, 255), 2)
    return c


# --- The improper items ---

def false_dollars(c, x, y):
    for dx, dy in ((8, 10), (4, 5), (0, 0)):
        c.rect(x + dx, y + dy, x + dx + 62, y + dy + 24, (60, 140, 70, 255))
        c.rect(x + dx + 2, y + dy + 2, x + dx + 60, y + dy + 22, (150, 210, 150, 255))
    c.text(x + 6, y + 8, "$100", (30, 90, 40, 255))
    c.ellipse(x + 46, y + 12, 6, 6, (60, 140, 70, 255))


def laser_printer(c, x, y):
    c.rect(x + 2, y + 10, x + 58, y + 34, (225, 225, 230, 255))
    c.rect(x + 10, y + 2, x + 50, y + 10, PAPER)
    c.rect(x + 8, y + 22, x + 52, y + 26, (60, 60, 66, 255))
    c.ellipse(x + 50, y + 15, 2, 2, (60, 200, 90, 255))


def ballpoint_pen(c, x, y):
    c.rect(x + 4, y + 4, x + 48, y + 10, (40, 80, 200, 255))
    c.polygon([(x + 48, y + 4), (x + 56, y + 7), (x + 48, y + 10)], (200, 200, 205, 255))
    c.rect(x + 8, y + 1, x + 24, y + 4, (40, 80, 200, 255))


def calculator(c, x, y):
    c.rect(x + 2, y + 2, x + 34, y + 42, (50, 50, 56, 255))
    c.rect(x + 6, y + 6, x + 30, y + 14, (170, 200, 160, 255))
    for row in range(4):
        for col in range(3):
            c.rect(x + 7 + col * 8, y + 18 + row * 6, x + 12 + col * 8, y + 22 + row * 6, (210, 210, 215, 255))


def usb_stick(c, x, y):
    c.rect(x + 2, y + 4, x + 30, y + 16, (40, 40, 46, 255))
    c.rect(x + 30, y + 6, x + 40, y + 14, (200, 200, 205, 255))
    c.rect(x + 33, y + 8, x + 35, y + 10, (40, 40, 46, 255))


def sticky_notes(c, x, y):
    c.rect(x + 2, y + 8, x + 30, y + 36, (250, 150, 200, 255))
    c.rect(x + 8, y + 2, x + 36, y + 30, (250, 235, 90, 255))
    c.rect(x + 12, y + 10, x + 32, y + 12, (190, 170, 60, 255))
    c.rect(x + 12, y + 16, x + 28, y + 18, (190, 170, 60, 255))


IMPROPER_ITEMS = {
    "quillmark_im_falsedollars": (70, 34, "FALSE DOLLARS", false_dollars),
    "quillmark_im_laser_printer": (60, 36, "LASER PRINTER", laser_printer),
    "quillmark_im_ballpen": (58, 14, "BALLPOINT PEN", ballpoint_pen),
    "quillmark_im_calculator": (36, 44, "CALCULATOR", calculator),
    "quillmark_im_usb_stick": (42, 20, "USB STICK", usb_stick),
    "quillmark_im_sticky_notes": (38, 38, "STICKY NOTES", sticky_notes),
}


# --- The misplaced things of the far visit ---

def quill(c, x, y):
    c.polygon([(x + 6, y + 38), (x + 30, y + 4), (x + 38, y + 2), (x + 34, y + 12), (x + 10, y + 38)],
              (245, 245, 240, 255))
    c.line(x + 6, y + 38, x + 34, y + 6, 1, (160, 160, 150, 255))


def ink_pot(c, x, y):
    c.rect(x + 6, y + 14, x + 30, y + 34, (40, 40, 70, 255))
    c.rect(x + 12, y + 6, x + 24, y + 14, (40, 40, 70, 255))
    c.rect(x + 10, y + 4, x + 26, y + 7, DARK_IRON)
    c.rect(x + 10, y + 20, x + 26, y + 28, PARCHMENT)


def ink_ball(c, x, y):
    c.dome(x + 20, y + 32, 16, 14, (120, 70, 40, 255))
    c.rect(x + 4, y + 32, x + 36, y + 36, INK)
    c.rect(x + 17, y + 4, x + 23, y + 20, LIGHT_WOOD)


def composing_stick(c, x, y):
    c.rect(x + 2, y + 8, x + 78, y + 16, (175, 175, 180, 255))
    c.rect(x + 2, y + 2, x + 6, y + 16, (120, 120, 128, 255))
    c.rect(x + 60, y + 2, x + 66, y + 16, (120, 120, 128, 255))
    for cx in range(10, 56, 6):
        c.rect(x + cx, y + 4, x + cx + 4, y + 8, DARK_IRON)


def type_tray(c, x, y):
    c.rect(x + 2, y + 2, x + 58, y + 34, DARK_WOOD)
    for row in range(3):
        for col in range(5):
            c.rect(x + 5 + col * 11, y + 5 + row * 10, x + 13 + col * 11, y + 12 + row * 10, LIGHT_WOOD)


HIDDEN_ITEMS = hidden_items({
    "quillmark_quill": (40, 40, quill),
    "quillmark_ink_pot": (36, 36, ink_pot),
    "quillmark_ink_ball": (40, 38, ink_ball),
    "quillmark_composing_stick": (80, 18, composing_stick),
    "quillmark_type_tray": (60, 36, type_tray),
})


# --- The child's rescue ---

def key(c, x, y):
    c.ring(x + 10, y + 10, 9, 4, BRASS)
    c.rect(x + 18, y + 8, x + 46, y + 12, BRASS)
    c.rect(x + 38, y + 12, x + 42, y + 18, BRASS)
    c.rect(x + 44, y + 12, x + 46, y + 16, BRASS)


def main():
    art = SceneArt("quillmark")
    scene = background()
    art.background(scene)
    art.thumbnail(scene, SCENE_NUMBER)

    art.write(press_picture(scene, pole=False), "press.png")
    art.write(press_picture(scene), "press_fixed.png")
    for index, (drop, pull, sheet) in enumerate(PRINT_FRAMES):
        art.write(press_picture(scene, platen_drop=drop, pull=pull, sheet=sheet, caption="PRINTING..."),
                  "print_%d.png" % (index + 1))
    art.write(poster(False), "poster_wrong.png")
    art.write(poster(True), "poster_good.png")

    art.item("pole_bar", 72, 16, "POLE BAR", pole_bar)
    art.write(drawn(72, 16, pole_bar), "pole_bar_hud.png")
    art.item("handle", 30, 30, "HANDLE", handle)
    art.write(drawn(30, 30, handle), "handle_hud.png")
    art.item("plug", 24, 28, "PLUG", plug)
    art.write(drawn(24, 28, plug), "plug_hud.png")
    art.write(drawn(86, 28, press_pole), "press_pole_hud.png")
    for number in range(1, 5):
        art.write(labelled(36, 42, "PAPER %d" % number, paper), "paper_%d.png" % number)
        art.write(shadowed(drawn(36, 42, paper)), "paper_%d_silhouette.png" % number)
    art.write(drawn(36, 42, paper), "blank_paper_hud.png")
    art.write(drawn(46, 40, paper_stack), "blank_papers_hud.png")
    art.item("type_frame", 56, 42, "TYPE FRAME", type_frame)
    art.write(drawn(56, 42, type_frame), "type_frame_hud.png")

    for name, (w, h, label, draw) in IMPROPER_ITEMS.items():
        art.write(labelled(w, h, label, draw), "%s.png" % name)
    for name, (w, h, label, draw) in HIDDEN_ITEMS.items():
        art.item(name, w, h, label, draw)
    art.child_pieces()
    art.write(labelled(48, 20, "CUPBOARD KEY", key), "cupboard_key.png")
    art.write(drawn(48, 20, key), "cupboard_key_hud.png")


if __name__ == "__main__":
    main()
