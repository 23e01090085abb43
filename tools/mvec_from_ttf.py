#!/usr/bin/python3
"""Converts a TrueType font into the engine's MVC4 vector font format.

    mvec_from_ttf.py FONT.ttf OUT.mvec [--cpp OUT.cpp] [--codes RANGES]

TrueType outlines are quadratic, so every contour maps straight onto the
glyph byte code: move, line and curve, y flipped (the engine's y grows
downwards), each glyph one outline filled with colour 1 so that it takes the
text colour the caller sets. Composite glyphs (accented letters) are drawn
through their components.

The engine fills an outline by the even-odd rule, so where two components
overlap (the cedilla reaching into the C of a C-cedilla) it would punch a
hole. Such a glyph keeps its first component in the base fill layer and the
others in a second style group, whose layer lies over it: the two fill as
their union. The tool fails on a glyph whose overlaps that cannot mend.

Coordinates are stored in 1/128 of a font unit and must fit in 16 bits,
which allows 256 font units either side of the origin. The default of 128
font units per em keeps the widest signs (per ten thousand, about 1.75 em)
within that, and maps a TrueType unit of a 2048-unit em onto exactly 8
stored units. The tool fails rather than write a coordinate that does not
fit.

With --cpp the same bytes are also written as a C++ source defining
kDefaultFont and kDefaultFontSize (the font built into the program).
Needs python3-fonttools; run by hand, never by the build.
"""

import argparse
import struct
import sys

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

# Latin-1, the Windows-1252 extras that texts typed on a Mac or a PC bring
# along, general punctuation (typographic quotes, dashes, primes, direction
# marks), currency signs, letterlike symbols and number forms (No., degrees
# Celsius, fractions, Roman numerals). The font takes those of them that
# the source font has.
DEFAULT_CODES = ("32-126,160-255,338-339,352-353,376,381-382,402,710,732,"
                 "8206-8231,8234-8303,8352-8399,8448-8579")

OP_GROUP, OP_FILL0, OP_MOVE, OP_LINE, OP_CURVE, OP_END = 1, 2, 4, 5, 6, 8
FILL_WITH_TEXT_COLOUR = bytes([OP_FILL0, 1])


def parse_codes(text):
    codes = set()
    for part in text.split(","):
        if "-" in part:
            lo, hi = part.split("-")
            codes.update(range(int(lo), int(hi) + 1))
        elif part:
            codes.add(int(part))
    return sorted(codes)


class ProgramPen(BasePen):
    """Collects one glyph's contours as MVC4 byte code in stored units, one
    part per top-level component (a simple glyph is one part). Each part
    keeps its code and its outline flattened the way the engine flattens
    curves, for the overlap test."""

    def __init__(self, glyph_set, scale):
        super().__init__(glyph_set)
        self.scale = scale
        self.parts = []
        self.depth = 0
        self.start = None
        self.current = None
        self.points = []

    def _new_part(self):
        self.parts.append({"code": bytearray(), "edges": []})

    def _part(self):
        if not self.parts:
            self._new_part()
        return self.parts[-1]

    def addComponent(self, glyph_name, transformation):
        if self.depth == 0:
            self._new_part()
        self.depth += 1
        super().addComponent(glyph_name, transformation)
        self.depth -= 1

    def _pt(self, p):
        x = round(p[0] * self.scale)
        y = -round(p[1] * self.scale)
        if not (-32768 <= x <= 32767 and -32768 <= y <= 32767):
            raise ValueError("coordinate %r does not fit in 16 bits" % (p,))
        self.points.append((x, y))
        return x, y

    def _edge(self, q):
        self._part()["edges"].append((self.current, q))
        self.current = q

    def _moveTo(self, p):
        self.start = self.current = self._pt(p)
        self._part()["code"] += struct.pack("<Bhh", OP_MOVE, *self.start)

    def _lineTo(self, p):
        q = self._pt(p)
        if q != self.current:
            self._part()["code"] += struct.pack("<Bhh", OP_LINE, *q)
        self._edge(q)

    def _qCurveToOne(self, c, p):
        cq = self._pt(c)
        q = self._pt(p)
        self._part()["code"] += struct.pack("<Bhhhh", OP_CURVE, cq[0], cq[1], q[0], q[1])
        p0 = self.current
        for t in (1 / 3, 2 / 3):
            self._edge(tuple(p0[i] + 2 * t * (cq[i] - p0[i]) + t * t * (p0[i] - 2 * cq[i] + q[i])
                             for i in (0, 1)))
        self._edge(q)

    def _curveToOne(self, c1, c2, p):
        raise ValueError("cubic outlines are not supported (TrueType only)")

    def _closePath(self):
        if self.start is not None and self.current != self.start:
            self._part()["code"] += struct.pack("<Bhh", OP_LINE, *self.start)
            self._edge(self.start)
        self.current = self.start

    _endPath = _closePath


def overlap_area(edges):
    """How much more a non-zero fill covers than the engine's even-odd fill,
    in square stored units: 0 when no contours overlap."""
    if not edges:
        return 0
    ys = [y for edge in edges for _, y in edge]
    top, bottom = min(ys), max(ys)
    rows = 256
    step = (bottom - top) / rows
    area = 0
    for k in range(rows):
        y = top + (k + 0.5) * step
        crossings = []
        for (x0, y0), (x1, y1) in edges:
            if (y0 <= y) != (y1 <= y):
                crossings.append((x0 + (y - y0) * (x1 - x0) / (y1 - y0), 1 if y1 > y0 else -1))
        crossings.sort()
        winding = 0
        for i, (x, direction) in enumerate(crossings):
            if i and winding != 0 and i % 2 == 0:
                area += (x - crossings[i - 1][0]) * step
            winding += direction
    return area


# Far below a thousandth of a square pixel at a 100-pixel size: rounding,
# not a hole.
OVERLAP_TOLERANCE = 2.0


def glyph_program(name, parts):
    """One outline in one fill layer, or, when its components overlap, the
    first component under the rest (see the module's description)."""
    def overlaps(group):
        return overlap_area([e for part in group for e in part["edges"]]) > OVERLAP_TOLERANCE

    def code(group):
        return b"".join(bytes(part["code"]) for part in group)

    if not overlaps(parts):
        return FILL_WITH_TEXT_COLOUR + code(parts) + bytes([OP_END])
    base, over = parts[:1], parts[1:]
    if not over or overlaps(base) or overlaps(over):
        raise ValueError("glyph %s: overlapping contours the fill cannot show" % name)
    return (FILL_WITH_TEXT_COLOUR + code(base) + bytes([OP_GROUP]) + FILL_WITH_TEXT_COLOUR +
            code(over) + bytes([OP_END]))


def convert(font, codes, scale):
    cmap = font.getBestCmap()
    glyph_set = font.getGlyphSet()
    metrics = font["hmtx"].metrics
    glyphs = []
    for code in codes:
        name = cmap.get(code)
        if name is None:
            continue
        pen = ProgramPen(glyph_set, scale)
        glyph_set[name].draw(pen)
        advance = round(metrics[name][0] * scale)
        if pen.points:
            xs = [p[0] for p in pen.points]
            ys = [p[1] for p in pen.points]
            box = (min(xs), max(xs), min(ys), max(ys))
            program = glyph_program(name, pen.parts)
        else:
            box = (0, 0, 0, 0)
            program = bytes([OP_END])   # a space: nothing but the end
        glyphs.append((code, box, advance, program))
    return glyphs


def build_mvec(glyphs):
    header = b"MVC4" + struct.pack("<H", len(glyphs)) + b"kx\0\0\0\0"
    offset = len(header) + 18 * len(glyphs)
    records = bytearray()
    programs = bytearray()
    for code, (minx, maxx, top, bottom), advance, program in glyphs:
        records += struct.pack("<IhhhhhI", code, minx, maxx, top, bottom,
                               advance, offset + len(programs))
        programs += program
    return header + bytes(records) + bytes(programs)


def write_cpp(path, data, source):
    lines = [
        "// Generated by tools/mvec_from_ttf.py from %s; do not edit." % source,
        "// The font data is DejaVu Sans, under the licence in",
        "// builtin_font_LICENSE.txt beside this file.",
        "",
        '#include "core/render/builtin_font.h"',
        "",
        "const unsigned kDefaultFontSize = %d;" % len(data),
        "",
        "const unsigned char kDefaultFont[] = {",
    ]
    for i in range(0, len(data), 20):
        lines.append("    " + ",".join("%d" % b for b in data[i:i + 20]) + ",")
    lines.append("};")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("font")
    ap.add_argument("output")
    ap.add_argument("--cpp")
    ap.add_argument("--codes", default=DEFAULT_CODES)
    ap.add_argument("--em", type=float, default=128.0,
                    help="font units per em (the engine's scale is relative)")
    args = ap.parse_args()

    font = TTFont(args.font)
    scale = args.em * 128.0 / font["head"].unitsPerEm
    glyphs = convert(font, parse_codes(args.codes), scale)
    data = build_mvec(glyphs)
    with open(args.output, "wb") as f:
        f.write(data)
    if args.cpp:
        write_cpp(args.cpp, data, args.font.rsplit("/", 1)[-1])
    print("%s: %d glyphs, %d bytes" % (args.output, len(glyphs), len(data)))


if __name__ == "__main__":
    sys.exit(main())
