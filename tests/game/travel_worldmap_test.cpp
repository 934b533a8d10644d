// The world map: what it shows from the progress records, where it puts the
// player's marker and the choice marker, and the stand-alone map's opening from
// the HUD and its closing.
#include <gtest/gtest.h>

#include "game/menus/travel/UI_Worldmap.h"
#include "travel_fixture.h"

namespace travel_test {

namespace {

// Opens the world map over the running road level and compares its nodes with the progress
// records. The records must be written before open_map(), since the tests expect the map to show
// them one frame after it is added. The helpers find an area by its pair of ids and a marker by
// its node name; positions are compared by centres, because the nodes can differ in size.
class WorldmapTest : public TravelTest {
protected:
    game::UI_Worldmap* worldmap() { return first_of_kind<game::UI_Worldmap>("UI_Worldmap"); }
    // A map opened on its own in the running level, as the HUD's button adds it.
    game::UI_Worldmap* open_map() {
        // The plain pointer is taken before the node is moved into the HUD, which owns it from
        // then on, so the pointer stays usable until the map closes.
        auto map = tree().registry().instance(game::UI_Worldmap::scene_path);
        auto* m = static_cast<game::UI_Worldmap*>(map.get());
        hud_->add_child(std::move(map));
        tree().advance_frames(1);
        return m;
    }
    // Both ids must match, because a tree shares its level's guanqia_id: area(m, 1) is the level's
    // own picture and area(m, 1, 1) the tree on it. Gives null if there is no such pair.
    static game::mapinfo* area(game::UI_Worldmap& m, int guanqia_id, int luocha_id = 0) {
        for (engine::Node* n : m.quyu->children())
            if (auto* a = dynamic_cast<game::mapinfo*>(n))
                if (a->guanqia_id == guanqia_id && a->luocha_id == luocha_id) return a;
        return nullptr;
    }
    static engine::Control* child(engine::Node& parent, const std::string& name) {
        return dynamic_cast<engine::Control*>(parent.find_child(name));
    }
    // For example, a node at (10, 20) with size (8, 4) has its centre at (14, 22).
    static Vec2 centre_of(const engine::Control& c) { return c.position + c.size * 0.5; }
};

}  // namespace

TEST_F(WorldmapTest, ExploredPicturesSwapOnlyTheSixAreaPictures) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The explored names follow no single rule: quyu_s gains _c, quyu_s_2 gains _yes, and s_mini
    // also loses an underscore. The last two rows, a picture already swapped and one with no
    // explored form, must come back unchanged.
    const Case cases[] = {
        {"sprite/ui/worldmap/wmap_quyu_s.png", "sprite/ui/worldmap/wmap_quyu_s_c.png"},
        {"sprite/ui/worldmap/wmap_quyu_n.png", "sprite/ui/worldmap/wmap_quyu_n_c.png"},
        {"sprite/ui/worldmap/wmap_quyu_b.png", "sprite/ui/worldmap/wmap_quyu_b_c.png"},
        {"sprite/ui/worldmap/wmap_quyu_teshu1.png", "sprite/ui/worldmap/wmap_quyu_teshu1_yes.png"},
        {"sprite/ui/worldmap/wmap_s_mini.png", "sprite/ui/worldmap/wmap_smini_yes.png"},
        {"sprite/ui/worldmap/wmap_quyu_s_2.png", "sprite/ui/worldmap/wmap_quyu_s_2_yes.png"},
        {"sprite/ui/worldmap/wmap_quyu_s_c.png", "sprite/ui/worldmap/wmap_quyu_s_c.png"},
        {"sprite/ui/worldmap/wmap_castle.png", "sprite/ui/worldmap/wmap_castle.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(game::UI_Worldmap::explored_texture(c.in), c.out);
    }
}

TEST_F(WorldmapTest, DrawsVisitedAreasExploredLevelsUsedExitsAndTravelledLinks) {
    start_travel();
    enter(road, centre({1, 0}));
    // Level 3 is left out although it gets recorded exits below, to show that visits alone decide
    // whether an area appears.
    visit({1, 2, 4});
    // Level 1 alone is fully explored, so it gets the _c picture while level 2, merely visited,
    // keeps its plain one.
    ps().worldmap_tansuo100->push_back(1);
    (*ps().worldmap_info)["1"] = game::Json::array({11});
    (*ps().worldmap_info)["2"] = game::Json::array({12});
    (*ps().worldmap_info)["3"] = game::Json::array({22, 31});  // level 3 never visited
    ps().worldmap_lianxian->push_back(1);

    game::UI_Worldmap* m = open_map();
    ASSERT_NE(m, nullptr);
    game::mapinfo* one = area(*m, 1);
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->visible());
    EXPECT_EQ(one->texture, "sprite/ui/worldmap/wmap_quyu_n_c.png");
    EXPECT_TRUE(area(*m, 2)->visible());
    EXPECT_EQ(area(*m, 2)->texture, "sprite/ui/worldmap/wmap_quyu_s.png");
    EXPECT_FALSE(area(*m, 3)->visible()) << "an exit recorded does not show an unvisited level";
    EXPECT_TRUE(area(*m, 4)->visible());

    // An exit marker disappears once its exit is recorded: 11 and 12 are, so they are hidden,
    // while 21 is not recorded for level 2 and stays.
    EXPECT_FALSE(child(*one, "exit_11")->visible());
    EXPECT_FALSE(child(*area(*m, 2), "exit_12")->visible());
    EXPECT_TRUE(child(*area(*m, 2), "exit_21")->visible());
    // a level without an entry keeps its markers as the scene places them
    EXPECT_TRUE(child(*area(*m, 4), "exit_32")->visible());
    EXPECT_TRUE(child(*area(*m, 4), "exit_41")->visible());

    // Links work the other way round from exit markers: a recorded one is shown.
    EXPECT_TRUE(child(*m->lianxian, "lianxian_1")->visible());
    EXPECT_FALSE(child(*m->lianxian, "lianxian_2")->visible());
    EXPECT_TRUE(child(*m, "text_1")->visible());
    EXPECT_FALSE(child(*m, "text_3")->visible());
    // the road level has no area on the map
    EXPECT_FALSE(m->icon_player->visible());
}

TEST_F(WorldmapTest, TreesFollowTheKnownReturnPointsFromProgressSevenAndLevelsBefore) {
    struct Case {
        int main_jindu;
        bool tree1, tree2, tree3;
    };
    // Visited: levels 1 and 7. Known: return points 1 and 2 (the default record).
    const Case cases[] = {{7, true, true, false}, {12, true, true, false}, {6, true, false, true}};
    // From 7 on, the trees follow the known points 1 and 2, so tree 3 is hidden although its level
    // 7 was visited. At 6 they follow the visited levels 1 and 7, so tree 3 shows and tree 2,
    // which stands on the unvisited level 5, does not.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main_jindu);
        // Starts each row from a fresh run, so visits and progress of the row before do not carry
        // over.
        start_travel();
        enter(road, centre({1, 0}));
        visit({1, 7});
        ps().main_jindu = c.main_jindu;
        game::UI_Worldmap* m = open_map();
        EXPECT_EQ(area(*m, 1, 1)->visible(), c.tree1);
        EXPECT_EQ(area(*m, 5, 2)->visible(), c.tree2);
        EXPECT_EQ(area(*m, 7, 3)->visible(), c.tree3);
    }
}

TEST_F(WorldmapTest, PlayerMarkerSitsOnThePendingTreeElseOnTheRunningLevel) {
    struct Case {
        const char* what;
        int level_id;
        int screen_luocha_id;
        int on_guanqia, on_luocha;  // on_guanqia 0: hidden
    };
    // In the second row the hub has no place of its own to mark, so the pending tree 2 decides and
    // the marker goes to that tree on level 5.
    const Case cases[] = {
        {"in level 5", 5, 0, 5, 0},
        {"in the hub with tree 2 pending", 10004, 2, 5, 2},
        {"in a level without an area", 9501, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_travel();
        // Overwrites the id of the road scene, so the same fixture level can pass for level 5 or
        // for the hub.
        enter(road, centre({1, 0}),
              [&](engine::Node& scene) { scene.set_property("id", Value(c.level_id)); });
        visit({5});
        ps().screen_luocha_id = c.screen_luocha_id;
        game::UI_Worldmap* m = open_map();
        if (c.on_guanqia == 0) {
            EXPECT_FALSE(m->icon_player->visible());
            // There is no area to compare with in this row.
            continue;
        }
        ASSERT_TRUE(m->icon_player->visible());
        EXPECT_EQ(centre_of(*m->icon_player), centre_of(*area(*m, c.on_guanqia, c.on_luocha)));
    }
}

TEST_F(WorldmapTest, ChoiceMarkerGoesToTheTreeWithTheIdAndStaysForAnUnknownId) {
    start_travel();
    enter(road, centre({1, 0}));
    game::UI_Worldmap* m = open_map();
    EXPECT_FALSE(m->icon_choose->visible());
    // Reaches the map by group and method name, with the id wrapped in a Value, so the group
    // membership and the callable name are tested too. The later call goes to the method directly.
    tree().call_group("ui_worldmap",
                      [](engine::Node& n) { n.call("_choose_luocha", engine::Array{Value(3)}); });
    ASSERT_TRUE(m->icon_choose->visible());
    EXPECT_EQ(m->icon_choose->position, centre_of(*area(*m, 7, 3)));
    // No tree has the id 99, so the marker must keep the place that id 3 gave it, and stay off no
    // other spot.
    m->_choose_luocha(99);
    EXPECT_EQ(m->icon_choose->position, centre_of(*area(*m, 7, 3)));
}

TEST_F(WorldmapTest, HudButtonOpensTheMapAndOnlyItsCloseButtonGivesControlBack) {
    start_travel();
    enter(road, centre({1, 0}));
    // The map is unlocked before its button is pressed.
    ps().set_jiesuo_worldmap(true);
    hud_->btn_worldmap->pressed.emit();
    game::UI_Worldmap* m = worldmap();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->parent(), hud_);
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_TRUE(blur_on());
    // Gives the map time to finish appearing, so that the keys below are not ignored merely for
    // coming too early.
    tree().advance_seconds(0.5);

    for (const char* key : {"ui_cancel", "ui_left", "ui_up"}) tap(key);
    tree().advance_seconds(0.5);
    // Compares with the first pointer, so a map that closed and opened again would fail as well.
    ASSERT_EQ(worldmap(), m) << "no key but the close button's confirm closes the map";
    EXPECT_EQ(player()->state, Player::MOVIE);

    // The confirm key acts on the focused control, so the next tap closes the map only if this
    // holds.
    EXPECT_EQ(focused(), m->btn_close);
    tap("ui_queren");              // the close button has the focus
    m->btn_close->pressed.emit();  // a second press while it fades is ignored
    ASSERT_TRUE(run_until([&] { return worldmap() == nullptr; }, 2.0));
    EXPECT_TRUE(free_to_act());
    EXPECT_FALSE(blur_on());
    tree().advance_seconds(0.5);  // the HUD's fade back
    EXPECT_TRUE(hud_->ui_panel->visible());
}

}  // namespace travel_test
