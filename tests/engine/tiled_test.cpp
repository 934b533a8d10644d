// Tiled level maps: codes, objects, positions, properties, and maps that must
// not load.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/json.h"
#include "engine/render/ysort.h"
#include "engine/tiled/tiled_loader.h"
#include "engine/tilemap/tile_map.h"

using namespace engine;

namespace {

// Root kind for the test maps, registered as "test_level". The base's properties are bound first,
// so a map can set those of Node2D as well as the three added here. The loader writes through the
// bound pointers, and the pointed-to type decides which values a property takes.
class TestLevel : public Node2D {
public:
    int level_id = 0;
    bool dark = false;
    std::string title;
    void bind_properties(PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("level_id", &level_id);
        list.add("dark", &dark);
        list.add("title", &title);
    }
};

// Has a field for each kind of value the tests put in a map: int, bool, float, colour, text, file
// path and object reference. It serves both "test_plate" and "test_door", the two kinds the
// fixture declares as grid kinds.
class TestPlate : public Node2D {
public:
    int number = 0;
    bool pressed = false;
    double speed = 0.0;
    Color tint;
    // A default that no test map writes, so a test can tell a label left alone (the door, or an
    // unknown property type) from one that was set.
    std::string label = "none";
    std::string picture;
    // Differs from the empty string on purpose: a reference to a missing object must leave ""
    // here, which shows the loader wrote the field rather than skipped it.
    std::string target = "unset";
    void bind_properties(PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("number", &number);
        list.add("pressed", &pressed);
        list.add("speed", &speed);
        list.add("tint", &tint);
        list.add("label", &label);
        list.add("picture", &picture);
        list.add("target", &target);
    }
};

// Not declared as a grid kind, so its objects stay exactly where the map puts them. Tests pair it
// with a plate to compare snapped and unsnapped positions.
class TestMarker : public Node2D {
public:
    std::string note;
    void bind_properties(PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("note", &note);
    }
};

// Relative to the data root. It is also the name that load_text gives to edited maps, so it must
// appear at the start of their errors and warnings.
const std::string map_path = "tests/fixtures/maps/test_map.tmj";

// Data paths such as map_path count from JIYI_SOURCE_DIR, the same folder the tileset test at the
// end joins by hand for IMG_Load.
Files repo_files() {
    return Files(JIYI_SOURCE_DIR, std::string(JIYI_SOURCE_DIR) + "/no-user-dir");
}

void register_test_kinds(SceneRegistry& r) {
    r.register_kind("test_level", [] { return std::make_unique<TestLevel>(); });
    r.register_kind("test_plate", [] { return std::make_unique<TestPlate>(); });
    // A second kind name for the same class: what sets a door apart from a plate is the registered
    // name, not the C++ type.
    r.register_kind("test_door", [] { return std::make_unique<TestPlate>(); });
    r.register_kind("test_marker", [] { return std::make_unique<TestMarker>(); });
    // A plain Node has no position. It exists for the case where an object asks for a registered
    // kind that cannot be placed on a map.
    r.register_kind("test_bare_node", [] { return std::make_unique<Node>(); });
}

// Holds a registry, a loader and the text of the good test map. Tests either load a file by path
// with try_load, or take good_json(), break one thing in it and pass it to load_json, so that a
// failure can be traced to that one edit.
class TiledFixture : public ::testing::Test {
protected:
    TiledFixture() : loader(repo_files()) {
        register_test_kinds(kinds);
        loader.add_grid_kind("test_plate");
        loader.add_grid_kind("test_door");
        auto text = loader.files().read_text(Files::Root::Data, map_path);
        // EXPECT rather than ASSERT: a fatal assertion returns from the function it stands in,
        // which a constructor does not allow. On failure the text stays empty.
        EXPECT_TRUE(text.ok()) << text.error();
        good_text = text.value_or("");
    }

    // Parses afresh on each call, so a case edits its own copy and leaves nothing behind for the
    // next one.
    Json good_json() const { return Json::parse(good_text); }

    // Takes the two loading steps by hand, parse and then build, so an edited map needs no file of
    // its own. It is parsed under map_path, which puts its references to tilesets and pictures in
    // the same place as those of the real file. A parse error is handed on and build is not
    // reached.
    Result<LoadedScene> load_text(const std::string& text) const {
        auto map = parse_tiled_map(loader.files(), map_path, text);
        if (!map) return fail(map.error());
        return loader.build(kinds, *map);
    }
    Result<LoadedScene> load_json(const Json& j) const { return load_text(j.dump()); }

    // Object i of layer "things" in the test map, for edits.
    static Json& thing(Json& map, std::size_t i) { return map["layers"][1]["objects"][i]; }
    // Finds a property by name in the list of a map, layer or object and returns a reference, so
    // that callers can change it in place. If the name is missing, the test is marked as failed
    // and the reference goes to a static dummy, which outlives the call and takes the caller's
    // write.
    static Json& prop(Json& owner, const std::string& name) {
        for (auto& p : owner["properties"])
            if (p["name"] == name) return p;
        ADD_FAILURE() << "no property " << name;
        static Json none;
        return none;
    }

    SceneRegistry kinds;
    TiledLoader loader;
    std::string good_text;
};

// Puts one warning on each line, for the text shown when a check fails.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// Lists direct children only and keeps their order, so comparing the result with a fixed list
// checks names, number and order at once.
std::vector<std::string> child_names(const Node* n) {
    std::vector<std::string> out;
    for (const Node* c : n->children()) out.push_back(c->name());
    return out;
}

}  // namespace

TEST_F(TiledFixture, TestMapGivesCodesLayersAndObjectsInMapOrder) {
    auto loaded = loader.try_load(kinds, map_path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_TRUE(loaded->warnings.empty()) << joined(loaded->warnings);
    Node* root = loaded->root.get();

    auto* level = dynamic_cast<TestLevel*>(root);
    ASSERT_NE(level, nullptr) << "map property \"kind\" picks the root's kind";
    // The map's file name without its extension becomes the root's name.
    EXPECT_EQ(level->name(), "test_map");
    EXPECT_EQ(level->level_id, 3);
    EXPECT_TRUE(level->dark);
    EXPECT_EQ(level->title, "测试关");
    // The loader uses "kind" to choose the class and does not pass it on as a property of the
    // node.
    EXPECT_FALSE(level->get_property("kind").has_value());

    EXPECT_EQ(child_names(root), (std::vector<std::string>{"ground", "things", "overlay"}));

    auto* ground = root->get_node_as<TileMap>("ground");
    ASSERT_NE(ground, nullptr);
    // Indexed [y][x], with -1 for an empty cell. A code is the gid less the tileset's firstgid, so
    // code 0 is a real tile: it counts among the seven used cells, three in each of the first two
    // rows and one in the last.
    const int expected[3][4] = {{10, 11, -1, 3}, {-1, 19, 11, 0}, {-1, -1, -1, 99}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(ground->get_cell(x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(ground->used_cell_count(), 7u);
    // A cell outside the layer reads as empty instead of failing.
    EXPECT_EQ(ground->get_cell(-1, 0), -1);
    EXPECT_EQ(ground->position, Vec2(0, 0));
    // TileMap has no such properties of its own, so the layer keeps them as custom ones, without a
    // warning. An unknown property on the map or on an object does earn one.
    ASSERT_NE(ground->custom_properties().find(Value("id")), nullptr);
    EXPECT_EQ(*ground->custom_properties().find(Value("id")), Value(7));
    EXPECT_EQ(*ground->custom_properties().find(Value("note")), Value("floor codes"));

    auto* overlay = root->get_node_as<TileMap>("overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->get_used_cells(), (std::vector<Cell>{{1, 1}, {3, 2}}));
    EXPECT_EQ(overlay->get_cell(1, 1), 15);
    EXPECT_EQ(overlay->get_cell(3, 2), 14);
    EXPECT_TRUE(overlay->visible()) << "Tiled's eye is an editor switch; the game decides";

    auto* things = root->get_node_as<YSort>("things");
    ASSERT_NE(things, nullptr);
    EXPECT_FALSE(things->sort_enabled) << "object layer properties set the layer node";
    EXPECT_EQ(child_names(things),
              (std::vector<std::string>{"plate", "statue", "door", "test_marker", "spot"}));

    auto* plate = things->get_node_as<TestPlate>("plate");
    ASSERT_NE(plate, nullptr);
    // From the cell centre formula: 85 * (1 - 0) = 85 across and 42.5 * (1 + 0 + 1) = 85 down.
    EXPECT_EQ(plate->position, Vec2(85, 85)) << "grid kind: centre of cell (1, 0)";
    EXPECT_EQ(plate->number, 41);
    EXPECT_TRUE(plate->pressed);
    EXPECT_DOUBLE_EQ(plate->speed, 0.8);
    // Tiled writes colours as #AARRGGBB, alpha first, so the alpha of 128 must not end up as red.
    EXPECT_EQ(plate->tint, Color::rgb8(255, 0, 0, 128));
    EXPECT_EQ(plate->label, "石桥");
    EXPECT_EQ(plate->picture, "data/tilesets/codes.png") << "file paths become data-root paths";
    EXPECT_EQ(plate->target, "things/door") << "object references become paths from the root";
    // The door comes after the plate in the map, so this also covers a reference to an object
    // further down the list. The path has to work from the root, not from the plate.
    EXPECT_EQ(root->get_node(plate->target), things->get_node("door"));

    auto* statue = things->get_node_as<TestMarker>("statue");
    ASSERT_NE(statue, nullptr);
    // Stored in the map as (170, 85): 170 - 85 = 85 across and (170 + 85) / 2 = 127.5 down.
    // Snapping would have moved it to the centre of cell (2, 1), at (85, 170).
    EXPECT_EQ(statue->position, Vec2(85, 127.5)) << "not a grid kind: exactly where placed";
    EXPECT_EQ(statue->note, "stands on the top corner");

    auto* door = things->get_node_as<TestPlate>("door");
    ASSERT_NE(door, nullptr);
    // The centre of cell (2, 2): 85 * (2 - 2) = 0 and 42.5 * (2 + 2 + 1) = 212.5.
    EXPECT_EQ(door->position, Vec2(0, 212.5));
    EXPECT_EQ(door->label, "none") << "values the map does not set keep the kind's own";

    EXPECT_NE(dynamic_cast<TestMarker*>(things->child(3)), nullptr)
        << "unnamed: named after its kind";
    Node* spot = things->get_node("spot");
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->kind(), "Node2D") << "an unclassed object is a plain marker";
    EXPECT_EQ(static_cast<Node2D*>(spot)->position, Vec2(-85, 85));
}

// An infinite map stores its tiles in chunks that may start at negative cells. The test also
// covers what the first map leaves out: a codes tileset that does not start at gid 1, a group
// layer, base64 data, and kinds given by class.
TEST_F(TiledFixture, InfiniteMapKeepsNegativeCellsGroupsBase64AndClass) {
    auto loaded = loader.try_load(kinds, "tests/fixtures/maps/infinite_map.tmj");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_TRUE(loaded->warnings.empty()) << joined(loaded->warnings);
    Node* root = loaded->root.get();
    auto* level = dynamic_cast<TestLevel*>(root);
    ASSERT_NE(level, nullptr) << "the map's class (Tiled 1.9+) picks the root's kind";
    EXPECT_EQ(level->level_id, 9);
    EXPECT_EQ(child_names(root), (std::vector<std::string>{"ground", "deco", "things"}));

    auto* ground = root->get_node_as<TileMap>("ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->get_used_cells(),
              (std::vector<Cell>{{-4, -2}, {-3, -1}, {0, 0}, {1, 0}, {1, 1}}));
    // Stored as gid 15, and 15 - 5 = 10. Taking off a fixed 1 would give 14.
    EXPECT_EQ(ground->get_cell(-4, -2), 10) << "codes count from the codes tileset's firstgid (5)";
    EXPECT_EQ(ground->get_cell(-3, -1), 3);
    EXPECT_EQ(ground->get_cell(1, 1), 19);

    auto* deco = root->get_node_as<Node2D>("deco");
    ASSERT_NE(deco, nullptr);
    EXPECT_EQ(deco->z_index, 2);
    // A group becomes a node with its layers as children, so the path to a layer inside it runs
    // through the group's name.
    auto* marks = root->get_node_as<TileMap>("deco/marks");
    ASSERT_NE(marks, nullptr) << "group layers hold their layers";
    EXPECT_EQ(marks->get_cell(-1, -1), 2) << "base64 chunk";

    auto* plate = root->get_node_as<TestPlate>("things/far_plate");
    ASSERT_NE(plate, nullptr) << "object class (Tiled 1.9) names the kind";
    EXPECT_EQ(plate->number, 52);
    // 85 * (-3 + 2) = -85 and 42.5 * (-3 - 2 + 1) = -170.
    EXPECT_EQ(plate->position, Vec2(-85, -170)) << "centre of cell (-3, -2)";
    auto* mark = root->get_node_as<TestMarker>("things/mark");
    ASSERT_NE(mark, nullptr);
    // Stored as (-85, -42.5), not snapped: -85 + 42.5 = -42.5 across and (-85 - 42.5) / 2 = -63.75
    // down.
    EXPECT_EQ(mark->position, Vec2(-42.5, -63.75));
}

TEST(TiledPositions, CellCentresLandWhereTheLevelExpectsThem) {
    // An object on cell (x, y) stands at (85 (x - y), 42.5 (x + y + 1)); exact.
    for (int y = -40; y <= 40; y += 3) {
        // Both loops run through negative and positive cells, since rounding toward zero instead
        // of down would go wrong only on the negative side.
        for (int x = -40; x <= 40; x += 3) {
            // Tiled measures isometric objects in units of the tile height on both axes, so a cell
            // is 85 by 85 here although its tile is drawn 170 by 85. The half puts the point in
            // the middle: cell (2, 1) is stored as (212.5, 127.5) and lands on (85, 170).
            const Vec2 stored{85.0 * (x + 0.5), 85.0 * (y + 0.5)};
            EXPECT_EQ(tiled_to_pixel(stored), Vec2(85.0 * (x - y), 42.5 * (x + y + 1)))
                << x << "," << y;
            TileMap grid;
            // The way back: the tile map must find the same cell from the pixel position, or
            // objects and tiles would disagree about where a cell lies.
            EXPECT_EQ(grid.world_to_map(tiled_to_pixel(stored)), Cell(x, y));
        }
    }
}

TEST_F(TiledFixture, GridKindsSnapToTheCellThatHoldsTheirPointOthersStayPut) {
    struct Case {
        double x, y;  // as stored in the map
        Vec2 snapped;
    };
    // The cell is each stored coordinate divided by 85 and rounded down. For (-200, -100) that
    // gives -2.35 and -1.18, so cell (-3, -2); cutting off the fraction would give (-2, -1). A
    // point on an edge belongs to the cell that starts there.
    const Case cases[] = {
        {130, 50, {85, 85}},         // inside cell (1, 0)
        {0, 0, {0, 42.5}},           // a cell owns its top corner
        {84.9, 84.9, {0, 42.5}},     // just above the bottom corner of (0, 0)
        {85, 85, {0, 127.5}},        // the bottom corner starts cell (1, 1)
        {85, 0, {85, 85}},           // the right corner starts cell (1, 0)
        {-0.5, 10, {-85, 0}},        // cell (-1, 0)
        {-200, -100, {-85, -170}},   // cell (-3, -2)
        {212.5, 212.5, {0, 212.5}},  // already on a centre
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Json j = good_json();
        // Object 0 is the plate, a grid kind, and object 1 the statue, which is not. Both get the
        // same point, so any difference between them comes from snapping alone.
        for (std::size_t i : {std::size_t{0}, std::size_t{1}}) {
            thing(j, i)["x"] = c.x;
            thing(j, i)["y"] = c.y;
        }
        auto loaded = load_json(j);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        EXPECT_EQ(loaded->root->get_node_as<Node2D>("things/plate")->position, c.snapped);
        EXPECT_EQ(loaded->root->get_node_as<Node2D>("things/statue")->position,
                  Vec2(c.x - c.y, (c.x + c.y) / 2));
    }
}

TEST_F(TiledFixture, ObjectKindComesFromTypeOrClass) {
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        bool warns;
    };
    const Case cases[] = {
        {"type only (Tiled 1.8, 1.10)", [](Json&) {}, false},
        {"class only (Tiled 1.9)",
         [](Json& o) {
             // Tiled 1.9 wrote an object's kind under "class" instead of "type", so the old key
             // has to go for this case to stand for such a file.
             o.erase("type");
             o["class"] = "test_plate";
         },
         false},
        {"both, the same", [](Json& o) { o["class"] = "test_plate"; }, false},
        {"class wins over a different type",
         [](Json& o) {
             // The two keys disagree. If "type" won, the object would be a TestMarker and the
             // lookup as a TestPlate below would give null. The choice is reported in one warning,
             // while two equal values pass in silence.
             o["class"] = "test_plate";
             o["type"] = "test_marker";
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json j = good_json();
        c.edit(thing(j, 0));
        auto loaded = load_json(j);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        auto* plate = loaded->root->get_node_as<TestPlate>("things/plate");
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->number, 41);
        EXPECT_EQ(plate->position, Vec2(85, 85));
        EXPECT_EQ(loaded->warnings.size(), c.warns ? 1u : 0u) << joined(loaded->warnings);
    }
}

// These problems leave the map playable: it still loads, with one warning for the fault. Problems
// that make the map itself invalid are errors, tested further down.
TEST_F(TiledFixture, PropertyProblemsWarnNamingFileAndFieldAndKeepTheNodesValue) {
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        std::vector<std::string> says;
        std::function<void(const Node&)> check;
    };
    // Looks the plate up in the tree it is given, since each case loads a new one.
    auto plate = [](const Node& root) { return root.get_node_as<TestPlate>("things/plate"); };
    const Case cases[] = {
        {"map property the root lacks",
         [](Json& j) {
             j["properties"].push_back({{"name", "unused"}, {"type", "int"}, {"value", 1}});
         },
         {"map: property \"unused\"", "kind \"test_level\" has no such property"},
         [](const Node&) {}},
        {"object property of the wrong type",
         [](Json& j) {
             // Declared type and value agree with each other here, and it is the node's int field
             // that cannot take a string. That is a warning. A value that contradicts its own
             // declared type, such as "forty" for an int, fails the load instead.
             prop(thing(j, 0), "number") = {
                 {"name", "number"}, {"type", "string"}, {"value", "abc"}};
         },
         {"layer \"things\": object \"plate\" (id 1): property \"number\"",
          "takes int, got string \"abc\"", "keeps 0"},
         [&](const Node& r) { EXPECT_EQ(plate(r)->number, 0); }},
        {"object property the kind lacks",
         [](Json& j) {
             // The value is a valid colour, so the name alone is at fault: a marker has no
             // "colour".
             thing(j, 1)["properties"].push_back(
                 {{"name", "colour"}, {"type", "color"}, {"value", "#ff00ff00"}});
         },
         {"object \"statue\" (id 2): property \"colour\"",
          "kind \"test_marker\" has no such property"},
         [](const Node&) {}},
        {"reference to an object that is not there",
         [](Json& j) { prop(thing(j, 0), "target")["value"] = 99; },
         {"object \"plate\" (id 1): property \"target\"", "object id 99"},
         [&](const Node& r) { EXPECT_EQ(plate(r)->target, ""); }},
        {"file outside the data folder",
         [](Json& j) { prop(thing(j, 0), "picture")["value"] = "../../../../../etc/passwd"; },
         {"property \"picture\"", "outside the data folder"},
         [&](const Node& r) { EXPECT_EQ(plate(r)->picture, ""); }},
        {"unknown property type",
         [](Json& j) { prop(thing(j, 0), "label")["type"] = "vector"; },
         {"property \"label\"", "unknown property type \"vector\""},
         [&](const Node& r) { EXPECT_EQ(plate(r)->label, "none"); }},
        {"rotated object",
         [](Json& j) { thing(j, 1)["rotation"] = 45; },
         {"object \"statue\" (id 2)", "rotation ignored"},
         [](const Node&) {}},
        {"layer offset",
         [](Json& j) { j["layers"][0]["offsetx"] = 10; },
         {"layer \"ground\"", "offset ignored"},
         [](const Node& r) { EXPECT_EQ(r.get_node_as<Node2D>("ground")->position, Vec2(0, 0)); }},
        {"groups that are not text",
         [](Json& j) {
             thing(j, 1)["properties"].push_back(
                 {{"name", "groups"}, {"type", "int"}, {"value", 3}});
         },
         {"object \"statue\" (id 2): property \"groups\"", "takes a string of group names"},
         [](const Node& r) { EXPECT_TRUE(r.get_node("things/statue")->groups().empty()); }},
        {"image layer",
         [](Json& j) {
             j["layers"].push_back({{"name", "sky"}, {"type", "imagelayer"}, {"image", "sky.png"}});
         },
         {"layer \"sky\"", "skipped"},
         [](const Node& r) { EXPECT_EQ(r.get_node("sky"), nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json j = good_json();
        c.edit(j);
        auto loaded = load_json(j);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        // Exactly one: the edit must be reported, and must not set off further warnings elsewhere.
        ASSERT_EQ(loaded->warnings.size(), 1u) << joined(loaded->warnings);
        const std::string& w = loaded->warnings[0];
        // rfind with start 0 can match only at the beginning, so this tests that the message
        // starts with the file's name.
        EXPECT_EQ(w.rfind("level: " + map_path + ": ", 0), 0u) << w;
        for (const auto& part : c.says)
            EXPECT_NE(w.find(part), std::string::npos) << w << "\nlacks: " << part;
        // The message is only half of the rule; this looks at what the node was left with.
        c.check(*loaded->root);
    }
}

// A level's scenes find their objects by node group (a gate's chests, a story's actors).
TEST_F(TiledFixture, AGroupsPropertyPutsTheObjectInThoseGroups) {
    Json j = good_json();
    // Names are split at commas and at spaces. The comma followed by a space and the double space
    // are there to show that neighbouring separators do not produce an empty name.
    thing(j, 1)["properties"].push_back(
        {{"name", "groups"}, {"type", "string"}, {"value", "jinzhi_baoxiang, npc_heitu  story"}});
    auto loaded = load_json(j);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_TRUE(loaded->warnings.empty()) << joined(loaded->warnings);
    const Node* statue = loaded->root->get_node("things/statue");
    ASSERT_NE(statue, nullptr);
    for (const char* g : {"jinzhi_baoxiang", "npc_heitu", "story"})
        EXPECT_TRUE(statue->is_in_group(g)) << g;
    // Three names and no more: an empty one between two separators would raise the count.
    EXPECT_EQ(statue->groups().size(), 3u);
}

// Each edit makes the map invalid, so the load must fail as a whole, with an error that leads to
// the place: the file, then the layer, object, cell or tileset. Layers, chunks and tilesets are
// counted from 1 in messages, cells from 0.
TEST_F(TiledFixture, MalformedMapsFailNamingTheFileAndTheLayerOrObject) {
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        std::vector<std::string> says;
    };
    // The return type has to be spelled out: without it the lambda would return a copy and the
    // edits would not reach the map.
    auto ground = [](Json& j) -> Json& { return j["layers"][0]; };
    const Case cases[] = {
        {"top is not a map", [](Json& j) { j = Json::array(); }, {"expected a map object"}},
        {"a tileset file", [](Json& j) { j["type"] = "tileset"; }, {"not a map"}},
        {"orthogonal",
         [](Json& j) { j["orientation"] = "orthogonal"; },
         {"orientation \"orthogonal\""}},
        {"other tile size",
         [](Json& j) { j["tilewidth"] = 64; },
         {"tile size 64 x 85, expected 170 x 85"}},
        {"no layers", [](Json& j) { j.erase("layers"); }, {"no \"layers\""}},
        {"layers not a list", [](Json& j) { j["layers"] = 3; }, {"\"layers\": expected an array"}},
        {"layer without a name", [&](Json& j) { ground(j)["name"] = ""; }, {"layer 1", "no name"}},
        {"two layers with one name",
         [](Json& j) { j["layers"][2]["name"] = "ground"; },
         {"layer \"ground\"", "two layers"}},
        {"unknown layer type",
         [&](Json& j) { ground(j)["type"] = "terrain"; },
         {"layer \"ground\"", "unknown layer type \"terrain\""}},
        {"data too short",
         [&](Json& j) { ground(j)["data"].erase(0); },
         {"layer \"ground\"", "data holds 11 tiles, expected 4 x 3 = 12"}},
        {"data of the wrong kind",
         [&](Json& j) { ground(j)["data"] = "oops"; },
         {"layer \"ground\"", "expected an array of gids"}},
        {"gid not a number",
         [&](Json& j) { ground(j)["data"][1] = "x"; },
         {"layer \"ground\": cell (1, 0)", "expected a gid"}},
        {"negative gid",
         [&](Json& j) { ground(j)["data"][4] = -1; },
         {"layer \"ground\": cell (0, 1)", "expected a gid", "-1"}},
        {"gid beyond the tileset",
         [&](Json& j) { ground(j)["data"][11] = 101; },
         {"layer \"ground\": cell (3, 2)", "gid 101 is beyond tileset \"codes\""}},
        {"gid of another tileset",
         [&](Json& j) {
             // Moves the codes tileset up to gid 5 to make room for "decor" at gids 1 to 4. The
             // old data is replaced because some of its gids would now fall in decor too. Only
             // index 2 is filled, with gid 2, and in a map four cells wide that is cell (2, 0).
             j["tilesets"][0]["firstgid"] = 5;
             j["tilesets"].push_back({{"firstgid", 1}, {"name", "decor"}, {"tilecount", 4}});
             ground(j)["data"] = Json::array();
             for (int i = 0; i < 12; ++i) ground(j)["data"].push_back(i == 2 ? 2 : 0);
         },
         {"layer \"ground\": cell (2, 0)", "tileset \"decor\""}},
        {"compressed data",
         [&](Json& j) { ground(j)["compression"] = "zlib"; },
         {"layer \"ground\"", "compressed tile data (zlib)"}},
        {"base64 data in an array",
         [&](Json& j) { ground(j)["encoding"] = "base64"; },
         {"layer \"ground\"", "base64 data must be a string"}},
        {"broken base64",
         [&](Json& j) {
             // "!" is not in the base64 alphabet. The length is a multiple of four, so the
             // characters are what is wrong, not the length.
             ground(j)["encoding"] = "base64";
             ground(j)["data"] = "AAAA!!!!";
         },
         {"layer \"ground\"", "not valid base64"}},
        {"short base64",
         [&](Json& j) {
             // Eight characters with two of padding hold four bytes, which is a single 32-bit gid,
             // while the layer needs twelve.
             ground(j)["encoding"] = "base64";
             ground(j)["data"] = "AQAAAA==";
         },
         {"layer \"ground\"", "data holds 1 tiles, expected 4 x 3 = 12"}},
        {"chunk of the wrong size",
         [&](Json& j) {
             // Chunks take the place of "data", as in an infinite map. The negative x is allowed;
             // the fault is three gids for a 2 x 2 chunk.
             ground(j).erase("data");
             ground(j)["chunks"] = {
                 {{"x", -2}, {"y", 0}, {"width", 2}, {"height", 2}, {"data", {1, 2, 3}}}};
         },
         {"layer \"ground\": chunk 1", "data holds 3 tiles, expected 2 x 2 = 4"}},
        {"unregistered kind",
         [](Json& j) { thing(j, 0)["type"] = "test_plat"; },
         {"layer \"things\": object \"plate\" (id 1)", "kind \"test_plat\" is not registered"}},
        {"unregistered kind, unnamed object",
         [](Json& j) { thing(j, 3)["type"] = "ghost"; },
         {"layer \"things\": object (id 4)", "kind \"ghost\" is not registered"}},
        {"kind that cannot be placed",
         [](Json& j) { thing(j, 1)["type"] = "test_bare_node"; },
         {"object \"statue\" (id 2)", "not a 2D node"}},
        {"object without x",
         [](Json& j) { thing(j, 2).erase("x"); },
         {"object \"door\" (id 3)", "no \"x\""}},
        {"object y not a number",
         [](Json& j) { thing(j, 2)["y"] = "12"; },
         {"object \"door\" (id 3)", "\"y\": expected a number"}},
        {"object template",
         [](Json& j) { thing(j, 2)["template"] = "door.tj"; },
         {"object \"door\" (id 3)", "templates"}},
        {"object far outside any level",
         [](Json& j) { thing(j, 2)["x"] = 1e300; },
         {"object \"door\" (id 3)", "lies far outside any level"}},
        {"layer larger than a level can be",
         [&](Json& j) {
             // The data still holds twelve tiles, yet the error must be about the size: the limit
             // is checked before the length of the data.
             ground(j)["width"] = 1000;
             ground(j)["height"] = 1000;
         },
         {"layer \"ground\"", "1000000 cells is larger than a level can be"}},
        {"chunks larger than a level can be",
         [&](Json& j) {
             // Five full chunks of 256 x 256 cells, side by side so that none overlaps another.
             // Each has as many gids as its size asks for, so what remains to be refused is the
             // amount: 5 * 65536 = 327680 cells.
             ground(j).erase("data");
             ground(j)["chunks"] = Json::array();
             const Json empty(std::vector<int>(256 * 256, 0));
             for (int i = 0; i < 5; ++i)
                 ground(j)["chunks"].push_back(
                     {{"x", i * 256}, {"y", 0}, {"width", 256}, {"height", 256}, {"data", empty}});
         },
         {"layer \"ground\"", "cells is larger than a level can be"}},
        {"more objects than a level holds",
         [](Json& j) {
             Json& list = j["layers"][1]["objects"];
             // A copy, not a reference: adding to the list can move its elements, and a reference
             // to the first would then dangle.
             const Json one = list[0];
             for (int i = 0; i < 20001; ++i) list.push_back(one);
         },
         {"layer \"things\"", "objects is more than a level can hold"}},
        {"objects not a list",
         [](Json& j) { j["layers"][1]["objects"] = Json::object(); },
         {"layer \"things\"", "\"objects\": expected an array"}},
        {"property value against its type",
         [](Json& j) { prop(thing(j, 0), "number")["value"] = "forty"; },
         {"object \"plate\" (id 1): property \"number\"", "type \"int\" needs an integer"}},
        {"bad colour",
         [](Json& j) { prop(thing(j, 0), "tint")["value"] = "#zz"; },
         {"property \"tint\"", "colour \"#zz\""}},
        {"property listed twice",
         [](Json& j) {
             // Adds an identical entry, so it is the repeated name that fails the load, not two
             // values in conflict.
             const Json again = prop(thing(j, 0), "number");
             thing(j, 0)["properties"].push_back(again);
         },
         {"object \"plate\" (id 1): property \"number\"", "listed twice"}},
        {"old property form",
         [](Json& j) {
             // Older maps wrote properties as one object of names and values. The loader takes
             // only the list form, with name, type and value in each entry.
             j["layers"][1]["properties"] = {{"sort_enabled", false}};
         },
         {"layer \"things\"", "\"properties\": expected an array"}},
        {"root kind not registered",
         [](Json& j) { prop(j, "kind")["value"] = "nope"; },
         {"map: kind \"nope\" is not registered"}},
        {"root kind not a string",
         [](Json& j) {
             // Replaces the map's "kind" with a well-formed int. On other properties a mismatch
             // with the node is a warning, but without a usable kind no root can be made.
             prop(j, "kind") = {{"name", "kind"}, {"type", "int"}, {"value", 2}};
         },
         {"map property \"kind\"", "expected a string"}},
        {"XML tileset",
         [](Json& j) { j["tilesets"][0]["source"] = "codes.tsx"; },
         {"tileset \"codes.tsx\"", "save the tileset as JSON"}},
        {"tileset outside the data folder",
         [](Json& j) { j["tilesets"][0]["source"] = "../../../../codes.tsj"; },
         {"tileset \"../../../../codes.tsj\"", "out of the data folder"}},
        {"tileset without firstgid",
         [](Json& j) { j["tilesets"][0].erase("firstgid"); },
         {"tileset 1", "no \"firstgid\""}},
        {"overlapping tilesets",
         [](Json& j) {
             // The codes tileset covers gids 1 to 100, so a tileset at 50 would give gids 50 to 53
             // two meanings.
             j["tilesets"].push_back({{"firstgid", 50}, {"name", "decor"}, {"tilecount", 4}});
         },
         {"tileset \"decor\"", "overlap"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json j = good_json();
        c.edit(j);
        auto loaded = load_json(j);
        // Fatal, because the error can be read only from a failed result.
        ASSERT_FALSE(loaded.ok());
        const std::string& e = loaded.error();
        EXPECT_EQ(e.rfind("level: " + map_path + ": ", 0), 0u) << e;
        for (const auto& part : c.says)
            EXPECT_NE(e.find(part), std::string::npos) << e << "\nlacks: " << part;
    }
}

// Goes through try_load and real files, unlike the cases above, to cover reading from disk: a cut
// file, a missing tileset file and a missing map.
TEST_F(TiledFixture, BrokenFilesFailWithTheFileNamed) {
    struct Case {
        std::string path;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"tests/fixtures/maps/bad_truncated.tmj", {"bad_truncated.tmj", "line"}},
        {"tests/fixtures/maps/bad_missing_tileset.tmj",
         {"bad_missing_tileset.tmj", "tileset \"../../../data/tilesets/no_such_tileset.tsj\"",
          "no such file"}},
        {"tests/fixtures/maps/not_there.tmj", {"not_there.tmj", "no such file"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto loaded = loader.try_load(kinds, c.path);
        ASSERT_FALSE(loaded.ok());
        for (const auto& part : c.says)
            EXPECT_NE(loaded.error().find(part), std::string::npos)
                << loaded.error() << "\nlacks: " << part;
    }
}

TEST_F(TiledFixture, CutOrScrambledMapsNeverCrash) {
    // Every cut of the file must fail cleanly; seeded byte changes must either
    // load or fail, never crash (the sanitizer build watches).
    for (std::size_t n = 0; n + 2 < good_text.size(); n += 7) {
        auto loaded = load_text(good_text.substr(0, n));
        EXPECT_FALSE(loaded.ok()) << "cut at " << n;
    }
    // A fixed seed, so a failing round comes up again in the next run of the same build.
    std::mt19937 rng(12345);
    // Mostly characters with a meaning in JSON, which break structure, numbers and escapes more
    // often than random bytes would.
    const std::string bytes = "{}[],:\"0123456789-.eE\\ tfnxA";
    std::uniform_int_distribution<std::size_t> at(0, good_text.size() - 1),
        pick(0, bytes.size() - 1);
    for (int round = 0; round < 400; ++round) {
        std::string text = good_text;
        // Three writes, but two may hit the same place or put back the character already there, so
        // a text can come out unchanged. That is one reason why a successful load is accepted.
        for (int k = 0; k < 3; ++k) text[at(rng)] = bytes[pick(rng)];
        auto loaded = load_text(text);
        if (loaded.ok()) {
            EXPECT_NE(loaded->root, nullptr);
        }
    }
}

// Covers the way the game uses the loader: installed in a tree's registry, it answers change_scene
// and instance for map paths. A map that fails must leave the current scene in place.
TEST_F(TiledFixture, InstalledLoaderServesScenePathsAndABrokenMapKeepsTheScreen) {
    SceneTree tree;
    // The tree has its own registry, separate from the fixture's, so the kinds have to be
    // registered here as well.
    register_test_kinds(tree.registry());
    loader.install(tree.registry());
    std::vector<std::string> logged;
    reset_log_once();
    // Set before the first scene change, so that logged[0] is the first message about the broken
    // map. The sink writes into a local vector.
    LogSink old = set_log_sink([&](LogLevel, const std::string& m) { logged.push_back(m); });

    tree.set_current_scene(std::make_unique<Node2D>("title"));
    // Given without an extension; the message checked below names the .tmj file.
    EXPECT_FALSE(tree.change_scene("tests/fixtures/maps/bad_truncated"));
    // Runs a frame before looking, so a change put off until the next frame would show as well.
    tree.advance_frames(1);
    EXPECT_EQ(tree.current_scene()->name(), "title");
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged[0].find("bad_truncated.tmj"), std::string::npos) << logged[0];
    // The same message must hold both the file and the outcome.
    EXPECT_NE(logged[0].find("scene not loaded"), std::string::npos) << logged[0];

    EXPECT_FALSE(tree.change_scene("tests/fixtures/maps/no_such_level"));
    EXPECT_EQ(tree.current_scene()->name(), "title");

    ASSERT_TRUE(tree.change_scene("res://tests/fixtures/maps/test_map"));
    tree.advance_frames(1);
    ASSERT_NE(tree.current_scene(), nullptr);
    EXPECT_EQ(tree.current_scene()->name(), "test_map");
    EXPECT_NE(tree.current_scene()->get_node("things/plate"), nullptr);
    // The registry also takes the path with its extension, and builds a new scene apart from the
    // tree's current one.
    EXPECT_NE(tree.registry().instance("tests/fixtures/maps/test_map.tmj"), nullptr);

    // The old sink must be back before this function ends, because the one set above refers to a
    // local.
    set_log_sink(old);
    reset_log_once();
}

TEST(TiledCodesTileset, ShippedPictureHoldsEveryCodeTheTilesetNames) {
    const Files files = repo_files();
    // A plain TEST, so this is the engine's load_json, which reads a file, not the fixture's
    // function of the same name.
    auto tsj = load_json(files, Files::Root::Data, "data/tilesets/codes.tsj");
    ASSERT_TRUE(tsj.ok()) << tsj.error();
    const Json& t = *tsj;
    EXPECT_EQ(t["name"], "codes");
    EXPECT_EQ(t["tilewidth"], tiled_cell_width_px);
    EXPECT_EQ(t["tileheight"], tiled_cell_height_px);
    const int columns = t["columns"], count = t["tilecount"];
    // Division rounded up, so a last row that is only partly filled still counts: 25 tiles in 10
    // columns give 34 / 10 = 3 rows.
    const int rows = (count + columns - 1) / columns;
    EXPECT_EQ(t["imagewidth"], columns * tiled_cell_width_px);
    EXPECT_EQ(t["imageheight"], rows * tiled_cell_height_px);
    // Codes start at 0, so code 24 needs a 25th tile.
    EXPECT_GE(count, 25) << "every layer's codes up to the minimap icons (24) need a tile";

    // The image is named relative to the tileset's own folder.
    const std::string png =
        std::string(JIYI_SOURCE_DIR) + "/data/tilesets/" + t["image"].get<std::string>();
    SDL_Surface* picture = IMG_Load(png.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    // The checks above compare the tileset with itself. This one compares it with the real
    // picture, which would catch an image redrawn at another size without its tileset being
    // updated.
    EXPECT_EQ(picture->w, t["imagewidth"].get<int>());
    EXPECT_EQ(picture->h, t["imageheight"].get<int>());
    // IMG_Load hands the surface over to the caller, who has to free it.
    SDL_FreeSurface(picture);
}
