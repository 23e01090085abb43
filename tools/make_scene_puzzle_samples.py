#!/usr/bin/env python3
"""Writes the scene puzzles: for every scene that time_scan/scenes.lua marks
must_be_prepared and whose background data/assets/<scene>/bg.png exists, the
picture shrunk to 480 x 360 and cut into 30 jigsaw pieces, under
data/assets/minigames/scene_puzzle/<scene>/:

    gray.png          the picture in grey, the ground the pieces go on
    color.png         the picture in colour, faded in once it is complete
    piece0.png ...    the pieces, numbered from 0 left to right, top to
                      bottom; each its cell and the room its knobs need
                      round it, so that the picture's centre is the cell's
                      centre
    description.lua   the puzzle window's description: the shared one,
                      minigames/scene_puzzle/puzzle_description.lua, for
                      this scene

and the script minigames/scene_puzzle/<scene>.lua that the main loop reads
to open it; plus the puzzle's own art under minigames/scene_puzzle/images/: the
frame round the picture with the track the loose pieces lie along, and the
back button released, pressed and under the pointer.

Every position in the scene's tables is relative to the corner (166, 179)
where the puzzle puts the picture.

Run from anywhere, after the scenes' own art:
python3 tools/make_scene_puzzle_samples.py
"""
import os
import re
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_art import ASSETS, CLEAR, INK, PLAQUE, Canvas  # noqa: E402
from pixel_font import label_size  # noqa: E402

PUZZLE = os.path.join(ASSETS, "minigames", "scene_puzzle")

# The picture as the puzzle shows it, and its cut: six columns of five
# rows. A loose piece's centre may lie 55 px from the screen's edge (20 px
# off the track, which runs 75 px inside), and it may lie turned: no piece
# may reach further than that from its centre either way.
PICTURE_W, PICTURE_H = 480, 360
COLUMNS, ROWS = 6, 5
CELL_W, CELL_H = PICTURE_W // COLUMNS, PICTURE_H // ROWS
assert CELL_W * COLUMNS == PICTURE_W and CELL_H * ROWS == PICTURE_H
# A knob is a disc on the middle of an edge between two cells, its centre
# KNOB_OFFSET inside the cell it sticks into; MARGIN is the room round the
# cell that the knobs of a piece need.
KNOB_RADIUS = 9
KNOB_OFFSET = 4
MARGIN = KNOB_OFFSET + KNOB_RADIUS + 1
PIECE_W, PIECE_H = CELL_W + 2 * MARGIN, CELL_H + 2 * MARGIN
assert max(PIECE_W, PIECE_H) <= 2 * 55
EDGE = (20, 20, 25, 255)

# The screen's frame: where the picture sits, the track the loose pieces lie
# along, the counters and the back button.
CORNER = (166, 179)
TRACK = [(75, 443), (75, 75), (725, 75), (725, 443)]
FRAME = (35, 30, 42, 255)
PANEL = (62, 56, 74, 255)
GROOVE = (88, 80, 104, 255)
HOLE = (20, 18, 24, 255)
CODE_TEXT = (166, 548, 240, 36)
PIECES_TEXT = (406, 548, 240, 36)
BACK_BUTTON = (662, 552, 120, 40)
HINT = ("RIGHT BUTTON OR SPACE", "TURNS A PIECE")


def read_png(path):
    """An 8-bit RGB or RGBA picture without interlacing, as the art tools
    write them."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat, header = 8, b"", None
    while at < len(data):
        length, tag = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if tag == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif tag == b"IDAT":
            idat += body
        at += 12 + length
    w, h, depth, kind, _, _, interlace = header
    assert depth == 8 and kind in (2, 6) and not interlace, "%s: unsupported PNG" % path
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * channels
    rows, previous = [], bytearray(stride)
    for y in range(h):
        start = y * (stride + 1)
        kind_of_filter = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + left) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + up) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    c = Canvas(w, h)
    for y, line in enumerate(rows):
        c.pixels[y] = [tuple(line[x * channels:x * channels + 3]) + ((line[x * channels + 3],) if channels == 4 else (255,))
                       for x in range(w)]
    return c


def grey(picture):
    """The picture's lightness, paled, so that a fixed piece in colour
    stands out on it; the outline of every shape is drawn darker, so that
    shapes told apart only by their colour (a red curtain on a green wall)
    still show what the pieces show."""
    out = Canvas(picture.w, picture.h)
    pixels = picture.pixels

    def differs(a, b):
        return sum(abs(p - q) for p, q in zip(a[:3], b[:3])) > 60

    for y, row in enumerate(pixels):
        line = []
        for x, (r, g, b, _) in enumerate(row):
            v = int(0.3 * r + 0.59 * g + 0.11 * b) // 2 + 80
            if (x + 1 < picture.w and differs(row[x], row[x + 1])) or \
                    (y + 1 < picture.h and differs(row[x], pixels[y + 1][x])):
                v -= 40
            line.append((v, v, v, 255))
        out.pixels[y] = line
    return out


def knobs():
    """Every knob of the cut: (x, y) of its centre in the picture and the
    cell it belongs to, which is the cell across the edge from the one it
    sticks into. Edges alternate the way their knob points, so that every
    piece has both knobs and holes."""
    found = []
    for row in range(ROWS):
        for column in range(COLUMNS):
            if column + 1 < COLUMNS:
                rightwards = (row + column) % 2 == 0
                x = (column + 1) * CELL_W + (KNOB_OFFSET if rightwards else -KNOB_OFFSET)
                found.append((x, row * CELL_H + CELL_H // 2, (column, row) if rightwards else (column + 1, row)))
            if row + 1 < ROWS:
                downwards = (row + column) % 2 == 1
                y = (row + 1) * CELL_H + (KNOB_OFFSET if downwards else -KNOB_OFFSET)
                found.append((column * CELL_W + CELL_W // 2, y, (column, row) if downwards else (column, row + 1)))
    return found


def owner(x, y, cut):
    """The cell that the picture's pixel (x, y) belongs to."""
    for kx, ky, cell in cut:
        if (x + 0.5 - kx) ** 2 + (y + 0.5 - ky) ** 2 <= KNOB_RADIUS ** 2:
            return cell
    return (x // CELL_W, y // CELL_H)


def pieces(picture):
    """The pieces in number order, each with its top-left corner in the
    picture."""
    cut = knobs()
    owners = [[owner(x, y, cut) for x in range(PICTURE_W)] for y in range(PICTURE_H)]
    made = []
    for row in range(ROWS):
        for column in range(COLUMNS):
            left, top = column * CELL_W - MARGIN, row * CELL_H - MARGIN
            c = Canvas(PIECE_W, PIECE_H)
            mine = lambda x, y: 0 <= x < PICTURE_W and 0 <= y < PICTURE_H and owners[y][x] == (column, row)
            for dy in range(PIECE_H):
                for dx in range(PIECE_W):
                    x, y = left + dx, top + dy
                    if not mine(x, y):
                        continue
                    edge = not all(mine(x + ex, y + ey) for ex, ey in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                    c.pixels[dy][dx] = EDGE if edge else picture.pixels[y][x]
            made.append((c, left, top))
    return made


def frame():
    """The puzzle's screen: a dark ground, a groove along the track, the
    sunken hole the picture fills, panels for the counters and the hint."""
    c = Canvas(800, 600, FRAME)
    for (x0, y0), (x1, y1) in zip(TRACK, TRACK[1:]):
        c.rect(min(x0, x1) - 64, min(y0, y1) - 64, max(x0, x1) + 64, max(y0, y1) + 64, PANEL)
    for (x0, y0), (x1, y1) in zip(TRACK, TRACK[1:]):
        c.line(x0, y0, x1, y1, 6, GROOVE)
    x, y = CORNER
    c.rect(x - 8, y - 8, x + PICTURE_W + 8, y + PICTURE_H + 8, GROOVE)
    c.rect(x, y, x + PICTURE_W, y + PICTURE_H, HOLE)
    for left, top, w, h in (CODE_TEXT, PIECES_TEXT):
        c.rect(left + 2, top, left + w - 2, top + h, PANEL)
    for line, words in enumerate(HINT):
        c.text(10, 550 + 16 * line, words, PLAQUE)
    return c


def button(face, pressed):
    w, h = BACK_BUTTON[2], BACK_BUTTON[3]
    c = Canvas(w, h)
    c.rect(0, 0, w, h, INK)
    c.rect(3, 3, w - 3, h - 3, face)
    tw, th = label_size("BACK", 2)
    c.text((w - tw) // 2, (h - th) // 2 + (2 if pressed else 0), "BACK", INK, 2)
    return c


def scenes_to_prepare():
    """(name, index) of the scenes to prepare, in the list's order."""
    text = open(os.path.join(ASSETS, "time_scan", "scenes.lua")).read()
    found = []
    for entry in re.finditer(r"\{[^{}]*\}", text):
        fields = dict(re.findall(r"(\w+)\s*=\s*(\"[^\"]*\"|\w+)", entry.group(0)))
        if fields.get("must_be_prepared") == "true":
            found.append((fields["name"].strip('"'), int(fields["index"])))
    return found


def item(name, image, x, y, **more):
    fields = ['name = "%s"' % name, 'image = { image = "%s", x = %d, y = %d }' % (image, x, y)]
    fields += ["%s = %s" % (key, value) for key, value in more.items()]
    return "    { " + ", ".join(fields) + " },"


def text_item(name, box):
    x, y, w, h = box
    return ("    { name = \"%s\", text = { text = \"\", x = %d, y = %d, width = %d, height = %d, "
            "font_size = 18, align = 5 } }," % (name, x, y, w, h))


def shared_description(made):
    """puzzle_description.lua: the puzzle window's description table, made
    for a scene by name; every scene's picture is cut the same way."""
    x, y, w, h = BACK_BUTTON
    lines = [
        "-- The scene puzzle's window: the description of a scene's puzzle, which",
        "-- minigames/scene_puzzle/<scene>/description.lua asks for by the scene's",
        "-- name. Written by tools/make_scene_puzzle_samples.py: positions in the",
        "-- scene's tables are relative to the picture's corner (166, 179).",
        "return function(scene)",
        "  return {",
        "  name = \"scene_puzzle\", x = 0, y = 0, w = 800, h = 600,",
        "  scene_name = scene,",
        "  scene_images_dir = \"minigames/scene_puzzle/\" .. scene .. \"/\",",
        "",
        "  background_items = {",
        item("frame", "frame.png", 0, 0),
        text_item("code_stabilized", CODE_TEXT),
        text_item("pieces_fixes", PIECES_TEXT),
        item("scene_puzzle_pr_buttonbackna", "back.png", x, y),
        item("scene_puzzle_pr_buttonbackclick", "back_click.png", x, y),
        item("scene_puzzle_pr_buttonbackmo", "back_over.png", x, y),
        "  },",
        "",
        "  full_bellow = {",
        item("puzzle_bg_pr_grayscene", "gray.png", 0, 0),
        "  },",
        "",
        "  pieces = {",
    ]
    lines += [item("puzzle_pr_piece%d" % number, "piece%d.png" % number, left, top)
              for number, (_, left, top) in enumerate(made)]
    lines += [
        "  },",
        "",
        "  full_over = {",
        item("puzzle_bg_pr_colorscene", "color.png", 0, 0),
        "  },",
        "  }",
        "end",
        "",
    ]
    # The table stands inside the function: its lines one step further in.
    body = slice(lines.index("  return {") + 1, len(lines) - 3)
    lines[body] = [("  " + line) if line else line for line in lines[body]]
    return "\n".join(lines)


def description(scene):
    """<scene>/description.lua: the shared description, for this scene."""
    return ("-- The scene puzzle of \"%s\": the description of its window, which\n"
            "-- minigames/scene_puzzle/%s.lua makes (tools/make_scene_puzzle_samples.py).\n"
            "return dofile(\"assets/minigames/scene_puzzle/puzzle_description.lua\")(\"%s\")\n"
            % (scene, scene, scene))


def window_script(scene):
    """<scene>.lua: what the main loop reads to open the puzzle."""
    return ("-- The scene puzzle of \"%s\", opened by the main loop over the time machine\n"
            "-- before the scene's first visit (tools/make_scene_puzzle_samples.py).\n"
            "MakeDialog{ ScenePuzzleMinigame(dofile(\"assets/minigames/scene_puzzle/%s/description.lua\")) }\n"
            % (scene, scene))


def write(canvas, *path):
    target = os.path.join(PUZZLE, *path)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    canvas.save(target)


def main():
    write(frame(), "images", "frame.png")
    write(button((200, 170, 90, 255), False), "images", "back.png")
    write(button((150, 120, 60, 255), True), "images", "back_click.png")
    write(button((230, 200, 120, 255), False), "images", "back_over.png")
    for scene, _ in scenes_to_prepare():
        background = os.path.join(ASSETS, scene, "bg.png")
        if not os.path.exists(background):
            print("%s: no background yet (%s), no puzzle" % (scene, background))
            continue
        picture = read_png(background).scaled(PICTURE_W, PICTURE_H)
        write(grey(picture), scene, "gray.png")
        write(picture, scene, "color.png")
        made = pieces(picture)
        for number, (canvas, _, _) in enumerate(made):
            write(canvas, scene, "piece%d.png" % number)
        with open(os.path.join(PUZZLE, scene, "description.lua"), "w") as out:
            out.write(description(scene))
        with open(os.path.join(PUZZLE, "puzzle_description.lua"), "w") as out:
            out.write(shared_description(made))
        with open(os.path.join(PUZZLE, scene + ".lua"), "w") as out:
            out.write(window_script(scene))
        print("%s: %d pieces" % (scene, len(made)))


if __name__ == "__main__":
    main()
