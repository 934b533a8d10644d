// The cutscenes that walk the player, each started as in play (the player steps
// onto its real trigger or pick-up) on a stretch of floor laid from where it
// starts to where its walk should end: the walk ends on that cell's centre,
// whatever cards and hand-overs follow are pressed through as a player would,
// and at the end the player steps again. And a walk whose target is off the
// floor leaves the player standing, with the scene named in the log.
#include <gtest/gtest.h>

#include "chain_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/menus/archive/register_archive.h"
#include "game/objects/gates/register_gates.h"
#include "game/objects/pickups/register_pickups.h"
#include "game/story/scenes/register_scenes.h"
#include "game/story/worlds/register_worlds.h"

namespace walks_test {
namespace {

using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Player;

class StoryWalksTest : public chain_test::ChainTest {
protected:
    // A fresh level with every piece these scenes reach registered.
    void start_walks() {
        start_chain();
        auto& reg = tree().registry();
        game::register_worlds_scenes(reg);
        game::register_scenes_scenes(reg);
        game::register_gates(reg, nullptr);
        game::register_pickups_kinds(reg, nullptr);
        game::register_archive_scenes(reg);
        frames(1);
    }

    void floor(Cell c) { main_layer().set_cell(c, 3); }
    // Floor under every point of the straight line from a to b.
    void floor_line(Cell a, Cell b) {
        const Vec2 from = level()->cell_centre(a), to = level()->cell_centre(b);
        for (int i = 0; i <= 40; ++i) floor(level()->cell_of(from + (to - from) * (i / 40.0)));
    }
    engine::Node2D* place_kind(const std::string& kind, Cell c,
                               std::initializer_list<std::pair<const char*, Value>> values) {
        auto n = tree().registry().create_kind(kind);
        EXPECT_NE(n, nullptr) << kind;
        if (!n) return nullptr;
        for (const auto& [k, v] : values) n->set_property(k, v);
        auto* two_d = dynamic_cast<engine::Node2D*>(n.get());
        two_d->position = level()->cell_centre(c);
        level()->jiguan_sort->add_child(std::move(n));
        return two_d;
    }
    Vec2 on_level() { return level()->to_local(player()->global_position()); }
    // Presses what a player would press: every shown button, and the quest card.
    void press_what_shows() {
        std::vector<engine::Node*> todo{tree().root()};
        std::vector<engine::Button*> buttons;
        while (!todo.empty()) {
            engine::Node* n = todo.back();
            todo.pop_back();
            if (auto* b = dynamic_cast<engine::Button*>(n); b && b->is_visible_in_tree())
                buttons.push_back(b);
            for (engine::Node* c : n->children()) todo.push_back(c);
        }
        for (auto* b : buttons) b->pressed.emit();
        if (auto* card = open_card()) card->press();
    }
};

TEST_F(StoryWalksTest, EachWalkEndsOnItsCellAndThePlayerStepsAgainAfterTheScene) {
    enum class Starter { Trigger, PickUp, Elf };
    struct Case {
        int story;
        Starter starter;
        Cell from;       // where the story starts
        int approach;    // the step that reaches it
        Cell to;         // where the walk ends
        int memory = 0;  // a lead-in's pick-up at `to`: its memory's story
        int item = 0;
    };
    const Case cases[] = {
        {5, Starter::Trigger, {-6, -3}, Player::LEFT, {-8, -3}},         // movie_1, level 1
        {34, Starter::Trigger, {0, -2}, Player::UP, {-1, -3}},           // movie_smallmap, level 1
        {33, Starter::PickUp, {-5, -4}, Player::LEFT, {-4, -4}},         // the letter, level 2
        {32, Starter::Trigger, {0, -5}, Player::UP, {-2, -5}},           // movie_huoqu_archive
        {21, Starter::Trigger, {4, -10}, Player::UP, {4, -12}},          // movie_shuilingzhu
        {40, Starter::Trigger, {-4, -7}, Player::UP, {-4, -9}},          // movie_mubei
        {11, Starter::Trigger, {3, -10}, Player::UP, {3, -12}},          // movie_guoshi_1
        {17, Starter::Trigger, {-6, -18}, Player::UP, {-6, -20}},        // movie_jiejiu_huazhi
        {31, Starter::Elf, {-9, -6}, Player::LEFT, {-11, -6}},           // movie_jingling_taopao
        {46, Starter::Trigger, {2, -2}, Player::UP, {2, -4}, 48, 501},   // movie_jiyi1
        {47, Starter::Trigger, {-3, 0}, Player::UP, {-3, -2}, 50, 503},  // movie_jiyi2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("story " + std::to_string(c.story));
        start_walks();

        const Cell before = c.from - game::map_step(c.approach);
        floor(before);
        floor_line(c.from, c.to);
        floor(c.to + Cell{1, 0});  // for the step after
        player()->position = level()->cell_centre(before);
        player()->fangxiang = c.approach;
        ps().caozuo = true;
        if (c.memory)
            place_kind("screen_item", c.to, {{"id", Value(c.item)}, {"story_id", Value(c.memory)}})
                ->set_property("chushi", Value(1));
        switch (c.starter) {
            case Starter::Trigger:
                place_kind("movie_obj", c.from, {{"story_id", Value(c.story)}});
                break;
            case Starter::PickUp:
                place_kind("screen_item", c.from,
                           {{"id", Value(105)}, {"story_id", Value(c.story)}})
                    ->set_property("chushi", Value(1));
                break;
            case Starter::Elf:
                break;
        }
        frames(2);
        if (c.starter == Starter::Elf) {
            // the path elf's second hit: the flight scene under the locked player
            player()->position = level()->cell_centre(c.from);
            ASSERT_NE(start_story(c.story), nullptr);
        } else {
            const char* action[] = {"ui_left", "ui_right", "ui_up", "ui_down"};
            ASSERT_TRUE(step(action[c.approach]));
            ASSERT_NE(story(), nullptr) << "the starter on " << c.from.x << ", " << c.from.y;
        }

        bool walking = false, walked = false;
        Vec2 walk_end;
        const bool done = run_until(
            [&] {
                if (walking && !player()->story_move && !walked) {
                    walked = true;
                    walk_end = on_level();
                }
                walking = player()->story_move;
                press_what_shows();
                return walked && story() == nullptr && player()->state == Player::DAIJI && !blur();
            },
            60.0);
        ASSERT_TRUE(walked) << "no walk";
        EXPECT_NEAR(walk_end.x, level()->cell_centre(c.to).x, 0.01);
        EXPECT_NEAR(walk_end.y, level()->cell_centre(c.to).y, 0.01);
        ASSERT_TRUE(done) << "the scene never gave play back";
        if (c.memory) {
            EXPECT_TRUE(ps().save_item_dictionary->contains(std::to_string(c.item)))
                << "the walk took the memory";
        }
        EXPECT_TRUE(ps().caozuo);
        EXPECT_EQ(player()->cell(), c.to);
        ASSERT_TRUE(step("ui_right"));
        EXPECT_EQ(player()->cell(), (c.to + Cell{1, 0}));
    }
}

TEST_F(StoryWalksTest, AWalkToTheVoidLeavesThePlayerOnItsCellAndSaysWhichScene) {
    start_walks();
    std::vector<std::string> log;
    engine::LogSink was =
        engine::set_log_sink([&](engine::LogLevel, const std::string& m) { log.push_back(m); });
    const Cell here{0, 0};
    player()->position = level()->cell_centre(here);
    main_layer().set_cell({-8, -3}, -1);  // movie_1's target
    ASSERT_NE(start_story(5), nullptr);
    bool walked = false;
    bool walking = false;
    ASSERT_TRUE(run_until(
        [&] {
            if (walking && !player()->story_move) walked = true;
            walking = player()->story_move;
            press_what_shows();
            return walked;
        },
        10.0));
    EXPECT_EQ(player()->cell(), here);
    EXPECT_NEAR(on_level().x, level()->cell_centre(here).x, 0.01);
    EXPECT_NEAR(on_level().y, level()->cell_centre(here).y, 0.01);
    bool named = false;
    for (const auto& m : log)
        named = named ||
                (m.find("movie_1") != std::string::npos && m.find("(-8, -3)") != std::string::npos);
    engine::set_log_sink(was);
    EXPECT_TRUE(named) << "the log names the scene and the cell";
}

}  // namespace
}  // namespace walks_test
