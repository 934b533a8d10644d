#!/usr/bin/env python3
"""Level 3, Hunters' Camp (猎人营地): writes data/scenes/guanqia/Guanqia_3.tmj.

    python3 tools/levels/guanqia_3.py

The plan is read as in guanqia_1.py: a row is one map y, a column one map x
(RIGHT a column right, DOWN a row down). The script checks the plan (see
levelgen.py) before it writes the map, and prints the plan it wrote.

Route: arrive in the hollow (0, 0) from level 2 (main story 39 shows the save
point S at (-2, -7)) -> the hedgehog meadow outside the palisade (the three
hedgehogs of quest 3101) -> the camp gate (0, -8), T6 -> the camp yard: the old
hunter, the rabbit girl, two white keys in its north corners, Alis's silhouette on
the cliff beyond the north wall; the fork: west a mechanism-layer door to an
optional store room (currency and a berry), east the corridor, T42 where the white
door (8, -14) shows -> the ledge behind it, the pangolin curled beside the path,
the red key -> the pressure plate 41 lays a bridge south -> the red door -> the
chest yard, two chests -> the chest gate -> P -> 4. P -> 2 is the south nub behind
the hollow.

Steps: the shortest way to P -> 4 is 42 steps (plus bumping two doors and two
chests); the route with both quests (3101 done, 3102 taken) about 84; a full
exploration with the store room and the P -> 2 nub about 110.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelgen as lg  # noqa: E402

# Columns are x from -8 to 11, rows y from -17 to 2.
ORIGIN = (8, 17)  # plan column and row of cell (0, 0)
PLAN = [
    "....................",  # -17  cliff (Alis's silhouette)
    ".................nm.",  # -16  ledge, red key (10, -16)
    ".....mnnnnnnm....nn.",  # -15  camp yard, white keys in its corners
    ".....nnnnnnnnnnnnnn.",  # -14  east corridor, T42 (6, -14), white door (8, -14)
    ".nnn.nnnnnnnn....nn.",  # -13  store room | yard | ledge
    ".nmnnnnnmmnnn....nn.",  # -12  mechanism door (-4, -12); plate 41 (9, -12)
    ".nnn.nnnmmnnn.......",  # -11  the bridge (9, -11..-10) is laid by the plate
    ".....nnnnnnnn.......",  # -10
    ".....mnnnnnnm....n..",  # -9   red door (9, -9)
    "........n.......nnn.",  # -8   camp gate T6 (0, -8); chest yard
    "......mnn.......nmn.",  # -7   S (-2, -7); chests (8, -7), (10, -7)
    ".....nnnnnnnnm..nnn.",  # -6   hedgehog meadow
    "....mnnnnnnnnn...n..",  # -5   chest gate (9, -5)
    ".....nnnnnnnn....n..",  # -4
    "........n........n..",  # -3   P->4 (9, -3)
    "........n...........",  # -2
    ".......GGG..........",  # -1   hollow (first-reveal floor)
    ".......GGG..........",  # 0
    ".......GGG..........",  # 1
    "........n...........",  # 2    P->2
]
LEGEND = {
    ".": (None, None),
    "G": (lg.FIRST_REVEAL, None),
    "n": (lg.NORMAL, None),
    "m": (lg.NORMAL_12, None),
}

START = (0, 0)
START_FANGXIANG = lg.DOWN

PLATE = 41
BRIDGE = {(9, -11): PLATE, (9, -10): PLATE}
# the store room's door, hidden white key door as drawn
JIGUAN = {(-4, -12): 15}

DECORATIONS = [
    # the hollow and the meadow
    ("xiushi_normal", "bush", (-1, -3)),
    ("xiushi_normal", "flowers", (1, -3)),
    ("xiushi_normal", "bush", (6, -5)),
    ("xiushi_normal", "grass", (-4, -4)),
    ("xiushi_normal", "flowers", (-1, 1)),
    ("xiushi_normal", "bush", (1, -1)),
    # the palisade: the gate between two rocks, stakes along every wall
    ("zs_dikuai", "rocks", (-1, -8)),
    ("zs_dikuai", "rocks", (1, -8)),
    ("zs_dikuai", "stakes", (-3, -8)),
    ("zs_dikuai", "stakes", (-2, -8)),
    ("zs_dikuai", "stakes", (2, -8)),
    ("zs_dikuai", "stakes", (3, -8)),
    ("zs_dikuai", "stakes", (4, -8)),
    ("zs_dikuai", "stakes", (-4, -9)),
    ("zs_dikuai", "stakes", (-4, -10)),
    ("zs_dikuai", "stakes", (-4, -11)),
    ("zs_dikuai", "stakes", (-4, -13)),
    ("zs_dikuai", "stakes", (-4, -14)),
    ("zs_dikuai", "stakes", (-4, -15)),
    ("zs_dikuai", "stakes", (5, -9)),
    ("zs_dikuai", "stakes", (5, -10)),
    ("zs_dikuai", "stakes", (5, -11)),
    ("zs_dikuai", "stakes", (5, -12)),
    ("zs_dikuai", "stakes", (5, -13)),
    ("zs_dikuai", "stakes", (5, -15)),
    ("zs_dikuai", "stakes", (-3, -16)),
    ("zs_dikuai", "stakes", (-2, -16)),
    ("zs_dikuai", "stakes", (-1, -16)),
    ("zs_dikuai", "stakes", (2, -16)),
    ("zs_dikuai", "stakes", (3, -16)),
    ("zs_dikuai", "stakes", (4, -16)),
    # the cliff north of the camp, where Alis stands
    ("zs_dikuai", "rocks", (0, -17)),
    ("zs_dikuai", "rocks", (2, -17)),
    ("zs_dikuai", "rocks", (0, -16)),
    ("zs_dikuai", "rocks", (1, -16)),
    # the ledge and the chest yard
    ("zs_dikuai", "rocks", (8, -12)),
    ("zs_dikuai", "rocks", (11, -14)),
    ("xiushi_normal", "grass", (11, -8)),
    ("zs_dikuai", "stakes", (7, -7)),
    ("zs_dikuai", "stakes", (11, -6)),
    ("xiushi_normal", "flowers", (10, -4)),
    ("xiushi_normal", "bush", (8, -4)),
    # the store room
    ("xiushi_normal", "grass", (-8, -12)),
]

NOTES = """Teaching:
- Keys and doors: two white keys lie in the yard before the first door shows (T42);
  the second opens the store room's hidden door or stays spare, so no order of use
  locks the way. The red key lies behind the white door, before the red door.
- The pangolin (monster 5) curls up on the ledge beside the path: it shrugs off
  blows, and nothing makes the player fight it.
- The plate lays the bridge south from the ledge to the red door.
- The chest gate lets the player by only once both chests of the yard before it are
  open (group jinzhi_baoxiang).
- npc_alis_first: a silhouette on the cliff behind the camp's north wall.
- P->4 and P->2 carry the world-map ids of links 3 and 2."""


def main():
    plan = lg.Plan(PLAN, ORIGIN, LEGEND)
    properties = lg.level_properties(3, START_FANGXIANG, 105, first_shiye=0)
    for p in properties:  # the hunter's save card plays on arrival at progress 2
        if p["name"] == "main_story":
            p["value"] = 39
        if p["name"] == "save_main_juqing":
            p["value"] = 2

    def monster(oid, name, cell, fangxiang, mid):
        return lg.point_object(oid, name, "Monster", cell, [
            lg.prop("fangxiang", "int", fangxiang), lg.prop("id", "int", mid)])

    def item(oid, name, cell, item_id):
        return lg.point_object(oid, name, "screen_item", cell, [lg.prop("id", "int", item_id)])

    def door(oid, name, cell, colour):
        return lg.point_object(oid, name, "Door_white", cell, [
            lg.prop("color_state", "int", colour)])

    def chest(oid, name, cell, from_list, award):
        # both chests hold the gate south of them shut until they are open
        return lg.point_object(oid, name, "jiguan_baoxiang", cell, [
            lg.prop("award_item_id", "int", award), lg.prop("from_list", "int", from_list),
            lg.prop("groups", "string", "jinzhi_baoxiang")])

    def world_map(link, own_marker, next_marker):
        return [lg.prop("worldmap_info", "bool", True), lg.prop("lianxian_id", "int", link),
                lg.prop("screen_red_id", "int", own_marker),
                lg.prop("next_screen_red_id", "int", next_marker)]

    objects = [
        lg.point_object(1, "player", "Player", START),
        lg.point_object(2, "S", "jiguan_save", (-2, -7)),
        lg.point_object(3, "T6", "movie_obj", (0, -8), [lg.prop("story_id", "int", 6)]),
        lg.point_object(4, "T42", "movie_obj", (6, -14), [lg.prop("story_id", "int", 42)]),
        lg.point_object(5, "old_hunter", "npc", (-2, -11), [lg.prop("id", "int", 1)]),
        lg.point_object(6, "rabbit_girl", "npc", (3, -12), [lg.prop("id", "int", 2)]),
        item(7, "white_key_1", (-3, -15), 1),
        item(8, "white_key_2", (4, -15), 1),
        item(9, "red_key", (10, -16), 2),
        door(10, "white_door", (8, -14), 1),
        door(11, "red_door", (9, -9), 2),
        lg.point_object(12, "plate_41", "jiguan_caita", (9, -12), [
            lg.prop("screen_id", "int", PLATE)]),
        chest(13, "chest_card_4", (8, -7), 2, 4),
        chest(14, "chest_601", (10, -7), 1, 601),
        lg.point_object(15, "chest_gate", "jinzhi_juqing", (9, -5), [
            lg.prop("dialog_id", "int", 6006),
            lg.prop("fangxiang", "int", lg.UP),
            lg.prop("jinzhi_type", "int", 2)]),
        lg.point_object(16, "P4", "chuansong", (9, -3), [
            lg.prop("change_zuobiao", "string", "(0, 0)"),
            lg.prop("screen_id", "int", 4)] + world_map(3, 31, 32)),
        # arrival beside level 2's P->3, facing away from it
        lg.point_object(17, "P2", "chuansong", (0, 2), [
            lg.prop("change_zuobiao", "string", "(1445, -680)"),
            lg.prop("fangxiang", "int", lg.DOWN),
            lg.prop("screen_id", "int", 2)] + world_map(2, 22, 21)),
        monster(18, "hedgehog_1", (3, -6), lg.LEFT, 2),
        monster(19, "hedgehog_2", (5, -5), lg.LEFT, 2),
        monster(20, "hedgehog_3", (2, -4), lg.UP, 2),
        item(21, "store_currency", (-6, -12), 101),
        item(22, "store_berry", (-7, -13), 107),
        lg.point_object(23, "pangolin", "FOE_chuanshanjia", (10, -13), [
            lg.prop("fangxiang", "int", lg.LEFT), lg.prop("id", "int", 5)]),
        lg.point_object(24, "npc_alis_first", "npc_alis_first", (1, -17), [
            lg.prop("groups", "string", "npc_alis_first")]),
    ] + lg.decorations(DECORATIONS, first_id=30)
    layer_properties = {"tilemap": [lg.prop("notes", "string", NOTES)]}
    out = os.path.join(lg.REPO, "data", "scenes", "guanqia", "Guanqia_3.tmj")
    lg.write_level(out, plan, START, START_FANGXIANG, properties,
                   {"ground_sort": [], "jiguan_sort": objects}, layer_properties,
                   caita=BRIDGE, jiguan=JIGUAN, theme="camp")


if __name__ == "__main__":
    main()
