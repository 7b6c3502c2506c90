#!/usr/bin/env python3
"""Writes the game's timeline document to standard output (content/generate.py writes it, with
the C++ files made from the same facts, into the tree).

    python3 content/make_document.py > content/plosko.json

The facts (screens, frames, levels, names, texts) come from game_facts.py; the placements and
the symbols come first here; the pictures are drawn by the
functions whose names start with draw_, each of which builds one picture out of shape layers
and text fields. The checks at the end refuse to print a document whose named objects, depths
or target paths are wrong.
"""

import json
import math
import sys

from game_facts import (BACK_BUTTONS, BACK_LABEL, COUNT_FIELDS, CREDITS, FRAME_COUNT,
                        FRAME_RATE, FREE_MODE, FREE_MODE_TARGETS, GAME_OVER, LABELS, LEVELS, MENU,
                        MENU_BUTTONS, SCENE, STAGE_H, STAGE_W, WIN, free_target, level_target)
import game_facts

BACKGROUND = "#016e9b"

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

# The placeholders of the styled texts that the game registers at run time: the frames on
# which each exists, where it stands, its paragraphs and whether it uses the embedded fonts.
# The document holds only the placeholders and the glyphs of the embedded font.
TEXTS = [(t["placeholder"], t["frames"], t["at"],
          [p["words"] for p in t["markup"]["paragraphs"]], t["markup"]["embed"] == "true")
         for t in game_facts.TEXTS]

TARGET_SIZE = 70

MENU_FRAMES = MENU[1]

BACK_LABEL_AT = BACK_LABEL["at"]
BACK_GLOW_STRENGTH = BACK_LABEL["placeholder_glow"]

TITLE_FRAMES = ([MENU[1], FREE_MODE[1], GAME_OVER[1]] + [lv["title"] for lv in LEVELS]
                + [WIN[1]])
CREDITS_FRAMES = CREDITS[1]
FREE_MODE_FRAMES = FREE_MODE[1]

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
            "scenes": [{"name": SCENE, "firstFrame": 1}],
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
    # The hit area is the label's box where the label's tween holds it.
    (left, top), (width, height) = BACK_LABEL["tween_at"], BACK_LABEL["box"]
    hit = doc.shape([rect(left, top, width, height, fill=solid("#000000"))])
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
        doc.place(target, DEPTH_TARGETS + k - 1, FREE_MODE_FRAMES, at, free_target(k))

    for n, level in enumerate(LEVELS, start=1):
        play = (level["start"], level["end"] - 1)
        steps = play[1] - play[0]
        for k, at in enumerate(level["targets"], start=1):
            depth = DEPTH_TARGETS + k - 1
            doc.place(target, depth, play, at, level_target(n, k), motion=level["by"])
            doc.place(target, depth, (level["end"], level["last"]),
                      level_end_position(at, level["by"], steps), level_target(n, k))

    for name, (left, top, right, bottom), strength, spans in COUNT_FIELDS:
        field = doc.text((0, 0, right - left, bottom - top), "Arial Black", 15, "#ffffff")
        for frames in spans:
            doc.place(field, DEPTH_COUNT_FIELD, frames, (left, top), name,
                      filters=[glow(strength)])

    for i, (name, frames, at, _, _) in enumerate(TEXTS):
        doc.place(placeholder, DEPTH_PLACEHOLDERS + i, frames, at, name)

    return doc


# The objects that the game binds by instance name, and the whole frame spans of their
# placements that the screens and levels rely on (None: only the first frames are checked).
BOUND_SPANS = {
    **{name: [MENU_FRAMES] for name, _, _ in MENU_BUTTONS},
    **{name: [frames] for name, _, frames in BACK_BUTTONS},
    **{free_target(k): [FREE_MODE_FRAMES] for k in range(1, len(FREE_MODE_TARGETS) + 1)},
    **{name: sorted(spans) for name, _, _, spans in COUNT_FIELDS},
    **{placeholder: [frames] for placeholder, frames, _, _, _ in TEXTS},
}
BOUND_NAMES = {
    **{name: [first for first, _ in spans] for name, spans in BOUND_SPANS.items()},
    **{level_target(n, k): [level["start"], level["end"]]
       for n, level in enumerate(LEVELS, start=1) for k in range(1, len(level["targets"]) + 1)},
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
