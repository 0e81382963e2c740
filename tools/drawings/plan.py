#!/usr/bin/python3
"""Lays the chosen drawings out over the catalogue and writes their manifest rows.

    plan.py KEPT.tsv            (the rows curate.py prints)

rewrites tools/lowpoly/content/manifest.tsv: the photo rows stay (their kinds and order), the
drawing rows are made anew. The library takes the drawings theme by theme in turn, the ones of
content/featured.txt first, then the most colourful and detailed; three level groups of twelve
take the next ones, the daily feed what is left, then library drawings from the end of the list.
"""
import os
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
MANIFEST = os.path.join(HERE, '..', 'lowpoly', 'content', 'manifest.tsv')
PACKAGE = 'openclipart-svg'
PREFIX = 'usr/share/openclipart/svg/'
VERSION = '1:0.18+dfsg-19'
THEME_ORDER = ['animals', 'food', 'vehicles', 'plants', 'people', 'home', 'play', 'buildings',
               'holidays', 'sport']
LIBRARY = 600
GROUPS = [('level4', ['animals', 'plants']), ('level5', ['food', 'home']),
          ('level6', ['vehicles', 'buildings', 'play', 'people'])]
DAILY_DAYS = 370


def read_list(name):
    path = os.path.join(HERE, 'content', name)
    if not os.path.exists(path):
        return []
    return [l.split('#', 1)[0].strip() for l in open(path) if l.split('#', 1)[0].strip()]


def main():
    kept = [l.rstrip('\n').split('\t') for l in open(sys.argv[1]) if l.strip() and not l.startswith('#')]
    featured = read_list('featured.txt')
    rank = {rel: i for i, rel in enumerate(featured)}
    by_theme = {t: [] for t in THEME_ORDER}
    for pid, cat, rel, pieces, title, author, regions, coloured in kept:
        score = float(coloured) * min(int(regions), 80)
        by_theme[cat].append((rank.get(rel, len(rank)), -score, rel, pid, pieces, title, author))
    for t in by_theme:
        by_theme[t].sort()
    # Groups first take from the back of their themes, so that the library keeps the best.
    groups = {}
    for kind, themes in GROUPS:
        chosen, i = [], 0
        while len(chosen) < 12:
            t = themes[i % len(themes)]
            if by_theme[t]:
                chosen.append(by_theme[t].pop())
            i += 1
        groups[kind] = list(reversed(chosen))
    library = []
    queues = [list(by_theme[t]) for t in THEME_ORDER]
    while any(queues):
        for q in queues:
            if q:
                library.append(q.pop(0))
    daily_only = library[LIBRARY:]
    library = library[:LIBRARY]

    photo_rows, photo_daily, before = [], [], {}
    for line in open(MANIFEST):
        f = line.rstrip('\n').split('\t')
        if line.startswith('#') or len(f) < 4:
            continue
        if f[2] == PACKAGE:
            before[f[0]] = f  # a drawing keeps its seed from one plan to the next
            continue
        photo_rows.append(line.rstrip('\n'))
        if f[1] == 'daily':
            photo_daily.append(f[0])

    def row(entry, kind, seed, pieces=None):
        _, _, rel, pid, n, title, author = entry
        if pid in before and before[pid][3] == PREFIX + rel:
            seed = before[pid][6]
        else:
            seed = 1 + zlib.crc32(rel.encode()) % 99991
        return '\t'.join([pid, kind, PACKAGE, PREFIX + rel, '-', str(pieces or n), str(seed),
                          entry_cat[rel], title, '512x512', author])

    entry_cat = {k[2]: k[1] for k in kept}
    out = ['# id\tkind\tpackage\tpath\tfocus\tpieces\tseed\tcategory\ttitle\tsize\tauthor']
    out += photo_rows
    seed = 5000
    for n, e in enumerate(library):
        # the first screen opens on pictures big enough to look like something
        out.append(row(e, 'library', seed + n))
    for kind, chosen in groups.items():
        for n, e in enumerate(chosen):
            out.append(row(e, kind, seed + 1000 + n, min(int(e[4]), 60 + 20 * n)))
    for n, e in enumerate(daily_only):
        out.append(row(e, 'daily', seed + 2000 + n))
    with open(MANIFEST, 'w') as f:
        f.write('\n'.join(out) + '\n')
    # Where each drawing comes from, who drew it and under which terms.
    credits = [
        '# Drawings: sources and authors',
        '',
        'Every picture whose id starts with `d_` is made by `scripts/make-content.sh` (the converter',
        'in `tools/drawings/`) from a drawing of the Debian package `openclipart-svg` (version ' + VERSION + '),',
        'files under `/usr/share/openclipart/svg/`. The Open Clip Art Library released every drawing',
        'into the public domain (Creative Commons Public Domain Dedication, the text is in the',
        "package's `debian/copyright`); the authors below are those each drawing names in its own",
        'metadata (`dc:creator`), as the package carries no other record of them.',
        '',
        '| Source file (package, version) | Folder | Author | Licence | Used for |',
        '|---|---|---|---|---|',
    ]
    for line in out[1:]:
        f = line.split('\t')
        if f[2] != PACKAGE:
            continue
        rel = f[3][len(PREFIX):]
        credits.append('| `%s` (%s %s) | %s | %s | public domain | %s |' % (
            os.path.basename(rel), PACKAGE, VERSION, os.path.dirname(rel), f[10], f[0]))
    with open(os.path.join(HERE, 'content', 'SOURCES.md'), 'w') as f:
        f.write('\n'.join(credits) + '\n')
    print('library %d, groups %d, daily-only drawings %d, photo daily %d' % (
        len(library), sum(len(g) for g in groups.values()), len(daily_only), len(photo_daily)))


if __name__ == '__main__':
    main()
