"""Shared pieces of the screens' art: raised plates, glyph strokes, star and fireman faces.

Same language as the tiles: one outline colour at 5 px, a darker base under every raised block
(light from the top-left), a soft gloss along the top edge."""
import math
from .svg import OUTLINE, g, path, rect, circle, ellipse, poly, el, lin_grad, rad_grad, mix

OW = 5                                   # outline weight, as the tiles
O = dict(stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
O4 = dict(stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
O3 = dict(stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")

RED, RED_D, RED_L = "#e8402f", "#b52a22", "#ff7a5c"
ORANGE, ORANGE_L = "#ff8a3d", "#ffb36b"
GOLD, GOLD_D, GOLD_L = "#ffd23f", "#d99a1c", "#fff1a8"
BLUE, BLUE_D, BLUE_L = "#3b9ae8", "#2466b0", "#8fd8ff"
SLATE, SLATE_D, SLATE_L = "#7f8aa3", "#55607a", "#b3bdd0"
GREEN, GREEN_D, GREEN_L = "#5fc84a", "#3a8f33", "#a6ec8a"
CREAM, CREAM_D = "#fff6e6", "#f1dfc0"
NAVY = "#1d2440"


def raised(uid, x, y, w, h, rx, face, face2=None, base=None, depth=8, gloss=True, outline=True):
    """A raised block: darker base below, face with a vertical gradient, gloss on the top edge.
    Returns (defs, body)."""
    face2 = face2 or mix(face, "#000000", 0.12)
    base = base or mix(face, "#000000", 0.45)
    defs = lin_grad(f"{uid}_f", [(0, face), (1, face2)])
    b = [rect(x, y + depth, w, h - depth, rx=rx, fill=base, **(O if outline else {})),
         rect(x, y, w, h - depth, rx=rx, fill=f"url(#{uid}_f)", **(O if outline else {}))]
    if gloss:
        gh = min(h * 0.22, 40)
        b.append(rect(x + rx * 0.5 + 6, y + 8, w - rx - 12, gh, rx=gh / 2, fill="#ffffff", fill_opacity=0.32))
    return defs, "".join(b)


def glyph(d, w_out=20, w_in=11, col="#ffffff", join="round"):
    """A stroked glyph: white stroke over a darker, wider stroke, as the swap overlay's arrows."""
    return (path(d, fill="none", stroke=OUTLINE, stroke_width=w_out, stroke_linecap="round", stroke_linejoin=join) +
            path(d, fill="none", stroke=col, stroke_width=w_in, stroke_linecap="round", stroke_linejoin=join))


def filled(d, col="#ffffff", sw=OW + 1):
    return path(d, fill=col, stroke=OUTLINE, stroke_width=sw, stroke_linejoin="round")


def star_points(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r, col=GOLD, sw=OW, inner=0.46, shine=True):
    b = poly(star_points(cx, cy, r, r * inner), fill=col, stroke=OUTLINE, stroke_width=sw, stroke_linejoin="round")
    if shine:
        b += poly(star_points(cx - r * 0.12, cy - r * 0.16, r * 0.38, r * 0.17), fill="#ffffff", fill_opacity=0.55)
    return b


def sparkle(cx, cy, r, col="#ffffff", op=1.0):
    """A four-point twinkle."""
    return poly(star_points(cx, cy, r, r * 0.22, 4), fill=col, fill_opacity=op)


def firework(cx, cy, r, col, n=12, sw=8):
    out = []
    for i in range(n):
        a = math.radians(i * 360 / n + 7)
        r1, r2 = (r * 0.35, r) if i % 2 == 0 else (r * 0.45, r * 0.78)
        out.append(path(f"M{cx + r1 * math.cos(a):.1f},{cy + r1 * math.sin(a):.1f} L{cx + r2 * math.cos(a):.1f},{cy + r2 * math.sin(a):.1f}",
                        stroke=col, stroke_width=sw if i % 2 == 0 else sw * 0.7, stroke_linecap="round"))
        out.append(circle(cx + (r2 + sw) * math.cos(a), cy + (r2 + sw) * math.sin(a), sw * 0.45, fill=col))
    return "".join(out)


def fireman_face(idx, cx, cy, scale):
    """The fireman's head of the Game atlas (84 x 84, centred on its face) placed at (cx, cy)."""
    from .game import FIREMEN, fireman_head
    _, _, body = fireman_head(FIREMEN[idx])
    return g(body, transform=f"translate({cx - 42 * scale:.2f},{cy - 46 * scale:.2f}) scale({scale})")


def head_silhouette(cx, cy, s, fill, edge, ew, fill_opacity=1.0):
    """A fireman's head with helmet as one flat shape (face, dome, brim) with one clean edge;
    s = scale of the 84 px head."""
    def p(x, y):
        return f"{cx + (x - 42) * s:.1f},{cy + (y - 46) * s:.1f}"
    r = 24 * s
    fx, fy = cx, cy + 4 * s
    face = f"M{fx - r:.1f},{fy:.1f} A{r:.1f},{r:.1f} 0 1,0 {fx + r:.1f},{fy:.1f} A{r:.1f},{r:.1f} 0 1,0 {fx - r:.1f},{fy:.1f} Z"
    dome = f"M{p(18, 40)} Q{p(18, 10)} {p(42, 8)} Q{p(66, 10)} {p(66, 40)} Z"
    brim = f"M{p(10, 42)} Q{p(42, 30)} {p(74, 42)} Q{p(76, 48)} {p(70, 48)} Q{p(42, 40)} {p(14, 48)} Q{p(8, 48)} {p(10, 42)} Z"
    shapes = (face, dome, brim)
    return ("".join(path(d, fill=edge, stroke=edge, stroke_width=2 * ew, stroke_linejoin="round") for d in shapes) +
            "".join(path(d, fill=fill, fill_opacity=fill_opacity) for d in shapes))


def clip(cid, shape):
    return el("clipPath", shape, id=cid)
