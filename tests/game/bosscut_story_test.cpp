// The boar boss's cutscenes on a running level with the HUD, the boss played by
// a stand-in that has the members the scenes reach by name: the intro in full
// and its skipped start, the end cutscene's removals and floor, and the card.
#include <gtest/gtest.h>

#include "engine/audio/audio_player.h"
#include "game/level/Ground/Ground_caita_time.h"
#include "game/level/main_ui.h"
#include "game/state/PlayerShuju.h"
#include "game/story/boss/boss_story.h"
#include "story_fixture.h"

namespace story_test {
namespace {

using player_test::FakeObject;

// The boss as the cutscenes see it: state, facing, its charge methods, its
// countdown pips and charge sound.
class StandInBoss : public engine::Node2D {
public:
    // The scenes reach the boss by name, so the child names, method names and property names here
    // must match the ones they use. The two methods only log their call; nothing moves or changes
    // state by itself, so a test has to play the boss's part of a charge.
    StandInBoss() : Node2D("Boss_yezhu") {
        pips = add_new_child<engine::Node2D>("obj_time_shifa");
        add_new_child<engine::AudioPlayer>("audio_chongfeng");
        add_method("_shifa_chongfeng", [this](const engine::Array& a) {
            // A call without an argument is logged as -1, so it can't pass for one that gave a
            // facing.
            calls.push_back("_shifa_chongfeng " + std::to_string(a.empty() ? -1 : a[0].as_int()));
        });
        add_method("move_fangxiang",
                   [this](const engine::Array&) { calls.push_back("move_fangxiang"); });
    }
    void enter_tree() override { add_to_group(game::boss_group); }
    // The list holds pointers to the fields: a write by property name lands in the same ints the
    // tests read directly.
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("state", &state);
        list.add("fangxiang", &fangxiang);
    }
    int state = 0;
    int fangxiang = 0;
    engine::Node2D* pips = nullptr;
    std::vector<std::string> calls;
};

// The bar: records the id it had when it entered.
class StandInBar : public engine::Node {
public:
    // The pointer is borrowed from the fixture, so the record stays readable after the bar node is
    // gone.
    explicit StandInBar(std::vector<int>* seen) : Node("UI_boss_state"), seen(seen) {}
    void enter_tree() override {
        add_to_group(game::boss_bar_group);
        // The id is taken at tree entry. One set only afterwards would be recorded as 0, so an
        // expected {12} also proves that the id was set before the bar was added.
        seen->push_back(id);
    }
    void bind_properties(engine::PropertyList& list) override {
        Node::bind_properties(list);
        list.add("id", &id);
    }
    int id = 0;
    std::vector<int>* seen;
};

class BossCutTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        start();
        game::register_bosscut_scenes(tree().registry());
        tree().registry().register_scene(game::ui_boss_state_scene,
                                         [this] { return std::make_unique<StandInBar>(&bars); });
        hud = game::install_main_ui(tree());
        ASSERT_NE(hud, nullptr);
        frames(1);
    }
    StandInBoss* add_boss() {
        auto b = std::make_unique<StandInBoss>();
        b->position = level()->cell_centre({-3, -3});
        return static_cast<StandInBoss*>(level()->jiguan_sort->add_child(std::move(b)));
    }
    // Counts frames at 60 to the second, so 5.0 allows 300 of them. The condition is tested before
    // each frame, so one that already holds costs no time, and once more after the last frame.
    bool run_until(const std::function<bool()>& done, double max_s) {
        for (int i = 0; i < static_cast<int>(max_s * 60); ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    int bars_on_hud() {
        return static_cast<int>(tree().get_nodes_in_group("UI_boss_state").size());
    }

    engine::Node* hud = nullptr;
    std::vector<int> bars;
};

TEST_F(BossCutTest, IntroRunsTheChargesAndDialoguesThenPutsTheBarUp) {
    StandInBoss* boss = add_boss();
    // A facing other than 1, so the first charge, logged with 3, can be told from the lunge,
    // logged with 1.
    boss->fangxiang = 3;
    const Vec2 boss_from = boss->position;
    ASSERT_NE(start_story(24), nullptr);
    engine::Node* intro = story();
    ASSERT_NE(intro, nullptr);

    // the boss readies its charge in its own facing, countdown hidden
    ASSERT_TRUE(run_until([&] { return !boss->calls.empty(); }, 5.0));
    EXPECT_EQ(boss->calls[0], "_shifa_chongfeng 3");
    EXPECT_EQ(boss->state, 101);
    EXPECT_FALSE(boss->pips->visible());

    // it charges; its charge stopping (the boss raises us) starts the lunge
    ASSERT_TRUE(run_until([&] { return boss->calls.size() >= 2; }, 5.0));
    EXPECT_EQ(boss->calls[1], "move_fangxiang");
    frames(10);
    EXPECT_EQ(boss->calls.size(), 2u) << "the lunge waits for the charge's end";
    // Plays the end of the charge in the boss's place: back to state 0 first, then the raise that
    // lets the scene continue.
    boss->state = 0;
    game::raise_running_story(tree());
    frames(1);
    EXPECT_EQ(boss->calls.back(), "_shifa_chongfeng 1");

    ASSERT_TRUE(run_until([&] { return boss->fangxiang == 1; }, 5.0));
    EXPECT_NEAR(boss->position.x - boss_from.x, 85.0, 0.01);
    EXPECT_NEAR(boss->position.y - boss_from.y, 42.5, 0.01);
    EXPECT_EQ(boss->state, 0);
    EXPECT_TRUE(boss->pips->visible());
    EXPECT_TRUE(bars.empty()) << "no bar before the dialogues";

    ASSERT_TRUE(run_until([&] { return story() == nullptr; }, 15.0));
    EXPECT_EQ(boxes.size(), 1u);
    // One entry means the bar entered the tree once, with its id already 12.
    EXPECT_EQ(bars, std::vector<int>{12});
    EXPECT_EQ(bars_on_hud(), 1);
    EXPECT_TRUE(ps().yindao_boss);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(BossCutTest, IntroSeenThisRunOnlyPutsTheBarBackAndGivesPlayBack) {
    StandInBoss* boss = add_boss();
    // Must be set before the story starts, since it selects the short path: no charge calls, just
    // the bar and control given back.
    ps().yindao_boss = true;
    ASSERT_NE(start_story(24), nullptr);
    frames(2);
    EXPECT_EQ(story(), nullptr);
    EXPECT_EQ(bars, std::vector<int>{12});
    EXPECT_EQ(bars_on_hud(), 1);
    EXPECT_TRUE(boss->calls.empty());
    EXPECT_EQ(boss->state, 0);
    EXPECT_TRUE(boxes.empty() || boxes[0]->get_property("maxdialog_group").has_value());
    EXPECT_TRUE(ps().yindao_boss);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(BossCutTest, DenMouthDialogueGivesBack) {
    ASSERT_NE(start_story(23), nullptr);
    ASSERT_TRUE(run_until([&] { return story() == nullptr; }, 5.0));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(ps().story_id, 0);
}

class BossEndTest : public BossCutTest {
protected:
    // Runs the end cutscene until its card is up.
    engine::Node* card_up() {
        // Null stands for both failures: the story didn't start, or no card came within ten
        // seconds.
        if (!start_story(25)) return nullptr;
        engine::Node* card = nullptr;
        run_until([&] { return (card = tree().root()->find_child("boss_yezhu_end")) != nullptr; },
                  10.0);
        return card;
    }
};

TEST_F(BossEndTest, RemovesWhatIsThereLaysTheFloorAndTheCardGivesBack) {
    // a bar, two markers, a stone with its "xiaoshi" and one without
    game::create_boss_bar(tree());
    // The references read null once their node is freed, which raw pointers couldn't show. Indexes
    // 0 and 1 are markers, 2 and 3 stones.
    std::vector<engine::NodeRef<engine::Node>> gone;
    for (const char* g : {game::boss_marker_group, game::boss_marker_group, game::boss_stone_group,
                          game::boss_stone_group}) {
        FakeObject* o = place({-20, -20}, "probe", {}, {}, false);
        o->add_to_group(g);
        gone.emplace_back(o);
    }
    // Only stone 2 gets the animation, so it outlives the first frame while stone 3 is removed at
    // once.
    auto* stone_anim = gone[2].get()->add_new_child<engine::AnimationPlayer>("animation");
    stone_anim->add_animation("xiaoshi", 0.3);
    auto piece = std::make_unique<game::Ground_caita_time>();
    piece->id = 12;
    auto* p12 =
        static_cast<game::Ground_caita_time*>(level()->jiguan_sort->add_child(std::move(piece)));
    // Both flags start opposite to the values expected at the end, so the final checks prove that
    // they were changed.
    ps().yindao_boss = true;
    ps().caozuo = false;
    frames(1);
    ASSERT_EQ(bars_on_hud(), 1);

    ASSERT_NE(start_story(25), nullptr);
    frames(1);
    EXPECT_EQ(bars_on_hud(), 0);
    for (int i : {0, 1, 3}) EXPECT_EQ(gone[i].get(), nullptr) << i;
    EXPECT_NE(gone[2].get(), nullptr) << "the stone goes at the end of its xiaoshi";
    // Longer than the 0.3 s animation, so the stone has had time to finish it and go.
    seconds(0.4);
    EXPECT_EQ(gone[2].get(), nullptr);

    engine::Node* card = nullptr;
    ASSERT_TRUE(run_until(
        [&] { return (card = tree().root()->find_child("boss_yezhu_end")) != nullptr; }, 10.0));
    EXPECT_EQ(p12->chushi, 1);
    EXPECT_TRUE(blur());

    // not yet armed: a press does nothing
    emit_press(*card);
    frames(1);
    EXPECT_NE(story(), nullptr);
    EXPECT_TRUE(ps().yindao_boss);
    // This is the card's own property, not the player data's flag of the same name; the press
    // counts once it is true.
    ASSERT_TRUE(run_until([&] { return card->get_property("caozuo")->as_bool(); }, 5.0));
    press_button(*card);
    frames(2);
    EXPECT_EQ(story(), nullptr);
    EXPECT_FALSE(ps().yindao_boss);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_FALSE(blur());
    EXPECT_EQ(player()->state, Player::DAIJI);
}

// No boss, bar, marker, stone or floor piece is placed, so each removal step meets an empty group.
TEST_F(BossEndTest, NothingToRemoveStillReachesTheCard) {
    EXPECT_NE(card_up(), nullptr);
}

}  // namespace
}  // namespace story_test
