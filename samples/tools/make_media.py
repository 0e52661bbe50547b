#!/usr/bin/env python3
"""Draws the sample lexicon's pictures and synthesises its sounds.

Standard library only, and deterministic: running it again rewrites byte-identical files.
The sounds are short tone patterns that stand in for recorded pronunciations.

    python3 samples/tools/make_media.py
"""

import math
import struct
import wave
import zlib
from pathlib import Path

SAMPLES = Path(__file__).resolve().parent.parent
SIZE = 96

SKY = (235, 244, 250)
WHITE = (255, 255, 255)


def write_png(path, pixels):
    """pixels: rows of (r, g, b) tuples."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def canvas(background):
    return [[background] * SIZE for _ in range(SIZE)]


def fill(pixels, inside, colour):
    for y in range(SIZE):
        for x in range(SIZE):
            if inside(x + 0.5, y + 0.5):
                pixels[y][x] = colour


def in_triangle(ax, ay, bx, by, cx, cy):
    def side(px, py, qx, qy, x, y):
        return (qx - px) * (y - py) - (qy - py) * (x - px)

    def test(x, y):
        d1 = side(ax, ay, bx, by, x, y)
        d2 = side(bx, by, cx, cy, x, y)
        d3 = side(cx, cy, ax, ay, x, y)
        return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)

    return test


def in_ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def in_rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def house():
    p = canvas(SKY)
    fill(p, in_rect(0, 80, SIZE, SIZE), (120, 170, 90))
    fill(p, in_rect(22, 46, 74, 84), (214, 178, 120))
    fill(p, in_triangle(12, 48, 48, 16, 84, 48), (150, 90, 50))
    fill(p, in_rect(42, 62, 54, 84), (90, 60, 40))
    return p


def sun():
    p = canvas(SKY)
    for k in range(12):
        a = k * math.pi / 6
        tip = (48 + 44 * math.cos(a), 48 + 44 * math.sin(a))
        left = (48 + 22 * math.cos(a - 0.2), 48 + 22 * math.sin(a - 0.2))
        right = (48 + 22 * math.cos(a + 0.2), 48 + 22 * math.sin(a + 0.2))
        fill(p, in_triangle(*tip, *left, *right), (250, 170, 40))
    fill(p, in_ellipse(48, 48, 24, 24), (250, 210, 50))
    return p


def fish():
    p = canvas((200, 225, 245))
    fill(p, in_triangle(20, 48, 4, 30, 4, 66), (60, 120, 170))
    fill(p, in_ellipse(50, 48, 34, 18), (80, 150, 200))
    fill(p, in_ellipse(70, 44, 4, 4), WHITE)
    fill(p, in_ellipse(71, 44, 2, 2), (20, 20, 20))
    return p


def tree():
    p = canvas(SKY)
    fill(p, in_rect(0, 84, SIZE, SIZE), (120, 170, 90))
    fill(p, in_rect(42, 52, 54, 88), (110, 75, 45))
    fill(p, in_ellipse(48, 36, 30, 26), (60, 140, 60))
    return p


def write_wav(path, segments, rate=8000):
    """segments: (start Hz, end Hz, seconds); 0 Hz is silence. 8-bit mono keeps the files small."""
    frames = bytearray()
    phase = 0.0
    for f0, f1, seconds in segments:
        n = int(rate * seconds)
        for i in range(n):
            t = i / n
            freq = f0 + (f1 - f0) * t
            envelope = min(1.0, i / 80, (n - i) / 80)
            phase += 2 * math.pi * freq / rate
            value = math.sin(phase) * envelope * 0.6 if freq > 0 else 0.0
            frames.append(int(128 + 127 * value))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main():
    pictures = SAMPLES / "pictures"
    sounds = SAMPLES / "sounds"
    pictures.mkdir(exist_ok=True)
    sounds.mkdir(exist_ok=True)
    for name, draw in (("house", house), ("sun", sun), ("fish", fish), ("tree", tree)):
        write_png(pictures / f"{name}.png", draw())
    write_wav(sounds / "ba1.wav", [(330, 300, 0.35)])
    write_wav(sounds / "ngara1.wav", [(220, 260, 0.25), (0, 0, 0.05), (300, 240, 0.3)])
    write_wav(sounds / "luma.wav", [(280, 280, 0.2), (0, 0, 0.05), (250, 210, 0.3)])


if __name__ == "__main__":
    main()
