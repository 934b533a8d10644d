// Sight zones and reveal sweeps, and the decorations revealed on approach, on
// the 9 by 9 walking fixture: the player starts on (4, 4) facing UP; a region
// north of the map (void in its main layer) is swept when the player steps
// into a zone on (4, 3).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/area.h"
#include "engine/scene/camera.h"
#include "game/level/Shiye_Jiance.h"
#include "game/level/Shiye_script.h"
#include "game/level/Tile_Shiye.h"
#include "game/level/level_timer.h"
#include "game/level/xiushi/Xiushi_SL_Fushi.h"
#include "game/level/xiushi/xiushi_drop.h"
#include "game/objects/gates/jinzhi_cao.h"
#include "player_fixture.h"

namespace {

using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Guanqia_1;
using game::Player;
using game::Shiye_Jiance;
using game::Tile_Shiye;

constexpr const char* kFixture = "tests/fixtures/maps/level/player_walk.tmj";
constexpr const char* kLevelPath = "scenes/guanqia/Guanqia_901";

// The region: x 3..7, y -4..-1, all normal floor; the flight from (4, -4) to
// (6, -4) with the band (1, 3) covers every cell of it.
std::vector<Cell> region_cells() {
    std::vector<Cell> out;
    for (int y = -4; y <= -1; ++y)
        for (int x = 3; x <= 7; ++x) out.push_back({x, y});
    return out;
}

class SightTest : public player_test::PlayerLevelTest {
protected:
    using Prepare = std::function<void(Guanqia_1&)>;

    // A fresh run with the walking fixture; `prepare` adds objects before the
    // level starts (so its restore sees them).
    void open(const Prepare& prepare) {
        engine::reset_log_once();
        start_level();  // singletons, kinds and stand-ins; its own level is replaced
        reenter(prepare);
    }
    // The same level entered again in the same run: the record stays.
    void reenter(const Prepare& prepare) {
        engine::TiledLoader loader(*repo_files_);
        auto scene = loader.load(tree().registry(), kFixture);
        auto* lv = dynamic_cast<Guanqia_1*>(scene.get());
        ASSERT_NE(lv, nullptr);
        if (prepare) prepare(*lv);
        tree().set_current_scene(std::move(scene), kLevelPath);
        tree().advance_frames(2);
    }

    // A region layer of zone `id` holding region_cells(), with reference entries.
    static Tile_Shiye* add_region(Guanqia_1& lv, int id, int story_id = 0) {
        auto* region = lv.add_new_child<Tile_Shiye>();
        region->set_name("region_" + std::to_string(id));
        region->id = id;
        region->chushi = {4, -4};
        region->end = {6, -4};
        region->shiye = {1, 3};
        region->fangxiang = "UP";
        region->time = 0.5;
        region->story_id = story_id;
        auto* reference = dynamic_cast<engine::TileMap*>(lv.find_child("minimap_canzhao", false));
        for (const Cell& c : region_cells()) {
            region->set_cell(c, 11);
            if (reference) reference->set_cell(c, 1);
        }
        return region;
    }
    static Shiye_Jiance* add_zone(Guanqia_1& lv, int id, Cell cell) {
        auto* holder = lv.find_child("jiguan_sort", false);
        auto* zone = holder->add_new_child<Shiye_Jiance>();
        zone->set_name("zone_" + std::to_string(id));
        zone->id = id;
        zone->position = lv.cell_centre(cell);
        return zone;
    }
    template <class T>
    static T* add_decoration(Guanqia_1& lv, Cell cell, const std::string& name) {
        auto* holder = lv.find_child("jiguan_sort", false);
        auto* d = holder->add_new_child<T>();
        d->set_name(name);
        d->position = lv.cell_centre(cell);
        return d;
    }

    game::Shiye_script* sweep_point() {
        for (engine::Node* r : tree().get_nodes_in_group("Shiye"))
            for (engine::Node* c : r->children())
                if (auto* s = dynamic_cast<game::Shiye_script*>(c);
                    s && !s->is_queued_for_deletion())
                    return s;
        return nullptr;
    }
    // Steps up onto (4, 3) and waits for whatever the step starts to end.
    void step_into_zone() {
        ASSERT_TRUE(step("ui_up"));
        ASSERT_TRUE(
            run_until([&] { return player()->state == Player::DAIJI && !sweep_point(); }, 8.0));
    }
    game::Json record_shiye_id() {
        game::Json* rec = game::find_level_record(tree(), 901);
        return rec ? (*rec)["shiye_id"] : game::Json();
    }
    int built_count(Cell c) {
        const Value v = game::cell_value(c);
        return static_cast<int>(
            std::count(level()->normal_ground.begin(), level()->normal_ground.end(), v));
    }
};

TEST_F(SightTest, ASweepRevealsItsRegionOnceAndStaysRevealedAfterReentry) {
    Shiye_Jiance* zone = nullptr;
    open([&](Guanqia_1& lv) {
        add_region(lv, 1);
        zone = add_zone(lv, 1, {4, 3});
    });
    ASSERT_TRUE(step("ui_up"));
    // The step has ended: the sweep runs with the player locked.
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_EQ(player()->shiye_id, 1);
    ASSERT_NE(sweep_point(), nullptr);
    ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }, 8.0));
    EXPECT_EQ(sweep_point(), nullptr);

    for (const Cell& c : region_cells()) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(main_layer().get_cell(c), 3);
        EXPECT_EQ(built_count(c), 1);  // many frames cover it, one floor
        EXPECT_NE(level()->minimap->get_cell(c), -1);
    }
    EXPECT_EQ(record_shiye_id(), game::Json::array({1}));
    EXPECT_FALSE(zone->is_monitoring());
    EXPECT_EQ(player()->shiye_id, 0);
    EXPECT_NEAR(player()->camera->position.x, 0.0, 1e-6);  // back on the player
    EXPECT_NEAR(player()->camera->position.y, 0.0, 1e-6);

    // Walking in again this visit starts nothing.
    ASSERT_TRUE(step("ui_down"));
    ASSERT_TRUE(step("ui_up"));
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(player()->shiye_id, 0);
    EXPECT_EQ(sweep_point(), nullptr);

    // A later visit: the restore switches the zone off and rebuilds the floors.
    level()->save_dikuai();
    reenter([&](Guanqia_1& lv) {
        add_region(lv, 1);
        zone = add_zone(lv, 1, {4, 3});
    });
    EXPECT_FALSE(zone->is_monitoring());
    for (const Cell& c : region_cells()) EXPECT_EQ(main_layer().get_cell(c), 3);
    ASSERT_TRUE(step("ui_up"));
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(sweep_point(), nullptr);
    EXPECT_EQ(record_shiye_id(), game::Json::array({1}));
}

TEST_F(SightTest, ASweepWithAStoryHandsTheLockedPlayerToIt) {
    open([&](Guanqia_1& lv) {
        add_region(lv, 1, 1);  // story 1 is the fixture's stand-in scene
        add_zone(lv, 1, {4, 3});
    });
    ASSERT_TRUE(step("ui_up"));
    ASSERT_TRUE(run_until([&] { return sweep_point() == nullptr; }, 8.0));
    EXPECT_EQ(made(story_scene), 1);
    EXPECT_EQ(player()->state, Player::MOVIE);  // until the story gives it back
    EXPECT_EQ(record_shiye_id(), game::Json::array({1}));
}

// Zones and regions are matched by the number each carries; the place in the
// group only counts for members without one.
TEST(ShiyeMember, IsFoundByItsOwnIdAndItsPlaceIsChecked) {
    struct Case {
        std::vector<int> ids;  // members in node order (0: no number)
        int wanted;
        int found;  // index of the member, -1 none
    };
    const Case cases[] = {
        {{1, 2}, 2, 1}, {{2, 1}, 1, 1},  // reordered: the id wins over the place
        {{2, 1}, 2, 0}, {{0}, 1, 0},     // unnumbered: by place
        {{0, 0}, 2, 1}, {{1}, 2, -1},    // short group
        {{3}, 1, -1},                    // a numbered member is never taken by its place
        {{}, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.ids) + " wants " + std::to_string(c.wanted));
        engine::reset_log_once();
        engine::SceneTree tree;
        engine::Node* root = tree.set_current_scene(std::make_unique<engine::Node2D>("level"));
        std::vector<engine::Node*> members;
        for (int id : c.ids) {
            auto* z = root->add_new_child<Shiye_Jiance>();
            z->id = id;
            members.push_back(z);
        }
        engine::Node* got = game::find_shiye_member(tree, Shiye_Jiance::group, c.wanted, "test");
        EXPECT_EQ(got, c.found < 0 ? nullptr : members[static_cast<std::size_t>(c.found)]);
    }
}

TEST_F(SightTest, TheSweepOfAReorderedPairTakesItsOwnRegionAndZone) {
    Shiye_Jiance* zone_1 = nullptr;
    Shiye_Jiance* zone_2 = nullptr;
    Tile_Shiye* region_2 = nullptr;
    open([&](Guanqia_1& lv) {
        // Zone 2 and its region come first in node order; zone 1 is the one walked into.
        region_2 = add_region(lv, 2);
        region_2->chushi = {0, 20};  // far off: a sweep of it would show below the map
        region_2->end = {0, 20};
        add_region(lv, 1);
        zone_2 = add_zone(lv, 2, {0, 0});
        zone_1 = add_zone(lv, 1, {4, 3});
    });
    step_into_zone();
    for (const Cell& c : region_cells()) EXPECT_EQ(main_layer().get_cell(c), 3);
    EXPECT_EQ(record_shiye_id(), game::Json::array({1}));
    EXPECT_FALSE(zone_1->is_monitoring());
    EXPECT_TRUE(zone_2->is_monitoring());
    EXPECT_EQ(region_2->get_cell({4, -1}), 11);  // untouched
}

TEST_F(SightTest, AZoneWithoutARegionBooksNoSweepAndNeverLocksThePlayer) {
    open([&](Guanqia_1& lv) {
        add_region(lv, 1);
        add_zone(lv, 3, {4, 3});  // the group has no region 3
    });
    ASSERT_TRUE(step("ui_up"));
    EXPECT_EQ(player()->shiye_id, 0);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(record_shiye_id(), game::Json::array());
}

TEST(ShiyeDetector, CoversTheBandOfItsFacing) {
    struct Case {
        const char* fangxiang;
        std::vector<Vec2> corners;
    };
    const Case cases[] = {
        {"DOWN", {{-85, -42.5}, {170, 85}, {-170, 255}, {-425, 127.5}}},
        {"UP", {{-85, -42.5}, {170, 85}, {510, -127.5}, {255, -212.5}}},
        {"NORTH", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fangxiang);
        EXPECT_EQ(game::shiye_detector_polygon(c.fangxiang, {1, 3}), c.corners);
    }
}

// ---- decorations

TEST_F(SightTest, DecorationsDropInWhenApproachedAndAreRecordedOnce) {
    game::xiushi_normal* bush = nullptr;
    game::zs_dikuai* rocks = nullptr;
    open([&](Guanqia_1& lv) {
        bush = add_decoration<game::xiushi_normal>(lv, {4, 1}, "bush");
        rocks = add_decoration<game::zs_dikuai>(lv, {6, 7}, "rocks");  // behind the player
    });
    // The detector reaches the bush ahead: it drops from above into place.
    ASSERT_TRUE(run_until([&] { return bush->chushi() == 1; }, 1.0));
    EXPECT_TRUE(bush->picture->visible());
    EXPECT_LT(bush->picture->position.y, 0.0);
    tree().advance_frames(20);
    EXPECT_EQ(bush->picture->position.y, 0.0);
    EXPECT_EQ(rocks->chushi(), 0);
    EXPECT_FALSE(rocks->picture->visible());

    // Touched again: nothing changes, nothing is recorded twice.
    ASSERT_TRUE(step("ui_up"));
    ASSERT_TRUE(step("ui_down"));
    ASSERT_TRUE(step("ui_up"));
    const Value bush_at(level()->to_local(bush->global_position()));
    EXPECT_EQ(level()->zs_zhoubian_array, engine::Array{bush_at});
    EXPECT_TRUE(level()->zx_dikuai_array.empty());
}

TEST_F(SightTest, RevealedDecorationsAreRestoredOnTheNextVisit) {
    open([&](Guanqia_1& lv) {
        add_decoration<game::xiushi_normal>(lv, {4, 1}, "bush");
        add_decoration<game::zs_dikuai>(lv, {5, 1}, "rocks");
    });
    ASSERT_TRUE(run_until([&] { return level()->zs_zhoubian_array.size() == 1; }, 1.0));
    ASSERT_EQ(level()->zx_dikuai_array.size(), 1u);
    level()->save_dikuai();

    // Next visit: the player stands far away, so only the record can show them;
    // two decorations of one group on one place are both restored.
    std::vector<game::xiushi_drop*> shown;
    game::xiushi_drop* elsewhere = nullptr;
    reenter([&](Guanqia_1& lv) {
        shown.push_back(add_decoration<game::xiushi_normal>(lv, {4, 1}, "bush"));
        shown.push_back(add_decoration<game::xiushi_normal>(lv, {4, 1}, "bush_twin"));
        shown.push_back(add_decoration<game::zs_dikuai>(lv, {5, 1}, "rocks"));
        elsewhere = add_decoration<game::xiushi_normal>(lv, {1, 1}, "other");
        auto* holder = lv.find_child("jiguan_sort", false);
        for (engine::Node* n : holder->children())
            if (auto* p = dynamic_cast<Player*>(n)) p->position = lv.cell_centre({8, 8});
    });
    for (game::xiushi_drop* d : shown) {
        SCOPED_TRACE(d->name());
        EXPECT_EQ(d->chushi(), 1);
        EXPECT_TRUE(d->picture->visible());
    }
    EXPECT_EQ(elsewhere->chushi(), 0);
}

TEST_F(SightTest, TheBlockingDecorationRefusesTheStep) {
    open([&](Guanqia_1& lv) { add_decoration<game::jinzhi_cao>(lv, {4, 3}, "grass"); });
    press("ui_up");
    tree().advance_frames(30);
    release("ui_up");
    tree().advance_frames(2);
    const Cell start{4, 4};
    EXPECT_EQ(player()->cell(), start);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

}  // namespace

namespace {

TEST_F(SightTest, AFirstSightSweepEndsOnTheLevelTitleAndRecordsNothing) {
    Shiye_Jiance* zone = nullptr;
    open([&](Guanqia_1& lv) {
        add_region(lv, 1);
        zone = add_zone(lv, 1, {4, 3});
    });
    player()->hold_still();  // a level start with a first sight is locked
    ps().caozuo = false;
    level()->add_child(
        game::make_first_sight_sweep(*level(), {4, -4}, {6, -4}, {1, 3}, "UP", 0.5, 0));
    ASSERT_TRUE(run_until([&] { return !level()->timer_move->is_stopped(); }, 8.0));
    for (const Cell& c : region_cells()) EXPECT_EQ(main_layer().get_cell(c), 3);
    EXPECT_EQ(record_shiye_id(), game::Json::array());
    EXPECT_TRUE(zone->is_monitoring());
    EXPECT_EQ(player()->state, Player::MOVIE);  // the control timer gives it back
    ASSERT_TRUE(run_until([&] { return ps().caozuo; }, 4.0));
}

}  // namespace

namespace {

TEST_F(SightTest, TintedDecorationsLightUpOnApproachAndAreRestoredLit) {
    game::Xiushi_SL_Fushi* relief = nullptr;
    game::Xiushi_SL_Fushi_dragon* dragon = nullptr;
    open([&](Guanqia_1& lv) {
        relief = add_decoration<game::Xiushi_SL_Fushi>(lv, {4, 1}, "relief");
        dragon = add_decoration<game::Xiushi_SL_Fushi_dragon>(lv, {1, 1}, "dragon");
        dragon->set_chushi(1);  // set by the scene: lit from the start
    });
    const engine::Color white{1, 1, 1, 1};
    EXPECT_EQ(dragon->picture->modulate, white);
    EXPECT_TRUE(dragon->anim_player->is_playing("normal11"));

    ASSERT_TRUE(run_until([&] { return relief->chushi() == 1; }, 1.0));
    EXPECT_TRUE(relief->anim_player->is_playing("chuxian"));
    ASSERT_TRUE(run_until([&] { return relief->anim_player->is_playing("normal11"); }, 2.0));
    EXPECT_EQ(relief->picture->self_modulate, white);  // carried by "chuxian"
    EXPECT_EQ(level()->zs_zhoubian_array,
              engine::Array{Value(level()->to_local(relief->global_position()))});

    level()->save_dikuai();
    reenter([&](Guanqia_1& lv) {
        relief = add_decoration<game::Xiushi_SL_Fushi>(lv, {4, 1}, "relief");
        auto* holder = lv.find_child("jiguan_sort", false);
        for (engine::Node* n : holder->children())
            if (auto* p = dynamic_cast<Player*>(n)) p->position = lv.cell_centre({8, 8});
    });
    EXPECT_EQ(relief->chushi(), 1);
    EXPECT_EQ(relief->picture->self_modulate, white);
    EXPECT_TRUE(relief->anim_player->is_playing("normal11"));  // no "chuxian" again
}

}  // namespace
