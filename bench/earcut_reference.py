#!/usr/bin/python3
# The reference for BM_TriangulateLarge in bench_render: times the earcut library (Debian's
# python3-mapbox-earcut, its C++ core behind a thin binding) on the same big outlines, so the two
# can be read side by side:
#   ./build/rel/bench/bench_render --benchmark_filter=TriangulateLarge
#   /usr/bin/python3 bench/earcut_reference.py
# The binding adds a few microseconds per call, which flatters our side at the smallest size.
import math
import time

import numpy as np
import mapbox_earcut as earcut


def jitter(i):
    v = math.sin(i * 12.9898) * 43758.5453
    return v - math.floor(v)


def big_outline(star, n):
    radius = 2.0 * n
    pts = []
    for i in range(n):
        j = jitter(i)
        a = 6.2831853 * (i + 0.3 * j) / n
        if star:
            r = radius * ((0.55 + 0.45 * j) * 0.7 if i % 2 else 0.55 + 0.45 * jitter(i + n))
        else:
            r = radius * (1.0 + 0.02 * j)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return np.array(pts, dtype=np.float32)


for star in (0, 1):
    for n in (1024, 4096, 16384, 100000):
        p = big_outline(star, n)
        rings = np.array([n], dtype=np.uint32)
        reps = max(1, (20000 if star else 200000) // n)
        t = time.perf_counter()
        for _ in range(reps):
            earcut.triangulate_float32(p, rings)
        dt = (time.perf_counter() - t) / reps
        print(f"earcut corners:{n}/star:{star}  {dt * 1e6:12.0f} us  {n / dt / 1e6:7.2f}M items/s")
