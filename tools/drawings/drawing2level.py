#!/usr/bin/python3
"""Turns a flat-coloured vector drawing (SVG) into a picture of the game.

    drawing2level.py DRAWING.svg -o LEVEL.json --pieces 200 [--seed 7] [--check]

The pieces follow the drawing's own shapes:

1. every visible shape (paths, basic shapes, groups and their transforms, <use>) is read with
   its fill and stroke; a gradient counts as the mean colour of its stops; a shape or a stroke
   that is mostly transparent is left out (highlights and shadows); text or an embedded image
   makes the drawing unsuitable (exit code 2);
2. curves are flattened, strokes become filled outlines, clip paths cut what they clip;
3. the visible map: walking from the topmost shape down, each shape keeps only what the shapes
   above it leave uncovered, so no two regions overlap;
4. the drawing is fitted into the 512-unit square with a margin;
5. threads thinner than a playable piece are cut off their region and, like every region below
   the smallest piece, merged into the neighbour they touch most;
6. regions are cut by short straight cuts into facets until the piece count is reached and no
   piece has a hole; each facet keeps its region's colour with a slight change of shade.

The same file, options and seed give the same level, byte for byte.
"""
import argparse
import json
import math
import random
import re
import sys
import xml.etree.ElementTree as ET

import pyclipper
import svgelements as se

SIZE = 512.0
MARGIN = 20.0
SCALE = 64  # clipper works on integers: 1/64 of a picture unit
PAPER = (237, 237, 232)  # the board's paper colour
MAX_SHAPES = 1500  # a drawing of more shapes is a painting, too fine for pieces
FLATNESS = 1.0  # largest distance of a flattened curve from the curve, in picture units


class Unsuitable(Exception):
    """The drawing cannot make a picture (text, raster image, nothing visible)."""


# ----------------------------------------------------------------------------- reading

def _gradient_colours(path):
    """Mean colour (r, g, b, a) of every gradient of the file, following xlink:href."""
    tree = ET.parse(path)
    stops, refs = {}, {}
    for el in tree.iter():
        tag = el.tag.rsplit('}', 1)[-1]
        if tag not in ('linearGradient', 'radialGradient'):
            continue
        gid = el.get('id')
        if not gid:
            continue
        href = el.get('{http://www.w3.org/1999/xlink}href') or el.get('href')
        if href and href.startswith('#'):
            refs[gid] = href[1:]
        own = []
        for st in el:
            if st.tag.rsplit('}', 1)[-1] != 'stop':
                continue
            style = dict(p.split(':', 1) for p in (st.get('style') or '').replace(' ', '').split(';') if ':' in p)
            colour = style.get('stop-color', st.get('stop-color', '#000'))
            opacity = style.get('stop-opacity', st.get('stop-opacity', '1'))
            try:
                c = se.Color(colour)
                own.append((c.red, c.green, c.blue, 255.0 * float(opacity) * c.alpha / 255.0))
            except (ValueError, TypeError):
                continue
        if own:
            stops[gid] = own
    means = {}
    for gid in set(stops) | set(refs):
        seen, cur = set(), gid
        while cur not in stops and cur in refs and cur not in seen:
            seen.add(cur)
            cur = refs[cur]
        if cur in stops:
            s = stops[cur]
            means[gid] = tuple(sum(x[i] for x in s) / len(s) for i in range(4))
    return means


def _paint(element, key, gradients):
    """(r, g, b, alpha 0..1) of the fill or stroke, or None when nothing is painted."""
    raw = element.values.get(key)
    opacity = 1.0
    try:
        opacity = float(element.values.get('opacity', 1.0))
    except ValueError:
        pass
    if isinstance(raw, str) and raw.strip().startswith('url('):
        m = re.match(r'url\(\s*#([^)\s]+)\s*\)', raw.strip())
        g = gradients.get(m.group(1)) if m else None
        if g is None:
            return None
        try:
            own = float(element.values.get(key + '-opacity', 1.0))
        except ValueError:
            own = 1.0
        return (g[0], g[1], g[2], g[3] / 255.0 * own * opacity)
    colour = element.fill if key == 'fill' else element.stroke
    if colour is None or colour.value is None:
        return None
    return (colour.red, colour.green, colour.blue, colour.alpha / 255.0 * opacity)


def _flatten(shape):
    """The shape's outline as closed and open point lists, in document units."""
    path = shape if isinstance(shape, se.Path) else se.Path(shape)
    subpaths, current, closed = [], [], []
    for seg in path:
        if isinstance(seg, se.Move):
            if len(current) > 1:
                subpaths.append((current, False))
            current = [(seg.end.x, seg.end.y)]
        elif isinstance(seg, se.Close):
            if len(current) > 2:
                subpaths.append((current, True))
            current = [current[0]] if current else []
        elif isinstance(seg, se.Line):
            current.append((seg.end.x, seg.end.y))
        else:
            if seg.start is None or seg.end is None:
                continue
            if isinstance(seg, se.Arc):
                ctrl = [seg.start, seg.end]
                approx = abs(seg.sweep) * max(abs(seg.rx), abs(seg.ry)) if seg.rx is not None else 0
            else:
                ctrl = [seg.start] + [getattr(seg, a) for a in ('control', 'control1', 'control2')
                                      if getattr(seg, a, None) is not None] + [seg.end]
                approx = sum(abs(complex(*b) - complex(*a)) for a, b in zip(ctrl, ctrl[1:]))
            if not current:
                current = [(seg.start.x, seg.start.y)]
            n = max(2, min(48, int(math.sqrt(approx / FLAT_DOC) + 1)))
            for k in range(1, n + 1):
                p = seg.point(k / n)
                current.append((p.x, p.y))
    if len(current) > 1:
        subpaths.append((current, False))
    return subpaths


FLAT_DOC = 1.0  # set per drawing: FLATNESS in document units (times 8, the curve-length term)


def read_drawing(path):
    """Visible shapes in painting order: list of (polygons, fill_rule, rgb), document units."""
    try:
        svg = se.SVG.parse(path, reify=True)
    except Exception as exc:  # a file the parser cannot read makes no picture
        raise Unsuitable('unreadable: %s' % exc)
    gradients = _gradient_colours(path)
    items = []
    clip_cache = {}
    for el in svg.elements():
        if isinstance(el, (se.Text,)) and (el.text or '').strip():
            raise Unsuitable('text')
        if isinstance(el, se.Image):
            raise Unsuitable('raster image')
        if not isinstance(el, se.Shape):
            continue
        if el.values.get('display') == 'none' or el.values.get('visibility') in ('hidden', 'collapse'):
            continue
        fill = _paint(el, 'fill', gradients)
        stroke = _paint(el, 'stroke', gradients)
        width = el.stroke_width or 0
        if (fill is None or fill[3] < 0.6) and (stroke is None or stroke[3] < 0.6 or width <= 0):
            continue
        subpaths = _flatten(el)
        if not subpaths:
            continue
        clip = el.values.get('clip-path')
        clip_key = None
        if isinstance(clip, str) and clip.startswith('url('):
            m = re.match(r'url\(\s*#([^)\s]+)\s*\)', clip)
            clip_key = m.group(1) if m else None
            if clip_key not in clip_cache:
                clip_cache[clip_key] = _clip_outline(svg, clip_key)
        rule = 'evenodd' if el.values.get('fill-rule') == 'evenodd' else 'nonzero'
        if fill is not None and fill[3] >= 0.6:
            items.append(('fill', [p for p, _ in subpaths], rule, fill[:3], 0, clip_cache.get(clip_key)))
        if stroke is not None and stroke[3] >= 0.6 and width > 0:
            items.append(('stroke', subpaths, rule, stroke[:3], width, clip_cache.get(clip_key)))
    return items


def _clip_outline(svg, key):
    """Flattened shapes of a <clipPath>, or None when the file has none of that name."""
    node = svg.objects.get(key) if key else None
    if node is None:
        return None
    polys = []
    stack = [node]
    while stack:
        n = stack.pop()
        if isinstance(n, se.Shape):
            polys.extend(p for p, _ in _flatten(n))
        stack.extend(getattr(n, '_children', None) or (list(n) if isinstance(n, (se.Group, list)) else []))
    return polys or None


# ----------------------------------------------------------------------------- geometry

def _ints(points, k, ox, oy):
    return [(int(round((x - ox) * k)), int(round((y - oy) * k))) for x, y in points]


def _area(poly):
    return abs(pyclipper.Area(poly))


def _boolean(op, subj, clip, subj_rule=pyclipper.PFT_NONZERO, clip_rule=pyclipper.PFT_NONZERO):
    if not subj:
        return []
    pc = pyclipper.Pyclipper()
    pc.StrictlySimple = True
    try:
        pc.AddPaths(subj, pyclipper.PT_SUBJECT, True)
    except pyclipper.ClipperException:
        return []
    if clip:
        try:
            pc.AddPaths(clip, pyclipper.PT_CLIP, True)
        except pyclipper.ClipperException:
            pass
    return pc.Execute(op, subj_rule, clip_rule)


def _tree(paths):
    """Closed paths (a non-overlapping set) as a list of (outer, [holes])."""
    if not paths:
        return []
    pc = pyclipper.Pyclipper()
    pc.StrictlySimple = True
    pc.AddPaths(paths, pyclipper.PT_SUBJECT, True)
    tree = pc.Execute2(pyclipper.CT_UNION, pyclipper.PFT_NONZERO, pyclipper.PFT_NONZERO)
    out = []

    def walk(node):
        for child in node.Childs:
            if not child.IsHole:
                out.append((child.Contour, [h.Contour for h in child.Childs]))
                for h in child.Childs:
                    walk(h)
    walk(tree)
    return out


def _shape_area(region):
    outer, holes = region
    return _area(outer) - sum(_area(h) for h in holes)


def _paths(region):
    return [region[0]] + list(region[1])


def _bbox(paths):
    xs = [p[0] for path in paths for p in path]
    ys = [p[1] for path in paths for p in path]
    return min(xs), min(ys), max(xs), max(ys)


def visible_map(items, k, ox, oy):
    """Regions (colour, region) left visible, topmost painted last in `items`."""
    covered = []
    regions = []
    for kind, paths, rule, rgb, width, clip in reversed(items):
        if kind == 'fill':
            polys = [_ints(p, k, ox, oy) for p in paths if len(p) > 2]
            shape = _boolean(pyclipper.CT_UNION, polys, [],
                             pyclipper.PFT_EVENODD if rule == 'evenodd' else pyclipper.PFT_NONZERO)
        else:
            off = _offsetter()
            for p, closed in paths:
                pts = _ints(p, k, ox, oy)
                if len(pts) < 2:
                    continue
                off.AddPath(pts, pyclipper.JT_ROUND,
                            pyclipper.ET_CLOSEDLINE if closed else pyclipper.ET_OPENROUND)
            shape = off.Execute(width * k / 2.0)
            shape = _boolean(pyclipper.CT_UNION, shape, [])
        if clip:
            shape = _boolean(pyclipper.CT_INTERSECTION, shape, [_ints(p, k, ox, oy) for p in clip])
        if not shape:
            continue
        seen = _boolean(pyclipper.CT_DIFFERENCE, shape, covered) if covered else shape
        covered = _boolean(pyclipper.CT_UNION, covered + shape, [])
        for region in _tree(seen):
            if _shape_area(region) > 0:
                regions.append([tuple(int(c) for c in rgb), region])
    regions.reverse()
    return regions


CLOSE_GAP = 3  # clipper units: the seams between neighbours that rounding leaves open


def _offsetter():
    off = pyclipper.PyclipperOffset()
    off.ArcTolerance = FLATNESS * SCALE / 2  # round joins no finer than the flattened curves
    return off


def _contact(a, b, eps):
    """How much of region b lies within eps of region a (shared boundary length times eps)."""
    grown = _offsetter()
    grown.AddPaths(_paths(a), pyclipper.JT_MITER, pyclipper.ET_CLOSEDPOLYGON)
    near = grown.Execute(eps)
    inter = _boolean(pyclipper.CT_INTERSECTION, _paths(b), near, pyclipper.PFT_EVENODD)
    return sum(pyclipper.Area(p) for p in inter)


def _open(region, r):
    """The region without its threads thinner than 2r: (body parts, thread parts)."""
    off = _offsetter()
    off.AddPaths(_paths(region), pyclipper.JT_ROUND, pyclipper.ET_CLOSEDPOLYGON)
    inner = off.Execute(-r)
    if not inner:
        return [], [region]
    off = _offsetter()
    off.AddPaths(inner, pyclipper.JT_ROUND, pyclipper.ET_CLOSEDPOLYGON)
    body = _boolean(pyclipper.CT_INTERSECTION, off.Execute(r), _paths(region), pyclipper.PFT_NONZERO,
                    pyclipper.PFT_EVENODD)
    threads = _boolean(pyclipper.CT_DIFFERENCE, _paths(region), body, pyclipper.PFT_EVENODD)
    return _tree(body), _tree(threads)


class _Grid:
    """Which pieces' boxes lie near a box: a bucket grid over the picture."""

    CELL = 32 * SCALE

    def __init__(self, items):
        self.cells = {}
        for i, it in enumerate(items):
            self.add(i, it[2])

    def _range(self, box, pad):
        c = self.CELL
        return (range(int((box[0] - pad) // c), int((box[2] + pad) // c) + 1),
                range(int((box[1] - pad) // c), int((box[3] + pad) // c) + 1))

    def add(self, i, box):
        xs, ys = self._range(box, 0)
        for x in xs:
            for y in ys:
                self.cells.setdefault((x, y), []).append(i)

    def near(self, box, pad):
        found = set()
        xs, ys = self._range(box, pad)
        for x in xs:
            for y in ys:
                found.update(self.cells.get((x, y), ()))
        return sorted(found)


class Pieces:
    """The partition under construction: colour and region per piece, with merging by contact."""

    def __init__(self, regions):
        self.items = [(rgb, reg, _bbox(_paths(reg)), _shape_area(reg)) for rgb, reg in regions]

    def merge_small(self, min_area, eps):
        """Merges every piece below min_area into the neighbour it touches most (an island that
        touches none is dropped), smallest first, until none is left below min_area."""
        import heapq
        items = self.items
        alive = [True] * len(items)
        heap = [(it[3], i) for i, it in enumerate(items) if it[3] < min_area]
        grid = _Grid(items)
        heapq.heapify(heap)
        budget = 20 * len(items) + 100
        while heap and budget > 0:
            budget -= 1
            area, i = heapq.heappop(heap)
            if not alive[i] or items[i][3] != area:
                continue
            rgb, reg, box, area = items[i]
            best, best_c = None, 0.0
            for j in grid.near(box, eps):
                rgb2, reg2, box2, area2 = items[j]
                if j == i or not alive[j]:
                    continue
                if box2[0] > box[2] + eps or box2[2] < box[0] - eps or box2[1] > box[3] + eps or box2[3] < box[1] - eps:
                    continue
                c = _contact(reg, reg2, eps)
                if c > best_c:
                    best, best_c = j, c
            alive[i] = False
            if best is None:
                continue  # an island too small to play: dropped
            rgb2, reg2, box2, area2 = items[best]
            # The crumb grown a little bridges the seams that rounding left between the two;
            # what the growth takes from the other neighbours is given back to them.
            grow = _offsetter()
            grow.AddPaths(_paths(reg), pyclipper.JT_MITER, pyclipper.ET_CLOSEDPOLYGON)
            union = _boolean(pyclipper.CT_UNION, _paths(reg2) + _paths(reg) + grow.Execute(CLOSE_GAP), [],
                             pyclipper.PFT_NONZERO)
            others = [p for j in grid.near(box, eps) if alive[j] and j != best and j != i
                      for p in _paths(items[j][1])]
            if others:
                union = _boolean(pyclipper.CT_DIFFERENCE, union, others, pyclipper.PFT_NONZERO,
                                 pyclipper.PFT_EVENODD)
            joined = _tree(union)
            if not joined:
                alive[best] = False
                continue
            joined.sort(key=_shape_area, reverse=True)
            if _shape_area(joined[0]) < area2 + area / 2:
                continue  # they only touch at points: the crumb is dropped, the neighbour stays
            # A union that touches only at points comes back in parts: each stays a piece, and
            # the small ones are merged in turn.
            for n, part in enumerate(joined):
                entry = (rgb2, part, _bbox(_paths(part)), _shape_area(part))
                if n == 0:
                    items[best] = entry
                    k = best
                else:
                    items.append(entry)
                    alive.append(True)
                    k = len(items) - 1
                grid.add(k, entry[2])
                if entry[3] < min_area:
                    heapq.heappush(heap, (entry[3], k))
        self.items = [it for it, a in zip(items, alive) if a and it[3] > 0]


def _principal(region):
    pts = region[0]
    n = len(pts)
    cx = sum(p[0] for p in pts) / n
    cy = sum(p[1] for p in pts) / n
    sxx = sum((p[0] - cx) ** 2 for p in pts)
    syy = sum((p[1] - cy) ** 2 for p in pts)
    sxy = sum((p[0] - cx) * (p[1] - cy) for p in pts)
    angle = 0.5 * math.atan2(2 * sxy, sxx - syy)
    return cx, cy, angle


def _area_centroid(poly):
    a = cx = cy = 0.0
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % n]
        c = x0 * y1 - x1 * y0
        a += c
        cx += (x0 + x1) * c
        cy += (y0 + y1) * c
    if abs(a) < 1e-9:
        return sum(p[0] for p in poly) / n, sum(p[1] for p in poly) / n
    return cx / (3 * a), cy / (3 * a)


def _cut(region, cx, cy, angle):
    """The region cut by the straight line through (cx, cy) at angle: the parts of both sides."""
    dx, dy = math.cos(angle), math.sin(angle)
    big = 4 * SIZE * SCALE
    nx, ny = -dy, dx
    parts = []
    for side in (1, -1):
        half = [(cx - dx * big, cy - dy * big), (cx + dx * big, cy + dy * big),
                (cx + dx * big + side * nx * big, cy + dy * big + side * ny * big),
                (cx - dx * big + side * nx * big, cy - dy * big + side * ny * big)]
        half = [(int(round(x)), int(round(y))) for x, y in half]
        parts.extend(_tree(_boolean(pyclipper.CT_INTERSECTION, _paths(region), [half], pyclipper.PFT_EVENODD)))
    return [p for p in parts if _shape_area(p) > 0]


def _perimeter(poly):
    return sum(math.hypot(poly[i][0] - poly[i - 1][0], poly[i][1] - poly[i - 1][1]) for i in range(len(poly)))


def _score(region, area):
    """How much a piece wants cutting: its area, or for a long thin piece its length."""
    return max(area, _perimeter(region[0]) ** 2 / 30.0)


def _cut_line(reg, rng, through=None):
    """A cut across the piece's long axis near its middle (or through a given point)."""
    cx, cy, angle = _principal(reg)
    dx, dy = math.cos(angle), math.sin(angle)
    if through is None:
        proj = sorted((p[0] - cx) * dx + (p[1] - cy) * dy for p in reg[0])
        lo, hi = proj[len(proj) // 4], proj[(3 * len(proj)) // 4]
        t = proj[len(proj) // 2] + rng.uniform(-0.2, 0.2) * (hi - lo)
        through = (cx + dx * t, cy + dy * t)
    return through[0], through[1], angle + math.pi / 2 + rng.uniform(-0.35, 0.35)


def facets(pieces, target, min_area, rng):
    """Cuts the pieces until there are `target` of them (or more) and none has a hole."""
    items = [[rgb, reg, area, _score(reg, area)] for rgb, reg, _box, area in pieces.items]
    for _ in range(20 * target + 1000):
        holed = [i for i, it in enumerate(items) if it[1][1]]
        if holed:
            i = holed[0]
        elif len(items) < target:
            i = max(range(len(items)), key=lambda j: (items[j][3], -j))
            if items[i][3] <= 0:
                break
        else:
            break
        rgb, reg, area, _ = items[i]
        parts = None
        for attempt in range(6):
            through = _area_centroid(reg[1][0]) if reg[1] else None
            hx, hy, angle = _cut_line(reg, rng, through)
            if attempt >= 3:
                angle += math.pi / 2
            cut = _cut(reg, hx, hy, angle)
            if len(cut) >= 2 and (reg[1] or min(_shape_area(p) for p in cut) >= min_area / 3):
                parts = cut
                break
        if parts is None:
            if reg[1]:
                raise Unsuitable('a piece with a hole that no cut opens')
            items[i][3] = 0  # no good cut: never chosen again
            continue
        items[i:i + 1] = [[rgb, p, _shape_area(p), _score(p, _shape_area(p))] for p in parts]
    return [(rgb, reg, area) for rgb, reg, area, _ in items]


def shade(rgb, rng, amount=0.06):
    f = 1.0 + rng.uniform(-amount, amount)
    return tuple(max(0, min(255, int(round(c * f + (3 if f > 1 else -3))))) for c in rgb)


# ----------------------------------------------------------------------------- the picture

def convert(path, pieces, seed=1):
    """The picture of the drawing at `path` with about `pieces` pieces."""
    return _make(path, pieces, seed)[0]


def analyse(path):
    """The drawing's visible regions as (rgb, area in square picture units), before any merge
    or cut, for judging whether it makes a good picture."""
    return _make(path, None, 1)[1]


def _make(path, pieces, seed):
    global FLAT_DOC
    items = read_drawing(path)
    if not items:
        raise Unsuitable('nothing visible')
    xs, ys = [], []
    for kind, paths, rule, rgb, width, clip in items:
        for p in paths:
            pts = p if kind == 'fill' else p[0]
            for x, y in pts:
                xs.append(x - width / 2)
                xs.append(x + width / 2)
                ys.append(y - width / 2)
                ys.append(y + width / 2)
    x0, y0, x1, y1 = min(xs), min(ys), max(xs), max(ys)
    extent = max(x1 - x0, y1 - y0)
    if extent <= 0:
        raise Unsuitable('nothing visible')
    k = (SIZE - 2 * MARGIN) / extent
    FLAT_DOC = FLATNESS * 8 / k
    items = read_drawing(path)  # flattened again at the picture's own scale
    kk = k * SCALE
    if len(items) > MAX_SHAPES:
        raise Unsuitable('more than %d shapes' % MAX_SHAPES)
    regions = visible_map(items, kk, x0, y0)
    if not regions:
        raise Unsuitable('nothing visible')

    if pieces is None:
        return None, [(rgb, _shape_area(reg) / SCALE ** 2) for rgb, reg in regions]
    # threads thinner than a playable piece go to their neighbours
    total = sum(_shape_area(r) for _, r in regions)
    thin = 1.6 * SCALE
    split = []
    for rgb, reg in regions:
        body, threads = _open(reg, thin)
        split.extend([rgb, b] for b in body)
        split.extend([rgb, t] for t in threads)
    part = Pieces(split)
    eps = 0.5 * SCALE
    min_area = max(total / (pieces * 6.0), (4.0 * SCALE) ** 2)
    part.merge_small(min_area, eps)
    # Raised no further than the mean piece: what is left above it (islands that touch nothing)
    # stays, and the picture comes out with more pieces than asked.
    while len(part.items) > pieces * 0.8 and min_area * 1.6 <= total / pieces:
        min_area *= 1.6
        part.merge_small(min_area, eps)
    rng = random.Random(seed)
    out = facets(part, pieces, min_area, rng)

    # fit: the pieces' box, centred in the square with the margin
    allp = [p for _, reg, _ in out for p in reg[0]]
    bx0, by0, bx1, by1 = _bbox([allp])
    scale = min(1.0, (SIZE - 2 * MARGIN) * SCALE / max(bx1 - bx0, by1 - by0))
    cx = (bx0 + bx1) / 2.0
    cy = (by0 + by1) / 2.0
    palette, keys, paths = {}, {}, []
    for rgb, reg, _ in out:
        colour = '%02x%02x%02x' % shade(rgb, rng)
        if colour not in keys:
            keys[colour] = 'c%d' % len(keys)
            palette[keys[colour]] = colour
        outline = _output_outline(reg[0], cx, cy, scale)
        if outline:
            paths.append('%s@M%s' % (keys[colour], 'L'.join('%s,%s' % (_num(x / 10.0), _num(y / 10.0))
                                                             for x, y in outline)))
    return {'size': [int(SIZE), int(SIZE)], 'path': paths, 'color': palette}, None


def _output_outline(contour, cx, cy, scale):
    """The piece's outline on the level file's grid of tenths of a unit, still a simple polygon:
    the rounding can fold a short edge back or make two edges touch, so the rounded outline is
    cleaned and, where it crosses itself, its largest part kept."""
    pts = [(int(round((SIZE / 2 + (x - cx) * scale / SCALE) * 10)),
            int(round((SIZE / 2 + (y - cy) * scale / SCALE) * 10))) for x, y in contour]
    pts = pyclipper.CleanPolygon(pts, 1.5)
    if len(pts) < 3:
        return None
    parts = [pyclipper.CleanPolygon(p, 1.5) for p in pyclipper.SimplifyPolygon(pts, pyclipper.PFT_NONZERO)]
    parts = [p for p in parts if len(p) >= 3 and abs(pyclipper.Area(p)) > 0]
    if not parts:
        return None
    best = [tuple(p) for p in max(parts, key=lambda p: abs(pyclipper.Area(p)))]
    return best if _simple(best) else None


def _simple(poly):
    """No two edges of the closed outline meet except neighbours at their shared vertex."""
    n = len(poly)
    if len(set(poly)) != n:
        return False

    def orient(a, b, c):
        v = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        return (v > 0) - (v < 0)

    def on(a, b, c):
        return min(a[0], b[0]) <= c[0] <= max(a[0], b[0]) and min(a[1], b[1]) <= c[1] <= max(a[1], b[1])

    def meet(p1, p2, p3, p4):
        d1, d2, d3, d4 = orient(p3, p4, p1), orient(p3, p4, p2), orient(p1, p2, p3), orient(p1, p2, p4)
        if d1 * d2 < 0 and d3 * d4 < 0:
            return True
        return ((d1 == 0 and on(p3, p4, p1)) or (d2 == 0 and on(p3, p4, p2)) or
                (d3 == 0 and on(p1, p2, p3)) or (d4 == 0 and on(p1, p2, p4)))

    edges = [(poly[i], poly[(i + 1) % n]) for i in range(n)]
    boxes = [(min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1])) for a, b in edges]
    order = sorted(range(n), key=lambda i: boxes[i][0])
    for k, i in enumerate(order):
        for j in order[k + 1:]:
            if boxes[j][0] > boxes[i][2]:
                break
            if boxes[j][1] > boxes[i][3] or boxes[j][3] < boxes[i][1]:
                continue
            if abs(i - j) == 1 or abs(i - j) == n - 1:
                # neighbours share one vertex; they may not fold back onto each other
                a, b = edges[min(i, j)] if abs(i - j) == 1 else edges[max(i, j)]
                c = edges[max(i, j)][1] if abs(i - j) == 1 else edges[min(i, j)][1]
                if orient(a, b, c) == 0 and (c[0] - b[0]) * (a[0] - b[0]) + (c[1] - b[1]) * (a[1] - b[1]) > 0:
                    return False
                continue
            if meet(edges[i][0], edges[i][1], edges[j][0], edges[j][1]):
                return False
    return True


def _num(v):
    s = '%.1f' % v
    return s[:-2] if s.endswith('.0') else s


def main(argv=None):
    ap = argparse.ArgumentParser(description='drawing (SVG) to picture')
    ap.add_argument('drawing')
    ap.add_argument('-o', '--out', required=True)
    ap.add_argument('--pieces', type=int, default=150)
    ap.add_argument('--seed', type=int, default=1)
    args = ap.parse_args(argv)
    if not 30 <= args.pieces <= 3000:
        ap.error('--pieces must lie in 30..3000')
    try:
        level = convert(args.drawing, args.pieces, args.seed)
    except Unsuitable as exc:
        print('%s: unsuitable: %s' % (args.drawing, exc), file=sys.stderr)
        return 2
    with open(args.out, 'w') as f:
        json.dump(level, f, separators=(',', ':'))
    print('%s: %d pieces, %d colours' % (args.out, len(level['path']), len(level['color'])))
    return 0


if __name__ == '__main__':
    sys.exit(main())
