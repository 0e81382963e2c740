#!/usr/bin/env python3
"""Draws the interface sprites of the game into assets/UI/ as PNG files.

Every sprite is built from signed-distance shapes (circles, capsules, rounded boxes, polygons),
so edges are smooth at any size. Most sprites are white: the screens tint them, so one shape
serves several colours. Soft shadows are black with alpha, which tinting leaves black.

Plain Python (zlib and struct only): run `python3 tools/ui/make_ui_sprites.py` from the
repository root and commit the PNG files it writes.
"""
import math
import os
import sys
from pngfile import write_png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "UI")


# --- PNG -------------------------------------------------------------------------------------

# --- distance functions (pixel units, y down) -------------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w * 0.5


def rbox(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def f(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return f


def capsule(ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    dd = dx * dx + dy * dy or 1e-9

    def f(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / dd))
        return math.hypot(x - ax - dx * t, y - ay - dy * t) - r
    return f


def polyline(points, r):
    return union(*[capsule(*points[i], *points[i + 1], r) for i in range(len(points) - 1)])


def polygon(points):
    n = len(points)

    def f(x, y):
        d = (x - points[0][0]) ** 2 + (y - points[0][1]) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            vi, vj = points[i], points[j]
            ex, ey = vj[0] - vi[0], vj[1] - vi[1]
            wx, wy = x - vi[0], y - vi[1]
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey or 1e-9)))
            bx, by = wx - ex * t, wy - ey * t
            d = min(d, bx * bx + by * by)
            c1, c2, c3 = y >= vi[1], y < vj[1], ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d)
    return f


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def subtract(a, *bs):
    return lambda x, y: max(a(x, y), *(-b(x, y) for b in bs))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def halfplane_below(yline):  # inside where y > yline
    return lambda x, y: yline - y


def star_points(cx, cy, ro, ri, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# --- rendering --------------------------------------------------------------------------------

def coverage(d):
    return max(0.0, min(1.0, 0.5 - d))


def render(width, height, layers):
    """layers: list of (kind, sdf, (r, g, b, a), extra). kind 'fill' or 'shadow' (extra = blur
    radius, offset y). Layers are composited in order, 'over'."""
    rows = []
    for py in range(height):
        row = bytearray()
        y = py + 0.5
        for px in range(width):
            x = px + 0.5
            r = g = b = a = 0.0
            for kind, sdf, col, extra in layers:
                if kind == "shadow":
                    blur, oy = extra
                    d = sdf(x, y - oy)
                    t = max(0.0, min(1.0, 0.5 - d / blur))
                    ca = col[3] * t * t * (3 - 2 * t)
                else:
                    ca = col[3] * coverage(sdf(x, y))
                    if kind == "vgrad":  # colour from col at the top to extra at the bottom
                        k = py / max(1, height - 1)
                        col = tuple(col[i] + (extra[i] - col[i]) * k for i in range(3)) + (col[3],)
                if ca <= 0:
                    continue
                na = ca + a * (1 - ca)
                r = (col[0] * ca + r * a * (1 - ca)) / na
                g = (col[1] * ca + g * a * (1 - ca)) / na
                b = (col[2] * ca + b * a * (1 - ca)) / na
                a = na
            row.extend((int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5), int(a * 255 + 0.5)))
        rows.append(row)
    return rows


WHITE = (1, 1, 1, 1)
SHADOW = (0, 0, 0, 0.22)


def save(name, w, h, layers):
    write_png(os.path.join(OUT, name + ".png"), w, h, render(w, h, layers))
    print("wrote", name, w, "x", h)


def shape(name, w, h, sdf, shadow=None):
    layers = []
    if shadow:
        layers.append(("shadow", sdf, SHADOW, shadow))
    layers.append(("fill", sdf, WHITE, None))
    save(name, w, h, layers)


# --- the sprites ------------------------------------------------------------------------------

def panels():
    # Pop-up cards (margin of 24 for the shadow).
    for name, w, h in [("panel_large", 640, 820), ("panel_medium", 620, 600), ("panel_small", 520, 260)]:
        shape(name, w, h, rbox(24, 20, w - 24, h - 28, 44), shadow=(18, 8))
    shape("pill", 380, 124, rbox(10, 8, 370, 112, 52), shadow=(8, 5))
    shape("pill_small", 250, 100, rbox(8, 6, 242, 90, 42), shadow=(6, 4))
    shape("round_button", 124, 124, circle(62, 58, 50), shadow=(8, 5))
    shape("circle", 96, 96, circle(48, 48, 46))
    shape("dot", 28, 28, circle(14, 14, 12))
    shape("badge", 52, 52, circle(26, 26, 24))
    # Tip bubble: a rounded box with a pointer at the top right, where the switches are.
    bubble = union(rbox(6, 26, 454, 120, 30), polygon([(370, 28), (392, 4), (410, 28)]))
    shape("tip_bubble", 460, 130, bubble, shadow=(8, 4))
    # The tray: rounded top corners, a shadow cast upwards.
    tray = rbox(0, 26, 720, 400, 40)
    save("tray", 720, 280, [("shadow", tray, (0, 0, 0, 0.16), (20, -6)), ("fill", tray, WHITE, None)])
    # Top bar: a band fading downwards so the picture shows through under it.
    band = rbox(-40, -40, 760, 150, 0)
    save("top_fade", 720, 150, [("vgrad", band, (1, 1, 1, 0.92), (1, 1, 1))])
    # The hint drop target's glow: a soft ring.
    glow = ring(90, 90, 62, 18)
    save("glow", 180, 180, [("shadow", glow, (1, 1, 1, 1), (14, 0))])


def icons():
    s = 96

    def icon(name, sdf):
        shape("icon_" + name, s, s, sdf)

    icon("back", polyline([(58, 20), (32, 48), (58, 76)], 8))
    icon("close", union(capsule(26, 26, 70, 70, 8), capsule(70, 26, 26, 70, 8)))
    bulb = union(circle(48, 38, 26), rbox(36, 50, 60, 70, 6))
    bulb = subtract(bulb, rbox(28, 64, 68, 68, 0))
    icon("hint", union(bulb, rbox(38, 72, 58, 78, 3), rbox(42, 82, 54, 88, 4)))
    icon("music", union(circle(30, 70, 13), circle(68, 62, 13), capsule(40, 70, 40, 22, 4.5),
                         capsule(78, 62, 78, 14, 4.5), polygon([(36, 18), (82, 8), (82, 24), (36, 34)])))
    icon("number", union(capsule(38, 18, 30, 78, 5), capsule(64, 18, 56, 78, 5),
                          capsule(18, 36, 80, 36, 5), capsule(14, 60, 76, 60, 5)))
    glass = union(ring(40, 40, 24, 9), capsule(58, 58, 80, 80, 8))
    icon("zoom_in", union(glass, capsule(29, 40, 51, 40, 4.5), capsule(40, 29, 40, 51, 4.5)))
    icon("zoom_out", union(glass, capsule(29, 40, 51, 40, 4.5)))
    icon("save", union(capsule(48, 14, 48, 56, 7), polyline([(28, 40), (48, 60), (68, 40)], 7),
                        polyline([(16, 62), (16, 80), (80, 80), (80, 62)], 7)))
    icon("play", polygon([(30, 18), (80, 48), (30, 78)]))
    icon("video", union(rbox(10, 26, 62, 70, 10), polygon([(58, 48), (86, 28), (86, 68)])))
    camera = union(rbox(10, 26, 62, 70, 10), polygon([(58, 48), (86, 28), (86, 68)]))
    icon("no_video", union(subtract(camera, capsule(12, 10, 86, 86, 11)), capsule(16, 14, 82, 82, 5)))
    icon("star", polygon(star_points(48, 52, 44, 19)))
    icon("check", polyline([(20, 50), (40, 70), (76, 28)], 9))
    def tooth(a):
        outer = [(48 + 40 * math.cos(a + d), 48 + 40 * math.sin(a + d)) for d in (-0.22, 0.22)]
        inner = [(48 + 26 * math.cos(a + d), 48 + 26 * math.sin(a + d)) for d in (0.4, -0.4)]
        return polygon(outer + inner)
    teeth = union(*[tooth(i * math.pi / 4) for i in range(8)])
    icon("gear", subtract(union(circle(48, 48, 30), teeth), circle(48, 48, 12)))
    speaker = polygon([(12, 36), (30, 36), (52, 16), (52, 80), (30, 60), (12, 60)])
    waves = intersect(union(ring(50, 48, 18, 7), ring(50, 48, 34, 7)), lambda x, y: 58 - x)
    icon("sound", union(speaker, waves))
    icon("lock", union(rbox(20, 44, 76, 86, 10), intersect(ring(48, 44, 18, 9), lambda x, y: y - 44)))
    icon("unlock", union(rbox(20, 44, 76, 86, 10),
                          intersect(ring(48, 30, 18, 9), lambda x, y: y - 30), capsule(66, 30, 66, 44, 4.5)))
    icon("mail", union(subtract(rbox(10, 20, 86, 76, 10), rbox(18, 28, 78, 68, 4)),
                        polyline([(16, 28), (48, 52), (80, 28)], 5)))
    icon("home", union(polygon([(48, 12), (86, 46), (10, 46)]), rbox(20, 42, 76, 84, 4)))
    icon("works", union(rbox(12, 22, 66, 76, 8), subtract(rbox(28, 10, 86, 64, 8), rbox(20, 18, 74, 70, 6))))
    icon("book", union(polygon([(10, 20), (44, 26), (44, 84), (10, 78)]), polygon([(52, 26), (86, 20), (86, 78), (52, 84)])))
    icon("hand", union(capsule(40, 16, 40, 56, 10), rbox(28, 46, 76, 86, 16), capsule(56, 44, 56, 56, 8),
                        capsule(68, 48, 68, 60, 8)))
    # Peeking at the finished picture: an eye, a lens of two circles with its iris cut free.
    lens = intersect(circle(48, 78, 52), circle(48, 18, 52))
    icon("eye", union(subtract(lens, circle(48, 48, 20)), circle(48, 48, 11)))
    # Consent: a shield with a tick cut out of it.
    shield = polygon([(48, 8), (82, 20), (80, 52), (48, 88), (16, 52), (14, 20)])
    icon("shield", subtract(shield, polyline([(32, 46), (44, 58), (66, 34)], 6)))
    # Leaving: an open door and an arrow stepping out of it.
    door = subtract(rbox(12, 10, 56, 86, 6), rbox(20, 18, 48, 78, 3))
    icon("exit", union(door, capsule(36, 48, 80, 48, 6), polyline([(66, 32), (84, 48), (66, 64)], 6)))
    # Languages: a globe, its rim, a meridian and two parallels.
    meridian = lambda x, y: abs(math.hypot((x - 48) / 0.42, y - 48) - 36) * 0.42 - 3.2
    lines = union(meridian, capsule(48, 8, 48, 88, 3.2), capsule(8, 36, 88, 36, 3.2), capsule(8, 60, 88, 60, 3.2))
    icon("globe", union(ring(48, 48, 36, 7), intersect(lines, circle(48, 48, 36))))


def numbers():
    # The level map's digits, bg_number_0 ... bg_number_9: white strokes that the map tints.
    w, h, r = 64, 96, 6.5
    digits = {
        0: subtract(rbox(10, 10, 54, 86, 22), rbox(23, 23, 41, 73, 9)),
        1: union(polyline([(20, 26), (36, 12), (36, 84)], r), capsule(20, 84, 50, 84, r)),
        2: polyline([(14, 30), (22, 16), (34, 12), (46, 18), (50, 32), (44, 46), (14, 84), (52, 84)], r),
        3: polyline([(14, 16), (48, 16), (28, 42), (42, 46), (50, 60), (46, 78), (32, 86), (14, 80)], r),
        4: union(polyline([(40, 84), (40, 12), (12, 62), (54, 62)], r)),
        5: polyline([(48, 14), (18, 14), (16, 44), (34, 40), (48, 50), (50, 68), (42, 82), (28, 86), (14, 80)], r),
        6: union(polyline([(46, 14), (28, 28), (17, 58)], r), ring(33, 64, 17, 2 * r)),
        7: polyline([(12, 14), (52, 14), (26, 86)], r),
        8: union(ring(32, 30, 15, 2 * r), ring(32, 66, 18, 2 * r)),
        9: union(ring(31, 32, 17, 2 * r), polyline([(47, 38), (36, 68), (18, 84)], r)),
    }
    for n, sdf in digits.items():
        shape("bg_number_%d" % n, w, h, sdf)


def logo():
    # A low-poly gem in the game's colours: the loading screen and the watermark carry it.
    colours = [(1.0, 0.54, 0.36), (1.0, 0.77, 0.2), (0.23, 0.71, 0.65), (0.36, 0.45, 0.85), (0.91, 0.43, 0.25),
               (0.18, 0.56, 0.52)]
    top, mid, bot = 24, 96, 236
    tris = [
        [(32, mid), (80, top), (110, mid)], [(80, top), (128, top + 6), (110, mid)],
        [(128, top + 6), (176, top), (146, mid)], [(176, top), (224, mid), (146, mid)],
        [(110, mid), (128, top + 6), (146, mid)],
        [(32, mid), (110, mid), (128, bot)], [(110, mid), (146, mid), (128, bot)], [(146, mid), (224, mid), (128, bot)],
    ]
    outline = polygon([(32, mid), (80, top), (176, top), (224, mid), (128, bot)])
    layers = [("shadow", outline, (0, 0, 0, 0.2), (12, 6))]
    for i, t in enumerate(tris):
        r, g, b = colours[i % len(colours)]
        layers.append(("fill", polygon(t), (r, g, b, 1), None))
    save("logo", 256, 256, layers)


def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])
    for fn in (panels, icons, numbers, logo):
        if not only or fn.__name__ in only:
            fn()


if __name__ == "__main__":
    main()
