"""Small SVG writing helpers shared by every generator."""
import os

OUTLINE = "#2b2340"      # one outline colour for the whole set
OUTLINE_W = 5             # outline weight at design size (268 px tiles)


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def el(tag, body=None, **kw):
    a = attrs(**kw)
    a = (" " + a) if a else ""
    if body is None:
        return f"<{tag}{a}/>"
    return f"<{tag}{a}>{body}</{tag}>"


def g(*children, **kw):
    return el("g", "".join(children), **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def rect(x, y, w, h, **kw):
    return el("rect", x=x, y=y, width=w, height=h, **kw)


def dashed_rect(x, y, w, h, rx, dash, gap, **kw):
    """A rounded rectangle's dashed outline with every dash written out, where stroke-dasharray
    would do: renderers measure a corner's arc each their own way, so a dash after a corner starts
    up to a pixel apart from one renderer to the next; written out, each dash is where it says.
    Dashes run clockwise from the top edge's start, as stroke-dasharray's do."""
    import math
    straight = (w - 2 * rx, h - 2 * rx)
    # The outline as pieces: (length, point at t in 0..1, corner centre or None).
    corners = [(x + w - rx, y + rx), (x + w - rx, y + h - rx), (x + rx, y + h - rx), (x + rx, y + rx)]
    starts = [(x + rx, y), (x + w, y + rx), (x + w - rx, y + h), (x, y + h - rx)]
    steps = [(1, 0), (0, 1), (-1, 0), (0, -1)]
    pieces = []
    for side in range(4):
        length = straight[side % 2]
        (sx, sy), (dx, dy) = starts[side], steps[side]
        pieces.append((length, lambda t, sx=sx, sy=sy, dx=dx, dy=dy, l=length: (sx + dx * l * t, sy + dy * l * t), None))
        cx, cy = corners[side]
        a0 = -math.pi / 2 + side * math.pi / 2
        pieces.append((math.pi * rx / 2, lambda t, cx=cx, cy=cy, a0=a0:
                       (cx + rx * math.cos(a0 + t * math.pi / 2), cy + rx * math.sin(a0 + t * math.pi / 2)), True))
    total = sum(p[0] for p in pieces)

    def walk(s0, s1):
        d, at = "", 0.0
        for length, point, arc in pieces:
            lo, hi = max(s0, at), min(s1, at + length)
            if hi > lo and length > 0:
                px, py = point((lo - at) / length)
                if not d:
                    d = f"M{fmt(round(px, 3))},{fmt(round(py, 3))}"
                qx, qy = point((hi - at) / length)
                q = f"{fmt(round(qx, 3))},{fmt(round(qy, 3))}"
                d += f" A{fmt(rx)},{fmt(rx)} 0 0,1 {q}" if arc else f" L{q}"
            at += length
        return d

    dashes, s0 = [], 0.0
    while s0 < total:
        dashes.append(walk(s0, min(s0 + dash, total)))
        s0 += dash + gap
    return path(" ".join(dashes), fill="none", **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def poly(points, **kw):
    return el("polygon", points=" ".join(f"{fmt(x)},{fmt(y)}" for x, y in points), **kw)


def lin_grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(el("stop", offset=o, stop_color=c, stop_opacity=a) for o, c, a in _stops(stops))
    return el("linearGradient", s, id=gid, x1=x1, y1=y1, x2=x2, y2=y2)


def rad_grad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join(el("stop", offset=o, stop_color=c, stop_opacity=a) for o, c, a in _stops(stops))
    return el("radialGradient", s, id=gid, cx=cx, cy=cy, r=r, fx=fx, fy=fy)


def _stops(stops):
    for st in stops:
        if len(st) == 2:
            yield st[0], st[1], None
        else:
            yield st


def mix(c1, c2, t):
    """Blend two #rrggbb colours; t=0 gives c1."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def document(w, h, body, defs="", border=None):
    extra = f' data-border="{border}"' if border else ""
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"{extra}>{d}{body}</svg>\n')


class Writer:
    """Writes sprites into atlas folders and remembers every name written."""

    def __init__(self, root):
        self.root = root
        self.written = {}

    def sprite(self, folder, name, w, h, body, defs="", border=None):
        d = os.path.join(self.root, folder)
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, name + ".svg"), "w") as f:
            f.write(document(w, h, body, defs, border))
        self.written.setdefault(folder, []).append(name)
