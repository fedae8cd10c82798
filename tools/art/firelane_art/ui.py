"""The UI atlas: popup frames and headings, buttons and their icons, badges, switches, plates, the
ready banner and start badge, the result popup's heading art and large firemen, the star faces."""
import math
from .svg import OUTLINE, g, path, rect, circle, ellipse, poly, el, lin_grad, rad_grad, mix
from .uikit import (O, O4, O3, OW, RED, RED_D, RED_L, ORANGE, ORANGE_L, GOLD, GOLD_D, GOLD_L, BLUE, BLUE_D, BLUE_L,
                    SLATE, SLATE_D, SLATE_L, GREEN, GREEN_D, GREEN_L, CREAM, CREAM_D, NAVY, raised, glyph, filled,
                    star, star_points, sparkle, firework, fireman_face)

A = "UI"


# ---------------------------------------------------------------- popups

def popup_frame():
    w, h = 900, 700
    defs, rim = raised("pf", 10, 10, w - 20, h - 20, 56, RED_L, RED, base=RED_D, depth=12, gloss=False)
    b = [rim,
         rect(44, 20, w - 88, 16, rx=8, fill="#ffffff", fill_opacity=0.35),
         rect(36, 44, w - 72, h - 92, rx=36, fill=CREAM_D, **O4),
         rect(36, 50, w - 72, h - 98, rx=36, fill=CREAM),
         rect(36, 44, w - 72, h - 92, rx=36, fill="none", **O4)]
    return w, h, defs, "".join(b), "96,110,96,110"


def ribbon(uid, w, h, face, face2, tail, trim, band_y, band_h, tail_w, tail_drop):
    """A horizontal ribbon with folded tails behind both ends; the middle is flat so it stretches."""
    ty, th = band_y + tail_drop, band_h
    lt = [(2, ty), (tail_w + 24, ty), (tail_w + 24, ty + th), (2, ty + th), (tail_w * 0.45, ty + th / 2)]
    rt = [(w - x, y) for x, y in lt]
    fold_l = [(tail_w, band_y + band_h), (tail_w + 24, band_y + band_h), (tail_w + 24, ty + th - 0)]
    fold_r = [(w - x, y) for x, y in fold_l]
    defs = lin_grad(f"{uid}_f", [(0, face), (1, face2)])
    b = [poly(lt, fill=tail, **O), poly(rt, fill=tail, **O),
         poly(fold_l, fill=mix(tail, "#000000", 0.35), **O4), poly(fold_r, fill=mix(tail, "#000000", 0.35), **O4),
         rect(tail_w, band_y, w - 2 * tail_w, band_h, rx=14, fill=f"url(#{uid}_f)", **O),
         rect(tail_w + 10, band_y + 9, w - 2 * tail_w - 20, 7, rx=3.5, fill=trim),
         rect(tail_w + 10, band_y + band_h - 16, w - 2 * tail_w - 20, 7, rx=3.5, fill=trim),
         rect(tail_w + 24, band_y + 20, w - 2 * tail_w - 48, band_h * 0.16, rx=band_h * 0.08, fill="#ffffff", fill_opacity=0.28)]
    return defs, "".join(b)


def popup_title_plate():
    w, h = 640, 120
    defs, body = ribbon("ptp", w, h, RED_L, RED, RED_D, GOLD, 8, 88, 84, 22)
    return w, h, defs, body, "130,40,130,40"


def result_frame(perfect):
    w, h = 800, 260
    uid = "rfp" if perfect else "rfc"
    cx = w / 2
    defs = ""
    b = []
    if perfect:
        defs += rad_grad(f"{uid}_glow", [(0, "#fff6b0", 0.95), (0.55, GOLD, 0.45), (1, GOLD, 0)])
        b.append(ellipse(cx, 140, 380, 120, fill=f"url(#{uid}_glow)"))
        rays = ""
        for i in range(15):
            a = math.radians(190 + i * 160 / 14)
            x1, y1 = cx + 90 * math.cos(a), 150 + 60 * math.sin(a)
            x2, y2 = cx + 390 * math.cos(a - 0.05), 150 + 145 * math.sin(a - 0.05)
            x3, y3 = cx + 390 * math.cos(a + 0.05), 150 + 145 * math.sin(a + 0.05)
            rays += poly([(x1, y1), (x2, y2), (x3, y3)], fill="#fff1a8", fill_opacity=0.45)
        b.append(rays)
        b += [firework(112, 70, 58, "#ff6f91", sw=8), firework(690, 62, 52, BLUE_L, sw=8),
              firework(250, 36, 30, "#7dea5a", n=10, sw=6), firework(560, 34, 32, "#ffffff", n=10, sw=6)]
        b += [sparkle(180, 140, 16), sparkle(626, 140, 18), sparkle(330, 80, 12), sparkle(470, 70, 14, GOLD_L)]
        face, face2, tail, trim = "#ffe680", "#f5b21c", GOLD_D, "#ffffff"
    else:
        b += [sparkle(150, 86, 18, "#ffffff", 0.9), sparkle(650, 80, 16, "#ffffff", 0.9), sparkle(250, 50, 10, GOLD_L),
              sparkle(560, 46, 12, GOLD_L)]
        face, face2, tail, trim = ORANGE_L, RED, RED_D, GOLD
    # The heading ribbon: flat middle for the keyed label, arched a little.
    band_y, band_h, tw = 100, 100, 110
    top = f"M{tw},{band_y + 14} Q{cx},{band_y - 22} {w - tw},{band_y + 14}"
    bot = f"L{w - tw},{band_y + band_h} Q{cx},{band_y + band_h - 36} {tw},{band_y + band_h} Z"
    defs += lin_grad(f"{uid}_f", [(0, face), (1, face2)])
    lt = [(10, band_y + 40), (tw + 30, band_y + 34), (tw + 30, band_y + band_h + 30), (10, band_y + band_h + 36), (50, band_y + 88)]
    rt = [(w - x, y) for x, y in lt]
    b += [poly(lt, fill=tail, **O), poly(rt, fill=tail, **O),
          poly([(tw, band_y + band_h), (tw + 30, band_y + band_h + 30), (tw + 30, band_y + band_h - 4)], fill=mix(tail, "#000000", 0.35), **O4),
          poly([(w - tw, band_y + band_h), (w - tw - 30, band_y + band_h + 30), (w - tw - 30, band_y + band_h - 4)], fill=mix(tail, "#000000", 0.35), **O4),
          path(top + " " + bot, fill=f"url(#{uid}_f)", **O),
          path(f"M{tw + 16},{band_y + 24} Q{cx},{band_y - 8} {w - tw - 16},{band_y + 24}", fill="none", stroke=trim,
               stroke_width=6, stroke_linecap="round"),
          path(f"M{tw + 16},{band_y + band_h - 12} Q{cx},{band_y + band_h - 44} {w - tw - 16},{band_y + band_h - 12}", fill="none",
               stroke=trim, stroke_width=6, stroke_linecap="round")]
    if perfect:
        b += [star(tw + 4, band_y + 58, 30), star(w - tw - 4, band_y + 58, 30)]
    else:
        b += [circle(tw + 4, band_y + 58, 18, fill=GOLD, **O4), circle(w - tw - 4, band_y + 58, 18, fill=GOLD, **O4)]
    return w, h, defs, "".join(b), None


def result_star(n):
    w = h = 200
    uid = f"rs{n}"
    defs = (lin_grad(f"{uid}_f", [(0, "#ffe680"), (1, "#f5a91c")]) +
            rad_grad(f"{uid}_d", [(0, "#fff6d6"), (1, "#ffd86b")]))
    b = [poly(star_points(100, 108, 94, 58), fill=GOLD_D, **O),
         poly(star_points(100, 102, 94, 58), fill=f"url(#{uid}_f)", **O),
         poly(star_points(86, 80, 30, 13), fill="#ffffff", fill_opacity=0.45),
         circle(100, 108, 52, fill=f"url(#{uid}_d)", **O4),
         fireman_face(n - 1, 100, 112, 1.22)]
    return w, h, defs, "".join(b), None


# ---------------------------------------------------------------- buttons and icons

def button(uid, face, face2, base):
    w, h = 360, 130
    defs, body = raised(uid, 6, 6, w - 12, h - 12, 46, face, face2, base=base, depth=12)
    return w, h, defs, body, "64,44,64,56"


def btn_round():
    w = h = 140
    defs = lin_grad("br_f", [(0, "#6cc0ff"), (1, BLUE)])
    b = [circle(70, 76, 62, fill=BLUE_D, **O), circle(70, 68, 62, fill="url(#br_f)", **O),
         ellipse(56, 34, 30, 14, fill="#ffffff", fill_opacity=0.35)]
    return w, h, defs, "".join(b), None


def gear(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90)
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"


def arc_arrow(cx, cy, r, a0, a1):
    """Points of a circular arrow from a0 to a1 (degrees, clockwise on screen)."""
    p = lambda a: (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
    (x0, y0), (x1, y1) = p(a0), p(a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{x0:.1f},{y0:.1f} A{r},{r} 0 {large},1 {x1:.1f},{y1:.1f}", (x1, y1)


def icon(name):
    w = h = 96
    if name == "back":
        b = glyph("M70,48 H28 M46,28 L26,48 L46,68", 24, 13)
    elif name == "next":
        b = glyph("M26,48 H68 M50,28 L70,48 L50,68", 24, 13)
    elif name == "play":
        b = filled("M34,22 Q30,20 30,26 V70 Q30,76 34,74 L74,52 Q78,48 74,44 Z", sw=6)
    elif name == "pause":
        b = rect(26, 22, 16, 52, rx=5, fill="#ffffff", stroke=OUTLINE, stroke_width=6) + \
            rect(54, 22, 16, 52, rx=5, fill="#ffffff", stroke=OUTLINE, stroke_width=6)
    elif name == "close":
        b = glyph("M30,30 L66,66 M66,30 L30,66", 24, 13)
    elif name == "undo":
        b = glyph("M28,40 H56 A17,17 0 0,1 56,74 H42 M42,26 L28,40 L42,54", 22, 12)
    elif name == "restart":
        d, (ex, ey) = arc_arrow(48, 50, 24, -60, 220)
        b = glyph(d + f" M{ex - 14:.1f},{ey - 2:.1f} L{ex:.1f},{ey:.1f} L{ex + 3:.1f},{ey - 15:.1f}", 20, 11)
    elif name == "hint":
        bulb = "M48,14 A24,24 0 0,1 62,58 V66 H34 V58 A24,24 0 0,1 48,14 Z"
        b = (filled(bulb, sw=6) + rect(36, 66, 24, 14, rx=5, fill="#c9ccd6", stroke=OUTLINE, stroke_width=5) +
             path("M38,72 H58", stroke=OUTLINE, stroke_width=3) +
             path("M40,30 Q42,24 48,24", fill="none", stroke=GOLD, stroke_width=5, stroke_linecap="round") +
             path("M48,44 V58 M42,50 L48,44 L54,50", fill="none", stroke=GOLD_D, stroke_width=4, stroke_linecap="round",
                  stroke_linejoin="round") +
             glyph("M10,24 L16,28 M86,24 L80,28 M8,48 H14 M88,48 H82", 12, 6))
    elif name == "swap":
        b = glyph("M24,34 H68 M54,20 L68,34 L54,48 M72,62 H28 M42,48 L28,62 L42,76", 20, 11)
    elif name == "settings":
        d = gear(48, 48, 38, 30, 8)
        b = (path(d, fill="#ffffff", stroke=OUTLINE, stroke_width=6, stroke_linejoin="round") +
             circle(48, 48, 12, fill=BLUE, stroke=OUTLINE, stroke_width=5))
    elif name == "home":
        d = "M48,16 L82,46 Q84,50 80,50 H74 V78 Q74,80 72,80 H24 Q22,80 22,78 V50 H16 Q12,50 14,46 Z"
        b = filled(d, sw=6) + rect(40, 56, 16, 24, rx=3, fill=BLUE, stroke=OUTLINE, stroke_width=4)
    elif name == "sound":
        d = "M16,38 H30 L50,20 V76 L30,58 H16 Z"
        b = filled(d, sw=6) + glyph("M62,36 Q70,48 62,60 M72,26 Q86,48 72,70", 16, 8)
    elif name == "vibration":
        b = (rect(32, 16, 32, 64, rx=8, fill="#ffffff", stroke=OUTLINE, stroke_width=6) +
             rect(38, 26, 20, 38, rx=3, fill=BLUE, stroke=OUTLINE, stroke_width=3) + circle(48, 72, 3, fill=OUTLINE) +
             glyph("M22,30 L14,38 L22,46 L14,54 L22,62 M74,30 L82,38 L74,46 L82,54 L74,62", 12, 6))
    else:
        raise ValueError(name)
    return w, h, "", b, None


def icon_lock():
    w = h = 72
    defs = lin_grad("lk_f", [(0, "#ffe680"), (1, "#f0a81c")])
    b = (glyph("M22,36 V24 A14,14 0 0,1 50,24 V36", 16, 8, col="#c9ccd6") +
         rect(12, 32, 48, 36, rx=8, fill=GOLD_D, **O4) + rect(12, 30, 48, 34, rx=8, fill="url(#lk_f)", **O4) +
         rect(18, 35, 36, 6, rx=3, fill="#ffffff", fill_opacity=0.45) +
         circle(36, 46, 6, fill=OUTLINE) + rect(33, 48, 6, 10, rx=2, fill=OUTLINE))
    return w, h, defs, b, None


def badge_count():
    w = h = 64
    b = (circle(32, 34, 28, fill=RED_D, **O4) + circle(32, 32, 28, fill=RED, **O4) +
         circle(32, 32, 22, fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.6) +
         ellipse(26, 18, 10, 5, fill="#ffffff", fill_opacity=0.35))
    return w, h, "", b, None


def badge_video():
    w, h = 72, 64
    col, dark = "#7a5ae0", "#4b33a0"
    b = [rect(4, 8, 64, 52, rx=12, fill=dark, **O4), rect(4, 4, 64, 52, rx=12, fill=col, **O4)]
    for x in range(12, 64, 12):   # film perforations
        b += [rect(x, 9, 6, 6, rx=1.5, fill="#ffffff", fill_opacity=0.8), rect(x, 45, 6, 6, rx=1.5, fill="#ffffff", fill_opacity=0.8)]
    b.append(filled("M28,19 Q26,18 26,21 V41 Q26,44 28,43 L46,32 Q48,30 46,29 Z", sw=3.5))
    return w, h, "", "".join(b), None


def switch(on):
    w, h = 200, 96
    uid = "swon" if on else "swoff"
    face, face2, base = (GREEN_L, GREEN, GREEN_D) if on else ("#a3abbd", "#7f889c", "#4e566a")
    defs, track = raised(uid, 6, 10, w - 12, 80, 36, face, face2, base=base, depth=8, gloss=False)
    kx = 146 if on else 54
    b = [track,
         circle(kx, 48, 32, fill="#000000", fill_opacity=0.2),
         circle(kx, 44, 32, fill="#ffffff", **O), ellipse(kx - 8, 32, 14, 7, fill="#e8ecf4")]
    if on:
        b.append(glyph("M38,44 L50,56 L70,34", 14, 8))
    else:
        b.append(circle(146, 44, 13, fill="none", stroke=OUTLINE, stroke_width=12) + circle(146, 44, 13, fill="none", stroke="#e8ecf4", stroke_width=6))
    return w, h, defs, "".join(b), None


def dark_plate(w, h, rx, border):
    b = (rect(4, 8, w - 8, h - 10, rx=rx, fill="#000000", fill_opacity=0.25) +
         rect(4, 4, w - 8, h - 10, rx=rx, fill=NAVY, fill_opacity=0.82, **O) +
         rect(12, 11, w - 24, h - 24, rx=rx - 8, fill="none", stroke="#ffffff", stroke_opacity=0.22, stroke_width=3))
    return w, h, "", b, border


def banner_backdrop():
    # The strip the bottom banner sits on: dark, so the ad stands apart from the game, with a
    # faint diagonal weave and a light rim so it reads as part of the screen, not a letterbox.
    w, h = 1080, 170
    stripes = "".join(path(f"M{x},{h} L{x + h},0 L{x + h + 18},0 L{x + 18},{h} Z", fill="#ffffff", fill_opacity=0.05)
                      for x in range(-h, w, 44))
    b = (rect(0, 0, w, h, fill="#1d1826") + stripes +
         rect(0, 0, w, 7, fill="#f4c74a", fill_opacity=0.85) + rect(0, 7, w, 4, fill="#000000", fill_opacity=0.35))
    return w, h, "", b, None


# ---------------------------------------------------------------- ready animation

def ready_banner():
    w, h = 1000, 220
    defs, body = ribbon("rb", w, h, "#ff6a4a", RED_D, mix(RED_D, "#000000", 0.15), GOLD, 28, 150, 130, 30)
    return w, h, defs, body, "170,60,170,60"


def start_badge(full):
    w, h = 420, 140
    if full:
        defs, body = raised("sb", 6, 6, w - 12, h - 12, 54, "#ffe680", "#ff9a1f", base=GOLD_D, depth=12)
        body += sparkle(60, 40, 12) + sparkle(364, 96, 10)
    else:
        defs = ""
        body = (rect(6, 18, w - 12, h - 24, rx=54, fill="#000000", fill_opacity=0.25) +
                rect(6, 6, w - 12, h - 18, rx=54, fill=NAVY, fill_opacity=0.78, **O) +
                rect(18, 16, w - 36, h - 38, rx=44, fill="none", stroke="#ffffff", stroke_opacity=0.25, stroke_width=3,
                     stroke_dasharray="14,10"))
    return w, h, defs, body, None


# ---------------------------------------------------------------- writing

ICONS = ["back", "settings", "undo", "hint", "swap", "restart", "close", "play", "pause", "next", "home"]


def sprites():
    out = {
        "popup_frame": popup_frame(),
        "popup_title_plate": popup_title_plate(),
        "popup_dim": (16, 16, "", rect(0, 0, 16, 16, fill="#ffffff"), None),
        "popup_result_frame_perfect": result_frame(True),
        "popup_result_frame_clear": result_frame(False),
        "btn_primary": button("bp", ORANGE, RED, RED_D),
        "btn_secondary": button("bs", "#9dc0e4", "#5f86b4", "#344f78"),
        "btn_round": btn_round(),
        "badge_count": badge_count(),
        "badge_video": badge_video(),
        "switch_on": switch(True),
        "switch_off": switch(False),
        "icon_sound": icon("sound"),
        "icon_vibration": icon("vibration"),
        "icon_lock": icon_lock(),
        "hud_plate": dark_plate(600, 110, 40, "52,44,52,48"),
        "ui_plate": dark_plate(300, 90, 32, "42,36,42,40"),
        "ready_banner": ready_banner(),
        "banner_backdrop": banner_backdrop(),
        "start_badge": start_badge(True),
        "start_badge_bg": start_badge(False),
    }
    for n in ICONS:
        out[f"icon_{n}"] = icon(n)
    for n in (1, 2, 3):
        out[f"result_star_{n}"] = result_star(n)
    return out


def build(w, repo):
    for name, (sw, sh, defs, body, border) in sprites().items():
        w.sprite(A, name, sw, sh, body, defs, border)
