#!/usr/bin/python3
"""A banner or group card laid out from finished pictures: the pictures in colour, side by side
and slightly overlapping, on the board's paper colour.

    compose.py LOWPOLY ASSETS OUT.png WxH [--gray GRAY.png] ID...

`--gray` also writes the card in grey (every pixel's red, green and blue equal), as the level
map shows a group that is still locked.
"""
import argparse
import os
import subprocess
import tempfile

from PIL import Image

PAPER = (237, 237, 232)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('lowpoly')
    ap.add_argument('assets')
    ap.add_argument('out')
    ap.add_argument('size')
    ap.add_argument('--gray')
    ap.add_argument('ids', nargs='+')
    args = ap.parse_intermixed_args()
    w, h = (int(v) for v in args.size.split('x'))
    card = Image.new('RGB', (w, h), PAPER)
    n = len(args.ids)
    side = min(h - 16, int((w - 16) / (0.8 * n + 0.2)))
    step = (w - 16 - side) / max(1, n - 1)
    with tempfile.TemporaryDirectory() as tmp:
        for i, pid in enumerate(args.ids):
            png = os.path.join(tmp, '%d.png' % i)
            subprocess.run([args.lowpoly, '--render', os.path.join(args.assets, 'Level', 'json', pid + '.json'),
                            '--preview', png, '--preview-size', '%dx%d' % (side, side)], check=True)
            tile = Image.open(png).convert('RGB')
            # the paper of each picture is see-through, so that the neighbours overlap cleanly
            mask = Image.eval(tile.convert('L'), lambda v: 0 if v >= 250 else 255)
            y = (h - side) // 2 + (10 if i % 2 else -10)
            card.paste(tile, (int(8 + i * step), max(0, min(h - side, y))), mask)
    card.save(args.out, optimize=True)
    if args.gray:
        card.convert('L').convert('RGB').save(args.gray, optimize=True)


if __name__ == '__main__':
    main()
