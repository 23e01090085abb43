#!/usr/bin/env python3
"""Writes the placeholder art of the scene's hints and rewards
(data/assets/):

- particles/bulb.png: a 32 x 32 soft warm glow, the particle of the
  blinking hint (particles/bulb_overlay.lua, committed beside it);
- rewards/fixture_scene_reward.png: the fixture scene's reward, a golden
  cup on a stand, 96 x 96 (rewards/fixture_scene_reward.lua shows it).

Run from anywhere: python3 tools/make_hint_reward_samples.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fx_samples import png  # noqa: E402  (the PNG writer of the sample effects)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets")
CLEAR = (0, 0, 0, 0)
GOLD = (230, 180, 60, 255)
DARK_GOLD = (170, 120, 30, 255)
SHINE = (255, 240, 170, 255)


def bulb(x, y):
    d = math.hypot(x - 15.5, y - 15.5) / 16
    a = max(0.0, 1 - d) ** 1.5
    return (255, 235, 150, int(255 * a))


def cup(x, y):
    cx = x + 0.5 - 48
    cy = y + 0.5
    # The bowl: a half ellipse from y 12 to 56, 64 wide at its rim.
    if 12 <= cy <= 56:
        half = 32 * math.sqrt(max(0.0, 1 - ((cy - 12) / 44) ** 2))
        if abs(cx) <= half:
            if cy < 16:
                return DARK_GOLD
            return SHINE if -half * 0.6 < cx < -half * 0.35 else GOLD
    # The handles: rings either side of the bowl.
    for side in (-1, 1):
        d = math.hypot(cx - side * 34, cy - 28)
        if 7 <= d <= 12 and side * cx > 30:
            return GOLD
    # The stem and the stand.
    if 56 < cy <= 76 and abs(cx) <= 5:
        return DARK_GOLD
    if 76 < cy <= 88 and abs(cx) <= 24 - (88 - cy):
        return GOLD
    return CLEAR


IMAGES = [
    ("particles/bulb.png", 32, 32, bulb),
    ("rewards/fixture_scene_reward.png", 96, 96, cup),
]


def main():
    for name, w, h, pixel in IMAGES:
        path = os.path.join(ROOT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png(w, h, pixel))


if __name__ == "__main__":
    main()
