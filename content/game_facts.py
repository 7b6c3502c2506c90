"""The game's facts, each written once: its screens and their labels, the levels' frames, the
instance names that the game binds, the handlers that it names and the words of its texts.

content/make_document.py builds the timeline document from them and content/generate.py the
C++ declarations that must name them. Frames count from 1, as the document's labels do.
"""

STAGE_W, STAGE_H = 320, 480
FRAME_RATE = 6
FRAME_COUNT = 668
SCENE = "Scene 1"

# The screens that are not levels: label and frames (first, last).
MENU = ("Menu", (1, 6))
CREDITS = ("Credit", (7, 12))
FREE_MODE = ("Free Mode", (13, 21))
GAME_OVER = ("Game Over", (22, 34))
WIN = ("You Win!", (660, 668))

# Per level: title frames (the first is labelled "Level N"), first play frame, end frame, last
# frame, where a tick that finds no target left sends the playhead playing, the targets' total
# displacement over the play frames and their start positions below the stage. Levels 1 to 3
# move to the frame before their end frame, levels 4 and 5 onto it.
LEVELS = [
    dict(title=(35, 46), start=47, end=301, last=304, cleared_move=300, by=(21.95, -1927),
         targets=[
             (39, 524.4), (113.95, 619.4), (176.95, 710.4), (258.95, 820.4), (211.95, 909.4),
             (214.95, 1037.4), (161.95, 1125.4), (262.95, 1212.4), (150.95, 1302.4),
             (223.95, 1407.4), (170.95, 1508.4), (117.95, 1596.4), (218.95, 1683.4),
             (106.95, 1773.4), (179.95, 1898.4)]),
    dict(title=(305, 316), start=317, end=462, last=464, cleared_move=461, by=(5.35, -1915.5),
         targets=[
             (39, 517.15), (179.95, 575.65), (109.95, 684.2), (117.95, 786.85),
             (262.95, 864.15), (187.95, 961.45), (235, 1090.4), (144.65, 1168.65),
             (218.95, 1261.55), (223.95, 1368), (223.95, 1467.55), (117.95, 1589.15),
             (178.05, 1676.15), (236.95, 1772), (179.95, 1891.15)]),
    dict(title=(465, 476), start=477, end=540, last=542, cleared_move=539, by=(-31.6, -1526.8),
         targets=[
             (156.6, 523.4), (113.95, 647.6), (166.15, 735.35), (53.8, 839.75),
             (131.25, 931.8), (187.3, 1044.05), (53.8, 997.3), (61.25, 1094.5),
             (146.5, 1188.85), (253.65, 1188.85), (151.9, 1283.9), (300.5, 1283.9),
             (246.75, 1366.85), (156.6, 1461.2), (257.3, 1505.8)]),
    dict(title=(543, 554), start=555, end=603, last=607, cleared_move=603, by=(-7.2, -1880.55),
         targets=[
             (58.4, 521.45), (209.2, 558.05), (157.75, 659.2), (227.75, 786.65),
             (102.25, 865.55), (193.6, 912.05), (271.9, 1007.05), (149.9, 1083.8),
             (244.5, 1233.6), (154.2, 1357.8), (139.2, 1505.45), (208.9, 1593.45),
             (144.8, 1680.45), (97.1, 1776.3), (235.9, 1882.3)]),
    dict(title=(608, 619), start=620, end=657, last=659, cleared_move=657, by=(-10.2, -1658.65),
         targets=[
             (58.3, 521.5), (224.1, 521.5), (157.65, 659.25), (74.7, 750.15), (209.1, 832),
             (84.1, 920.85), (162.7, 982.25), (218.45, 1083.85), (92.7, 1129.9),
             (187.7, 1217.6), (97, 1295.15), (97, 1424.05), (275.35, 1465.75),
             (227.65, 1561.6), (121.85, 1664.65)]),
]


def level_label(n):
    return f"Level {n}"


def level_target(n, k):
    return f"l{n}_p{k}"


def level_tap(n, k):
    return f"L{n}_Remove_{k}"


def level_timer(n):
    return f"fl_TimerInstance_L{n}"


def level_tick(n):
    return f"fl_TimerHandler_L{n}"


# Free mode's targets, row by row, and the names of each target and its tap handler.
FREE_MODE_TARGETS = [
    (47.7, 136.65), (124.85, 135.6), (203.7, 135.6), (279.75, 136.65),
    (44.7, 213.6), (121.85, 212.55), (200.7, 212.55), (276.75, 213.6),
    (44.7, 288.25), (121.85, 287.2), (200.7, 287.2), (276.75, 288.25),
    (44.7, 359.95), (121.85, 358.9), (200.7, 358.9), (276.75, 359.95),
    (44.7, 433.1), (121.85, 432.05), (200.7, 432.05), (276.75, 433.1),
]
FREE_MODE_TIMER = "fl_TimerInstance_2"
FREE_MODE_TICK = "fl_TimerHandler_2"


def free_target(k):
    return f"p{k}"


def free_tap(k):
    return f"MouseClickRemove_{k}"


# The menu's buttons: instance name, centre and word.
MENU_BUTTONS = [
    ("button_3", (160, 161), "Play!"),
    ("Free_Mode", (160, 283), "Free Mode"),
    ("Credit", (160, 405), "Credit"),
]

# The Back buttons: instance name, where each stands and its screen's frames.
BACK_BUTTONS = [
    ("back_c", (153.95, 482.85), CREDITS[1]),
    ("back_go", (149.5, 477.5), GAME_OVER[1]),
    ("back_yw", (149.5, 477.5), WIN[1]),
]

# The handlers that only move the playhead: name, the move and the label it moves to.
NAVIGATION = [
    ("fl_ClickToGoToAndStopAtFrame_2", "gotoAndStop", CREDITS[0]),
    ("fl_ClickToGoToAndStopAtFrame_5", "gotoAndStop", FREE_MODE[0]),
    ("fl_ClickToGoToAndPlayFromFrame", "gotoAndPlay", level_label(1)),
    ("fl_ClickToGoToAndStopAtFrame_4", "gotoAndStop", MENU[0]),
    ("fl_ClickToGoToAndStopAtFrame_go", "gotoAndStop", MENU[0]),
    ("fl_ClickToGoToAndStopAtFrame_yw", "gotoAndStop", MENU[0]),
]

# The count field beside the caption "Strikes:", and the empty field that stands in its place
# on the end frames of levels 3 to 5: box (left, top, right, bottom), glow strength, frames.
COUNT_FIELDS = [
    ("CS", (73.05, 450.2, 108.15, 475.35), 1.58984375, [(47, 539), (543, 602), (608, 656)]),
    ("SC", (74.25, 454.85, 102, 480), 1.30859375, [(540, 542), (603, 607), (657, 659)]),
]


def arial(words, size, line_height):
    return dict(words=words, family="Arial Black", size=size, line_height=line_height)


def point(edit_policy, align, paragraphs):
    """A point text: explicit lines, the embedded fonts."""
    return dict(shape="Point", edit_policy=edit_policy, anti_alias="advanced", embed="true",
                line_break="explicit", align=align, tracking="0%", paragraphs=paragraphs)


def paragraph(anti_alias, embed, align, tracking, paragraphs, line_break="toFit"):
    """A paragraph text, wrapped to its box."""
    return dict(shape="Paragraph", edit_policy="readOnly", anti_alias=anti_alias, embed=embed,
                line_break=line_break, align=align, tracking=tracking, paragraphs=paragraphs)


def level_title(number):
    return point("readOnly", "center", [arial("Level", "93", "120%"), arial(number, "93", "120%")])


def end_title(first, second, size="87"):
    return paragraph("advanced", "true", "center", "0%",
                     [arial(first, size, "143.275862%"), arial(second, size, "143.275862%")])


# The styled texts that the game registers at run time, in the order it registers them: the
# text field's name, the placeholder clip that stands in for it on the timeline, the frames on
# which both exist, where the placeholder stands, the box, where the text's tween holds it, a
# black glow's strength and the markup.
TEXTS = [
    dict(name="__id1_", placeholder="__id0_", frames=CREDITS[1], at=(387.8, 115.85),
         box=(306.6, 145.9), tween_at=(7.15, 115.85), glow=None,
         markup=point("readSelect", "start", [
             arial("Creater: Qor.", "31", "120%"), arial("Designer: Qor.", "31", "120%"),
             arial("Programmer: Qor.", "31", "112%"),
             dict(words=" ", family="Baby Kruffy", size="31", line_height="120%")])),
    dict(name="__id3_", placeholder="__id2_", frames=CREDITS[1], at=(40.9, 259.25),
         box=(253.25, 281.75), tween_at=(38.9, 257.25), glow=None,
         markup=paragraph("normal", "false", "start", "-4.166667%",
                          [arial("C   R", "96", "148.333333%")])),
    dict(name="__id5_", placeholder="__id4_", frames=GAME_OVER[1], at=(11, 129),
         box=(291, 1106.95), tween_at=(9, 127), glow=None, markup=end_title("Game", "Over!")),
    dict(name="__id7_", placeholder="__id6_", frames=LEVELS[0]["title"], at=(109, 158),
         box=(273.1, 201.85), tween_at=(19.65, 158), glow=None, markup=level_title("1")),
    dict(name="__id9_", placeholder="__id8_", frames=(LEVELS[0]["start"], LEVELS[4]["last"]),
         at=(35.65, 462.1), box=(67.45, 17.9), tween_at=(4, 462.1), glow=None,
         markup=point("readOnly", "center", [arial("Strikes:", "15", "120%")])),
    dict(name="__id11_", placeholder="__id10_", frames=LEVELS[1]["title"], at=(109, 158),
         box=(273.1, 201.85), tween_at=(19.65, 158), glow=None, markup=level_title("2")),
    dict(name="__id13_", placeholder="__id12_", frames=LEVELS[2]["title"], at=(109, 158),
         box=(273.1, 201.85), tween_at=(19.65, 158), glow=None, markup=level_title("3")),
    dict(name="__id15_", placeholder="__id14_", frames=LEVELS[3]["title"], at=(111.9, 182.8),
         box=(273.1, 201.85), tween_at=(22.55, 182.8), glow=None, markup=level_title("4")),
    dict(name="__id17_", placeholder="__id16_", frames=LEVELS[4]["title"], at=(111.9, 182.8),
         box=(273.1, 201.85), tween_at=(22.55, 182.8), glow=None, markup=level_title("5")),
    dict(name="__id19_", placeholder="__id18_", frames=WIN[1], at=(11, 112.9),
         box=(291, 1106.95), tween_at=(9, 110.9), glow=4.82,
         markup=end_title("You", "Win!", size="112")),
]

# The Back button's label, on its three button frames (up, over, down): its placeholder stands
# at `at` with a glow of `placeholder_glow`; the text's own tween holds it at `tween_at`, and
# its box at that place is the button's hit area.
BACK_LABEL = dict(
    name="__id21_", placeholder="__id20_", button_frames=(0, 2), at=(-104.5, -128.05),
    box=(213, 263.1), tween_at=(-106.5, -130.05), glow=3.15, placeholder_glow=3.1484375,
    markup=paragraph("advanced", "false", "start", "0%", [
        dict(words="Back", family="Baby Kruffy", size="96", line_height="120%"),
        dict(words="", family="Baby Kruffy", size="96", line_height="120%")],
        line_break="explicit"))

# The main timeline's objects in the order its class declares them; the kind of each follows
# from the tables above.
MAIN_TIMELINE_OBJECTS = """
__id11_ back_yw l5_p3 l4_p4 l3_p9 l1_p7 p16 __id16_ l5_p10 l5_p4 l4_p5 SC CS l1_p8 p17 __id17_
l5_p11 l5_p5 l4_p10 l4_p6 l1_p9 p18 __id14_ l5_p12 l5_p6 l4_p11 l4_p7 p19 __id2_ __id15_ l5_p13
l5_p7 l4_p12 l4_p8 __id3_ l5_p14 l5_p8 l4_p13 l4_p9 l1_p10 back_go p1 __id0_ l5_p15 l5_p9 l4_p14
l1_p11 p2 Free_Mode __id1_ l4_p15 l3_p10 l1_p12 p3 __id6_ __id18_ l3_p11 l2_p10 l2_p1 l1_p13 p4
button_3 __id7_ __id19_ l3_p12 l3_p1 l2_p11 l2_p2 l1_p14 p5 __id4_ l3_p13 l3_p2 l2_p12 l2_p3
l1_p15 p6 Credit __id5_ l3_p14 l3_p3 l2_p13 l2_p4 l1_p1 p10 p7 l3_p15 l3_p4 l2_p14 l2_p5 l1_p2
p20 p11 p8 back_c l3_p5 l2_p15 l2_p6 l1_p3 p12 p9 __id12_ l4_p1 l3_p6 l2_p7 l1_p4 p13 __id8_
__id13_ l5_p1 l4_p2 l3_p7 l2_p8 l1_p5 p14 __id9_ __id10_ l5_p2 l4_p3 l3_p8 l2_p9 l1_p6 p15
""".split()

# The counters that follow the objects, and the field that keeps the markup parser's settings.
FREE_MODE_COUNT = "pop"
LEVEL_COUNT = "Strikes"
XML_SETTINGS = "__cacheXMLSettings"


def tween_fields(text, k):
    """The names of the four fields of a text's k-th tween: factory, motions, matrices, motion."""
    return (f"__animFactory_{text}af{k}", f"__animArray_{text}af{k}",
            f"____motion_{text}af{k}_matArray__", f"__motion_{text}af{k}")


# Every frame that carries a label, in order.
LABELS = sorted([(frames[0], label) for label, frames in (MENU, CREDITS, FREE_MODE, GAME_OVER, WIN)]
                + [(lv["title"][0], level_label(n)) for n, lv in enumerate(LEVELS, start=1)])

# The screens' own frame scripts; the levels' start and end frames have theirs too.
SCREEN_SCRIPTS = [MENU[1][0], CREDITS[1][0], FREE_MODE[1][0], GAME_OVER[1][0], WIN[1][0]]
