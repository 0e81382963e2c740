#!/usr/bin/env python3
"""Draws the example content server's promotion art: pictures and icons of the maker's other
apps, in the same low-poly style as the game's own pictures.

Every picture is a jittered triangle mesh; each triangle takes the colour of the scene at its
centre (a sky or sea gradient and one or two big shapes), shaded a little by a seeded random
value so the facets show. Icons are the same scene cut into a rounded square.

Plain Python (zlib, struct and random only, and the PNG writer beside it): run `python3 tools/ui/make_promo_art.py` from the
repository root and commit the PNG files it writes into content-server/www/remote_config/ and
content-server/www/ondrel/.
"""
import math
import os
import random

from pngfile import write_png as write_rows

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content-server", "www",
                    "remote_config")


def write_png(path, width, height, pixels):
    """pixels: bytearray of RGBA, top row first."""
    stride = width * 4
    write_rows(path, width, height, (pixels[y * stride:(y + 1) * stride] for y in range(height)))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# --- scenes: colour at a point (u, v in 0..1, v down) -----------------------------------------

def garden(u, v, aspect):
    sky = mix((255, 214, 170), (255, 170, 190), v * 1.4)
    if v > 0.62 + 0.05 * math.sin(u * 7):
        return mix((120, 190, 90), (50, 120, 70), (v - 0.6) * 2.5)
    for cx, cy, r, col in ((0.3, 0.48, 0.12, (235, 80, 120)), (0.68, 0.55, 0.09, (250, 200, 60)),
                           (0.5, 0.36, 0.07, (200, 90, 200))):
        d = math.hypot((u - cx) * aspect, v - cy)
        if d < r:
            return mix((255, 240, 200), col, d / r * 1.6)
        if abs(u - cx) * aspect < 0.012 and cy < v:
            return (70, 140, 70)
    return sky


def sea(u, v, aspect):
    if v < 0.35:
        sun = math.hypot((u - 0.72) * aspect, v - 0.16)
        if sun < 0.09:
            return (255, 236, 150)
        return mix((150, 210, 250), (255, 200, 170), v * 2.8)
    wave = 0.35 + 0.02 * math.sin(u * 18)
    if v < wave:
        return (250, 250, 250)
    fish = math.hypot((u - 0.4) * aspect * 0.6, v - 0.66)
    if fish < 0.06 or (abs(v - 0.66) < (u - 0.46) * 0.9 and u < 0.55 and u > 0.46):
        return (255, 140, 60)
    return mix((40, 150, 210), (20, 50, 120), (v - 0.35) * 1.6)


def night(u, v, aspect):
    moon = math.hypot((u - 0.3) * aspect, v - 0.22)
    if moon < 0.1 and math.hypot((u - 0.34) * aspect, v - 0.2) > 0.085:
        return (255, 240, 190)
    hill = 0.7 + 0.08 * math.sin(u * 5 + 1) + 0.04 * math.sin(u * 13)
    if v > hill:
        return mix((60, 50, 110), (30, 25, 60), (v - hill) * 3)
    star = (int(u * 37) * 7 + int(v * 53) * 13) % 29
    if star == 0 and (u * 37) % 1 < 0.3 and (v * 53) % 1 < 0.3:
        return (255, 255, 220)
    return mix((40, 40, 110), (140, 80, 160), v * 1.3)


SCENES = {"garden": garden, "sea": sea, "night": night}


def render(scene, width, height, cell, seed, mask=None):
    rnd = random.Random(seed)
    aspect = width / height
    cols = max(2, round(width / cell))
    rows = max(2, round(height / cell))
    pts = []
    for j in range(rows + 1):
        row = []
        for i in range(cols + 1):
            x = i * width / cols
            y = j * height / rows
            if 0 < i < cols:
                x += rnd.uniform(-0.35, 0.35) * width / cols
            if 0 < j < rows:
                y += rnd.uniform(-0.35, 0.35) * height / rows
            row.append((x, y))
        pts.append(row)
    px = bytearray(width * height * 4)
    for j in range(rows):
        for i in range(cols):
            a, b, c, d = pts[j][i], pts[j][i + 1], pts[j + 1][i], pts[j + 1][i + 1]
            tris = ((a, b, d), (a, d, c)) if (i + j) % 2 == 0 else ((a, b, c), (b, d, c))
            for tri in tris:
                cx = sum(p[0] for p in tri) / 3
                cy = sum(p[1] for p in tri) / 3
                col = scene(cx / width, cy / height, aspect)
                shade = 1.0 + rnd.uniform(-0.07, 0.07)
                col = tuple(max(0, min(255, int(ch * shade))) for ch in col)
                fill(px, width, height, tri, col, mask)
    return px


def fill(px, width, height, tri, col, mask):
    (x0, y0), (x1, y1), (x2, y2) = tri
    minx = max(0, int(math.floor(min(x0, x1, x2))))
    maxx = min(width - 1, int(math.ceil(max(x0, x1, x2))))
    miny = max(0, int(math.floor(min(y0, y1, y2))))
    maxy = min(height - 1, int(math.ceil(max(y0, y1, y2))))
    area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    if area == 0:
        return
    for y in range(miny, maxy + 1):
        py = y + 0.5
        for x in range(minx, maxx + 1):
            pxx = x + 0.5
            w0 = (x1 - pxx) * (y2 - py) - (x2 - pxx) * (y1 - py)
            w1 = (x2 - pxx) * (y0 - py) - (x0 - pxx) * (y2 - py)
            w2 = (x0 - pxx) * (y1 - py) - (x1 - pxx) * (y0 - py)
            if (w0 >= 0 and w1 >= 0 and w2 >= 0) or (w0 <= 0 and w1 <= 0 and w2 <= 0):
                k = (y * width + x) * 4
                alpha = 255 if mask is None else mask(x, y)
                px[k:k + 4] = bytes((col[0], col[1], col[2], alpha))


def rounded_mask(size, radius):
    def m(x, y):
        qx = max(abs(x + 0.5 - size / 2) - (size / 2 - radius), 0)
        qy = max(abs(y + 0.5 - size / 2) - (size / 2 - radius), 0)
        d = math.hypot(qx, qy) - radius
        return int(255 * max(0.0, min(1.0, 0.5 - d)))
    return m


# file name, scene, width, height, triangle size, seed
PICTURES = [
    ("garden_p1.png", "garden", 540, 960, 48, 11),
    ("garden_p2.png", "garden", 540, 960, 36, 12),
    ("garden_l1.png", "garden", 960, 540, 48, 13),
    ("sea_p1.png", "sea", 540, 960, 44, 21),
    ("sea_l1.png", "sea", 960, 540, 44, 22),
    ("night_p1.png", "night", 540, 960, 40, 31),
    ("night_l1.png", "night", 960, 540, 40, 32),
]
ICONS = [("icon_garden.png", "garden", 41), ("icon_sea.png", "sea", 42), ("icon_night.png", "night", 43)]
# The in-game placement cards (www/ondrel/<app id>/): a wide banner-strip card and a square grid item.
PLACEMENTS = [
    ("com.example.gardenpuzzle", "card1.png", "garden", 550, 300, 30, 51),
    ("com.example.gardenpuzzle", "item1.png", "garden", 400, 400, 32, 52),
    ("com.example.seacolors", "card1.png", "sea", 550, 300, 30, 61),
    ("com.example.seacolors", "item1.png", "sea", 400, 400, 32, 62),
]
ONDREL = os.path.join(ROOT, "..", "ondrel")


def main():
    os.makedirs(os.path.join(ROOT, "pic"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "icon"), exist_ok=True)
    for name, scene, w, h, cell, seed in PICTURES:
        write_png(os.path.join(ROOT, "pic", name), w, h, render(SCENES[scene], w, h, cell, seed))
        print("pic/" + name)
    for name, scene, seed in ICONS:
        size = 144
        px = render(SCENES[scene], size, size, 18, seed, rounded_mask(size, 30))
        write_png(os.path.join(ROOT, "icon", name), size, size, px)
        print("icon/" + name)
    for app, name, scene, w, h, cell, seed in PLACEMENTS:
        os.makedirs(os.path.join(ONDREL, app), exist_ok=True)
        write_png(os.path.join(ONDREL, app, name), w, h, render(SCENES[scene], w, h, cell, seed))
        print("ondrel/" + app + "/" + name)


if __name__ == "__main__":
    main()
