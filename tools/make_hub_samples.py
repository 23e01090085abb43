#!/usr/bin/env python3
"""Writes the placeholder art of the time-machine hub:

data/assets/time_machine/images/
  background.png        the machine's inside, a porthole cut out of it
  stars.png             a tiling starfield seen through the porthole
  lamps_0/1.png         a row of blinking lamps (two flip-book frames)
  gauge_0/1/2.png       a gauge whose needle swings (three frames)
  timescan*.png         the red button that opens the scene selection
  gadgets_0/1.png       the gadget cabinet, its lamp off and lit
  gadgets{over,down}.png
  album*.png            the album
  exit*.png             the exit hatch
  vortex_0..3.png       the vortex, a spiral turning in four frames
  redbuttonlight.png    the red glow over the button during the travel
data/assets/hud/images/
  balloon_top/middle/bottom.png   the tooltip frame
  tutorial_cursor.png             the tutorial arrow; its tip is the
                                  picture's centre

Every control carries its name in capitals, and each has its own shape, so
the hub can be played by sight. Positions are in the description,
data/assets/time_machine/description.lua, committed beside the art.

Run from anywhere: python3 tools/make_hub_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_control_samples import rounded as inside_rounded  # noqa: E402
from make_fx_samples import png  # noqa: E402  (the PNG writer of the sample effects)
from make_widget_samples import inside_ellipse  # noqa: E402
from pixel_font import centred_label  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets")
HUB = os.path.join(ASSETS, "time_machine", "images")
HUD = os.path.join(ASSETS, "hud", "images")

CLEAR = (0, 0, 0, 0)
INK = (20, 24, 30, 255)
WHITE = (245, 245, 240, 255)
METAL = (58, 70, 84, 255)
METAL_DARK = (38, 46, 56, 255)
BRASS = (196, 160, 72, 255)

# The porthole: its centre and radius on the screen, where the stars and
# the vortex show.
PORTHOLE = (580, 230, 128)


def shade(colour, factor):
    return tuple(min(255, int(c * factor)) for c in colour[:3]) + (colour[3],)


def inside_circle(x, y, cx, cy, r):
    return inside_ellipse(x, y, cx, cy, r, r)


def write(folder, name, width, height, pixel):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(png(width, height, pixel))


def labelled(shape, text, cx, cy, scale=2, colour=WHITE):
    """The shape with its name written over it."""
    ink = centred_label(text, cx, cy, scale)

    def pixel(x, y):
        base = shape(x, y)
        return colour if base[3] and ink(x, y) else base
    return pixel


# --- The room ---

def background(x, y):
    px, py, pr = PORTHOLE
    d = math.hypot(x + 0.5 - px, y + 0.5 - py)
    if d <= pr:
        return CLEAR
    if d <= pr + 14:
        rivet = int(math.degrees(math.atan2(y - py, x - px)) + 360) % 30 < 3 and abs(d - pr - 7) < 3
        return shade(BRASS, 1.3) if rivet else BRASS
    if y >= 560:
        return METAL_DARK
    # Riveted plates, 160 x 140.
    u, v = x % 160, y % 140
    if u < 2 or v < 2:
        return METAL_DARK
    if (u - 8) ** 2 + (v - 8) ** 2 < 6 or (u - 152) ** 2 + (v - 8) ** 2 < 6:
        return shade(METAL, 1.5)
    return shade(METAL, 1.0 + 0.08 * math.sin(y / 37.0))


def title_plate(x, y):
    if not inside_rounded(x, y, 220, 34, 6):
        return CLEAR
    return BRASS if 2 < x < 217 and 2 < y < 31 else shade(BRASS, 0.6)


def stars(x, y):
    # Tiles seamlessly: a hash of the pixel alone, no neighbours.
    h = (x * 374761393 + y * 668265263) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h = (h ^ (h >> 16)) & 0xFFFF
    if h < 60:
        return (255, 255, 230, 255)
    if h < 200:
        return (150, 160, 210, 255)
    return (10, 12, 40, 255)


def lamps(lit):
    def pixel(x, y):
        if not inside_rounded(x, y, 150, 30, 8):
            return CLEAR
        for i in range(5):
            cx = 15 + 30 * i
            if inside_circle(x, y, cx, 15, 10):
                on = (i % 2 == 0) == lit
                return (255, 210, 60, 255) if on else (90, 70, 30, 255)
        return METAL_DARK
    return pixel


def gauge(angle):
    def pixel(x, y):
        if not inside_circle(x, y, 40, 40, 40):
            return CLEAR
        if not inside_circle(x, y, 40, 40, 35):
            return BRASS
        # The needle from the centre along the angle (degrees from up).
        a = math.radians(angle)
        dx, dy = math.sin(a), -math.cos(a)
        rx, ry = x + 0.5 - 40, y + 0.5 - 40
        along = rx * dx + ry * dy
        across = abs(rx * dy - ry * dx)
        if 0 <= along <= 30 and across < 1.6:
            return (200, 40, 30, 255)
        return WHITE
    return pixel


# --- The controls ---

def time_scan(brightness, pressed=False):
    """A console with a red dome; the dome's centre is at (60, 43)."""
    shift = 2 if pressed else 0

    def pixel(x, y):
        if not inside_rounded(x, y, 120, 85, 10):
            return CLEAR
        if inside_circle(x, y, 60, 38 + shift, 26):
            highlight = inside_circle(x, y, 52, 30 + shift, 8)
            return shade((225, 40, 35, 255), brightness * (1.4 if highlight else 1.0))
        if inside_circle(x, y, 60, 40 + shift, 30):
            return shade(INK, 1.5)
        return shade(METAL_DARK, brightness * 1.3)
    return labelled(pixel, "TIME SCAN", 60, 74 + shift)


def gadgets(brightness, lamp_on, pressed=False):
    """A cabinet with three gadget drawers and a ready lamp at the top
    right."""
    shift = 2 if pressed else 0

    def pixel(x, y):
        if not inside_rounded(x, y, 125, 120, 8):
            return CLEAR
        if inside_circle(x, y, 106, 14, 8):
            return (80, 255, 90, 255) if lamp_on else (30, 70, 35, 255)
        for i, colour in enumerate([(200, 70, 70), (230, 150, 60), (80, 140, 220)]):
            top = 34 + 28 * i + shift
            if 12 <= x < 113 and top <= y < top + 22:
                handle = 52 <= x < 72 and top + 9 <= y < top + 13
                return INK if handle else shade(colour + (255,), brightness)
        return shade((110, 90, 70, 255), brightness)
    return labelled(pixel, "GADGETS", 52, 14)


def album(brightness, pressed=False):
    """A book standing open a little: a cover with a spine."""
    shift = 2 if pressed else 0

    def pixel(x, y):
        if not inside_rounded(x, y - shift, 95, 83, 6) or y < shift:
            return CLEAR
        if x < 12:
            return shade((90, 40, 20, 255), brightness)
        if 80 <= x and y % 6 < 3:
            return shade(WHITE, 0.9)
        return shade((150, 60, 40, 255), brightness)
    return labelled(pixel, "ALBUM", 48, 30 + shift)


def exit_hatch(brightness, pressed=False):
    """A round-topped hatch with a wheel."""
    shift = 2 if pressed else 0

    def pixel(x, y):
        if y < 30 and not inside_circle(x, y, 57, 40, 57):
            return CLEAR
        if not (0 <= x < 115 and y < 90):
            return CLEAR
        if inside_circle(x, y, 57, 58 + shift, 18) and not inside_circle(x, y, 57, 58 + shift, 13):
            return shade(BRASS, brightness)
        if abs(x + 0.5 - 57) < 2 and abs(y + 0.5 - 58 - shift) < 16:
            return shade(BRASS, brightness)
        return shade((70, 110, 90, 255), brightness)
    return labelled(pixel, "EXIT", 57, 22)


# --- The travel ---

def vortex(frame):
    """A spiral of four arms, turned a sixteenth of a turn per frame."""
    def pixel(x, y):
        r = math.hypot(x + 0.5 - 128, y + 0.5 - 128)
        if r > 128:
            return CLEAR
        a = math.atan2(y + 0.5 - 128, x + 0.5 - 128)
        arm = (a * 4 / (2 * math.pi) + r / 40.0 - frame / 4.0) % 1.0
        # Few shades keep the four frames small.
        glow = round((0.5 + 0.5 * math.cos(arm * 2 * math.pi)) * 5) / 5
        fade = round(min(1.0, (128 - r) / 20.0) * 4) / 4
        return (int(80 + 175 * glow), int(60 + 120 * glow), 255, int(255 * fade))
    return pixel


def red_glow(x, y):
    d = math.hypot((x + 0.5 - 40) / 40, (y + 0.5 - 30) / 30)
    a = max(0.0, 1.0 - d)
    return (255, 60, 40, int(255 * a))


# --- The HUD ---

BALLOON_FILL = (25, 35, 60, 230)
BALLOON_EDGE = (220, 200, 120, 255)
BALLOON_WIDTH = 200
# The tooltips stand under the buttons, two of them less than 60 px above
# the screen's bottom (the album's at y 558): a one-line tooltip is the top,
# three middles (a 15-px line) and the bottom, 37 px in all.
NOTCH = 6
BALLOON_TOP, BALLOON_MIDDLE, BALLOON_BOTTOM = NOTCH + 7, 5, 9


def balloon_top(x, y):
    # A notch at the top middle points up at the button.
    if y < NOTCH:
        return BALLOON_EDGE if abs(x + 0.5 - BALLOON_WIDTH / 2) <= y + 1 else CLEAR
    if not inside_rounded(x, y - NOTCH, BALLOON_WIDTH, 40, 6):
        return CLEAR
    edge = x < 2 or x >= BALLOON_WIDTH - 2 or y < NOTCH + 2
    return BALLOON_EDGE if edge else BALLOON_FILL


def balloon_middle(x, y):
    return BALLOON_EDGE if x < 2 or x >= BALLOON_WIDTH - 2 else BALLOON_FILL


def balloon_bottom(x, y):
    # The lower half of a rounded box twice as tall.
    if not inside_rounded(x, y + BALLOON_BOTTOM, BALLOON_WIDTH, 2 * BALLOON_BOTTOM, 6):
        return CLEAR
    edge = x < 2 or x >= BALLOON_WIDTH - 2 or y >= BALLOON_BOTTOM - 2
    return BALLOON_EDGE if edge else BALLOON_FILL


def tutorial_cursor(x, y):
    """An arrow pointing down whose tip is the picture's centre (16, 48)."""
    if y >= 48:
        return CLEAR
    head = y >= 28 and abs(x + 0.5 - 16) <= (48 - y) * 0.8
    shaft = y < 30 and abs(x + 0.5 - 16) <= 5
    if not (head or shaft):
        return CLEAR
    edge = (y >= 28 and abs(x + 0.5 - 16) > (48 - y) * 0.8 - 2) or (y < 30 and abs(x + 0.5 - 16) > 3.5) or y < 2
    return INK if edge else (255, 220, 60, 255)


def main():
    write(HUB, "background.png", 800, 600, labelled_room())
    write(HUB, "stars.png", 256, 256, stars)
    for i, lit in enumerate([False, True]):
        write(HUB, "lamps_%d.png" % i, 150, 30, lamps(lit))
    for i, angle in enumerate([-50, 10, 60]):
        write(HUB, "gauge_%d.png" % i, 80, 80, gauge(angle))
    write(HUB, "timescan.png", 120, 85, time_scan(1.0))
    write(HUB, "timescanover.png", 120, 85, time_scan(1.35))
    write(HUB, "timescandown.png", 120, 85, time_scan(0.8, True))
    write(HUB, "gadgets_0.png", 125, 120, gadgets(1.0, False))
    write(HUB, "gadgets_1.png", 125, 120, gadgets(1.0, True))
    write(HUB, "gadgetsover.png", 125, 120, gadgets(1.35, False))
    write(HUB, "gadgetsdown.png", 125, 120, gadgets(0.8, False, True))
    write(HUB, "album.png", 95, 85, album(1.0))
    write(HUB, "albumover.png", 95, 85, album(1.35))
    write(HUB, "albumdown.png", 95, 85, album(0.8, True))
    write(HUB, "exit.png", 115, 90, exit_hatch(1.0))
    write(HUB, "exitover.png", 115, 90, exit_hatch(1.35))
    write(HUB, "exitdown.png", 115, 90, exit_hatch(0.8, True))
    for frame in range(4):
        write(HUB, "vortex_%d.png" % frame, 256, 256, vortex(frame))
    write(HUB, "redbuttonlight.png", 80, 60, red_glow)
    write(HUD, "balloon_top.png", BALLOON_WIDTH, BALLOON_TOP, balloon_top)
    write(HUD, "balloon_middle.png", BALLOON_WIDTH, BALLOON_MIDDLE, balloon_middle)
    write(HUD, "balloon_bottom.png", BALLOON_WIDTH, BALLOON_BOTTOM, balloon_bottom)
    write(HUD, "tutorial_cursor.png", 32, 96, tutorial_cursor)


def labelled_room():
    """The room with its name plate at the top left."""
    plate_ink = centred_label("TIME MACHINE", 130, 37, 2)

    def pixel(x, y):
        if 20 <= x < 240 and 20 <= y < 54:
            plate = title_plate(x - 20, y - 20)
            if plate[3]:
                return INK if plate_ink(x, y) else plate
        return background(x, y)
    return pixel


if __name__ == "__main__":
    main()
