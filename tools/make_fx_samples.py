#!/usr/bin/env python3
"""Writes the sample particle textures under data/assets/fx/: a 16 x 16
water drop ("drop.png"), a 32 x 32 soft smoke puff ("smoke.png") and a
64 x 16 sheet of four sparkle frames ("sparkle.png", described by
"sparkle.xml", which is committed beside it).

Run from anywhere: python3 tools/make_fx_samples.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets", "fx")


def png(width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) bytes."""
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def drop(x, y):
    d = math.hypot(x - 7.5, y - 7.5)
    if d > 7.5:
        return (0, 0, 0, 0)
    return (255, 255, 255, 255 if d < 6.5 else int(255 * (7.5 - d)))


def smoke(x, y):
    d = math.hypot(x - 15.5, y - 15.5) / 16
    a = max(0.0, 1 - d) ** 2
    return (255, 255, 255, int(255 * a))


def sparkle(x, y):
    """Four frames of a star whose arms grow, then shrink."""
    frame, fx = divmod(x, 16)
    arm = (3, 6, 8, 5)[frame]
    dx, dy = abs(fx - 7.5), abs(y - 7.5)
    on = (dx < 1 and dy < arm) or (dy < 1 and dx < arm) or (dx + dy < arm / 2)
    return (255, 255, 255, 255) if on else (0, 0, 0, 0)


def main():
    os.makedirs(ROOT, exist_ok=True)
    for name, w, h, pixel in (("drop.png", 16, 16, drop), ("smoke.png", 32, 32, smoke),
                              ("sparkle.png", 64, 16, sparkle)):
        with open(os.path.join(ROOT, name), "wb") as f:
            f.write(png(w, h, pixel))


if __name__ == "__main__":
    main()
