// Key doors on a real level: the bump with and without a key, the opening of
// each look and when the key is taken, the story door, the reveal, built doors
// of the mechanism layer, and the opened state after re-entry and continue.
#include "doors_fixture.h"

namespace doors_test {
namespace {

class KeyDoorTest : public DoorsTest {
protected:
    void SetUp() override {
        DoorsTest::SetUp();
        start_doors("doors_key.tmj");
    }
    std::string door_key(const std::string& name) {
        const game::Json* v =
            level()->door_key_group.find(level()->node_position_text(*door(name)));
        return v ? v->dump() : "none";
    }
};

TEST_F(KeyDoorTest, EachLookOpensWithItsKeyAndTakesItWhenTheOpeningEnds) {
    struct Case {
        const char* door;
        const char* action;
        const char* key;
        int icon_open;
    };
    const Case cases[] = {
        {"door_w", "ui_up", "1", 2},       // white: ends with the skeletal opening
        {"door_tree", "ui_left", "2", 4},  // tree world: ends with its keyframe "kaiqi"
        {"door_gold", "ui_down", "3", 6},  // gold: ends on its timer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        start_doors("doors_key.tmj");
        set_keys(c.key, 2);
        auto* d = door(c.door);
        ASSERT_NE(d, nullptr);
        d->set_chushi(1);  // shown, as the reveal or restore would
        const int refreshed = hud_->refreshed;

        bump(c.action);
        EXPECT_EQ(player()->state, Player::MOVIE);
        EXPECT_EQ(d->state(), game::Door_white::ANIMATION_STATE);
        EXPECT_TRUE(d->shape->is_disabled());  // no longer blocks, at once
        tree().advance_frames(10);
        EXPECT_EQ(keys(c.key), 2) << "the key is taken at the end, not at the bump";
        EXPECT_EQ(hud_->refreshed, refreshed);

        ASSERT_TRUE(idle_within(3.0));
        EXPECT_EQ(keys(c.key), 1);
        EXPECT_EQ(hud_->refreshed, refreshed + 1);
        EXPECT_EQ(d->chushi(), 2);
        EXPECT_EQ(door_key(c.door), "2");
        EXPECT_EQ(overlay_at(*d), c.icon_open);
        tree().advance_frames(70);
        EXPECT_TRUE(d->bones->is_playing("kaimenhou"));
        EXPECT_TRUE(d->bones->shows_open());
    }
}

TEST_F(KeyDoorTest, ADoorWithoutItsKeyShowsNoticeZeroAndStaysShut) {
    struct Case {
        const char* what;
        int color_state;
        std::vector<std::pair<const char*, int>> keys;
        bool opens;
    };
    const Case cases[] = {
        {"no white key", 1, {{"1", 0}}, false},
        {"colour 0: no key opens it", 0, {{"1", 3}, {"2", 3}, {"3", 3}}, false},
        {"other-world white key on a white door", 1, {{"1", 0}, {"5", 1}}, false},
        {"other-world white door takes only its key", 5, {{"1", 3}, {"5", 0}}, false},
        {"other-world white door with its key", 5, {{"1", 3}, {"5", 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_doors("doors_key.tmj");
        for (auto [k, n] : c.keys) set_keys(k, n);
        auto* d = door("door_w");
        d->color_state = c.color_state;
        d->set_chushi(1);
        player()->fangxiang = Player::DOWN;  // so a turn would show

        bump("ui_up");
        if (!c.opens) {
            EXPECT_EQ(player()->state, Player::DAIJI);
            EXPECT_EQ(player()->fangxiang, Player::DOWN) << "no turn";
            EXPECT_EQ(made(Player::ui_tishi_scene), 1);
            EXPECT_EQ(d->state(), 0);
            EXPECT_FALSE(d->shape->is_disabled());
            tree().advance_frames(120);
            EXPECT_EQ(d->chushi(), 1);
        } else {
            ASSERT_TRUE(idle_within(3.0));
            EXPECT_EQ(d->chushi(), 2);
            EXPECT_EQ(keys("5"), 0);
            EXPECT_EQ(keys("1"), 3);
        }
    }
}

TEST_F(KeyDoorTest, OpeningTwiceTakesOneKey) {
    set_keys("1", 2);
    auto* d = door("door_w");
    d->set_chushi(1);
    bump("ui_up");
    d->set_property("state", Value(1));  // again, while it opens
    ASSERT_TRUE(idle_within(3.0));
    d->set_property("state", Value(1));  // and once it is open
    tree().advance_frames(120);
    EXPECT_EQ(keys("1"), 1);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(KeyDoorTest, AStoryDoorKeepsThePlayerLockedAndStartsItsStoryUnderItself) {
    set_keys("2", 1);
    ps().movie = true;
    auto* d = door("door_story");
    d->set_chushi(1);
    bump("ui_right");
    ASSERT_TRUE(run_until([&] { return d->chushi() == 2; }, 3.0));
    EXPECT_EQ(made(story_scene), 1);
    ASSERT_FALSE(counters_[story_scene].last.empty());
    EXPECT_EQ(counters_[story_scene].last.back()->parent(), d);
    EXPECT_EQ(ps().story_id, 1);
    EXPECT_FALSE(ps().movie);
    tree().advance_frames(180);
    EXPECT_EQ(player()->state, Player::MOVIE) << "the story gives control back, not the door";
    EXPECT_EQ(keys("2"), 0);
}

TEST_F(KeyDoorTest, AStoryThatIsMissingGivesControlBack) {
    set_keys("2", 1);
    auto* d = door("door_story");
    d->story_id = 987654;  // in no table
    d->set_chushi(1);
    bump("ui_right");
    ASSERT_TRUE(idle_within(3.0));
    EXPECT_EQ(d->chushi(), 2);
    EXPECT_EQ(made(story_scene), 0);
}

TEST_F(KeyDoorTest, TheRevealShowsADoorClosedAndRecordsItOnce) {
    // The level start's mechanism band covers the cells behind the player.
    auto* gold = door("door_gold");
    EXPECT_EQ(gold->chushi(), 1);
    EXPECT_TRUE(gold->bones->visible());
    EXPECT_TRUE(gold->bones->is_playing("daiji"));
    EXPECT_TRUE(gold->jin_zhuangshi->visible());
    EXPECT_EQ(door_key("door_gold"), "1");
    EXPECT_EQ(overlay_at(*gold), 5);
    // Ahead of the player: not reached yet.
    auto* white = door("door_w");
    EXPECT_EQ(white->chushi(), 0);
    EXPECT_FALSE(white->bones->visible());
    EXPECT_FALSE(white->lizi_bai->visible());
    EXPECT_EQ(door_key("door_w"), "none");
    EXPECT_EQ(overlay_at(*white), -1);
}

TEST_F(KeyDoorTest, AnOpenedDoorComesBackOpenAfterReentryAndAfterContinue) {
    set_keys("1", 1);
    door("door_w")->set_chushi(1);
    bump("ui_up");
    ASSERT_TRUE(idle_within(3.0));
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        auto* d = door("door_w");
        EXPECT_EQ(d->chushi(), 2);
        EXPECT_TRUE(d->shape->is_disabled());
        EXPECT_TRUE(d->bones->visible());
        EXPECT_TRUE(d->bones->is_playing("kaimenhou"));
        EXPECT_FALSE(d->lizi_bai->visible());
        EXPECT_EQ(overlay_at(*d), 2);
        auto* gold = door("door_gold");  // revealed only: back closed
        EXPECT_EQ(gold->chushi(), 1);
        EXPECT_FALSE(gold->shape->is_disabled());
        EXPECT_EQ(keys("1"), 0);
        // the open door no longer blocks: the player walks through
        EXPECT_TRUE(step("ui_up"));
    };
    level()->save_dikuai();
    enter_again();
    check("re-entry");
    save_quit_continue();
    check("continue");
}

TEST_F(KeyDoorTest, BuiltDoorsAreWhiteStandOnTheirCellAndTakeTheirStoredState) {
    // A stored opened state for the mirrored door's cell.
    const Vec2 mirrored_at = level()->cell_centre({2, 1});
    level()->door_key_group.set(game::position_text(mirrored_at), 2);
    level()->create_jiguan(*level()->tile_jiguan, {1, 1});
    level()->create_jiguan(*level()->tile_jiguan, {2, 1});
    tree().advance_frames(1);
    std::vector<game::Door_white*> built;
    for (engine::Node* n : tree().get_nodes_in_group("door_key"))
        if (auto* d = dynamic_cast<game::Door_white*>(n); d && d->built) built.push_back(d);
    ASSERT_EQ(built.size(), 2u);
    for (game::Door_white* d : built) {
        const bool mirrored = d->position == mirrored_at;
        SCOPED_TRACE(mirrored ? "mirrored" : "as drawn");
        EXPECT_EQ(d->color_state, 1);
        EXPECT_EQ(d->type, 1);
        EXPECT_EQ(d->bones->flip_h, mirrored);
        if (mirrored) {
            EXPECT_EQ(d->chushi(), 2);
            EXPECT_TRUE(d->shape->is_disabled());
        } else {
            EXPECT_EQ(d->position, level()->cell_centre({1, 1}));
            EXPECT_EQ(d->chushi(), 0);
            EXPECT_FALSE(d->bones->visible());
        }
    }
    EXPECT_EQ(level()->tile_jiguan->get_cell({1, 1}), 3);
}

}  // namespace
}  // namespace doors_test
