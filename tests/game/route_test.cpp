// The scripted playthrough: the campaign's chapters played from a new game on
// the title screen, each chapter continuing from the save the one before wrote.
#include <gtest/gtest.h>

#include "route_run.h"

namespace {

using route::Json;

TEST(Route, ChapterOneWakesInTheGladeAndLeavesForLevelTwoWithQuest3001) {
    route::Route r("ch1");
    ASSERT_TRUE(r.play("ch1_waking.txt"));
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

}  // namespace
