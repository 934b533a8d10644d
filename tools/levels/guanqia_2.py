#!/usr/bin/env python3
"""Level 2, Black Rabbit Trail (黑兔小径): writes data/scenes/guanqia/Guanqia_2.tmj.

    python3 tools/levels/guanqia_2.py

The plan is read as in guanqia_1.py: a row is one map y, a column one map x
(RIGHT a column right, DOWN a row down). The script checks the plan (see
levelgen.py) before it writes the map, and prints the plan it wrote.

Route: arrive in the fern hollow (0, 0) from level 1 -> the trail north, past
the first green snake, whose lane lies on a nub beside the trail -> the
crossing at y -7, a fork:
  west, the snake pit: a second snake's lane lies across the path (the cells
  north of it step round it), the stele that tells of snakes, the snake altar
  beside it, and the letter behind a third snake's lane at the bottom of the
  pit; one turn of the altar opens the way to it (or the player fights);
  east, the hedgehog thicket: a loop round two stones, past two hedgehogs, that
  comes back onto the trail at y -4;
-> north over T3 (0, -9), the only way on, into the glade where the rabbit,
the ghost, the hunter and the snake of the prologue wait -> T4 (0, -13) -> the
striped snake, whose lane lies across the trail at (0, -16): step round it on
the west cells, or turn it away with the altar -> the exit clearing, its east
nub grown shut with tall grass -> P -> 3 at the north nub.

Steps (one a cell): shortest route from the arrival to P -> 3, 21 (the
striped snake's lane walked round: 25); the chapter's route, stele, altar and
letter on the way, 41; full exploration, every cell seen, 66 (the monsters
left standing), and 74 to the exit from there.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelgen as lg  # noqa: E402

# Columns are x from -7 to 8, rows y from -22 to 3.
ORIGIN = (7, 22)  # plan column and row of cell (0, 0)
PLAN = [
    "................",  # -22
    ".......n........",  # -21  P->3 nub
    "......nmn.......",  # -20  exit clearing
    ".....nnnnn......",  # -19  tall grass on the east nub (2, -19)
    "......nmn.......",  # -18
    ".....nnn........",  # -17  round the striped snake: west cells
    ".....nmn........",  # -16  striped snake (-1, -16), its lane (0, -16)
    ".....nnn........",  # -15
    ".......n........",  # -14
    ".......n........",  # -13  T4
    ".......n........",  # -12
    "......nnn.......",  # -11  the prologue glade: the snake (0, -11)
    "......mnm.......",  # -10  rabbit, hunter, ghost
    ".......n........",  # -9   T3: the only way north
    "..nnnn.n........",  # -8   round the second snake's lane; the stele (-5, -8)
    ".nnnnnnnnnnnn...",  # -7   the crossing: snake pit west, thicket east
    "...nn..n..n.n...",  # -6   second snake (-3, -6); stone (3, -6)
    "..mn..nn.nn.n...",  # -5   third snake (-5, -5); first snake's lane (-1, -5)
    "..nn..nnnnnnn...",  # -4   the letter (-5, -4); first snake (-1, -4)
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

# Ferns and rocks on the void beside the trail; the two east of the glade are
# where the ghost reappears and drifts (cells (3, -10) and (6, -10)).
DECORATIONS = [
    ("xiushi_normal", "bush", (-1, -3)),
    ("xiushi_normal", "flowers", (1, -3)),
    ("zs_dikuai", "rocks", (-1, 2)),
    ("xiushi_normal", "bush", (1, 2)),
    ("zs_dikuai", "rocks", (-2, -5)),
    ("xiushi_normal", "flowers", (-3, -4)),
    ("xiushi_normal", "bush", (-6, -5)),
    ("zs_dikuai", "rocks", (-7, -7)),
    ("xiushi_normal", "flowers", (-6, -8)),
    ("xiushi_normal", "bush", (1, -6)),
    ("zs_dikuai", "rocks", (4, -6)),
    ("xiushi_normal", "flowers", (6, -5)),
    ("xiushi_normal", "bush", (6, -7)),
    ("zs_dikuai", "rocks", (-1, -9)),
    ("xiushi_normal", "flowers", (1, -9)),
    ("xiushi_normal", "bush", (2, -10)),
    ("zs_dikuai", "rocks", (3, -10)),
    ("xiushi_normal", "flowers", (6, -10)),
    ("xiushi_normal", "bush", (-1, -13)),
    ("zs_dikuai", "rocks", (1, -14)),
    ("xiushi_normal", "flowers", (1, -16)),
    ("xiushi_normal", "bush", (-3, -16)),
    ("zs_dikuai", "rocks", (-3, -19)),
    ("xiushi_normal", "flowers", (3, -19)),
    ("xiushi_normal", "bush", (-1, -21)),
    ("zs_dikuai", "rocks", (1, -21)),
]

# The snake pit, where the altar's camera looks: the centre of cell (-4, -5).
PIT_CAMERA = "(85, -340)"


def monster(object_id, name, cell, table_id, facing):
    return lg.point_object(object_id, name, "Monster", cell, [
        lg.prop("fangxiang", "int", facing), lg.prop("id", "int", table_id)])


def main():
    plan = lg.Plan(PLAN, ORIGIN, LEGEND)
    properties = lg.level_properties(2, START_FANGXIANG, 103, first_shiye=0)
    objects = [
        lg.point_object(1, "player", "Player", START),
        lg.point_object(2, "T3", "movie_obj", (0, -9), [lg.prop("story_id", "int", 3)]),
        lg.point_object(3, "T4", "movie_obj", (0, -13), [lg.prop("story_id", "int", 4)]),
        lg.point_object(4, "stele", "yindao_heitu", (-5, -8), [lg.prop("story_id", "int", 43)]),
        lg.point_object(5, "letter", "screen_item", (-5, -4), [
            lg.prop("id", "int", 105), lg.prop("story_id", "int", 33)]),
        # first met beside the trail: its lane is the nub (-1, -5)
        monster(6, "snake_1", (-1, -4), 3, lg.UP),
        # its lane (-3, -7) lies across the west path; one altar turn points it
        # at the void
        monster(7, "snake_2", (-3, -6), 3, lg.UP),
        # its lane is the letter's cell; one altar turn points it at the void
        monster(8, "snake_3", (-5, -5), 3, lg.DOWN),
        # its lane (0, -16) lies across the trail; turned once, it covers the
        # west cells instead and frees the trail
        monster(9, "striped_snake", (-1, -16), 4, lg.RIGHT),
        # blocks the thicket's loop: the counter-attacker met head on
        monster(10, "hedgehog_1", (5, -5), 2, lg.UP),
        monster(11, "hedgehog_2", (2, -5), 2, lg.DOWN),
        lg.point_object(12, "stone_1", "Stone", (3, -6)),
        lg.point_object(13, "stone_2", "Stone", (3, -5)),
        lg.point_object(14, "grass", "jinzhi_cao", (2, -19), [lg.prop("look", "string", "grass")]),
        lg.point_object(15, "P3", "chuansong", (0, -21), [
            lg.prop("change_zuobiao", "string", "(0, 0)"),
            lg.prop("lianxian_id", "int", 2),
            lg.prop("next_screen_red_id", "int", 22),
            lg.prop("screen_id", "int", 3),
            lg.prop("screen_red_id", "int", 21),
            lg.prop("worldmap_info", "bool", True)]),
        lg.point_object(16, "altar", "jiguan_ctlmonster", (-6, -7), [
            lg.prop("camera_position", "string", PIT_CAMERA),
            lg.prop("move_speed", "float", 0.8)]),
        # The prologue's actors, in the glade north of T3: the player's sight
        # reaches them on the step onto T3, so they stand revealed when the
        # snake scene starts. Each joins the group its scene addresses itself.
        lg.point_object(17, "npc_start_youling", "npc_start_youling", (1, -10)),
        lg.point_object(18, "npc_heitu", "npc_heitu", (-1, -10)),
        lg.point_object(19, "npc_ordlieren_one", "npc_ordlieren_one", (0, -10)),
        lg.point_object(20, "npc_she_attack", "npc_she_attack", (0, -11)),
    ] + lg.decorations(DECORATIONS, first_id=30)
    out = os.path.join(lg.REPO, "data", "scenes", "guanqia", "Guanqia_2.tmj")
    lg.write_level(out, plan, START, START_FANGXIANG, properties,
                   {"ground_sort": [], "jiguan_sort": objects}, theme="fern")


if __name__ == "__main__":
    main()
