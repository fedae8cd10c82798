"""Tile themes: road pieces (free and hold), start, end, empty cell and map tool background."""
import math
import random
from .svg import (OUTLINE, OUTLINE_W, g, path, rect, dashed_rect, circle, ellipse, poly, el, lin_grad, rad_grad, mix)

S = 268          # tile size at the 4x4 board
C = S / 2        # centre
INSET = 4        # gap to the neighbour is twice this
RX = 24
ROAD_W = 112     # road width; ends meet the neighbour's at the same place
SHAPES = ["ud", "lr", "ul", "ur", "dl", "dr"]

# Side midpoints, in SVG coordinates (y down).
SIDE = {"u": (C, 0), "d": (C, S), "l": (0, C), "r": (S, C)}
CORNER = {"ul": (0, 0), "ur": (S, 0), "dl": (0, S), "dr": (S, S)}


def road_path(shape):
    """Centre line of a road piece, extended a little past the card so the clip makes square ends."""
    e = 12
    if shape == "ud":
        return f"M{C},{-e} L{C},{S + e}"
    if shape == "lr":
        return f"M{-e},{C} L{S + e},{C}"
    a, b = shape[0], shape[1]
    (ax, ay), (bx, by) = SIDE[a], SIDE[b]
    cx, cy = CORNER[shape]
    # Point just outside the card along each side's normal.
    def out(x, y):
        return (x + (x - C) / C * e, y + (y - C) / C * e)
    oax, oay = out(ax, ay)
    obx, oby = out(bx, by)
    # Sweep direction: the arc centred on the corner, from side a to side b.
    ang_a = math.atan2(ay - cy, ax - cx)
    ang_b = math.atan2(by - cy, bx - cx)
    d = (ang_b - ang_a) % (2 * math.pi)
    sweep = 1 if d < math.pi else 0
    return f"M{oax},{oay} L{ax},{ay} A{C},{C} 0 0,{sweep} {bx},{by} L{obx},{oby}"


def dist_to_road(shape, x, y):
    if shape == "ud":
        return abs(x - C)
    if shape == "lr":
        return abs(y - C)
    cx, cy = CORNER[shape]
    return abs(math.hypot(x - cx, y - cy) - C)


def free_spots(shape, r, candidates):
    return [(x, y) for x, y in candidates if dist_to_road(shape, x, y) > ROAD_W / 2 + r + 6]


# ---------------------------------------------------------------- card

def card(p, uid, ground=None):
    """The raised block every movable tile sits on; light from the top-left."""
    ground = ground or p["ground"]
    x0, w = INSET, S - 2 * INSET
    defs = (el("clipPath", rect(x0, x0, w, w, rx=RX), id=f"{uid}_clip") +
            lin_grad(f"{uid}_shade", [(0, "#ffffff", 0.22), (0.5, "#ffffff", 0), (1, "#000000", 0.16)], 0, 0, 1, 1))
    body = (rect(x0 + 2, x0 + 5, w, w, rx=RX, fill=mix(ground, "#000000", 0.45)) +
            rect(x0, x0, w, w - 2, rx=RX, fill=ground))
    top = (rect(x0, x0, w, w - 2, rx=RX, fill=f"url(#{uid}_shade)") +
           path(f"M{x0 + 10},{x0 + w * 0.55} L{x0 + 10},{x0 + RX} Q{x0 + 10},{x0 + 10} {x0 + RX},{x0 + 10} L{x0 + w * 0.55},{x0 + 10}",
                fill="none", stroke="#ffffff", stroke_opacity=0.45, stroke_width=5, stroke_linecap="round") +
           rect(x0, x0, w, w - 2, rx=RX, fill="none", stroke=OUTLINE, stroke_width=OUTLINE_W))
    return defs, body, top


def ground_texture(p, uid):
    kind = p["texture"]
    out = []
    rnd = random.Random(uid + "_ground")
    if kind == "grass":
        for x, y in [(rnd.randint(24, 244), rnd.randint(30, 244)) for _ in range(12)]:
            out.append(path(f"M{x},{y} l-5,-10 M{x},{y} l0,-13 M{x},{y} l5,-10", stroke=p["ground_dark"], stroke_width=3,
                            stroke_linecap="round", fill="none"))
    elif kind == "paving":
        for i in range(1, 6):
            v = INSET + i * 260 / 6
            out.append(path(f"M{v},{INSET} L{v},{S - INSET} M{INSET},{v} L{S - INSET},{v}",
                            stroke=p["ground_dark"], stroke_width=3, stroke_opacity=0.7))
    elif kind == "field":
        for i in range(-4, 8):
            x = i * 44
            out.append(path(f"M{x},{S} L{x + 180},{0}", stroke=p["ground_dark"], stroke_width=6, stroke_opacity=0.45))
    elif kind == "snow":
        for x, y, r in [(rnd.randint(24, 244), rnd.randint(24, 244), rnd.choice([6, 8, 12, 16])) for _ in range(8)]:
            out.append(circle(x, y, r, fill="#ffffff", fill_opacity=0.8))
    elif kind == "neon":
        for i in range(1, 4):
            v = INSET + i * 260 / 4
            out.append(path(f"M{v},{INSET} L{v},{S - INSET} M{INSET},{v} L{S - INSET},{v}",
                            stroke=p["ground_dark"], stroke_width=2.5))
    return g(*out, clip_path=f"url(#{uid}_clip)")


def decorations(p, shape, uid, inner=False):
    """Two or three small props in corners the road leaves free (never on the road), varied per sprite."""
    rnd = random.Random(uid)
    k = 64 if inner else 48
    cands = [(k, k), (S - k, k), (k, S - k), (S - k, S - k)]
    spots = free_spots(shape, 22, cands) if shape else cands
    rnd.shuffle(spots)
    out = []
    for x, y in sorted(spots[:rnd.choice([2, 3])], key=lambda v: v[1]):
        out.append(prop(p, rnd.choice(p["props"]), x + rnd.randint(-6, 6), y + rnd.randint(-6, 6)))
    return "".join(out)


def prop(p, kind, x, y):
    o = dict(stroke=OUTLINE, stroke_width=3.5)
    if kind == "bush":
        return g(ellipse(x + 2, y + 14, 20, 6, fill="#000000", fill_opacity=0.18),
                 circle(x - 9, y + 2, 12, fill=p["prop1"], **o), circle(x + 9, y + 2, 12, fill=p["prop1"], **o),
                 circle(x, y - 6, 14, fill=p["prop1"], **o), circle(x - 4, y - 10, 4, fill="#ffffff", fill_opacity=0.5))
    if kind == "flower":
        petals = "".join(circle(x + 8 * math.cos(a * math.pi / 3), y + 8 * math.sin(a * math.pi / 3), 6, fill=p["prop2"],
                                stroke=OUTLINE, stroke_width=2.5) for a in range(6))
        return g(petals, circle(x, y, 5, fill="#ffd23f", stroke=OUTLINE, stroke_width=2.5))
    if kind == "tree":
        return g(ellipse(x + 3, y + 16, 18, 6, fill="#000000", fill_opacity=0.2),
                 rect(x - 4, y + 2, 8, 14, fill="#8a5a35", **o),
                 poly([(x, y - 22), (x + 17, y + 6), (x - 17, y + 6)], fill=p["prop1"], stroke_linejoin="round", **o))
    if kind == "rock":
        return g(path(f"M{x - 16},{y + 8} Q{x - 14},{y - 10} {x},{y - 12} Q{x + 16},{y - 8} {x + 16},{y + 8} Z",
                      fill=p["prop2"], **o), path(f"M{x - 6},{y - 6} q6,-3 12,0", stroke="#ffffff", stroke_opacity=0.6,
                                                   stroke_width=3, fill="none"))
    if kind == "hay":
        return g(ellipse(x + 2, y + 14, 18, 5, fill="#000000", fill_opacity=0.2),
                 rect(x - 16, y - 12, 32, 24, rx=8, fill=p["prop2"], **o),
                 path(f"M{x - 10},{y - 12} v24 M{x + 10},{y - 12} v24", stroke=mix(p["prop2"], "#000000", 0.3), stroke_width=3))
    if kind == "snowman":
        return g(circle(x, y + 6, 12, fill="#ffffff", **o), circle(x, y - 10, 8, fill="#ffffff", **o),
                 poly([(x, y - 11), (x + 9, y - 9), (x, y - 8)], fill="#ff8a3d"))
    if kind == "pine":
        return g(ellipse(x + 3, y + 16, 16, 5, fill="#000000", fill_opacity=0.2),
                 poly([(x, y - 24), (x + 16, y + 10), (x - 16, y + 10)], fill=p["prop1"], stroke_linejoin="round", **o),
                 path(f"M{x - 9},{y - 2} L{x},{y - 24} L{x + 9},{y - 2} Q{x},{y + 2} {x - 9},{y - 2}", fill="#ffffff"))
    if kind == "lamp":
        return g(circle(x, y, 16, fill=p["prop1"], fill_opacity=0.25), circle(x, y, 8, fill=p["prop1"], **o),
                 circle(x - 2, y - 2, 3, fill="#ffffff"))
    if kind == "planter":
        return g(ellipse(x + 3, y + 15, 18, 5, fill="#000000", fill_opacity=0.2),
                 rect(x - 14, y - 2, 28, 16, rx=3, fill="#b07a4a", **o),
                 circle(x - 7, y - 6, 9, fill="#3f9a44", **o), circle(x + 7, y - 6, 9, fill="#3f9a44", **o),
                 circle(x, y - 12, 9, fill="#4fb054", **o))
    if kind == "diamond":   # a small neon sign, never round, so it cannot pass for a bolt
        return g(poly([(x, y - 17), (x + 14, y), (x, y + 17), (x - 14, y)], fill=p["prop1"], fill_opacity=0.25),
                 poly([(x, y - 12), (x + 10, y), (x, y + 12), (x - 10, y)], fill="none", stroke=p["prop1"], stroke_width=4,
                      stroke_linejoin="round"))
    if kind == "cone":
        return g(poly([(x, y - 16), (x + 11, y + 10), (x - 11, y + 10)], fill="#ff7a2f", stroke_linejoin="round", **o),
                 path(f"M{x - 6},{y} h12", stroke="#ffffff", stroke_width=4))
    return ""


# ---------------------------------------------------------------- road

def road(p, shape, uid):
    d = road_path(shape)
    parts = [path(d, fill="none", stroke=OUTLINE, stroke_width=ROAD_W + 2 * OUTLINE_W),
             path(d, fill="none", stroke=p["kerb"], stroke_width=ROAD_W),
             path(d, fill="none", stroke=p["road"], stroke_width=ROAD_W - 16)]
    style = p["road_style"]
    if style == "asphalt":
        parts += [path(d, fill="none", stroke=p["line"], stroke_width=ROAD_W - 34),
                  path(d, fill="none", stroke=p["road"], stroke_width=ROAD_W - 42),
                  path(d, fill="none", stroke=p["dash"], stroke_width=9, stroke_dasharray="22,18", stroke_dashoffset=3)]
    elif style == "dirt":
        parts += [path(d, fill="none", stroke=p["rut"], stroke_width=ROAD_W - 38),
                  path(d, fill="none", stroke=p["road"], stroke_width=ROAD_W - 58),
                  path(d, fill="none", stroke=p["dash"], stroke_width=8, stroke_dasharray="3,26", stroke_linecap="round")]
    elif style == "snow":
        parts += [path(d, fill="none", stroke=p["line"], stroke_width=ROAD_W - 34, stroke_dasharray="14,10"),
                  path(d, fill="none", stroke=p["road"], stroke_width=ROAD_W - 42),
                  path(d, fill="none", stroke=p["dash"], stroke_width=8, stroke_dasharray="20,20")]
    elif style == "neon":
        parts += [path(d, fill="none", stroke=p["line"], stroke_width=ROAD_W - 22, stroke_opacity=0.35),
                  path(d, fill="none", stroke=p["line"], stroke_width=ROAD_W - 30),
                  path(d, fill="none", stroke=p["road"], stroke_width=ROAD_W - 38),
                  path(d, fill="none", stroke=p["dash"], stroke_width=9, stroke_dasharray="22,18", stroke_dashoffset=3)]
    return g(*parts, clip_path=f"url(#{uid}_clip)")


def hold_frame(p, uid):
    """Bolted, hatched steel frame under the road and bolts over it: a hold tile reads as fixed."""
    x0, w = INSET, S - 2 * INSET
    m = p["metal"]
    band = 26
    ring = (f"M{x0},{x0} H{x0 + w} V{x0 + w} H{x0} Z "
            f"M{x0 + band},{x0 + band} V{x0 + w - band} H{x0 + w - band} V{x0 + band} Z")
    hatch = "".join(path(f"M{i},{x0} l-{w},{w}", stroke=mix(m, "#000000", 0.3), stroke_width=7)
                    for i in range(x0 + 20, x0 + 2 * w, 22))
    under = g(path(ring, fill=m, fill_rule="evenodd"),
              g(hatch, clip_path=f"url(#{uid}_ring)"),
              rect(x0 + band, x0 + band, w - 2 * band, w - 2 * band, rx=8, fill="none", stroke=OUTLINE, stroke_width=4),
              path(f"M{x0 + 4},{x0 + w - 30} V{x0 + 4} H{x0 + w - 30}", fill="none", stroke="#ffffff",
                   stroke_opacity=0.5, stroke_width=5),
              clip_path=f"url(#{uid}_clip)")
    defs = el("clipPath", path(ring, clip_rule="evenodd"), id=f"{uid}_ring")
    bolts = []
    for bx, by in [(x0 + 24, x0 + 24), (S - x0 - 24, x0 + 24), (x0 + 24, S - x0 - 26), (S - x0 - 24, S - x0 - 26)]:
        bolts.append(g(circle(bx + 2, by + 3, 16, fill="#000000", fill_opacity=0.35),
                       circle(bx, by, 16, fill=mix(m, "#ffffff", 0.35), stroke=OUTLINE, stroke_width=4),
                       circle(bx - 4, by - 4, 5, fill="#ffffff", fill_opacity=0.6),
                       path(f"M{bx - 8},{by + 8} L{bx + 8},{by - 8}", stroke=OUTLINE, stroke_width=4.5,
                            stroke_linecap="round")))
    return defs, under, "".join(bolts)


def tile_road(p, shape, hold, uid):
    defs, base, top = card(p, uid, mix(p["ground"], p["metal"], 0.35) if hold else None)
    body = base + ground_texture(p, uid)
    if hold:
        fdefs, under, bolts = hold_frame(p, uid)
        return defs + fdefs, body + under + decorations(p, shape, uid, inner=True) + road(p, shape, uid) + bolts + top
    return defs, body + decorations(p, shape, uid) + road(p, shape, uid) + top


def tile_start(p, uid):
    defs, base, top = card(p, uid)
    a = 70
    pad = g(rect(C - a, C - a, 2 * a, 2 * a, rx=26, fill=OUTLINE),
            rect(C - a + 5, C - a + 5, 2 * a - 10, 2 * a - 10, rx=22, fill=p["pad"]),
            dashed_rect(C - a + 16, C - a + 16, 2 * a - 32, 2 * a - 32, 14, 16, 10, stroke="#ffd23f", stroke_width=8))
    return defs, base + ground_texture(p, uid) + decorations(p, None, uid) + pad + top


def tile_end(p, uid):
    defs, base, top = card(p, uid)
    bricks = []
    for row in range(5):
        y = C - 60 + row * 24
        off = 0 if row % 2 else 20
        for col in range(-1, 6):
            bricks.append(rect(C - 80 + off + col * 40, y, 36, 20, rx=3, fill=mix(p["brick"], "#ffffff", 0.12 * ((row + col) % 2))))
    clip = el("clipPath", circle(C, C, 78), id=f"{uid}_plaza")
    plaza = (circle(C, C, 84, fill=OUTLINE) + circle(C, C, 79, fill=mix(p["brick"], "#000000", 0.35)) +
             g(*bricks, clip_path=f"url(#{uid}_plaza)"))
    return defs + clip, base + ground_texture(p, uid) + decorations(p, None, uid) + plaza + top


def tile_empty(p, uid):
    x0, w = INSET + 2, S - 2 * INSET - 4
    slot = p["slot"]
    defs = el("clipPath", rect(x0, x0, w, w, rx=RX), id=f"{uid}_clip")
    body = (rect(x0, x0, w, w, rx=RX, fill=slot) +
            g(path(f"M{x0},{x0 + w} L{x0},{x0} L{x0 + w},{x0}", fill="none", stroke="#000000", stroke_opacity=0.35,
                   stroke_width=22), clip_path=f"url(#{uid}_clip)") +
            rect(x0, x0, w, w, rx=RX, fill="none", stroke=mix(slot, "#ffffff", 0.18), stroke_width=3) +
            rect(x0 + 30, x0 + 30, w - 60, w - 60, rx=RX - 8, fill="none", stroke=mix(slot, "#ffffff", 0.2),
                 stroke_width=4, stroke_dasharray="18,14"))
    return defs, body


def tile_editor_bg(p, uid):
    lines = "".join(path(f"M{v},0 V{S} M0,{v} H{S}", stroke=mix(p["slot"], "#ffffff", 0.35), stroke_width=2)
                    for v in range(0, S + 1, 67))
    body = (rect(0, 0, S, S, fill=mix(p["slot"], "#ffffff", 0.15)) + lines +
            rect(1.5, 1.5, S - 3, S - 3, fill="none", stroke=mix(p["slot"], "#ffffff", 0.6), stroke_width=3) +
            path(f"M{C - 14},{C} H{C + 14} M{C},{C - 14} V{C + 14}", stroke=mix(p["slot"], "#ffffff", 0.6), stroke_width=3))
    return "", body


def build_theme(writer, atlas, sets):
    for s, p in enumerate(sets):
        pre = f"tile{s:02d}"
        for shape in SHAPES:
            for kind, hold in (("road", False), ("hold", True)):
                name = f"{pre}_{kind}_{shape}"
                defs, body = tile_road(p, shape, hold, f"{atlas}_{name}")
                writer.sprite(atlas, name, S, S, body, defs)
        for kind, fn in (("start", tile_start), ("end", tile_end), ("empty", tile_empty), ("editor_bg", tile_editor_bg)):
            name = f"{pre}_{kind}"
            defs, body = fn(p, f"{atlas}_{name}")
            writer.sprite(atlas, name, S, S, body, defs)
