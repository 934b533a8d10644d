// The mechanisms that only the bow's arrow works: the raising target, the
// statue-disabling target, the statue breaker and the reflector, each shot on
// the real level with the real arrow.
#include "bow_fixture.h"
#include "engine/tilemap/tile_map.h"
#include "game/combat/jiguan_FOE_cuihui.h"
#include "game/combat/jiguan_skill_gong.h"
#include "game/combat/jiguan_skill_gong_fantan.h"
#include "game/combat/register_combat.h"
#include "game/level/Guanqia_1.h"
#include "game/menus/dialogue/register_dialogue.h"
#include "game/story/scenes/register_scenes.h"

namespace bow_test {
namespace {

// The player starts on (4, 4) facing UP and the arrow flies three cells, so a target here lies
// inside its range without touching the shooter.
constexpr Cell two_ahead{4, 2};
constexpr Cell floor_cell{7, 7};
// One number ties a target to its floor: plate_hole writes it on the plate layer, the target
// carries it as screen_id, and record() holds its progress under the same number as a string.
constexpr int kScreen = 5;
constexpr const char* kStory = "storygroup/screens/movie_FOE_cuihui";

// Each test puts one target in the arrow's lane, casts through the HUD button, and then steps the
// tree until the target's kaiqi, the player's state or the target's removal shows the outcome.
class BowTargetsTest : public BowTest {
protected:
    void SetUp() override {
        BowTest::SetUp();
        // The base set-up has to come first because it builds the tree that owns this registry. A
        // restart() begins a new level, so a test that calls it registers these kinds again.
        game::register_combat_kinds(tree().registry());
    }
    // The setup callback runs before add_child, so the node enters the tree with its fields
    // already set. The level owns the node; the returned pointer is valid only until the target
    // frees itself.
    template <class T>
    T* add_target(Cell c, const std::function<void(T&)>& setup = {}) {
        auto t = std::make_unique<T>();
        t->set_name(T::kind_name);
        t->position = level()->cell_centre(c);
        if (setup) setup(*t);
        return static_cast<T*>(level()->jiguan_sort->add_child(std::move(t)));
    }
    // Looks the target up by name instead of through a kept pointer, so a test can ask whether a
    // target has gone without touching freed memory. The name is the kind's, so keep one target of
    // a kind in the level at a time.
    template <class T>
    T* find() {
        return dynamic_cast<T*>(level()->jiguan_sort->find_child(T::kind_name, false));
    }
    // A hole on the plate layer's cell of screen_id, for the target to fill.
    void plate_hole() {
        // Both layers are needed at (7, 7): the main layer's -1 makes the hole, and the plate
        // layer's number says which target fills it. Tests then expect tile 3 there.
        main_layer().set_cell(floor_cell, -1);
        level()->tilemap_caita->set_cell(floor_cell, kScreen);
    }
    nlohmann::json record() { return level()->jiguan_skill1_group.json(); }
    // A statue as the breaker and the disabling target see it.
    FakeObject* add_statue(Cell c) {
        // The property starts false so that a test can see it change, and the group is how the
        // targets reach the statues. The short animation lets a test recognise destruction by the
        // name being played.
        FakeObject* s = place(c, "statue", {{"juqing_FOE_shixiao", Value(false)}}, {}, false);
        s->add_to_group("FOE_body");
        auto* anim = s->add_new_child<engine::AnimationPlayer>("anim_player");
        anim->add_animation("cuihui", 0.3);
        return s;
    }
};

// Follows one hit through its stages: kaiqi 1 with "mingzhong", then the pan and "xiaoshi", then
// the floor, the record and the removal. The player stays in the skill state until the target has
// finished.
TEST_F(BowTargetsTest, AHitRaisingTargetPansBreaksLaysItsFloorAndGivesThePlayerBack) {
    FakeObject* ticks = add_tick_counter();
    plate_hole();
    auto* target = add_target<game::jiguan_skill_gong>(two_ahead, [](auto& t) {
        t.screen_id = kScreen;
        t.yincang = true;
        t.set_chushi(1);
    });
    tree().advance_seconds(0.5);               // its appear animation
    EXPECT_FALSE(target->picture->visible());  // hidden until hit
    EXPECT_TRUE(target->is_monitoring());
    // Taken before the shot, since the test checks a gain of exactly one and not an absolute
    // value.
    const int tansuolv = ps().tansuolv;
    cast();
    ASSERT_TRUE(run_until([&] { return target->kaiqi() == 1; }, 2.0));
    EXPECT_EQ(arrows(), 0);
    EXPECT_EQ(target->animation->current_animation(), "mingzhong");
    tree().advance_seconds(1.1);  // the camera pan
    EXPECT_TRUE(target->picture->visible());
    EXPECT_EQ(target->animation->current_animation(), "xiaoshi");
    EXPECT_EQ(player()->state, Player::SKILL_GONGJIAN);  // the player waits
    ASSERT_TRUE(run_until([&] { return find<game::jiguan_skill_gong>() == nullptr; }, 3.0));
    // The target stood on (4, 2), yet the tile changes on (7, 7): the shared screen number picks
    // the cell, not the target's own position.
    EXPECT_EQ(main_layer().get_cell(floor_cell), 3);
    EXPECT_EQ(ps().tansuolv, tansuolv + 1);
    EXPECT_EQ(record()[std::to_string(kScreen)], 2);
    EXPECT_EQ(player()->state, Player::DAIJI);
    // A shot that meets nothing ticks the level once when it resolves; here the target hands the
    // turn back itself, so the counter has to stay at zero.
    EXPECT_EQ(player_test::PlayerLevelTest::ticks(ticks), 0);  // the shot fired no tick
}

// With qidong false the arrow passes and both kaiqi and chushi remain 0. Writing kaiqi 4 through
// the property sets qidong, and the next hit brings kaiqi to 1 although chushi was never raised.
TEST_F(BowTargetsTest, AnUnarmedTargetIsShotThroughUntilAStoryArmsIt) {
    plate_hole();
    auto* target = add_target<game::jiguan_skill_gong>(two_ahead, [](auto& t) {
        t.screen_id = kScreen;
        t.qidong = false;
    });
    cast();
    ASSERT_TRUE(shot_ends());
    EXPECT_EQ(target->kaiqi(), 0);
    EXPECT_EQ(target->chushi(), 0);

    // armed by a story: it reacts while still hidden
    target->set_property("kaiqi", Value(4));
    EXPECT_TRUE(target->qidong);
    cast();
    ASSERT_TRUE(run_until([&] { return target->kaiqi() == 1; }, 2.0));
}

TEST_F(BowTargetsTest, ATargetDoneBeforeTheReloadLaysItsFloorAndGoes) {
    plate_hole();
    auto* target =
        add_target<game::jiguan_skill_gong>(two_ahead, [](auto& t) { t.screen_id = kScreen; });
    // One frame lets the target start up with its default state before the saved values arrive, so
    // the property writes themselves must trigger the floor and the removal without any arrow.
    tree().advance_frames(1);
    target->set_property("chushi", Value(1));
    target->set_property("kaiqi", Value(2));
    tree().advance_frames(2);
    EXPECT_EQ(find<game::jiguan_skill_gong>(), nullptr);
    EXPECT_EQ(main_layer().get_cell(floor_cell), 3);
}

// The cutscene scene is replaced by a plain object that counts its creation, so the test ends at
// the handover and sees only what the target did before it: the mark on the statue, the record and
// the cutscene's parent.
TEST_F(BowTargetsTest, TheDisablingTargetMarksTheStatuesAndHandsOverToTheirCutscene) {
    player_test::SceneCounter* story = &counters_[kStory];
    tree().registry().register_scene(kStory, [story] {
        auto n = std::make_unique<FakeObject>("stand_in", std::map<std::string, Value>{},
                                              std::vector<std::string>{}, false);
        ++story->made;
        story->last.push_back(n.get());
        return n;
    });
    FakeObject* statue = add_statue({0, 0});
    auto* target = add_target<game::jiguan_onoff_FOE_gong>(two_ahead, [](auto& t) {
        t.screen_id = 6;
        t.set_chushi(1);
    });
    tree().advance_seconds(0.5);
    cast();
    ASSERT_TRUE(run_until([&] { return made(kStory) == 1; }, 5.0));
    EXPECT_EQ(statue->get("juqing_FOE_shixiao"), 1);
    EXPECT_EQ(story->last[0]->parent(), player());
    EXPECT_EQ(record()["6"], 2);
    EXPECT_EQ(find<game::jiguan_onoff_FOE_gong>(), target);  // it stays
    // Nothing in this test plays the cutscene to its end, so the player is still held when the
    // test finishes.
    EXPECT_EQ(player()->state, Player::SKILL_GONGJIAN);      // the cutscene gives it back
}

TEST_F(BowTargetsTest, AUsedDisablingTargetLetsLaterArrowsByAndRaisesNothingMore) {
    struct Case {
        const char* what;
        bool reloaded;  // used before the level was loaded again
    };
    // Both cases reach the same state, kaiqi used and main_jindu 15, by different routes: one
    // plays the shot and cutscene from 14, the other writes the values directly. The second shot
    // must then change nothing in either.
    for (const Case c : {Case{"used in this visit", false}, Case{"used before the reload", true}}) {
        SCOPED_TRACE(c.what);
        restart();
        game::register_combat_kinds(tree().registry());
        game::register_scenes_scenes(tree().registry());
        game::register_dialogue(tree().registry());
        ps().main_jindu = 14;
        auto* target = add_target<game::jiguan_onoff_FOE_gong>(two_ahead, [](auto& t) {
            t.screen_id = 71;
            t.set_chushi(1);
        });
        tree().advance_seconds(0.5);
        auto story = [&] { return tree().first_node_in_group("movie_story"); };
        if (c.reloaded) {
            target->set_property("kaiqi", Value(2));  // as the restore hands it back
            ps().main_jindu = 15;
        } else {
            cast();
            ASSERT_TRUE(run_until([&] { return story() != nullptr; }, 5.0));
            // the statues' cutscene, read through with the real dialogue box
            for (int i = 0; i < 200 && story(); ++i) {
                // Press and release are separated by frames so that every round counts as a new
                // key press. The loop stops after 200 rounds, so a dialogue that hangs fails the
                // check below instead of running forever.
                press("ui_queren");
                tree().advance_frames(2);
                release("ui_queren");
                tree().advance_seconds(0.2);
            }
            ASSERT_EQ(story(), nullptr);
            EXPECT_EQ(ps().main_jindu, 15);
        }
        ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }, 2.0));
        cast();
        ASSERT_TRUE(shot_ends());
        // A cutscene would start some time after the hit, so its absence means something only
        // after a wait longer than the shot itself.
        tree().advance_seconds(3.0);
        EXPECT_EQ(story(), nullptr);
        EXPECT_EQ(ps().main_jindu, 15);
        if (!c.reloaded) {
            EXPECT_EQ(record()["71"], 2);
        }
        EXPECT_EQ(find<game::jiguan_onoff_FOE_gong>(), target);  // it stays
        EXPECT_TRUE(can_act_again());
    }
}

// While chushi is 0 the breaker lets the arrow by and kaiqi stays 0. Once revealed, a single hit
// reaches both statues through their group.
TEST_F(BowTargetsTest, ARevealedBreakerDestroysEveryStatueAndAHiddenOneLetsTheArrowBy) {
    FakeObject* a = add_statue({0, 0});
    FakeObject* b = add_statue({8, 0});
    auto* breaker = add_target<game::jiguan_FOE_cuihui>(two_ahead);
    cast();
    ASSERT_TRUE(shot_ends());
    EXPECT_EQ(breaker->kaiqi(), 0);

    breaker->set_chushi(1);
    cast();
    ASSERT_TRUE(run_until([&] { return breaker->kaiqi() == 1; }, 2.0));
    // Waits on the statue added second; the first must show the same animation at that moment, and
    // the camera must rest on the second.
    ASSERT_TRUE(run_until(
        [&] {
            return dynamic_cast<engine::AnimationPlayer*>(b->find_child("anim_player"))
                       ->current_animation() == "cuihui";
        },
        2.0));
    EXPECT_EQ(
        dynamic_cast<engine::AnimationPlayer*>(a->find_child("anim_player"))->current_animation(),
        "cuihui");
    EXPECT_EQ(player()->camera->global_position(), b->global_position());  // the last statue
}

// The blow is 60 percent of maximum health, cut to a whole number. Health is checked again after
// the shot ends to show that the reflected arrow hurts only once.
TEST_F(BowTargetsTest, TheReflectorSendsTheArrowBackIntoTheShooter) {
    auto* mirror =
        add_target<game::jiguan_skill_gong_fantan>(two_ahead, [](auto& t) { t.set_chushi(1); });
    tree().advance_seconds(0.5);
    const int hp = ps().hp();
    cast();
    ASSERT_TRUE(run_until([&] { return player()->state == Player::SHOUJI_FOE; }, 2.0));
    EXPECT_EQ(mirror->fangxiang, Player::DOWN);
    EXPECT_EQ(mirror->animation->current_animation(), "fantan");
    const int damage = static_cast<int>(ps().max_hp() * 0.6);
    ASSERT_TRUE(run_until([&] { return ps().hp() < hp; }, 2.0));
    EXPECT_EQ(ps().hp(), hp - damage);
    EXPECT_EQ(player()->lose_hp, damage);
    ASSERT_TRUE(shot_ends());
    EXPECT_EQ(ps().hp(), hp - damage);

    // the next shot waits for its own arrow, whatever the reflected one left
    player()->skill1_panduan = true;
    // With the reflector gone the next arrow flies its full range, which leaves time to look at
    // the player between the end of the cast and the end of the flight.
    mirror->queue_free();
    cast();
    tree().advance_seconds(0.55);  // the cast has ended, its arrow still flies
    EXPECT_FALSE(player()->skill1_anim_end);
    EXPECT_EQ(player()->state, Player::SKILL_GONGJIAN);
    // The cast has to clear the flag set above; a value carried over from the earlier shot must
    // not count for this one.
    EXPECT_FALSE(player()->skill1_panduan);
    ASSERT_TRUE(shot_ends(2.0));
}

// Checks the geometry alone by calling fantan_attack directly. Facing RIGHT a cell is (85, 42.5),
// so the arrow starts at that offset from the reflector and ends at six times it, (510, 255), a
// flight of five cells.
TEST_F(BowTargetsTest, TheReflectedLineStartsOneCellBeyondAndReachesSixCells) {
    const game::ReflectStep s = game::reflect_step(Player::LEFT);
    EXPECT_EQ(s.step, (Vec2{-85, -42.5}));
    EXPECT_TRUE(s.mirrored);
    auto* mirror = add_target<game::jiguan_skill_gong_fantan>({4, 8}, [](auto& t) {
        t.set_chushi(1);
        t.fangxiang = Player::RIGHT;
    });
    tree().advance_frames(1);
    mirror->fantan_attack();
    game::fantan_gongjian_jian* back = nullptr;
    for (engine::Node* c : level()->jiguan_sort->children())
        if (auto* f = dynamic_cast<game::fantan_gongjian_jian*>(c)) back = f;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->position, mirror->position + (Vec2{85, 42.5}));
    EXPECT_EQ(back->end_position, mirror->position + (Vec2{85, 42.5}) * 6.0);
}

}  // namespace
}  // namespace bow_test
