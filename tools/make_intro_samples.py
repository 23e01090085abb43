#!/usr/bin/env python3
"""Writes the placeholder art of the intro menu and of the profile dialogs:

data/assets/intro_menu/images/
  background.png      night sky over a brass floor
  vortex.png          a spiral that the menu turns
  effect.png          a ring of glints turned the other way
  logo.png            the game's name on a plate; it flies in
  lightspodni.png     a row of lamps along the floor
  lightinupperbulb.png  the glow of the bulb over the logo
  blesk1/2.png        two sparks that flash in turn
  buttonplay*.png     PLAY, a wide green pill
  buttonnewgame*.png  NEW GAME, a blue banner with pointed ends
  buttonoptions*.png  OPTIONS, a violet ellipse
  buttonexit*.png     EXIT, a red octagon
  paneldolni*.png     PROFILES, the brass panel at the bottom, wider at
                      the top
data/assets/intro_menu/dialogs/
  panel.png           the profile dialogs' panel
  field.png           the name field's strip
  slot_off/on(_over).png  a profile slot's check box

Each button has its own shape and its name in capitals, and an "over"
(brighter) and a "down" (darker, pushed) look, so the menu can be played
by sight. Positions are in data/assets/intro_menu/show_intro_menu.lua and
the dialog scripts, committed beside the art.

Run from anywhere: python3 tools/make_intro_samples.py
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
IMAGES = os.path.join(ASSETS, "intro_menu", "images")
DIALOGS = os.path.join(ASSETS, "intro_menu", "dialogs")

CLEAR = (0, 0, 0, 0)
INK = (20, 24, 30, 255)
WHITE = (245, 245, 240, 255)
BRASS = (196, 160, 72, 255)

# The looks of a button: idle, "over" (brighter) and "down" (darker,
# pushed two pixels down).
LOOKS = [("", 1.0, 0), ("over", 1.35, 0), ("down", 0.75, 2)]


def shade(colour, factor):
    return tuple(min(255, int(c * factor)) for c in colour[:3]) + (colour[3],)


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


# --- The scene ---

def background(x, y):
    if y >= 470:
        # The floor: brass planks.
        return shade(BRASS, 0.45 if x % 80 < 2 else 0.6 + 0.05 * math.sin(x / 23.0))
    h = (x * 374761393 + y * 668265263) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    if (h >> 16) & 0xFFFF < 40:
        return (255, 255, 230, 255)
    t = y / 470.0
    return (int(12 + 30 * t), int(10 + 12 * t), int(40 + 50 * t), 255)


def vortex(x, y):
    r = math.hypot(x + 0.5 - 200, y + 0.5 - 200)
    if r > 200:
        return CLEAR
    a = math.atan2(y + 0.5 - 200, x + 0.5 - 200)
    arm = (a * 3 / (2 * math.pi) + r / 60.0) % 1.0
    glow = round((0.5 + 0.5 * math.cos(arm * 2 * math.pi)) * 5) / 5
    fade = round(min(1.0, (200 - r) / 40.0) * 4) / 4
    return (int(70 + 120 * glow), int(40 + 80 * glow), int(160 + 95 * glow), int(200 * fade))


def effect(x, y):
    r = math.hypot(x + 0.5 - 150, y + 0.5 - 150)
    a = math.degrees(math.atan2(y + 0.5 - 150, x + 0.5 - 150)) % 45
    if 120 <= r <= 140 and a < 8:
        return (255, 240, 180, 220)
    return CLEAR


def logo(x, y):
    if not inside_rounded(x, y, 420, 110, 18):
        return CLEAR
    if x < 5 or x >= 415 or y < 5 or y >= 105:
        return shade(BRASS, 0.6)
    return shade((60, 30, 90, 255), 1.0 + 0.2 * math.sin(x / 30.0))


def logo_labelled():
    title = centred_label("THE BUMBERTONS", 210, 48, 4)
    subtitle = centred_label("A TIME TRAVEL ADVENTURE", 210, 86, 2)

    def pixel(x, y):
        base = logo(x, y)
        if base[3] and title(x, y):
            return (255, 220, 90, 255)
        if base[3] and subtitle(x, y):
            return WHITE
        return base
    return pixel


def lamps(x, y):
    for i in range(10):
        if inside_ellipse(x, y, 20 + 40 * i, 12, 10, 10):
            return (255, 210, 60, 255)
    return CLEAR


def bulb_glow(x, y):
    d = math.hypot((x + 0.5 - 60) / 60, (y + 0.5 - 40) / 40)
    return (255, 240, 160, int(200 * max(0.0, 1.0 - d)))


def spark(x, y):
    dx, dy = abs(x + 0.5 - 24), abs(y + 0.5 - 24)
    if dx * dy < 12 and dx + dy < 24:
        return (255, 255, 220, 255)
    return CLEAR


# --- The buttons ---

def pill(w, h, colour):
    def shape(factor, push):
        def pixel(x, y):
            if not inside_rounded(x, y - push, w, h - 2, (h - 2) // 2) or y < push:
                return CLEAR
            edge = not inside_rounded(x - 3, y - push - 3, w - 6, h - 8, (h - 8) // 2)
            return shade(colour, factor * (0.6 if edge else 1.0))
        return pixel
    return shape


def banner(w, h, colour):
    """A band whose ends are points."""
    def shape(factor, push):
        def pixel(x, y):
            v = y - push
            if v < 0 or v >= h - 2:
                return CLEAR
            reach = (h - 2) / 2 - abs(v + 0.5 - (h - 2) / 2)
            if x < (h - 2) / 2 - reach or x >= w - (h - 2) / 2 + reach:
                return CLEAR
            return shade(colour, factor)
        return pixel
    return shape


def ellipse(w, h, colour):
    def shape(factor, push):
        def pixel(x, y):
            if not inside_ellipse(x, y - push, w / 2, (h - 2) / 2, w / 2, (h - 2) / 2):
                return CLEAR
            return shade(colour, factor)
        return pixel
    return shape


def octagon(w, h, colour):
    cut = h // 3

    def shape(factor, push):
        def pixel(x, y):
            v = y - push
            if v < 0 or v >= h - 2:
                return CLEAR
            if x + v < cut or (w - 1 - x) + v < cut or x + (h - 3 - v) < cut or (w - 1 - x) + (h - 3 - v) < cut:
                return CLEAR
            border = 3 > min(x, w - 1 - x, v, h - 3 - v)
            return WHITE if border else shade(colour, factor)
        return pixel
    return shape


def trapezoid(w, h, colour):
    def shape(factor, push):
        def pixel(x, y):
            v = y - push
            if v < 0 or v >= h - 2:
                return CLEAR
            inset = v * 0.4
            if x < inset or x >= w - inset:
                return CLEAR
            rivet = v > 6 and (v - 6) % 20 < 4 and (x - inset) % 40 < 4
            return shade(colour, factor * (1.3 if rivet else 1.0))
        return pixel
    return shape


# name, shape maker, size, colour, label, label centre y
BUTTONS = [
    ("buttonplay", pill, (220, 72), (40, 150, 70, 255), "PLAY", 35),
    ("buttonnewgame", banner, (240, 58), (50, 90, 190, 255), "NEW GAME", 28),
    ("buttonoptions", ellipse, (200, 58), (120, 70, 170, 255), "OPTIONS", 28),
    ("buttonexit", octagon, (120, 64), (190, 40, 40, 255), "EXIT", 31),
    ("paneldolni", trapezoid, (460, 70), BRASS, "PROFILES", 50),
]


# --- The dialogs ---

def panel(x, y):
    if not inside_rounded(x, y, 440, 400, 16):
        return CLEAR
    if not inside_rounded(x - 4, y - 4, 432, 392, 12):
        return BRASS
    return (30, 34, 60, 255)


def field(x, y):
    if x < 2 or y < 2 or x >= 258 or y >= 32:
        return BRASS
    return (12, 14, 26, 255)


def slot(on, over):
    def pixel(x, y):
        if not inside_rounded(x, y, 36, 36, 6):
            return CLEAR
        if not inside_rounded(x - 3, y - 3, 30, 30, 4):
            return shade(BRASS, 1.3 if over else 1.0)
        if on and 9 <= x < 27 and 9 <= y < 27:
            return (90, 230, 110, 255)
        return (12, 14, 26, 255)
    return pixel


def main():
    write(IMAGES, "background.png", 800, 600, background)
    write(IMAGES, "vortex.png", 400, 400, vortex)
    write(IMAGES, "effect.png", 300, 300, effect)
    write(IMAGES, "logo.png", 420, 110, logo_labelled())
    write(IMAGES, "lightspodni.png", 400, 24, lamps)
    write(IMAGES, "lightinupperbulb.png", 120, 80, bulb_glow)
    write(IMAGES, "blesk1.png", 48, 48, spark)
    write(IMAGES, "blesk2.png", 48, 48, spark)
    for name, maker, (w, h), colour, text, label_y in BUTTONS:
        shape = maker(w, h, colour)
        for suffix, factor, push in LOOKS:
            file = name.replace("intro_menu_pr_", "") + suffix + ".png"
            write(IMAGES, file, w, h, labelled(shape(factor, push), text, w // 2, label_y + push))
    write(DIALOGS, "panel.png", 440, 400, panel)
    write(DIALOGS, "field.png", 260, 34, field)
    for on in (False, True):
        for over in (False, True):
            name = "slot_%s%s.png" % ("on" if on else "off", "_over" if over else "")
            write(DIALOGS, name, 36, 36, slot(on, over))


if __name__ == "__main__":
    main()
