#!/usr/bin/env python3
"""Level 1, Waking Glade (醒林空地): writes data/scenes/guanqia/Guanqia_1.tmj.

    python3 tools/levels/guanqia_1.py

The plan below is the level, one character a cell: a row is one map y, a
column one map x, so RIGHT is a column to the right and DOWN a row down (on
screen RIGHT goes right-down, DOWN left-down). The script checks the plan (see
levelgen.py) before it writes the map, and prints the plan it wrote.
If you edit the map in Tiled instead, either stop regenerating it (that would
undo your edits) or carry the change back into the plan.

Route: wake in the glade (0, 0) -> the glade's only way out north (0, -2), the
minimap scene -> the attack card (0, -3) before the training stump's clearing
(the stump is the first, harmless fight) -> the road west to the colour switch:
the red bridge over the gap stands, flipped to blue it sinks and a blue path
rises to a nook with pick-up 101; flipped back the bridge returns -> the white
wolf's scene on the one cell past the bridge -> the meadow, with the rakshasa
tree at its west end -> a floating stone across the ravine -> the junction:
west an ice strip and a poison pool guarding a pocket with the berry (107),
north a footpath, east a current brook that carries the player up -> the exit
clearing, swept by zone 1 so the north ridge shows, with a spur that ends on a
current pushing into the void (the hole) -> the forest cub (monster 1) before
P -> 2 at the west nub.

Steps (cuts and the stone ride counted as one each): shortest route to P -> 2
27, full exploration 88 (tests/scenarios/level1_walk.txt, level1_explore.txt).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelgen as lg  # noqa: E402

# Columns are x from -15 to 5, rows y from -24 to 4.
ORIGIN = (15, 24)  # plan column and row of cell (0, 0)
PLAN = [
    ".....................",  # -24  north ridge: swept by Z1 (RIDGE below)
    ".....................",  # -23
    ".....................",  # -22
    ".....................",  # -21
    "....n................",  # -20  ridge path
    "....n................",  # -19  ridge path
    "....nnnn.............",  # -18
    "...nnnnnn............",  # -17  P->2 nub at the west end, the cub before it
    ".....nnnnnn>.........",  # -16  exit clearing, spur, current into the void
    "......n.^............",  # -15  footpath | brook
    "..n...n.^............",  # -14  pocket: the berry
    "..p...n.^............",  # -13  poison pool
    "..niiinnn............",  # -12  ice strip, junction (-9, -12)
    "......n..............",  # -11
    "......n..............",  # -10  landing
    ".....................",  # -9   ravine: the stone's lane
    ".....................",  # -8
    ".....................",  # -7
    "......S....n.........",  # -6   floating stone; the blue nook (-4, -6)
    "......n....B.....n...",  # -5   boarding cell; sunk blue
    "..nnnnnn...Bnnn.nmn..",  # -4   tree, meadow, sunk blue, road + switch, stump clearing
    ".....nnnnnrrnnnnmmmn.",  # -3   meadow, T5, red bridge, road, T41, stump (2, -3)
    "......nnn....n.n.mn..",  # -2   meadow, road, T34
    "..............GGG....",  # -1   waking glade (first-reveal floor)
    "..............GGG....",  # 0
    "..............GGG....",  # 1
    "..............nnn....",  # 2    nook
    "...............n.....",  # 3
    ".....................",  # 4
]
LEGEND = {
    ".": (None, None),
    "G": (lg.FIRST_REVEAL, None),
    "n": (lg.NORMAL, None),
    "m": (lg.NORMAL_12, None),
    "S": (lg.STONE, None),
    "<": (14, None), ">": (15, None), "^": (16, None), "v": (17, None),
    "p": (lg.POOL, None),
    "i": (lg.ICE, None),
    # colour floors over empty main cells
    "b": (None, 0),  # blue, raised
    "r": (None, 2),  # red, raised
    "B": (None, 4),  # blue, sunk
    "R": (None, 6),  # red, sunk
}

# The north ridge, void in the main layer: Z1's sweep builds it, one row of x at
# a time along the flight from (-15, -24) to (-9, -24) with its band of 3 by 4
# cells; the ridge path (-11, -20..-18) joins it to the clearing.
RIDGE_PLAN = [
    "..nnnnn..",  # -24
    "nnnnnnnnn",  # -23
    ".nnnnnnn.",  # -22
    "....nnn..",  # -21
]
RIDGE_X, RIDGE_Y = -16, -24
RIDGE = {(RIDGE_X + col, RIDGE_Y + row): lg.NORMAL
         for row, line in enumerate(RIDGE_PLAN) for col, ch in enumerate(line) if ch == "n"}

# Drop-in decorations on void cells the decoration detector passes on the way:
# the glade's way out, the meadow road, the tree, the blue nook, the junction,
# the pocket and the exit clearing.
DECORATIONS = [
    ("xiushi_normal", "bush", (1, -2)),
    ("xiushi_normal", "flowers", (-1, -2)),
    ("zs_dikuai", "rocks", (-6, -2)),
    ("xiushi_normal", "bush", (-6, -4)),
    ("zs_dikuai", "rocks", (-11, -3)),
    ("xiushi_normal", "flowers", (-13, -3)),
    ("xiushi_normal", "bush", (-12, -5)),
    ("xiushi_normal", "flowers", (-5, -6)),
    ("xiushi_normal", "bush", (-3, -6)),
    ("zs_dikuai", "rocks", (-8, -11)),
    ("xiushi_normal", "flowers", (-12, -14)),
    ("zs_dikuai", "rocks", (-13, -17)),
    ("xiushi_normal", "bush", (-6, -17)),
]

START = (0, 0)
START_FANGXIANG = lg.DOWN

SWITCH = (-2, -4)
TREE = (-13, -4)  # luocha_id 1 brings the player back to (-12, -4), beside it
WOLF = (-8, -3)   # movie_1's camera (-425, -425) is this cell's centre

NOTES = """Story objects and where they stand (cells):
- T34 movie_smallmap at (0, -2): the glade's only way out. T41 movie_yindao_gongji at (0, -3), two cells before the stump (monster 9) at (2, -3), inside its ring of code-12 floor.
- Colour switch 1 at (-2, -4) beside the road, red at first: the red bridge (-5..-4, -3) stands; flipped to blue the bridge sinks and the blue cells (-4, -4), (-4, -5) rise to the nook (-4, -6) with pick-up 101. It is bumped only from road cells, so flipping back is always possible.
- T5 movie_1 at (-6, -3): the one cell between the bridge and the meadow, on the only way to the exits. Wolf npc_xiaobailang at (-8, -3); it runs over (-9, -3) to (-10, -3).
- Tree luochashu 1 at (-13, -4), the meadow's west end; its return arrival (luocha_id 1) is (-12, -4) = (-680, -637.5).
- Pick-up 107 at (-13, -14), behind the poison pool.
- Z1 (shiye (1, 3), UP, 2 s, story 2): zone over the clearing's south row (-10..-6, -16), where both the footpath and the brook come in; its region layer shiye_1 holds the north ridge, x -16..-8, y -24..-21 (void in the main layer), reached by the ridge path (-11, -20..-18). Ghost from (600, -1530) to (1365, -1490).
- Monster 1 at (-11, -17), before P -> 2 at (-12, -17), the clearing's west nub. No save point."""


def main():
    plan = lg.Plan(PLAN, ORIGIN, LEGEND)
    properties = lg.level_properties(1, START_FANGXIANG, 101, first_shiye=1)
    decorations = lg.decorations(DECORATIONS, first_id=20)
    region = {"height": 0, "id": 2, "name": "shiye_region_1", "point": True, "properties": [
        lg.prop("camera_end_move_speed", "float", 0.8),
        lg.prop("chushi", "string", "(-15, -24)"),
        lg.prop("end", "string", "(-9, -24)"),
        lg.prop("fangxiang", "string", "UP"),
        lg.prop("id", "int", 1),
        lg.prop("shiye", "string", "(1, 3)"),
        lg.prop("story_id", "int", 2),
        lg.prop("tiles", "string", "shiye_1"),
        lg.prop("time", "float", 2.0),
    ], "rotation": 0, "type": "Tile_Shiye", "visible": True, "width": 0, "x": 0, "y": 0}
    zone = lg.point_object(3, "shiye_zone_1", "Shiye_Jiance", (-10, -16), [
        lg.prop("id", "int", 1),
        lg.prop("size", "string", "(5, 1)"),
    ])
    story = [
        lg.point_object(4, "T34", "movie_obj", (0, -2), [lg.prop("story_id", "int", 34)]),
        lg.point_object(5, "T41", "movie_obj", (0, -3), [lg.prop("story_id", "int", 41)]),
        lg.point_object(6, "stump", "Monster", (2, -3), [
            lg.prop("fangxiang", "int", lg.LEFT), lg.prop("id", "int", 9)]),
        lg.point_object(7, "T5", "movie_obj", (-6, -3), [lg.prop("story_id", "int", 5)]),
        lg.point_object(8, "npc_xiaobailang", "npc_xiaobailang", WOLF, [
            lg.prop("groups", "string", "npc_xiaobailang")]),
        lg.point_object(9, "switch_1", "Jiguan_redblue", SWITCH, [
            lg.prop("id", "int", 1), lg.prop("map_id", "int", 1), lg.prop("red_blue", "int", 0)]),
        lg.point_object(10, "lingqidai", "screen_item", (-4, -6), [lg.prop("id", "int", 101)]),
        lg.point_object(11, "jiangguo", "screen_item", (-13, -14), [lg.prop("id", "int", 107)]),
        lg.point_object(12, "cub", "Monster", (-11, -17), [
            lg.prop("fangxiang", "int", lg.RIGHT), lg.prop("id", "int", 1)]),
        # the west nub; the player arrives on level 2's entry cell
        lg.point_object(13, "P2", "chuansong", (-12, -17), [
            lg.prop("change_zuobiao", "string", "(0, 0)"),
            lg.prop("lianxian_id", "int", 1),
            lg.prop("next_screen_red_id", "int", 12),
            lg.prop("screen_id", "int", 2),
            lg.prop("screen_red_id", "int", 11),
            lg.prop("worldmap_info", "bool", True)]),
        lg.point_object(14, "luochashu_1", "chuansong", TREE, [
            lg.prop("change_zuobiao", "string", "(340, -297.5)"),
            lg.prop("fangxiang", "int", lg.UP),
            lg.prop("luochashu", "int", 1),
            lg.prop("screen_id", "int", 10004)]),
    ]
    objects = {
        "ground_sort": [],
        "jiguan_sort": [lg.point_object(1, "player", "Player", START)] + story + decorations,
        "shiye": [region, zone],
    }
    layer_properties = {
        "tilemap": [lg.prop("notes", "string", NOTES)],
        "tilemap_teshu": [lg.prop("id", "int", 1)],
    }
    out = os.path.join(lg.REPO, "data", "scenes", "guanqia", "Guanqia_1.tmj")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    lg.write_level(out, plan, START, START_FANGXIANG, properties, objects, layer_properties,
                   sweeps=[lg.Sweep("shiye_1", RIDGE)],
                   object_layers=("ground_sort", "jiguan_sort", "shiye"), flippable={4},
                   theme="dawn")


if __name__ == "__main__":
    main()
