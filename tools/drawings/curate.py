#!/usr/bin/python3
"""Chooses the drawings that become pictures and writes their manifest rows.

    curate.py SVG_ROOT [--jobs N] [--report FILE] > rows.tsv

SVG_ROOT is the unpacked `usr/share/openclipart/svg` folder of the package openclipart-svg.
Every drawing of the theme folders below is a candidate; it has to pass, in this order:

  family   no folder or word (file name, title, description, keywords) about nudity, weapons,
           violence, alcohol, tobacco, religion or politics
  symbol   not a sign, flag, logo, button, icon, symbol, map or lettering
  readable the converter reads it: no text, no embedded raster image, something visible
  colours  at least three colours that each cover a fair part of the drawing
  area     the shapes fill enough of the picture (not a thin line or a scatter of dots)
  lineart  not mostly black lines: enough of the drawing is in colour
  looked   not on the exclude list (content/exclude.txt), kept after looking at contact sheets

Each kept drawing gets a picture id, a category (from its folder), a piece count from the
number of its visible regions (60 to 400) and its author from the drawing's own metadata.
The result depends only on the files, the exclude list and this script.
"""
import argparse
import concurrent.futures as cf
import hashlib
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drawing2level  # noqa: E402

# Theme folders and the category their drawings go to; a deeper folder wins.
THEMES = [
    ('animals', 'animals'),
    ('food', 'food'),
    ('plants', 'plants'),
    ('transportation/vehicles', 'vehicles'),
    ('transportation/boating', 'vehicles'),
    ('transportation', 'vehicles'),
    ('buildings', 'buildings'),
    ('buildings/furniture', 'home'),
    ('people', 'people'),
    ('people/clothing', 'people'),
    ('recreation/holiday', 'holidays'),
    ('recreation/sports', 'sport'),
    ('recreation/toys', 'play'),
    ('recreation/games', 'play'),
    ('recreation/music', 'play'),
    ('recreation/party', 'holidays'),
    ('recreation', 'play'),
    ('tools/toys', 'play'),
    ('containers', 'home'),
    ('decorations', 'home'),
    ('office', 'home'),
    ('electronics', 'home'),
    ('education', 'home'),
    ('tools', 'home'),
    ('computer/hardware', 'home'),
]
# Folders that never make a family picture or are signs and symbols.
SKIP_FOLDERS = ['recreation/religion', 'tools/weapons', 'transportation/aiga-symbols',
                'transportation/roadsigns', 'people/bodypart', 'people/stickmen', 'people/smilies',
                'office/telephone']

FAMILY = r'''nude|naked|nud[oi]|sex|erot|breast|bikini|lingerie|underwear|bra\b|topless|porn|kiss|
gun|pistol|rifle|revolver|weapon|sword|knife|dagger|bomb|grenade|missile|tank\b|cannon|bullet|
arrow|bow\b|axe\b|army|military|soldier|war\b|warrior|battle|fight|kill|dead|death|blood|skull|
skeleton|zombie|devil|demon|monster|ghost|vampire|horror|grave|coffin|violence|crime|police|
prison|jail|knight|pirate|ninja|samurai|hunter|hunt|trap|
beer|wine|vodka|whisk|liquor|alcohol|cocktail|champagne|martini|booze|drunk|bar\b|pub\b|bottle|
cigar|tobacco|smok|pipe|drug|syringe|pill|
church|chapel|cathedral|mosque|temple|synagogue|cross\b|crucifix|jesus|christ\b|god\b|\bangel\b|
saint|bible|buddha|religio|pray|\bmonk\b|nun\b|priest|pope|islam|jew|hindu|
flag|politic|president|election|vote|communis|nazi|party\b|protest|propaganda|king\b|queen\b|
caricature|cartoon_of|fat\b|ugly|stupid|naughty|angry|incazzat|diavol|morte|teschio'''
SYMBOL = r'''\bsign|signal|symbol|logo|button|\bicon|badge|label|banner|emblem|arrow|map\b|
text|letter|alphabet|number|digit|font|\bword|title|sticker|clipart_set|collection|pattern|
frame|border|silhouette|outline|lineart|line_art|coloring|colouring|sketch|tattoo|clock|
diagram|chart|background|wallpaper|texture|\btile|shape|stencil|mask'''
FAMILY_RE = re.compile(FAMILY.replace('\n', ''), re.I)
SYMBOL_RE = re.compile(SYMBOL.replace('\n', ''), re.I)

PIECES_MIN, PIECES_MAX = 60, 400


def category_of(rel):
    best, cat = -1, None
    for folder, c in THEMES:
        if (rel + '/').startswith(folder + '/') and len(folder) > best:
            best, cat = len(folder), c
    return cat


def metadata(path):
    """Title, description, keywords and author of a drawing, as the file names them."""
    title = desc = author = ''
    words = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError:
        return title, desc, words, author
    dc = '{http://purl.org/dc/elements/1.1/}'
    for work in root.iter('{http://web.resource.org/cc/}Work'):
        for el in work:
            if el.tag == dc + 'title' and el.text:
                title = el.text.strip()
            elif el.tag == dc + 'description' and el.text:
                desc = el.text.strip()
            elif el.tag == dc + 'subject':
                words += [li.text.strip() for li in el.iter() if li.text and li.text.strip()]
            elif el.tag == dc + 'creator':
                for t in el.iter(dc + 'title'):
                    if t.text and t.text.strip():
                        author = t.text.strip()
    if not title:
        for el in root:
            if el.tag.endswith('title') and el.text:
                title = el.text.strip()
    return title, desc, words, author


def clean(text):
    return re.sub(r'\s+', ' ', re.sub(r'[\t|,`]', ' ', text)).strip()


def picture_id(rel, used):
    stem = os.path.splitext(os.path.basename(rel))[0].lower()
    stem = re.sub(r'_0\d$', '', stem)
    stem = re.sub(r'[^a-z0-9]+', '_', stem).strip('_')[:28].strip('_') or 'drawing'
    pid = 'd_' + stem
    n = 2
    while pid in used:
        pid = 'd_%s_%d' % (stem, n)
        n += 1
    used.add(pid)
    return pid


def judge(args):
    """(stage failed or None, details) for one candidate."""
    root, rel = args
    path = os.path.join(root, rel)
    title, desc, words, author = metadata(path)
    text = ' '.join([rel.replace('/', ' '), title, desc] + words)
    text_ = text.replace('-', '_')
    if any(rel.startswith(f + '/') for f in SKIP_FOLDERS) or FAMILY_RE.search(text_):
        return rel, 'family', None
    if SYMBOL_RE.search(text_):
        return rel, 'symbol', None
    if os.path.getsize(path) > 1500000:
        return rel, 'readable', 'too large'
    try:
        regions = drawing2level.analyse(path)
    except drawing2level.Unsuitable as exc:
        return rel, 'readable', str(exc)
    except Exception as exc:  # a drawing the libraries choke on is not a picture
        return rel, 'readable', 'error %s' % type(exc).__name__
    total = sum(a for _, a in regions)
    by_colour = {}
    for rgb, a in regions:
        key = tuple(c // 24 for c in rgb)
        by_colour[key] = by_colour.get(key, 0) + a
    big = [k for k, a in by_colour.items() if a >= 0.01 * total]
    if len(big) < 3:
        return rel, 'colours', None
    side = drawing2level.SIZE - 2 * drawing2level.MARGIN
    if total < 0.14 * side * side:
        return rel, 'area', None
    dark = sum(a for rgb, a in regions if max(rgb) < 70)
    coloured = sum(a for rgb, a in regions if max(rgb) - min(rgb) > 40)
    if dark > 0.5 * total or coloured < 0.15 * total:
        return rel, 'lineart', None
    pieces = max(PIECES_MIN, min(PIECES_MAX, int(round((50 + 2.5 * len(regions)) / 10.0)) * 10))
    return rel, None, {'title': clean(title) or '-', 'author': clean(author) or 'unknown',
                       'pieces': pieces, 'regions': len(regions), 'colours': len(big),
                       'coloured': coloured / total}


STAGES = ['family', 'symbol', 'readable', 'colours', 'area', 'lineart', 'looked']


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('root')
    ap.add_argument('--jobs', type=int, default=4)
    ap.add_argument('--report')
    ap.add_argument('--exclude', default=os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                       'content', 'exclude.txt'))
    args = ap.parse_args()
    candidates = []
    for dirpath, dirnames, files in os.walk(args.root):
        dirnames.sort()
        for f in sorted(files):
            if f.endswith('.svg'):
                rel = os.path.relpath(os.path.join(dirpath, f), args.root)
                if category_of(rel):
                    candidates.append(rel)
    candidates.sort()
    # The package holds some drawings in two folders, as the same file or under the same name:
    # the first one keeps it.
    seen, unique = set(), []
    for rel in candidates:
        with open(os.path.join(args.root, rel), 'rb') as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        name = os.path.basename(rel)
        if digest not in seen and name not in seen:
            seen.update((digest, name))
            unique.append(rel)
    candidates = unique
    excluded = set()
    if os.path.exists(args.exclude):
        for line in open(args.exclude):
            line = line.split('#', 1)[0].strip()
            if line:
                excluded.add(line)
    with cf.ProcessPoolExecutor(args.jobs) as pool:
        results = list(pool.map(judge, [(args.root, c) for c in candidates], chunksize=4))
    counts = {s: 0 for s in STAGES}
    kept = []
    report = []
    for rel, stage, info in results:
        if stage is None and rel in excluded:
            stage = 'looked'
        if stage:
            counts[stage] += 1
            report.append('%s\t%s\t%s' % (rel, stage, info or ''))
        else:
            kept.append((rel, info))
            report.append('%s\tkept\t%d regions' % (rel, info['regions']))
    left = len(candidates)
    print('# candidates %d' % left, file=sys.stderr)
    for s in STAGES:
        left -= counts[s]
        print('# after %-8s %5d  (%d out)' % (s, left, counts[s]), file=sys.stderr)
    if args.report:
        with open(args.report, 'w') as f:
            f.write('\n'.join(report) + '\n')
    used = set()
    for rel, info in kept:
        pid = picture_id(rel, used)
        print('\t'.join([pid, category_of(rel), rel, str(info['pieces']), info['title'], info['author'],
                         '%d' % info['regions'], '%.2f' % info['coloured']]))


if __name__ == '__main__':
    main()
