// The player's use of bumped objects: one table of type codes and conditions,
// with the kind checks that keep a pressure plate from being talked to and a
// floor area from being attacked.
#include "player_fixture.h"

namespace player_test {
namespace {

using V = std::map<std::string, Value>;

class PlayerDispatchTest : public PlayerLevelTest {};

// Each row builds its own level, puts one object on the cell to the player's right, taps that
// direction once and compares what the bump may change: state, facing, notice, method calls,
// object values and the control flag.
TEST_F(PlayerDispatchTest, EachTypeCodeDoesWhatItsObjectNeeds) {
    // `kind` and `type` are separate on purpose. The rows give a code to a kind it does not belong
    // to, such as 4 on "Ground_duchi" or 12 on "jiguan_caita", and expect nothing to happen, so
    // the code alone must not choose the action.
    struct Case {
        const char* what;
        std::string kind;
        V values;
        std::vector<std::string> methods;
        std::function<void(game::PlayerShuju&)> before;
        int state;   // after the bump
        bool turns;  // faces the direction tried
        int notice;  // -1: none
        std::vector<std::string> called;
        std::vector<std::pair<std::string, int>> became;  // values set on the object
        bool caozuo;
    };
    // Builds a set-up step that stores a number of keys under entry "1", the entry a door with
    // color_state 1 looks up. In the row with color_state 9 the player holds three of these and
    // still gets notice 0, as keys of another colour do not count.
    auto keys = [](int white) {
        return [white](game::PlayerShuju& ps) { (*ps.save_item_dictionary)["1"] = white; };
    };
    auto nothing = [](game::PlayerShuju&) {};
    // MOVIE and `caozuo` are independent results. A door, a switch or the quest NPC locks the
    // state but leaves caozuo true, while an altar with a panel, the save point, an opened chest
    // or the function NPC also clears it. A red_blue of 10 becomes 11: the flip changes the last
    // digit and keeps the tens.
    const Case cases[] = {
        {"door with a key opens",
         "Door_white",
         {{"type", 1}, {"color_state", 1}, {"state", 0}},
         {},
         keys(1),
         Player::MOVIE,
         true,
         -1,
         {},
         {{"state", 1}},
         true},
        {"door without a key: notice 0, no turn",
         "Door_white",
         {{"type", 1}, {"color_state", 1}, {"state", 0}},
         {},
         keys(0),
         Player::DAIJI,
         false,
         0,
         {},
         {{"state", 0}},
         true},
        {"door of a colour with no entry",
         "Door_white",
         {{"type", 1}, {"color_state", 9}, {"state", 0}},
         {},
         keys(3),
         Player::DAIJI,
         false,
         0,
         {},
         {},
         true},
        {"idle monster is attacked",
         "Monster",
         {{"type", 4}, {"state", 0}},
         {},
         nothing,
         Player::ATTACK,
         true,
         -1,
         {},
         {},
         true},
        {"stunned monster is attacked",
         "FOE_limao",
         {{"type", 4}, {"state", 5}},
         {},
         nothing,
         Player::ATTACK,
         true,
         -1,
         {},
         {},
         true},
        {"monster being hit is left alone",
         "Monster",
         {{"type", 4}, {"state", 1}},
         {},
         nothing,
         Player::DAIJI,
         false,
         -1,
         {},
         {},
         true},
        {"a non-monster with code 4 is never attacked",
         "Ground_duchi",
         {{"type", 4}, {"state", 0}},
         {},
         nothing,
         Player::DAIJI,
         false,
         -1,
         {},
         {},
         true},
        {"colour switch flips, no turn",
         "Jiguan_redblue",
         {{"type", 5}, {"red_blue", 10}, {"id", 3}},
         {"choose_dikuai", "_choose_smap_ziyuan"},
         nothing,
         Player::MOVIE,
         false,
         -1,
         {"choose_dikuai", "_choose_smap_ziyuan"},
         {{"red_blue", 11}},
         true},
        {"door key switch turns on",
         "jiguan_doorkey",
         {{"type", 6}, {"trun_off", false}},
         {},
         nothing,
         Player::MOVIE,
         false,
         -1,
         {},
         {{"trun_off", 1}},
         true},
        {"door key switch already on",
         "jiguan_doorkey",
         {{"type", 6}, {"trun_off", true}},
         {},
         nothing,
         Player::DAIJI,
         false,
         -1,
         {},
         {},
         true},
        {"orb toggles",
         "jiguan_oneway",
         {{"type", 11}, {"trun_off", false}},
         {},
         nothing,
         Player::MOVIE,
         false,
         -1,
         {},
         {{"trun_off", 1}},
         true},
        {"quest NPC talks",
         "npc",
         {{"type", 12}, {"youling", false}, {"chushi", 1}},
         {"choose_dialog"},
         nothing,
         Player::MOVIE,
         true,
         -1,
         {"choose_dialog"},
         {},
         true},
        {"a plate is never taken for an NPC",
         "jiguan_caita",
         {{"type", 12}, {"chushi", 1}},
         {"choose_dialog"},
         nothing,
         Player::DAIJI,
         false,
         -1,
         {},
         {},
         true},
        {"a timed plate neither",
         "jiguan_caita_time",
         {{"type", 12}, {"chushi", 1}},
         {"choose_dialog"},
         nothing,
         Player::DAIJI,
         false,
         -1,
         {},
         {},
         true},
        {"snake altar starts",
         "jiguan_ctlmonster",
         {{"type", 13}, {"onoff", false}},
         {},
         nothing,
         Player::MOVIE,
         false,
         -1,
         {},
         {{"onoff", 1}},
         true},
        {"snake altar running",
         "jiguan_ctlmonster",
         {{"type", 13}, {"onoff", true}},
         {},
         nothing,
         Player::DAIJI,
         false,
         -1,
         {},
         {},
         true},
        {"teleport altar, no turn",
         "chuansong_jitan",
         {{"type", 18}},
         {"ui_chuxian"},
         nothing,
         Player::MOVIE,
         false,
         -1,
         {"ui_chuxian"},
         {},
         false},
        {"tutorial stele",
         "yindao_heitu",
         {{"type", 19}},
         {"_ui_open"},
         nothing,
         Player::MOVIE,
         true,
         -1,
         {"_ui_open"},
         {},
         false},
        {"small story NPC, no turn",
         "npc_smalllaoshu",
         {{"type", 101}},
         {"duihua"},
         nothing,
         Player::MOVIE,
         false,
         -1,
         {"duihua"},
         {},
         true},
        {"save point",
         "jiguan_save",
         {{"type", 21}},
         {"_on_Timer_timeout"},
         nothing,
         Player::MOVIE,
         true,
         -1,
         {"_on_Timer_timeout"},
         {},
         false},
        {"save point in time-rewind mode: notice 15 only",
         "jiguan_save",
         {{"type", 21}},
         {"_on_Timer_timeout"},
         [](game::PlayerShuju& ps) { ps.set_mode_time_1(1); },
         Player::DAIJI,
         false,
         15,
         {},
         {},
         true},
        {"closed chest opens, no turn",
         "jiguan_baoxiang",
         {{"type", 22}, {"chushi", 1}},
         {"give_item"},
         nothing,
         Player::MOVIE,
         false,
         -1,
         {"give_item"},
         {{"chushi", 2}},
         false},
        {"open chest does nothing",
         "jiguan_baoxiang",
         {{"type", 22}, {"chushi", 2}},
         {"give_item"},
         nothing,
         Player::DAIJI,
         false,
         -1,
         {},
         {},
         true},
        {"function NPC talks",
         "npc_guoshi",
         {{"type", 23}, {"chushi", 1}},
         {"begin_dialog"},
         nothing,
         Player::MOVIE,
         true,
         -1,
         {"begin_dialog"},
         {},
         false},
        {"function NPC away: only the turn",
         "npc_guoshi",
         {{"type", 23}, {"chushi", 0}},
         {"begin_dialog"},
         nothing,
         Player::DAIJI,
         true,
         -1,
         {},
         {},
         true},
        {"tree-spirit altar unlocked",
         "skill_jitan",
         {{"type", 24}},
         {"_ui_open"},
         [](game::PlayerShuju& ps) { ps.set_jiesuo_tree(true); },
         Player::MOVIE,
         true,
         -1,
         {"_ui_open"},
         {},
         false},
        {"tree-spirit altar locked: turn and notice 11",
         "skill_jitan",
         {{"type", 24}},
         {"_ui_open"},
         nothing,
         Player::DAIJI,
         true,
         11,
         {},
         {},
         true},
        {"stone blocks",
         "Stone",
         {{"type", 2}},
         {},
         nothing,
         Player::DAIJI,
         false,
         -1,
         {},
         {},
         true},
        {"archer statue blocks",
         "FOE_gongjian",
         {{"type", 1001}},
         {},
         nothing,
         Player::DAIJI,
         false,
         -1,
         {},
         {},
         true},
        {"kind built later without its operation: nothing, never locked",
         "chuansong_jitan",
         {{"type", 18}},
         {},
         nothing,
         Player::DAIJI,
         false,
         -1,
         {},
         {},
         true},
    };
    // The last row has a known type code but no method to call. The player must stay in DAIJI with
    // caozuo true, since a lock taken there would have no operation behind it to end it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The tree and its state singletons are rebuilt here, so keys, an unlock or the rewind
        // mode set by one row's `before` do not reach the next. It has to run ahead of c.before(),
        // which needs the new PlayerShuju.
        start_level();  // facing UP; the object stands to the right
        c.before(ps());
        FakeObject* obj = place({5, 4}, c.kind, c.values, c.methods);
        FakeObject* counter = add_tick_counter();
        tree().advance_frames(1);
        // The key is down for a single frame because a held direction is tried again on the
        // following frames; a second try would blur the expected calls and values. The frame after
        // the release leaves room for a late effect to show.
        press("ui_right");
        tree().advance_frames(1);
        release_all();
        tree().advance_frames(1);

        EXPECT_EQ(player()->cell(), (Cell{4, 4}));  // a bump is never a step
        // The world tick belongs to a step, so a bump of whatever kind must leave the counter at
        // its starting 1000.
        EXPECT_EQ(ticks(counter), 0);
        // The attack may already have moved on to SHOUJI by the time the last frame has run, so
        // both states prove that it began.
        if (c.state == Player::ATTACK)
            EXPECT_TRUE(player()->state == Player::ATTACK || player()->state == Player::SHOUJI);
        else
            EXPECT_EQ(player()->state, c.state);
        // The level starts with the player facing UP, so a row that must not turn is recognised by
        // UP still being there.
        EXPECT_EQ(player()->fangxiang, c.turns ? Player::RIGHT : Player::UP);
        EXPECT_EQ(made(Player::ui_tishi_scene), c.notice >= 0 ? 1 : 0);
        if (c.notice >= 0 && made(Player::ui_tishi_scene) == 1) {
            auto* notice = counters_[Player::ui_tishi_scene].last.back();
            EXPECT_EQ(notice->get_property("tishi_type")->as_int(), c.notice);
            EXPECT_TRUE(level()->ui_tishi_on);
        }
        // Whole lists are compared, so order and number matter: the colour switch must call
        // choose_dikuai first and _choose_smap_ziyuan second, once each. Where an object offers a
        // method and `called` is empty, the row proves that the method was left alone.
        EXPECT_EQ(obj->calls, c.called);
        // Only the listed names are checked. get() turns the value into an int, which is why a
        // flag that becomes true is listed as 1.
        for (const auto& [key, v] : c.became) EXPECT_EQ(obj->get(key), v) << key;
        EXPECT_EQ(ps().caozuo, c.caozuo);
    }
}

// The switch stands at (4, 3), straight ahead of a player facing UP, and goes from 0 to 1. The
// level must hold the same new value, so that object and record agree.
TEST_F(PlayerDispatchTest, ThrownColourSwitchIsRecordedAndTheTimerGivesControlBack) {
    start_level();
    FakeObject* sw = place({4, 3}, "Jiguan_redblue", {{"type", 5}, {"red_blue", 0}, {"id", 4}},
                           {"choose_dikuai", "_choose_smap_ziyuan"});
    tree().advance_frames(1);
    press("ui_up");
    tree().advance_frames(1);
    release_all();
    EXPECT_EQ(sw->get("red_blue"), 1);
    EXPECT_EQ(player()->state, Player::MOVIE);
    // The record is keyed by the object's id written as text, so id 4 is found under "4".
    const auto* entry = level()->jiguan_redblue.find("4");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(*entry, 1);
    ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }, 2.0));
}

TEST_F(PlayerDispatchTest, HeldDirectionAgainstALockedDoorShowsOneNoticeAtATime) {
    start_level();
    place({5, 4}, "Door_white", {{"type", 1}, {"color_state", 2}, {"state", 0}});
    tree().advance_frames(1);
    press("ui_right");
    // The held key bumps the door again and again during these frames. The first notice sets
    // ui_tishi_on, and while that is set no further one may be made.
    tree().advance_frames(20);
    EXPECT_EQ(made(Player::ui_tishi_scene), 1);
    level()->ui_tishi_on = false;  // the notice has ended
    tree().advance_frames(2);
    EXPECT_EQ(made(Player::ui_tishi_scene), 2);
    release_all();
}

TEST_F(PlayerDispatchTest, OpenedDoorStopsBlockingTheRayAtOnce) {
    start_level();
    (*ps().save_item_dictionary)["1"] = 1;
    FakeObject* door = place({5, 4}, "Door_white", {{"type", 1}, {"color_state", 1}, {"state", 0}});
    tree().advance_frames(1);
    press("ui_right");
    tree().advance_frames(1);
    release_all();
    EXPECT_EQ(door->get("state"), 1);
    // A ray keeps the result of its last update. Forcing one makes the next line answer for the
    // present moment and not for the time of the bump.
    player()->raycast_one->force_raycast_update();
    EXPECT_FALSE(player()->raycast_one->is_colliding());
}

TEST_F(PlayerDispatchTest, WalkOnObjectsAreNotMetByTheRay) {
    start_level();
    FakeObject* plate = place({5, 4}, "jiguan_caita", {{"type", 12}, {"chushi", 1}},
                              {"choose_dialog"}, /*on_ray_layer=*/false);
    // The constructor leaves the mask at 0, so it is set afterwards. The plate can now notice the
    // player's body while its own layer stays 0, which keeps it invisible to the ray.
    plate->collision_mask = game::player_layers::body;
    tree().advance_frames(1);
    // The plate has the type and method of a talking NPC, yet the step must go through onto its
    // cell and choose_dialog must stay uncalled. Walking onto an object and bumping it are
    // separate paths.
    ASSERT_TRUE(step("ui_right"));
    EXPECT_EQ(player()->cell(), (Cell{5, 4}));
    EXPECT_TRUE(plate->calls.empty());
}

}  // namespace
}  // namespace player_test
