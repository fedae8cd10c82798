#!/usr/bin/env python3
"""Preview renders of the art for looking at it: contact sheets per atlas and sample 6x6 boards.
Needs rsvg-convert and ImageMagick (preview only; the build does not use this)."""
import os
import re
import subprocess
import sys

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(REPO, "resources", "Art")


def inner(folder, name):
    """A sprite's SVG as a nested element that can be placed with x/y/transform."""
    with open(os.path.join(ART, folder, name + ".svg")) as f:
        s = f.read()
    w = int(re.search(r'width="(\d+)"', s).group(1))
    h = int(re.search(r'height="(\d+)"', s).group(1))
    return s.replace(' xmlns="http://www.w3.org/2000/svg"', ""), w, h


def place(folder, name, cx, cy, rot=0, scale=1.0, alpha=1.0):
    s, w, h = inner(folder, name)
    s = s.replace("<svg ", f'<svg x="{-w / 2}" y="{-h / 2}" ', 1)
    return f'<g transform="translate({cx},{cy}) rotate({-rot}) scale({scale})" opacity="{alpha}">{s}</g>'


def render(svg_text, out_png, width=None):
    tmp = out_png + ".svg"
    with open(tmp, "w") as f:
        f.write(svg_text)
    cmd = ["rsvg-convert", tmp, "-o", out_png]
    if width:
        cmd[1:1] = ["-w", str(width)]
    subprocess.run(cmd, check=True)
    os.remove(tmp)


def sheet(folder, out_png, names=None, cols=8, cell=300, bg="#8a8f99", greyscale=False):
    names = names or sorted(n[:-4] for n in os.listdir(os.path.join(ART, folder)) if n.endswith(".svg"))
    rows = (len(names) + cols - 1) // cols
    parts = [f'<rect width="100%" height="100%" fill="{bg}"/>']
    for i, n in enumerate(names):
        x, y = (i % cols) * cell, (i // cols) * (cell + 28)
        s, w, h = inner(folder, n)
        k = min(1.0, (cell - 20) / max(w, h))
        parts.append(f'<rect x="{x + 6}" y="{y + 6}" width="{cell - 12}" height="{cell - 12}" fill="#000" fill-opacity="0.12" rx="8"/>')
        parts.append(place(folder, n, x + cell / 2, y + cell / 2, scale=k))
        parts.append(f'<text x="{x + cell / 2}" y="{y + cell + 16}" font-family="sans-serif" font-size="17" '
                     f'text-anchor="middle" fill="#fff">{n}</text>')
    W, H = cols * cell, rows * (cell + 28)
    render(wrap(W, H, "".join(parts), greyscale), out_png)


def wrap(W, H, body, greyscale=False):
    if greyscale:
        body = ('<filter id="grey"><feColorMatrix type="saturate" values="0"/></filter>'
                f'<g filter="url(#grey)">{body}</g>')
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">{body}</svg>'



if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "/work/shots/art"
    os.makedirs(out, exist_ok=True)
    for folder in sys.argv[2:] or sorted(os.listdir(ART)):
        if os.path.isdir(os.path.join(ART, folder)) and folder != "Textures":
            sheet(folder, os.path.join(out, f"sheet_{folder}.png"))


# ---------------------------------------------------------------- animation poses

ANIM = os.path.join(REPO, "resources", "Anim")
ROT = {"Up": 90, "Down": 270, "Left": 180, "Right": 0}


def load_anim(state):
    import json
    with open(os.path.join(ANIM, state + ".json")) as f:
        return json.load(f)


def sample(keys, t, n):
    if not keys:
        return None
    if t <= keys[0][0]:
        return keys[0][1:1 + n]
    for a, b in zip(keys, keys[1:]):
        if a[0] <= t <= b[0]:
            k = (t - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 1
            return [x + (y - x) * k for x, y in zip(a[1:1 + n], b[1:1 + n])]
    return keys[-1][1:1 + n]


def step(keys, t):
    cur = None
    for k in keys or []:
        if k[0] <= t + 1e-9:
            cur = k[1]
    return cur


def pose(state, t, sprites=None, folder="Game"):
    """SVG of an animation state at time t, origin at (0,0), y down as in SVG."""
    anim = load_anim(state)
    out = []
    for tr in anim["tracks"]:
        name = step(tr.get("sprite"), t) or (sprites or {}).get(tr["path"])
        if not name:
            continue
        x, y = sample(tr.get("position"), t, 2) or (0, 0)
        rot = (sample(tr.get("rotation"), t, 1) or [0])[0]
        sx, sy = sample(tr.get("scale"), t, 2) or (1, 1)
        a = (sample(tr.get("alpha"), t, 1) or [1])[0]
        px, py = tr.get("pivot", [0.5, 0.5])
        s, w, h = inner(folder, name)
        s = s.replace("<svg ", f'<svg x="{-px * w}" y="{-py * h}" ', 1)
        out.append(f'<g opacity="{a}" transform="translate({x},{-y}) rotate({-rot}) scale({sx},{sy})">{s}</g>')
    return "".join(out)


def fireman_sprites(star):
    return {f"part{i}": f"motion_fireman{star:02d}_{i:02d}" for i in (1, 2, 3)}
