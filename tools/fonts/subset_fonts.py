#!/usr/bin/python3
"""Cuts Noto Sans CJK down to the glyphs the game can show: printable ASCII, every character of
the string tables its face draws and every non-ASCII character written in the game's sources.
One file per face the game uses (JP draws English and Japanese, KR draws Korean): a face never
draws another face's table, so neither carries the other's script."""
import argparse
import pathlib
import sys
import xml.etree.ElementTree as ET

from fontTools import subset
from fontTools.ttLib import TTCollection

# Each face with the string tables drawn in it.
FACES = {"JP": ("Noto Sans CJK JP", ("StringInfo_Eng.xml", "StringInfo_Jp.xml")),
         "KR": ("Noto Sans CJK KR", ("StringInfo_Kor.xml",))}


def characters(string_dir, tables, source_dirs):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for xml in sorted(pathlib.Path(string_dir).glob("*.xml")):
        if tables is not None and xml.name not in tables:
            continue
        text = xml.read_text(encoding="utf-8")
        chars.update(text)
        for node in ET.fromstring(text).iter():
            chars.update(node.text or "")
            chars.update(node.tail or "")
            for value in node.attrib.values():
                chars.update(value)
    for folder in source_dirs:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix in (".cpp", ".h", ".json", ".txt") and path.is_file():
                chars.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F)
    # Controls and the byte-order mark draw nothing.
    return sorted(c for c in chars if c.isprintable() or c == "\u3000")


def face_index(collection, family):
    for i, font in enumerate(collection.fonts):
        name = font["name"].getDebugName(1)
        if name == family:
            return i
    raise SystemExit(f"subset_fonts: {family} is not in the collection")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--collection", required=True, help="NotoSansCJK-Regular.ttc")
    ap.add_argument("--strings", required=True, help="folder of the string tables")
    ap.add_argument("--sources", nargs="*", default=[], help="folders whose texts are shown")
    ap.add_argument("--out", required=True, help="output folder")
    ap.add_argument("--no-layout", action="store_true",
                    help="drop the layout tables (for an SDL_ttf without HarfBuzz, which never reads them)")
    args = ap.parse_args()

    chars = characters(args.strings, None, args.sources)
    tables = {xml.name for xml in pathlib.Path(args.strings).glob("*.xml")}
    drawn = {name for _, names in FACES.values() for name in names}
    if tables != drawn:
        raise SystemExit(f"subset_fonts: the faces draw {sorted(drawn)}, the tables are {sorted(tables)}")
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    collection = TTCollection(args.collection, lazy=True)
    for tag, (family, face_tables) in FACES.items():
        index = face_index(collection, family)
        options = subset.Options()
        options.font_number = index
        # Every layout feature stays unless asked: the desktop's SDL_ttf shapes with HarfBuzz.
        options.layout_features = [] if args.no_layout else ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.recalc_timestamp = False
        font = subset.load_font(args.collection, options)
        sub = subset.Subsetter(options)
        sub.populate(text="".join(characters(args.strings, face_tables, args.sources)))
        sub.subset(font)
        subset.save_font(font, str(out / f"NotoSansCJK-{tag}-Subset.otf"), options)
    (out / "subset-chars.txt").write_text("".join(chars), encoding="utf-8")
    print(f"subset_fonts: {len(chars)} characters", file=sys.stderr)


if __name__ == "__main__":
    main()
