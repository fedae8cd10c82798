#!/usr/bin/env python3
"""Rough frames of each particle effect, simulated from its JSON the way FORMAT.md reads, for looking at them."""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import preview as pv  # noqa: E402

EFFECTS = os.path.join(pv.REPO, "resources", "Effects")


def keyed(keys, t, n):
    return pv.sample(keys, t, n)


def births(sys_, duration, loop, t):
    times = []
    cycles = int(t // duration) + 1 if loop else 1
    for c in range(cycles):
        base = c * duration
        if sys_["rate"] > 0:
            k = 0
            while True:
                bt = base + k / sys_["rate"]
                if bt > min(t, base + duration):
                    break
                times.append(bt)
                k += 1
        for bt, count in sys_["bursts"]:
            if base + bt <= t:
                times += [base + bt] * count
    return times


def hexrgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def frame(effect, t):
    out = []
    for si, s in enumerate(effect["systems"]):
        rnd = random.Random(si * 7919)
        for i, bt in enumerate(births(s, effect["duration"], effect["loop"], t)):
            life = rnd.uniform(*s["lifetime"])
            speed = rnd.uniform(*s["speed"])
            ang = math.radians(s["direction"] + rnd.uniform(-s["spread"], s["spread"]))
            shp = s["shape"]
            ox, oy = s["offset"]
            if shp["type"] == "circle":
                r, a = shp["radius"] * math.sqrt(rnd.random()), rnd.uniform(0, 2 * math.pi)
                ox, oy = ox + r * math.cos(a), oy + r * math.sin(a)
            elif shp["type"] == "box":
                ox += rnd.uniform(-0.5, 0.5) * shp["size"][0]
                oy += rnd.uniform(-0.5, 0.5) * shp["size"][1]
            elif shp["type"] == "line":
                ox += rnd.uniform(-0.5, 0.5) * shp["length"]
            rot0, spin = rnd.uniform(*s["startRotation"]), rnd.uniform(*s["spin"])
            sr = rnd.uniform(*s["sizeRandom"])
            age = t - bt
            if age < 0 or age > life:
                continue
            d = s["drag"]
            f = (1 - math.exp(-d * age)) / d if d > 0 else age
            gx, gy = s["gravity"]
            x = ox + speed * math.cos(ang) * f + 0.5 * gx * age * age
            y = oy + speed * math.sin(ang) * f + 0.5 * gy * age * age
            u = age / life
            size = keyed(s["size"], u, 1)[0] * sr
            col = [k for k in s["color"]]
            a = pv.sample([[k[0], k[2]] for k in col], u, 1)[0]
            src, w, h = pv.inner("Game", s["sprite"])
            k = size / w
            src = src.replace("<svg ", f'<svg x="{-w / 2}" y="{-h / 2}" ', 1)
            out.append(f'<g opacity="{a:.2f}" transform="translate({x:.1f},{-y:.1f}) rotate({-(rot0 + spin * age):.1f}) '
                       f'scale({k:.3f})">{src}</g>')
    return "".join(out)


def sheet(out_png):
    names = sorted(n[:-5] for n in os.listdir(EFFECTS) if n.endswith(".json"))
    cells = []
    for r, name in enumerate(names):
        with open(os.path.join(EFFECTS, name + ".json")) as f:
            e = json.load(f)
        for c, frac in enumerate((0.15, 0.4, 0.8)):
            t = e["duration"] * frac + (e["duration"] if e["prewarm"] else 0)
            cx, cy = 170 + c * 360, 250 + r * 440
            cells.append(f'<rect x="{cx - 170}" y="{cy - 230}" width="350" height="430" fill="#4a4f5c"/>')
            cells.append(f'<circle cx="{cx}" cy="{cy}" r="5" fill="#ff0"/>')
            cells.append(f'<g transform="translate({cx},{cy}) scale(0.6)">{frame(e, t)}</g>')
            cells.append(f'<text x="{cx - 160}" y="{cy + 190}" font-family="sans-serif" font-size="20" fill="#fff">'
                         f'{name} t={t:.2f}</text>')
    pv.render(pv.wrap(1080, 440 * len(names) + 20, '<rect width="100%" height="100%" fill="#2b2340"/>' + "".join(cells)), out_png)


if __name__ == "__main__":
    sheet(os.path.join(sys.argv[1] if len(sys.argv) > 1 else "/work/shots/art", "effects.png"))
