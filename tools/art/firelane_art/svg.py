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
