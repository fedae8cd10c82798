#!/usr/bin/env python3
"""Sample 6x6 boards per tile theme, truck states, firemen and the burning building, for looking at the art."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import preview as pv  # noqa: E402

CELL, SCALE = 179, 0.67
FIRE_POS = {"Up": (0, 0), "Down": (0, -60), "Left": (-30, -30), "Right": (30, -30)}
OPP = {"Up": "Down", "Down": "Up", "Left": "Right", "Right": "Left"}

# (kind, arg): road shape with optional hold/star, start/end with direction, empty.
LAYOUT = [
    ["S:Right", "lr*1", "dl", "ud", "E", "ur"],
    ["ud", "ur", "ud", "lr", "dr", "H:lr"],
    ["H:dr", "lr", "ur*2", "lr", "dl", "dl"],
    ["ul", "E", "lr", "H:ud", "ud*3", "ul"],
    ["dr", "dl", "H:ul", "lr", "ud", "ur"],
    ["ur", "lr", "E", "ul", "X:Up", "dr"],
]


def board(atlas, sset, t=0.3, grey=False):
    pre = f"tile{sset:02d}"
    parts, top = [], []
    n = len(LAYOUT)
    for y, row in enumerate(LAYOUT):
        for x, cell in enumerate(row):
            cx, cy = CELL / 2 + x * CELL, CELL / 2 + y * CELL
            star = None
            if "*" in cell:
                cell, star = cell.split("*")
            if cell == "E":
                parts.append(pv.place(atlas, f"{pre}_empty", cx, cy, scale=SCALE))
                continue
            if cell.startswith("S:"):
                d = cell[2:]
                parts.append(pv.place(atlas, f"{pre}_start", cx, cy, scale=SCALE))
                parts.append(pv.place("Game", "marker_start", cx, cy, rot=pv.ROT[d], scale=SCALE))
                top.append(f'<g transform="translate({cx},{cy}) rotate({-pv.ROT[d]}) scale({SCALE})">'
                           f'{pv.pose("Ani_firetrucks_idle", t)}</g>')
                continue
            if cell.startswith("X:"):
                d = cell[2:]
                fx, fy = FIRE_POS[OPP[d]]
                parts.append(pv.place(atlas, f"{pre}_end", cx, cy, scale=SCALE))
                parts.append(pv.place("Game", "marker_end", cx, cy, rot=pv.ROT[d], scale=SCALE))
                top.append(f'<g transform="translate({cx},{cy}) scale({SCALE})">{pv.pose("Ani_fire_building_00_idle", t)}'
                           f'<g transform="translate({fx},{-fy})">{pv.pose("Ani_fire_idle", t)}</g>'
                           f'<g transform="translate(10,-120)">{pv.place("Game", "icon_help", 50, 0, scale=0.8)}</g></g>')
                continue
            kind = "hold" if cell.startswith("H:") else "road"
            shape = cell[2:] if kind == "hold" else cell
            parts.append(pv.place(atlas, f"{pre}_{kind}_{shape}", cx, cy, scale=SCALE))
            if star:
                top.append(f'<g transform="translate({cx},{cy}) scale({SCALE})">'
                           f'{pv.pose("Ani_fireman_00", t, pv.fireman_sprites(int(star)))}</g>')
    W = n * CELL
    bg = f'<rect width="{W + 40}" height="{W + 40}" fill="#5b6070"/>'
    return pv.wrap(W + 40, W + 40, bg + f'<g transform="translate(20,20)">{"".join(parts + top)}</g>', grey)


def truck_sheet():
    cells = []
    for i, (state, t) in enumerate([("Ani_firetrucks_idle", 0.3), ("Ani_firetrucks_trans", 0.0), ("Ani_firetrucks_trans", 0.4),
                                    ("Ani_firetrucks_trans", 0.8), ("Ani_firetrucks_water", 0.15), ("Ani_firetrucks_water", 0.45)]):
        cx, cy = 170 + (i % 2) * 640, 170 + (i // 2) * 330
        fire_state = "Ani_fire_die" if state.endswith("water") else "Ani_fire_idle"
        building = "Ani_fire_building_00_die" if state.endswith("water") else "Ani_fire_building_00_idle"
        cells.append(f'<g transform="translate({cx},{cy})">{pv.place("Tiles0", "tile00_road_lr", 0, 0)}</g>')
        cells.append(f'<g transform="translate({cx + 268},{cy})">{pv.place("Tiles0", "tile00_end", 0, 0)}'
                     f'{pv.place("Game", "marker_end", 0, 0, rot=180)}{pv.pose(building, t * 3)}'
                     f'<g transform="translate(30,30)">{pv.pose(fire_state, t * 2)}</g></g>')
        cells.append(f'<g transform="translate({cx},{cy})">{pv.pose(state, t)}</g>')
        cells.append(f'<text x="{cx - 150}" y="{cy + 160}" font-family="sans-serif" font-size="22" fill="#fff">{state} t={t}</text>')
    return pv.wrap(1280, 1000, '<rect width="100%" height="100%" fill="#5b6070"/>' + "".join(cells))


def firemen_sheet():
    cells = []
    for s in (1, 2, 3):
        for j, (state, t) in enumerate([("Ani_fireman_00", 0.6), ("Ani_fireman_01", 0.2), ("Ani_fireman_02", 0.15)]):
            cx, cy = 130 + j * 240, 130 + (s - 1) * 260
            cells.append(f'<g transform="translate({cx},{cy})">{pv.place("Tiles0", "tile00_road_lr", 0, 0, scale=0.8)}'
                         f'<g transform="scale(0.8)">{pv.pose(state, t, pv.fireman_sprites(s))}</g></g>')
            cells.append(f'<text x="{cx - 100}" y="{cy + 126}" font-family="sans-serif" font-size="18" fill="#fff">star {s} {state}</text>')
    return pv.wrap(720, 790, '<rect width="100%" height="100%" fill="#5b6070"/>' + "".join(cells))


def building_sheet():
    cells = []
    items = [("Ani_fire_building_00_idle", 0.2, "Ani_fire_idle"), ("Ani_fire_building_00_die", 0.8, "Ani_fire_die"),
             ("Ani_fire_building_00_die", 1.7, "Ani_fire_die"), ("Ani_fire_building_00_die", 2.4, "Ani_fire_die")]
    for i, (st, t, fire) in enumerate(items):
        cx = 160 + i * 300
        cells.append(f'<g transform="translate({cx},200)">{pv.place("Tiles0", "tile00_end", 0, 0)}'
                     f'{pv.place("Game", "marker_end", 0, 0, rot=270)}{pv.pose(st, t)}{pv.pose(fire, t)}</g>')
        cells.append(f'<text x="{cx - 130}" y="380" font-family="sans-serif" font-size="18" fill="#fff">{st} t={t}</text>')
    for j, idx in enumerate((1, 2)):
        for k, (suf, t) in enumerate((("idle", 0.1), ("die", 0.9), ("die", 2.5))):
            cx, cy = 250 + k * 400, 900 + j * 520
            cells.append(f'<g transform="translate({cx},{cy})">{pv.pose(f"Ani_fire_building_{idx:02d}_{suf}", t)}</g>')
            cells.append(f'<text x="{cx - 150}" y="{cy + 40}" font-family="sans-serif" font-size="18" fill="#fff">'
                         f'Ani_fire_building_{idx:02d}_{suf} t={t}</text>')
    return pv.wrap(1240, 1500, '<rect width="100%" height="100%" fill="#5b6070"/>' + "".join(cells))


def bands_sheet():
    cells = []
    for pack in range(1, 9):
        x, y = ((pack - 1) % 4) * 560, ((pack - 1) // 4) * 820
        top, _, _ = pv.inner("Textures", f"bg_top_{pack:02d}")
        bot, _, _ = pv.inner("Textures", f"bg_bottom_{pack:02d}")
        cells.append(f'<g transform="translate({x + 10},{y + 10}) scale(0.5)">{top}'
                     f'<rect y="420" width="1080" height="700" fill="#5b6070"/>'
                     f'<g transform="translate(0,1120)">{bot}</g></g>')
        cells.append(f'<text x="{x + 20}" y="{y + 800}" font-family="sans-serif" font-size="22" fill="#fff">pack {pack}</text>')
    return pv.wrap(2240, 1640, '<rect width="100%" height="100%" fill="#2b2340"/>' + "".join(cells))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "/work/shots/art"
    os.makedirs(out, exist_ok=True)
    for a in range(4):
        for s in range(2):
            pv.render(board(f"Tiles{a}", s), os.path.join(out, f"board_Tiles{a}_set{s}.png"))
    pv.render(board("Tiles0", 0, grey=True), os.path.join(out, "board_Tiles0_set0_grey.png"))
    pv.render(board("Tiles3", 0, grey=True), os.path.join(out, "board_Tiles3_set0_grey.png"))
    pv.render(truck_sheet(), os.path.join(out, "truck_states.png"))
    pv.render(firemen_sheet(), os.path.join(out, "firemen.png"))
    pv.render(building_sheet(), os.path.join(out, "buildings.png"))
    pv.render(bands_sheet(), os.path.join(out, "bands.png"))


def items_sheet():
    """Left: the board with swap overlays (states 1..5); right: the hint layer with highlights on the route."""
    left, right = [], []
    hint = {"S:Right": "hint_start", "X:Up": "hint_end"}
    route = {(0, 0), (1, 0), (2, 0), (2, 1), (2, 2), (3, 2), (4, 2), (4, 3), (4, 4), (4, 5)}
    for y, row in enumerate(LAYOUT):
        for x, cell in enumerate(row):
            cx, cy = CELL / 2 + x * CELL, CELL / 2 + y * CELL
            c = cell.split("*")[0]
            if c == "E":
                left.append(pv.place("Tiles0", "tile00_empty", cx, cy, scale=SCALE))
                continue
            shape = hint.get(c) or "hint_" + (c[2:] if c.startswith("H:") else c)
            name = ("tile00_start" if c.startswith("S:") else "tile00_end" if c.startswith("X:") else
                    f"tile00_{'hold' if c.startswith('H:') else 'road'}_{c[2:] if c.startswith('H:') else c}")
            left.append(pv.place("Tiles0", name, cx, cy, scale=SCALE))
            state = 2 if c.startswith(("H:", "S:", "X:")) else (3 if (x, y) == (1, 1) else (4 if abs(x - 1) + abs(y - 1) == 1 else 1))
            if y >= 3:
                state = 5 if state == 2 else 0
            left.append(pv.place("Game", f"swap_overlay_{state:02d}", cx, cy, scale=SCALE))
            right.append(pv.place("Tiles0", name, cx, cy, scale=SCALE))
            right.append(pv.place("Game", shape, cx, cy, scale=SCALE))
            if (x, y) in route and x + y < 5:
                right.append(pv.place("Game", "hint_highlight", cx, cy, scale=SCALE))
    W = len(LAYOUT) * CELL
    body = (f'<rect width="100%" height="100%" fill="#5b6070"/><g transform="translate(20,20)">{"".join(left)}</g>'
            f'<g transform="translate({W + 60},20)"><rect width="{W}" height="{W}" fill="#3a5f3a"/>{"".join(right)}</g>')
    return pv.wrap(2 * W + 80, W + 40, body)


if __name__ == "__main__":
    pv.render(items_sheet(), os.path.join(sys.argv[1] if len(sys.argv) > 1 else "/work/shots/art", "hint_and_swap.png"))


def end_tiles_sheet():
    """The end tile for each in-direction: marker turned, flames at the fire position, building idle."""
    cells = []
    for i, d in enumerate(("Up", "Down", "Left", "Right")):
        cx = 160 + i * 300
        fx, fy = FIRE_POS[OPP[d]]
        cells.append(f'<g transform="translate({cx},170)">{pv.place("Tiles0", "tile00_end", 0, 0)}'
                     f'{pv.place("Game", "marker_end", 0, 0, rot=pv.ROT[d])}{pv.pose("Ani_fire_building_00_idle", 0)}'
                     f'<g transform="translate({fx},{-fy})">{pv.pose("Ani_fire_idle", 0.1)}</g></g>')
        cells.append(f'<text x="{cx - 40}" y="330" font-family="sans-serif" font-size="20" fill="#fff">in {d}</text>')
    return pv.wrap(1220, 350, '<rect width="100%" height="100%" fill="#5b6070"/>' + "".join(cells))


if __name__ == "__main__":
    pv.render(end_tiles_sheet(), os.path.join(sys.argv[1] if len(sys.argv) > 1 else "/work/shots/art", "end_tiles.png"))


def screen_mock(pack, grey=False):
    """A 1080x1920 game screen: the pack's bands, its background building and a 6x6 board in its theme."""
    atlas, sset = f"Tiles{(pack - 1) // 2}", (pack - 1) % 2
    top, _, _ = pv.inner("Textures", f"bg_top_{pack:02d}")
    bot, _, _ = pv.inner("Textures", f"bg_bottom_{pack:02d}")
    variant = 1 + (pack % 2 == 0)
    b = pv.board_svg_body = board(atlas, sset)
    inner_board = b[b.index(">") + 1:b.rindex("</svg>")]
    mid = "#3a3550" if pack >= 7 else "#8fa3b8"
    body = (f'<rect width="1080" height="1920" fill="{mid}"/>{top}'
            f'<g transform="translate(880,430) scale(0.62)">{pv.pose(f"Ani_fire_building_{variant:02d}_idle", 0.1)}</g>'
            f'<g transform="translate(0,1560)">{bot}</g>'
            f'<g transform="translate(-17,420)">{inner_board}</g>')
    return pv.wrap(1080, 1920, body, grey)


def screens(out):
    paths = []
    for pack in range(1, 9):
        pth = os.path.join(out, f"screen_pack{pack}.png")
        pv.render(screen_mock(pack), pth, width=540)
        paths.append(pth)
    import subprocess
    subprocess.run(["montage", *paths, "-tile", "4x2", "-geometry", "+6+6", "-background", "#2b2340",
                    os.path.join(out, "screens_all_packs.png")], check=True)
    for p in paths:
        os.remove(p)


if __name__ == "__main__":
    screens(sys.argv[1] if len(sys.argv) > 1 else "/work/shots/art")
