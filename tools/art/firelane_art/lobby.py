"""The Lobby atlas: title and channel page backgrounds, the logo and title art, pack emblems,
stage button faces, star faces, the pack card, the selection ring, the bonus mark, the star plate."""
import math
import os
import random
from .svg import OUTLINE, g, path, rect, circle, ellipse, poly, el, lin_grad, rad_grad, mix, document
from .uikit import (O, O4, O3, RED, RED_D, RED_L, ORANGE, ORANGE_L, GOLD, GOLD_D, GOLD_L, BLUE, BLUE_D, BLUE_L,
                    GREEN, GREEN_D, CREAM, CREAM_D, NAVY, raised, glyph, filled, star, star_points, sparkle, clip)
from .scenery import PACKS, cloud
from .themes import THEMES
from .game import flame_path

A = "Lobby"


def theme(pack):
    return THEMES[f"Tiles{(pack - 1) // 2}"][(pack - 1) % 2]


# ---------------------------------------------------------------- page backgrounds (720 x 1280, cover-scaled)

BG_W, BG_H = 720, 1280


def soft_hills(y, amp, col, seed, n=3, op=1.0):
    rnd = random.Random(seed)
    step = (BG_W + 40) / n
    d = f"M-20,{BG_H + 20} L-20,{y}"
    for i in range(n):
        x0 = -20 + i * step
        d += f" Q{x0 + step / 2:.0f},{y - rnd.randint(amp // 2, amp)} {x0 + step:.0f},{y + rnd.randint(-10, 10)}"
    d += f" L{BG_W + 20},{BG_H + 20} Z"
    return path(d, fill=col, fill_opacity=op)


def town(y, col, seed, op):
    rnd = random.Random(seed)
    out, x = [], 40
    while x < BG_W - 40:
        bw, bh = rnd.randint(40, 80), rnd.randint(60, 170)
        out.append(rect(x, y - bh, bw, bh + 10, rx=6, fill=col, fill_opacity=op))
        x += bw + rnd.randint(4, 14)
    return "".join(out)


def lobby_bg():
    # Morning over the town: sky, soft clouds, a far skyline and green hills. Soft, low contrast, and
    # nothing but sky or ground within 140 px of the top and bottom or 90 px of the sides.
    defs = (lin_grad("lb_sky", [(0, "#5fb8f0"), (0.55, "#bfe6ff"), (1, "#e8f7ff")]) +
            rad_grad("lb_sun", [(0, "#fffbe0", 1), (0.35, "#fff3b0", 0.8), (1, "#fff3b0", 0)]))
    b = [rect(0, 0, BG_W, BG_H, fill="url(#lb_sky)"),
         circle(500, 330, 260, fill="url(#lb_sun)"),
         cloud(190, 300, 1.2, op=0.85), cloud(560, 520, 0.9, op=0.75), cloud(150, 640, 0.7, op=0.6),
         town(900, "#9cc3e6", 4, 0.9),
         soft_hills(930, 90, "#a6dc8a", 7),
         soft_hills(1010, 70, "#8fcf73", 8, 2),
         rect(0, 1080, BG_W, 200, fill="#7fc463")]
    # A gentle road across the grass, far from the edges that a short screen crops.
    b.append(path("M-20,1180 Q200,1080 360,1110 T760,1060", fill="none", stroke="#d7c39a", stroke_width=70, stroke_linecap="round"))
    b.append(path("M-20,1180 Q200,1080 360,1110 T760,1060", fill="none", stroke="#f3e6c4", stroke_width=6,
                  stroke_dasharray="30,26"))
    return BG_W, BG_H, defs, "".join(b)


def channel_bg():
    # Late afternoon over a map-like countryside: the sky fades into a soft tiled field with a road,
    # echoing the board without competing with the cards over it.
    defs = (lin_grad("cb_sky", [(0, "#ffcf8a"), (0.35, "#ffe9c4"), (1, "#f4f0dc")]) +
            lin_grad("cb_field", [(0, "#cfe7a8"), (1, "#b7d98b")]))
    b = [rect(0, 0, BG_W, BG_H, fill="url(#cb_sky)"),
         circle(160, 250, 120, fill="#fff6d8", fill_opacity=0.7),
         cloud(520, 220, 1.0, op=0.7), cloud(260, 420, 0.7, op=0.55),
         soft_hills(560, 70, "#d9e6b0", 3, 3, 0.9),
         rect(0, 600, BG_W, BG_H - 600, fill="url(#cb_field)")]
    # Soft tile grid, like the board's cells seen from far away.
    for y in range(640, BG_H + 100, 120):
        for x in range(-60, BG_W + 60, 120):
            b.append(rect(x + 8 + (60 if (y // 120) % 2 else 0), y + 8, 104, 104, rx=18, fill="#ffffff", fill_opacity=0.13))
    b.append(path("M-30,760 C200,700 160,900 360,900 S520,1120 760,1060", fill="none", stroke="#e9d6a6",
                  stroke_width=64, stroke_linecap="round", stroke_opacity=0.85))
    b.append(path("M-30,760 C200,700 160,900 360,900 S520,1120 760,1060", fill="none", stroke="#fff6dc", stroke_width=6,
                  stroke_dasharray="28,24", stroke_opacity=0.9))
    return BG_W, BG_H, defs, "".join(b)


# ---------------------------------------------------------------- pack emblems (220 x 220)

def emblem_scene(pack, cx, cy, r):
    p = PACKS[pack]
    t = theme(pack)
    rnd = random.Random(pack * 31)
    x0, y0 = cx - r, cy - r
    sky = lin_grad(f"em{pack}_sky", [(0, p["sky"][0]), (1, p["sky"][1])])
    b = [rect(x0, y0, 2 * r, 2 * r, fill=f"url(#em{pack}_sky)")]
    hz = cy + r * 0.3            # horizon
    if pack == 1:    # Downtown: towers, a street with its dash line
        b.append(circle(cx + 40, cy - 46, 20, fill=p["sun"]))
        for bx, bw, bh, col in ((-84, 46, 78, "#6f88b0"), (-40, 40, 104, "#9fb7d6"), (0, 48, 92, "#d9694a"), (48, 44, 66, "#6f88b0")):
            b.append(rect(cx + bx, hz - bh, bw, bh + 4, rx=4, fill=col, **O4))
            for wy in range(int(hz - bh + 12), int(hz - 12), 20):
                for wx in range(int(cx + bx + 9), int(cx + bx + bw - 12), 14):
                    b.append(rect(wx, wy, 8, 10, rx=2, fill="#ffe9a8"))
        b += [rect(x0, hz, 2 * r, r, fill=t["ground"]), rect(x0, hz + 14, 2 * r, 34, fill=t["road"], **O4),
              path(f"M{x0},{hz + 31} H{x0 + 2 * r}", stroke=t["dash"], stroke_width=5, stroke_dasharray="16,12")]
    elif pack == 2:  # Harbor Town: sunset over the sea, a lighthouse and a boat
        b.append(circle(cx - 30, hz - 6, 30, fill=p["sun"]))
        b.append(rect(x0, hz, 2 * r, r, fill="#3f86c8"))
        b.append(path(f"M{x0},{hz + 16} q20,-8 40,0 t40,0 t40,0 t40,0 t40,0", fill="none", stroke="#bfe3ff", stroke_width=4))
        lx = cx + 40
        b += [poly([(lx - 18, hz + 20), (lx - 10, hz - 88), (lx + 10, hz - 88), (lx + 18, hz + 20)], fill="#ffffff", **O4),
              poly([(lx - 15, hz - 10), (lx - 13, hz - 34), (lx + 13, hz - 34), (lx + 15, hz - 10)], fill=RED),
              poly([(lx - 12, hz - 58), (lx - 11, hz - 76), (lx + 11, hz - 76), (lx + 12, hz - 58)], fill=RED),
              rect(lx - 14, hz - 106, 28, 20, rx=4, fill=GOLD, **O4), poly([(lx - 18, hz - 106), (lx, hz - 122), (lx + 18, hz - 106)], fill=RED_D, **O4),
              rect(x0, hz + 20, 2 * r, 8, fill="#c9b48a")]
        bx = cx - 50
        b += [path(f"M{bx - 30},{hz + 4} H{bx + 30} L{bx + 20},{hz + 22} H{bx - 20} Z", fill=RED, **O4),
              path(f"M{bx},{hz + 4} V{hz - 40} L{bx + 24},{hz - 2} Z", fill="#ffffff", **O4)]
    elif pack == 3:  # Country Road: hills, a dirt road to the horizon, a barn
        b += [circle(cx - 40, cy - 44, 18, fill=p["sun"]),
              path(f"M{x0},{hz} Q{cx - 40},{hz - 50} {cx + 10},{hz - 8} T{x0 + 2 * r},{hz - 20} V{y0 + 2 * r} H{x0} Z", fill="#8fcf7a", **O4),
              rect(x0, hz + 10, 2 * r, r, fill=t["ground"]),
              path(f"M{cx - 60},{cy + r} Q{cx - 10},{hz + 40} {cx + 6},{hz + 8} L{cx + 18},{hz + 8} Q{cx + 20},{hz + 40} {cx + 60},{cy + r} Z",
                   fill=t["road"], **O4),
              rect(cx + 34, hz - 36, 40, 34, fill="#c9483a", **O4), poly([(cx + 28, hz - 34), (cx + 54, hz - 58), (cx + 80, hz - 34)], fill="#8e2f26", **O4),
              rect(cx + 48, hz - 20, 12, 18, fill="#6e2a22"),
              circle(cx - 56, hz - 10, 18, fill="#3f9a44", **O4)]
    elif pack == 4:  # Harvest Fields: sun low over rows of wheat and hay bales
        b += [circle(cx + 30, hz - 24, 34, fill=p["sun"]), rect(x0, hz - 8, 2 * r, r + 8, fill=t["ground"])]
        for i in range(5):
            yy = hz + 4 + i * 16
            b.append(path(f"M{x0},{yy} Q{cx},{yy - 10} {x0 + 2 * r},{yy}", fill="none", stroke=t["ground_dark"], stroke_width=5))
        b += [rect(cx - 62, hz + 10, 44, 34, rx=12, fill="#f3d04a", **O4), path(f"M{cx - 50},{hz + 10} v34 M{cx - 30},{hz + 10} v34", stroke="#c9a23a", stroke_width=4),
              rect(cx + 16, hz + 30, 52, 38, rx=14, fill="#f3d04a", **O4), path(f"M{cx + 30},{hz + 30} v38 M{cx + 54},{hz + 30} v38", stroke="#c9a23a", stroke_width=4)]
        for x in (cx - 78, cx - 62, cx + 76):   # wheat ears at the sides
            b.append(path(f"M{x},{cy + r} V{cy + r - 34}", stroke="#b06a3a", stroke_width=4) + ellipse(x, cy + r - 40, 5, 12, fill="#ffe07a", **O3))
    elif pack == 5:  # Snowfield: pines and a snowman in the snow
        b += [circle(cx - 40, cy - 40, 16, fill="#ffffff"),
              path(f"M{x0},{hz} Q{cx},{hz - 40} {x0 + 2 * r},{hz} V{y0 + 2 * r} H{x0} Z", fill="#ffffff", **O4)]
        for px, ph in ((cx - 56, 80), (cx - 22, 100), (cx + 60, 70)):
            b.append(poly([(px, hz - ph + 20), (px + 26, hz + 16), (px - 26, hz + 16)], fill="#3d8a6a", **O4) +
                     poly([(px, hz - ph + 20), (px + 10, hz - ph + 46), (px - 10, hz - ph + 46)], fill="#ffffff"))
        sx = cx + 22
        b += [circle(sx, hz + 34, 20, fill="#ffffff", **O4), circle(sx, hz + 2, 14, fill="#ffffff", **O4),
              poly([(sx, hz + 1), (sx + 14, hz + 4), (sx, hz + 7)], fill="#ff8a3d"), circle(sx - 5, hz - 3, 2.2, fill=OUTLINE),
              circle(sx + 5, hz - 3, 2.2, fill=OUTLINE)]
        for _ in range(14):
            b.append(circle(x0 + rnd.randint(10, 2 * r - 10), y0 + rnd.randint(10, int(r * 1.2)), rnd.choice([2, 3]), fill="#ffffff"))
    elif pack == 6:  # Northern Lights: aurora over snowy peaks and a starry sky
        for _ in range(20):
            b.append(circle(x0 + rnd.randint(6, 2 * r - 6), y0 + rnd.randint(6, int(r)), rnd.choice([1.5, 2, 2.5]), fill="#ffffff"))
        b += [path(f"M{x0},{cy - 20} Q{cx - 30},{cy - 80} {cx + 10},{cy - 40} T{x0 + 2 * r},{cy - 60}", fill="none", stroke="#7dffb0",
                   stroke_width=22, stroke_opacity=0.6, stroke_linecap="round"),
              path(f"M{x0},{cy + 6} Q{cx - 20},{cy - 50} {cx + 20},{cy - 14} T{x0 + 2 * r},{cy - 30}", fill="none", stroke="#b38cff",
                   stroke_width=14, stroke_opacity=0.5, stroke_linecap="round"),
              poly([(x0 - 10, hz + 10), (cx - 40, hz - 60), (cx, hz - 10), (cx + 40, hz - 70), (x0 + 2 * r + 10, hz + 10)], fill="#7f9ccc", **O4),
              poly([(cx - 40, hz - 60), (cx - 54, hz - 40), (cx - 28, hz - 42)], fill="#ffffff"),
              poly([(cx + 40, hz - 70), (cx + 26, hz - 48), (cx + 54, hz - 50)], fill="#ffffff"),
              rect(x0, hz + 10, 2 * r, r, fill=t["ground"], **O4)]
    elif pack == 7:  # Neon Nights: a skyline outlined in neon
        c1, c2 = p["glow"]
        b.append(circle(cx - 30, cy - 56, 13, fill=p["sun"]))
        for bx, bw, bh, col in ((-84, 44, 70, c1), (-42, 38, 96, c2), (-2, 46, 80, c1), (46, 44, 104, c2)):
            b.append(rect(cx + bx, hz - bh, bw, bh + 4, rx=4, fill=p["near"], stroke=col, stroke_width=4))
            for wy in range(int(hz - bh + 14), int(hz - 10), 22):
                b.append(rect(cx + bx + 10, wy, bw - 20, 6, rx=3, fill=col, fill_opacity=0.8))
        b += [rect(x0, hz, 2 * r, r, fill=t["road"]), path(f"M{x0},{hz + 3} H{x0 + 2 * r}", stroke=c2, stroke_width=5),
              path(f"M{x0},{hz + 30} H{x0 + 2 * r}", stroke=c1, stroke_width=4, stroke_dasharray="14,10")]
    else:            # Skyline: tall towers lit against a violet night, a moon
        c1, c2 = p["glow"]
        b += [circle(cx + 42, cy - 52, 18, fill=p["sun"]), circle(cx + 50, cy - 58, 15, fill=p["sky"][0])]
        tower = mix(p["far"], "#ffffff", 0.22)
        for bx, bw, bh in ((-80, 36, 84), (-40, 44, 112), (8, 40, 92), (52, 34, 66)):
            b.append(rect(cx + bx, hz - bh, bw, bh + 4, rx=3, fill=tower, **O4))
            b.append(poly([(cx + bx + bw / 2, hz - bh - 20), (cx + bx + bw / 2 - 5, hz - bh), (cx + bx + bw / 2 + 5, hz - bh)], fill=tower, **O3))
            for wy in range(int(hz - bh + 12), int(hz - 8), 16):
                for wx in range(int(cx + bx + 7), int(cx + bx + bw - 8), 11):
                    if rnd.random() < 0.55:
                        b.append(rect(wx, wy, 6, 8, rx=1.5, fill=rnd.choice([c1, c2, "#ffe45c"])))
        b.append(rect(x0, hz, 2 * r, r, fill=t["ground"], **O4))
    return sky, "".join(b)


def pack_emblem(pack, all_stars):
    w = h = 220
    cx, cy, r = 110, 110, 84
    uid = f"ce{pack}{int(all_stars)}"
    sky, scene = emblem_scene(pack, cx, cy, r)
    p = PACKS[pack]
    rim = GOLD if all_stars else mix(p["near"], "#ffffff", 0.35 if pack >= 7 else 0.15)
    rim_d = GOLD_D if all_stars else mix(p["near"], "#000000", 0.35)
    defs = sky + clip(f"{uid}_c", circle(cx, cy, r)) + lin_grad(f"{uid}_rim", [(0, mix(rim, "#ffffff", 0.35)), (1, rim)])
    b = [circle(cx, cy + 7, 100, fill=rim_d, **O),
         circle(cx, cy, 100, fill=f"url(#{uid}_rim)", **O),
         circle(cx, cy, r + 4, fill=OUTLINE),
         g(scene, clip_path=f"url(#{uid}_c)"),
         path(f"M{cx - 64},{cy - 52} A84,84 0 0,1 {cx + 20},{cy - 82}", fill="none", stroke="#ffffff", stroke_width=6,
              stroke_opacity=0.35, stroke_linecap="round"),
         circle(cx, cy, r, fill="none", stroke=OUTLINE, stroke_width=5)]
    if all_stars:
        # A gold rim with three stars on its top arc and twinkles: reads as "complete" in grey too.
        b += [circle(cx, cy, 93, fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.7, stroke_dasharray="4,8"),
              star(cx - 52, 32, 22), star(cx, 18, 28), star(cx + 52, 32, 22),
              sparkle(28, 160, 12), sparkle(194, 150, 10)]
    return w, h, defs, "".join(b)


# ---------------------------------------------------------------- stage button faces (180 x 180)

LV = dict(x=16, y=24, w=148, h=150, rx=28, depth=10)


def stage_face(pack, state):
    w = h = 180
    t = theme(pack)
    uid = f"lv{pack}{state}"
    x, y, cw, ch, rx, dp = LV["x"], LV["y"], LV["w"], LV["h"], LV["rx"], LV["depth"]
    cx, cy = x + cw / 2, y + (ch - dp) / 2
    if state == 0:
        # Locked: dark and flat, no base, no road; a dashed inset instead of a gloss.
        flat = mix(t["ground"], "#3b3f50", 0.82)
        b = (rect(x, y + dp / 2, cw, ch - dp / 2, rx=rx, fill=flat, **O) +
             rect(x + 12, y + dp / 2 + 12, cw - 24, ch - dp / 2 - 24, rx=rx - 10, fill="none", stroke=mix(flat, "#ffffff", 0.2),
                  stroke_width=4, stroke_dasharray="10,8") +
             circle(cx, cy + dp / 2, 38, fill=mix(flat, "#000000", 0.2)))
        return w, h, "", b
    ground, dark = t["ground"], t["ground_dark"]
    if t["texture"] == "neon":   # lift the night packs so open stands apart from locked
        ground = mix(ground, "#ffffff", 0.18)
    defs, card = raised(uid, x, y, cw, ch, rx, mix(ground, "#ffffff", 0.15), ground, base=mix(ground, "#000000", 0.5), depth=dp,
                        gloss=False)
    card += rect(x + 22, y + 8, cw - 44, 12, rx=6, fill="#ffffff", fill_opacity=0.35)
    defs += clip(f"{uid}_c", rect(x, y, cw, ch - dp, rx=rx))
    road_y = y + ch - dp - 30
    dash = t.get("dash", "#ffffff")
    inner = (rect(x - 4, road_y, cw + 8, 24, fill=t["road"], stroke=OUTLINE, stroke_width=3) +
             path(f"M{x},{road_y + 12} H{x + cw}", stroke=dash, stroke_width=4, stroke_dasharray="14,10"))
    b = [card, g(inner, clip_path=f"url(#{uid}_c)"),
         # The calm, mid-dark disc the white stage number sits on, on every pack.
         circle(cx, cy - 4, 40, fill=mix(dark, OUTLINE, 0.45), stroke="#ffffff", stroke_width=3, stroke_opacity=0.35),
         rect(x, y, cw, ch - dp, rx=rx, fill="none", **O)]
    if state == 2:
        # Cleared: a green rim and a check badge at the bottom-right corner.
        b += [rect(x + 2, y + 2, cw - 4, ch - dp - 4, rx=rx - 2, fill="none", stroke=GREEN, stroke_width=9),
              rect(x, y, cw, ch - dp, rx=rx, fill="none", **O),
              rect(x + 7, y + 7, cw - 14, ch - dp - 14, rx=rx - 7, fill="none", stroke=OUTLINE, stroke_width=3),
              circle(x + cw - 8, y + ch - 16, 24, fill=GREEN_D, **O4), circle(x + cw - 8, y + ch - 19, 24, fill=GREEN, **O4),
              glyph(f"M{x + cw - 20},{y + ch - 20} L{x + cw - 11},{y + ch - 11} L{x + cw + 4},{y + ch - 28}", 12, 6)]
    elif state == 3:
        # All stars: a thick gold rim and a crown over the top edge.
        cxr = cx
        crown = [(cxr - 30, 36), (cxr - 34, 10), (cxr - 16, 22), (cxr, 4), (cxr + 16, 22), (cxr + 34, 10), (cxr + 30, 36)]
        b += [rect(x + 2, y + 2, cw - 4, ch - dp - 4, rx=rx - 2, fill="none", stroke=GOLD, stroke_width=10),
              rect(x, y, cw, ch - dp, rx=rx, fill="none", **O),
              rect(x + 8, y + 8, cw - 16, ch - dp - 16, rx=rx - 8, fill="none", stroke=OUTLINE, stroke_width=3),
              poly(crown, fill=GOLD, **O4), rect(cxr - 32, 32, 64, 10, rx=4, fill=GOLD_D, **O4),
              circle(cxr, 24, 4, fill=RED, **O3), circle(cxr - 20, 28, 3, fill=BLUE_L, **O3), circle(cxr + 20, 28, 3, fill=BLUE_L, **O3),
              star(x + 14, y + ch - 22, 14, inner=0.5, shine=False), star(x + cw - 14, y + ch - 22, 14, inner=0.5, shine=False)]
    return w, h, defs, "".join(b)


# ---------------------------------------------------------------- star faces (60 x 60)

def level_face(n, state):
    from .uikit import fireman_face, head_silhouette
    cx, cy = 30, 31
    if state == 1:      # earned: full colour on a gold disc
        b = (circle(cx, cy + 2, 26, fill=GOLD_D, **O3) + circle(cx, cy, 26, fill=GOLD, **O3) +
             circle(cx - 8, cy - 10, 9, fill="#ffffff", fill_opacity=0.35) + fireman_face(n - 1, cx, cy + 4, 0.6))
    elif state == 2:    # locked stage: a dark silhouette on a dark disc
        b = (circle(cx, cy, 26, fill="#58546e", **O3) +
             head_silhouette(cx, cy + 4, 0.6, fill="#2b2340", edge="#2b2340", ew=1.5))
    else:               # not earned: a pale outline
        b = (circle(cx, cy, 26, fill="#ffffff", fill_opacity=0.3, stroke=OUTLINE, stroke_width=5, stroke_opacity=0.45) +
             circle(cx, cy, 25, fill="none", stroke="#ffffff", stroke_width=3, stroke_dasharray="6,4") +
             head_silhouette(cx, cy + 4, 0.6, fill="#b4bccf", edge="#ffffff", ew=1.5))
    return 60, 60, "", b


# ---------------------------------------------------------------- cards, marks, plates

def channel_card():
    w, h = 940, 250
    defs, body = raised("cc", 6, 6, w - 12, h - 12, 44, "#fffdf6", CREAM_D, base="#b99f7a", depth=14, gloss=False)
    body += (rect(40, 18, w - 80, 14, rx=7, fill="#ffffff", fill_opacity=0.7) +
             rect(20, 20, w - 40, h - 54, rx=32, fill="none", stroke="#e6d3b0", stroke_width=3))
    return w, h, defs, body, "70,60,70,72"


def stage_select_ring():
    w = h = 210
    b = ""
    for wd, op in ((30, 0.15), (20, 0.3), (12, 0.55)):
        b += rect(18, 18, 174, 174, rx=40, fill="none", stroke="#fff06a", stroke_width=wd, stroke_opacity=op)
    b += (rect(18, 18, 174, 174, rx=40, fill="none", stroke=OUTLINE, stroke_width=12) +
          rect(18, 18, 174, 174, rx=40, fill="none", stroke=GOLD, stroke_width=7) +
          rect(18, 18, 174, 174, rx=40, fill="none", stroke="#ffffff", stroke_width=2, stroke_dasharray="20,16"))
    b += sparkle(22, 22, 16) + sparkle(188, 188, 14) + sparkle(190, 24, 10, GOLD_L) + sparkle(20, 188, 10, GOLD_L)
    return w, h, "", b, None


def mark_bonus():
    w = h = 64
    b = (rect(10, 28, 44, 30, rx=5, fill=RED_D, **O4) + rect(8, 20, 48, 14, rx=4, fill=RED, **O4) +
         rect(27, 20, 10, 38, fill=GOLD, stroke=OUTLINE, stroke_width=3) +
         path("M32,20 Q18,4 14,12 Q12,20 32,20 Q46,4 50,12 Q52,20 32,20 Z", fill=GOLD, **O3) +
         rect(12, 23, 20, 4, rx=2, fill="#ffffff", fill_opacity=0.45))
    return w, h, "", b, None


def title_star_plate():
    w, h = 520, 110
    b = (rect(6, 12, w - 12, h - 14, rx=46, fill="#000000", fill_opacity=0.25) +
         rect(6, 6, w - 12, h - 14, rx=46, fill=NAVY, fill_opacity=0.85, **O) +
         rect(14, 13, w - 28, h - 28, rx=38, fill="none", stroke=GOLD, stroke_width=3, stroke_opacity=0.7) +
         # The star sits in the left slice; the count label goes right of it.
         circle(56, 51, 40, fill=GOLD_D, **O4) + star(56, 51, 32))
    return w, h, "", b, "112,40,56,44"


# ---------------------------------------------------------------- title art (900 x 700)

def title_art():
    w, h = 900, 700
    defs = (lin_grad("ta_wall", [(0, "#d9694a"), (1, "#b5503a")]) + lin_grad("ta_red", [(0, "#ff6a4a"), (1, RED)]) +
            rad_grad("ta_glow", [(0, "#fff6c0", 0.9), (1, "#fff6c0", 0)]))
    b = [ellipse(450, 640, 430, 40, fill="#000000", fill_opacity=0.18),
         # The firehouse: brick front with a gable, a round window and an open bay.
         rect(150, 170, 600, 420, rx=10, fill="url(#ta_wall)", **O),
         poly([(120, 186), (450, 30), (780, 186)], fill="#8e2f26", **O),
         path("M170,172 L450,46", stroke="#ffffff", stroke_opacity=0.3, stroke_width=8, stroke_linecap="round"),
         rect(130, 170, 640, 28, rx=8, fill="#f3efe6", **O4),
         circle(450, 120, 44, fill="#f3efe6", **O4), circle(450, 120, 32, fill=GOLD, **O4)]
    # A bell in the round window.
    b.append(path("M434,136 Q434,102 450,100 Q466,102 466,136 Z", fill="#f0a81c", **O3) + circle(450, 140, 5, fill=OUTLINE))
    for row in range(6):       # brick courses
        yy = 220 + row * 30
        for col in range(10):
            xx = 166 + col * 58 + (29 if row % 2 else 0)
            if (230 < xx < 640 and yy > 240) or xx + 50 > 744:
                continue
            b.append(rect(xx, yy, 50, 20, rx=3, fill="#ffffff", fill_opacity=0.08))
    b += [rect(230, 250, 440, 340, rx=16, fill="#2b2340", **O),
          rect(246, 262, 408, 40, rx=8, fill="#5e5466"),
          path("M246,282 H654", stroke="#3f3650", stroke_width=6),
          ellipse(450, 420, 200, 120, fill="url(#ta_glow)", fill_opacity=0.35),
          rect(170, 220, 46, 60, rx=6, fill="#8fd8ff", **O4), rect(684, 220, 46, 60, rx=6, fill="#8fd8ff", **O4),
          path("M193,220 V280 M707,220 V280", stroke=OUTLINE, stroke_width=3),
          # the apron in front of the bay
          rect(20, 584, 860, 40, rx=10, fill="#c9ccd6", **O4), rect(20, 620, 860, 60, rx=10, fill="#8a8f9c", **O4)]
    b.append(truck_side(60, 300))
    # a hydrant and a cone to frame it
    b += [rect(844, 512, 34, 72, rx=10, fill=RED, **O4), rect(836, 530, 50, 14, rx=6, fill=RED_D, **O4),
          path("M844,512 Q861,486 878,512 Z", fill=RED, **O4),
          poly([(40, 600), (58, 520), (76, 600)], fill="#ff8a3d", **O4), rect(30, 596, 56, 10, rx=4, fill="#ff8a3d", **O4),
          path("M50,560 H66", stroke="#ffffff", stroke_width=8)]
    return w, h, defs, "".join(b)


def truck_side(ox, oy):
    """The fire truck seen from the side, facing right; origin at the top-left of its 760 x 300 box."""
    def T(d):
        return g(d, transform=f"translate({ox},{oy})")
    b = [ellipse(380, 296, 360, 14, fill="#000000", fill_opacity=0.25),
         # ladder on the roof
         rect(30, 30, 520, 22, rx=8, fill="#c9ccd6", **O4), rect(30, 62, 520, 14, rx=6, fill="#c9ccd6", **O4),
         "".join(rect(50 + i * 46, 48, 8, 18, fill="#9aa0b0", stroke=OUTLINE, stroke_width=2.5) for i in range(11)),
         rect(530, 24, 40, 58, rx=8, fill=GOLD, **O4),
         # body with lockers
         rect(20, 80, 560, 170, rx=22, fill="url(#ta_red)", **O),
         rect(20, 196, 560, 54, rx=14, fill=RED_D, **O4),
         rect(34, 92, 540, 14, rx=7, fill="#ffffff", fill_opacity=0.3),
         rect(20, 172, 560, 16, fill="#ffffff", **O4)]
    for lx in (44, 174, 304, 434):
        b.append(rect(lx, 110, 112, 56, rx=8, fill=RED_D, stroke=OUTLINE, stroke_width=3) +
                 rect(lx + 44, 134, 24, 8, rx=4, fill="#c9ccd6", stroke=OUTLINE, stroke_width=2))
    # cab
    cab = "M560,250 V70 Q560,50 584,50 H660 Q690,50 706,80 L744,150 Q754,168 754,190 V250 Z"
    b += [path(cab, fill="url(#ta_red)", **O),
          path("M586,70 H654 Q672,70 682,88 L712,146 H586 Z", fill="#8fd8ff", **O4),
          path("M604,128 L630,80 M618,132 L640,92", fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round", stroke_opacity=0.7),
          rect(560, 172, 194, 16, fill="#ffffff", **O4),
          path("M640,150 V240", stroke=OUTLINE, stroke_width=4), rect(648, 160, 20, 8, rx=4, fill="#c9ccd6", **O3),
          # light bar, headlight, bumper, mirror
          rect(592, 30, 60, 22, rx=8, fill=OUTLINE), rect(596, 33, 24, 16, rx=5, fill="#ff3b3b"), rect(624, 33, 24, 16, rx=5, fill="#3bb3ff"),
          ellipse(608, 26, 18, 10, fill="#ff6b6b", fill_opacity=0.5), ellipse(636, 26, 18, 10, fill="#6bc6ff", fill_opacity=0.5),
          rect(734, 196, 26, 20, rx=6, fill="#fff6a8", **O4),
          rect(560, 232, 206, 24, rx=10, fill="#c9ccd6", **O4),
          rect(714, 92, 14, 44, rx=5, fill="#3b3f4d", **O3)]
    for wx in (150, 300, 650):
        b += [circle(wx, 252, 50, fill="#262833", **O), circle(wx, 252, 24, fill="#c9ccd6", **O4), circle(wx, 252, 8, fill="#7d8394")]
    b.append(path("M96,200 Q150,170 204,200 M246,200 Q300,170 354,200 M596,200 Q650,170 704,200", fill="none", stroke=OUTLINE,
                  stroke_width=5))
    return T("".join(b))


# ---------------------------------------------------------------- the logo (900 x 360)

LETTERS = {  # centre lines, baseline at y 0, y up negative; advance
    "F": ("M0,0 V-190 H88 M0,-104 H70", 112),
    "i": ("M0,0 V-118", 56),
    "r": ("M0,0 V-120 M0,-66 Q4,-122 62,-120", 86),
    "e": ("M6,-60 H112 A56,56 0 1,0 96,-20", 128),
    "l": ("M0,-196 V-28 Q0,0 24,0", 58),
    "a": ("M106,-60 A52,52 0 1,1 106,-61 M106,-114 V0", 136),
    "n": ("M0,0 V-120 M0,-66 Q2,-122 50,-122 Q96,-122 96,-70 V0", 124),
}


def ui_logo():
    w, h = 900, 360
    word = "Firelane"
    widths = sum(LETTERS[c][1] for c in word)
    scale = 0.92
    x = (w - widths * scale) / 2 + 20
    base_y = 268
    parts = []
    for c in word:
        d, adv = LETTERS[c]
        parts.append((x, d, c))
        x += adv * scale
    defs = (el("linearGradient", el("stop", offset=0, stop_color="#fff6b0") + el("stop", offset=0.45, stop_color=GOLD) +
               el("stop", offset=1, stop_color="#ff8a1f"), id="lg_face", gradientUnits="userSpaceOnUse", x1=0, y1=-200, x2=0, y2=10))

    def layer(stroke, width, dy=0, op=1.0):
        return "".join(path(d, fill="none", stroke=stroke, stroke_width=width, stroke_linecap="round", stroke_linejoin="round",
                            stroke_opacity=op, transform=f"translate({px:.1f},{base_y + dy}) scale({scale})")
                       for px, d, _ in parts)

    # The road under the word: the lane the truck drives.
    road = "M40,318 Q450,270 860,318"
    b = [path(road, fill="none", stroke=OUTLINE, stroke_width=46, stroke_linecap="round"),
         path(road, fill="none", stroke="#4b5263", stroke_width=36, stroke_linecap="round"),
         path(road, fill="none", stroke="#ffffff", stroke_width=6, stroke_dasharray="34,24"),
         layer(OUTLINE, 62, 12), layer(RED_D, 48, 10), layer(OUTLINE, 62), layer("url(#lg_face)", 48)]
    # The i's dot is a flame.
    ix = parts[1][0]
    fl = flame_path(0, 0, 96, 30, 8)
    fl2 = flame_path(0, -4, 56, 17, 5)
    b.append(g(path(fl, fill=RED, stroke=OUTLINE, stroke_width=7, stroke_linejoin="round") + path(fl2, fill=GOLD),
               transform=f"translate({ix:.1f},{base_y - 134})"))
    b += [sparkle(60, 60, 16), sparkle(850, 90, 14), sparkle(820, 40, 9, GOLD_L)]
    return w, h, defs, "".join(b), None


# ---------------------------------------------------------------- writing

def sprites():
    out = {"lobby_bg": lobby_bg() + (None,), "channel_bg": channel_bg() + (None,),
           "channel_card": channel_card(), "stage_select_ring": stage_select_ring(), "mark_bonus": mark_bonus(),
           "title_star_plate": title_star_plate(), "ui_logo": ui_logo()}
    for p in range(1, 9):
        out[f"ch_emb_{p:02d}_0"] = pack_emblem(p, False) + (None,)
        out[f"ch_emb_{p:02d}_1"] = pack_emblem(p, True) + (None,)
        for s in range(4):
            out[f"lv_emb_{p:02d}_{s}"] = stage_face(p, s) + (None,)
    for n in (1, 2, 3):
        for s in (1, 2, 3):
            out[f"level_face{n}_{s}"] = level_face(n, s) + (None,)
    return out


def build(w, repo):
    for name, (sw, sh, defs, body, border) in sprites().items():
        w.sprite(A, name, sw, sh, body, defs, border)
    # The fire station is the page's home-screen icon only: outside the atlas folders, so no
    # sheet carries it.
    sw, sh, defs, body = title_art()
    icon = os.path.join(repo, "resources", "Icon")
    os.makedirs(icon, exist_ok=True)
    with open(os.path.join(icon, "title_art.svg"), "w") as f:
        f.write(document(sw, sh, body, defs))
