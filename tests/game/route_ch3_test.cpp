// The route through chapter 3 (Hunters' Camp), played through the real binary from
// a new game: chapters 1 and 2 write the saves that chapter 3 continues from.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "route_run_ch3.h"

namespace {

using route_ch3::J;

// Where `id` first comes in the list, or -1.
long position_of(const J& list, int id) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == id) return static_cast<long>(i);
    return -1;
}

TEST(RouteChapter3, TheCampHandsInTheFirstMainQuestAndLeadsToTheLakeRoad) {
    for (const char* earlier : {"ch1_waking.txt", "ch2_rabbit_snake.txt"})
        if (!route_ch3::fs::exists(route_ch3::route_script(earlier)))
            GTEST_SKIP() << "tests/route/" << earlier
                         << " is missing: chapter 3 continues from the save it writes";

    route_ch3::RouteFolder folder("ch3");
    J before;
    for (const char* earlier : {"ch1_waking.txt", "ch2_rabbit_snake.txt"}) {
        const route_ch3::Chapter c = folder.play(earlier);
        ASSERT_EQ(c.result.status, 0) << earlier << "\n" << c.result.output;
        ASSERT_TRUE(c.save.is_object()) << earlier << " left no save\n" << c.result.output;
        before = c.save;
    }
    ASSERT_EQ(before["playershuju_main_juqing"], 2) << "chapter 3 starts at progress 2";
    ASSERT_EQ(before["quest_zhuid"], 3001) << "with the first main quest taken";
    const route_ch3::Chapter c = folder.play("ch3_camp.txt");
    ASSERT_EQ(c.result.status, 0) << c.result.output;
    ASSERT_TRUE(c.dump.is_object()) << c.result.output;
    ASSERT_TRUE(c.save.is_object()) << c.result.output;
    const J& d = c.dump;
    const J& ps = d["PlayerShuju"];
    SCOPED_TRACE(c.result.output);

    // Level 4 is not built yet: P->4 stays inert and the chapter ends on it.
    const bool lake = route_ch3::fs::exists(route_ch3::fs::path(JIYI_SOURCE_DIR) /
                                            "data/scenes/guanqia/Guanqia_4.tmj");
    const int scene = lake ? 4 : 3;
    EXPECT_EQ(d["id"], scene);
    if (!lake) {
        EXPECT_EQ(d["player"]["cell"], J::array({9, -3}));
    }
    EXPECT_EQ(d["player"]["state"], 0) << "the player can act again";
    EXPECT_EQ(ps["caozuo"], true);

    EXPECT_EQ(ps["main_jindu"], 3);
    EXPECT_EQ(ps["quest_zhuid"], 0) << "3001 handed in, no main quest yet";
    EXPECT_EQ(ps["jiesuo_book"], true);
    EXPECT_EQ(ps["own_tianfu"]["1"], J::array({1, 1})) << "the card learned in the tutorial";
    EXPECT_EQ(ps["own_tianfu"]["4"], J::array({4, 0})) << "the chest's card";
    EXPECT_EQ(ps["save_item_dictionary"]["601"], 1) << "the chest's region item";
    EXPECT_EQ(ps["save_item_dictionary"]["1"], 1) << "two white keys, one spent";
    EXPECT_EQ(ps["save_item_dictionary"]["2"], 0) << "the red key spent";

    // 3101 handed in (its follow-up opens the world map), 3102 taken
    EXPECT_EQ(d["Quest"]["quest_done"], J::array({3101}));
    EXPECT_TRUE(d["Quest"]["quest_doing"].contains("3102"));
    EXPECT_EQ(ps["jiesuo_worldmap"], true);

    // the camp's stories in the order the route meets them, after chapters 1 and 2
    const J& started = d["stories_started"];
    std::vector<long> at;
    for (int id : {39, 6, 35, 42}) {
        SCOPED_TRACE(id);
        at.push_back(position_of(started, id));
        EXPECT_GE(at.back(), 0);
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << started.dump();

    // the save the next chapter continues from
    const J& s = c.save;
    EXPECT_EQ(s["saveload_zuobiao"][0], scene);
    EXPECT_EQ(s["playershuju_main_juqing"], 3);
    EXPECT_EQ(s["quest_zhuid"], 0);
    for (int id : {6, 42}) EXPECT_GE(position_of(s["juqing_savegroup"], id), 0) << id;
}

}  // namespace
