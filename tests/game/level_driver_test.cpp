// The level driver in-process: level start, title, control timer, cell codes and
// the level record, on the fixture map tests/fixtures/maps/level/level_cells.tmj.
#include <algorithm>

#include "engine/render/ysort.h"
#include "engine/ui/label.h"
#include "game/level/Ground/Normal_ground.h"
#include "game/level/Ground/register_grounds.h"
#include "game/level/level_timer.h"
#include "tests/game/level_test_fixture.h"

namespace level_test {
namespace {

using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Json;

Vec2 top_corner(Cell c) {
    // One step in x goes 85 right and 42.5 down, one step in y goes 85 left and 42.5 down. Cell
    // (3, 4) therefore has its top corner at (-85, 297.5), and its centre lies 42.5 lower, at
    // (-85, 340).
    return {85.0 * (c.x - c.y), 42.5 * (c.x + c.y)};
}

// The probes and the test scenes write to the shared events list as the level start reaches them,
// so the order of the steps can be read from their places in that list.
TEST_F(LevelTest, LevelStartRunsItsStepsInOrder) {
    game::Guanqia_1* level = enter([this](game::Guanqia_1& lv) {
        Probe* sw = place(lv, "jiguan_redblue", "switch", {0, 0});
        sw->values.set(Value("map_id"), Value(1));
        // The switch notes whether the level record exists at the moment it is called. The
        // expected text ends in "yes", so the record must be created before the switches are told
        // to choose their floors.
        sw->add_method("choose_dikuai", [this](const engine::Array&) {
            events.push_back(std::string("choose_dikuai record=") + (record() ? "yes" : "no"));
        });
        Probe* item = place(lv, "item_group", "item", {0, 0});
        item->add_method("_choose_chushi",
                         [this](const engine::Array&) { events.push_back("item _choose_chushi"); });
    });
    ASSERT_NE(level, nullptr);

    // 29 reference cells: 20 main, 9 special.
    const std::vector<std::string> order = {
        "_choose_keys_area false",  "total_gezi 29",
        game::Guanqia_1::chushi_1,  "story storygroup/screens/movie_start",
        "choose_dikuai record=yes", game::Guanqia_1::ground_normal,
        "item _choose_chushi",      "onoff_smallmap",
        "_update_ui_value"};
    // Starting from -1 lets the first step stand at index 0. After that each step must come
    // strictly later than the one before it, while other events may lie between them.
    std::ptrdiff_t last = -1;
    for (const auto& step : order) {
        SCOPED_TRACE(step);
        const std::ptrdiff_t at = index_of(step);
        ASSERT_GE(at, 0);
        EXPECT_GT(at, last);
        last = at;
    }
    EXPECT_EQ(level->total_gezi, 29);
    EXPECT_EQ(count(game::Guanqia_1::chushi_1), 2);  // both code-10 cells, kept at 10
    EXPECT_EQ(level->tilemap->get_cell(0, 0), 10);
    EXPECT_EQ(level->minimap->get_cell(7, 5), 1);
    // The first-sight story runs under the player, which it has locked.
    ASSERT_NE(tree().first_node_in_group("test_story"), nullptr);
    EXPECT_EQ(tree().first_node_in_group("test_story")->parent(), level->player.get());
    EXPECT_EQ(ps().story_id, 1);
    EXPECT_EQ(level->player->state, game::Player::MOVIE);
    // The control timer must not run beside the story, since its expiry would advance the
    // cutscene, as ControlTimerExpiryAdvancesACutsceneOrGivesControlBack shows.
    EXPECT_TRUE(level->timer_move->is_stopped());
}

TEST_F(LevelTest, FirstVisitCreatesTheRecordWithItsFieldsInOrder) {
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    Json* rec = record();
    ASSERT_NE(rec, nullptr);
    std::vector<std::string> keys;
    for (auto it = rec->begin(); it != rec->end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected(std::begin(game::kLevelRecordFields),
                                            std::end(game::kLevelRecordFields));
    // The expected names come from the same table the level uses, so comparing with it alone would
    // not notice a field added to or dropped from that table. The fixed count does.
    ASSERT_EQ(keys.size(), 25u);
    EXPECT_EQ(keys, expected);
    // A fresh record holds real JSON arrays and objects. save_dikuai later replaces several of
    // them with text, for example "normal" and "array_item", so a restore meets both forms: a
    // level may be entered twice with no save between.
    EXPECT_EQ((*rec)["tansuo100"], false);
    EXPECT_EQ((*rec)["main_story"], 0);
    for (const char* f : {"shiye_id", "normal", "fushi_array", "dikuai_red", "delete_chuansong",
                          "obj_chuansongdian"})
        EXPECT_EQ((*rec)[f], Json::array()) << f;
    for (const char* f : {"array_item", "FOE", "door_key_group", "array_door_state", "jiguan_caita",
                          "dikuai_oneway", "obj_npc_group", "jiguan_shui", "baoxiang"})
        EXPECT_EQ((*rec)[f], Json::object()) << f;
    // The driver's own lists are not the record's: they reach it through save_dikuai.
    level->door_key_group.set("(0, 42.5)", 2);
    // On a first visit the driver's containers are not yet bound to the record, so the door state
    // just set stays in the level. From the second visit on the same call does reach the record,
    // see PlainContainersLetGoOfTheRecordWhenItIsReadAgain.
    EXPECT_TRUE((*record())["door_key_group"].empty());
    // Plates write the record directly from the first visit on.
    level->jiguan_caita.set("41", 1);
    EXPECT_EQ((*record())["jiguan_caita"]["41"], 1);
}

TEST_F(LevelTest, EachMainCodeIsBuiltOnceIntoItsPieceAndList) {
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    // One row gives a cell of the fixture map, the scene that must be built there, the codes left
    // behind in the two layers, and the list that must name the cell. A null list marks the
    // currents, which are kept in the dictionary dikuai_oneway and checked after the loop.
    struct Case {
        Cell cell;
        const char* scene;
        int revealed;  // main code afterwards
        int minimap;   // main minimap code afterwards
        engine::Array* list;
    };
    const Case cases[] = {
        {{3, 4}, game::Guanqia_1::ground_normal, 3, 1, &level->normal_ground},
        {{4, 4}, game::Guanqia_1::ground_normal, 3, 1, &level->normal_g_12},
        {{5, 4}, game::Guanqia_1::ground_move, 2, -1, &level->fushi_array},
        {{6, 4}, game::Guanqia_1::ground_danxiang, 3, 17, nullptr},
        {{7, 4}, game::Guanqia_1::ground_danxiang, 3, 18, nullptr},
        {{8, 4}, game::Guanqia_1::ground_danxiang, 3, 19, nullptr},
        {{9, 4}, game::Guanqia_1::ground_danxiang, 3, 20, nullptr},
        {{3, 5}, game::Guanqia_1::ground_duchi, 3, 1, &level->dikuai_duchi},
        {{4, 5}, game::Guanqia_1::ground_ice, 3, 1, &level->dikuai_ice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell (" << c.cell.x << ", " << c.cell.y << ")");
        // Several rows share a scene, and level start has already built some floors, so the count
        // is taken afresh for each row. Two calls may raise it by one.
        const std::size_t before = pieces(c.scene).size();
        level->create_dikuai(*level->tilemap, c.cell);
        level->create_dikuai(*level->tilemap, c.cell);  // built: answers at once
        auto built = pieces(c.scene);
        ASSERT_EQ(built.size(), before + 1);
        TestPiece* p = built.back();
        // A floor built by sight gets chushi 1 and rises. A restored normal floor gets 0 and
        // stands at once.
        EXPECT_EQ(p->chushi, 1);
        EXPECT_EQ(p->end_position, top_corner(c.cell));
        EXPECT_EQ(p->parent(), level->ground_sort);
        // The changed code is what makes the second call do nothing. For a stone the cell becomes
        // 2 and its minimap cell stays empty, because the stone can leave the place it came from.
        EXPECT_EQ(level->tilemap->get_cell(c.cell), c.revealed);
        EXPECT_EQ(level->minimap->get_cell(c.cell), c.minimap);
        if (c.list) {
            // A count of exactly one also catches a cell listed twice, which a mere search would
            // miss.
            EXPECT_EQ(std::count(c.list->begin(), c.list->end(), game::cell_value(c.cell)), 1);
        }
    }
    TestPiece* g12 = pieces(game::Guanqia_1::ground_normal).back();
    EXPECT_EQ(g12->end_position, top_corner({4, 4}));
    EXPECT_EQ(g12->texture, game::Guanqia_1::texture_g_12);
    EXPECT_TRUE(g12->texture_duqu);
    // Currents take their direction from the code before they enter.
    auto currents = pieces(game::Guanqia_1::ground_danxiang);
    // The four currents were built in table order, so their directions run from 0 to 3. Their
    // minimap codes follow the same order: 17 for direction 0 up to 20 for direction 3.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(currents[i]->chose_fangxiang);
        EXPECT_EQ(currents[i]->fangxiang, i);
    }
    ASSERT_EQ(level->dikuai_oneway.size(), 4u);
    // The entry keeps the cell together with its hidden code 14. The tile layer holds 3 by now, so
    // without this stored code a restore could not tell which way the current flows.
    EXPECT_EQ(engine::to_text(*level->dikuai_oneway.find(Value("(6, 4)"))), "[(6, 4), 14]");
    EXPECT_EQ(level->minimap_diejia->get_cell(4, 5), 0);  // ice marks the overlay

    // Codes that build nothing.
    const std::size_t all = tree().get_nodes_in_group("test_piece").size();
    // These cells hold 3, 2, 10 and nothing. The first two are the codes a built floor and a
    // stone's origin leave behind, so they must not start a second build, and the checks below see
    // that the codes stay as they were.
    for (Cell c : {Cell{5, 5}, Cell{6, 5}, Cell{7, 5}, Cell{8, 5}})
        level->create_dikuai(*level->tilemap, c);
    EXPECT_EQ(tree().get_nodes_in_group("test_piece").size(), all);
    EXPECT_EQ(level->tilemap->get_cell(5, 5), 3);
    EXPECT_EQ(level->tilemap->get_cell(6, 5), 2);
    EXPECT_EQ(level->tilemap->get_cell(7, 5), 10);
    EXPECT_EQ(level->tilemap->get_cell(8, 5), -1);
}

TEST_F(LevelTest, SpecialLayerCodesFollowTheirTable) {
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    // An even code is hidden and the odd one after it is its revealed form. Half the hidden code
    // with its lowest bit flipped gives the minimap code: hidden 4 gives 2, which becomes 3, and
    // hidden 6 gives 3, which becomes 2.
    struct Case {
        int hidden;
        int red_blue;
        bool visible;
        int minimap;  // special minimap code
        const char* list;
    };
    // Cells (2..9, 3) hold the hidden codes 0, 2, ..., 14.
    const Case cases[] = {
        {0, 1, true, 1, "blue"}, {2, 0, true, 0, "red"}, {4, 1, false, 3, "blue"},
        {6, 0, false, 2, "red"}, {8, 11, true, 5, ""},   {10, 10, true, 4, ""},
        {12, 11, false, 7, ""},  {14, 10, false, 6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hidden);
        // The hidden codes lie side by side in row 3, so the column follows from the code: code 8
        // stands at 2 + 8 / 2 = 6, cell (6, 3). The assert guards this against a changed fixture
        // map.
        const Cell cell{2 + c.hidden / 2, 3};
        ASSERT_EQ(level->tilemap_teshu->get_cell(cell), c.hidden);
        level->create_dikuai_teshu(*level->tilemap_teshu, cell);
        level->create_dikuai_teshu(*level->tilemap_teshu, cell);
        TestPiece* p = pieces(game::Guanqia_1::ground_redblue).back();
        EXPECT_EQ(p->red_blue, c.red_blue);
        EXPECT_EQ(p->visible(), c.visible);
        EXPECT_EQ(p->id, 7);  // the special layer's own id
        EXPECT_EQ(p->chushi, 1);
        EXPECT_EQ(level->tilemap_teshu->get_cell(cell), c.hidden + 1);
        EXPECT_EQ(level->minimap_teshu->get_cell(cell), c.minimap);
        const Value v = game::cell_value(cell);
        // The bool on the right counts as 1 or 0, so a red cell must be listed once in dikuai_red
        // and not at all in dikuai_blue. Codes from 8 up have an empty name here and must be in
        // neither list.
        EXPECT_EQ(std::count(level->dikuai_red.begin(), level->dikuai_red.end(), v),
                  c.list == std::string("red"));
        EXPECT_EQ(std::count(level->dikuai_blue.begin(), level->dikuai_blue.end(), v),
                  c.list == std::string("blue"));
    }
    // Eight pieces after sixteen calls: the second call on each cell built nothing.
    EXPECT_EQ(pieces(game::Guanqia_1::ground_redblue).size(), 8u);
    // A cell with a hidden main and a hidden special code gets both pieces.
    level->create_dikuai(*level->tilemap, {3, 4});
    // The two layers are revealed separately. Building the main floor first must not keep the
    // special piece from appearing, and the special call must leave the main code at 3.
    level->create_dikuai_teshu(*level->tilemap_teshu, {3, 4});
    EXPECT_EQ(pieces(game::Guanqia_1::ground_redblue).size(), 9u);
    EXPECT_EQ(level->tilemap->get_cell(3, 4), 3);
}

TEST_F(LevelTest, MechanismLayerDoorsAreBuiltHiddenWithTheirStoredState) {
    // A first visit opens the door at (2, 5); save_dikuai keeps it.
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    level->create_jiguan(*level->tile_jiguan, {1, 5});
    level->create_jiguan(*level->tile_jiguan, {2, 5});
    // The repeated call must not add a door; the two cells have to give exactly two pieces below.
    level->create_jiguan(*level->tile_jiguan, {2, 5});
    auto doors = pieces(game::Guanqia_1::door_white);
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0]->chaoxiang, 0);  // code 15: as drawn
    EXPECT_EQ(doors[1]->chaoxiang, 1);  // code 14: mirrored
    for (TestPiece* d : doors) {
        EXPECT_EQ(d->chushi, 0);
        EXPECT_EQ(d->parent(), level->jiguan_sort);
    }
    EXPECT_EQ(level->tile_jiguan->get_cell(1, 5), 3);
    // Door states are stored under the door's position as text. The top corner of cell (2, 5) is
    // 85 * -3 and 42.5 * 7, which gives the key "(-255, 297.5)".
    const std::string key = game::position_text(top_corner({2, 5}));
    level->door_key_group.set(key, 2);
    // This is a first visit, so the state just set is not yet in the record. Without this save the
    // second visit would have nothing to restore.
    level->save_dikuai();

    // Entered again: the door is built after the restore and still gets its state.
    events.clear();
    level = enter();
    ASSERT_NE(level, nullptr);
    // The cells are built in the opposite order this time, so doors[0] is now the door at (2, 5).
    // The state must follow the key and not the order of building.
    level->create_jiguan(*level->tile_jiguan, {2, 5});
    level->create_jiguan(*level->tile_jiguan, {1, 5});
    doors = pieces(game::Guanqia_1::door_white);
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(doors[0]->chushi, 2);
    EXPECT_EQ(doors[1]->chushi, 0);

    // An object layer drawn with an offset: the door is keyed by where it stands
    // in the level, as it keys itself.
    level = enter([](game::Guanqia_1& lv) {
        // With the layer moved down by 10, the door must sit at (-255, 287.5) inside it to stand
        // at (-255, 297.5) in the level. A key made from the inner position would not match the
        // stored one, and the door would come back shut.
        static_cast<engine::Node2D*>(lv.find_child("jiguan_sort", false))->position = {0, 10};
    });
    ASSERT_NE(level, nullptr);
    level->create_jiguan(*level->tile_jiguan, {2, 5});
    doors = pieces(game::Guanqia_1::door_white);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(level->to_local(doors[0]->global_position()), top_corner({2, 5}));
    EXPECT_EQ(doors[0]->chushi, 2);
}

TEST_F(LevelTest, SaveDikuaiWritesTextFieldsAsTextAndPlainFieldsAsThemselves) {
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    level->create_dikuai(*level->tilemap, {3, 4});
    level->create_dikuai(*level->tilemap, {6, 4});
    level->create_dikuai_teshu(*level->tilemap_teshu, {3, 3});
    // Dictionary keys that stand for positions are text, while list entries like the one on the
    // next line are real vectors. Both take the form "(x, y)" in the saved text, but in the
    // dictionary the key is in quotes.
    level->array_item.set(Value(game::position_text({127.5, 340})), Value(2));
    level->zs_zhoubian_array.push_back(Value(Vec2{-85, 127.5}));
    level->baoxiang.set("(0, 42.5)", 1);
    // The driver's FOE_monster is written to the record field named FOE, so the two names have to
    // be kept together when either is changed.
    level->FOE_monster.set("(85, 85)", Json::array({2, 3}));
    level->delete_chuansong.append(4);
    level->jiguan_caita.set("41", 1);
    level->tansuo100 = true;
    level->save_dikuai();

    const Json& rec = *record();
    EXPECT_EQ(rec["tansuo100"], true);
    // These fields must be text that parse_text can read back, because engine values such as cells
    // and vectors have no JSON form of their own.
    for (const char* f :
         {"normal", "dikuai_red", "dikuai_blue", "zx_dikuai_array", "zs_zhoubian_array",
          "array_monster", "fushi_array", "fushi_dictionary", "normal_g_12", "dikuai_duchi",
          "obj_chuansongdian", "array_item", "dikuai_oneway", "jiguan_shui"}) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(rec.contains(f));
        ASSERT_TRUE(rec[f].is_string());
        EXPECT_TRUE(engine::parse_text(rec[f].get<std::string>()).ok());
    }
    EXPECT_FALSE(rec.contains("dikuai_ice"));  // only when not empty
    // Whole numbers are written without a decimal part, 340 and not 340.0. Keys are compared as
    // text, so another number format would make stored keys miss their objects.
    EXPECT_EQ(rec["array_item"], "{\"(127.5, 340)\": 2}");
    EXPECT_EQ(rec["dikuai_oneway"], "{\"(6, 4)\": [(6, 4), 14]}");
    EXPECT_EQ(rec["dikuai_red"], "[(3, 3)]");
    EXPECT_EQ(rec["zs_zhoubian_array"], "[(-85, 127.5)]");
    // The plain containers hold JSON already and are stored as objects and arrays, not as text.
    EXPECT_EQ(rec["baoxiang"], Json::parse(R"j({"(0, 42.5)": 1})j"));
    EXPECT_EQ(rec["FOE"], Json::parse(R"j({"(85, 85)": [2, 3]})j"));
    EXPECT_EQ(rec["delete_chuansong"], Json::array({4}));
    EXPECT_EQ(rec["jiguan_caita"],
              Json::parse(R"j({"41": 1})j"));  // written by the plate, untouched
    EXPECT_EQ(rec["array_door_state"], Json::object());

    level->create_dikuai(*level->tilemap, {4, 5});
    level->save_dikuai();
    EXPECT_EQ((*record())["dikuai_ice"], "[(4, 5)]");
}

TEST_F(LevelTest, ARestoreRebuildsWhatTheRecordHoldsAndTwiceGivesTheSameLists) {
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    // The choice covers a plain floor, a textured one, a stone, a current, a poison floor and ice,
    // so several kinds of restore run in one pass.
    for (Cell c : {Cell{3, 4}, Cell{4, 4}, Cell{5, 4}, Cell{6, 4}, Cell{3, 5}, Cell{4, 5}})
        level->create_dikuai(*level->tilemap, c);
    level->create_dikuai_teshu(*level->tilemap_teshu, {3, 3});
    level->create_dikuai_teshu(*level->tilemap_teshu, {2, 3});
    level->create_dikuai_teshu(*level->tilemap_teshu, {6, 3});  // green: not stored
    level->save_dikuai();
    // A copy is needed here, since the later calls of save_dikuai rewrite the record in place.
    const Json saved = *record();

    auto lists = [](game::Guanqia_1& lv) {
        return std::vector<std::string>{
            engine::to_text(Value(lv.normal_ground)), engine::to_text(Value(lv.normal_g_12)),
            engine::to_text(Value(lv.fushi_array)),   engine::to_text(Value(lv.dikuai_red)),
            engine::to_text(Value(lv.dikuai_blue)),   engine::to_text(Value(lv.dikuai_duchi)),
            engine::to_text(Value(lv.dikuai_ice)),    engine::to_text(Value(lv.dikuai_oneway))};
    };
    std::vector<std::vector<std::string>> seen;
    // Two visits are needed to catch a restore that appends to its lists. The first visit is
    // compared with the saved record, and the second must give the same lists as the first.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        events.clear();
        level = enter();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(count("story storygroup/screens/movie_start"), 0);  // record exists now
        // Restored floors stand at once; the current rises again.
        auto normals = pieces(game::Guanqia_1::ground_normal);
        // Pieces are looked up by position because the order in which a restore builds them is not
        // part of what this test checks. A cell without a piece gives null, hence the assert
        // before the first use.
        auto at = [](const std::vector<TestPiece*>& ps, Cell c) -> TestPiece* {
            for (TestPiece* p : ps)
                if (p->end_position == top_corner(c)) return p;
            return nullptr;
        };
        ASSERT_NE(at(normals, {3, 4}), nullptr);
        EXPECT_EQ(at(normals, {3, 4})->chushi, 0);
        EXPECT_EQ(at(normals, {4, 4})->texture, game::Guanqia_1::texture_g_12);
        EXPECT_EQ(level->tilemap->get_cell(3, 4), 3);
        EXPECT_EQ(level->tilemap->get_cell(5, 4), 2);  // stone origin
        EXPECT_EQ(level->minimap->get_cell(3, 4), 1);
        EXPECT_EQ(level->minimap_diejia->get_cell(4, 5), 0);
        ASSERT_EQ(pieces(game::Guanqia_1::ground_danxiang).size(), 1u);
        EXPECT_EQ(pieces(game::Guanqia_1::ground_danxiang)[0]->chushi, 1);
        EXPECT_EQ(pieces(game::Guanqia_1::ground_danxiang)[0]->fangxiang, 0);
        // The red and the blue piece come back, while the green one from cell (6, 3) does not. Its
        // cell still holds the hidden code 8, so sight can build it again.
        EXPECT_EQ(pieces(game::Guanqia_1::ground_redblue).size(), 2u);
        EXPECT_EQ(level->tilemap_teshu->get_cell(3, 3), 3);
        EXPECT_EQ(level->tilemap_teshu->get_cell(6, 3), 8);  // green is built anew by sight
        seen.push_back(lists(*level));
        level->save_dikuai();
        // Stones key themselves anew on every visit.
        Json now = *record(), then = saved;
        now.erase("fushi_dictionary");
        then.erase("fushi_dictionary");
        EXPECT_EQ(now, then);
    }
    EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(LevelTest, SavingAndContinuingGivesTheSameLevelBack) {
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    for (engine::Cell c :
         {engine::Cell{3, 4}, engine::Cell{6, 4}, engine::Cell{3, 5}, engine::Cell{4, 5}})
        level->create_dikuai(*level->tilemap, c);
    level->create_dikuai_teshu(*level->tilemap_teshu, {4, 3});
    level->array_monster.set(Value(game::position_text({-85, 127.5})), Value(2));
    level->baoxiang.set(game::position_text({85, 127.5}), 2);
    level->tansuo100 = true;
    level->save_dikuai();
    ASSERT_TRUE(ps().save_game(901, level->player->position).ok());
    // The record is copied before start() begins a new run, because the pointer from record() must
    // not be relied on after that.
    Json before = *record();
    before.erase("fushi_dictionary");

    start();  // continue: a new run reads the save file
    // Nothing has been entered in the new run yet, so a record found here can only have come from
    // the save file.
    ASSERT_NE(record(), nullptr);
    level = enter();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->tansuo100);
    EXPECT_EQ(level->tilemap->get_cell(3, 4), 3);
    // Cell (4, 3) held the hidden code 4, and 5 is its revealed form. The layer must get this code
    // from the restore, as the map itself starts again from 4.
    EXPECT_EQ(level->tilemap_teshu->get_cell(4, 3), 5);
    EXPECT_EQ(level->minimap_teshu->get_cell(4, 3), 3);  // sunk blue
    EXPECT_EQ(level->baoxiang.json()["(85, 127.5)"], 2);
    level->save_dikuai();
    Json after = *record();
    after.erase("fushi_dictionary");
    EXPECT_EQ(after, before);
}

TEST_F(LevelTest, WithTheRealFloorsALevelIsBuiltSavedAndRestored) {
    // The real floor scenes have to be registered before the level is entered, because level start
    // already builds floors through the registry.
    game::register_grounds(tree().registry());
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    for (engine::Cell c : {engine::Cell{3, 4}, engine::Cell{4, 4}, engine::Cell{5, 4},
                           engine::Cell{6, 4}, engine::Cell{3, 5}, engine::Cell{4, 5}})
        level->create_dikuai(*level->tilemap, c);
    level->create_dikuai_teshu(*level->tilemap_teshu, {2, 3});
    tree().advance_seconds(1.0);  // every piece has risen; the stone has recorded itself
    EXPECT_EQ(level->fushi_dictionary.size(), 1u);
    // The number of floors is noted before saving. After the second visit it must be the same,
    // which shows that no floor was lost and that none was built twice.
    const std::size_t floors = level->ground_sort->child_count();
    level->save_dikuai();

    level = enter();
    ASSERT_NE(level, nullptr);
    tree().advance_seconds(1.0);
    EXPECT_EQ(level->ground_sort->child_count(), floors);
    EXPECT_EQ(level->fushi_dictionary.size(), 1u);
    int g12 = 0;
    for (engine::Node* n : level->ground_sort->children())
        if (auto* g = dynamic_cast<game::Normal_ground*>(n))
            g12 += g->texture == game::Guanqia_1::texture_g_12;
    EXPECT_EQ(g12, 1);
}

TEST_F(LevelTest, FloatingStonesReKeyThemselvesWhileTheRestoreWalksThem) {
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    level->fushi_dictionary.clear();
    // The keys are made up and match no stone, so it can be seen below whether they were replaced.
    // The values are the places where the stones must be restored.
    level->fushi_dictionary.set(Value("old#1"), Value(Vec2{170, 85}));
    level->fushi_dictionary.set(Value("old#2"), Value(Vec2{-85, 212.5}));
    level->save_dikuai();

    level = enter();
    ASSERT_NE(level, nullptr);
    auto stones = pieces(game::Guanqia_1::ground_move);
    ASSERT_EQ(stones.size(), 2u);
    EXPECT_EQ(stones[0]->end_position, (Vec2{170, 85}));
    EXPECT_EQ(stones[0]->chushi, 0);
    // Each old key gave way to the stone's own.
    EXPECT_EQ(level->fushi_dictionary.size(), 2u);
    EXPECT_FALSE(level->fushi_dictionary.contains(Value("old#1")));
    EXPECT_FALSE(level->fushi_dictionary.contains(Value("old#2")));
}

TEST_F(LevelTest, PlacedObjectsGetTheirRestoredStateByKey) {
    // Prepared by hand, as the objects and save_dikuai would have left it.
    enter();
    // The first visit exists to create this record. The reference changes it in place, so the next
    // enter() restores from the values written here.
    Json& rec = *record();
    rec["baoxiang"] = Json::parse(R"j({"(85, 127.5)": 2.0})j");
    rec["door_key_group"] = Json::parse(R"j({"(0, 42.5)": 2})j");
    // The pair holds chushi first and fangxiang second, so the statue must end with chushi 2 and
    // fangxiang 1.
    rec["FOE"] = Json::parse(R"j({"(170, 85)": [2, 1]})j");
    rec["jiguan_caita"] = Json::parse(R"j({"41": 1})j");
    rec["obj_npc_group"] = Json::parse(R"j({"3": {"jindu": 4, "chushi": 1}})j");
    rec["jiguan_redblue"] = Json::parse(R"j({"2": 1})j");
    // This field and the next are text fields, so they are written in the form save_dikuai gives
    // them. The fields above are plain JSON.
    rec["array_monster"] = "{\"(-85, 127.5)\": 2}";
    rec["zs_zhoubian_array"] = "[(85, 212.5)]";
    rec["delete_chuansong"] = Json::array({7});

    Probe *chest, *door, *statue, *plate, *npc, *sw, *monster, *deco, *deco_other, *gone, *kept;
    game::Guanqia_1* level = enter([&](game::Guanqia_1& lv) {
        chest = place(lv, "baoxiang", "chest", {85, 127.5});
        door = place(lv, "door_key", "door", {0, 42.5});
        statue = place(lv, "FOE_body", "statue", {170, 85});
        plate = place(lv, "jiguan_caita", "plate", {500, 0});
        // Plates, switches, characters and teleport points are matched by a number of their own,
        // so their position does not matter. Chests, doors, statues, monsters and decorations are
        // matched by where they stand.
        plate->values.set(Value("screen_id"), Value(41));
        npc = place(lv, "obj_NPC", "npc", {0, 0});
        npc->values.set(Value("id"), Value(3));
        sw = place(lv, "jiguan_redblue", "switch", {0, 0});
        sw->values.set(Value("id"), Value(2));
        monster = place(lv, "monster", "monster", {-85, 127.5});
        deco = place(lv, "zs_zhoubian", "deco", {85, 212.5});
        // This one stands half a unit below the stored place (85, 212.5). It must stay untouched,
        // which shows that the positions have to match exactly.
        deco_other = place(lv, "zs_zhoubian", "deco2", {85, 213});
        gone = place(lv, "obj_chuansong", "tp7", {0, 0});
        gone->values.set(Value("screen_id"), Value(7));
        kept = place(lv, "obj_chuansong", "tp8", {0, 0});
        kept->values.set(Value("screen_id"), Value(8));
    });
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(chest->get("chushi"), Value(2));  // 2.0 from the file is the integer 2
    EXPECT_EQ(door->get("chushi"), Value(2));
    EXPECT_EQ(statue->get("fangxiang"), Value(1));
    EXPECT_EQ(statue->get("chushi"), Value(2));
    EXPECT_EQ(plate->get("chushi"), Value(1));
    EXPECT_EQ(plate->get("kaiqi"), Value(1));
    EXPECT_EQ(npc->get("jindu"), Value(4));
    EXPECT_EQ(sw->get("red_blue"), Value(1));
    EXPECT_EQ(monster->get("chushi"), Value(2));
    EXPECT_EQ(deco->get("chushi"), Value(1));
    EXPECT_TRUE(deco_other->get("chushi").is_nil());
    // A teleport point listed in delete_chuansong is queued for deletion and not freed at once, so
    // the pointer can still be read here.
    EXPECT_TRUE(gone->is_queued_for_deletion());
    EXPECT_FALSE(kept->is_queued_for_deletion());

    // The plain containers are the record's own: a change is in it at once.
    level->baoxiang.set("(85, 127.5)", 1);
    EXPECT_EQ((*record())["baoxiang"]["(85, 127.5)"], 1);
}

TEST_F(LevelTest, PlainContainersLetGoOfTheRecordWhenItIsReadAgain) {
    enter();
    game::Guanqia_1* level = enter();  // second visit: bound to the record
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->door_key_group.bound());
    level->door_key_group.set("(0, 42.5)", 2);
    EXPECT_EQ((*record())["door_key_group"]["(0, 42.5)"], 2);

    // Death: the record is read again from the default record (no save file).
    js()._load_from_json();
    tree().advance_frames(1);
    EXPECT_EQ(record(), nullptr);
    level->door_key_group.set("(85, 42.5)", 1);  // must not write into the new record
    level->save_dikuai();                        // nothing to write: logged, no crash
    EXPECT_EQ(record(), nullptr);
    EXPECT_FALSE(level->door_key_group.bound());
    // After letting go, the container keeps working on its own. The value set after the reload is
    // still in the level although there is no record to hold it.
    EXPECT_TRUE(level->door_key_group.contains("(85, 42.5)"));
}

TEST_F(LevelTest, SightZonesAreFoundByTheirIdOrACheckedPlace) {
    enter();
    (*record())["shiye_id"] = Json::array({1, 5});
    Probe *z1, *z2;
    game::Guanqia_1* level = enter([&](game::Guanqia_1& lv) {
        z1 = place(lv, "Shiye_ID", "zone1", {0, 0});
        z2 = place(lv, "Shiye_ID", "zone2", {0, 0});
    });
    ASSERT_NE(level, nullptr);
    // These zones carry no id, so number 1 means the first zone in the group. A used zone is
    // switched off through its monitoring flag and stays in the tree.
    EXPECT_FALSE(z1->monitoring);
    EXPECT_TRUE(z2->monitoring);  // 5 is out of range: skipped, named

    // Zones carrying their own ids, in another order than their numbers.
    (*record())["shiye_id"] = Json::array({2});
    level = enter([&](game::Guanqia_1& lv) {
        z1 = place(lv, "Shiye_ID", "zoneB", {0, 0});
        z1->values.set(Value("id"), Value(2));
        z2 = place(lv, "Shiye_ID", "zoneA", {0, 0});
        z2->values.set(Value("id"), Value(1));
    });
    // Number 2 now belongs to zoneB, although it stands first. Counting by place would have
    // switched off zoneA instead, so a zone's own id must go before its place.
    EXPECT_FALSE(z1->monitoring);
    EXPECT_TRUE(z2->monitoring);
}

TEST_F(LevelTest, TheTitleShowsOnlyInALevelWithAnId) {
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    level->_font_chuxian();
    EXPECT_EQ(level->obj_screenname->text, js().dialog_group_data.get_text(101, "dialog"));
    // This check keeps the comparison above from passing with two empty texts, as it would if the
    // dialog entry were missing.
    EXPECT_FALSE(level->obj_screenname->text.empty());
    EXPECT_EQ(level->obj_nameenglishi->text, js().dialog_group_data.get_text(102, "dialog"));
    EXPECT_TRUE(level->font_aniamtion->is_playing("wenzi_chuxian"));

    level = enter([](game::Guanqia_1& lv) { lv.id = 0; });
    level->_font_chuxian();
    EXPECT_TRUE(level->obj_screenname->text.empty());
    // Without a name is_playing asks about any animation, so a level with id 0 must not start a
    // different one either.
    EXPECT_FALSE(level->font_aniamtion->is_playing());
}

TEST_F(LevelTest, StoryOrTitleAtTheStartDependsOnTheRecordAndTheProgress) {
    struct Case {
        const char* name;
        bool record_exists;
        int main_story;
        int main_jindu;     // save_main_juqing is 2
        const char* story;  // scene instanced, or null
        bool title;
    };
    const Case cases[] = {
        {"first sight without record", false, 0, 0, "story storygroup/screens/movie_start", false},
        {"first sight with record", true, 0, 0, nullptr, true},
        {"main story due", true, 5, 2, "story storygroup/screens/movie_1", false},
        {"main story not due", true, 5, 1, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh run, as a record left by an earlier case would turn "without
        // record" into "with record".
        start();
        events.clear();
        if (c.record_exists) {
            // Entering once creates the record. The events of that visit include its own
            // first-sight story and are cleared so that they do not count below.
            enter();
            events.clear();
        }
        // The progress is set after the preparing visit, which starts a story and sets story_id to
        // 1. With save_main_juqing at 2 the main story is due at progress 2 and not at 1.
        ps().main_jindu = c.main_jindu;
        ps().story_id = 0;
        game::Guanqia_1* level = enter([&](game::Guanqia_1& lv) {
            lv.main_story = c.main_story;
            lv.save_main_juqing = 2;
        });
        ASSERT_NE(level, nullptr);
        int stories = 0;
        // A result of 0 from rfind with start 0 means that the event begins with "story ". The sum
        // therefore counts stories of any scene, and an unexpected one fails the test.
        for (const auto& e : events) stories += e.rfind("story ", 0) == 0;
        EXPECT_EQ(stories, c.story ? 1 : 0);
        if (c.story) {
            EXPECT_EQ(count(c.story), 1);
        }
        EXPECT_EQ(level->font_aniamtion->is_playing("wenzi_chuxian"), c.title);
        // Story and control timer exclude each other: a running story will give control back
        // later, while a start with the title leaves that to the timer after 1.5 seconds.
        EXPECT_EQ(!level->timer_move->is_stopped(), c.title);
        if (c.title) {
            EXPECT_DOUBLE_EQ(level->timer_move->time_left_s(), 1.5);
        }
    }
}

TEST_F(LevelTest, ControlTimerExpiryAdvancesACutsceneOrGivesControlBack) {
    struct Case {
        const char* name;
        bool cutscene;
        int jitan_jinru;
        bool altar;
        bool caozuo_after;
        bool hud_back;
    };
    const Case cases[] = {
        {"cutscene running", true, 0, false, false, false},
        {"back from a stage", false, 3, true, false, true},
        {"altar missing", false, 3, false, true, true},
        {"plain", false, 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        Probe *story = nullptr, *altar = nullptr;
        game::Guanqia_1* level = enter([&](game::Guanqia_1& lv) {
            if (c.cutscene) {
                story = place(lv, "movie_story", "cutscene", {0, 0});
                story->values.set(Value("jindu"), Value(2));
            }
            if (c.altar) {
                altar = place(lv, "obj_jitan", "altar", {0, 0});
                altar->values.set(Value("screen_id"), Value(3));
                altar->add_method("ui_chuxian",
                                  [this](const engine::Array&) { events.push_back("ui_chuxian"); });
            }
        });
        ASSERT_NE(level, nullptr);
        tree().advance_frames(2);
        // The state of a player without control is set by hand here, with the pad hidden and the
        // HUD animation stopped. Whatever differs afterwards was done by the timer's expiry.
        ps().caozuo = false;
        ps().jitan_jinru = c.jitan_jinru;
        level->player->hold_still();
        level->player->ctl_move_anjian->set_visible(false);
        main_ui_->anim->stop();
        main_ui_->anim->animation_started.connect(
            [this](const std::string& n) { events.push_back("hud " + n); });
        // Entering the level has filled the list already. It is cleared last, so the counts below
        // cover the expiry alone.
        events.clear();

        level->start_timer_move();
        // The timer runs for 1.5 seconds, so 1.6 seconds cover one expiry and not a second. The
        // cutscene therefore goes from step 2 to 3 and no further.
        tree().advance_seconds(1.6);

        if (story) {
            EXPECT_EQ(story->get("jindu"), Value(3));
        }
        // With an altar present control stays away, because the altar shows its own screen first.
        // If the altar is missing, the expiry must give control back, or the player would be
        // stuck.
        EXPECT_EQ(ps().caozuo, c.caozuo_after);
        EXPECT_EQ(count("ui_chuxian"), c.altar ? 1 : 0);
        if (c.altar) {
            EXPECT_EQ(level->player->state, game::Player::MOVIE);
        }
        // The altar number is used up even when no altar matches it: 3 becomes 0 in both stage
        // cases. Otherwise the next expiry would look for the altar again.
        EXPECT_EQ(ps().jitan_jinru, c.cutscene ? c.jitan_jinru : 0);
        EXPECT_EQ(count("hud ui_xiaoshi"), c.hud_back ? 1 : 0);
        EXPECT_EQ(level->player->ctl_move_anjian->visible(), c.hud_back);
    }
}

TEST_F(LevelTest, StartPlacesAndFacesThePlayer) {
    struct Case {
        const char* name;
        Vec2 start_zuobiao;
        int fangxiang;
        int fangxiang_biaoshijie;
        bool specail_guan;
        Vec2 position;
        int facing;
    };
    // A start_zuobiao of (0, 0) means that no position was carried over, and a facing of -1 means
    // none was given. The scene's own values, position (0, 42.5) and facing 3, then stay in force.
    const Case cases[] = {
        {"scene's place and facing", {0, 0}, -1, -1, false, {0, 42.5}, 3},
        {"carried position and facing", {170, 127.5}, 1, -1, false, {170, 127.5}, 1},
        {"return facing wins", {0, 0}, 1, 2, false, {0, 42.5}, 2},
        {"no return facing in a stage", {0, 0}, 1, 2, true, {0, 42.5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        enter();  // the record exists: no story locks the player
        // The values are set after the preparing visit, because entering a level uses up
        // start_zuobiao by resetting it to (0, 0).
        ps().start_zuobiao = c.start_zuobiao;
        ps().fangxiang = c.fangxiang;
        ps().fangxiang_biaoshijie = c.fangxiang_biaoshijie;
        game::Guanqia_1* level =
            enter([&](game::Guanqia_1& lv) { lv.specail_guan = c.specail_guan; });
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->player->position, c.position);
        EXPECT_EQ(level->player->fangxiang, c.facing);
        EXPECT_EQ(ps().start_zuobiao, (Vec2{0, 0}));
        EXPECT_EQ(ps().fangxiang, c.fangxiang);  // not reset
        // The return facing is used up on entry to a normal level. In a level marked specail_guan
        // it is neither applied nor cleared, so it is still there for the way back.
        EXPECT_EQ(ps().fangxiang_biaoshijie, c.specail_guan ? c.fangxiang_biaoshijie : -1);
        EXPECT_EQ(level->minimap_player->position, c.position);
    }
}

TEST_F(LevelTest, MarkedObjectsSnapToTheirCellCentre) {
    Probe *a, *b;
    enter([&](game::Guanqia_1& lv) {
        // Dividing gives 100.3 / 85 = 1.18 and 60.1 / 42.5 = 1.41. Half their sum is 1.30 and half
        // their difference 0.12, which round down to cell (1, 0), with its centre at (85, 85).
        a = place(lv, "CHOOSE_ZUOBIAO", "a", {100.3, 60.1});  // inside cell (1, 0)
        // A point exactly on a corner belongs to the cell below it. Here the division gives -1 and
        // 3, hence x = 1 and y = 2 with no remainder, and the object moves down by 42.5.
        b = place(lv, "CHOOSE_ZUOBIAO", "b", {-85, 127.5});   // the top corner of (1, 2)
    });
    EXPECT_EQ(a->position, (Vec2{85, 85}));
    EXPECT_EQ(b->position, (Vec2{-85, 170}));
}

TEST_F(LevelTest, UsedTeleportPointIsRemovedAndListedOnce) {
    Probe* tp;
    // The number must be set before the level is entered, since the start of the level looks for
    // the point, removes it and sets the number back to 0.
    ps().chuansong_once = 6;
    game::Guanqia_1* level = enter([&](game::Guanqia_1& lv) {
        tp = place(lv, "obj_chuansong", "tp", {0, 0});
        tp->values.set(Value("screen_id"), Value(6));
    });
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(tp->is_queued_for_deletion());
    // The list is compared as a whole, so a second entry for the same point would fail. This list
    // is what removes the point again on later visits.
    EXPECT_EQ(level->delete_chuansong.json(), Json::array({6}));
    EXPECT_EQ(ps().chuansong_once, 0);
}

TEST_F(LevelTest, MissingStoriesAndScenesAreNamedAtLoad) {
    engine::LogSink previous;
    std::vector<std::string> lines;
    previous =
        engine::set_log_sink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    game::Guanqia_1* level = enter([](game::Guanqia_1& lv) {
        lv.first_shiye = 9999;
        lv.screen_name = 424242;
    });
    // The old sink is put back before the first assert. A failing assert leaves the function at
    // once, and the sink would then still refer to the local lines, which no longer exist.
    engine::set_log_sink(previous);
    ASSERT_NE(level, nullptr);
    // Both texts must occur in the same line, so a message has to name the scene together with the
    // field that is wrong.
    auto has = [&](const std::string& a, const std::string& b) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("Guanqia_901", "first_shiye"));
    EXPECT_TRUE(has("Guanqia_901", "screen_name"));
    // It falls back to the title and the control timer.
    EXPECT_TRUE(level->font_aniamtion->is_playing("wenzi_chuxian"));
    EXPECT_FALSE(level->timer_move->is_stopped());
}

TEST_F(LevelTest, DumpShowsTheLevelSection) {
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    const auto j = game::dump_level_section(tree());
    EXPECT_EQ(j["id"], 901);
    EXPECT_EQ(j["total_gezi"], 29);
    EXPECT_EQ(j["revealed"], level->revealed_cells());
    EXPECT_EQ(j["tansuo100"], false);
    for (const char* layer :
         {"tilemap", "tile_jiguan", "tilemap_teshu", "tilemap_caita", "minimap_canzhao",
          "minimap_canzhao_teshu", "minimap", "minimap_teshu", "minimap_diejia"})
        EXPECT_TRUE(j["layers"].contains(layer)) << layer;
    // Entries have the form [x, y, code], the same that main_code reads in the Level 3 test. No
    // door has been built yet, so both cells still hold their hidden codes 15 and 14.
    EXPECT_EQ(j["layers"]["tile_jiguan"], Json::parse("[[1, 5, 15], [2, 5, 14]]"));
}

}  // namespace
}  // namespace level_test
