#!/usr/bin/env python3
"""Writes the sample sprite sheet and its animation files under
data/assets/samples/anim/: a 64 x 32 PNG of two frames (a red disc and a
green ring on transparent ground), the same animation as XML ("sheet.xml")
and in the binary form ("sheet_bin.anm"), with a mask image for the XML one.

Run from anywhere: python3 tools/make_texture_samples.py
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets", "samples", "anim")


def png(width, height, rows):
    """rows: list of bytes objects of RGBA pixels."""
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def sheet():
    rows = []
    for y in range(32):
        row = bytearray()
        for x in range(64):
            fx, cx = (x, 16) if x < 32 else (x - 32, 16)
            d2 = (fx - cx + 0.5) ** 2 + (y - 16 + 0.5) ** 2
            if x < 32 and d2 <= 14 ** 2:
                row += bytes((230, 40, 30, 255))
            elif x >= 32 and 9 ** 2 <= d2 <= 14 ** 2:
                row += bytes((40, 200, 60, 255))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    return png(64, 32, rows)


def mask():
    """Red channel = alpha: the left half opaque, the right half at half."""
    rows = [b"".join(bytes((255 if x < 32 else 128, 0, 0, 255)) for x in range(64)) for _ in range(32)]
    return png(64, 32, rows)


XML = """<?xml version="1.0"?>
<sequence name="sheet" source="sheet.psd">
  <img name="sheet.png" mask="sheet_mask.png" w="64" h="32" regx="16" regy="16"/>
  <framelist>
    <frame name="disc" x="0" y="0" w="32" h="32" regx="16" regy="16">
      <anchor name="top" x="16" y="2"/>
    </frame>
    <frame name="ring" x="32" y="0" w="32" h="32" alpha="0.75"/>
  </framelist>
</sequence>
"""


def anm():
    def i32(v):
        return struct.pack("<i", v)

    def f32(v):
        return struct.pack("<f", v)

    def s(text):
        data = text.encode()
        return i32(len(data)) + data

    out = b"ANIM" + i32(0) + i32(2) + s("sheet") + s("sheet.psd")
    out += b"IMGN" + i32(16) + i32(16) + i32(64) + i32(32) + s("sheet.png") + s("")
    out += b"FRMS" + i32(2)
    for name, x, alpha, anchors in (("disc", 0, 1.0, [(16, 2, "top")]), ("ring", 32, 0.75, [])):
        out += i32(16) + i32(16) + i32(x) + i32(0) + i32(32) + i32(32) + f32(alpha)
        out += f32(-10000000.0) + f32(0) * 5 + s(name) + i32(len(anchors))
        for ax, ay, an in anchors:
            out += i32(ax) + i32(ay) + s(an)
    return out


def main():
    os.makedirs(ROOT, exist_ok=True)
    files = {"sheet.png": sheet(), "sheet_mask.png": mask(), "sheet.xml": XML.encode(), "sheet_bin.anm": anm()}
    for name, data in files.items():
        with open(os.path.join(ROOT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
