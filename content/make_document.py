#!/usr/bin/env python3
"""Writes the game's timeline document to standard output.

    python3 content/make_document.py > content/plosko.json

The screens, the placements and the symbols come first; the pictures are drawn by the
functions whose names start with draw_, each of which builds one picture out of shape layers
and text fields. The checks at the end refuse to print a document whose named objects, depths
or target paths are wrong.
"""

import json
import math
import sys

STAGE_W, STAGE_H = 320, 480
FRAME_RATE = 6
FRAME_COUNT = 668
BACKGROUND = "#016e9b"

LABELS = [
    (1, "Menu"),
    (7, "Credit"),
    (13, "Free Mode"),
    (22, "Game Over"),
    (35, "Level 1"),
    (305, "Level 2"),
    (465, "Level 3"),
    (543, "Level 4"),
    (608, "Level 5"),
    (660, "You Win!"),
]

BABY_KRUFFY_ID = 1
ARIAL_BLACK_ID = 2
BACK_BUTTON_ID = 17
RESERVED_IDS = {BABY_KRUFFY_ID, ARIAL_BLACK_ID, BACK_BUTTON_ID}

SYMBOL_CLASSES = [
    (0, "Plosko_fla.MainTimeline", 1),
    (BABY_KRUFFY_ID, "Plosko_fla.Font_21", 1),
    (ARIAL_BLACK_ID, "Plosko_fla.Font_20", 1),
    (BACK_BUTTON_ID, "Plosko_fla.back_4", 7),
]

# The styled texts that the game registers at run time, by placeholder: the frames on which
# each exists, where its placeholder stands, its paragraphs and whether it uses the embedded
# fonts. The document holds only the placeholders and the glyphs of the embedded font.
TEXTS = [
    ("__id0_", (7, 12), (387.8, 115.85),
     ["Creater: Qor.", "Designer: Qor.", "Programmer: Qor.", " "], True),
    ("__id2_", (7, 12), (40.9, 259.25), ["C   R"], False),
    ("__id4_", (22, 34), (11, 129), ["Game", "Over!"], True),
    ("__id6_", (35, 46), (109, 158), ["Level", "1"], True),
    ("__id8_", (47, 659), (35.65, 462.1), ["Strikes:"], True),
    ("__id10_", (305, 316), (109, 158), ["Level", "2"], True),
    ("__id12_", (465, 476), (109, 158), ["Level", "3"], True),
    ("__id14_", (543, 554), (111.9, 182.8), ["Level", "4"], True),
    ("__id16_", (608, 619), (111.9, 182.8), ["Level", "5"], True),
    ("__id18_", (660, 668), (11, 112.9), ["You", "Win!"], True),
]

# Free mode's targets, row by row.
FREE_MODE_TARGETS = [
    (47.7, 136.65), (124.85, 135.6), (203.7, 135.6), (279.75, 136.65),
    (44.7, 213.6), (121.85, 212.55), (200.7, 212.55), (276.75, 213.6),
    (44.7, 288.25), (121.85, 287.2), (200.7, 287.2), (276.75, 288.25),
    (44.7, 359.95), (121.85, 358.9), (200.7, 358.9), (276.75, 359.95),
    (44.7, 433.1), (121.85, 432.05), (200.7, 432.05), (276.75, 433.1),
]

# Per level: title frames, first play frame, end frame, last frame, the targets' total
# displacement over the play frames and their start positions below the stage.
LEVELS = [
    dict(title=(35, 46), start=47, end=301, last=304, by=(21.95, -1927), targets=[
        (39, 524.4), (113.95, 619.4), (176.95, 710.4), (258.95, 820.4), (211.95, 909.4),
        (214.95, 1037.4), (161.95, 1125.4), (262.95, 1212.4), (150.95, 1302.4),
        (223.95, 1407.4), (170.95, 1508.4), (117.95, 1596.4), (218.95, 1683.4),
        (106.95, 1773.4), (179.95, 1898.4)]),
    dict(title=(305, 316), start=317, end=462, last=464, by=(5.35, -1915.5), targets=[
        (39, 517.15), (179.95, 575.65), (109.95, 684.2), (117.95, 786.85), (262.95, 864.15),
        (187.95, 961.45), (235, 1090.4), (144.65, 1168.65), (218.95, 1261.55),
        (223.95, 1368), (223.95, 1467.55), (117.95, 1589.15), (178.05, 1676.15),
        (236.95, 1772), (179.95, 1891.15)]),
    dict(title=(465, 476), start=477, end=540, last=542, by=(-31.6, -1526.8), targets=[
        (156.6, 523.4), (113.95, 647.6), (166.15, 735.35), (53.8, 839.75), (131.25, 931.8),
        (187.3, 1044.05), (53.8, 997.3), (61.25, 1094.5), (146.5, 1188.85), (253.65, 1188.85),
        (151.9, 1283.9), (300.5, 1283.9), (246.75, 1366.85), (156.6, 1461.2),
        (257.3, 1505.8)]),
    dict(title=(543, 554), start=555, end=603, last=607, by=(-7.2, -1880.55), targets=[
        (58.4, 521.45), (209.2, 558.05), (157.75, 659.2), (227.75, 786.65), (102.25, 865.55),
        (193.6, 912.05), (271.9, 1007.05), (149.9, 1083.8), (244.5, 1233.6), (154.2, 1357.8),
        (139.2, 1505.45), (208.9, 1593.45), (144.8, 1680.45), (97.1, 1776.3),
        (235.9, 1882.3)]),
    dict(title=(608, 619), start=620, end=657, last=659, by=(-10.2, -1658.65), targets=[
        (58.3, 521.5), (224.1, 521.5), (157.65, 659.25), (74.7, 750.15), (209.1, 832),
        (84.1, 920.85), (162.7, 982.25), (218.45, 1083.85), (92.7, 1129.9), (187.7, 1217.6),
        (97, 1295.15), (97, 1424.05), (275.35, 1465.75), (227.65, 1561.6),
        (121.85, 1664.65)]),
]

TARGET_SIZE = 70

# The count field beside the caption "Strikes:", and the empty field that stands in its place
# on the end frames of levels 3 to 5: box (left, top, right, bottom), glow strength, frames.
COUNT_FIELDS = [
    ("CS", (73.05, 450.2, 108.15, 475.35), 1.58984375, [(47, 539), (543, 602), (608, 656)]),
    ("SC", (74.25, 454.85, 102, 480), 1.30859375, [(540, 542), (603, 607), (657, 659)]),
]

MENU_BUTTONS = [
    ("button_3", (160, 161), "Play!"),
    ("Free_Mode", (160, 283), "Free Mode"),
    ("Credit", (160, 405), "Credit"),
]
MENU_FRAMES = (1, 6)

BACK_BUTTONS = [
    ("back_c", (153.95, 482.85), (7, 12)),
    ("back_go", (149.5, 477.5), (22, 34)),
    ("back_yw", (149.5, 477.5), (660, 668)),
]
BACK_LABEL_AT = (-104.5, -128.05)
BACK_HIT_BOX = (-106.5, -130.05, 106.5, 133.05)
BACK_GLOW_STRENGTH = 3.1484375

TITLE_FRAMES = [(1, 6), (13, 21), (22, 34)] + [lv["title"] for lv in LEVELS] + [(660, 668)]
CREDITS_FRAMES = (7, 12)
FREE_MODE_FRAMES = (13, 21)

# Depths on the main timeline, bottom to top.
DEPTH_BACKDROP = 1  # the title picture, the credits' line drawing
DEPTH_MENU_BUTTONS = 2  # 2, 3, 4
DEPTH_TARGETS = 10  # 10 to 29
DEPTH_COUNT_FIELD = 40
DEPTH_PLACEHOLDERS = 50  # 50 to 59, one per text
DEPTH_BACK_BUTTON = 70


def num(x):
    """A number as the document writes it: whole numbers without a fraction, others without
    the noise of binary arithmetic."""
    r = round(x, 6)
    return int(r) if r == int(r) else r


def twips(x):
    """x rounded to the 1/20-pixel grid, half up."""
    return math.floor(x * 20 + 0.5) / 20


def solid(color, alpha=1):
    return {"color": color} if alpha == 1 else {"color": color, "alpha": alpha}


def linear(x0, y0, x1, y1, stops):
    return {"linear": [num(x0), num(y0), num(x1), num(y1)], "stops": stops}


def radial(cx, cy, r, stops, focus=None):
    paint = {"radial": [num(cx), num(cy), num(r)], "stops": stops}
    if focus is not None:
        paint["focus"] = [num(focus[0]), num(focus[1])]
    return paint


def rect(x, y, w, h, radius=0, **paint):
    layer = {"rect": [num(x), num(y), num(w), num(h)]}
    if radius:
        layer["radius"] = num(radius)
    layer.update(paint)
    return layer


def ellipse(cx, cy, rx, ry, **paint):
    return {"ellipse": [num(cx), num(cy), num(rx), num(ry)], **paint}


def path(d, **paint):
    return {"path": d, **paint}


def polygon(points):
    head, *rest = points
    return "M{} {} ".format(num(head[0]), num(head[1])) + " ".join(
        "L{} {}".format(num(x), num(y)) for x, y in rest) + " Z"


def glow(strength, color="#000000", alpha=1, blur=5, quality=3):
    return {"type": "glow", "color": color, "alpha": alpha, "blurX": blur, "blurY": blur,
            "strength": strength, "quality": quality, "inner": False, "knockout": False}


def place(character, depth, frames=None, at=None, name=None, filters=None, motion=None):
    p = {"character": character, "depth": depth}
    if name is not None:
        p["name"] = name
    if frames is not None:
        p["frames"] = [frames[0], frames[1]]
    if at is not None and (at[0], at[1]) != (0, 0):
        p["at"] = [num(at[0]), num(at[1])]
    if filters:
        p["filters"] = filters
    if motion is not None:
        p["motion"] = {"by": [num(motion[0]), num(motion[1])]}
    return p


class Document:
    def __init__(self):
        self.characters = {}
        self.timeline = []
        self._next_id = 1

    def add(self, character, char_id=None):
        if char_id is None:
            while self._next_id in self.characters or self._next_id in RESERVED_IDS:
                self._next_id += 1
            char_id = self._next_id
        assert char_id not in self.characters, char_id
        self.characters[char_id] = {"id": char_id, **character}
        return char_id

    def shape(self, layers):
        return self.add({"type": "shape", "layers": layers})

    def sprite(self, placements):
        return self.add({"type": "sprite", "frameCount": 1, "timeline": placements})

    def text(self, bounds, font, size, color, align="center", text=""):
        return self.add({
            "type": "text", "bounds": [num(v) for v in bounds], "font": font, "size": size,
            "color": color, "align": align, "text": text, "multiline": False,
            "wordWrap": False, "selectable": False, "editable": False, "embedFonts": False,
            "bold": False, "italic": False})

    def button(self, up, hit, over=None, down=None):
        return self.add({"type": "button", "up": up, "over": over or up, "down": down or up,
                         "hit": hit})

    def place(self, *args, **kwargs):
        self.timeline.append(place(*args, **kwargs))

    def to_json(self):
        return {
            "version": 1,
            "stage": {"width": STAGE_W, "height": STAGE_H},
            "frameRate": FRAME_RATE,
            "frameCount": FRAME_COUNT,
            "background": BACKGROUND,
            "scenes": [{"name": "Scene 1", "firstFrame": 1}],
            "labels": [{"frame": f, "name": n} for f, n in LABELS],
            "characters": [self.characters[i] for i in sorted(self.characters)],
            "symbolClasses": [{"character": c, "class": k, "frame": f}
                              for c, k, f in SYMBOL_CLASSES],
            "timeline": sorted(self.timeline,
                               key=lambda p: (p["frames"][0], p["depth"], p["frames"][1])),
        }


INK = "#0a3550"  # the deep blue of shadows and outlines
CREAM = "#fff6dc"


def label_text(doc, word, box, size, face, shadow, shadow_offset=(0, 3)):
    """A centred word in "Baby Kruffy" with a soft-coloured copy beneath it; returns the two
    placements of a picture's sprite."""
    x, y, w, h = box
    under = doc.text((x, y, w, h), "Baby Kruffy", size, shadow, text=word)
    over = doc.text((x, y, w, h), "Baby Kruffy", size, face, text=word)
    return [place(under, 0, at=shadow_offset), place(over, 0)]


def stack(placements):
    """Numbers the depths of a sprite's placements from the bottom up."""
    for depth, p in enumerate(placements, start=1):
        p["depth"] = depth
    return placements


def draw_title(doc):
    """The game's name on a ribbon banner, 320 by 100 from the origin."""
    band = (20, 12, 280, 66)  # x, y, w, h
    bx, by, bw, bh = band
    tail_top, tail_bottom, tail_depth = 28, 94, 44
    ribbon_back = "#d9661a"
    fold = "#9c3f0b"
    layers = [
        # a shade across the top of the stage that sets the banner off
        rect(0, 0, STAGE_W, 100, fill=linear(0, 0, 0, 100, [[0, INK, 0.35], [1, INK, 0]])),
        # the tails behind the band, notched at their ends
        path(polygon([(0, tail_top), (tail_depth, tail_top), (tail_depth, tail_bottom),
                      (0, tail_bottom), (12, (tail_top + tail_bottom) / 2)]),
             fill=linear(0, tail_top, 0, tail_bottom,
                         [[0, "#f08a2c"], [1, ribbon_back]])),
        path(polygon([(STAGE_W, tail_top), (STAGE_W - tail_depth, tail_top),
                      (STAGE_W - tail_depth, tail_bottom), (STAGE_W, tail_bottom),
                      (STAGE_W - 12, (tail_top + tail_bottom) / 2)]),
             fill=linear(0, tail_top, 0, tail_bottom,
                         [[0, "#f08a2c"], [1, ribbon_back]])),
        # where the band folds back into the tails
        path(polygon([(bx, by + bh), (tail_depth, by + bh), (tail_depth, tail_bottom)]),
             fill=solid(fold)),
        path(polygon([(bx + bw, by + bh), (STAGE_W - tail_depth, by + bh),
                      (STAGE_W - tail_depth, tail_bottom)]), fill=solid(fold)),
        # a shadow under the band, then the band with its gloss and a fine inner line
        rect(bx, by + 4, bw, bh, 10, fill=solid(INK, 0.35)),
        rect(bx, by, bw, bh, 10, fill=linear(0, by, 0, by + bh, [
            [0, "#ffe27a"], [0.5, "#ffbe3b"], [1, "#f7901e"]])),
        rect(bx + 4, by + 3, bw - 8, bh / 2 - 3, 8, fill=linear(0, by, 0, by + bh / 2, [
            [0, "#ffffff", 0.55], [1, "#ffffff", 0.05]])),
        rect(bx + 3.5, by + 3.5, bw - 7, bh - 7, 7,
             stroke=solid("#fff3c4", 0.8), width=1.2),
        rect(bx, by, bw, bh, 10, stroke=solid("#b8540f"), width=1.5),
    ]
    banner = doc.shape(layers)
    words = label_text(doc, "Plosko", (bx, 6, bw, 76), 58, "#ffffff", "#b8540f")
    return doc.sprite(stack([place(banner, 0)] + words))


MENU_PLAQUE_COLOURS = {
    "Play!": ("#ffd166", "#f3722c", "#a8430f"),
    "Free Mode": ("#ff9ec4", "#e5487d", "#952350"),
    "Credit": ("#8ee6b0", "#22a36a", "#0f6541"),
}


def draw_plaque(doc, light, deep, edge):
    """A rounded glossy plaque that fills the 320 by 120 box centred on the origin: a soft
    socket, the plaque's body, its gloss and a bright rim. Beneath them an unpainted box, so that
    the whole picture, corners included, takes the pointer as the button's hit state."""
    return doc.shape([
        rect(-160, -60, 320, 120, fill=solid(INK, 0)),
        rect(-160, -60, 320, 120, 36, fill=linear(0, -60, 0, 60, [
            [0, INK, 0.05], [1, INK, 0.22]])),
        rect(-148, -48, 296, 96, 28, fill=solid(INK, 0.4)),
        rect(-148, -52, 296, 96, 28, fill=linear(0, -52, 0, 44, [
            [0, light], [0.55, deep], [1, edge]])),
        rect(-140, -47, 280, 40, 20, fill=linear(0, -47, 0, -7, [
            [0, "#ffffff", 0.6], [1, "#ffffff", 0.08]])),
        rect(-146.5, -50.5, 293, 93, 26.5, stroke=solid("#ffffff", 0.55), width=1.5),
        rect(-148, -52, 296, 96, 28, stroke=solid(edge), width=2),
    ])


def draw_menu_picture(doc, word):
    """One of the menu's 320 by 120 pictures, centred on the origin: a plaque with its word."""
    light, deep, edge = MENU_PLAQUE_COLOURS[word]
    plaque = draw_plaque(doc, light, deep, edge)
    words = label_text(doc, word, (-150, -44, 300, 80), 50, "#ffffff", edge)
    return doc.sprite(stack([place(plaque, 0)] + words))


def draw_target(doc):
    """A glossy translucent bubble filling the 70 by 70 square centred on the origin, with
    transparent corners."""
    r = TARGET_SIZE / 2
    return doc.shape([
        ellipse(0, 0, r, r, fill=radial(0, 0, r, [
            [0, "#fff4fb", 0.2], [0.55, "#ffc2e4", 0.32], [0.82, "#ff6fb9", 0.62],
            [1, "#b0176a", 0.92]], focus=(-9, -11))),
        ellipse(0, 0, r - 6, r - 6, stroke=solid("#ffffff", 0.18), width=1),
        ellipse(12, 15, 13, 8, fill=radial(12, 15, 13, [
            [0, "#ffffff", 0.45], [1, "#ffffff", 0]])),
        ellipse(-11, -14, 15, 10, fill=radial(-11, -14, 15, [
            [0, "#ffffff", 0.95], [0.5, "#ffffff", 0.5], [1, "#ffffff", 0]])),
        ellipse(-15, -18, 3.5, 2.5, fill=solid("#ffffff", 0.95)),
        ellipse(0, 0, r - 0.75, r - 0.75, stroke=solid("#ffe3f2", 0.85), width=1.5),
    ])


def draw_credits_lines(doc):
    """A few thin strokes framing the credits: a double frame with bowed corners, a swag across
    the top and a divider between the two texts."""
    line = solid(CREAM, 0.7)
    faint = solid(CREAM, 0.35)
    m, n = 8, 14  # outer and inner frame insets
    w, h = STAGE_W, STAGE_H
    cx = w / 2

    def diamond(x, y, s):
        return path(polygon([(x, y - s), (x + s, y), (x, y + s), (x - s, y)]),
                    fill=solid(CREAM, 0.8))

    def rule(y, half):
        return [
            path("M{} {} Q {} {} {} {}".format(num(cx - half), num(y), num(cx - half / 2),
                                                num(y - 6), num(cx - 10), num(y)),
                 stroke=line, width=1),
            path("M{} {} Q {} {} {} {}".format(num(cx + 10), num(y), num(cx + half / 2),
                                                num(y - 6), num(cx + half), num(y)),
                 stroke=line, width=1),
            diamond(cx, y, 4),
            ellipse(cx - half, y, 1.6, 1.6, fill=solid(CREAM, 0.8)),
            ellipse(cx + half, y, 1.6, 1.6, fill=solid(CREAM, 0.8)),
        ]

    corner_curls = []
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        ox = m if sx > 0 else w - m
        oy = m if sy > 0 else h - m
        corner_curls.append(path("M{} {} C {} {} {} {} {} {}".format(
            num(ox + sx * 28), num(oy + sy * 6),
            num(ox + sx * 12), num(oy + sy * 12),
            num(ox + sx * 12), num(oy + sy * 12),
            num(ox + sx * 6), num(oy + sy * 28)), stroke=line, width=1))
    return doc.shape(
        [rect(m, m, w - 2 * m, h - 2 * m, 14, stroke=line, width=1),
         rect(n, n, w - 2 * n, h - 2 * n, 9, stroke=faint, width=0.75)]
        + corner_curls
        + [path("M{} {} C {} {} {} {} {} {}".format(num(40), num(70), num(100), num(40),
                                                    num(220), num(40), num(280), num(70)),
                stroke=line, width=1),
           path("M{} {} C {} {} {} {} {} {}".format(num(62), num(80), num(120), num(58),
                                                    num(200), num(58), num(258), num(80)),
                stroke=faint, width=0.75),
           diamond(cx, 48, 5)]
        + rule(246, 110))


def add_fonts(doc):
    doc.add({"type": "font", "name": "Baby Kruffy", "glyphs": " "}, char_id=BABY_KRUFFY_ID)
    embedded = sorted({c for _, _, _, paragraphs, embeds in TEXTS if embeds
                       for c in "".join(paragraphs)})
    doc.add({"type": "font", "name": "Arial Black", "glyphs": "".join(embedded)},
            char_id=ARIAL_BLACK_ID)


def add_back_button(doc, placeholder):
    left, top, right, bottom = BACK_HIT_BOX
    hit = doc.shape([rect(left, top, right - left, bottom - top, fill=solid("#000000"))])
    label = [place(placeholder, 1, at=BACK_LABEL_AT, name="__id20_",
                   filters=[glow(BACK_GLOW_STRENGTH)])]
    doc.add({"type": "button", "up": label, "over": label, "down": label,
             "hit": [place(hit, 1)]}, char_id=BACK_BUTTON_ID)


def add_target_button(doc):
    half = TARGET_SIZE / 2
    bubble = draw_target(doc)
    square = doc.shape([rect(-half, -half, TARGET_SIZE, TARGET_SIZE, fill=solid("#000000"))])
    return doc.button(up=[place(bubble, 1)], hit=[place(square, 1)])


def level_end_position(start, by, steps):
    """Where a target stands one step past its last frame of play."""
    x = twips(start[0] + by[0] * (steps + 1) / steps)
    y = twips(start[1] + by[1] * (steps + 1) / steps)
    return num(x), num(y)


def build():
    doc = Document()
    add_fonts(doc)
    placeholder = doc.sprite([])
    add_back_button(doc, placeholder)
    target = add_target_button(doc)
    title = draw_title(doc)
    credits_lines = draw_credits_lines(doc)

    for frames in TITLE_FRAMES:
        doc.place(title, DEPTH_BACKDROP, frames)
    doc.place(credits_lines, DEPTH_BACKDROP, CREDITS_FRAMES)

    for i, (name, at, word) in enumerate(MENU_BUTTONS):
        # The one picture is every state, the hit state included.
        picture = draw_menu_picture(doc, word)
        button = doc.button(up=[place(picture, 1)], hit=[place(picture, 1)])
        doc.place(button, DEPTH_MENU_BUTTONS + i, MENU_FRAMES, at, name)

    for name, at, frames in BACK_BUTTONS:
        doc.place(BACK_BUTTON_ID, DEPTH_BACK_BUTTON, frames, at, name)

    for k, at in enumerate(FREE_MODE_TARGETS, start=1):
        doc.place(target, DEPTH_TARGETS + k - 1, FREE_MODE_FRAMES, at, f"p{k}")

    for n, level in enumerate(LEVELS, start=1):
        play = (level["start"], level["end"] - 1)
        steps = play[1] - play[0]
        for k, at in enumerate(level["targets"], start=1):
            depth = DEPTH_TARGETS + k - 1
            doc.place(target, depth, play, at, f"l{n}_p{k}", motion=level["by"])
            doc.place(target, depth, (level["end"], level["last"]),
                      level_end_position(at, level["by"], steps), f"l{n}_p{k}")

    for name, (left, top, right, bottom), strength, spans in COUNT_FIELDS:
        field = doc.text((0, 0, right - left, bottom - top), "Arial Black", 15, "#ffffff")
        for frames in spans:
            doc.place(field, DEPTH_COUNT_FIELD, frames, (left, top), name,
                      filters=[glow(strength)])

    for i, (name, frames, at, _, _) in enumerate(TEXTS):
        doc.place(placeholder, DEPTH_PLACEHOLDERS + i, frames, at, name)

    return doc


# The objects that the game binds by instance name, and the first frames of their placements.
BOUND_NAMES = {
    "Credit": [1], "Free_Mode": [1], "button_3": [1],
    "back_c": [7], "back_go": [22], "back_yw": [660],
    **{f"p{k}": [13] for k in range(1, 21)},
    **{f"l{n}_p{k}": frames for n, frames in enumerate(
        [[47, 301], [317, 462], [477, 540], [555, 603], [620, 657]], start=1)
       for k in range(1, 16)},
    "CS": [47, 543, 608], "SC": [540, 603, 657],
    "__id0_": [7], "__id2_": [7], "__id4_": [22], "__id6_": [35], "__id8_": [47],
    "__id10_": [305], "__id12_": [465], "__id14_": [543], "__id16_": [608], "__id18_": [660],
}

# Whole frame spans that the screens rely on.
BOUND_SPANS = {
    "Credit": [(1, 6)], "Free_Mode": [(1, 6)], "button_3": [(1, 6)],
    "back_c": [(7, 12)], "back_go": [(22, 34)], "back_yw": [(660, 668)],
    **{f"p{k}": [(13, 21)] for k in range(1, 21)},
    "CS": [(47, 539), (543, 602), (608, 656)], "SC": [(540, 542), (603, 607), (657, 659)],
    "__id0_": [(7, 12)], "__id2_": [(7, 12)], "__id4_": [(22, 34)], "__id6_": [(35, 46)],
    "__id8_": [(47, 659)], "__id10_": [(305, 316)], "__id12_": [(465, 476)],
    "__id14_": [(543, 554)], "__id16_": [(608, 619)], "__id18_": [(660, 668)],
}


def check(doc):
    timeline = doc.timeline
    named = {}
    for p in timeline:
        if "name" in p:
            named.setdefault(p["name"], []).append(p)

    assert len(BOUND_NAMES) == 113
    assert set(named) == set(BOUND_NAMES), sorted(set(named) ^ set(BOUND_NAMES))
    for name, firsts in BOUND_NAMES.items():
        assert sorted(p["frames"][0] for p in named[name]) == firsts, name
    for name, spans in BOUND_SPANS.items():
        assert sorted(tuple(p["frames"]) for p in named[name]) == spans, name

    for p in timeline:
        first, last = p["frames"]
        assert 1 <= first <= last <= FRAME_COUNT, p
        assert p["character"] in doc.characters, p

    on_frame = [dict() for _ in range(FRAME_COUNT + 1)]
    for p in timeline:
        for f in range(p["frames"][0], p["frames"][1] + 1):
            assert p["depth"] not in on_frame[f], ("two placements at one depth", f, p["depth"])
            on_frame[f][p["depth"]] = p

    for character, _, frame in SYMBOL_CLASSES:
        assert all(p["frames"][0] >= frame for p in timeline if p["character"] == character)

    half = TARGET_SIZE / 2
    for n, level in enumerate(LEVELS, start=1):
        for k, at in enumerate(level["targets"], start=1):
            play, rest = sorted(named[f"l{n}_p{k}"], key=lambda p: p["frames"][0])
            assert play["at"] == [num(v) for v in at]
            assert play["at"][1] - half > STAGE_H, ("starts on the stage", play)
            assert play["frames"] == [level["start"], level["end"] - 1]
            assert rest["frames"] == [level["end"], level["last"]]
            assert rest["at"][1] + half <= 0, ("not wholly above the stage", rest)

    # Targets above the pictures; count fields and placeholders above the targets.
    target = named["p1"][0]["character"]
    for f in range(1, FRAME_COUNT + 1):
        here = on_frame[f].values()
        targets = [p["depth"] for p in here if p["character"] == target]
        pictures = [p["depth"] for p in here if "name" not in p]
        above = [p["depth"] for p in here
                 if p.get("name") in ("CS", "SC") or p.get("name", "").startswith("__id")]
        if targets:
            assert min(targets) > max(pictures, default=0), f
            assert max(targets) < min(above, default=DEPTH_BACK_BUTTON), f

    back = doc.characters[BACK_BUTTON_ID]
    for state in ("up", "over", "down"):
        (label,) = back[state]
        assert label["name"] == "__id20_" and label["at"] == list(BACK_LABEL_AT)
        assert doc.characters[label["character"]] == {
            "id": label["character"], "type": "sprite", "frameCount": 1, "timeline": []}
    assert doc.characters[back["hit"][0]["character"]]["layers"][0]["rect"] == [
        -106.5, -130.05, 213, 263.1]

    assert doc.characters[ARIAL_BLACK_ID]["glyphs"] == " !.12345:CDGLOPQSWYaegiklmnorstuv"


def dump(value, indent=0, width=100):
    """JSON with small values kept on one line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {dump(v, indent + 2, width)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main():
    doc = build()
    check(doc)
    sys.stdout.write(dump(doc.to_json()) + "\n")


if __name__ == "__main__":
    main()
