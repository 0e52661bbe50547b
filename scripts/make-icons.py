#!/usr/bin/env python3
"""Draws the icons the entry pages show (data/Display/Icons): the sound link and the pictures that stand
for an attached video, PDF or Word document.

Standard library only, and deterministic: running it again rewrites byte-identical files.

    python3 scripts/make-icons.py
"""

import math
import struct
import zlib
from pathlib import Path

ICONS = Path(__file__).resolve().parent.parent / "data" / "Display" / "Icons"
SAMPLES = 4  # per axis and pixel: edges are smoothed by coverage

INK = (52, 60, 76)
OUTLINE = (120, 126, 136)
PAPER = (255, 255, 255)
FOLD = (214, 218, 224)
TEXT_LINE = (176, 182, 192)

# 3x5 letters, enough for the labels; scaled up when drawn.
GLYPHS = {
    "C": ["###", "#..", "#..", "#..", "###"],
    "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "F": ["###", "#..", "##.", "#..", "#.."],
    "O": ["###", "#.#", "#.#", "#.#", "###"],
    "P": ["###", "#.#", "###", "#..", "#.."],
}


def write_png(path, size, pixels):
    """pixels: size*size (r, g, b, a) tuples, row by row."""
    rows = [pixels[y * size:(y + 1) * size] for y in range(size)]
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


class Canvas:
    """Premultiplied-free RGBA in floats; shapes are point tests in pixel coordinates."""

    def __init__(self, size):
        self.size = size
        self.rgba = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def fill(self, inside, colour):
        step = 1.0 / SAMPLES
        for y in range(self.size):
            for x in range(self.size):
                hits = sum(
                    inside(x + (i + 0.5) * step, y + (j + 0.5) * step) for i in range(SAMPLES) for j in range(SAMPLES)
                )
                if hits:
                    self.blend(y * self.size + x, colour, hits / (SAMPLES * SAMPLES))

    def blend(self, index, colour, alpha):
        dst = self.rgba[index]
        out_a = alpha + dst[3] * (1 - alpha)
        for c in range(3):
            dst[c] = (colour[c] * alpha + dst[c] * dst[3] * (1 - alpha)) / out_a
        dst[3] = out_a

    def pixels(self):
        return [tuple(round(v) for v in px[:3]) + (round(px[3] * 255),) for px in self.rgba]


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    return inside


def polygon(*points):
    """Convex, in either winding."""

    def inside(x, y):
        signs = set()
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax)
            if cross:
                signs.add(cross > 0)
        return len(signs) < 2

    return inside


def arc(cx, cy, inner, outer, half_angle):
    """A ring between two radii, opening to the right by half_angle degrees each way."""
    limit = math.radians(half_angle)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        return inner * inner <= dx * dx + dy * dy <= outer * outer and abs(math.atan2(dy, dx)) <= limit

    return inside


def label(text, x0, y0, scale):
    def inside(x, y):
        col = int((x - x0) // scale)
        row = int((y - y0) // scale)
        if x < x0 or y < y0 or row >= 5:
            return False
        letter, within = divmod(col, 4)
        if letter >= len(text) or within == 3:
            return False
        return GLYPHS[text[letter]][row][within] == "#"

    return inside


def sound_icon():
    c = Canvas(16)
    c.fill(rect(1, 5.5, 4, 10.5), INK)
    c.fill(polygon((3.5, 5.5), (8, 2), (8, 14), (3.5, 10.5)), INK)
    blue = (38, 110, 196)
    c.fill(arc(7, 8, 2.6, 3.9, 42), blue)
    c.fill(arc(7, 8, 5.6, 6.9, 48), blue)
    return c


def page(kind, colour):
    """A sheet with a folded corner, a few lines of text and a coloured band naming the file type."""
    c = Canvas(32)
    c.fill(polygon((5, 1), (20, 1), (27, 8), (27, 31), (5, 31)), OUTLINE)
    c.fill(polygon((6, 2), (19.6, 2), (26, 8.4), (26, 30), (6, 30)), PAPER)
    c.fill(polygon((19, 1), (19, 9), (27, 9)), OUTLINE)
    c.fill(polygon((20, 2.4), (20, 8), (25.6, 8)), FOLD)
    for top in (6, 9):
        c.fill(rect(9, top, 17, top + 1.2), TEXT_LINE)
    for top in (26.5,):
        c.fill(rect(9, top, 23, top + 1.2), TEXT_LINE)
    c.fill(rounded_rect(2, 12, 30, 24, 1.5), colour)
    c.fill(label(kind, 5, 13, 2), PAPER)
    return c


def video_icon():
    """A strip of film with a play sign on its frame."""
    c = Canvas(32)
    c.fill(rounded_rect(2, 4, 30, 28, 2.5), (44, 46, 52))
    for left in range(4, 28, 4):
        c.fill(rounded_rect(left + 0.5, 5.5, left + 2.5, 8, 0.5), PAPER)
        c.fill(rounded_rect(left + 0.5, 24, left + 2.5, 26.5, 0.5), PAPER)
    c.fill(rect(4, 10, 28, 22), (86, 142, 206))
    c.fill(polygon((12.5, 11.5), (12.5, 20.5), (21, 16)), PAPER)
    return c


def main():
    ICONS.mkdir(parents=True, exist_ok=True)
    icons = {
        "sound-icon.png": sound_icon(),
        "mov-icon.png": video_icon(),
        "pdf-icon.png": page("PDF", (200, 36, 36)),
        "doc-icon.png": page("DOC", (42, 90, 170)),
    }
    for name, canvas in icons.items():
        write_png(ICONS / name, canvas.size, canvas.pixels())
        print(ICONS / name)


if __name__ == "__main__":
    main()
