// The save record and the save file: save, quit and continue; the default record;
// broken save files treated as no save; failed writes that keep the old file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "player_fixture.h"
#include "run_game.h"
#include "state_fixture.h"

using namespace state_test;
using game::Json;

namespace {

// A record as a save on level 1 writes it: the shipped default with a place.
Json good_save_record() {
    // Each call parses the shipped file again, so a caller may break its copy without touching
    // another's. The result is dereferenced unchecked: the shipped record has to parse.
    auto text = read_file(source_data() / "json_data" / "savedata.json");
    Json r = *engine::parse_json(text, "savedata.json");
    // The place is level, x, y. The level has to be an integer that names an existing level: 1
    // passes, while 0, 77, 1.5 and "1" are refused in the broken-file cases below.
    r["saveload_zuobiao"] = Json::array({1, 340.0, -297.5});
    return r;
}

// Counts newline characters, so a last line without one is not counted. A count of 1 together with
// a final '\n' proves that the text is a single terminated line.
std::size_t count_lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

// One table drives both directions of the save: each row changes a singleton, then names the place
// and value expected in the file. After the restart the values are read back from the singletons,
// and a last save has to reproduce the file byte for byte.
TEST_F(StateTest, SaveQuitAndContinueGiveBackTheSameState) {
    start();
    ASSERT_FALSE(js().loaded_save_file());

    // What the player changed, and the field and form it is saved under.
    struct Case {
        // Kept as a function so that the table can be built first and all changes run together
        // before the one save.
        std::function<void()> change;
        // A JSON pointer: in "/own_tianfu/5" the 5 is an object key. Numbered flags count from
        // zero, so type_3_tishi is found at "/archive_tishi_state/2".
        std::string field;  // a path into the record
        Json saved;
    };
    // Bound to the singleton of the first start and used by the lambdas as well. After the second
    // start() the checks call ps() again instead of using this reference.
    auto& p = ps();
    const Case cases[] = {
        {[&] { p.main_jindu = 7; }, "/playershuju_main_juqing", 7},
        {[&] { p.set_max_hp(55); }, "/maxhp", 55},
        {[&] { p.set_max_mp(180); }, "/maxmp", 180},
        {[&] { p.set_atk(9); }, "/atk", 9},
        {[&] { p.skill1_value_1 = 1.25; }, "/tf_skill1_value", 1.25},
        {[&] { p.set_jiesuo_smallmap(true); }, "/jiesuo_mainui_smallmap", true},
        {[&] { p.set_now_suit(2); }, "/now_suit", 2},
        {[&] { (*p.save_item_dictionary)["2"] = 3; }, "/save_item_dictionary/2", 3},
        {[&] {
             (*p.own_tianfu)["5"] = Json::array({5, 2});
         },
         "/own_tianfu/5", Json::array({5, 2})},
        {[&] { p.worldmap_luochaid->push_back(3); }, "/worldmap_luochaid", Json::array({1, 2, 3})},
        {[&] { p.set_money_tianfu(123); }, "/money_tianfu", 123},
        {[&] { archive().set_kill_monster_total(4); }, "/archive_kill_total", 4},
        {[&] { archive().type_3_tishi = false; }, "/archive_tishi_state/2", false},
        {[&] {
             // The id and goal count are set before the quest is added, because the entry is built
             // under the id as a text key: 3101 becomes "3101".
             quest().id = 3101;
             quest().mubiao_count = 1;
             quest().add_to_questdoing();
         },
         "/quest_state/quest_doing/3101/id", 3101},
    };
    for (const auto& c : cases) c.change();
    p.set_hp(3);  // health is not saved: continue gives it back full

    ASSERT_TRUE(p.save_game(3, {340, -297.5}).ok());
    // Kept as raw text: it is parsed for the field checks and compared whole at the end.
    const std::string first = read_file(save_path());
    EXPECT_EQ(count_lines(first), 1u);
    EXPECT_EQ(first.back(), '\n');
    Json file = *engine::parse_json(first, "save");
    // at() with a pointer throws when the path is missing, so a field that was not written fails
    // the test instead of comparing as null.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(file.at(Json::json_pointer(c.field)), c.saved);
    }
    EXPECT_EQ(file["saveload_zuobiao"], Json::array({3, 340.0, -297.5}));
    // One setter feeds two fields: set_jiesuo_smallmap(true) shows up both as
    // jiesuo_mainui_smallmap, checked in the table, and here as jiesuo_smallmap.
    EXPECT_EQ(file["jiesuo_smallmap"], true);

    start();  // quit and continue
    ASSERT_TRUE(js().loaded_save_file());
    EXPECT_TRUE(js().save_file_usable());
    auto place = js().saved_level_start();
    ASSERT_TRUE(place.has_value());
    // The saved level number is turned into a scene path: 3 gives Guanqia_3.
    EXPECT_EQ(place->path, "scenes/guanqia/Guanqia_3");
    EXPECT_EQ(place->zuobiao, engine::Vec2(340, -297.5));

    EXPECT_EQ(ps().main_jindu, 7);
    EXPECT_EQ(ps().max_hp(), 55);
    // Health was 3 when the game was saved. The load sets it from the saved maximum, hence 55.
    EXPECT_EQ(ps().hp(), 55);
    EXPECT_EQ(ps().mp(), 180);
    EXPECT_EQ(ps().atk(), 9);
    EXPECT_DOUBLE_EQ(ps().skill1_value_1, 1.25);
    EXPECT_TRUE(ps().jiesuo_smallmap());
    EXPECT_EQ(ps().now_suit(), 2);
    // A derived value: the saved suit number 2 has to select row 2 of the suit table again, so the
    // expected attack is taken from that table.
    EXPECT_EQ(ps().suit_atk, js().suit_data.get_int(2, "atk"));
    EXPECT_EQ((*ps().save_item_dictionary)["2"], 3);
    EXPECT_EQ((*ps().own_tianfu)["5"], Json::array({5, 2}));
    EXPECT_EQ(ps().money_tianfu(), 123);
    EXPECT_EQ(archive().kill_monster_total(), 4);
    EXPECT_FALSE(archive().type_3_tishi);
    EXPECT_TRUE(quest().quest_doing().contains("3101"));
    // saveload_zuobiao is read from the record where needed, never copied back.
    EXPECT_EQ(ps().saveload_zuobiao, game::PlayerShuju::SavedPlace{});

    // Saving again without changes writes the same text: key order is stable.
    ps().saveload_zuobiao = {3, {340, -297.5}};
    // The place had to be filled in by hand first, since the load leaves it empty while `first`
    // holds level 3. shuju_save then brings the singleton's state into the record, and on_savedata
    // writes the record out, so the order matters.
    ps().shuju_save();
    ASSERT_TRUE(js().on_savedata().ok());
    // Comparing the whole text also catches a number that changes its form on the way through load
    // and save, for example 340.0 turning into 340.
    EXPECT_EQ(read_file(save_path()), first);
}

TEST_F(StateTest, WithoutASaveFileTheDefaultRecordIsReadAndTheFirstSaveWritesTheFile) {
    start();
    EXPECT_FALSE(fs::exists(save_path()));
    EXPECT_FALSE(js().loaded_save_file());
    EXPECT_FALSE(js().save_file_usable());
    EXPECT_FALSE(js().saved_level_start().has_value());  // death and continue go to level 1
    // The expected values come from the shipped record and not from literals, so retuning the
    // defaults does not break the checks below.
    const Json record =
        *engine::load_json(*files_, engine::Files::Root::Data, "json_data/savedata.json");
    EXPECT_EQ(ps().max_hp(), record["maxhp"]);
    EXPECT_EQ(ps().hp(), record["maxhp"]);
    EXPECT_EQ(ps().money_tianfu(), record["money_tianfu"]);
    // The record keeps the field order of its file instead of sorting by name; the first key
    // serves as the sample.
    EXPECT_EQ(js().save_data.keys().front(), record.begin().key());

    ASSERT_TRUE(ps().save_game(1, {0, 42.5}).ok());
    // The answer turns true right after the save, with no re-read in between.
    EXPECT_TRUE(js().save_file_usable());

    // A new game deletes the file; the next read is the default record again.
    ASSERT_TRUE(js().delete_save_file().ok());
    js()._load_from_json();
    EXPECT_FALSE(js().loaded_save_file());
    EXPECT_FALSE(js().save_file_usable());
}

// Reading the record and handing it to the singletons are two steps. Installing the singletons
// already fills save_data, but the members keep their initial values until the next frame.
TEST_F(StateTest, BeforeTheFirstHandOutTheMembersHoldTheirDefaults) {
    // The tree is built here by hand because the test has to look at the members before the first
    // frame runs.
    tree_ = std::make_unique<engine::SceneTree>();
    game::install_state_singletons(*tree_, *files_);
    EXPECT_EQ(ps().hp(), 0);
    EXPECT_EQ(ps().mp(), 200);
    EXPECT_EQ(ps().step_value(), 100);
    EXPECT_FALSE(js().save_data.empty());  // the record is in place already
    // One frame is enough for the hand-out; health goes from 0 to the record's maxhp.
    tree_->advance_frames(1);
    EXPECT_EQ(ps().hp(), js().save_data.get_int("maxhp", -1));
}

// A single fault makes the whole file count as no save: no field of it is used, one message names
// the fault, and the file itself is left alone. Each case breaks an otherwise good record in one
// spot, so the message can be tied to that spot.
TEST_F(StateTest, ABrokenSaveFileIsNoSaveAndStaysAsItWas) {
    const std::string good = engine::dump_json_line(good_save_record());
    // Assigning through a pointer replaces an existing value or creates a missing one, so the
    // helper can also plant a bad entry in a dictionary that lacks the key.
    auto with = [](const char* pointer, Json v) {
        Json r = good_save_record();
        r[Json::json_pointer(pointer)] = std::move(v);
        return engine::dump_json_line(r);
    };
    // Erases by key at the top level of the record; a nested field needs its own code, as in the
    // quest state case below.
    auto without = [](const char* field) {
        Json r = good_save_record();
        r.erase(field);
        return engine::dump_json_line(r);
    };
    struct Case {
        // Messages join nested names with dots, so the pointer "/own_tianfu/1" is reported as
        // "own_tianfu.1". Where the quotes are part of the expected text, they keep a longer field
        // name from matching by accident.
        std::string name, text, named;  // `named`: the field or fault the message names
    };
    const Case cases[] = {
        {"not JSON", "this is no save", "line 1"},
        {"empty", "", "savedata_jiyi.json"},
        {"truncated", good.substr(0, good.size() / 2), "line 1"},
        {"not an object", "[1, 2, 3]", "expected an object"},
        {"maxhp text", with("/maxhp", "abc"),
         "\"maxhp\": expected an integer from 1 to 1000000, got \"abc\""},
        {"maxhp real", with("/maxhp", 40.5), "\"maxhp\""},
        {"maxhp zero", with("/maxhp", 0),
         "\"maxhp\": expected an integer from 1 to 1000000, got 0"},
        {"flag number", with("/jiesuo_book", 1), "\"jiesuo_book\""},
        {"item count text", with("/save_item_dictionary/1", "x"), "\"save_item_dictionary.1\""},
        {"card not a pair", with("/own_tianfu/1", 1), "\"own_tianfu.1\""},
        {"claimed chain not a record", with("/complete_archive/1/1", 101),
         "\"complete_archive.1.1\""},
        {"claimed chain without its end", with("/complete_archive/2/1", Json{{"now_id", 201}}),
         "\"complete_archive.2.1.end\": missing"},
        {"goal count text",
         with(
             "/quest_state/type_kill",
             Json{{"1", {{"id", 3101}, {"monster_id", 1}, {"need_count", "3"}, {"now_count", 0}}}}),
         "\"quest_state.type_kill.1.need_count\""},
        {"quest state missing a field",
         [] {
             // Called on the spot, so that the case holds finished text like the others.
             Json r = good_save_record();
             r["quest_state"].erase("total_kill");
             return engine::dump_json_line(r);
         }(),
         "\"quest_state.total_kill\": missing"},
        {"field missing", without("atk"), "\"atk\": missing"},
        {"place level real", with("/saveload_zuobiao/0", 1.5), "\"saveload_zuobiao.0\""},
        {"place level text", with("/saveload_zuobiao/0", "1"), "\"saveload_zuobiao.0\""},
        {"place unknown level", with("/saveload_zuobiao/0", 77), "level 77 does not exist"},
        {"place level 0", with("/saveload_zuobiao/0", 0), "level 0 does not exist"},
        {"place short", with("/saveload_zuobiao", Json::array({1, 2})), "\"saveload_zuobiao\""},
        {"badges short", with("/archive_ui_tishi", Json::array({0, 0})), "\"archive_ui_tishi\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file has to be in place before start(), which reads it.
        write_file(save_path(), c.text);
        // Made anew in each pass and before start(), so the count below covers this load and no
        // earlier case.
        LogCapture log;
        start();
        EXPECT_FALSE(js().save_file_usable());
        EXPECT_FALSE(js().loaded_save_file());
        EXPECT_FALSE(js().saved_level_start().has_value());
        // Exactly one message has to carry the file name, the fault and the verdict. The lambda
        // after << runs on failure and then lists everything that was logged.
        EXPECT_EQ(log.count({"savedata_jiyi.json", c.named, "treated as no save"}), 1) << [&] {
            std::string all;
            for (const auto& l : log.lines) all += l + "\n";
            return all;
        }();
        // Neither the refusal nor the start from the default record may delete or overwrite the
        // player's file.
        EXPECT_EQ(read_file(save_path()), c.text);
        // Play goes on from the default record.
        EXPECT_EQ(ps().max_hp(), good_save_record()["maxhp"]);
    }
    // The good record itself is a save.
    write_file(save_path(), good);
    start();
    EXPECT_TRUE(js().save_file_usable());
    EXPECT_TRUE(js().loaded_save_file());
}

// Every step of writing the file is made to fail in turn. The caller and the log both have to get
// the error, and the old file has to survive unchanged, even when the failure comes as late as the
// rename.
TEST_F(StateTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
    start();
    ASSERT_TRUE(ps().save_game(1, {0, 0}).ok());
    const std::string before = read_file(save_path());
    // Makes the next record differ from the one on disk, so a write that slipped through would
    // show in the comparison with `before`.
    ps().main_jindu = 5;

    using Step = engine::Files::WriteStep;
    for (Step step : {Step::CreateFolder, Step::CreateTemp, Step::Write, Step::Sync, Step::Close,
                      Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        LogCapture log;
        // Set on the Files object the game itself writes through, so the failing save takes the
        // normal path through save_game.
        files_->set_write_fault(step);
        auto status = ps().save_game(2, {85, 42.5});
        EXPECT_FALSE(status.ok());
        // The message has to name the file, and the same text that the caller receives must have
        // been logged.
        EXPECT_NE(status.error().find("savedata_jiyi.json"), std::string::npos) << status.error();
        EXPECT_TRUE(log.has(status.error()));
        EXPECT_EQ(read_file(save_path()), before);
        std::size_t files_left = 0;
        // Folders do not count. The one regular file allowed is the old save.
        for (const auto& e : fs::directory_iterator(user_dir())) files_left += e.is_regular_file();
        EXPECT_EQ(files_left, 1u);  // no temporary file left behind
    }
    // With the fault cleared, the call that failed six times succeeds. Its text differs from the
    // old file by progress 5 and level 2.
    files_->set_write_fault(Step::None);
    ASSERT_TRUE(ps().save_game(2, {85, 42.5}).ok());
    EXPECT_NE(read_file(save_path()), before);
}

// After the hand-out the singletons hold no copies of dictionaries and lists: what is written
// through them appears in save_data at once, without a save.
TEST_F(StateTest, AfterALoadTheSingletonsShareTheRecordsContainers) {
    start();
    (*ps().save_item_dictionary)["1"] = 2;
    (*ps().own_tianfu)["9"] = Json::array({9, 0});
    (*archive().complete_id).push_back(101);
    // quest_done() hands out the list inside the record's quest_state, not one of its own.
    quest().quest_done().push_back(3104);
    EXPECT_EQ((*js().save_data.get("save_item_dictionary"))["1"], 2);
    EXPECT_TRUE(js().save_data.get("own_tianfu")->contains("9"));
    EXPECT_EQ(js().save_data.get("complete_id")->back(), 101);
    EXPECT_EQ((*js().save_data.get("quest_state"))["quest_done"].back(), 3104);

    // A re-read replaces the record at once; the singletons follow a frame later.
    js()._load_from_json();
    // The 2 written above never reached a file, so the re-read brings back 0.
    EXPECT_EQ((*js().save_data.get("save_item_dictionary"))["1"], 0);
    // For this one frame the singleton still uses the container of the replaced record, which
    // therefore has to outlive that record.
    EXPECT_EQ((*ps().save_item_dictionary)["1"], 2);
    tree().advance_frames(1);
    EXPECT_EQ((*ps().save_item_dictionary)["1"], 0);
    (*ps().save_item_dictionary)["3"] = 1;
    // Sharing is set up again by the hand-out, now with the new record.
    EXPECT_EQ((*js().save_data.get("save_item_dictionary"))["3"], 1);
}

// The factor is derived from the owned cards and must not carry over from an earlier load.
TEST_F(StateTest, TheItemFactorIsRecomputedFromTheOwnedCardsAtEveryLoad) {
    start();
    // The first card level that sets the item factor, as the table has it.
    int card = 0, level = 0;
    double factor = 0;
    // The row is searched for in the card table, so the test follows changes to card numbers and
    // factors.
    for (const auto& [key, rec] : js().tianfu_data.data().items()) {
        if (rec["skill_type"] == 6) {
            card = rec["fatherid"];
            level = rec["nowlv"];
            factor = rec["skill_value"];
            break;
        }
    }
    // If no row matches, card stays 0 and the checks below would prove nothing, so the test stops
    // here.
    ASSERT_NE(card, 0);
    Json r = good_save_record();
    // An owned card is stored under its number as text, with card and level as the value: card 5
    // at level 2 is "5": [5, 2].
    r["own_tianfu"][std::to_string(card)] = Json::array({card, level});
    write_file(save_path(), engine::dump_json_line(r));
    js()._load_from_json();
    tree().advance_frames(1);
    EXPECT_DOUBLE_EQ(ps().tf_item_buff, factor);

    // The card was never saved: dying re-reads a record without it.
    write_file(save_path(), engine::dump_json_line(good_save_record()));
    js()._load_from_json();
    tree().advance_frames(1);
    // Without the card the factor has to fall back to the neutral 1.0.
    EXPECT_DOUBLE_EQ(ps().tf_item_buff, 1.0);
}

// These two fields may be absent, unlike atk, whose absence spoils the whole file. Absent, they
// leave the running values alone; present but malformed, as with a badge list that is too short,
// they still get the file refused.
TEST_F(StateTest, ARecordWithoutAnnounceFlagsAndBadgesKeepsThem) {
    start();
    archive().type_4_tishi = false;
    archive().ui_tishi = {1, 2, 0, 0, 0, 0};
    Json r = good_save_record();
    r.erase("archive_tishi_state");
    r.erase("archive_ui_tishi");
    write_file(save_path(), engine::dump_json_line(r));
    js()._load_from_json();
    tree().advance_frames(1);
    // Shows that the record was accepted without the two fields and not exchanged for the default
    // one.
    ASSERT_TRUE(js().loaded_save_file());
    EXPECT_FALSE(archive().type_4_tishi);
    EXPECT_EQ(archive().ui_tishi, (std::array<int, 6>{1, 2, 0, 0, 0, 0}));
}

// The default record is treated more gently than a save file: a bad or missing field is replaced
// from the built-in record and the rest is kept. If the text does not parse at all, the built-in
// record takes its place.
TEST_F(StateTest, ABrokenDefaultRecordIsMendedFieldByField) {
    const fs::path data = root_ / "data";
    fs::create_directories(data / "json_data");
    // All tables are copied, since the start reads more than the record. The damage is then done
    // to the copy, not to the shipped data.
    for (const auto& e : fs::directory_iterator(source_data() / "json_data"))
        fs::copy(e.path(), data / "json_data" / e.path().filename());
    Json r = good_save_record();
    r["maxhp"] = "forty";
    r.erase("quest_state");
    write_file(data / "json_data" / "savedata.json", engine::dump_json_line(r));
    // Replaced before start(), so that the game reads the copied folder; the user folder stays the
    // same.
    files_ = std::make_unique<engine::Files>(data, user_dir());
    LogCapture log;
    start();
    EXPECT_EQ(log.count({"savedata.json", "\"maxhp\""}), 1);
    EXPECT_EQ(log.count({"savedata.json", "\"quest_state\""}), 1);
    EXPECT_EQ(ps().max_hp(), game::builtin_default_record()["maxhp"]);
    EXPECT_TRUE(quest().quest_doing().is_object());

    write_file(data / "json_data" / "savedata.json", "{ broken");
    start();
    EXPECT_EQ(ps().max_hp(), game::builtin_default_record()["maxhp"]);
    // The replacement has to pass the same check that save files go through.
    EXPECT_TRUE(game::check_save_record(js().save_data.to_json()).empty());
}

// The death screen re-reads the record and its scene change may land before the
// idle frame of the hand-out: the hand-out then meets the new level only.
class HandOutTest : public player_test::PlayerLevelTest {};

TEST_F(HandOutTest, AHandOutThatWaitsPastItsLevelTouchesOnlyTheNewOne) {
    start_level();
    ps().set_hp(5);  // the hand-out's full health is then a heal on some player
    // Puts the new record in place and leaves the hand-out waiting for the next frame.
    tree().singleton_as<game::JsonShuju>("JsonShuju")->_load_from_json();
    // A reference that turns empty once its node is freed, which a plain pointer could not tell.
    engine::NodeRef<engine::Node> old_player(player());
    engine::TiledLoader loader(*repo_files_);
    tree().set_current_scene(
        loader.load(tree().registry(), "tests/fixtures/maps/level/player_walk.tmj"),
        "scenes/guanqia/Guanqia_9xx");
    ASSERT_FALSE(old_player);
    // The waiting hand-out runs in these frames, with the old player already gone. Health rising
    // from 5 to the maximum shows that it did run.
    tree().advance_frames(2);
    EXPECT_EQ(ps().hp(), ps().max_hp());
    ASSERT_NE(player(), nullptr);
    EXPECT_FALSE(player()->dead_state);
}

// The real game, started headless over a user folder that holds a save file:
// the start-up order of the game itself (tables, record, level maps, HUD).
TEST_F(StateTest, TheGameStartsFromItsSaveFileAndIgnoresABrokenOne) {
    Json r = good_save_record();
    r["maxhp"] = 55;
    r["money_tianfu"] = 77;
    r["playershuju_main_juqing"] = 3;
    // Filed under the id as text, the form in which add_to_questdoing leaves an entry.
    r["quest_state"]["quest_doing"]["3101"] = {{"count", 1}, {"now_count", 0}, {"id", 3101}};
    const std::string text = engine::dump_json_line(r) + "\n";
    const fs::path dump = root_ / "dump.json";
    // Both runs share the user folder and the dump path, so the second dump replaces the first and
    // has to be parsed again.
    auto run = [&] {
        return run_game("--headless --scene scenes/guanqia/Guanqia_1 --seconds 0.2 --user-dir " +
                        user_dir().string() + " --dump " + dump.string());
    };

    write_file(save_path(), text);
    // The status is -1 if the process could not be started or did not exit normally. The output
    // includes stderr, which the searches for log text below rely on.
    RunResult ok = run();
    ASSERT_EQ(ok.status, 0) << ok.output;
    Json state = *engine::parse_json(read_file(dump), "dump");
    EXPECT_EQ(state["PlayerShuju"]["max_hp"], 55);
    EXPECT_EQ(state["PlayerShuju"]["hp"], 55);
    EXPECT_EQ(state["PlayerShuju"]["money_tianfu"], 77);
    EXPECT_EQ(state["PlayerShuju"]["main_jindu"], 3);
    EXPECT_TRUE(state["Quest"]["quest_doing"].contains("3101"));
    EXPECT_EQ(state["save_data"]["saveload_zuobiao"], r["saveload_zuobiao"]);
    EXPECT_EQ(ok.output.find("treated as no save"), std::string::npos) << ok.output;
    EXPECT_EQ(read_file(save_path()), text);  // only saving writes the file

    // Half of a one-line record never closes its object, so it cannot parse.
    const std::string broken = text.substr(0, text.size() / 2);
    write_file(save_path(), broken);
    RunResult no_save = run();
    // A broken save must not stop the game: it still exits with 0 and plays on from the default
    // record.
    ASSERT_EQ(no_save.status, 0) << no_save.output;
    state = *engine::parse_json(read_file(dump), "dump");
    const Json fresh = *engine::parse_json(read_file(source_data() / "json_data" / "savedata.json"),
                                           "savedata.json");
    EXPECT_EQ(state["PlayerShuju"]["max_hp"], fresh["maxhp"]);
    EXPECT_EQ(state["PlayerShuju"]["money_tianfu"], fresh["money_tianfu"]);
    EXPECT_NE(no_save.output.find("savedata_jiyi.json"), std::string::npos) << no_save.output;
    EXPECT_NE(no_save.output.find("treated as no save"), std::string::npos) << no_save.output;
    EXPECT_EQ(read_file(save_path()), broken);
}
