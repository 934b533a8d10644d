#!/usr/bin/env python3
"""Level 1, Waking Glade (醒林空地): writes data/scenes/guanqia/Guanqia_1.tmj.

    python3 tools/levels/guanqia_1.py

The plan below is the level, one character a cell: a row is one map y, a
column one map x, so RIGHT is a column to the right and DOWN a row down (on
screen RIGHT goes right-down, DOWN left-down). The script checks the plan (see
levelgen.py) before it writes the map, and prints the plan it wrote.
If you edit the map in Tiled instead, either stop regenerating it (that would
undo your edits) or carry the change back into the plan.

Route: wake in the glade (0, 0) -> the glade's only way out north (0, -2) ->
the road west past the stump clearing -> a red/blue colour-floor bridge over a
gap -> the wolf meadow -> a floating stone across the ravine -> the junction:
west an ice strip and a poison pool guarding a pocket, north a footpath, east a
current brook that carries the player up -> the exit clearing, with a spur
that ends on a current pushing into the void (the hole) -> the two exits.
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
    "....n.n..............",  # -19  ridge path, tree nub
    "....nnnn.............",  # -18
    "...nnnnnn............",  # -17  P->2 nub at the west end
    ".....nnnnnn>.........",  # -16  exit clearing, spur, current into the void
    "......n.^............",  # -15  footpath | brook
    "..n...n.^............",  # -14  pocket
    "..p...n.^............",  # -13  poison pool
    "..niiinnn............",  # -12  ice strip, junction (-9, -12)
    "......n..............",  # -11
    "......n..............",  # -10  landing
    ".....................",  # -9   ravine: the stone's lane
    ".....................",  # -8
    ".....................",  # -7
    "......S..............",  # -6   floating stone
    "......n..........n...",  # -5   boarding cell
    ".....nnn...Bnnn.nmn..",  # -4   meadow, sunk blue, road, stump clearing
    ".....nnnnnbrnnnnmmmn.",  # -3   meadow, T5, bridge, road, T41, stump (2, -3)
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
# both sides of the glade's way out, and along the meadow road.
DECORATIONS = [
    ("xiushi_normal", "bush", (1, -2)),
    ("xiushi_normal", "flowers", (-1, -2)),
    ("zs_dikuai", "rocks", (-6, -2)),
    ("xiushi_normal", "bush", (-6, -4)),
    ("zs_dikuai", "rocks", (-11, -3)),
]

START = (0, 0)
START_FANGXIANG = lg.DOWN

NOTES = """Story objects of later issues (cells):
- T34 movie_smallmap at (0, -2): the glade's only way out.
- T41 movie_yindao_gongji at (0, -3), two cells before the stump (monster 9) at (2, -3), inside its ring of code-12 floor.
- Pick-up 101 at (4, -3), east end of the stump clearing; pick-up 107 at (-13, -14), behind the poison pool.
- T5 movie_1 at (-6, -3): the one cell between the colour bridge and the meadow, on the only way to the exits. Wolf npc_xiaobailang at (-8, -3) (camera (-425, -425) is its cell centre); it runs over (-9, -3) to (-10, -3).
- Monster 1 at (-7, -17), the clearing's east corner beside where the brook comes in.
- Z1 (shiye (1, 3), UP, 2 s, story 2): zone over the clearing's south row (-10..-6, -16), where both the footpath and the brook come in; its region layer shiye_1 holds the north ridge, x -16..-8, y -24..-21 (void in the main layer), reached by the ridge path (-11, -20..-18). Ghost from (600, -1530) to (1365, -1490).
- Tree luochashu 1 at (-9, -19), the north nub; its return arrival is the cell beside it, (-9, -18) = (765, -1105).
- Decorations (xiushi_normal, zs_dikuai) on the void beside the glade's way out (1, -2), (-1, -2) and the meadow road (-6, -2), (-6, -4), (-11, -3). No save point."""


def main():
    plan = lg.Plan(PLAN, ORIGIN, LEGEND)
    properties = lg.level_properties(1, START_FANGXIANG, 101, first_shiye=1)
    decorations = lg.decorations(DECORATIONS)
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
    objects = {
        "ground_sort": [],
        "jiguan_sort": [lg.point_object(1, "player", "Player", START)] + decorations + [
            # the west nub; the player arrives on level 2's entry cell
            lg.point_object(4, "P2", "chuansong", (-12, -17), [
                lg.prop("change_zuobiao", "string", "(0, 0)"),
                lg.prop("screen_id", "int", 2)])],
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
                   object_layers=("ground_sort", "jiguan_sort", "shiye"))


if __name__ == "__main__":
    main()
