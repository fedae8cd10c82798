"""Animation states (resources/Anim/<state>.json); the format is described in resources/Anim/FORMAT.md."""
import json
import os

# Rest layout of the truck parts, y up, origin at the cell centre; the truck faces +x.
WHEELS = {"wheel_fl": (62, 50), "wheel_fr": (62, -50), "wheel_rl": (-66, 50), "wheel_rr": (-66, -50)}
LADDER_REST, LADDER_OUT = -20, 4
LADDER_REST_SX, LADDER_OUT_SX = 0.78, 1.25
LIGHT = (50, 0)


def track(path, **kw):
    t = {"path": path}
    t.update({k: v for k, v in kw.items() if v is not None})
    return t


def frames(names, dt, start=0.0):
    return [[round(start + i * dt, 3), n] for i, n in enumerate(names)]


def truck_common(ladder_x, ladder_sx, light, bob):
    tr = [track("shadow", sprite=[[0, "firetruck_shadow"]], position=[[0, 4, -6]])]
    for name, (x, y) in WHEELS.items():
        tr.append(track(name, sprite=[[0, "firetruck_wheel"]], position=[[0, x, y]]))
    tr.append(track("body", sprite=[[0, "firetruck_body"]], position=bob))
    tr.append(track("ladder", sprite=[[0, "firetruck_ladder"]], pivot=[0.0, 0.5], position=ladder_x, scale=ladder_sx))
    tr.append(track("light", sprite=light, position=[[0, LIGHT[0], LIGHT[1]]]))
    return tr


def blink(length, dt):
    keys, t, on = [], 0.0, True
    while t < length - 1e-6:
        keys.append([round(t, 3), "firetruck_light_on" if on else "firetruck_light_off"])
        on, t = not on, t + dt
    return keys


LADDER_PIVOT_X = -84   # the ladder sprite's left end, relative to its centre
SPRAY_AT = (LADDER_OUT + LADDER_PIVOT_X + 160 * LADDER_OUT_SX, 0)   # nozzle of the extended ladder


def truck_states():
    rest = LADDER_REST + LADDER_PIVOT_X
    out = LADDER_OUT + LADDER_PIVOT_X
    idle = truck_common([[0, rest, 0]], [[0, LADDER_REST_SX, 1]], [[0, "firetruck_light_off"]],
                        [[0, 0, 0], [0.25, 0, 1.2], [0.5, 0, 0], [0.75, 0, -1.2], [1.0, 0, 0]])
    idle.append(track("spray", sprite=[[0, "water_spray_00"]], pivot=[0.0, 0.5], position=[[0, SPRAY_AT[0], 0]], alpha=[[0, 0]]))
    trans = truck_common([[0, rest, 0], [0.6, out, 0]], [[0, LADDER_REST_SX, 1], [0.6, LADDER_OUT_SX, 1]], blink(0.8, 0.2), [[0, 0, 0]])
    trans.append(track("spray", sprite=[[0, "water_spray_00"]], pivot=[0.0, 0.5], position=[[0, SPRAY_AT[0], 0]], alpha=[[0, 0]]))
    water = truck_common([[0, out, 0]], [[0, LADDER_OUT_SX, 1]], blink(0.6, 0.15), [[0, 0, 0], [0.3, -1.5, 0], [0.6, 0, 0]])
    water.append(track("spray", sprite=frames(["water_spray_00", "water_spray_01", "water_spray_02", "water_spray_01"], 0.15),
                       pivot=[0.0, 0.5], position=[[0, SPRAY_AT[0], 0]],
                       scale=[[0, 0.95, 0.9], [0.3, 1.0, 1.05], [0.6, 0.95, 0.9]], alpha=[[0, 1]]))
    return [
        dict(name="Ani_firetrucks_idle", length=1.0, loop=True, tracks=idle),
        dict(name="Ani_firetrucks_trans", length=0.8, loop=False, tracks=trans),
        dict(name="Ani_firetrucks_water", length=0.6, loop=True, tracks=water),
    ]


# Fireman parts: 1 body, 2 near arm (pivot at the shoulder), 3 head. Sprites are set by code.
BODY, ARM, HEAD = (0, -20), (28, 4), (0, 48)
ARM_PIVOT = [0.5, 0.16]


def fireman(name, length, lift, arm, head_rot):
    def up(base, keys):
        return [[t, base[0], base[1] + dy] for t, dy in keys]
    return dict(name=name, length=length, loop=False, tracks=[
        track("part1", position=up(BODY, lift), scale=[[0, 1, 1], [length / 2, 1.0, 1.03], [length, 1, 1]]),
        track("part2", pivot=ARM_PIVOT, position=up(ARM, lift), rotation=arm),
        track("part3", position=up(HEAD, [[t, dy + (1.5 if 0 < t < length else 0)] for t, dy in lift]), rotation=head_rot),
    ])


def fireman_states():
    idle = fireman("Ani_fireman_00", 1.2, [[0, 0], [0.6, 2], [1.2, 0]], [[0, 0], [0.6, 6], [1.2, 0]],
                   [[0, 0], [0.6, -3], [1.2, 0]])
    come = fireman("Ani_fireman_01", 1.2, [[0, 0], [1.2, 0]],
                   [[0, 0], [0.2, 150], [0.4, 115], [0.6, 155], [0.8, 115], [1.0, 150], [1.2, 0]],
                   [[0, 0], [0.3, 8], [0.9, 8], [1.2, 0]])
    hurry = fireman("Ani_fireman_02", 0.9, [[0, 0], [0.15, 22], [0.3, 0], [0.45, 22], [0.6, 0], [0.9, 0]],
                    [[0, 0], [0.1, 165], [0.2, 125], [0.3, 165], [0.4, 125], [0.5, 165], [0.6, 125], [0.9, 0]],
                    [[0, 0], [0.15, -6], [0.3, 6], [0.45, -6], [0.6, 0]])
    return [idle, come, hurry]


FLAMES = ["fire_00", "fire_01", "fire_02", "fire_03"]


def fire_states():
    flick = frames(FLAMES, 0.12)
    idle = dict(name="Ani_fire_idle", length=0.48, loop=True, tracks=[
        track("flame", sprite=flick, pivot=[0.5, 0.94], position=[[0, 0, 60]],
              scale=[[0, 0.8, 0.8], [0.24, 0.84, 0.78], [0.48, 0.8, 0.8]])])
    die = dict(name="Ani_fire_die", length=1.6, loop=False, tracks=[
        track("flame", sprite=frames(FLAMES * 3, 0.12), pivot=[0.5, 0.94], position=[[0, 0, 60]],
              scale=[[0, 0.8, 0.8], [0.3, 0.9, 0.6], [1.2, 0.05, 0.05]], alpha=[[0, 1], [0.9, 1], [1.2, 0]])])
    bidle = dict(name="Ani_fire_building_00_idle", length=0.8, loop=True, tracks=[
        track("building", sprite=[[0, "building_00_burning"]], pivot=[0.5, 0.94], position=[[0, 0, -66]],
              scale=[[0, 1, 1], [0.4, 1.015, 0.99], [0.8, 1, 1]])])
    bdie = dict(name="Ani_fire_building_00_die", length=2.4, loop=False, tracks=[
        track("building", sprite=[[0, "building_00_burning"], [1.2, "building_00_out"]], pivot=[0.5, 0.94],
              position=[[0, 0, -66]], scale=[[0, 1, 1], [1.1, 1, 1], [1.25, 1.08, 0.94], [1.45, 0.97, 1.04], [1.6, 1, 1]]),
        track("shine", sprite=[[0, "particle_spark"]], position=[[0, 46, 40]], scale=[[0, 0, 0], [1.4, 0, 0], [1.7, 1.8, 1.8], [2.1, 0, 0]],
              rotation=[[1.4, 0], [2.1, 90]], alpha=[[0, 1]])])
    return [idle, die, bidle, bdie]


def bg_fire(idx, flames, building_size):
    """Background building: the building and several staggered flames; die swaps to the saved picture."""
    bw, bh = building_size
    b = f"building_{idx:02d}"
    it = [track("building", sprite=[[0, f"{b}_burning"]], pivot=[0.5, 1.0], position=[[0, 0, 0]])]
    dt = [track("building", sprite=[[0, f"{b}_burning"], [1.4, f"{b}_out"]], pivot=[0.5, 1.0], position=[[0, 0, 0]],
                scale=[[0, 1, 1], [1.35, 1, 1], [1.5, 1.03, 0.97], [1.7, 1, 1]])]
    for i, (x, y, s) in enumerate(flames):
        order = FLAMES[i % 4:] + FLAMES[:i % 4]
        it.append(track(f"flame{i}", sprite=frames(order, 0.12), pivot=[0.5, 0.94], position=[[0, x, y]],
                        scale=[[0, s, s], [0.24, s * 1.05, s * 0.95], [0.48, s, s]]))
        dt.append(track(f"flame{i}", sprite=frames(order * 3, 0.12), pivot=[0.5, 0.94], position=[[0, x, y]],
                        scale=[[0, s, s], [0.2 + 0.15 * i, s, s], [1.1 + 0.1 * i, 0.05, 0.05]],
                        alpha=[[0, 1], [0.8 + 0.1 * i, 1], [1.1 + 0.1 * i, 0]]))
    dt.append(track("shine", sprite=[[0, "particle_spark"]], position=[[0, bw * 0.25, bh * 0.75]],
                    scale=[[0, 0, 0], [1.5, 0, 0], [1.9, 3, 3], [2.4, 0, 0]], rotation=[[1.5, 0], [2.4, 120]]))
    return [dict(name=f"Ani_fire_building_{idx:02d}_idle", length=0.48, loop=True, tracks=it),
            dict(name=f"Ani_fire_building_{idx:02d}_die", length=2.5, loop=False, tracks=dt)]


def all_states():
    from .scenery import BG_BUILDINGS
    out = truck_states() + fireman_states() + fire_states()
    for idx, (size, flames) in BG_BUILDINGS.items():
        out += bg_fire(idx, flames, size)
    return out


def build(w, repo):
    d = os.path.join(repo, "resources", "Anim")
    os.makedirs(d, exist_ok=True)
    for st in all_states():
        with open(os.path.join(d, st["name"] + ".json"), "w") as f:
            json.dump(st, f, indent=1)
            f.write("\n")
