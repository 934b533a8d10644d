// The elf chase: the elves' appearance and their buff fields, their defeat, what
// the progress clears at load, and the path elf's flight.
#include <gtest/gtest.h>

#include "game/story/scenes/npc_jingling.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

using player_test::FakeObject;

class ElfTest : public ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        // Comes after the base SetUp because it needs the tree's registry. Any item dropped under
        // this scene name then becomes a recorder.
        tree().registry().register_scene("scenes/Ground/screen_item", [this] {
            auto n = std::make_unique<story_test::Recorder>(
                std::map<std::string, Value>{{"id", Value(0)}, {"diaoluo", Value(false)}});
            // The pointer is noted before ownership passes to the caller, so it is good for as
            // long as the dropped node lives.
            items.push_back(n.get());
            return n;
        });
    }
    FakeObject* in_group(const std::string& group, std::map<std::string, Value> values,
                         std::vector<std::string> methods = {}) {
        // Created first and then put into its group, through which the story code finds it.
        FakeObject* o = place({-20, -20}, "probe", std::move(values), std::move(methods), false);
        o->add_to_group(group);
        return o;
    }
    FakeObject* piece(int id) {
        return in_group("caita_time_dikuai", {{"id", Value(id)}, {"chushi", Value(0)}},
                        {"choose_state"});
    }
    FakeObject* field(int id, double value) {
        FakeObject* f =
            in_group("buff_mvalueup", {{"id", Value(id)}, {"buff_value", Value(value)}});
        // Starts switched off, so a later is_monitoring() shows that a cast reached this field.
        f->set_monitoring(false);
        return f;
    }
    game::npc_jingling* elf(const char* kind, int progress) {
        // Progress has to be set before the elf enters the tree, because the elf decides at load
        // whether it is still there.
        ps().main_jindu = progress;
        auto n = tree().registry().create_kind(kind);
        auto* e = static_cast<game::npc_jingling*>(level()->jiguan_sort->add_child(std::move(n)));
        ref = e;
        frames(2);
        // An elf cleared at load is freed during the two frames above, so the reference is
        // returned, null in that case, and not the raw pointer.
        return ref.get();
    }
    engine::NodeRef<game::npc_jingling> ref;
    std::vector<story_test::Recorder*> items;
};

TEST_F(ElfTest, ProgressClearsTheElvesAtLoadWithTheirFloor) {
    struct Case {
        const char* kind;
        int progress;
        bool gone;
    };
    // Each elf is tried on both sides of its limit: the first is gone from progress 9, the second
    // from 10.
    const Case cases[] = {{game::npc_jingling1_kind, 8, false},
                          {game::npc_jingling1_kind, 9, true},
                          {game::npc_jingling1snd_kind, 9, false},
                          {game::npc_jingling1snd_kind, 10, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.progress));
        // The kinds differ in their floor piece, 17 for the second elf and 19 for the first, and
        // the second one also takes its monsters with it.
        const bool second = std::string(c.kind) == game::npc_jingling1snd_kind;
        FakeObject* floor = piece(second ? 17 : 19);
        FakeObject* monster = in_group("monster", {{"specail_group", Value(1)}});
        engine::NodeRef<engine::Node> monster_ref(monster);
        game::npc_jingling* e = elf(c.kind, c.progress);
        EXPECT_EQ(e == nullptr, c.gone);
        // A cleared elf has to leave its floor laid, or a player who loads past the fight would
        // lack the way on.
        EXPECT_EQ(floor->get("chushi"), c.gone ? 1 : 0);
        EXPECT_EQ(monster_ref.get() == nullptr, c.gone && second);
        if (e) {
            EXPECT_EQ(e->chushi(), 0);
            EXPECT_EQ(e->jindu(), 0);
            // The pass cleans up after itself, since leftovers would still be in the groups when
            // the next case runs. The frame at the end lets the queued frees happen.
            e->queue_free();
        }
        if (auto* m = monster_ref.get()) m->queue_free();
        floor->queue_free();
        frames(1);
    }
}

// Follows the first elf through its cutscene, from surprise through run to cast, and then through
// its defeat, which lays floor 19, empties its buff field and drops the key.
TEST_F(ElfTest, FirstElfRunsCastsAndIsBeatenIntoItsFloorAndKey) {
    FakeObject* mine = field(1, 0.5);
    FakeObject* other = field(2, 0.25);
    FakeObject* floor = piece(19);
    game::npc_jingling* e = elf(game::npc_jingling1_kind, 8);
    ASSERT_NE(e, nullptr);
    // Set to false so the check after the cutscene can show that the story does not switch it on
    // by itself.
    ps().caozuo = false;
    ASSERT_NE(start_story(29), nullptr);
    ASSERT_TRUE(run_until([&] { return e->animation->is_playing("jingxi"); }, 1.0));
    EXPECT_EQ(e->jindu(), 1);
    ASSERT_TRUE(run_until([&] { return e->dragon->is_playing("shifa"); }, 4.0));
    EXPECT_TRUE(camera_at({935, -85}));  // it followed the elf
    EXPECT_NEAR((e->global_position() - at({935, -85})).length(), 0, 0.5);
    // The field is switched on just after the cast animation starts, so one more frame is needed.
    frames(1);
    // The elf picks its field by id: 1 is its own, 2 has to stay off.
    EXPECT_TRUE(mine->is_monitoring());
    EXPECT_FALSE(other->is_monitoring());
    ASSERT_TRUE(run_until([&] { return story_gone(); }, 6.0));
    EXPECT_EQ(boxes.back()->opened, 1);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_FALSE(ps().caozuo);
    // The cutscene alone does not raise progress.
    EXPECT_EQ(ps().main_jindu, 8);

    // the bow skill strikes it
    player()->hold_still();
    e->animation->play("diaoxue");
    ASSERT_TRUE(run_until([&] { return floor->get("chushi") == 1; }, 3.0));
    // The defeat takes the effect out of the elf's own field by setting its value to 0; the other
    // keeps 0.25.
    EXPECT_DOUBLE_EQ(mine->values["buff_value"].as_real(), 0.0);
    EXPECT_DOUBLE_EQ(other->values["buff_value"].as_real(), 0.25);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->get("id"), 1);
    EXPECT_EQ(items[0]->values["diaoluo"].as_bool(), true);
    // The box hangs below the elf itself. The cast gives null when there is no such child, which
    // the assertion catches.
    story_test::StandInBox* said =
        dynamic_cast<story_test::StandInBox*>(e->find_child("UI_duihua"));
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->dialog_id, 6101);
    EXPECT_EQ(player()->state, Player::MOVIE);
    // Stands in for the closing of the box. The elf waits for this raise before it frees itself
    // and gives the player back.
    game::raise_jindu(*e);  // its box closes
    frames(1);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

// This elf casts from where it stands. Its first cast raises the monsters with specail_group 1 and
// its second switches on field 2.
TEST_F(ElfTest, SecondElfRaisesItsMonstersAndCastsTwice) {
    FakeObject* mine = field(2, 0.25);
    FakeObject* monster = in_group("monster", {{"specail_group", Value(1)}, {"chushi", Value(0)}});
    FakeObject* plain = in_group("monster", {{"specail_group", Value(0)}, {"chushi", Value(0)}});
    game::npc_jingling* e = elf(game::npc_jingling1snd_kind, 9);
    ASSERT_NE(e, nullptr);
    const Vec2 stands = e->global_position();
    ASSERT_NE(start_story(30), nullptr);
    ASSERT_TRUE(run_until([&] { return e->jindu() == 2; }, 4.0));
    EXPECT_EQ(monster->get("chushi"), 1);
    EXPECT_EQ(plain->get("chushi"), 0);
    EXPECT_FALSE(mine->is_monitoring());  // only the second cast switches it on
    ASSERT_TRUE(run_until([&] { return story_gone(); }, 6.0));
    EXPECT_TRUE(mine->is_monitoring());
    EXPECT_EQ(e->global_position(), stands);
    EXPECT_TRUE(camera_on_player());
}

// The same blow that beats the elf elsewhere, but story 29 has not run. The elf must stay, with no
// floor, no item and no hold on the player.
TEST_F(ElfTest, StruckBeforeItsCutsceneTheElfIgnoresIt) {
    FakeObject* floor = piece(19);
    game::npc_jingling* e = elf(game::npc_jingling1_kind, 8);
    player()->hold_still();
    e->animation->play("diaoxue");
    seconds(2.0);
    EXPECT_EQ(floor->get("chushi"), 0);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_NE(ref.get(), nullptr);
}

TEST_F(ElfTest, PathElfFlightLaysTheLastFloorAndRaisesProgress) {
    // Stands in for the elf on the path: it records the call of taopao but never reports an end,
    // so the test has to do that itself.
    FakeObject* path_elf = in_group("path_foe", {}, {"taopao"});
    FakeObject* floor = piece(15);
    ps().main_jindu = 10;
    ASSERT_NE(start_story(31), nullptr);
    ASSERT_TRUE(run_until([&] { return path_elf->called("taopao"); }, 1.0));
    seconds(1.0);
    EXPECT_EQ(boxes.back()->opened, 1);  // it waits for the flight's end
    // Plays the part of the flight's end. Before it the story stays at its first box, however much
    // time passes.
    game::raise_running_story(tree());
    ASSERT_TRUE(run_until([&] { return floor->get("chushi") == 1; }, 8.0));
    EXPECT_TRUE(camera_at({-845, -590}));
    EXPECT_EQ(boxes.back()->opened, 3);
    ASSERT_TRUE(run_until([&] { return story_gone(); }, 3.0));
    // One step up from 10; unlike the first elf's cutscene, this one does move progress.
    EXPECT_EQ(ps().main_jindu, 11);
    EXPECT_TRUE(camera_on_player());
    EXPECT_EQ(player()->state, Player::DAIJI);
}

}  // namespace
}  // namespace scenes_test
