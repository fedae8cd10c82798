"""Particle effects (resources/Effects/<name>.json); the format is described in resources/Effects/FORMAT.md."""
import json
import os


def system(name, sprite, **kw):
    s = dict(name=name, sprite=sprite, blend="alpha", maxParticles=50, rate=0, bursts=[], lifetime=[1, 1], speed=[0, 0],
             direction=90, spread=0, shape={"type": "point"}, offset=[0, 0], startRotation=[0, 0], spin=[0, 0],
             size=[[0, 32], [1, 32]], sizeRandom=[1, 1], color=[[0, "#ffffff", 1], [1, "#ffffff", 1]], gravity=[0, 0],
             drag=0, worldSpace=False)
    s.update(kw)
    return s


def effect(name, duration, loop, systems, prewarm=False):
    return dict(name=name, duration=duration, loop=loop, prewarm=prewarm, systems=systems)


def all_effects():
    smoke_dark = [[0, "#5b5660", 0], [0.15, "#5b5660", 0.85], [0.7, "#8a8590", 0.5], [1, "#b0acb5", 0]]
    steam = [[0, "#ffffff", 0], [0.1, "#ffffff", 0.95], [0.6, "#e8f2fb", 0.6], [1, "#dce8f3", 0]]
    return [
        effect("fire_smoke_burning", 2.0, True, [
            system("smoke", "particle_smoke", rate=5, lifetime=[1.6, 2.2], speed=[40, 70], direction=90, spread=20,
                   shape={"type": "circle", "radius": 18}, offset=[0, 90], startRotation=[0, 360], spin=[-40, 40],
                   size=[[0, 30], [0.4, 70], [1, 110]], sizeRandom=[0.8, 1.2], color=smoke_dark, gravity=[12, 10]),
            system("embers", "particle_spark", blend="add", rate=6, lifetime=[0.6, 1.0], speed=[60, 120], direction=90,
                   spread=35, shape={"type": "circle", "radius": 24}, offset=[0, 70], size=[[0, 14], [1, 4]],
                   color=[[0, "#ffe14a", 1], [1, "#ff6a1f", 0]], gravity=[0, -40]),
        ], prewarm=True),
        effect("fire_smoke_turnoff", 3.0, False, [
            system("steam", "particle_smoke", rate=6, bursts=[[0, 8]], lifetime=[1.2, 1.8], speed=[50, 90], direction=90,
                   spread=40, shape={"type": "circle", "radius": 40}, offset=[0, 40], startRotation=[0, 360], spin=[-30, 30],
                   size=[[0, 40], [0.5, 90], [1, 120]], sizeRandom=[0.8, 1.2], color=steam, gravity=[0, 20]),
        ]),
        effect("fire_turnoff", 1.0, False, [
            system("ring", "star_burst", blend="add", bursts=[[0, 1]], lifetime=[0.5, 0.5], size=[[0, 80], [1, 260]],
                   color=[[0, "#ffffff", 0.9], [1, "#fff06a", 0]]),
            system("stars", "particle_star", bursts=[[0.05, 10]], lifetime=[0.7, 1.0], speed=[220, 360], direction=90,
                   spread=180, startRotation=[0, 360], spin=[-180, 180], size=[[0, 34], [0.7, 30], [1, 0]],
                   gravity=[0, -500]),
            system("drops", "particle_water", bursts=[[0, 12]], lifetime=[0.5, 0.8], speed=[150, 260], direction=90,
                   spread=70, size=[[0, 20], [1, 12]], color=[[0, "#ffffff", 1], [1, "#ffffff", 0]], gravity=[0, -700]),
        ]),
        effect("firetruck_trail", 1.0, True, [
            system("exhaust", "particle_smoke", rate=14, lifetime=[0.5, 0.8], speed=[20, 50], direction=180, spread=25,
                   offset=[-110, 0], startRotation=[0, 360], spin=[-90, 90], size=[[0, 16], [1, 46]],
                   color=[[0, "#d8d4dc", 0.8], [1, "#eeeeee", 0]], worldSpace=True, drag=1.5),
        ]),
        effect("water_spray", 0.6, True, [
            system("drops", "particle_water", rate=40, lifetime=[0.35, 0.55], speed=[420, 560], direction=0, spread=10,
                   offset=[120, 0], size=[[0, 14], [1, 22]], sizeRandom=[0.7, 1.2], color=[[0, "#ffffff", 1], [0.8, "#ffffff", 0.9], [1, "#ffffff", 0]],
                   gravity=[0, -300]),
            system("mist", "particle_smoke", rate=12, lifetime=[0.4, 0.6], speed=[200, 280], direction=0, spread=15,
                   offset=[300, 0], size=[[0, 30], [1, 80]], color=[[0, "#dff4ff", 0.6], [1, "#ffffff", 0]]),
        ]),
        effect("star_pickup", 0.9, False, [
            system("ring", "star_burst", blend="add", bursts=[[0, 1]], lifetime=[0.4, 0.4], size=[[0, 60], [1, 240]],
                   color=[[0, "#fff06a", 1], [1, "#ffffff", 0]]),
            system("stars", "particle_star", bursts=[[0, 8]], lifetime=[0.6, 0.8], speed=[180, 280], direction=90, spread=180,
                   startRotation=[0, 360], spin=[-240, 240], size=[[0, 36], [1, 10]], gravity=[0, -200], drag=2),
            system("sparks", "particle_spark", blend="add", bursts=[[0.05, 12]], lifetime=[0.3, 0.6], speed=[100, 220],
                   direction=90, spread=180, size=[[0, 26], [1, 0]], color=[[0, "#ffffff", 1], [1, "#fff06a", 0]]),
        ]),
        ready_sweep(),
        effect("bg_smoke_01", 3.0, True, [
            system("smoke", "particle_smoke", rate=4, lifetime=[3.0, 4.0], speed=[50, 80], direction=90, spread=12,
                   shape={"type": "box", "size": [160, 20]}, offset=[0, 470], startRotation=[0, 360], spin=[-20, 20],
                   size=[[0, 80], [0.5, 180], [1, 280]], sizeRandom=[0.8, 1.2], color=smoke_dark, gravity=[14, 6]),
        ], prewarm=True),
        effect("bg_smoke_02", 3.0, True, [
            system("smoke", "particle_smoke", rate=5, lifetime=[3.0, 4.0], speed=[45, 75], direction=90, spread=14,
                   shape={"type": "box", "size": [260, 20]}, offset=[0, 330], startRotation=[0, 360], spin=[-20, 20],
                   size=[[0, 80], [0.5, 170], [1, 260]], sizeRandom=[0.8, 1.2], color=smoke_dark, gravity=[14, 6]),
        ], prewarm=True),
        perfect_clear(),
        stage_sparkle(),
        result_star_burst(),
    ]


def ready_sweep():
    # The sweep's head: the game screen moves this effect across the ready banner (about 1 s, left to
    # right); glow and sparks stay where they were born, so a trail follows it.
    return effect("ready_sweep", 1.2, False, [
        system("glow", "particle_glow", blend="add", maxParticles=120, rate=70, lifetime=[0.3, 0.5], speed=[10, 40],
               spread=180, shape={"type": "box", "size": [60, 150]}, size=[[0, 90], [1, 20]],
               color=[[0, "#fff6b0", 0.9], [1, "#ffd23f", 0]], worldSpace=True),
        system("sparks", "particle_spark", blend="add", maxParticles=80, rate=40, lifetime=[0.35, 0.6], speed=[60, 160],
               spread=180, shape={"type": "box", "size": [50, 160]}, startRotation=[0, 90], spin=[-90, 90],
               size=[[0, 34], [1, 0]], color=[[0, "#ffffff", 1], [1, "#ffe14a", 0]], worldSpace=True),
        system("stars", "particle_star", maxParticles=20, rate=10, lifetime=[0.5, 0.7], speed=[80, 160], direction=90,
               spread=60, startRotation=[0, 360], spin=[-200, 200], size=[[0, 26], [1, 0]], gravity=[0, -300],
               worldSpace=True),
    ])


def perfect_clear():
    # A fanfare around its origin (the result popup's heading): a flash, five firework bursts one
    # after another, a fountain of gold stars and confetti falling from 440 px above, about 1.5 s.
    out = [system("flash", "star_burst", blend="add", bursts=[[0, 1]], lifetime=[0.45, 0.45], size=[[0, 120], [1, 620]],
                  color=[[0, "#ffffff", 0.95], [1, "#fff06a", 0]])]
    shells = [(0.0, -260, 60, "#ff6f91"), (0.2, 270, 120, "#4fd1ff"), (0.4, 0, 260, "#ffd23f"),
              (0.6, -330, -160, "#7dea5a"), (0.8, 300, -120, "#ffffff")]
    for i, (t, x, y, col) in enumerate(shells):
        out.append(system(f"ring{i}", "star_burst", blend="add", bursts=[[t, 1]], lifetime=[0.4, 0.4], offset=[x, y],
                          size=[[0, 40], [1, 300]], color=[[0, col, 1], [1, col, 0]]))
        out.append(system(f"burst{i}", "particle_spark", blend="add", maxParticles=60, bursts=[[t, 44]], lifetime=[0.6, 0.9],
                          speed=[520, 820], spread=180, offset=[x, y], startRotation=[0, 90], size=[[0, 34], [0.6, 24], [1, 0]],
                          color=[[0, "#ffffff", 1], [0.3, col, 1], [1, col, 0]], gravity=[0, -260], drag=2.5))
    out += [system("stars", "particle_star", maxParticles=80, bursts=[[0, 24], [0.35, 18], [0.7, 14]], lifetime=[1.0, 1.4],
                   speed=[560, 820], direction=90, spread=35, offset=[0, -80], startRotation=[0, 360], spin=[-360, 360],
                   size=[[0, 30], [0.2, 46], [0.85, 40], [1, 0]], sizeRandom=[0.7, 1.2], gravity=[0, -900], drag=0.6),
            system("confetti_red", "particle_confetti", maxParticles=60, rate=30, lifetime=[1.0, 1.4], speed=[40, 120],
                   direction=270, spread=40, shape={"type": "line", "length": 1000}, offset=[0, 440], startRotation=[0, 360],
                   spin=[-400, 400], size=[[0, 22], [1, 20]], color=[[0, "#ff5a4a", 1], [0.85, "#ff5a4a", 1], [1, "#ff5a4a", 0]],
                   gravity=[0, -260], drag=0.8),
            system("confetti_blue", "particle_confetti", maxParticles=60, rate=30, lifetime=[1.0, 1.4], speed=[40, 120],
                   direction=270, spread=40, shape={"type": "line", "length": 1000}, offset=[0, 460], startRotation=[0, 360],
                   spin=[-400, 400], size=[[0, 22], [1, 20]], color=[[0, "#4fb8ff", 1], [0.85, "#4fb8ff", 1], [1, "#4fb8ff", 0]],
                   gravity=[0, -260], drag=0.8),
            system("confetti_gold", "particle_confetti", maxParticles=60, rate=30, lifetime=[1.0, 1.4], speed=[40, 120],
                   direction=270, spread=40, shape={"type": "line", "length": 1000}, offset=[0, 480], startRotation=[0, 360],
                   spin=[-400, 400], size=[[0, 22], [1, 20]], color=[[0, "#ffd23f", 1], [0.85, "#ffd23f", 1], [1, "#ffd23f", 0]],
                   gravity=[0, -260], drag=0.8)]
    return effect("perfect_clear", 1.5, False, out)


def stage_sparkle():
    # A few twinkles around an all-stars stage button (180 px), looping.
    return effect("stage_sparkle", 1.2, True, [
        system("twinkle", "particle_spark", blend="add", maxParticles=12, rate=4, lifetime=[0.5, 0.8],
               shape={"type": "box", "size": [170, 170]}, startRotation=[0, 90], spin=[-60, 60],
               size=[[0, 0], [0.4, 30], [1, 0]], sizeRandom=[0.6, 1.1], color=[[0, "#ffffff", 1], [1, "#fff06a", 1]]),
        system("glint", "particle_glow", blend="add", maxParticles=6, rate=1.5, lifetime=[0.6, 0.9],
               shape={"type": "box", "size": [150, 150]}, size=[[0, 0], [0.5, 50], [1, 0]],
               color=[[0, "#fff6b0", 0.7], [1, "#ffd23f", 0]]),
    ], prewarm=True)


def result_star_burst():
    # Played as each earned fireman lands on the result popup (200 px star).
    return effect("result_star_burst", 0.8, False, [
        system("ring", "star_burst", blend="add", bursts=[[0, 1]], lifetime=[0.4, 0.4], size=[[0, 140], [1, 380]],
               color=[[0, "#fff06a", 1], [1, "#ffffff", 0]]),
        system("stars", "particle_star", bursts=[[0, 10]], lifetime=[0.6, 0.9], speed=[260, 400], spread=180,
               startRotation=[0, 360], spin=[-300, 300], size=[[0, 40], [0.7, 30], [1, 0]], gravity=[0, -400], drag=2),
        system("sparks", "particle_spark", blend="add", bursts=[[0, 16]], lifetime=[0.3, 0.6], speed=[160, 320],
               spread=180, size=[[0, 30], [1, 0]], color=[[0, "#ffffff", 1], [1, "#ffd23f", 0]], drag=1.5),
    ])


def build(w, repo):
    d = os.path.join(repo, "resources", "Effects")
    os.makedirs(d, exist_ok=True)
    for e in all_effects():
        with open(os.path.join(d, e["name"] + ".json"), "w") as f:
            json.dump(e, f, indent=1)
            f.write("\n")
