"""The Game atlas: markers, truck, firemen, fire, end-tile building, hints, swap overlays, particles."""
import math
from .svg import OUTLINE, g, path, rect, circle, ellipse, poly, el, lin_grad, rad_grad, mix

A = "Game"
O = dict(stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
O4 = dict(stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
RED, RED_D, RED_L = "#e8402f", "#b52a22", "#ff7a5c"
S = 268


def shine(x, y, w, h, r=6):
    return rect(x, y, w, h, rx=r, fill="#ffffff", fill_opacity=0.4)


# ---------------------------------------------------------------- markers

def marker_start():
    # Fire lane leaving the station to the right: red lane with chevrons.
    body = (rect(118, 78, 160, 112, fill=OUTLINE) + rect(124, 83, 150, 102, fill=RED) +
            rect(124, 83, 150, 10, fill=RED_L) + circle(134, 134, 56, fill=OUTLINE) + circle(134, 134, 50, fill=RED) +
            circle(134, 134, 36, fill="none", stroke="#ffffff", stroke_width=6))
    for x in (214, 252):
        body += path(f"M{x - 14},{108} L{x + 6},{134} L{x - 14},{160}", fill="none", stroke="#ffffff",
                     stroke_width=11, stroke_linecap="round", stroke_linejoin="round")
    return body


def marker_end():
    # Lane arriving from the right, ending at a stop bar in front of the building.
    body = rect(150, 78, 128, 112, fill=OUTLINE) + rect(156, 83, 118, 102, fill=RED) + rect(156, 83, 118, 10, fill=RED_L)
    for i in range(5):
        body += rect(164, 86 + i * 20, 12, 14, fill="#ffffff" if i % 2 == 0 else OUTLINE)
    for x in (216, 256):
        body += path(f"M{x},{110} L{x - 18},{134} L{x},{158}", fill="none", stroke="#ffffff", stroke_width=10,
                     stroke_linecap="round", stroke_linejoin="round", stroke_opacity=0.85)
    return body


# ---------------------------------------------------------------- truck (top view, facing right)

TRUCK_W, TRUCK_H = 224, 128


def truck_body():
    w, h = TRUCK_W, TRUCK_H
    y0, bh = 14, 100
    b = [rect(6, y0, 214, bh, rx=18, fill=OUTLINE),
         rect(11, y0 + 5, 204, bh - 10, rx=14, fill=RED),
         rect(11, y0 + bh - 26, 204, 21, rx=10, fill=RED_D),
         rect(11, y0 + 5, 150, 12, rx=6, fill=RED_L),
         # rear body: hose bed and lockers
         rect(22, y0 + 18, 118, bh - 36, rx=8, fill=RED_D, **O4),
         rect(30, y0 + 26, 102, bh - 52, rx=6, fill="#f3efe6", **O4)]
    for x in range(36, 130, 16):
        b.append(path(f"M{x},{y0 + 28} v{bh - 56}", stroke="#c9c2b2", stroke_width=5))
    b += [  # white side stripes
        rect(11, y0 + 1, 150, 7, fill="#ffffff", fill_opacity=0.9),
        rect(11, y0 + bh - 8, 150, 7, fill="#ffffff", fill_opacity=0.9),
        # cab and windscreen
        rect(150, y0 + 8, 62, bh - 16, rx=12, fill=RED, **O4),
        rect(156, y0 + 12, 28, bh - 24, rx=8, fill=RED_L),
        path(f"M188,{y0 + 12} Q212,{y0 + 14} 214,{y0 + bh / 2} Q212,{y0 + bh - 14} 188,{y0 + bh - 12} Z",
             fill="#8fd8ff", **O4),
        path(f"M194,{y0 + 22} Q204,{y0 + 26} 205,{y0 + 40}", stroke="#ffffff", stroke_width=5, fill="none",
             stroke_linecap="round"),
        # mirrors and bumper
        rect(176, 4, 14, 12, rx=4, fill="#3b3f4d", **O4), rect(176, h - 16, 14, 12, rx=4, fill="#3b3f4d", **O4),
        rect(212, y0 + 14, 10, bh - 28, rx=4, fill="#c9ccd6", **O4),
        circle(216, y0 + 20, 5, fill="#fff6a8", **O4), circle(216, y0 + bh - 20, 5, fill="#fff6a8", **O4)]
    return w, h, "".join(b)


def truck_shadow():
    return 236, 140, rect(8, 10, 220, 120, rx=30, fill="#000000", fill_opacity=0.28)


def truck_wheel():
    return 44, 22, (rect(2, 2, 40, 18, rx=7, fill="#262833", **O4) +
                    path("M10,4 v14 M18,4 v14 M26,4 v14 M34,4 v14", stroke="#4a4e5e", stroke_width=3))


def truck_ladder():
    w, h = 168, 40
    b = [rect(4, 4, 150, 12, rx=5, fill="#c9ccd6", **O4), rect(4, 24, 150, 12, rx=5, fill="#c9ccd6", **O4)]
    for x in range(18, 150, 18):
        b.append(rect(x, 14, 6, 12, fill="#9aa0b0", **dict(stroke=OUTLINE, stroke_width=2.5)))
    b += [rect(4, 6, 150, 4, fill="#ffffff", fill_opacity=0.6),
          # water monitor at the tip
          rect(146, 10, 18, 20, rx=5, fill="#ffd23f", **O4), circle(8, 20, 10, fill="#7d8394", **O4)]
    return w, h, "".join(b)


def truck_light(on):
    # A light bar lying across the cab roof (the truck faces +x).
    w, h = 30, 76
    red, blue = ("#ff3b3b", "#3bb3ff") if on else ("#8a3a3a", "#3a5c8a")
    b = ""
    if on:
        b += ellipse(15, 20, 15, 20, fill="#ff6b6b", fill_opacity=0.5) + ellipse(15, 56, 15, 20, fill="#6bc6ff", fill_opacity=0.5)
    b += (rect(6, 6, 18, 64, rx=8, fill=OUTLINE) + rect(9, 9, 12, 28, rx=5, fill=red) + rect(9, 39, 12, 28, rx=5, fill=blue) +
          rect(10, 12, 4, 20, rx=2, fill="#ffffff", fill_opacity=0.7 if on else 0.25))
    return w, h, b


def water_spray(frame):
    # Jet from the nozzle at the left edge, widening into a splash at the right.
    w, h = 220, 150
    cy = h / 2
    k = [0, 7, -6][frame]
    jet = (f"M2,{cy - 9} C60,{cy - 14 + k} 120,{cy - 26 - k} 176,{cy - 46 + k} "
           f"Q222,{cy - 30} 214,{cy + k * 0.5} Q222,{cy + 32} 176,{cy + 46 - k} C120,{cy + 26 + k} 60,{cy + 14 - k} 2,{cy + 9} Z")
    core = (f"M2,{cy - 4} C70,{cy - 7} 130,{cy - 14 + k} 180,{cy - 22} Q200,{cy} 180,{cy + 22} "
            f"C130,{cy + 14 - k} 70,{cy + 7} 2,{cy + 4} Z")
    drops = ""
    for i in range(10):
        x = 110 + (i * 37 + frame * 19) % 100
        y = cy + ((i * 53 + frame * 31) % 100 - 50) * (x / 220)
        drops += circle(x, y, 5 + (i % 3) * 2.5, fill="#e9f8ff", stroke=OUTLINE, stroke_width=3)
    foam = "".join(circle(196 + 10 * math.cos(a + frame), cy + 30 * math.sin(a + frame), 12, fill="#ffffff")
                   for a in (0.5, 1.7, 2.9, 4.1, 5.3))
    return w, h, (path(jet, fill="#6cc6ff", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round") +
                  path(core, fill="#e9f8ff") + foam + drops)


# ---------------------------------------------------------------- firemen

FIREMEN = [  # coat, stripe, helmet, skin, hair, detail
    dict(coat="#2f4f8f", stripe="#ffd23f", helmet="#ffcc1a", skin="#f2c29b", hair="#5a3a22", detail="moustache"),
    dict(coat="#d98a2b", stripe="#f4f4f4", helmet="#e8402f", skin="#c98a5e", hair="#2a1a10", detail="ponytail"),
    dict(coat="#3c4a5e", stripe="#8fe34a", helmet="#f4f4f4", skin="#f5d3b5", hair="#c7c7c7", detail="beard"),
]


def fireman_body(f):
    w, h = 96, 100
    b = [ellipse(48, 94, 34, 6, fill="#000000", fill_opacity=0.22),
         rect(26, 70, 18, 24, rx=6, fill="#2a2b33", **O4), rect(52, 70, 18, 24, rx=6, fill="#2a2b33", **O4),
         path("M18,30 Q18,10 48,8 Q78,10 78,30 L80,76 Q48,84 16,76 Z", fill=f["coat"], **O),
         path("M22,20 Q30,12 40,11 L38,40 Q28,40 22,36 Z", fill="#ffffff", fill_opacity=0.18),
         rect(18, 52, 60, 9, fill=f["stripe"]), path("M48,10 V76", stroke=mix(f["coat"], "#000000", 0.35), stroke_width=4),
         # the arm on the far side hangs down; the near arm is its own sprite
         path("M20,28 Q8,44 12,64", fill="none", stroke=OUTLINE, stroke_width=17, stroke_linecap="round"),
         path("M20,28 Q8,44 12,64", fill="none", stroke=f["coat"], stroke_width=10, stroke_linecap="round"),
         circle(12, 66, 7, fill="#ffd23f", **O4)]
    return w, h, "".join(b)


def fireman_arm(f):
    # Hangs from the shoulder at the top centre (pivot 0.5, 0.15).
    w, h = 40, 64
    b = [path("M20,10 Q26,30 22,48", fill="none", stroke=OUTLINE, stroke_width=18, stroke_linecap="round"),
         path("M20,10 Q26,30 22,48", fill="none", stroke=f["coat"], stroke_width=11, stroke_linecap="round"),
         path("M18,34 l10,0", stroke=f["stripe"], stroke_width=5),
         circle(22, 52, 8, fill="#ffd23f", **O4)]
    return w, h, "".join(b)


def fireman_head(f):
    w, h = 84, 84
    b = []
    if f["detail"] == "ponytail":
        b.append(path("M16,50 Q2,60 8,76 Q18,70 22,56 Z", fill=f["hair"], **O4))
    b += [circle(42, 50, 24, fill=f["skin"], **O),
          circle(33, 50, 3.6, fill=OUTLINE), circle(51, 50, 3.6, fill=OUTLINE),
          circle(27, 58, 4, fill="#ff8c8c", fill_opacity=0.6), circle(57, 58, 4, fill="#ff8c8c", fill_opacity=0.6)]
    if f["detail"] == "moustache":
        b.append(path("M30,61 Q36,56 42,60 Q48,56 54,61 Q48,66 42,62 Q36,66 30,61 Z", fill=f["hair"], **dict(stroke=OUTLINE, stroke_width=2)))
    else:
        b.append(path("M34,61 Q42,68 50,61", fill="none", stroke=OUTLINE, stroke_width=3.5, stroke_linecap="round"))
    if f["detail"] == "beard":
        b.append(path("M20,54 Q22,76 42,78 Q62,76 64,54 Q58,66 42,68 Q26,66 20,54 Z", fill=f["hair"], **O4))
        b.append(circle(33, 50, 7.5, fill="none", stroke=OUTLINE, stroke_width=3) + circle(51, 50, 7.5, fill="none", stroke=OUTLINE, stroke_width=3))
    # helmet with brim and badge
    hel = f["helmet"]
    b += [path("M10,42 Q42,30 74,42 Q76,48 70,48 Q42,40 14,48 Q8,48 10,42 Z", fill=mix(hel, "#000000", 0.2), **O4),
          path("M18,40 Q18,10 42,8 Q66,10 66,40 Q42,34 18,40 Z", fill=hel, **O4),
          path("M42,9 V36", stroke=mix(hel, "#000000", 0.25), stroke_width=4),
          path("M26,30 Q26,18 36,14", fill="none", stroke="#ffffff", stroke_width=4, stroke_opacity=0.7, stroke_linecap="round"),
          poly([(42, 20), (48, 26), (42, 32), (36, 26)], fill="#ffffff", **dict(stroke=OUTLINE, stroke_width=2.5))]
    return w, h, "".join(b)


# ---------------------------------------------------------------- end tile: building, fire, smoke, help

def building_00(burning):
    w, h = 170, 170
    wall = "#f1dcc0" if burning else "#e6d6c2"
    roof = "#c9483a" if burning else "#8e4d45"
    win = "#ffb52e" if burning else "#5a7fa8"
    b = [ellipse(88, 160, 70, 9, fill="#000000", fill_opacity=0.22),
         rect(28, 70, 114, 88, fill=wall, **O), rect(33, 74, 20, 80, fill="#ffffff", fill_opacity=0.35),
         poly([(14, 76), (85, 18), (156, 76)], fill=roof, **O),
         path("M30,68 L85,24", stroke="#ffffff", stroke_opacity=0.35, stroke_width=6, stroke_linecap="round"),
         rect(112, 26, 18, 30, fill=mix(roof, "#000000", 0.2), **O4),
         rect(72, 112, 28, 46, rx=4, fill="#7a4a2e", **O4), circle(93, 136, 3, fill="#ffd23f"),
         rect(40, 88, 26, 24, rx=3, fill=win, **O4), rect(106, 88, 26, 24, rx=3, fill=win, **O4),
         path("M53,88 v24 M40,100 h26 M119,88 v24 M106,100 h26", stroke=OUTLINE, stroke_width=3)]
    if burning:
        b += [path("M40,88 q13,-14 26,0", fill="#3a3030", fill_opacity=0.6),
              path("M106,88 q13,-14 26,0", fill="#3a3030", fill_opacity=0.6),
              ellipse(53, 98, 8, 6, fill="#fff1a8"), ellipse(119, 98, 8, 6, fill="#fff1a8")]
    else:
        b += [path("M36,86 q8,-10 20,-4 q10,-8 18,2", fill="#4a4240", fill_opacity=0.35),
              path("M120,60 q10,-10 16,2", fill="#4a4240", fill_opacity=0.4),
              path("M46,112 v10 M60,112 v6 M112,112 v12 M126,112 v7", stroke="#6cc6ff", stroke_width=4, stroke_linecap="round"),
              circle(46, 124, 3, fill="#6cc6ff"), circle(112, 126, 3, fill="#6cc6ff"),
              path("M64,92 l4,4 l8,-10", fill="none", stroke="#ffffff", stroke_width=0)]
    return w, h, "".join(b)


def flame_path(cx, base, hgt, wid, wob):
    """A flame tongue: round bottom, wavy sides, pointed tip that leans by wob."""
    t = base - hgt
    return (f"M{cx - wid},{base - wid * 0.7} Q{cx - wid * 1.1},{base - hgt * 0.55} {cx - wid * 0.35 + wob * 0.4},{base - hgt * 0.62} "
            f"Q{cx - wid * 0.55 + wob * 0.6},{t + hgt * 0.25} {cx + wob},{t} "
            f"Q{cx + wid * 0.6 + wob * 0.5},{t + hgt * 0.3} {cx + wid * 0.45},{base - hgt * 0.55} "
            f"Q{cx + wid * 1.15},{base - hgt * 0.45} {cx + wid},{base - wid * 0.7} "
            f"A{wid},{wid * 0.8} 0 0,1 {cx - wid},{base - wid * 0.7} Z")


def fire(frame):
    w, h = 130, 160
    wob = [0, 10, -6, 6][frame]
    sc = [1.0, 1.06, 0.96, 1.03][frame]
    b = [path(flame_path(65, 150, 140 * sc, 50, wob), fill="#e8402f", **O),
         path(flame_path(40, 150, 80 * sc, 24, -wob * 0.6), fill="#e8402f", **O4),
         path(flame_path(92, 150, 92 / sc, 26, wob * 0.8), fill="#e8402f", **O4),
         path(flame_path(65, 148, 104 * sc, 36, wob * 0.8), fill="#ff9a1f"),
         path(flame_path(65, 146, 64 * sc, 22, wob * 0.5), fill="#ffe14a"),
         path(flame_path(65, 144, 30, 11, wob * 0.3), fill="#fffbe0")]
    # a loose ember that rises through the four frames
    ex, ey = [(30, 60), (36, 40), (28, 24), (34, 10)][frame]
    b.append(circle(ex + (frame % 2) * 62, ey + 10, 5, fill="#ffd23f", stroke=OUTLINE, stroke_width=2.5))
    return w, h, "".join(b)


def smoke(frame, dark):
    w, h = 130, 100
    base = "#6f6a72" if dark else "#e8eef5"
    hi = mix(base, "#ffffff", 0.35)
    pts = [[(40, 62, 30), (72, 50, 34), (100, 64, 24), (62, 72, 26)],
           [(36, 58, 26), (66, 44, 32), (98, 56, 28), (70, 72, 28)],
           [(44, 66, 28), (76, 54, 30), (96, 70, 22), (54, 50, 24)]][frame]
    outline = "".join(circle(x, y, r + 5, fill=OUTLINE) for x, y, r in pts)
    fill = "".join(circle(x, y, r, fill=base) for x, y, r in pts)
    light = "".join(circle(x - r * 0.25, y - r * 0.3, r * 0.55, fill=hi) for x, y, r in pts)
    return w, h, outline + fill + light


def icon_help():
    # Speech bubble calling for help, with alarm ticks outside its top corners.
    w, h = 160, 132
    b = [path("M36,22 H124 Q132,22 132,30 V86 Q132,94 124,94 H76 L54,120 L56,94 H36 Q28,94 28,86 V30 Q28,22 36,22 Z",
              fill="#ffffff", **dict(stroke=RED_D, stroke_width=7, stroke_linejoin="round")),
         path("M60,36 Q60,30 70,30 H90 Q100,30 100,36 L94,70 Q92,76 80,76 Q68,76 66,70 Z", fill=RED, **O4),
         circle(80, 84, 0.1, fill="none"),
         path("M14,26 l-8,-8 M10,44 h-8 M146,26 l8,-8 M150,44 h8", stroke=RED, stroke_width=6, stroke_linecap="round")]
    b[1] = rect(70, 32, 20, 40, rx=9, fill=RED, **O4)
    b[2] = circle(80, 82, 8, fill=RED, **O4)
    return w, h, "".join(b)


# ---------------------------------------------------------------- hints, highlight, swap overlays

def hint_card(inner):
    # Mostly opaque, so the solved road reads clearly over the current board beneath.
    return (rect(10, 10, 248, 248, rx=26, fill="#1d3357", fill_opacity=0.85) +
            rect(10, 10, 248, 248, rx=26, fill="none", stroke="#ffffff", stroke_width=5, stroke_dasharray="14,10") + inner)


def hint_road(shape):
    from .tiles import road_path
    d = road_path(shape)
    inner = (path(d, fill="none", stroke="#1f5fa8", stroke_width=74) +
             path(d, fill="none", stroke="#7fd6ff", stroke_width=62) +
             path(d, fill="none", stroke="#ffffff", stroke_width=16, stroke_dasharray="18,14"))
    return S, S, el("clipPath", rect(10, 10, 248, 248, rx=26), id=f"hint_{shape}_c"), \
        hint_card(g(inner, clip_path=f"url(#hint_{shape}_c)"))


def road_lit(shape):
    # The road joined to the truck glows: a warm wash over the lane and a bright centre line.
    from .tiles import road_path
    d = road_path(shape) if shape != "half" else f"M{S / 2},{S / 2} L{S + 12},{S / 2}"
    cid = f"road_lit_{shape}_c"
    inner = (path(d, fill="none", stroke="#ffd23f", stroke_width=128, stroke_opacity=0.22) +
             path(d, fill="none", stroke="#fff06a", stroke_width=72, stroke_opacity=0.3) +
             path(d, fill="none", stroke="#fff6c0", stroke_width=22, stroke_opacity=0.85, stroke_linecap="round") +
             path(d, fill="none", stroke="#ffffff", stroke_width=8, stroke_dasharray="20,16", stroke_linecap="round"))
    return S, S, el("clipPath", rect(4, 4, S - 8, S - 8, rx=24), id=cid), g(inner, clip_path=f"url(#{cid})")


def board_slot():
    # A cell of the board seen through an empty place: a recessed slot, theme-neutral.
    x0, w, rx = 6, S - 12, 24
    slot = "#323d37"
    return S, S, el("clipPath", rect(x0, x0, w, w, rx=rx), id="board_slot_c"), (
        rect(x0, x0, w, w, rx=rx, fill=slot) +
        g(path(f"M{x0},{x0 + w} L{x0},{x0} L{x0 + w},{x0}", fill="none", stroke="#000000", stroke_opacity=0.35,
               stroke_width=22), clip_path="url(#board_slot_c)") +
        rect(x0, x0, w, w, rx=rx, fill="none", stroke=mix(slot, "#ffffff", 0.18), stroke_width=3) +
        rect(x0 + 30, x0 + 30, w - 60, w - 60, rx=rx - 8, fill="none", stroke=mix(slot, "#ffffff", 0.2), stroke_width=4,
             stroke_dasharray="18,14"))


def hint_disc(icon):
    return S, S, "", hint_card(circle(134, 134, 76, fill="#1f5fa8") + circle(134, 134, 68, fill="#7fd6ff") + icon)


def hint_start_icon():
    return (rect(86, 106, 96, 56, rx=12, fill=RED, **O) + rect(150, 112, 26, 44, rx=6, fill="#8fd8ff", **O4) +
            circle(108, 168, 10, fill=OUTLINE) + circle(160, 168, 10, fill=OUTLINE) + rect(104, 96, 26, 12, rx=4, fill="#3bb3ff", **O4))


def hint_end_icon():
    return path(flame_path(134, 200, 120, 42, 8), fill=RED, **O) + path(flame_path(134, 196, 70, 24, 4), fill="#ffd23f")


def hint_highlight():
    b = ""
    for i, (wd, op) in enumerate([(34, 0.15), (24, 0.3), (14, 0.6)]):
        b += rect(12, 12, 244, 244, rx=28, fill="none", stroke="#fff06a", stroke_width=wd, stroke_opacity=op)
    b += rect(12, 12, 244, 244, rx=28, fill="none", stroke="#ffffff", stroke_width=5)
    return S, S, "", b


def swap_overlay(state):
    ring = lambda col, dash=None: (rect(14, 14, 240, 240, rx=28, fill="none", stroke=OUTLINE, stroke_width=18) +
                                   rect(14, 14, 240, 240, rx=28, fill="none", stroke=col, stroke_width=11, stroke_dasharray=dash))
    veil = rect(4, 4, 260, 260, rx=24, fill="#1b1730", fill_opacity=0.55)
    arrows = (path("M96,110 H168 l-16,-16 M172,158 H100 l16,16", fill="none", stroke=OUTLINE, stroke_width=20,
                   stroke_linecap="round", stroke_linejoin="round") +
              path("M96,110 H168 l-16,-16 M172,158 H100 l16,16", fill="none", stroke="#ffffff", stroke_width=11,
                   stroke_linecap="round", stroke_linejoin="round"))
    badge = lambda col, inner: circle(134, 134, 50, fill=OUTLINE) + circle(134, 134, 44, fill=col) + inner
    if state == 0:      # none: an invisible placeholder
        b = rect(0, 0, S, S, fill="#000000", fill_opacity=0)
    elif state == 1:    # first pick: this tile can be chosen
        b = rect(14, 14, 240, 240, rx=28, fill="#4fd1ff", fill_opacity=0.18) + ring("#4fd1ff", "30,14") + badge("#2f8fd8", arrows)
    elif state == 2:    # first pick: this tile cannot be chosen
        b = veil + badge("#6b6f80", path("M112,112 L156,156 M156,112 L112,156", stroke="#ffffff", stroke_width=12, stroke_linecap="round"))
    elif state == 3:    # the tile chosen first
        b = (rect(14, 14, 240, 240, rx=28, fill="#ffd23f", fill_opacity=0.25) + ring("#ffd23f") +
             badge("#ff9a1f", path("M110,136 L128,154 L160,116", fill="none", stroke="#ffffff", stroke_width=13,
                                   stroke_linecap="round", stroke_linejoin="round")))
    elif state == 4:    # second pick: can swap with the first
        b = rect(14, 14, 240, 240, rx=28, fill="#7dea5a", fill_opacity=0.2) + ring("#7dea5a", "30,14") + badge("#3faa3a", arrows)
    else:               # second pick: cannot swap
        b = veil + badge("#6b6f80", path("M112,112 L156,156 M156,112 L112,156", stroke="#ffffff", stroke_width=12, stroke_linecap="round"))
    return S, S, "", b


# ---------------------------------------------------------------- stars and particles

def star_points(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def icon_star(on):
    w = h = 96
    col = "#ffd23f" if on else "#6b6f80"
    return w, h, (poly(star_points(48, 52, 42, 19), fill=col, **O) +
                  poly(star_points(42, 44, 16, 7), fill="#ffffff", fill_opacity=0.55 if on else 0.2))


def star_burst():
    w = h = 220
    rays = ""
    for i in range(12):
        a = math.radians(i * 30)
        r1, r2 = (54, 104) if i % 2 == 0 else (60, 84)
        rays += path(f"M{110 + r1 * math.cos(a)},{110 + r1 * math.sin(a)} L{110 + r2 * math.cos(a)},{110 + r2 * math.sin(a)}",
                     stroke="#fff06a", stroke_width=12 if i % 2 == 0 else 8, stroke_linecap="round")
    return w, h, circle(110, 110, 46, fill="none", stroke="#ffffff", stroke_width=8) + rays


def particle_smoke():
    return 64, 64, (circle(32, 32, 30, fill="#ffffff", fill_opacity=0.25) + circle(24, 34, 16, fill="#ffffff", fill_opacity=0.7) +
                    circle(38, 28, 18, fill="#ffffff", fill_opacity=0.75) + circle(36, 40, 14, fill="#ffffff", fill_opacity=0.7))


def particle_water():
    return 32, 40, path("M16,3 Q28,22 26,28 A10,10 0 0,1 6,28 Q4,22 16,3 Z", fill="#9fdcff", stroke="#2f7fc8", stroke_width=3) + \
        circle(12, 26, 3, fill="#ffffff")


def particle_spark():
    return 48, 48, poly(star_points(24, 24, 22, 5, 4), fill="#ffffff") + circle(24, 24, 6, fill="#fff6b0")


def particle_star():
    return 48, 48, poly(star_points(24, 25, 21, 9), fill="#ffd23f", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")


def particle_confetti():
    # White so the effect's colour keys tint it; a slight fold line keeps it from reading as a dot.
    return 28, 18, rect(1, 1, 26, 16, rx=3, fill="#ffffff") + path("M14,1 V17", stroke="#d8d8d8", stroke_width=2)


def particle_glow():
    return 64, 64, "", circle(32, 32, 30, fill="url(#particle_glow_g)")


def build(w, repo):
    def put(name, res):
        if len(res) == 4:
            sw, sh, defs, body = res
        else:
            (sw, sh, body), defs = res, ""
        w.sprite(A, name, sw, sh, body, defs)

    w.sprite(A, "marker_start", S, S, marker_start())
    w.sprite(A, "marker_end", S, S, marker_end())
    put("firetruck_body", truck_body())
    put("firetruck_shadow", truck_shadow())
    put("firetruck_wheel", truck_wheel())
    put("firetruck_ladder", truck_ladder())
    put("firetruck_light_on", truck_light(True))
    put("firetruck_light_off", truck_light(False))
    for i in range(3):
        put(f"water_spray_{i:02d}", water_spray(i))
    for s, f in enumerate(FIREMEN):
        put(f"motion_fireman{s + 1:02d}_01", fireman_body(f))
        put(f"motion_fireman{s + 1:02d}_02", fireman_arm(f))
        put(f"motion_fireman{s + 1:02d}_03", fireman_head(f))
    put("icon_help", icon_help())
    for i in range(4):
        put(f"fire_{i:02d}", fire(i))
    put("building_00_burning", building_00(True))
    put("building_00_out", building_00(False))
    for i in range(3):
        put(f"smoke_{i:02d}", smoke(i, True))
        put(f"steam_{i:02d}", smoke(i, False))
    from .tiles import SHAPES
    for sh in SHAPES:
        put(f"hint_{sh}", hint_road(sh))
    put("hint_start", hint_disc(hint_start_icon()))
    put("hint_end", hint_disc(hint_end_icon()))
    put("hint_highlight", hint_highlight())
    put("board_slot", board_slot())
    for sh in SHAPES + ["half"]:
        put(f"road_lit_{sh}", road_lit(sh))
    for i in range(6):
        put(f"swap_overlay_{i:02d}", swap_overlay(i))
    put("icon_star", icon_star(True))
    put("icon_star_empty", icon_star(False))
    put("star_burst", star_burst())
    put("particle_smoke", particle_smoke())
    put("particle_water", particle_water())
    put("particle_spark", particle_spark())
    put("particle_star", particle_star())
    put("particle_confetti", particle_confetti())
    w.sprite(A, "particle_glow", 64, 64, circle(32, 32, 30, fill="url(#particle_glow_g)"),
             rad_grad("particle_glow_g", [(0, "#ffffff", 1), (0.4, "#ffffff", 0.6), (1, "#ffffff", 0)]))
