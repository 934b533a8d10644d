// The scripted playthrough: the campaign's chapters played from a new game on
// the title screen, each chapter continuing from the save the one before wrote,
// in one user folder. After each chapter the dump and the save file are checked.
#include <gtest/gtest.h>

#include "route_run.h"

namespace {

using route::Json;

// Where `id` stands in a list of numbers, or -1.
long position_of(const Json& list, int id) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == id) return static_cast<long>(i);
    return -1;
}

TEST(Route, ChaptersOneToThreeFromANewGameThroughTheCampToTheLakeRoad) {
    route::Route r("ch1_3");

    // 1. Waking: the glade to level 2, quest 3001 taken.
    ASSERT_TRUE(r.play("ch1_waking.txt"));
    {
        const route::Chapter& c = r.last();
        expect_chapter_end(c, {"scenes/guanqia/Guanqia_2", 1, 3001, Json::array({1, 34, 41, 5, 2}),
                               Json{{"101", 1}, {"107", 1}},
                               // 60 at the start, the stump 1, pick-up 101 5, the cub 5
                               71});
        const Json& d = c.dump;
        EXPECT_EQ(d["player"]["cell"], Json::array({0, 0}));
        // P -> 2 is on the main road: link 1, level 1's exit marker 11, level 2's 12
        EXPECT_EQ(d["PlayerShuju"]["worldmap_lianxian"], Json::array({1}));
        EXPECT_EQ(d["PlayerShuju"]["worldmap_info"], (Json{{"1", {11}}, {"2", {12}}}));
        // the three level-1 triggers stay spent
        EXPECT_EQ(c.save["juqing_savegroup"], Json::array({34, 41, 5}));
    }

    // 2. Rabbit and snake: the trail, saved beside P -> 3 (level 3's arrival
    // plays its main story at once, which is chapter 3's).
    ASSERT_TRUE(r.play("ch2_rabbit_snake.txt"));
    {
        const route::Chapter& c = r.last();
        expect_chapter_end(c, {"scenes/guanqia/Guanqia_2", 2, 3001, Json::array({43, 33, 3, 4}),
                               Json{{"105", 1}}});
        const Json& d = c.dump;
        const Json& ps = d["PlayerShuju"];
        // no prologue scene played over an empty trail
        EXPECT_EQ(c.run.output.find("no actor in group"), std::string::npos);
        EXPECT_EQ(d["player"]["cell"], Json::array({0, -20}));
        // one turn of the altar took every lane off the way: no snake struck
        EXPECT_EQ(ps["hp"], ps["max_hp"]);
        // the letter brings the minimap
        EXPECT_EQ(ps["jiesuo_smallmap"], true);
        EXPECT_EQ(c.save["saveload_zuobiao"], Json::array({2, 1700, -807.5}));
    }

    // 3. Hunters' camp: the handbook story, 3001 handed in at the gate, the old
    // hunter's quest, the doors and chests, and P -> 4.
    ASSERT_TRUE(r.play("ch3_camp.txt"));
    {
        const route::Chapter& c = r.last();
        // Level 4 is not built yet: P -> 4 stays inert and the chapter ends on it.
        const bool lake = route::fs::exists(route::fs::path(JIYI_SOURCE_DIR) /
                                            "data/scenes/guanqia/Guanqia_4.tmj");
        const Json& d = c.dump;
        const Json& ps = d["PlayerShuju"];
        const std::string scene = lake ? "scenes/guanqia/Guanqia_4" : "scenes/guanqia/Guanqia_3";
        route::ChapterEnd want{scene, 3, 0, Json::array({39, 6, 35, 42}),
                               Json{{"601", 1}, {"1", 1}}};
        want.quests_done = Json::array({3101});
        expect_chapter_end(c, want);
        if (!lake) {
            EXPECT_EQ(d["player"]["cell"], Json::array({9, -3}));
        }
        EXPECT_EQ(ps["jiesuo_book"], true);
        EXPECT_EQ(ps["own_tianfu"]["1"], Json::array({1, 1})) << "the card learned in the tutorial";
        EXPECT_EQ(ps["own_tianfu"]["4"], Json::array({4, 0})) << "the chest's card";
        EXPECT_EQ(ps["save_item_dictionary"]["2"], 0) << "the red key spent";
        // 3101 handed in (its follow-up opens the world map), 3102 taken
        EXPECT_TRUE(d["Quest"]["quest_doing"].contains("3102"));
        EXPECT_EQ(ps["jiesuo_worldmap"], true);
        for (int id : {6, 42}) EXPECT_GE(position_of(c.save["juqing_savegroup"], id), 0) << id;
    }
}

}  // namespace
