// Chapter 2 of the route (黑兔与蛇 Rabbit and Snake), played through the real
// game binary from the title screen: chapter 1 from a new game, then chapter 2
// by Continue from the save chapter 1 wrote.
#include <gtest/gtest.h>

#include "route_run_ch2.h"

using namespace route_ch2;

TEST(RouteChapter2, ContinuesFromChapterOnesSaveAndPlaysTheTrailToTheExitAtProgressTwo) {
    if (!fs::exists(chapter_script("ch1_waking.txt")))
        GTEST_SKIP() << "tests/route/ch1_waking.txt is missing: chapter 2 continues from the "
                        "save chapter 1 writes, and no test writes that save by hand";
    RouteFolder folder("ch2");

    const ChapterRun ch1 = play_chapter(folder, "ch1_waking.txt");
    ASSERT_EQ(ch1.result.status, 0) << ch1.result.output;
    ASSERT_TRUE(ch1.save.is_object()) << "chapter 1 wrote no save\n" << ch1.result.output;
    // where chapter 2 picks up: level 2's arrival, after the wolf's scene
    ASSERT_EQ(ch1.save["saveload_zuobiao"][0], 2) << ch1.result.output;
    ASSERT_EQ(ch1.save["playershuju_main_juqing"], 1) << ch1.result.output;

    const ChapterRun ch2 = play_chapter(folder, "ch2_rabbit_snake.txt");
    const std::string& log = ch2.result.output;
    ASSERT_EQ(ch2.result.status, 0) << log;
    ASSERT_TRUE(ch2.dump.is_object()) << log;
    ASSERT_TRUE(ch2.save.is_object()) << log;
    // no prologue scene plays over an empty trail
    EXPECT_EQ(log.find("no actor in group"), std::string::npos) << log;

    const J& d = ch2.dump;
    const J& ps = d["PlayerShuju"];
    // saved beside P->3, still in level 2: level 3's arrival plays its main story
    // at once, which is chapter 3's
    EXPECT_EQ(d["scene"], "scenes/guanqia/Guanqia_2") << log;
    EXPECT_EQ(d["player"]["cell"], J::array({0, -20})) << log;
    EXPECT_EQ(d["player"]["state"], 0) << log;
    EXPECT_EQ(ps["caozuo"], true) << log;
    EXPECT_EQ(ps["main_jindu"], 2) << log;
    EXPECT_EQ(ps["quest_zhuid"], 3001) << log;
    // one turn of the altar took every lane off the way: no snake struck
    EXPECT_EQ(ps["hp"], ps["max_hp"]) << log;
    // the stele, the letter, the snake scene and its close, in the order played
    EXPECT_TRUE(in_order(ints(d["stories_started"]), {43, 33, 3, 4}))
        << d["stories_started"].dump() << "\n"
        << log;
    // the letter is counted and the minimap it brings is on
    EXPECT_EQ(ps["save_item_dictionary"].value("105", 0), 1) << log;
    EXPECT_EQ(ps["jiesuo_smallmap"], true) << log;
    // nothing claimed on the trail: 3001 is still the quest in hand
    EXPECT_EQ(ints(d["Quest"]["quest_done"]), std::vector<int>{}) << log;

    // the file chapter 3 continues from
    const J& s = ch2.save;
    EXPECT_EQ(s["saveload_zuobiao"], J::array({2, 1700, -807.5})) << s.dump();
    EXPECT_EQ(s["playershuju_main_juqing"], 2);  // the record's name of main_jindu
    EXPECT_EQ(s["quest_zhuid"], 3001);
    EXPECT_EQ(s["save_item_dictionary"].value("105", 0), 1);
}
