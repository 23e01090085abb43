#!/usr/bin/python3
"""Regenerates the fonts committed to the repository from Debian's DejaVu
fonts (fonts-dejavu-core): the font built into the program and the sample
data's fonts. Run from anywhere: tools/make_fonts.py"""

import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEJAVU = "/usr/share/fonts/truetype/dejavu/"
CONVERT = os.path.join(ROOT, "tools", "mvec_from_ttf.py")
RENDER = os.path.join(ROOT, "kxlib", "src", "core", "render")
FONTS = os.path.join(ROOT, "data", "assets", "fonts")


def run(*args):
    subprocess.check_call([sys.executable, CONVERT] + list(args))


os.makedirs(FONTS, exist_ok=True)
run(DEJAVU + "DejaVuSans.ttf", os.path.join(FONTS, "builtin.tmp"),
    "--cpp", os.path.join(RENDER, "builtin_font_data.cpp"))
os.remove(os.path.join(FONTS, "builtin.tmp"))
run(DEJAVU + "DejaVuSansCondensed.ttf", os.path.join(FONTS, "default.mvec"))
run(DEJAVU + "DejaVuSans.ttf", os.path.join(FONTS, "arial.mvec"))
