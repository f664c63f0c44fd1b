#!/usr/bin/python3
"""Cuts the window's own Song faces from Noto Serif CJK SC, Regular and Bold: only the
glyphs of the texts in the window's description (tree, buttons, caption), renamed
"Courseware Song" as the font licence asks of a modified font. Writes
resources/fonts/CoursewareSong-{Regular,Bold}.otf. Authoring only (needs fonttools and
fonts-noto-cjk); the build never runs it. Run it again whenever a text of the window
changes: tst_layout fails until then."""

import html
import pathlib
import re
import subprocess
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTFont

root = pathlib.Path(__file__).resolve().parent.parent
description = (root / "src/mainwindow/Unit1.ui").read_text(encoding="utf-8")
# Every text of the description; style sheets and other properties give a few more
# letters than needed, which costs a few glyphs and keeps the rule simple.
characters = set()
for text in re.findall(r"<string[^>]*>(.*?)</string>", description, re.S):
    characters.update(html.unescape(text))
characters = "".join(sorted(character for character in characters if unicodedata.category(character)[0] != "C"))

for weight in ("Regular", "Bold"):
    source = subprocess.run(["fc-match", "-f", "%{file}:%{index}", f"Noto Serif CJK SC:{weight.lower()}"],
                            check=True, capture_output=True, text=True).stdout
    path, index = source.rsplit(":", 1)
    options = subset.Options()
    options.font_number = int(index)
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    # Subroutines shared across 65,535 glyphs serve few of 190; without them the faces are
    # smaller and FreeType decodes each glyph about a tenth faster, outlines unchanged.
    options.desubroutinize = True
    face = subset.load_font(path, options)
    cutter = subset.Subsetter(options)
    cutter.populate(text=characters)
    cutter.subset(face)
    names = {1: "Courseware Song", 2: weight, 3: f"CoursewareSong-{weight}", 4: f"Courseware Song {weight}",
             6: f"CoursewareSong-{weight}", 16: "Courseware Song", 17: weight}
    for record in face["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]
    face["CFF "].cff.fontNames = [f"CoursewareSong-{weight}"]
    target = root / f"resources/fonts/CoursewareSong-{weight}.otf"
    face.save(target)
    print(f"{target.relative_to(root)}: {len(characters)} characters from {path}")
