"""Drawing helpers shared by the picture generators.

Shapes are drawn on a canvas SS times larger than the picture and averaged down at
the end, which gives smooth edges without any anti-aliasing support in the drawing
calls. Colours are (r, g, b) or (r, g, b, a) tuples of 0-255 integers.
"""

import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4


class Canvas:
    """A transparent picture of width × height, drawn at SS× and reduced by finish()."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.image = Image.new("RGBA", (width * SS, height * SS), (0, 0, 0, 0))

    @property
    def size(self):
        return self.image.size

    def mask(self):
        """An empty coverage mask at canvas resolution."""
        return Image.new("L", self.size, 0)

    def paint(self, fill, mask, opacity=1.0):
        """Composites fill (a colour or an RGBA image of canvas size) through mask."""
        if not isinstance(fill, Image.Image):
            fill = Image.new("RGBA", self.size, tuple(fill[:3]) + (fill[3] if len(fill) > 3 else 255,))
        alpha = ImageChops.multiply(fill.getchannel("A"), mask)
        if opacity < 1.0:
            alpha = alpha.point(lambda v: int(round(v * opacity)))
        layer = fill.copy()
        layer.putalpha(alpha)
        self.image = Image.alpha_composite(self.image, layer)

    def shadow(self, mask, dx, dy, blur, color=(0, 0, 0), opacity=0.35):
        """A soft shadow of the shape in mask, offset by (dx, dy) picture pixels."""
        soft = shifted(mask, dx, dy).filter(ImageFilter.GaussianBlur(blur * SS))
        self.paint(color, soft, opacity)

    def finish(self):
        """The picture at its real size, averaged from the large canvas."""
        premultiplied = self.image.convert("RGBa")
        small = premultiplied.resize((self.width, self.height), Image.LANCZOS)
        return small.convert("RGBA")


def scaled(values):
    return [v * SS for v in values]


def draw_mask(canvas, draw_fn):
    """A mask filled by draw_fn(draw), where draw takes picture coordinates."""
    m = canvas.mask()
    draw_fn(ScaledDraw(ImageDraw.Draw(m)))
    return m


class ScaledDraw:
    """ImageDraw in picture coordinates on an SS× mask, always filling with 255."""

    def __init__(self, draw):
        self.draw = draw

    def rounded(self, box, radius, fill=255):
        self.draw.rounded_rectangle(scaled(box), radius=radius * SS, fill=fill)

    def ellipse(self, box, fill=255):
        self.draw.ellipse(scaled(box), fill=fill)

    def circle(self, cx, cy, r, fill=255):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill)

    def polygon(self, points, fill=255):
        self.draw.polygon([(x * SS, y * SS) for x, y in points], fill=fill)

    def line(self, points, width, fill=255):
        pts = [(x * SS, y * SS) for x, y in points]
        self.draw.line(pts, fill=fill, width=int(round(width * SS)), joint="curve")
        r = width * SS / 2
        for x, y in (pts[0], pts[-1]):
            self.draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)

    def rect(self, box, fill=255):
        self.draw.rectangle(scaled(box), fill=fill)

    def arc(self, cx, cy, r, start, end, width, fill=255):
        """A stroke along the circle of radius r from angle start to end (degrees,
        clockwise from three o'clock, as the picture's y axis points down), with round caps."""
        self.draw.arc(scaled((cx - r - width / 2, cy - r - width / 2, cx + r + width / 2, cy + r + width / 2)),
                      start, end, fill=fill, width=int(round(width * SS)))
        for a in (start, end):
            x, y = cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))
            self.circle(x, y, width / 2, fill)


def intersect(a, b):
    return ImageChops.multiply(a, b)


def subtract(a, b):
    return ImageChops.subtract(a, b)


def union(a, b):
    return ImageChops.lighter(a, b)


def shifted(mask, dx, dy):
    """The mask moved by (dx, dy) picture pixels; what moves past an edge is dropped,
    not wrapped round to the other side."""
    moved = Image.new("L", mask.size, 0)
    moved.paste(mask, (int(round(dx * SS)), int(round(dy * SS))))
    return moved


def linear_gradient(size, stops, vertical=True, box=None):
    """An RGBA image with a gradient through stops [(position 0-1, colour), ...].

    The gradient runs from top to bottom (or left to right) of box, given in picture
    coordinates; outside the box the end colours continue.
    """
    w, h = size
    if box is None:
        box = (0, 0, w / SS, h / SS)
    if vertical:
        coord = (np.arange(h) + 0.5) / SS
        t = (coord - box[1]) / max(box[3] - box[1], 1e-6)
    else:
        coord = (np.arange(w) + 0.5) / SS
        t = (coord - box[0]) / max(box[2] - box[0], 1e-6)
    t = np.clip(t, 0.0, 1.0)
    positions = [p for p, _ in stops]
    channels = []
    for c in range(4):
        values = [(col[c] if c < len(col) else 255) for _, col in stops]
        channels.append(np.interp(t, positions, values))
    line = np.stack(channels, axis=-1)
    if vertical:
        arr = np.broadcast_to(line[:, None, :], (h, w, 4))
    else:
        arr = np.broadcast_to(line[None, :, :], (h, w, 4))
    return Image.fromarray(np.round(arr).astype(np.uint8), "RGBA")


def radial_gradient(size, center, radius, stops):
    """An RGBA image coloured by distance from center (picture coordinates)."""
    w, h = size
    ys = (np.arange(h) + 0.5) / SS
    xs = (np.arange(w) + 0.5) / SS
    d = np.hypot(xs[None, :] - center[0], ys[:, None] - center[1]) / radius
    d = np.clip(d, 0.0, 1.0)
    positions = [p for p, _ in stops]
    channels = []
    for c in range(4):
        values = [(col[c] if c < len(col) else 255) for _, col in stops]
        channels.append(np.interp(d, positions, values))
    return Image.fromarray(np.round(np.stack(channels, axis=-1)).astype(np.uint8), "RGBA")


def text_mask(canvas, text, font_path, size, center, stroke=0, rotate=0.0):
    """A mask holding text centred on center, optionally fattened by a round stroke."""
    font = ImageFont.truetype(font_path, int(round(size * SS)))
    pad = int(size * SS * 0.6 + stroke * SS * 2)
    left, top, right, bottom = font.getbbox(text, stroke_width=int(round(stroke * SS)))
    tile = Image.new("L", (right - left + 2 * pad, bottom - top + 2 * pad), 0)
    ImageDraw.Draw(tile).text((pad - left, pad - top), text, font=font, fill=255,
                              stroke_width=int(round(stroke * SS)), stroke_fill=255)
    if rotate:
        tile = tile.rotate(rotate, resample=Image.BICUBIC, expand=True)
    m = canvas.mask()
    x = int(round(center[0] * SS - tile.width / 2))
    y = int(round(center[1] * SS - tile.height / 2))
    m.paste(tile, (x, y))
    return m


def save_png(image, path):
    """Writes a PNG with no time or text chunks, so equal pictures give equal bytes."""
    image.save(path, format="PNG", optimize=False, compress_level=9)
