// Teleport points driven through the real level and the player's real steps:
// the plain change, quest level goals, re-entry and continue, the other world's
// entry and exit, one-way passages, rakshasa trees and the shrine's exits, the
// story before a change and a point that waits for its cutscene.
#include <algorithm>

#include "engine/scene/camera.h"
#include "engine/tilemap/tile_map.h"
#include "state_fixture.h"
#include "teleport_fixture.h"

namespace teleport_test {

namespace {

// Entries that are not numbers are skipped before get<int>(), which would throw on a string. A
// value that is no array counts as not holding v.
bool has_number(const game::Json& list, int v) {
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(),
                       [v](const game::Json& e) { return e.is_number() && e.get<int>() == v; });
}
// Gives the count so that a duplicate shows: for v = 3 the list [1,2,3,3] gives 2, where
// has_number would just say true.
int count_number(const game::Json& list, int v) {
    if (!list.is_array()) return 0;
    return static_cast<int>(std::count_if(list.begin(), list.end(), [v](const game::Json& e) {
        return e.is_number() && e.get<int>() == v;
    }));
}

}  // namespace

// The helpers work directly on the tables of the Quest singleton. Call them after start_run, which
// builds a new tree and with it a new Quest, so goals added earlier are gone.
class TeleportPointTest : public TeleportTest {
protected:
    // An open quest with one level goal.
    void add_level_goal(int quest_id, int guanqia_id) {
        // JSON object keys are text, so the id is converted once for both tables. type_guanqia
        // maps the quest to its level, for example "9901" to 9501, and a count of 1 means that one
        // pass finishes it.
        const std::string key = std::to_string(quest_id);
        quest().quest_doing()[key] = {{"count", 1}, {"now_count", 0}, {"id", quest_id}};
        quest().type_guanqia()[key] = guanqia_id;
    }
    // Ids are compared as text, 9901 as "9901", the same form add_level_goal uses for its keys.
    bool quest_done(int quest_id) {
        for (const auto& k : quest().quest_complete())
            if (k == std::to_string(quest_id)) return true;
        return false;
    }
};

// Quest 9901 aims at the road, the level being left, and 9902 at the camp, the level being
// entered. Only the first may finish, and only when the point carries quest_tongguan. Each round
// starts a new run, so the first round's finished quest cannot leak into the second.
TEST_F(TeleportPointTest, PassingAPointSavesTheLevelArrivesAndCountsOnlyMarkedLevelGoals) {
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked ? "quest_tongguan" : "plain exit");
        start_run();
        add_level_goal(9901, 9501);
        add_level_goal(9902, 9502);
        // Cell (7, 1) has its centre at (510, 382.5), one step to the left of the point on (8, 1),
        // so a single step right reaches it.
        enter(road, centre({7, 1}));
        game::chuansong* p = point("to_camp");
        ASSERT_NE(p, nullptr);
        p->quest_tongguan = marked;
        EXPECT_EQ(p->chushi(), 0);  // the start's band covers the cells behind the player
        // Taken before the walk because p belongs to the road scene and must not be used once the
        // change has replaced it.
        const std::string where = level()->node_position_text(*p);

        ASSERT_TRUE(walk_until_in("ui_right", camp));
        EXPECT_EQ(level()->id, 9502);
        EXPECT_EQ(player()->position, (Vec2{85, 170}));  // change_zuobiao
        EXPECT_EQ(player()->fangxiang, Player::DOWN);    // the point's facing
        EXPECT_FALSE(ps().movie);
        EXPECT_EQ(ps().tansuolv, 0);
        // A finished goal enters quest_complete and leaves type_guanqia. Marked therefore gives
        // done with no entry left, and unmarked gives the reverse.
        EXPECT_EQ(quest_done(9901), marked);
        EXPECT_EQ(quest().type_guanqia().contains("9901"), !marked);
        EXPECT_FALSE(quest_done(9902));  // a goal of another level stays open
        // the step onto it revealed it; save_dikuai wrote the road's lists with it
        EXPECT_NE(record_text(9501, "obj_chuansongdian").find(where), std::string::npos)
            << record_text(9501, "obj_chuansongdian");
        // The end of the change is not yet the return of control, so this waits until the player
        // is idle and may act again.
        ASSERT_TRUE(run_until([&] { return ps().caozuo && player()->state == Player::DAIJI; }));
    }
}

// An arrival of (0, 0) and a facing of -1 both stand for "not set". The camp's start at cell (1,
// 1), which is (0, 127.5) in pixels, is then used instead of the literal origin.
TEST_F(TeleportPointTest, ZeroArrivalLeavesThePlayerWhereTheLevelPlacesIt) {
    start_run();
    enter(road, centre({7, 1}));
    point("to_camp")->change_zuobiao = {0, 0};
    point("to_camp")->fangxiang = -1;
    ASSERT_TRUE(walk_until_in("ui_right", camp));
    EXPECT_EQ(player()->position, centre({1, 1}));  // the camp's own start
    EXPECT_EQ(player()->fangxiang, Player::RIGHT);  // its start facing
}

// Covers two ways back to a level: re-entry within one run, and a new run that continues from the
// save file. Both must restore what was revealed from the level record, since the scene itself is
// built anew.
TEST_F(TeleportPointTest, RevealedPointsAndAltarsComeBackOnReEntryAndAfterContinue) {
    start_run();
    enter(road);  // (1, 1): the tree-spirit altar and the stele are in the first window
    ASSERT_TRUE(walk_until_in("ui_right", camp));  // on the way the teleport altar shows
    ASSERT_TRUE(run_until([&] { return ps().caozuo; }));
    ASSERT_TRUE(walk_until_in("ui_right", road));
    ASSERT_EQ(player()->position, centre({7, 1}));  // far from the first three
    // Looks each object up by name on every call, because the road is instanced again between
    // calls and earlier pointers would dangle.
    auto shown = [&] {
        return find<game::skill_jitan>("shuling")->chushi() == 1 &&
               find<game::yindao_heitu>("stele")->chushi() == 1 &&
               find<game::chuansong_jitan>("altar")->chushi() == 1 &&
               point("to_camp")->chushi() == 1;
    };
    tree().advance_frames(1);  // the altar shows itself one idle frame after start-up
    EXPECT_TRUE(shown());
    EXPECT_TRUE(find<game::chuansong_jitan>("altar")->skeleton->visible());

    // Save where the player stands, then a new run continues from the file.
    ASSERT_TRUE(run_until([&] { return ps().caozuo; }));
    // The order matters: save_dikuai first writes the level's lists into its record, and save_game
    // then stores the records in the file.
    level()->save_dikuai();
    ASSERT_TRUE(ps().save_game(9501, player()->position).ok());
    // Drops the whole tree with its singletons, so whatever is shown afterwards can only have come
    // from the file.
    start_run();
    const auto place = js().saved_level_start();
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->path, road);
    enter(road, place->zuobiao);
    tree().advance_frames(1);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(find<game::skill_jitan>("shuling")->skeleton->visible());
}

// Follows a full round trip. Entry stores health, mana, level, place and facing in the
// *_biaoshijie fields and refills the player. The exit restores them, marks the stage as cleared,
// settles the items and drops the stage's record.
TEST_F(TeleportPointTest, OtherWorldEntryTakesTheSnapshotAndTheClearingExitGivesItBack) {
    start_run();
    enter(road, centre({7, 1}));
    const int max_hp = ps().max_hp();
    ASSERT_GT(max_hp, 10);
    // Values below the maximum make both steps visible: health goes from 10 to the maximum on
    // entry, is set to 5 in the stage, and must be 10 again after the exit.
    ps().set_hp(10);
    ps().set_mp(50);
    game::chuansong* entrance = point("to_camp");
    entrance->next_yishijie = true;
    entrance->screen_id = 2001;
    // For an entry to the other world this is not the arrival place. It is kept in
    // zuobiao_biaoshijie for the return, while the player arrives at the stage's own start.
    entrance->change_zuobiao = centre({7, 1});  // the way back, in the road

    ASSERT_TRUE(walk_until_in("ui_right", stage));
    EXPECT_EQ(ps().hp(), max_hp);
    EXPECT_EQ(ps().mp(), ps().max_mp());
    EXPECT_FALSE(ps().hp_tishi);
    EXPECT_EQ(ps().hp_biaoshijie, 10);
    EXPECT_EQ(ps().mp_biaoshijie, 50);
    EXPECT_EQ(ps().guanqia_id_biaoshijie, 9501);
    EXPECT_EQ(ps().zuobiao_biaoshijie, centre({7, 1}));
    // The stored facing is the reverse of the walking direction, so on return the player looks
    // away from the entrance.
    EXPECT_EQ(ps().fangxiang_biaoshijie, Player::LEFT);  // entered walking right
    EXPECT_EQ(player()->position, centre({1, 1}));       // the stage's own start
    ASSERT_TRUE(run_until([&] { return ps().caozuo; }));

    // In the stage: a key of the other world, a pick-up waiting, an item goal, a hurt.
    auto& items = *ps().save_item_dictionary;
    // The exit treats the two items differently. Item 5 falls from 2 to 0, while item 101 keeps
    // its 1 and gains the 2 waiting in linshi_save_item, which makes 3.
    items["5"] = 2;
    items["101"] = 1;
    level()->linshi_save_item["101"] = 2;
    quest().quest_doing()["9903"] = {{"count", 1}, {"now_count", 0}, {"id", 9903}};
    quest().type_item()["50"] = {
        {"id", 9903}, {"item_id", 101}, {"need_count", 3}, {"now_count", 0}};
    ps().set_hp(5);
    // Writes a record for the stage now, so that the check after the exit proves a removal and not
    // just that there was no record to begin with.
    level()->save_dikuai();
    ASSERT_NE(game::find_level_record(tree(), 2001), nullptr);

    ASSERT_TRUE(walk_until_in("ui_right", road));
    // Health comes from the snapshot, not from the 5 held in the stage nor from the refill.
    // hp_bijiao has to follow it.
    EXPECT_EQ(ps().hp(), 10);
    EXPECT_EQ(ps().hp_bijiao, 10);
    EXPECT_EQ(ps().mp(), 50);
    EXPECT_EQ(player()->position, centre({7, 1}));
    EXPECT_EQ(player()->fangxiang, Player::LEFT);
    EXPECT_EQ((*ps().complete_yishijie)["2001"], 1);
    EXPECT_EQ(items["5"], 0);
    EXPECT_EQ(items["101"], 3);  // added to what was held before the stage
    // Only the 2 pieces picked up in the stage count towards the goal, not the 1 already held, so
    // it stands at 2 of 3 and stays open.
    EXPECT_EQ(quest().type_item()["50"]["now_count"], 2);
    EXPECT_EQ(game::find_level_record(tree(), 2001), nullptr);

    // The control timer reopens the confirmation of the stage's altar, once.
    ASSERT_TRUE(run_until([&] { return made(game::chuansong_jitan::ui_jitan_queren) > 0; }));
    FakeObject* ui = last(game::chuansong_jitan::ui_jitan_queren);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->values["screen_id"], Value(2001));
    EXPECT_EQ(ui->values["complete"], Value(true));
    EXPECT_EQ(ui->values["ui_state"], Value(1));
    EXPECT_EQ(ps().jitan_jinru, 0);
    // The player stays locked while the confirmation is open, unlike after a plain arrival, where
    // control comes back.
    EXPECT_EQ(player()->state, Player::MOVIE);
}

// Without a snapshot the stored health is zero, and restoring it would kill the player. The exit
// has to notice this and leave the current 30 alone.
TEST_F(TeleportPointTest, ExitWithoutClearingOrWithoutASnapshotNeverKillsOrMarks) {
    // A run continued inside the stage has no snapshot: health stays, no zeros.
    start_run();
    // Entering the stage directly skips the entrance point, the place where the snapshot is taken.
    enter(stage);
    ps().set_hp(30);
    // The round trip above uses the exit as the level defines it, and there it clears the stage.
    // Here the flag is turned off, so neither the cleared mark nor the altar's confirmation may
    // follow.
    point("exit")->complete = false;
    ASSERT_TRUE(walk_until_in("ui_right", road));
    EXPECT_EQ(ps().hp(), 30);
    EXPECT_EQ(player()->position, centre({1, 1}));  // no return position: the road's start
    EXPECT_FALSE(ps().complete_yishijie->contains("2001"));
    EXPECT_EQ(ps().jitan_jinru, 0);
    EXPECT_EQ(game::find_level_record(tree(), 2001), nullptr);
}

// The entrance carries the flag, but the point removed is in the next level. chuansong_once takes
// the request across the change and is back at 0 once the camp has acted on it.
TEST_F(TeleportPointTest, OneWayPassageRemovesTheWayBackForGood) {
    start_run();
    enter(road, centre({7, 1}));
    point("to_camp")->delete_screenid = true;
    ASSERT_TRUE(walk_until_in("ui_right", camp));
    tree().advance_frames(1);
    EXPECT_EQ(point("back"), nullptr);
    EXPECT_EQ(ps().chuansong_once, 0);
    level()->save_dikuai();  // as leaving the camp any other way does
    // The record keeps the id of the level the player came from, 9501, and not the name or
    // position of the removed point.
    EXPECT_EQ(record_text(9502, "delete_chuansong"), "[9501]");
    // chuansong_once is already 0 here, so only the stored list can keep the point away on this
    // visit.
    enter(camp);  // again, later
    tree().advance_frames(1);
    EXPECT_EQ(point("back"), nullptr);
}

// An active tree wins over everything else and leads to the shrine, level 10004. Otherwise a
// pending return leads back to where the tree sent the player from, and with neither the point
// acts as a plain one.
TEST_F(TeleportPointTest, RakshasaTreesLeadToTheShrineAndTheShrineLeadsBack) {
    struct Case {
        const char* what;
        int luochashu;
        int main_jindu;
        int pending;  // screen_luocha_id before
        const char* path;
        Vec2 arrival;
        int facing;
        int pending_after;
    };
    // Trees become active at story progress 7, so the rows use 7 and 6 to test both sides of the
    // limit. The return place (850, -42.5) is the centre of cell (4, -6), and taking it sets the
    // pending id back to 0.
    const Case cases[] = {
        {"active tree", 3, 7, 0, "scenes/guanqia/Guanqia_10004", {85, 170}, Player::DOWN, 3},
        {"tree before its time is a plain point", 3, 6, 0, camp, {85, 170}, Player::DOWN, 0},
        {"shrine exit takes the return point",
         0,
         7,
         2,
         "scenes/guanqia/Guanqia_5",
         {850, -42.5},
         Player::DOWN,
         0},
        {"inactive tree with a return pending",
         3,
         6,
         2,
         "scenes/guanqia/Guanqia_5",
         {850, -42.5},
         Player::DOWN,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_run();
        ps().main_jindu = c.main_jindu;
        ps().screen_luocha_id = c.pending;
        (*ps().worldmap_luochaid) = game::Json::array({1, 2, 3});
        enter(road, centre({7, 1}));
        game::chuansong* p = point("to_camp");
        p->luochashu = c.luochashu;
        p->fangxiang = 3;
        p->worldmap_info = true;
        p->lianxian_id = 4;
        p->screen_red_id = 11;
        p->next_screen_red_id = 12;
        (*ps().worldmap_lianxian) = game::Json::array({4});

        ASSERT_TRUE(walk_until_in("ui_right", c.path));
        EXPECT_EQ(player()->position, c.arrival);
        EXPECT_EQ(player()->fangxiang, c.facing);
        EXPECT_EQ(ps().screen_luocha_id, c.pending_after);
        // Both lists were filled beforehand with the very number the point would add, so a
        // careless append would give a count of 2.
        EXPECT_EQ(count_number(*ps().worldmap_luochaid, 3), 1);  // never twice
        EXPECT_EQ(count_number(*ps().worldmap_lianxian, 4), 1);
        const game::Json& info = *ps().worldmap_info;
        EXPECT_TRUE(has_number(info["9501"], 11));
        // the destination's marker only for a point that is no tree
        const std::string dest = c.pending > 0 && !(c.luochashu > 0 && c.main_jindu >= 7)
                                     ? "5"
                                     : (c.luochashu > 0 && c.main_jindu >= 7 ? "10004" : "9502");
        // The test is on luochashu alone, so a tree that is still inactive gets no marker at its
        // destination either. contains() comes first because reading a missing key of a const JSON
        // object is undefined.
        EXPECT_EQ(info.contains(dest) && has_number(info[dest], 12), c.luochashu == 0);
    }
}

// The story runs only when the point's main_jindu equals the run's: 4 against 4 runs it, while 5
// against 4 changes level at once.
TEST_F(TeleportPointTest, StoryRunsBeforeTheChangeOnlyAtItsProgress) {
    for (const bool at_progress : {true, false}) {
        SCOPED_TRACE(at_progress ? "story runs" : "changes at once");
        start_run();
        ps().main_jindu = 4;
        enter(road, centre({7, 1}));
        point("to_camp")->story_id = 43;
        point("to_camp")->main_jindu = at_progress ? 4 : 5;
        press("ui_right");
        // Waits for either outcome, so that a wrong one is reported by the checks below and not as
        // a timeout.
        ASSERT_TRUE(
            run_until([&] { return made(story_43) > 0 || tree().current_scene_path() == camp; }));
        release_all();
        // Extra frames give a second story or an unwanted change the time to show itself before
        // the counts are read.
        tree().advance_frames(30);
        EXPECT_EQ(made(story_43), at_progress ? 1 : 0);
        EXPECT_EQ(loading().story_id, 0);
        if (at_progress) {
            FakeObject* s = last(story_43);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->parent(), player());  // in the old level, under the player
            EXPECT_EQ(s->values["path"], Value(std::string(camp)));
            EXPECT_EQ(s->values["zuobiao"], Value(Vec2{85, 170}));
            EXPECT_EQ(tree().current_scene_path(), road);
        } else {
            ASSERT_TRUE(run_until([&] { return tree().current_scene_path() == camp; }));
        }
    }
}

TEST_F(TeleportPointTest, HiddenPointWaitsForItsCutsceneThenBringsTheCameraBack) {
    start_run();
    // The flag has to be set before the scene enters the tree, because the point already starts up
    // hidden according to it.
    enter(road, centre({7, 1}), [](engine::Node& scene) {
        auto* p = dynamic_cast<game::chuansong*>(scene.find_child("to_camp"));
        ASSERT_NE(p, nullptr);
        p->special_chuxian = true;
    });
    game::chuansong* p = point("to_camp");
    EXPECT_EQ(p->chushi(), 0);
    EXPECT_FALSE(p->own_sprite_shown());
    press("ui_right");
    // The key is held only until the step begins, so the player moves exactly one cell and stops
    // on the point.
    ASSERT_TRUE(run_until([&] { return player()->ismoving; }));
    release_all();
    ASSERT_TRUE(run_until([&] { return !player()->ismoving; }));
    tree().advance_frames(30);
    EXPECT_EQ(player()->cell(), (Cell{8, 1}));  // walked onto it: nothing happens
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(p->chushi(), 0);
    EXPECT_FALSE(p->fired());

    // The cutscene that shows it waits for its counter.
    auto* story = level()->add_new_child<FakeObject>(
        "story", std::map<std::string, Value>{{"story_id", Value(0)}, {"jindu", Value(0)}},
        std::vector<std::string>{}, false);
    story->add_to_group("movie_story");
    // The story object and the player state carry the same id, 20, which ties the waiting cutscene
    // to this point. Its jindu must then go from 0 to 1.
    story->set_property("story_id", Value(20));
    ps().story_id = 20;
    // Moves the camera 300 pixels away so that its return to the player can be seen.
    player()->camera->set_global_position(player()->global_position() + Vec2{300, 0});
    p->set_monitoring(true);
    p->set_property("chushi", Value(1));
    EXPECT_TRUE(p->own_sprite_shown());
    ASSERT_TRUE(run_until([&] { return story->values["jindu"].as_int() == 1; }, 3.0));
    EXPECT_EQ(player()->camera->global_position(), player()->global_position());
    EXPECT_EQ(tree().current_scene_path(), road);  // standing on it does not fire it
}

TEST_F(TeleportPointTest, ShownPointWearsItsLookAndIcon) {
    struct Case {
        int ziyuan_type;
        const char* effect;  // child added on each display, or null
    };
    // Type 0 shows the point's own sprite, while types 1 and 2 hide it and add an effect child in
    // its place.
    const Case cases[] = {{0, nullptr}, {1, "Chuansong_up"}, {2, "Chuansong_right"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ziyuan_type);
        start_run();
        enter(road, {0, 0}, [&](engine::Node& scene) {
            auto* p = dynamic_cast<game::chuansong*>(scene.find_child("to_camp"));
            ASSERT_NE(p, nullptr);
            p->ziyuan_type = c.ziyuan_type;
            p->miniicon_index = 6;
        });
        game::chuansong* p = point("to_camp");
        EXPECT_EQ(level()->minimap_diejia->get_cell({8, 1}), -1);
        // Set twice on purpose: the second display adds another effect child, hence the 2 expected
        // below. The minimap cell goes from -1 to the icon 6.
        p->set_property("chushi", Value(1));
        p->set_property("chushi", Value(1));
        EXPECT_EQ(p->own_sprite_shown(), c.effect == nullptr);
        int effects = 0;
        for (engine::Node* n : p->children()) effects += n->kind() == "Chuansong_effect";
        EXPECT_EQ(effects, c.effect ? 2 : 0);
        if (c.effect) {
            EXPECT_NE(p->find_child(c.effect, false), nullptr);
        }
        EXPECT_TRUE(p->anim_player->is_playing("chuxian"));
        EXPECT_EQ(level()->minimap_diejia->get_cell({8, 1}), 6);
    }
}

// The destination has to be checked before anything else is touched. The other-world and one-way
// flags are both on, so a snapshot, refill or removal request made too early would be caught.
TEST_F(TeleportPointTest, PointToALevelThatDoesNotExistChangesNothing) {
    start_run();
    enter(road, centre({7, 1}));
    game::chuansong* p = point("to_camp");
    p->screen_id = 9999;
    p->next_yishijie = true;
    p->delete_screenid = true;
    ps().set_hp(10);
    state_test::LogCapture log;
    press("ui_right");
    ASSERT_TRUE(run_until([&] { return player()->ismoving; }));
    release_all();
    ASSERT_TRUE(run_until([&] { return !player()->ismoving; }));
    tree().advance_frames(30);
    // The log must name both the point and the level id, and only once, although the player stays
    // on the point for 30 more frames.
    EXPECT_EQ(log.count({"to_camp", "9999"}), 1);
    EXPECT_EQ(tree().current_scene_path(), road);
    EXPECT_FALSE(loading().is_changing());
    EXPECT_EQ(player()->cell(), (Cell{8, 1}));
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_FALSE(ps().movie);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(ps().hp(), 10);  // no snapshot was taken
    EXPECT_EQ(ps().guanqia_id_biaoshijie, 0);
    EXPECT_EQ(ps().chuansong_once, 0);
    EXPECT_EQ(record_text(9501, "obj_chuansongdian"), "[]");  // not saved either
    // and the player walks on
    press("ui_left");
    EXPECT_TRUE(run_until([&] { return player()->ismoving; }, 1.0));
    release_all();
}

// The scene configures the point as hidden on both visits, so the second visit shows that the
// level record wins over the scene's own setting.
TEST_F(TeleportPointTest, PointShownByItsCutsceneComesBackEnterableOnTheNextVisit) {
    auto hidden = [](engine::Node& scene) {
        dynamic_cast<game::chuansong*>(scene.find_child("to_camp"))->special_chuxian = true;
    };
    start_run();
    enter(road, centre({7, 1}), hidden);
    // the cutscene's part
    game::chuansong* p = point("to_camp");
    p->set_monitoring(true);
    p->set_property("chushi", Value(1));
    // Without this entry save_dikuai would have no position to store for the point, and the next
    // visit would find it hidden again.
    level()->append_position_once(level()->obj_chuansongdian, *p);
    p->special_chuxian = false;
    level()->save_dikuai();

    enter(road, centre({7, 1}), hidden);  // the scene still configures it hidden
    tree().advance_frames(1);
    // Looked up again because enter() has replaced the scene that held the earlier point.
    p = point("to_camp");
    EXPECT_EQ(p->chushi(), 1);
    EXPECT_FALSE(p->special_chuxian);
    EXPECT_TRUE(p->is_monitoring());
    EXPECT_TRUE(p->own_sprite_shown());
    // The flags alone do not prove that the point works, so the player also walks through it.
    ASSERT_TRUE(walk_until_in("ui_right", camp));
}

}  // namespace teleport_test
