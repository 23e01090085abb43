"""The drawing helpers of the scenes' placeholder art, shared by every
scene's art script (tools/make_<scene>_samples.py): a canvas with flat
shapes and labels, the HUD silhouette of a shape, an object standing on a
plaque with its name (a far visit's object with its name from the HUD),
the pieces every scene has (the child, its heat and its footprints, the
gadget part), the scene's picture with a ground dark enough for an imp
visit's white captions, and its thumbnail for the scene selection.

Flat colours on transparent ground, so that a player tells every object by
its name and the tests can probe pixels.

    art = SceneArt("velkors")
    scene = background()
    art.background(scene)                          # bg.png
    for name, (w, h, plate, draw) in hidden_items({"hammer": (54, 36, hammer)}).items():
        art.item(name, w, h, plate, draw)          # hammer.png (HAMMER) and hammer_silhouette.png
    art.child_pieces()
    art.thumbnail(scene, 2)
"""
import math
import os
import sys
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fx_samples import png  # noqa: E402  (the PNG writer of the sample effects)
from pixel_font import label_mask, label_size  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "assets")
CLEAR = (0, 0, 0, 0)
INK = (30, 30, 40, 255)
PLAQUE = (250, 245, 220, 255)
SILHOUETTE = (40, 50, 70, 255)
# The size of a thumbnail in the scene selection.
THUMBNAIL_SIZE = 92
# Where an imp visit's pick-up caption shows on the scene: its name in white,
# one line of size 20 drawn at 0.8 in a 200-px box that starts 83 px under
# the screen's centre and is centred 4 px right of it. No ground there may
# be lighter than CAPTION_GROUND_LUMINANCE (relative luminance, 0 black to
# 1 white), so that white reads on it with a contrast of at least 4:1; the
# cap eases off over CAPTION_FEATHER pixels round the band.
CAPTION_BAND = (324, 381, 484, 405)
CAPTION_GROUND_LUMINANCE = 0.2
CAPTION_FEATHER = 16

_texts = {}


def text_of(key):
    """The game's text of the key in strings.xml."""
    if not _texts:
        table = ElementTree.parse(os.path.join(ASSETS, "strings.xml")).getroot()
        for row in table.iter("Row"):
            cells = [data.text or "" for data in row.iter("Data")]
            if len(cells) >= 2:
                _texts[cells[0]] = cells[1]
    if key not in _texts:
        raise KeyError("strings.xml has no text \"%s\"" % key)
    return _texts[key]


def hidden_items(shapes):
    """The far visit's objects, {name: (w, h, draw)}, each given the plate
    it carries in the scene: its HUD name (the text "hi_<name>", which the
    scene's description names it by) in capitals, so that the plate and
    the HUD always say the same. Returns {name: (w, h, plate, draw)}."""
    return {name: (w, h, text_of("hi_" + name).upper(), draw)
            for name, (w, h, draw) in shapes.items()}


class Canvas:
    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.pixels = [[fill] * w for _ in range(h)]

    def put(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.pixels[y][x] = colour

    def ellipse(self, cx, cy, rx, ry, colour):
        for y in range(max(0, int(cy - ry) - 1), min(self.h, int(cy + ry) + 2)):
            for x in range(max(0, int(cx - rx) - 1), min(self.w, int(cx + rx) + 2)):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                    self.pixels[y][x] = colour

    def dome(self, cx, base, rx, ry, colour):
        """The upper half of an ellipse standing on the base line."""
        for y in range(max(0, int(base - ry) - 1), min(self.h, base)):
            for x in range(max(0, int(cx - rx) - 1), min(self.w, int(cx + rx) + 2)):
                if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - base) / ry) ** 2 <= 1:
                    self.pixels[y][x] = colour

    def ring(self, cx, cy, r, width, colour):
        """A circle's outline, width pixels thick inwards from radius r."""
        for y in range(max(0, int(cy - r) - 1), min(self.h, int(cy + r) + 2)):
            for x in range(max(0, int(cx - r) - 1), min(self.w, int(cx + r) + 2)):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if r - width <= d <= r:
                    self.pixels[y][x] = colour

    def dashed_frame(self, x0, y0, x1, y1, colour, width=2, dash=8):
        """A place marked on the ground: the rectangle's edge in dashes,
        width pixels thick inwards."""
        for x in range(x0, x1, 2 * dash):
            self.rect(x, y0, min(x + dash, x1), y0 + width, colour)
            self.rect(x, y1 - width, min(x + dash, x1), y1, colour)
        for y in range(y0, y1, 2 * dash):
            self.rect(x0, y, x0 + width, min(y + dash, y1), colour)
            self.rect(x1 - width, y, x1, min(y + dash, y1), colour)

    def sign(self, cx, y, words):
        """A name plate painted on the scene, centred on cx."""
        w, h = label_size(words)
        self.rect(cx - w // 2 - 4, y, cx + w // 2 + 5, y + h + 4, PLAQUE)
        self.text(cx - w // 2, y + 2, words, INK)

    def planks(self, x0, y0, x1, y1, colour, seam, step):
        """Boards of a floor or a wall: the colour with a seam every step
        rows, and a joint in every other board, staggered."""
        self.rect(x0, y0, x1, y1, colour)
        for index, y in enumerate(range(y0, y1, step)):
            self.rect(x0, y, x1, y + 2, seam)
            for x in range(x0 + (index % 2) * 60, x1, 120):
                self.rect(x, y, x + 2, min(y1, y + step), seam)

    def polygon(self, points, colour):
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            for x in range(self.w):
                if inside_polygon(x + 0.5, y + 0.5, points):
                    self.pixels[y][x] = colour

    def line(self, x0, y0, x1, y1, width, colour):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            self.ellipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, width / 2, colour)

    def text(self, x, y, words, colour, scale=1):
        ink = label_mask(words, scale)
        width, height = label_size(words, scale)
        for dy in range(height):
            for dx in range(width):
                if ink(dx, dy):
                    self.put(x + dx, y + dy, colour)

    def centred_text(self, cy, words, colour, scale=1):
        self.text((self.w - label_size(words, scale)[0]) // 2, cy - label_size(words, scale)[1] // 2, words, colour, scale)

    def paste(self, other, x, y):
        """Lays another picture over this one with its top-left corner at
        (x, y): each of its pixels that is not clear replaces this one's.
        One object drawn in pieces (a whole machine from its parts) takes
        the very pixels of each piece."""
        for dy, row in enumerate(other.pixels):
            for dx, colour in enumerate(row):
                if colour[3]:
                    self.put(x + dx, y + dy, colour)

    def cropped(self, x, y, w, h):
        """A copy of the w x h box at (x, y): the scene's own ground for a
        picture that stands over it and must hide whatever else stands
        there (one frame of a machine at work over the machine at rest)."""
        out = Canvas(w, h)
        out.pixels = [list(row[x:x + w]) for row in self.pixels[y:y + h]]
        return out

    def save(self, path):
        with open(path, "wb") as f:
            f.write(png(self.w, self.h, lambda x, y: self.pixels[y][x]))

    def scaled(self, w, h):
        """The picture shrunk to w x h, each pixel the mean of the block it
        covers (colours weighted by their cover)."""
        out = Canvas(w, h)
        for y in range(h):
            y0, y1 = y * self.h // h, max(y * self.h // h + 1, (y + 1) * self.h // h)
            for x in range(w):
                x0, x1 = x * self.w // w, max(x * self.w // w + 1, (x + 1) * self.w // w)
                total = [0, 0, 0, 0]
                for row in self.pixels[y0:y1]:
                    for r, g, b, a in row[x0:x1]:
                        total[0] += r * a
                        total[1] += g * a
                        total[2] += b * a
                        total[3] += a
                if total[3]:
                    count = (y1 - y0) * (x1 - x0)
                    out.pixels[y][x] = (total[0] // total[3], total[1] // total[3], total[2] // total[3],
                                        total[3] // count)
        return out


def _linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def _encoded(linear):
    c = linear * 12.92 if linear <= 0.0031308 else 1.055 * linear ** (1 / 2.4) - 0.055
    return max(0, min(255, int(round(c * 255))))


def luminance(colour):
    """The relative luminance of an sRGB colour, 0 (black) to 1 (white)."""
    r, g, b = (_linear(c) for c in colour[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def caption_ground(canvas):
    """Dims whatever is too light for a white caption in CAPTION_BAND down
    to CAPTION_GROUND_LUMINANCE, keeping its hue (a plaque there keeps its
    dark letters readable); the cap eases off round the band, so that the
    dimmed ground reads as a shade on the scene."""
    x0, y0, x1, y1 = CAPTION_BAND
    reach = CAPTION_FEATHER
    for y in range(max(0, y0 - reach), min(canvas.h, y1 + reach)):
        for x in range(max(0, x0 - reach), min(canvas.w, x1 + reach)):
            dx = max(x0 - x, 0, x + 1 - x1)
            dy = max(y0 - y, 0, y + 1 - y1)
            out = math.hypot(dx, dy) / reach
            if out >= 1:
                continue
            ease = out * out * (3 - 2 * out)
            cap = CAPTION_GROUND_LUMINANCE + (1 - CAPTION_GROUND_LUMINANCE) * ease
            colour = canvas.pixels[y][x]
            lum = luminance(colour)
            if lum > cap:
                k = cap / lum
                canvas.pixels[y][x] = tuple(_encoded(_linear(c) * k) for c in colour[:3]) + (colour[3],)


def inside_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        (xi, yi), (xj, yj) = points[i], points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def shadowed(canvas, colour=SILHOUETTE):
    """The same shape in one colour: dark, as a HUD silhouette, or another,
    as the mark of the place where an object belongs."""
    out = Canvas(canvas.w, canvas.h)
    for y in range(canvas.h):
        for x in range(canvas.w):
            if canvas.pixels[y][x][3]:
                out.pixels[y][x] = colour
    return out


def labelled(w, h, label, draw):
    """An object drawn over a plaque that carries its name."""
    plaque_h = label_size(label)[1] + 4
    width = max(w, label_size(label)[0] + 6)
    canvas = Canvas(width, h + plaque_h)
    draw(canvas, (width - w) // 2, 0)
    canvas.rect(0, h, width, h + plaque_h, PLAQUE)
    canvas.text((width - label_size(label)[0]) // 2, h + 2, label, INK)
    return canvas


def gear(c, x, y):
    for i in range(8):
        a = i * math.pi / 4
        c.ellipse(x + 20 + 14 * math.cos(a), y + 18 + 14 * math.sin(a), 4, 4, (130, 140, 160, 255))
    c.ellipse(x + 20, y + 18, 13, 13, (130, 140, 160, 255))
    c.ellipse(x + 20, y + 18, 5, 5, CLEAR)


def child(c, x, y, skin=(245, 200, 160, 255), coat=(220, 60, 60, 255)):
    c.ellipse(x + 20, y + 12, 10, 10, skin)
    c.rect(x + 8, y + 22, x + 32, y + 48, coat)
    c.rect(x + 10, y + 48, x + 17, y + 60, (50, 50, 90, 255))
    c.rect(x + 23, y + 48, x + 30, y + 60, (50, 50, 90, 255))


def heat(c, x, y):
    c.ellipse(x + 20, y + 30, 20, 30, (250, 120, 20, 255))
    c.ellipse(x + 20, y + 30, 12, 20, (255, 220, 60, 255))


def track(c, x, y):
    c.ellipse(x + 6, y + 10, 4, 7, (110, 120, 150, 255))
    c.ellipse(x + 16, y + 6, 4, 7, (110, 120, 150, 255))


def drawn(w, h, draw):
    c = Canvas(w, h)
    draw(c, 0, 0)
    return c


def outlined(w, h, colour, label, scale=1):
    """A plain panel with a border and its name: a place or a spot."""
    c = Canvas(w, h)
    c.rect(0, 0, w, h, INK)
    c.rect(2, 2, w - 2, h - 2, colour)
    c.text((w - label_size(label, scale)[0]) // 2, (h - label_size(label, scale)[1]) // 2, label, INK, scale)
    return c


def numbered(w, h, number, draw, ink=INK, scale=3):
    """A shape with a big number painted across its middle: one of a row
    of like things (the paintings on a wall) told apart by their numbers.
    The number sits on a plaque of its own, so it reads on any colour."""
    c = drawn(w, h, draw)
    words = str(number)
    tw, th = label_size(words, scale)
    left, top = (w - tw) // 2, (h - th) // 2
    c.rect(left - scale, top - scale, left + tw + scale, top + th + scale, PLAQUE)
    c.text(left, top, words, ink, scale)
    return c


# A padlock of a hideout, with its plaque: even on both sides, so that its
# centre is a whole pixel (on the lock's body).
LOCK_SIZE = (66, 45)
LOCK_BRASS = (200, 160, 60, 255)
LOCK_STEEL = (120, 125, 135, 255)


def padlock(opened):
    """A brass padlock in the middle of its picture, for labelled(*LOCK_SIZE,
    ...); open, its shackle is lifted high out of the body, its left leg
    free."""
    def draw(c, x, y):
        x += (LOCK_SIZE[0] - 30) // 2
        if opened:
            c.rect(x + 7, y, x + 23, y + 3, LOCK_STEEL)
            c.rect(x + 7, y, x + 10, y + 10, LOCK_STEEL)
            c.rect(x + 20, y, x + 23, y + 26, LOCK_STEEL)
        else:
            c.rect(x + 7, y + 8, x + 23, y + 11, LOCK_STEEL)
            c.rect(x + 7, y + 8, x + 10, y + 26, LOCK_STEEL)
            c.rect(x + 20, y + 8, x + 23, y + 26, LOCK_STEEL)
        c.rect(x + 2, y + 24, x + 28, y + 45, LOCK_BRASS)
        c.ellipse(x + 15, y + 32, 3, 3, INK)
        c.rect(x + 14, y + 32, x + 16, y + 39, INK)
    return draw


class SceneArt:
    """Writes one scene's pictures into data/assets/<folder>/."""

    def __init__(self, folder):
        self.root = os.path.join(ASSETS, folder)
        os.makedirs(self.root, exist_ok=True)

    def write(self, canvas, name):
        canvas.save(os.path.join(self.root, name))

    def background(self, canvas):
        """The scene's picture, bg.png, given its caption ground (in place,
        so that the thumbnail and whatever else is made from it match)."""
        caption_ground(canvas)
        self.write(canvas, "bg.png")

    def item(self, name, w, h, label, draw):
        """An object on its name plaque (name.png) and the silhouette of its
        shape alone (name_silhouette.png)."""
        self.write(labelled(w, h, label, draw), name + ".png")
        self.write(shadowed(drawn(w, h, draw)), name + "_silhouette.png")

    def child_pieces(self, label="CHILD", figure=child):
        """child.png (rescued), child_heat.png (seen by the heat sensor),
        child_hideout.png (found by the tracking device), track.png (a
        footprint) and gadget_part.png. A scene whose one to rescue is not
        a child names and draws them otherwise: figure(c, x, y, coat=...)
        draws 40 x 60 pixels."""
        self.write(labelled(40, 60, label, figure), "child.png")
        self.write(drawn(40, 60, heat), "child_heat.png")
        self.write(labelled(40, 60, label, lambda c, x, y: figure(c, x, y, coat=(240, 160, 40, 255))),
                   "child_hideout.png")
        self.write(drawn(22, 18, track), "track.png")
        self.write(labelled(40, 36, "GADGET PART", gear), "gadget_part.png")

    @staticmethod
    def thumbnail(background, index):
        """The scene's picture in the scene selection,
        time_scan/images/thumb_sceneNN.png with NN its number in
        time_scan/scenes.lua: the middle square of the background in a white frame."""
        side = min(background.w, background.h)
        square = Canvas(side, side)
        left, top = (background.w - side) // 2, (background.h - side) // 2
        square.pixels = [row[left:left + side] for row in background.pixels[top:top + side]]
        small = square.scaled(THUMBNAIL_SIZE, THUMBNAIL_SIZE)
        frame = (255, 255, 255, 255)
        for edge in ((0, 0, THUMBNAIL_SIZE, 3), (0, THUMBNAIL_SIZE - 3, THUMBNAIL_SIZE, THUMBNAIL_SIZE),
                     (0, 0, 3, THUMBNAIL_SIZE), (THUMBNAIL_SIZE - 3, 0, THUMBNAIL_SIZE, THUMBNAIL_SIZE)):
            small.rect(*edge, frame)
        small.save(
            os.path.join(ASSETS, "time_scan", "images", "thumb_scene%02d.png" % index))
