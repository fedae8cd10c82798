#!/usr/bin/env python3
"""Writes the puzzle screen's SVG art (resources/Art), animation states (resources/Anim) and
particle effects (resources/Effects). Standard library only; rerun after editing a generator."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from firelane_art.svg import Writer  # noqa: E402
from firelane_art import tiles, themes, game, scenery, ui, lobby, anims, effects  # noqa: E402


def main():
    repo = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    w = Writer(os.path.join(repo, "resources", "Art"))
    for atlas, sets in themes.THEMES.items():
        tiles.build_theme(w, atlas, sets)
    for mod in (game, scenery, ui, lobby, anims, effects):
        mod.build(w, repo)
    for folder, names in sorted(w.written.items()):
        print(f"{folder}: {len(names)} sprites")


if __name__ == "__main__":
    main()
