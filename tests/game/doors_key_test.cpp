// Key doors on a real level: the bump with and without a key, the opening of
// each look and when the key is taken, the story door, the reveal, built doors
// of the mechanism layer, and the opened state after re-entry and continue.
#include <vector>

#include "doors_fixture.h"
#include "engine/render/renderer.h"

namespace doors_test {
namespace {

// Each test starts on a running doors_key.tmj with its doors closed, hidden or revealed by the
// level start. A test gives keys with set_keys, shows a door with set_chushi(1), bumps it and
// waits for the player to be idle again. The values of chushi carry the checks: 0 is hidden, 1
// shown closed, 2 open. Calling start_doors again within a test rebuilds the tree and clears the
// sound log and scene counters, so node pointers taken before it must not be used after it.
class KeyDoorTest : public DoorsTest {
protected:
    // The base set-up goes first, because start_doors dereferences data_files_ and repo_files_,
    // which are inherited and not set in this fixture.
    void SetUp() override {
        DoorsTest::SetUp();
        start_doors("doors_key.tmj");
    }
    // The level's stored record of a door, looked up by the door's position text and given as JSON
    // text: "1" once revealed, "2" once opened, "none" when there is no entry. The door is
    // dereferenced unchecked, so it must exist under jiguan_sort by that name.
    std::string door_key(const std::string& name) {
        const game::Json* v =
            level()->door_key_group.find(level()->node_position_text(*door(name)));
        return v ? v->dump() : "none";
    }
};

// The three looks end their opening in different ways, yet all must take the key, refresh the HUD,
// store the record and change the icon by the time the player is idle.
TEST_F(KeyDoorTest, EachLookOpensWithItsKeyAndTakesItWhenTheOpeningEnds) {
    struct Case {
        const char* door;
        const char* action;
        int facing;
        const char* key;
        int icon_open;
    };
    const Case cases[] = {
        {"door_w", "ui_up", Player::UP, "1", 2},         // white: ends with the skeletal opening
        {"door_tree", "ui_left", Player::LEFT, "2", 4},  // tree world: ends with its "kaiqi"
        {"door_gold", "ui_down", Player::DOWN, "3", 6},  // gold: ends on its timer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        // A fresh run for each door: the check that the door sound was played exactly once needs
        // an empty sound log, and the bump needs the player back at the start.
        start_doors("doors_key.tmj");
        // Two keys, so that taking exactly one is visible: 2 must become 1, while a double take
        // would leave 0.
        set_keys(c.key, 2);
        auto* d = door(c.door);
        ASSERT_NE(d, nullptr);
        d->set_chushi(1);  // shown, as the reveal or restore would
        const int refreshed = hud_->refreshed;
        // Starts the player facing a way that differs from the expected one, otherwise the turn to
        // the door would pass unnoticed.
        player()->fangxiang = c.facing == Player::RIGHT ? Player::LEFT : Player::RIGHT;

        bump(c.action);
        EXPECT_EQ(player()->state, Player::MOVIE);
        EXPECT_EQ(player()->fangxiang, c.facing) << "the player turns to the door";
        EXPECT_EQ(played("audio/jiguan/magicdoor_open.mp3", 0), 1);
        EXPECT_EQ(d->state(), game::Door_white::ANIMATION_STATE);
        EXPECT_TRUE(d->shape->is_disabled());  // no longer blocks, at once
        // Part of the way into the opening: the count must still be 2 and the HUD untouched.
        tree().advance_frames(10);
        EXPECT_EQ(keys(c.key), 2) << "the key is taken at the end, not at the bump";
        EXPECT_EQ(hud_->refreshed, refreshed);

        // Being idle again marks the end of the opening. No frame runs between this and the checks
        // below, so the key, record and icon must already be settled when control comes back.
        ASSERT_TRUE(idle_within(3.0));
        EXPECT_EQ(keys(c.key), 1);
        EXPECT_EQ(hud_->refreshed, refreshed + 1);
        EXPECT_EQ(d->chushi(), 2);
        EXPECT_EQ(door_key(c.door), "2");
        EXPECT_EQ(overlay_at(*d), c.icon_open);
        // Looks again well after the end, so the open look has to last and not just appear for a
        // moment.
        tree().advance_frames(70);
        EXPECT_TRUE(d->bones->is_playing("kaimenhou"));
        EXPECT_TRUE(d->bones->shows_open());
    }
}

// The figure in an open doorway stands in front of the door; one cell beyond it
// the door's frame covers the figure again.
TEST_F(KeyDoorTest, TheFigureInAnOpenDoorwayIsDrawnInFrontOfTheDoor) {
    set_keys("1", 1);
    game::Door_white* d = door("door_w");
    d->set_chushi(1);
    bump("ui_up");
    ASSERT_TRUE(idle_within(3.0));
    // Gives the place of a node's first item in the collected world list, or -1 if it is not
    // drawn. A later place is drawn over an earlier one. The frame is collected anew at every
    // call, so two results compare only if no frame ran in between.
    auto drawn_at = [&](const engine::Node* n) {
        const engine::RenderFrame frame = engine::Renderer().collect(tree());
        for (std::size_t i = 0; i < frame.world.size(); ++i)
            if (frame.world[i].node == n) return static_cast<int>(i);
        return -1;
    };
    struct Case {
        const char* where;
        bool player_in_front;
    };
    // The cases depend on their order: each takes one more step up from where the last one ended,
    // first onto the door's cell and then past it.
    const Case cases[] = {{"in the doorway", true}, {"one cell beyond", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(step("ui_up"));
        const int door_at = drawn_at(d), player_at = drawn_at(player());
        // Both must be drawn before they are compared: a player missing from the list would give
        // -1, which is never greater than the door's place and would pass the second case by
        // accident.
        ASSERT_GE(door_at, 0);
        ASSERT_GE(player_at, 0);
        EXPECT_EQ(player_at > door_at, c.player_in_front);
    }
}

// The overlay icons are drawn for a mirrored door: a door as drawn shows its
// icon mirrored, closed and open alike.
TEST_F(KeyDoorTest, AKeyDoorsMinimapIconIsMirroredForItsUnmirroredFacing) {
    for (int chaoxiang : {0, 1}) {
        SCOPED_TRACE(chaoxiang);
        start_doors("doors_key.tmj");
        set_keys("1", 1);
        game::Door_white* d = door("door_w");
        // Set while the door is still hidden and has no icon, so that the icon placed by
        // set_chushi(1) can take the facing into account.
        d->chaoxiang = chaoxiang;
        d->set_chushi(1);
        const engine::Cell at = level()->cell_of(level()->level_position(*d));
        EXPECT_EQ(overlay_at(*d), 1);
        // With chaoxiang 0 the cell must be flipped, with 1 it must not. The same is asked again
        // after the opening, since changing the icon from 1 to 2 writes the cell anew and could
        // lose the flip.
        EXPECT_EQ(level()->minimap_diejia->is_cell_flipped_h(at), chaoxiang == 0);
        bump("ui_up");
        ASSERT_TRUE(idle_within(3.0));
        EXPECT_EQ(overlay_at(*d), 2);
        EXPECT_EQ(level()->minimap_diejia->is_cell_flipped_h(at), chaoxiang == 0);
    }
}

// A door takes the key whose name is its color_state as text, so colour 5 wants key "5" and is not
// opened by any number of "1". The near misses give plenty of the wrong key to show that neither
// world's key stands in for the other's.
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
        {"red key on an other-world red door", 6, {{"2", 3}, {"6", 0}}, false},
        {"other-world red key on a red door", 2, {{"2", 0}, {"6", 2}}, false},
        {"other-world red door with its key", 6, {{"2", 3}, {"6", 2}}, true},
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
        // A refused bump leaves the player idle within the two frames of the bump; an accepted one
        // would have put them in MOVIE.
        if (!c.opens) {
            EXPECT_EQ(player()->state, Player::DAIJI);
            EXPECT_EQ(player()->fangxiang, Player::DOWN) << "no turn";
            EXPECT_EQ(made(Player::ui_tishi_scene), 1);
            // the notice's own sound, and no door sound
            EXPECT_EQ(sounds_.size(), 1u);
            EXPECT_EQ(played("audio/UI/tishi_anxia.mp3", -15), 1);
            EXPECT_EQ(d->state(), 0);
            EXPECT_FALSE(d->shape->is_disabled());
            // Time enough for a late opening to show up; the door must still be shown closed.
            tree().advance_frames(120);
            EXPECT_EQ(d->chushi(), 1);
        } else {
            ASSERT_TRUE(idle_within(3.0));
            EXPECT_EQ(d->chushi(), 2);
            EXPECT_EQ(made(Player::ui_tishi_scene), 0);
            // only the door's own key is taken
            const std::string own = std::to_string(c.color_state);
            // For colour 5 with three of "1" and one of "5", "1" stays 3 and "5" drops to 0.
            for (auto [k, n] : c.keys) EXPECT_EQ(keys(k), k == own ? n - 1 : n) << "key " << k;
        }
    }
}

TEST_F(KeyDoorTest, OpeningTwiceTakesOneKey) {
    // The spare key is what makes a second take visible: 1 left is right, 0 would mean the door
    // charged twice.
    set_keys("1", 2);
    auto* d = door("door_w");
    d->set_chushi(1);
    bump("ui_up");
    d->set_property("state", Value(1));  // again, while it opens
    ASSERT_TRUE(idle_within(3.0));
    d->set_property("state", Value(1));  // and once it is open
    // Lets an opening wrongly restarted by the last write run to its end, where it would take the
    // key.
    tree().advance_frames(120);
    EXPECT_EQ(keys("1"), 1);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(KeyDoorTest, AStoryDoorKeepsThePlayerLockedAndStartsItsStoryUnderItself) {
    set_keys("2", 1);
    // Set beforehand so that the false checked below must come from the start of the story.
    ps().movie = true;
    auto* d = door("door_story");
    d->set_chushi(1);
    bump("ui_right");
    // Waits on the door and not on the player, who stays in MOVIE here, so idle_within would time
    // out.
    ASSERT_TRUE(run_until([&] { return d->chushi() == 2; }, 3.0));
    EXPECT_EQ(made(story_scene), 1);
    ASSERT_FALSE(counters_[story_scene].last.empty());
    EXPECT_EQ(counters_[story_scene].last.back()->parent(), d);
    EXPECT_EQ(ps().story_id, 1);
    EXPECT_FALSE(ps().movie);
    auto* hud_anim = dynamic_cast<engine::AnimationPlayer*>(hud_->find_child("animation", false));
    ASSERT_NE(hud_anim, nullptr);
    EXPECT_EQ(hud_anim->current_animation(), "ui_xiaoshi");
    ASSERT_NE(player()->ctl_move_anjian, nullptr);
    EXPECT_FALSE(player()->ctl_move_anjian->visible());
    ASSERT_NE(level()->minimap_anim, nullptr);
    EXPECT_EQ(level()->minimap_anim->current_animation(), "xiaoshi");
    // Long after the door is open, the player must still be locked and the one key spent.
    tree().advance_frames(180);
    EXPECT_EQ(player()->state, Player::MOVIE) << "the story gives control back, not the door";
    EXPECT_EQ(keys("2"), 0);
}

// The counterpart of the story door above: when the id is not found, the opening still completes,
// but with no story to hand control back the player must become idle as at a plain door.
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

// Builds a door of each kind and colour and takes it through hidden, closed, open and hidden again
// by set_chushi alone, without keys or player. Colours 5 and 6 share the looks and icons of 1 and
// 2.
TEST_F(KeyDoorTest, EachKindAndColourShowsItsOwnLookInEveryRevealState) {
    enum Extra { kNone, kWhite, kRed, kGold };
    struct Case {
        bool tree_door;
        int colour;
        const char* data;
        const char* figure;
        int icon_close, icon_open;
        Extra extra;
    };
    const char* const bai = "sprite/drogon/screens/jiguan_door_bai/baimendonghua_ske.json";
    const char* const hong = "sprite/drogon/screens/jiguan_door_red/hongmen_ske.json";
    const Case cases[] = {
        {false, 1, bai, "door_white", 1, 2, kWhite},
        {false, 5, bai, "door_white", 1, 2, kWhite},
        {false, 2, hong, "door_red", 3, 4, kRed},
        {false, 6, hong, "door_red", 3, 4, kRed},
        {false, 3, "sprite/drogon/screens/jiguan_door_jin/jinmenshang_ske.json", "door_yellow", 5,
         6, kGold},
        {false, 0, bai, "door_white", 1, 2, kNone},  // the default: drawn white, no extras
        {true, 1, "sprite/screens/shushijie/dragon/jiguan/door_1/men_ske.json", "door_white", 1, 2,
         kNone},
        {true, 2, "sprite/screens/shushijie/dragon/jiguan/men_hong/men_ske.json", "door_red", 3, 4,
         kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.tree_door ? "Door_white_tree " : "Door_white ") + std::to_string(c.colour));
        start_doors("doors_key.tmj");
        std::unique_ptr<game::Door_white> made_door;
        if (c.tree_door)
            made_door = std::make_unique<game::Door_white_tree>();
        else
            made_door = std::make_unique<game::Door_white>();
        // The colour has to be in place before add_child, because the look is chosen as the door
        // enters the level.
        made_door->color_state = c.colour;
        // door_none's corner is out of the player's reach
        made_door->position = door("door_none")->position;
        // The placed door shares the cell with the new one, so it must go before that cell's icon
        // is checked. Its position is copied first, and the frame run below lets the queued
        // removal happen.
        door("door_none")->queue_free();
        auto* d =
            static_cast<game::Door_white*>(level()->jiguan_sort->add_child(std::move(made_door)));
        tree().advance_frames(1);
        ASSERT_EQ(d->chushi(), 0);
        EXPECT_TRUE(d->is_in_group("door_key"));
        EXPECT_EQ(d->type, 1);
        EXPECT_EQ(d->bones->data, c.data);
        EXPECT_EQ(d->bones->figure, c.figure);
        EXPECT_FALSE(d->bones->visible());
        EXPECT_EQ(overlay_at(*d), -1) << "no icon while hidden";
        // Checks which extras show in a state. The white and red ones belong to the closed door
        // only, while the gold one stays on once open: for a gold door jin_zhuangshi is hidden at
        // 0 and visible at both 1 and 2. A tree door has no such nodes, hence the early return
        // before they are dereferenced.
        auto extras = [&](int chushi) {
            SCOPED_TRACE("chushi " + std::to_string(chushi));
            if (c.tree_door) {
                EXPECT_EQ(d->lizi_bai, nullptr) << "the tree world's door has no extras";
                return;
            }
            EXPECT_EQ(d->lizi_bai->visible(), chushi == 1 && c.extra == kWhite);
            EXPECT_EQ(d->lizi_hong->visible(), chushi == 1 && c.extra == kRed);
            EXPECT_EQ(d->jin_zhuangshi->visible(), chushi != 0 && c.extra == kGold);
        };
        extras(0);
        // each shown state drops in from 120 px above in 0.3 s
        auto drops_in = [&] {
            // Must be read before any frame runs. The bones rest at 0 and start at -120; lizi_bai
            // rests at -50 and starts at -170, so both fall by the same distance.
            EXPECT_DOUBLE_EQ(d->bones->position.y, -120.0);
            if (d->lizi_bai) {
                EXPECT_DOUBLE_EQ(d->lizi_bai->position.y, -50.0 - 120.0);
            }
            tree().advance_frames(20);
            EXPECT_DOUBLE_EQ(d->bones->position.y, 0.0);
            if (d->lizi_hong) {
                EXPECT_DOUBLE_EQ(d->lizi_hong->position.y, -50.0);
            }
        };

        d->set_chushi(1);
        EXPECT_TRUE(d->bones->visible());
        EXPECT_TRUE(d->bones->is_playing("daiji"));
        EXPECT_FALSE(d->shape->is_disabled());
        EXPECT_EQ(overlay_at(*d), c.icon_close);
        extras(1);
        drops_in();

        // Reached directly from the closed state, without the opening animation, as when a stored
        // state is restored.
        d->set_chushi(2);
        EXPECT_TRUE(d->bones->visible());
        EXPECT_TRUE(d->bones->is_playing("kaimenhou"));
        EXPECT_TRUE(d->shape->is_disabled());
        EXPECT_EQ(overlay_at(*d), c.icon_open);
        extras(2);
        drops_in();

        // Going back to hidden must also switch off what the open state left visible, such as the
        // gold door's extra.
        d->set_chushi(0);
        EXPECT_FALSE(d->bones->visible());
        extras(0);
    }
}

// Colour 0, the default, is a door no key opens: a map that forgot the colour
// is told so, like one that gave a colour with no look.
TEST_F(KeyDoorTest, AColourWithNoLookAndTheDefaultColourAreNamed) {
    struct Case {
        bool tree_door;
        int colour;
        bool named;
    };
    const Case cases[] = {
        {false, 0, true}, {false, 4, true}, {true, 0, true}, {true, 3, true}, {true, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.tree_door ? "Door_white_tree " : "Door_white ") + std::to_string(c.colour));
        // A capture for each case, so that the counts start from zero even though the level keeps
        // running.
        state_test::LogCapture log;
        // Two doors with the same colour: the message must come once for each door, not once for
        // each colour.
        for (const char* name : {"odd_1", "odd_2"}) {
            std::unique_ptr<game::Door_white> d;
            if (c.tree_door)
                d = std::make_unique<game::Door_white_tree>();
            else
                d = std::make_unique<game::Door_white>();
            d->set_name(name);
            d->color_state = c.colour;
            d->position = level()->cell_centre({0, 0});
            auto* placed =
                static_cast<game::Door_white*>(level()->jiguan_sort->add_child(std::move(d)));
            EXPECT_EQ(placed->bones->figure, "door_white") << "drawn white";
        }
        // The line has to name the level, the door and the property, so that whoever made the map
        // can find the door.
        const int lines = log.count({"Guanqia_951", "\"odd_1\"", "color_state"});
        EXPECT_EQ(lines, c.named ? 1 : 0);
        EXPECT_EQ(log.count({"\"odd_2\"", "color_state"}), c.named ? 1 : 0) << "each door by name";
        // The level is not restarted between cases and the names are used again, so both doors
        // must be gone before the next round looks them up.
        for (const char* name : {"odd_1", "odd_2"})
            level()->jiguan_sort->find_child(name, false)->queue_free();
        tree().advance_frames(1);
    }
}

TEST_F(KeyDoorTest, TheRevealShowsADoorClosedAndRecordsItOnce) {
    // The level start's mechanism band covers the cells behind the player.
    auto* gold = door("door_gold");
    // Nothing in this test sets the state: the level start alone has revealed the gold door,
    // stored "1" for it and placed its closed icon.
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
    // A door not yet reached leaves no entry at all, rather than a stored 0.
    EXPECT_EQ(door_key("door_w"), "none");
    EXPECT_EQ(overlay_at(*white), -1);
}

TEST_F(KeyDoorTest, AnOpenedDoorComesBackOpenAfterReentryAndAfterContinue) {
    set_keys("1", 1);
    door("door_w")->set_chushi(1);
    bump("ui_up");
    ASSERT_TRUE(idle_within(3.0));
    // Finds the doors by name at every call, because both ways back build a new scene and the old
    // nodes are gone with the old one.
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
    // The level state has to be stored before the scene is replaced. Re-entry then reads it within
    // the same run, while save_quit_continue goes through the save file and a new tree.
    level()->save_dikuai();
    enter_again();
    check("re-entry");
    save_quit_continue();
    check("continue");
}

TEST_F(KeyDoorTest, AMechanismLayerDoorShowsAsTheSightReachesItAndStaysOpenOnceOpened) {
    // One key for door_w, which bars the way, and one for the hidden door: 2, then 1, then 0.
    set_keys("1", 2);
    door("door_w")->set_chushi(1);
    bump("ui_up");
    ASSERT_TRUE(idle_within(3.0));
    // up past the opened door and left: the hidden door of cell (2, 1) is ahead
    auto walk_to_the_door = [&] {
        // Four steps up and two to the left end on (2, 2), so the walk must begin on the start
        // cell, right after a load or after a bump that did not move the player. The first step
        // leads through the opened door_w.
        for (const char* a : {"ui_up", "ui_up", "ui_up", "ui_up", "ui_left", "ui_left"})
            ASSERT_TRUE(step(a)) << a;
        ASSERT_EQ(level()->cell_of(player()->position), (Cell{2, 2}));
    };
    // Built doors are found by cell, not by name. The built flag leaves out the doors placed in
    // the map, and nullptr means that none has been built on that cell.
    auto built_at = [&](Cell c) -> game::Door_white* {
        for (engine::Node* n : tree().get_nodes_in_group("door_key"))
            if (auto* d = dynamic_cast<game::Door_white*>(n);
                d && d->built && level()->cell_of(level()->level_position(*d)) == c)
                return d;
        return nullptr;
    };
    walk_to_the_door();
    game::Door_white* d = built_at({2, 1});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->chushi(), 1) << "built hidden, then revealed by the mechanism detector";
    EXPECT_EQ(overlay_at(*d), 1);
    EXPECT_EQ(level()->door_key_group.find(level()->node_position_text(*d))->dump(), "1");

    bump("ui_up");
    ASSERT_TRUE(idle_within(3.0));
    EXPECT_EQ(d->chushi(), 2);
    EXPECT_EQ(keys("1"), 0);
    EXPECT_EQ(overlay_at(*d), 2);
    EXPECT_EQ(level()->door_key_group.find(level()->node_position_text(*d))->dump(), "2");

    level()->save_dikuai();
    enter_again();
    walk_to_the_door();
    // Found again because the re-entry built a new door; the old pointer belongs to the replaced
    // scene.
    d = built_at({2, 1});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->chushi(), 2) << "built again with its stored state";
    EXPECT_TRUE(d->shape->is_disabled());
    EXPECT_TRUE(step("ui_up")) << "the open door lets the player through";
}

TEST_F(KeyDoorTest, BuiltDoorsAreWhiteStandOnTheirCellAndTakeTheirStoredState) {
    // A stored opened state for the mirrored door's cell.
    const Vec2 mirrored_at = level()->cell_centre({2, 1});
    // Stored before create_jiguan runs, since a built door takes its state from the record as it
    // is made. The key is the position text of the cell's centre, where the door will stand.
    level()->door_key_group.set(game::position_text(mirrored_at), 2);
    level()->create_jiguan(*level()->tile_jiguan, {1, 1});
    level()->create_jiguan(*level()->tile_jiguan, {2, 1});
    tree().advance_frames(1);
    std::vector<game::Door_white*> built;
    for (engine::Node* n : tree().get_nodes_in_group("door_key"))
        if (auto* d = dynamic_cast<game::Door_white*>(n); d && d->built) built.push_back(d);
    // Exactly two also shows that the level start has not built a door of its own here.
    ASSERT_EQ(built.size(), 2u);
    for (game::Door_white* d : built) {
        // The position tells the two apart: the one on (2, 1) is mirrored and comes up open from
        // its stored 2, the one on (1, 1) has no record and starts hidden at 0.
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
    // Building a door leaves the code in its mechanism layer cell.
    EXPECT_EQ(level()->tile_jiguan->get_cell({1, 1}), 3);
}

}  // namespace
}  // namespace doors_test
