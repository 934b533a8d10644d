"""levelgen: writes a level map (.tmj, Tiled 1.8 JSON, infinite isometric) from an
ASCII plan of its cells, and checks the plan against the rules of the game's
cells before writing: every cell the player can stand on is floor the sight
window builds, every reference entry can be revealed, stone lanes end on floor,
currents end somewhere.

A level script (guanqia_1.py) gives the plan, the legend and the objects, then
calls write_level(). The map stays an ordinary Tiled map: open it in Tiled 1.8,
edit it there, and stop regenerating it, or edit the plan and regenerate.
"""

import json
import os
import sys
from collections import deque

# Directions as the game numbers them, with their map steps.
LEFT, RIGHT, UP, DOWN = 0, 1, 2, 3
STEP = {LEFT: (-1, 0), RIGHT: (1, 0), UP: (0, -1), DOWN: (0, 1)}
NAMES = {LEFT: "LEFT", RIGHT: "RIGHT", UP: "UP", DOWN: "DOWN"}

# Main layer codes.
FIRST_REVEAL, NORMAL, NORMAL_12, STONE, POOL, ICE = 10, 11, 12, 13, 18, 19
REVEALED = 3  # what a plate lays on its cells of the plate layer
CURRENT = {14: LEFT, 15: RIGHT, 16: UP, 17: DOWN}
# Main codes whose cell copies its reference entry into the minimap when built.
COPIES_REFERENCE = {FIRST_REVEAL, NORMAL, NORMAL_12, POOL, ICE, *CURRENT}
# Hidden special codes: raised ones carry the player once revealed.
RAISED_SPECIAL = {0, 2, 8, 10}
SUNK_SPECIAL = {4, 6, 12, 14}
# Special reference code (the colour raised) of each hidden special code.
SPECIAL_REFERENCE = {0: 1, 4: 1, 2: 0, 6: 0, 8: 5, 12: 5, 10: 4, 14: 4}
# Minimap picture of a current, by its main code (17/18 and 19/20 are opposites).
CURRENT_PICTURE = {14: 17, 15: 18, 16: 19, 17: 20}
FLOOR_PICTURE = 1

CHUNK = 16
REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def add(c, d, n=1):
    return (c[0] + STEP[d][0] * n, c[1] + STEP[d][1] * n)


def sight_window(p, d, start=False):
    """The 12 cells a step from p facing d reveals (the first reveal when start)."""
    s = 1 if d in (RIGHT, DOWN) else -1
    cells = []
    for j in range(4):
        row = s * (j - 1) if start else s * j
        for k in range(3):
            if d in (UP, DOWN):
                cells.append((p[0] - 1 + k, p[1] + row))
            else:
                cells.append((p[0] + row, p[1] - 1 + k))
    return cells


class Plan:
    """Cells of the main and special layers read from an ASCII plan.

    rows: list of strings, one per map row y (top row first), one character per
    cell x; origin: the (column, row) in the plan of cell (0, 0). legend: char ->
    (main code or None, special code or None).
    """

    def __init__(self, rows, origin, legend):
        self.main, self.special = {}, {}
        ox, oy = origin
        for r, line in enumerate(rows):
            for col, ch in enumerate(line):
                if ch not in legend:
                    raise SystemExit(f"plan row {r}: unknown cell {ch!r}")
                m, s = legend[ch]
                cell = (col - ox, r - oy)
                if m is not None:
                    self.main[cell] = m
                if s is not None:
                    self.special[cell] = s

    def reference(self, swept=None):
        ref = {}
        for c, m in list(self.main.items()) + list((swept or {}).items()):
            if m in CURRENT_PICTURE:
                ref[c] = CURRENT_PICTURE[m]
            elif m in COPIES_REFERENCE:
                ref[c] = FLOOR_PICTURE
        return ref

    def special_reference(self):
        return {c: SPECIAL_REFERENCE[s] for c, s in self.special.items()}


# ---- checks: a small model of the step rules ------------------------------------

class Checker:
    def __init__(self, plan, start, facing, swept=None, laid=None, flippable=()):
        self.plan, self.start, self.facing = plan, start, facing
        # Colour floors a switch of the level can raise: the model takes them as
        # raised too (the player flips the switch to walk them).
        self.flippable = {c for c, s in plan.special.items() if s in flippable}
        # Cells a plate lays as floor: the model takes the plate as pressed. They
        # have no reference entry (plates count toward tansuolv, not exploration).
        self.laid = set(laid or ())
        self.errors, self.revealed, self.falls = [], set(), set()
        # Cells a reveal sweep builds: the model takes them as built from the start
        # (the sweep runs when the player walks into the zone on the way there).
        self.swept = dict(swept or {})
        self.revealed.update(self.swept)

    def main(self, c):
        if c in self.laid and c not in self.plan.main:
            return REVEALED
        return self.plan.main.get(c, self.swept.get(c, -1))

    def raised(self, c):
        return self.plan.special.get(c) in RAISED_SPECIAL or c in self.flippable

    def walkable(self, c):
        m = self.main(c)
        return (m != -1 and m != STONE) or self.raised(c)

    def stone_stop(self, c):
        m = self.main(c)
        return m in (NORMAL, NORMAL_12, POOL, ICE) or m in CURRENT

    def ride(self, stone, d):
        """Where a ride from the stone's cell in d sets the player down, or None."""
        c, moves = stone, 0
        while moves < 200:
            ahead = add(c, d)
            # every move, the last one too, reveals the cells around the stone
            self.revealed.update(self.stone_window(c, d))
            if self.stone_stop(ahead):
                return c, ahead
            if self.main(ahead) not in (-1, STONE):
                self.errors.append(f"stone at {stone} ridden {NAMES[d]}: cell {ahead} in its lane "
                                   f"holds code {self.main(ahead)}")
            c, moves = ahead, moves + 1
        return None

    def stone_window(self, c, d):
        s = 1 if d in (RIGHT, DOWN) else -1
        if d in (UP, DOWN):
            return [(c[0] - 1 + k, c[1] + s * j) for j in range(4) for k in range(3)]
        return [(c[0] + s * j, c[1] - 1 + k) for j in range(4) for k in range(3)]

    def settle(self, c, facing, depth=0):
        """The cell the player rests on after arriving at c facing `facing`, or
        None after a fall (the player comes back where it last stood)."""
        if depth > 100:
            self.errors.append(f"floors from {c} move the player forever")
            return None
        m = self.main(c)
        if m == -1 and not self.raised(c):
            self.falls.add(c)
            return None
        if m in CURRENT:
            d = CURRENT[m]
            t = add(c, d)
            if self.main(t) == STONE:
                self.errors.append(f"current at {c} pushes onto the stone origin {t}")
            self.revealed.update(sight_window(c, d))
            return self.settle(t, d, depth + 1)
        if m == ICE:
            t = add(c, facing)
            if self.walkable(t):
                self.revealed.update(sight_window(c, facing))
                return self.settle(t, facing, depth + 1)
        return c

    def run(self):
        first = sight_window(self.start, self.facing, start=True)
        self.revealed.update(first)
        self.revealed.update(c for c, m in self.plan.main.items() if m == FIRST_REVEAL)
        reach, todo = {self.start}, deque([self.start])
        while todo:
            p = todo.popleft()
            for d in (LEFT, RIGHT, UP, DOWN):
                t = add(p, d)
                if self.main(t) == STONE and self.walkable(p):
                    out = self.ride(t, d)
                    if out is None:
                        self.errors.append(f"stone at {t} ridden {NAMES[d]} from {p} never stops")
                        continue
                    last, landing = out
                    for cell in (landing,) + self.ride_back(last, landing):
                        if cell not in reach:
                            reach.add(cell)
                            todo.append(cell)
                    continue
                if not self.walkable(t):
                    continue
                self.revealed.update(sight_window(p, d))
                rest = self.settle(t, d)
                if rest is not None and rest not in reach:
                    reach.add(rest)
                    todo.append(rest)
        self.reach = reach
        return reach

    def ride_back(self, stone_at, landing):
        """A stone left at stone_at carries the player back from landing."""
        d = next(d for d in STEP if add(landing, d) == stone_at)
        out = self.ride(stone_at, d)
        return (out[1],) if out else ()

    def report(self):
        plan = self.plan
        for c in sorted(self.reach):
            m = self.main(c)
            if (m not in COPIES_REFERENCE and not self.raised(c) and c not in self.swept
                    and c not in self.laid):
                self.errors.append(f"reachable cell {c} holds main code {m}: the sight window "
                                   "builds nothing there")
        ref, sref = plan.reference(self.swept), plan.special_reference()
        for c in sorted(set(ref) | set(sref)):
            if c not in self.revealed:
                self.errors.append(f"cell {c} counts toward exploration but no sight window "
                                   "reaches it")
        return ref, sref


# ---- writing the map ------------------------------------------------------------

def chunks(cells):
    """Tiled's 16 x 16 chunks of a {cell: code} layer (gid = code + 1)."""
    by_chunk = {}
    for (x, y), code in cells.items():
        key = (x // CHUNK * CHUNK, y // CHUNK * CHUNK)
        by_chunk.setdefault(key, {})[(x, y)] = code + 1
    out = []
    for (cx, cy) in sorted(by_chunk, key=lambda k: (k[1], k[0])):
        data = [by_chunk[(cx, cy)].get((cx + i % CHUNK, cy + i // CHUNK), 0)
                for i in range(CHUNK * CHUNK)]
        out.append({"data": data, "height": CHUNK, "width": CHUNK, "x": cx, "y": cy})
    return out


def tile_layer(layer_id, name, cells, properties=None):
    properties = sorted(properties or [], key=lambda p: p["name"])  # as Tiled saves them
    cs = chunks(cells)
    if cs:
        xs = [c["x"] for c in cs]
        ys = [c["y"] for c in cs]
        startx, starty = min(xs), min(ys)
        width, height = max(xs) + CHUNK - startx, max(ys) + CHUNK - starty
    else:
        startx = starty = width = height = 0
    layer = {"chunks": cs, "height": height, "id": layer_id, "name": name, "opacity": 1}
    if properties:
        layer["properties"] = properties
    layer.update({"startx": startx, "starty": starty, "type": "tilelayer", "visible": True,
                  "width": width, "x": 0, "y": 0})
    return layer


def object_layer(layer_id, name, objects):
    return {"draworder": "topdown", "id": layer_id, "name": name, "objects": objects,
            "opacity": 1, "type": "objectgroup", "visible": True, "x": 0, "y": 0}


def point_object(object_id, name, kind, cell, properties=None):
    """A point object standing at the centre of a cell."""
    obj = {"height": 0, "id": object_id, "name": name, "point": True}
    if properties:
        obj["properties"] = properties
    obj.update({"rotation": 0, "type": kind, "visible": True, "width": 0,
                "x": 85 * (cell[0] + 0.5), "y": 85 * (cell[1] + 0.5)})
    return obj


def prop(name, kind, value):
    return {"name": name, "type": kind, "value": value}


def level_properties(level_id, start_fangxiang, screen_name, first_shiye, special=False):
    """The level scene's own values, in the order the driver lists them."""
    return [
        prop("kind", "string", "Guanqia_1"),
        prop("id", "int", level_id),
        prop("meishu", "int", 1),
        prop("specail_guan", "bool", special),
        prop("first_shiye", "int", first_shiye),
        prop("main_story", "int", 0),
        prop("save_main_juqing", "int", 0),
        prop("start_fangxiang", "int", start_fangxiang),
        prop("screen_name", "int", screen_name),
        prop("screen_name_yingwen", "int", screen_name + 1),
        prop("timer_move_s", "float", 1.5),
    ]


def decorations(rows, first_id=10):
    """Decoration objects from (kind, look, cell) rows, numbered from first_id."""
    return [point_object(first_id + i, f"{kind}_{i + 1}", kind, cell, [prop("look", "string", look)])
            for i, (kind, look, cell) in enumerate(rows)]


# A level's theme: its floor look and the decorations that stand round its floor.
# "low" ones may stand right at the floor's edge; "tall" ones only where no
# floor lies behind them, so they never hide a cell the player may stand on.
THEMES = {
    "dawn": {"low": ["flowers", "grass", "fern", "flowers"], "tall": ["tree", "bush", "tree"]},
    "fern": {"low": ["fern", "fern", "grass", "flowers"], "tall": ["tree", "tree", "bush"]},
    "camp": {"low": ["rocks", "grass", "fern"], "tall": ["stakes", "stakes", "tree"]},
    "violet": {"low": ["rocks", "crystal"], "tall": ["pillar", "crystal", "pillar"]},
}


def cell_of(obj):
    """The cell a point object stands on."""
    return (int(obj["x"] // 85), int(obj["y"] // 85))


def edge_decorations(theme, floor, taken, first_id):
    """Decorations of the theme on the void round the floor: ring 1 (touching a
    floor cell) and ring 2, thinned by a fixed hash so a level regenerates the
    same. Cells in `floor` or `taken` are never used."""
    look = THEMES[theme]
    floor = set(floor)

    def near(c, r):
        return any((c[0] + dx, c[1] + dy) in floor
                   for dx in range(-r, r + 1) for dy in range(-r, r + 1))

    def hides_floor(c):
        # drawn in front of the cells above it on screen: up to three back
        return any((c[0] - dx, c[1] - dy) in floor
                   for dx in range(0, 3) for dy in range(0, 3) if dx or dy)

    xs = [c[0] for c in floor]
    ys = [c[1] for c in floor]
    rows = []
    for y in range(min(ys) - 2, max(ys) + 3):
        for x in range(min(xs) - 2, max(xs) + 3):
            c = (x, y)
            if c in floor or c in taken or not near(c, 2):
                continue
            h = ((x * 73856093) ^ (y * 19349663)) & 0xFFFF
            ring1 = near(c, 1)
            if h % 100 >= (45 if ring1 else 35):
                continue
            names = look["low"] if hides_floor(c) else look["tall"]
            name = names[(h // 100) % len(names)]
            kind = "zs_dikuai" if name in ("rocks", "stakes", "pillar", "crystal") else "xiushi_normal"
            rows.append((kind, name, c))
    return [point_object(first_id + i, f"edge_{name}_{i + 1}", kind, cell, [prop("look", "string", name)])
            for i, (kind, name, cell) in enumerate(rows)]


def dumps(value, indent=0):
    """JSON close to Tiled's own layout, with each chunk row on its own line."""
    pad = " " * indent
    if isinstance(value, dict):
        if "data" in value and isinstance(value["data"], list) and "width" in value:
            w = value["width"]
            rows = [", ".join(str(v) for v in value["data"][i:i + w])
                    for i in range(0, len(value["data"]), w)]
            data = "[" + (",\n" + pad + "  ").join(rows) + "]"
            items = [f'"data":{data}'] + [f'"{k}":{dumps(v, indent + 1)}'
                                          for k, v in value.items() if k != "data"]
        else:
            items = [f'"{k}":{dumps(v, indent + 1)}' for k, v in value.items()]
        if not items:
            return "{}"
        return "{\n" + pad + " " + (",\n" + pad + " ").join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(dumps(v) for v in value) + "]"
        return "[\n" + pad + " " + (",\n" + pad + " ").join(dumps(v, indent + 1)
                                                        for v in value) + "]"
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return json.dumps(value, ensure_ascii=False)


def sketch(plan, start, swept=None):
    """The main layer as text: rows are y, columns x, '@' the start, ',' a cell a
    sweep builds."""
    swept = swept or {}
    cells = set(plan.main) | set(plan.special) | set(swept)
    xs = [c[0] for c in cells]
    ys = [c[1] for c in cells]
    glyph = {10: "G", 11: "n", 12: "m", 13: "S", 14: "<", 15: ">", 16: "^", 17: "v",
             18: "p", 19: "i"}
    sglyph = {0: "b", 2: "r", 4: "B", 6: "R", 8: "g", 10: "y", 12: "G", 14: "Y"}
    ruler = "".join("0" if x == 0 else ("|" if x % 5 == 0 else " ")
                    for x in range(min(xs), max(xs) + 1))
    lines = [f"   x {ruler}   ('|' every 5 cells of x, '0' at x = 0)"]
    for y in range(min(ys), max(ys) + 1):
        row = ""
        for x in range(min(xs), max(xs) + 1):
            c = (x, y)
            if c == start:
                row += "@"
            elif c in plan.main:
                row += glyph.get(plan.main[c], "?")
            elif c in plan.special:
                row += sglyph.get(plan.special[c], "?")
            elif c in swept:
                row += ","
            else:
                row += "."
        lines.append(f"{y:4d} {row}")
    return f"x from {min(xs)} to {max(xs)}, y from {min(ys)} to {max(ys)}\n" + "\n".join(lines)


class Sweep:
    """A sight zone's region: its own tile layer of hidden codes (`cells`, cell ->
    main code), written as the tile layer `layer`; the sweep builds them, so
    they count toward exploration like main cells."""

    def __init__(self, layer, cells, jiguan_layer=None, jiguan_cells=None):
        self.layer, self.cells = layer, dict(cells)
        self.jiguan_layer, self.jiguan_cells = jiguan_layer, dict(jiguan_cells or {})


def write_level(path, plan, start, facing, properties, objects, layer_properties=None,
                show=True, sweeps=(), object_layers=("ground_sort", "jiguan_sort"),
                caita=None, jiguan=None, flippable=(), theme=None):
    """caita: plate layer, cell -> screen_id of the plate that lays it; jiguan:
    mechanism layer, cell -> code (15 a hidden white key door); flippable: the
    sunk special codes a colour switch of the level raises (4 for blue)."""
    swept = {c: m for s in sweeps for c, m in s.cells.items()}
    overlap = sorted(c for c in swept if c in plan.main)
    if overlap:
        print("level check: sweep cells", overlap, "also hold main codes", file=sys.stderr)
        raise SystemExit(1)
    checker = Checker(plan, start, facing, swept, caita, flippable)
    checker.run()
    ref, sref = checker.report()
    if checker.errors:
        for e in checker.errors:
            print("level check:", e, file=sys.stderr)
        raise SystemExit(1)
    layer_properties = layer_properties or {}
    if theme:
        placed = [o for objs in objects.values() for o in objs if o.get("point")]
        taken = {cell_of(o) for o in placed} | set(swept) | set(caita or {}) | set(jiguan or {})
        floor = set(plan.main) | set(plan.special) | set(swept) | set(checker.reach)
        first = max([o["id"] for objs in objects.values() for o in objs], default=0) + 1
        objects = dict(objects)
        objects["jiguan_sort"] = list(objects.get("jiguan_sort", [])) + edge_decorations(
            theme, floor, taken, first)
        properties = list(properties) + [prop("diban_look", "string", theme)]
    layers = [
        ("tilemap", plan.main),
        ("tilemap_teshu", plan.special),
        ("tile_jiguan", jiguan or {}),
        ("tilemap_caita", caita or {}),
        ("minimap_canzhao", ref),
        ("minimap_canzhao_teshu", sref),
    ]
    for s in sweeps:
        layers.append((s.layer, s.cells))
        if s.jiguan_layer:
            layers.append((s.jiguan_layer, s.jiguan_cells))
    out_layers = [tile_layer(i + 1, name, cells, layer_properties.get(name))
                  for i, (name, cells) in enumerate(layers)]
    for name in object_layers:
        out_layers.append(object_layer(len(out_layers) + 1, name, objects.get(name, [])))
    all_objects = [o for objs in objects.values() for o in objs]
    cells = set(plan.main) | set(plan.special) | set(swept)
    xs = [c[0] for c in cells]
    ys = [c[1] for c in cells]
    tiled = {
        "compressionlevel": -1,
        "height": max(ys) - min(ys) + 1,
        "infinite": True,
        "layers": out_layers,
        "nextlayerid": len(out_layers) + 1,
        "nextobjectid": max([o["id"] for o in all_objects], default=0) + 1,
        "orientation": "isometric",
        "properties": sorted(properties, key=lambda p: p["name"]),
        "renderorder": "right-down",
        "tiledversion": "1.8.2",
        "tileheight": 85,
        "tilesets": [{"firstgid": 1, "source": os.path.relpath(
            os.path.join(REPO, "data", "tilesets", "codes.tsj"),
            os.path.dirname(os.path.abspath(path)))}],
        "tilewidth": 170,
        "type": "map",
        "version": "1.8",
        "width": max(xs) - min(xs) + 1,
    }
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(tiled) + "\n")
    if show:
        print(sketch(plan, start, swept))
        print(f"{path}: {len(plan.main)} main cells, {len(swept)} swept cells, "
              f"{len(plan.special)} colour cells, "
              f"{len(ref) + len(sref)} counting cells, {len(checker.reach)} cells to stand on, "
              f"falls at {sorted(checker.falls)}")
