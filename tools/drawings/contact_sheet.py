#!/usr/bin/python3
"""Contact sheets of finished pictures, for looking at the drawings before they ship.

    contact_sheet.py OUT_PREFIX LOWPOLY ID... [--cols 10] [--tile 150] [--per-sheet 60]

Each picture (assets/Level/json/ID.json) is drawn in colour by `lowpoly --render` and tiled with
its id under it; sheet k is written to OUT_PREFIX-k.png.
"""
import argparse
import os
import subprocess
import tempfile

from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('prefix')
    ap.add_argument('lowpoly')
    ap.add_argument('ids', nargs='+')
    ap.add_argument('--cols', type=int, default=10)
    ap.add_argument('--tile', type=int, default=150)
    ap.add_argument('--per-sheet', type=int, default=60)
    args = ap.parse_args()
    t, label = args.tile, 12
    with tempfile.TemporaryDirectory() as tmp:
        for sheet, start in enumerate(range(0, len(args.ids), args.per_sheet)):
            ids = args.ids[start:start + args.per_sheet]
            rows = (len(ids) + args.cols - 1) // args.cols
            img = Image.new('RGB', (args.cols * t, rows * (t + label)), (237, 237, 232))
            draw = ImageDraw.Draw(img)
            for i, pid in enumerate(ids):
                png = os.path.join(tmp, 'p.png')
                level = os.path.join(ROOT, 'assets', 'Level', 'json', pid + '.json')
                if subprocess.run([args.lowpoly, '--render', level, '--preview', png, '--preview-size',
                                   '%dx%d' % (t, t)]).returncode != 0:
                    continue
                x, y = (i % args.cols) * t, (i // args.cols) * (t + label)
                img.paste(Image.open(png).convert('RGB'), (x, y))
                draw.text((x + 2, y + t), '%d %s' % (start + i, pid[2:22]), fill=(0, 0, 0))
            img.save('%s-%d.png' % (args.prefix, sheet))


if __name__ == '__main__':
    main()
