"""Background buildings (Game atlas) and the per-pack background bands (Textures)."""
import random
from .svg import OUTLINE, g, path, rect, circle, ellipse, poly, el, lin_grad, rad_grad, mix

O = dict(stroke=OUTLINE, stroke_width=6, stroke_linejoin="round")
O4 = dict(stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")

# index -> ((width, height), flames as (x, y, scale) from the bottom centre, y up)
BG_BUILDINGS = {
    1: ((340, 470), [(-84, 318, 0.65), (70, 218, 0.7), (10, 452, 0.95)]),
    2: ((440, 330), [(-130, 300, 0.85), (100, 292, 0.75), (-10, 170, 0.6)]),
}


def windows(x0, y0, cols, rows, ww, wh, gx, gy, lit, burning, seed):
    rnd = random.Random(seed)
    out = []
    for r in range(rows):
        for c in range(cols):
            x, y = x0 + c * (ww + gx), y0 + r * (wh + gy)
            hot = burning and rnd.random() < lit
            col = "#ffb52e" if hot else ("#4e6f96" if not burning else "#6d8fb8")
            out.append(rect(x, y, ww, wh, rx=4, fill=col, **O4))
            if hot:
                out.append(rect(x + 5, y + 5, ww - 10, wh * 0.45, rx=3, fill="#fff1a8"))
                out.append(path(f"M{x},{y} q{ww / 2},-{wh * 0.6} {ww},0", fill="#3a3030", fill_opacity=0.55))
            elif not burning and rnd.random() < 0.4:
                out.append(path(f"M{x - 2},{y - 2} q{ww / 2},-{wh * 0.5} {ww + 4},0", fill="#4a4240", fill_opacity=0.35))
            else:
                out.append(path(f"M{x + 6},{y + wh - 8} L{x + ww - 8},{y + 6}", stroke="#ffffff", stroke_opacity=0.35,
                                stroke_width=4, stroke_linecap="round"))
    return "".join(out)


def drips(xs, y):
    return "".join(path(f"M{x},{y} v{12 + (i % 3) * 6}", stroke="#6cc6ff", stroke_width=4, stroke_linecap="round") +
                   circle(x, y + 18 + (i % 3) * 6, 3.5, fill="#6cc6ff") for i, x in enumerate(xs))


def building_01(burning):
    w, h = BG_BUILDINGS[1][0]
    wall = "#e9895f" if burning else "#c98a6e"
    b = [ellipse(w / 2, h - 8, w * 0.46, 10, fill="#000000", fill_opacity=0.22),
         rect(30, 60, w - 60, h - 70, rx=6, fill=wall, **O),
         rect(36, 66, 26, h - 82, fill="#ffffff", fill_opacity=0.25),
         rect(18, 46, w - 36, 26, rx=6, fill=mix(wall, "#000000", 0.3), **O),
         rect(w - 120, 8, 60, 40, rx=6, fill="#9aa4b8", **O4), path(f"M{w - 110},48 v12 M{w - 70},48 v12", stroke=OUTLINE, stroke_width=5),
         windows(56, 92, 4, 6, 40, 42, 18, 20, 0.45, burning, 11),
         rect(w / 2 - 36, h - 76, 72, 66, rx=6, fill="#6e4630", **O4),
         rect(w / 2 - 52, h - 90, 104, 16, rx=4, fill="#2f4f8f", **O4)]
    if not burning:
        b.append(drips([70, 130, 188, 250], 140) + drips([90, 200, 260], 260))
    return w, h, "".join(b)


def building_02(burning):
    w, h = BG_BUILDINGS[2][0]
    wall = "#8fb6d8" if burning else "#86a4bf"
    saw = " ".join(f"L{24 + i * 98},{70} L{24 + i * 98 + 98},{30} L{24 + i * 98 + 98},{70}" for i in range(4))
    b = [ellipse(w / 2, h - 8, w * 0.47, 10, fill="#000000", fill_opacity=0.22),
         path(f"M24,70 {saw} Z", fill=mix(wall, "#000000", 0.35), **O),
         rect(24, 70, w - 48, h - 80, rx=6, fill=wall, **O),
         rect(30, 76, 24, h - 92, fill="#ffffff", fill_opacity=0.25),
         rect(60, 96, w - 120, 34, rx=8, fill="#ffd23f", **O4),
         path(f"M84,113 h{w - 168}", stroke=OUTLINE, stroke_width=6, stroke_dasharray="30,16", stroke_linecap="round"),
         windows(52, 150, 6, 1, 46, 40, 10, 0, 0.6, burning, 5),
         rect(70, h - 130, 130, 120, rx=6, fill="#c9ccd6", **O4),
         "".join(path(f"M74,{h - 130 + 14 * i} h122", stroke="#8a8f9c", stroke_width=4) for i in range(1, 9)),
         rect(w - 170, h - 110, 60, 100, rx=6, fill="#6e4630", **O4)]
    if not burning:
        b.append(drips([70, 160, 250, 330], 190))
    return w, h, "".join(b)


# ---------------------------------------------------------------- bands

PACKS = {  # pack: sky top, sky bottom, far, near, ground, accent, kind
    1: dict(sky=("#6ec6ff", "#c9ecff"), far="#9fb7d6", near="#6f88b0", ground="#86cf6a", soil="#5fae4c", kerb="#c9ccd6",
            street="#4b5263", kind="city", sun="#fff3a0"),
    2: dict(sky=("#ffb36b", "#ffe2a8"), far="#d69a86", near="#a8706a", ground="#e6d7b4", soil="#cbb98f", kerb="#b7bac6",
            street="#454b5c", kind="city", sun="#fff0c0"),
    3: dict(sky=("#7fd3ff", "#e2f6ff"), far="#8fcf7a", near="#5fae4c", ground="#a3d85f", soil="#7fb845", kerb="#8d5f36",
            street="#c8915a", kind="country", sun="#fff3a0"),
    4: dict(sky=("#ff8a6b", "#ffd08a"), far="#d98b50", near="#b06a3a", ground="#efc25a", soil="#d39c32", kerb="#7a4a2a",
            street="#b9794a", kind="country", sun="#fff0c0"),
    5: dict(sky=("#8fc4ee", "#e8f4ff"), far="#c9dcef", near="#a9c4e0", ground="#dcebf7", soil="#b9d3ea", kerb="#ffffff",
            street="#7d8fa8", kind="snow", sun="#ffffff"),
    6: dict(sky=("#3b4f8f", "#a9c6ea"), far="#7f9ccc", near="#5f7cae", ground="#a9cdea", soil="#84b2db", kerb="#eaf4ff",
            street="#5e7395", kind="snow", sun="#fff6d6"),
    7: dict(sky=("#0d1030", "#2b2f6b"), far="#20245a", near="#171a44", ground="#262b57", soil="#3c4590", kerb="#39e6ff",
            street="#14162c", kind="neon", sun="#f4f1d0", glow=("#39e6ff", "#ff4fd8")),
    8: dict(sky=("#12081f", "#3e2366"), far="#2c1a4a", near="#1e1236", ground="#351f52", soil="#5b3590", kerb="#7dff6a",
            street="#160f26", kind="neon", sun="#ffe6f4", glow=("#7dff6a", "#ffb13d")),
}
# Bands are tall enough to reach the screen's edge at their own aspect on every phone from 4:3 to
# 21:9: the top band's lower 420 px hold the skyline and sun (all a 9:16 screen shows), the sky above
# them runs on for taller screens; the bottom band's street and props stand in its lower 480 px.
TOP_W, TOP_H, BOT_W, BOT_H = 1080, 900, 1080, 880
SKY_EXTRA = TOP_H - 420


def skyline(rnd, y_base, color, outline, hmin, hmax, lit=None):
    out, x = [], -20
    while x < TOP_W + 20:
        bw = rnd.randint(60, 130)
        bh = rnd.randint(hmin, hmax)
        out.append(rect(x, y_base - bh, bw, bh + 20, rx=4, fill=color, stroke=outline, stroke_width=4))
        if lit:
            for wy in range(int(y_base - bh + 16), int(y_base - 10), 26):
                for wx in range(x + 12, x + bw - 16, 22):
                    if rnd.random() < 0.45:
                        out.append(rect(wx, wy, 10, 12, rx=2, fill=rnd.choice(lit)))
        x += bw + rnd.randint(-8, 10)
    return "".join(out)


def hills(rnd, y_base, color, amp, n, outline):
    pts = [f"M-10,{TOP_H + 10} L-10,{y_base}"]
    step = (TOP_W + 20) / n
    for i in range(n):
        x0 = -10 + i * step
        pts.append(f"Q{x0 + step / 2},{y_base - rnd.randint(amp // 2, amp)} {x0 + step},{y_base}")
    pts.append(f"L{TOP_W + 10},{TOP_H + 10} Z")
    return path(" ".join(pts), fill=color, stroke=outline, stroke_width=4)


def cloud(x, y, s, col="#ffffff", op=0.95):
    return g(ellipse(x, y, 60 * s, 26 * s, fill=col, fill_opacity=op), circle(x - 24 * s, y - 14 * s, 26 * s, fill=col, fill_opacity=op),
             circle(x + 18 * s, y - 22 * s, 32 * s, fill=col, fill_opacity=op))


def band_top(pack):
    p = PACKS[pack]
    rnd = random.Random(pack * 101)
    gid = f"bgtop{pack}"
    k = SKY_EXTRA / TOP_H
    defs = lin_grad(gid, [(0, mix(p["sky"][0], "#000000", 0.12)), (k, p["sky"][0]), (1, p["sky"][1])])
    b = [rect(0, 0, TOP_W, TOP_H, fill=f"url(#{gid})")]
    kind = p["kind"]
    night = kind == "neon" or pack == 6
    sx, sy = (200, 110 + SKY_EXTRA) if pack % 2 else (860, 120 + SKY_EXTRA)
    if night:
        for _ in range(130):
            b.append(circle(rnd.randint(0, TOP_W), rnd.randint(0, 260 + SKY_EXTRA), rnd.choice([1.5, 2, 3]), fill="#ffffff",
                            fill_opacity=rnd.choice([0.5, 0.8, 1])))
        b.append(circle(sx, sy, 54, fill=p["sun"]) + circle(sx + 22, sy - 14, 46, fill=f"url(#{gid})"))
    else:
        b.append(circle(sx, sy, 90, fill=p["sun"], fill_opacity=0.35) + circle(sx, sy, 62, fill=p["sun"]))
    if pack == 6:  # aurora
        b.append(path(f"M0,{120 + SKY_EXTRA} Q270,{40 + SKY_EXTRA} 540,{110 + SKY_EXTRA} T1080,{90 + SKY_EXTRA}", fill="none",
                      stroke="#7dffb0", stroke_width=40, stroke_opacity=0.35))
        b.append(path(f"M0,{SKY_EXTRA - 120} Q300,{SKY_EXTRA - 260} 600,{SKY_EXTRA - 150} T1080,{SKY_EXTRA - 200}", fill="none",
                      stroke="#b38cff", stroke_width=30, stroke_opacity=0.25))
    if not night:
        for _ in range(4):
            b.append(cloud(rnd.randint(80, 1000), rnd.randint(60, 200) + SKY_EXTRA, rnd.uniform(0.7, 1.3)))
        for _ in range(4):  # higher, fainter clouds for taller screens
            b.append(cloud(rnd.randint(80, 1000), rnd.randint(60, SKY_EXTRA - 40), rnd.uniform(0.8, 1.4), op=0.7))
    base = TOP_H
    if kind == "city":
        b.append(skyline(rnd, base - 40, p["far"], mix(p["far"], "#000000", 0.25), 120, 240))
        b.append(skyline(rnd, base + 10, p["near"], OUTLINE, 70, 170, lit=["#ffe9a8", "#cfe8ff"]))
    elif kind == "country":
        b.append(hills(rnd, base - 70, p["far"], 110, 4, mix(p["far"], "#000000", 0.25)))
        b.append(hills(rnd, base - 10, p["near"], 90, 3, OUTLINE))
        for i in range(6):  # tree line and a barn
            x = 60 + i * 180 + rnd.randint(-30, 30)
            b.append(circle(x, base - 40, 26, fill=mix(p["near"], "#000000", 0.25), stroke=OUTLINE, stroke_width=4))
        b.append(rect(720, base - 110, 90, 70, fill="#c9483a", **O4) + poly([(710, base - 108), (765, base - 150), (820, base - 108)],
                                                                          fill="#8e2f26", **O4))
    elif kind == "snow":
        b.append(hills(rnd, base - 60, p["far"], 200, 3, mix(p["far"], "#000000", 0.2)))
        for i in range(3):  # snow caps
            x = -10 + (i + 0.5) * (TOP_W + 20) / 3
        b.append(hills(rnd, base, p["near"], 80, 4, OUTLINE))
        for i in range(9):
            x = 40 + i * 125 + rnd.randint(-20, 20)
            y = base - 30 - rnd.randint(0, 30)
            b.append(poly([(x, y - 70), (x + 28, y), (x - 28, y)], fill="#3d8a6a", **O4) +
                     poly([(x, y - 70), (x + 12, y - 40), (x - 12, y - 40)], fill="#ffffff"))
        for _ in range(90):
            b.append(circle(rnd.randint(0, TOP_W), rnd.randint(0, TOP_H), rnd.choice([3, 4, 6]), fill="#ffffff", fill_opacity=0.85))
    else:
        c1, c2 = p["glow"]
        b.append(skyline(rnd, base - 50, p["far"], mix(p["far"], "#000000", 0.2), 140, 280, lit=[c1, c2, "#ffe45c"]))
        b.append(skyline(rnd, base + 10, p["near"], c1, 80, 170, lit=[c2, "#ffe45c"]))
        b.append(rect(0, base - 6, TOP_W, 6, fill=c2))
    return TOP_W, TOP_H, defs, "".join(b)


def band_bottom(pack):
    p = PACKS[pack]
    rnd = random.Random(pack * 977)
    kind = p["kind"]
    b = [rect(0, 0, BOT_W, BOT_H, fill=p["ground"])]
    # Soft patches under the texture, so no stretch of the ground is one flat colour.
    for _ in range(170):
        x, y = rnd.randint(-40, BOT_W + 40), rnd.randint(0, BOT_H - 120)
        b.append(ellipse(x, y, rnd.randint(40, 120), rnd.randint(12, 30), fill=mix(p["ground"], p["soil"], 0.55),
                         fill_opacity=0.35))
    if kind == "neon":   # a faint lit grid, like a plaza at night
        c = p["glow"][0]
        b.append("".join(path(f"M{x},0 V{BOT_H - 120}", stroke=c, stroke_width=2, stroke_opacity=0.14) for x in range(45, BOT_W, 90)))
        b.append("".join(path(f"M0,{y} H{BOT_W}", stroke=c, stroke_width=2, stroke_opacity=0.14) for y in range(40, BOT_H - 120, 90)))
    # texture
    for _ in range(170):
        x, y = rnd.randint(0, BOT_W), rnd.randint(20, BOT_H)
        if kind in ("city", "country"):
            b.append(path(f"M{x},{y} l-6,-12 M{x},{y} l0,-15 M{x},{y} l6,-12", stroke=p["soil"], stroke_width=4, stroke_linecap="round"))
        elif kind == "snow":
            b.append(ellipse(x, y, rnd.randint(20, 50), rnd.randint(6, 12), fill="#ffffff", fill_opacity=0.8))
        else:
            b.append(circle(x, y, 2.5, fill=p["soil"]))
    # a street along the bottom edge with a kerb
    b.append(rect(0, BOT_H - 120, BOT_W, 124, fill=OUTLINE))
    b.append(rect(0, BOT_H - 114, BOT_W, 18, fill=p["kerb"]))
    b.append(rect(0, BOT_H - 96, BOT_W, 100, fill=p["street"]))
    dash = "#ffd23f" if kind == "city" else ("#e9c49a" if kind == "country" else ("#eef6ff" if kind == "snow" else p["glow"][1]))
    b.append(path(f"M0,{BOT_H - 52} H{BOT_W}", stroke=dash, stroke_width=10, stroke_dasharray="50,40"))
    # The far pavement along the very bottom: a kerb and paving joints, so the edge is never one flat colour.
    b.append(rect(0, BOT_H - 22, BOT_W, 4, fill=OUTLINE))
    b.append(rect(0, BOT_H - 18, BOT_W, 18, fill=p["kerb"]))
    b.append("".join(path(f"M{x},{BOT_H - 18} v18", stroke=mix(p["kerb"], "#000000", 0.25), stroke_width=3)
                     for x in range(30, BOT_W, 60)))
    # foreground props standing on the ground strip
    xs = sorted(rnd.sample(range(60, BOT_W - 60, 90), 7))
    for i, x in enumerate(xs):
        y = BOT_H - 130
        kinds = {"city": ["hydrant", "bush", "lamp", "bench"], "country": ["fence", "tree", "hay", "bush"],
                 "snow": ["pine", "snowman", "pine", "lamp"], "neon": ["lamp", "hydrant", "lamp", "bench"]}[kind]
        b.append(prop(kinds[i % 4], x, y, p))
    return BOT_W, BOT_H, "", "".join(b)


def prop(kind, x, y, p):
    if kind == "hydrant":
        return g(rect(x - 16, y - 60, 32, 60, rx=8, fill="#e8402f", **O4), rect(x - 24, y - 44, 48, 12, rx=5, fill="#b52a22", **O4),
                 path(f"M{x - 16},{y - 60} Q{x},{y - 84} {x + 16},{y - 60} Z", fill="#e8402f", **O4))
    if kind == "bush":
        return g(circle(x - 22, y - 22, 26, fill="#3f9a44", **O4), circle(x + 22, y - 22, 26, fill="#3f9a44", **O4),
                 circle(x, y - 40, 30, fill="#4fb054", **O4))
    if kind == "lamp":
        glow = p.get("glow", ("#ffe45c",))[0]
        return g(circle(x, y - 150, 30, fill=glow, fill_opacity=0.3), rect(x - 5, y - 150, 10, 150, fill="#3b3f4d", **O4),
                 rect(x - 16, y - 166, 32, 20, rx=6, fill="#ffe9a8", **O4))
    if kind == "bench":
        return g(rect(x - 50, y - 44, 100, 14, rx=4, fill="#b07a4a", **O4), rect(x - 50, y - 26, 100, 12, rx=4, fill="#b07a4a", **O4),
                 path(f"M{x - 40},{y - 14} v14 M{x + 40},{y - 14} v14", stroke=OUTLINE, stroke_width=6))
    if kind == "fence":
        posts = "".join(rect(x - 60 + i * 40, y - 60, 14, 60, rx=3, fill="#e6d2b0", **O4) for i in range(4))
        return g(rect(x - 66, y - 46, 132, 10, fill="#e6d2b0", **O4), posts)
    if kind == "tree":
        return g(rect(x - 9, y - 60, 18, 60, fill="#8a5a35", **O4), circle(x, y - 92, 46, fill="#3f9a44", **O4),
                 circle(x - 16, y - 106, 12, fill="#ffffff", fill_opacity=0.3))
    if kind == "hay":
        return g(rect(x - 40, y - 56, 80, 56, rx=18, fill="#f3d04a", **O4), path(f"M{x - 20},{y - 56} v56 M{x + 20},{y - 56} v56",
                                                                               stroke="#c9a23a", stroke_width=5))
    if kind == "pine":
        return g(poly([(x, y - 130), (x + 44, y), (x - 44, y)], fill="#3d8a6a", **O4),
                 poly([(x, y - 130), (x + 18, y - 78), (x - 18, y - 78)], fill="#ffffff"))
    if kind == "snowman":
        return g(circle(x, y - 30, 30, fill="#ffffff", **O4), circle(x, y - 80, 22, fill="#ffffff", **O4),
                 poly([(x, y - 82), (x + 20, y - 78), (x, y - 74)], fill="#ff8a3d"), circle(x - 7, y - 86, 3, fill=OUTLINE),
                 circle(x + 7, y - 86, 3, fill=OUTLINE))
    return ""


def build(w, repo):
    for idx, fn in ((1, building_01), (2, building_02)):
        for state, burning in (("burning", True), ("out", False)):
            sw, sh, body = fn(burning)
            w.sprite("Game", f"building_{idx:02d}_{state}", sw, sh, body)
    for pack in range(1, 9):
        sw, sh, defs, body = band_top(pack)
        w.sprite("Textures", f"bg_top_{pack:02d}", sw, sh, body, defs)
        sw, sh, defs, body = band_bottom(pack)
        w.sprite("Textures", f"bg_bottom_{pack:02d}", sw, sh, body, defs)
