#!/usr/bin/python3
"""Cuts one face of a CJK font collection down to the characters of some text files and writes it
with TrueType (quadratic) outlines, which the game's glyph baker draws whole; it leaves the cubic
curves of CFF outlines out.

    cut_cjk_font.py COLLECTION FACE OUT TEXT_FILE...

Needs Debian's fonttools (python3-fonttools).
"""
import sys

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable


def to_truetype_outlines(font):
    order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in order:
        pen = TTGlyphPen(glyph_set)
        # Within a font unit of the cubic curve; TrueType winds its outlines the other way round.
        glyph_set[name].draw(Cu2QuPen(pen, 1.0, reverse_direction=True))
        glyphs[name] = pen.glyph()
    font["loca"] = newTable("loca")
    font["glyf"] = glyf = newTable("glyf")
    glyf.glyphOrder = order
    glyf.glyphs = glyphs
    for table in ("CFF ", "VORG"):
        if table in font:
            del font[table]
    font.recalcBBoxes = True
    glyf.compile(font)
    hmtx = font["hmtx"]
    for name, glyph in glyf.glyphs.items():
        if hasattr(glyph, "xMin"):
            hmtx[name] = (hmtx[name][0], glyph.xMin)
    font["maxp"] = maxp = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.maxZones = 1
    for field in ("maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                  "maxStackElements", "maxSizeOfInstructions", "maxComponentElements"):
        setattr(maxp, field, 0)
    maxp.compile(font)
    post = font["post"]
    post.formatType = 3.0  # no glyph names: the game looks glyphs up by character
    font.sfntVersion = "\000\001\000\000"


def main():
    collection, face, out, *texts = sys.argv[1:]
    text = ""
    for path in texts:
        with open(path, encoding="utf-8") as f:
            text += f.read()
    options = subset.Options()
    options.font_number = int(face)
    options.hinting = False
    options.desubroutinize = True
    options.layout_features = []
    options.drop_tables += ["vhea", "vmtx", "VORG", "BASE", "GPOS", "GSUB"]
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    font = subset.load_font(collection, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    to_truetype_outlines(font)
    font.save(out)


if __name__ == "__main__":
    main()
