#!/usr/bin/env python3
"""Stage 2001, Otherworld Trial Hall (异界·试炼厅): writes
data/scenes/guanqia/Guanqia_2001.tmj.

    python3 tools/levels/guanqia_2001.py

An other-world stage (`specail_guan`): the HUD shows the other-world key panel.
The plan is read as in guanqia_1.py: a row is one map y, a column one map x.

Route: arrive in the entry alcove (0, 0) -> the hall's south aisle -> round the
frozen pool in the middle (stepping on it slides the player across) -> the
north aisle of code-12 flagstones. The keys 5 and 6 with their doors, the
stage lever door, the monsters, the chest and the exit point come with their
kinds; their cells are listed in NOTES.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelgen as lg  # noqa: E402

# Columns are x from -6 to 7, rows y from -8 to 1.
ORIGIN = (6, 8)
PLAN = [
    "....mmmmmm....",  # -8  north aisle
    "...mnnnnnnm...",  # -7
    "..mnnniinnnm..",  # -6  frozen pool
    "..mnniiiinnm..",  # -5
    "..mnniiiinnm..",  # -4
    "..mnnniinnnm..",  # -3
    "...mnnnnnnm...",  # -2  south aisle
    ".....GGG......",  # -1  entry alcove (first-reveal floor)
    ".....GGG......",  # 0
    ".....GGG......",  # 1
]
LEGEND = {
    ".": (None, None),
    "G": (lg.FIRST_REVEAL, None),
    "n": (lg.NORMAL, None),
    "m": (lg.NORMAL_12, None),
    "i": (lg.ICE, None),
}

START = (0, 0)
START_FANGXIANG = lg.DOWN

DECORATIONS = [
    ("xiushi_normal", "flowers", (-4, -7)),
    ("zs_dikuai", "rocks", (5, -7)),
    ("xiushi_normal", "bush", (-5, -4)),
    ("zs_dikuai", "rocks", (6, -4)),
    ("xiushi_normal", "flowers", (-2, 0)),
]

NOTES = """Objects of later issues (cells):
- Teaching camera of story 22 (first_shiye) at (1360, 535).
- Other-world keys 5 and 6 and their doors; the stage lever door across the north aisle.
- Crystals 120 x3, monster 19 x4, the piece-303 chest in the north aisle.
- Exit P -> 5 (special_chuansong, complete) beside the north aisle, at (1, -9)."""


def main():
    plan = lg.Plan(PLAN, ORIGIN, LEGEND)
    properties = lg.level_properties(2001, START_FANGXIANG, 129, first_shiye=22, special=True)
    decorations = lg.decorations(DECORATIONS)
    objects = {
        "ground_sort": [],
        "jiguan_sort": [lg.point_object(1, "player", "Player", START)] + decorations,
    }
    layer_properties = {"tilemap": [lg.prop("notes", "string", NOTES)]}
    out = os.path.join(lg.REPO, "data", "scenes", "guanqia", "Guanqia_2001.tmj")
    lg.write_level(out, plan, START, START_FANGXIANG, properties, objects, layer_properties,
                   theme="violet")


if __name__ == "__main__":
    main()
