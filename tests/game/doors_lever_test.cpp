// The lever door and its door key switch on a real level: the whole sequence
// after a bump (switch on, camera to the door, opening, record, camera back,
// a waiting cutscene's step, control back), what an open pair ignores, a switch
// without its door, the reveal, and the open pair after re-entry and continue.
#include <functional>

#include "doors_fixture.h"
#include "game/level/level_record.h"
#include "game/state/save_record.h"

namespace doors_test {
namespace {

// Drives a lever door and its switch on a loaded level and checks how far the pair has got through
// its animations, minimap codes, collision, save record and player state. The object helpers look
// things up by name on each call, so the checks can be repeated after the level has been entered
// again. Time moves only as the test asks for it, by frames or by waiting for a condition, which
// lets the first test stop at points inside the sequence. The later tests mostly start from
// open_pair() and judge the result with expect_open_pair(), which expects an idle player and so
// belongs after control has come back.
class LeverDoorTest : public DoorsTest {
protected:
    void SetUp() override {
        DoorsTest::SetUp();
        start_doors("doors_lever.tmj");
    }
    game::jiguan_doorkey* key() { return object<game::jiguan_doorkey>("doorkey"); }
    game::door_jiguan* lever_door() { return object<game::door_jiguan>("door_lever"); }
    // The record is nested by level and then by door id, with 1 for open. It is checked from the
    // outside in, so a missing entry reads as not recorded instead of being indexed.
    bool recorded() {
        const game::Json* all = js().save_data.get("jiguan_door_key");
        return all && all->contains("952") && (*all)["952"].contains("7") &&
               (*all)["952"]["7"] == 1;
    }
    game::JsonShuju& js() { return *tree().singleton_as<game::JsonShuju>("JsonShuju"); }
    Vec2 camera_at() { return player()->camera->global_position(); }
    // The half unit of slack absorbs rounding left over from the camera's movement.
    static bool near(Vec2 a, Vec2 b) { return (a - b).length() < 0.5; }

    // Shows the pair, bumps the switch and waits for control to come back.
    void open_pair() {
        // The pair starts hidden, so both halves are shown before the bump.
        key()->set_chushi(1);
        lever_door()->set_chushi(1);
        bump("ui_up");
        // A fatal assertion leaves only this helper: the calling test goes on with its own checks
        // after a timeout.
        ASSERT_TRUE(idle_within(4.0));
    }
    // The two halves end differently on the minimap: the door's code is removed (-1) while the
    // thrown switch keeps one of its own (16). The trace text tells which call failed, since
    // several tests call this more than once.
    void expect_open_pair(const char* when) {
        SCOPED_TRACE(when);
        auto* d = lever_door();
        EXPECT_EQ(d->chushi(), 1);
        EXPECT_TRUE(d->trun_off());
        EXPECT_TRUE(d->bones->visible());
        EXPECT_TRUE(d->bones->shows_open());
        EXPECT_TRUE(d->shape->is_disabled());
        EXPECT_FALSE(d->is_monitoring());
        EXPECT_FALSE(d->is_monitorable());
        EXPECT_EQ(overlay_at(*d), -1);
        auto* k = key();
        EXPECT_EQ(k->chushi(), 1);
        EXPECT_TRUE(k->trun_off());
        EXPECT_TRUE(k->bones->shows_open());
        EXPECT_FALSE(k->effect->visible());
        EXPECT_EQ(overlay_at(*k), 16);
        EXPECT_EQ(player()->state, Player::DAIJI);
    }
};

TEST_F(LeverDoorTest, ABumpRunsTheWholeSequenceAndGivesControlBack) {
    auto* movie =
        place({-20, -20}, "movie", {{"story_id", Value(5)}, {"jindu", Value(2)}}, {}, false);
    // Both actors are in the same group and differ in story_id, so the end of the test shows that
    // only the waiting story moves on: 5 goes from step 2 to 3, while 6 stays at 0.
    movie->add_to_group("movie_story");
    auto* other =
        place({-21, -20}, "movie", {{"story_id", Value(6)}, {"jindu", Value(0)}}, {}, false);
    other->add_to_group("movie_story");
    ps().story_id = 5;  // a cutscene waits for the door
    key()->set_chushi(1);
    lever_door()->set_chushi(1);
    EXPECT_EQ(overlay_at(*key()), 15);
    EXPECT_EQ(overlay_at(*lever_door()), 14);
    const Vec2 door_at = lever_door()->global_position();
    const Vec2 camera_from = camera_at();
    // Facing away from the bump's direction makes any turn by the switch visible.
    player()->fangxiang = Player::DOWN;

    bump("ui_up");
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_EQ(player()->fangxiang, Player::DOWN) << "throwing the switch does not turn the player";
    EXPECT_EQ(played("audio/jiguan/jiguan_magic.mp3", 0), 1);
    EXPECT_TRUE(key()->trun_off());
    EXPECT_EQ(overlay_at(*key()), 16);
    EXPECT_FALSE(key()->effect->visible());
    EXPECT_TRUE(key()->bones->is_playing("daijikai"));

    // the camera takes 1 s to reach the door; only then does the door open
    tree().advance_frames(45);
    // These frames end within the camera's one-second trip, so it must have left its start without
    // having arrived.
    EXPECT_FALSE(lever_door()->bones->is_playing("kaimen"));
    EXPECT_FALSE(near(camera_at(), door_at));
    EXPECT_FALSE(near(camera_at(), camera_from)) << "on its way";
    // Stopping on the first frame of the opening catches the moment when the door still blocks and
    // nothing is recorded.
    ASSERT_TRUE(run_until([&] { return lever_door()->bones->is_playing("kaimen"); }, 0.5));
    EXPECT_TRUE(near(camera_at(), door_at));
    EXPECT_TRUE(key()->bones->is_playing("changzhu"));
    EXPECT_FALSE(recorded()) << "recorded when its timer ends";
    EXPECT_FALSE(lever_door()->shape->is_disabled());

    // The record, the lifted collision and the cleared minimap code are expected together, while
    // the player is still held.
    ASSERT_TRUE(run_until([&] { return recorded(); }, 1.0));
    EXPECT_TRUE(lever_door()->shape->is_disabled());
    EXPECT_EQ(overlay_at(*lever_door()), -1);
    EXPECT_EQ(player()->state, Player::MOVIE) << "until the camera is back";

    ASSERT_TRUE(idle_within(1.0));
    EXPECT_TRUE(near(camera_at(), player()->global_position()));
    EXPECT_EQ(movie->get("jindu"), 3);
    EXPECT_EQ(other->get("jindu"), 0);
    expect_open_pair("after the bump");
}

// The lever door's picture is mirrored for facing 0, so its icon is mirrored
// for facing 2.
TEST_F(LeverDoorTest, TheLeverDoorsMinimapIconIsMirroredForFacingTwo) {
    for (int fangxiang : {0, 2}) {
        SCOPED_TRACE(fangxiang);
        start_doors("doors_lever.tmj");
        game::door_jiguan* d = lever_door();
        // The facing is set before the door is shown, because the icon is checked straight after
        // showing it.
        d->fangxiang = fangxiang;
        d->set_chushi(1);
        EXPECT_EQ(overlay_at(*d), 14);
        EXPECT_EQ(level()->minimap_diejia->is_cell_flipped_h(
                      level()->cell_of(level()->level_position(*d))),
                  fangxiang == 2);
    }
}

TEST_F(LeverDoorTest, AnOpenPairIgnoresBumpsAndIsNotOpenedAgain) {
    open_pair();
    // a thrown switch: the player stays idle, the camera stays
    const Vec2 camera = camera_at();
    bump("ui_up");
    EXPECT_EQ(player()->state, Player::DAIJI);
    tree().advance_frames(30);
    EXPECT_TRUE(near(camera_at(), camera));
    // an open door set again from outside: no opening, nothing recorded again
    auto& all = *js().save_data.share("jiguan_door_key", game::Json::object());
    // The first opening left this entry behind. Without erasing it, recorded() would be true
    // whether or not the door opened a second time.
    all.erase("952");
    lever_door()->set_trun_off(true);
    // A wrongly restarted opening needs time to reach its record; a check made at once would miss
    // it.
    tree().advance_frames(180);
    EXPECT_FALSE(lever_door()->bones->is_playing("kaimen"));
    EXPECT_FALSE(recorded());
}

TEST_F(LeverDoorTest, AMissingOrBrokenLeverRecordStartsThePairClosedAndIsMadeAgain) {
    // The two kinds of damage are a field that is absent altogether and a level entry holding the
    // number 1 where a dictionary of doors belongs.
    struct Case {
        const char* what;
        std::function<void(game::SaveRecord&)> spoil;
    };
    const Case cases[] = {
        {"no field", [](game::SaveRecord& r) { r.erase("jiguan_door_key"); }},
        {"level entry no dictionary",
         [](game::SaveRecord& r) {
             (*r.share("jiguan_door_key", game::Json::object()))["952"] = 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_doors("doors_lever.tmj");
        c.spoil(js().save_data);
        // The record is spoilt first and the level entered afterwards, so the pair has to set
        // itself up from the damaged data.
        enter_again();
        EXPECT_FALSE(lever_door()->trun_off());
        EXPECT_FALSE(key()->trun_off());
        open_pair();
        EXPECT_TRUE(recorded());
        // Entering once more shows that the rebuilt record can also be read back, not just
        // written.
        enter_again();
        expect_open_pair("re-entry");
    }
}

TEST_F(LeverDoorTest, OpeningRecordsOnlyItsOwnLevelAndDoor) {
    auto& all = *js().save_data.share("jiguan_door_key", game::Json::object());
    // The neighbours are chosen to collide halfway: the same door id in another level, and another
    // door in this level. Replacing the whole entry for 952 would lose door 3.
    all["953"] = {{"7", 1}};
    all["952"] = {{"3", 1}};
    open_pair();
    // The comparison is of text, so key order counts: 953 was inserted before 952, and 7 is added
    // after 3.
    EXPECT_EQ(all.dump(), R"({"953":{"7":1},"952":{"3":1,"7":1}})");
}

TEST_F(LeverDoorTest, ASwitchWithoutItsDoorGivesControlBack) {
    auto* lost = object<game::jiguan_doorkey>("doorkey_lost");
    lost->set_chushi(1);
    const Vec2 camera = camera_at();
    bump("ui_left");
    EXPECT_TRUE(lost->trun_off());
    // The limit is shorter than the camera's one-second trip to a door, so control must return
    // without such a trip.
    ASSERT_TRUE(idle_within(0.5));
    EXPECT_TRUE(near(camera_at(), camera));
    EXPECT_FALSE(lever_door()->trun_off());
}

TEST_F(LeverDoorTest, ASecondSwitchOfAnOpenDoorBringsTheCameraAndControlBack) {
    open_pair();
    auto* second = object<game::jiguan_doorkey>("doorkey_lost");
    // 7 is the id under which the lever door is recorded, which ties this switch to it.
    second->id = 7;  // one more switch of the open door
    second->set_chushi(1);
    bump("ui_left");
    EXPECT_EQ(player()->state, Player::MOVIE);
    ASSERT_TRUE(run_until([&] { return near(camera_at(), lever_door()->global_position()); }, 1.5));
    ASSERT_TRUE(idle_within(1.0)) << "no door would give control back";
    EXPECT_TRUE(near(camera_at(), player()->global_position()));
    EXPECT_TRUE(second->trun_off());
    expect_open_pair("after the second switch");
}

TEST_F(LeverDoorTest, ARevealedClosedPairIsRevealedAgainOnReentry) {
    EXPECT_EQ(lever_door()->chushi(), 0);
    EXPECT_FALSE(lever_door()->bones->visible());
    // up the right-hand column: the mechanism band reaches the door
    ASSERT_TRUE(step("ui_right"));
    ASSERT_TRUE(step("ui_up"));
    ASSERT_TRUE(step("ui_up"));
    ASSERT_EQ(lever_door()->chushi(), 1);
    EXPECT_TRUE(lever_door()->bones->visible());
    EXPECT_EQ(overlay_at(*lever_door()), 14);
    const std::string door_at = level()->node_position_text(*lever_door());
    // Counting the matches, instead of stopping at the first, also catches a door listed twice by
    // successive steps.
    int listed = 0;
    for (const auto& p : level()->zs_zhoubian_array)
        listed += game::position_text(p.as_vec2()) == door_at;
    EXPECT_EQ(listed, 1);

    // The reveal is saved before the level is entered again. Nothing has thrown the switch, so the
    // door must come back visible but still solid.
    level()->save_dikuai();
    enter_again();
    EXPECT_EQ(lever_door()->chushi(), 1);
    EXPECT_TRUE(lever_door()->bones->visible());
    EXPECT_FALSE(lever_door()->trun_off());
    EXPECT_FALSE(lever_door()->shape->is_disabled());
    EXPECT_EQ(overlay_at(*lever_door()), 14);
}

TEST_F(LeverDoorTest, AnOpenPairComesBackOpenAfterReentryAndContinueAndClosedOnceErased) {
    open_pair();
    level()->save_dikuai();
    enter_again();
    expect_open_pair("re-entry");
    save_quit_continue();
    expect_open_pair("continue");
    EXPECT_TRUE(recorded());
    // leaving or resetting an other-world stage erases its entry
    js().save_data.share("jiguan_door_key", game::Json::object())->erase("952");
    enter_again();
    EXPECT_FALSE(lever_door()->trun_off());
    EXPECT_FALSE(lever_door()->shape->is_disabled());
    EXPECT_FALSE(key()->trun_off());
    EXPECT_TRUE(key()->bones->is_playing("daiji"));
}

}  // namespace
}  // namespace doors_test
