#!/usr/bin/env python3
"""Level 2, Black Rabbit Trail (黑兔小径): writes data/scenes/guanqia/Guanqia_2.tmj.

    python3 tools/levels/guanqia_2.py

The plan is read as in guanqia_1.py: a row is one map y, a column one map x
(RIGHT a column right, DOWN a row down). The script checks the plan (see
levelgen.py) before it writes the map, and prints the plan it wrote.

Route: arrive in the fern hollow (0, 0) from level 1 -> the trail north ->
the crossing at y -7: west the snake pit with the stele, east the hedgehog
thicket with the letter -> the narrow trail north over T3 (0, -9), the only
way on -> past the striped snake's nook -> T4 (0, -13) -> the exit clearing
and P -> 3 at its north nub.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelgen as lg  # noqa: E402

# Columns are x from -7 to 8, rows y from -19 to 3.
ORIGIN = (7, 19)  # plan column and row of cell (0, 0)
PLAN = [
    "................",  # -19
    ".......n........",  # -18  P->3 nub
    "......nmn.......",  # -17  exit clearing
    ".....nnnnnn.....",  # -16  grass at the east tip (3, -16)
    "......nmn.......",  # -15
    ".......n........",  # -14
    ".......n........",  # -13  T4
    "...mnnnn........",  # -12  the striped snake's nook, monster 4 at (-4, -12)
    ".......n........",  # -11
    ".......n........",  # -10
    ".......n........",  # -9   T3: the only way north
    "......nnn.......",  # -8
    ".mmnnnnnnnnnm...",  # -7   the crossing: snake pit west, thicket east
    ".mnnn..n..nnnm..",  # -6
    ".nnnn..n...nnnn.",  # -5
    "..nm...n....nmn.",  # -4   letter 105 at (6, -4)
    ".......n........",  # -3
    "......nmn.......",  # -2
    "......GGG.......",  # -1   fern hollow (first-reveal floor)
    "......GGG.......",  # 0
    "......GGG.......",  # 1
    ".......n........",  # 2    nook behind
    "................",  # 3
]
LEGEND = {
    ".": (None, None),
    "G": (lg.FIRST_REVEAL, None),
    "n": (lg.NORMAL, None),
    "m": (lg.NORMAL_12, None),
}

START = (0, 0)
START_FANGXIANG = lg.DOWN

# Drop-in decorations on the void beside the trail (ferns and rocks).
DECORATIONS = [
    ("xiushi_normal", "bush", (-1, -3)),
    ("xiushi_normal", "flowers", (1, -3)),
    ("zs_dikuai", "rocks", (-1, -10)),
    ("xiushi_normal", "bush", (1, -11)),
    ("xiushi_normal", "flowers", (-2, -5)),
    ("zs_dikuai", "rocks", (2, -5)),
    ("xiushi_normal", "bush", (-1, -14)),
]

NOTES = """Objects of later kinds (cells):
- Snake altar (type 13, jiguan_ctlmonster) at (-6, -7), camera on the snake pit (-5, -5), move_speed 0.8; the stele (yindao_heitu, story 43) stands beside it at (-5, -7).
- The snakes' warning lanes come with the snake skill: monsters 3 at (-6, -5), (-4, -5), (-5, -4) and monster 4 at (-4, -12) are placed as plain Monster; each lane is one cell.
- Story actors: ghost npc_start_youling (later spots (1110, -258) = (3, -10) and (1370, -130) = (6, -10)); hunter npc_ordlieren_one (group npc_oldlieren_one) whose likai calls _heitu_move; rabbit npc_heitu; snake npc_she_attack (group npc_she_dierguan). Their scenes (stories 3 and 4) stand at T3 (0, -9) and T4 (0, -13); place them around the trail at y -10 when their kinds come.
- P->3 carries worldmap_info once the world map's link and marker ids exist."""


def main():
    plan = lg.Plan(PLAN, ORIGIN, LEGEND)
    properties = lg.level_properties(2, START_FANGXIANG, 103, first_shiye=0)
    objects = [
        lg.point_object(1, "player", "Player", START),
        lg.point_object(2, "T3", "movie_obj", (0, -9), [lg.prop("story_id", "int", 3)]),
        lg.point_object(3, "T4", "movie_obj", (0, -13), [lg.prop("story_id", "int", 4)]),
        lg.point_object(4, "stele", "yindao_heitu", (-5, -7), [lg.prop("story_id", "int", 43)]),
        lg.point_object(5, "letter", "screen_item", (6, -4), [
            lg.prop("id", "int", 105), lg.prop("story_id", "int", 33)]),
        lg.point_object(6, "snake_1", "Monster", (-6, -5), [
            lg.prop("fangxiang", "int", lg.RIGHT), lg.prop("id", "int", 3)]),
        lg.point_object(7, "snake_2", "Monster", (-4, -5), [
            lg.prop("fangxiang", "int", lg.DOWN), lg.prop("id", "int", 3)]),
        lg.point_object(8, "snake_3", "Monster", (-5, -4), [
            lg.prop("fangxiang", "int", lg.UP), lg.prop("id", "int", 3)]),
        lg.point_object(9, "striped_snake", "Monster", (-4, -12), [
            lg.prop("fangxiang", "int", lg.RIGHT), lg.prop("id", "int", 4)]),
        lg.point_object(10, "hedgehog_1", "Monster", (4, -6), [
            lg.prop("fangxiang", "int", lg.LEFT), lg.prop("id", "int", 2)]),
        lg.point_object(11, "hedgehog_2", "Monster", (7, -5), [
            lg.prop("fangxiang", "int", lg.UP), lg.prop("id", "int", 2)]),
        lg.point_object(12, "stone_1", "Stone", (5, -7)),
        lg.point_object(13, "stone_2", "Stone", (-3, -6)),
        lg.point_object(14, "grass", "jinzhi_cao", (3, -16), [lg.prop("look", "string", "grass")]),
        lg.point_object(15, "P3", "chuansong", (0, -18), [
            lg.prop("change_zuobiao", "string", "(0, 0)"),
            lg.prop("screen_id", "int", 3)]),
    ] + lg.decorations(DECORATIONS, first_id=20)
    layer_properties = {"tilemap": [lg.prop("notes", "string", NOTES)]}
    out = os.path.join(lg.REPO, "data", "scenes", "guanqia", "Guanqia_2.tmj")
    lg.write_level(out, plan, START, START_FANGXIANG, properties,
                   {"ground_sort": [], "jiguan_sort": objects}, layer_properties)


if __name__ == "__main__":
    main()
