// The eighteen tables of json_data/: the shipped files load clean and point only
// at ids that exist; broken tables are named and fall back safely.
#include <gtest/gtest.h>

#include "state_fixture.h"

using namespace state_test;
using game::Json;

TEST_F(StateTest, ShippedTablesLoadCleanAndEveryReferenceExists) {
    LogCapture log;
    start();
    for (game::Table* t : js().tables()) {
        SCOPED_TRACE(t->file());
        EXPECT_GT(t->size(), 0u);
    }
    EXPECT_TRUE(js().load_tables().empty());
    EXPECT_TRUE(js().check_references().empty());
    for (const auto& line : log.faults) ADD_FAILURE() << line;

    // The default record names only ids the tables hold, and passes the save check.
    auto record =
        engine::load_json(*files_, engine::Files::Root::Data, game::JsonShuju::default_record_file);
    ASSERT_TRUE(record.ok()) << record.error();
    for (const auto& p : game::check_save_record(*record)) ADD_FAILURE() << p.message;
    for (const auto& line : js().check_record_references(*record)) ADD_FAILURE() << line;
}

TEST_F(StateTest, TablesKeepTheirFileOrder) {
    start();
    // Walks rely on it: achievement chains, levelling up, the shop, return points.
    const std::string text = read_file(source_data() / "json_data" / "archive.json");
    std::vector<std::string> in_file;
    const Json parsed = *engine::parse_json(text, "archive.json");
    for (const auto& [key, rec] : parsed.items()) in_file.push_back(key);
    std::vector<std::string> loaded;
    for (const auto& [key, rec] : js().archive_data.data().items()) loaded.push_back(key);
    EXPECT_EQ(loaded, in_file);
}

TEST(Tables, BrokenRecordsAreNamedAndGetSafeValues) {
    LogCapture log;
    game::Table t("monster.json", {{"hp", game::FieldKind::Int},
                                   {"attack_speed", game::FieldKind::Number},
                                   {"model_path", game::FieldKind::Text},
                                   {"item_group", game::FieldKind::IntList}});
    auto problems = t.load_text(R"({
        "7":  {"hp": 12, "attack_speed": 0.5, "model_path": "a", "item_group": [1, 2], "extra": true},
        "8":  {"hp": "lots", "attack_speed": 1, "model_path": "b", "item_group": []},
        "9":  {"attack_speed": 1, "model_path": "c", "item_group": [1.5]},
        "10": {"hp": 3.0, "attack_speed": 1, "model_path": "d", "item_group": []},
        "x1": {"hp": 1},
        "11": [1, 2]
    })");

    struct Case {
        std::string key, field;
        bool named;
    };
    const Case cases[] = {
        {"8", "hp", true},          // wrong kind
        {"9", "hp", true},          // missing
        {"9", "item_group", true},  // a list with a non-integer
        {"x1", "", true},           // not an id
        {"11", "", true},           // not a record
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " " + c.field);
        EXPECT_EQ(log.count({"monster.json", "\"" + c.key + "\"", c.field}) > 0, c.named);
    }
    EXPECT_EQ(problems.size(), 5u);

    // A key written "7" is found by the id 7; extra fields are kept and ignored.
    EXPECT_EQ(t.get_int(7, "hp"), 12);
    EXPECT_EQ(t.record(7)["extra"], true);
    // Broken fields read as zero values; 3.0 reads as the integer 3.
    EXPECT_EQ(t.get_int(8, "hp"), 0);
    EXPECT_EQ(t.get_int(9, "hp"), 0);
    EXPECT_TRUE(t.record(9)["item_group"].empty());
    EXPECT_TRUE(t.record(10)["hp"].is_number_integer());
    EXPECT_EQ(t.get_int(10, "hp"), 3);
    EXPECT_FALSE(t.has("x1"));
    EXPECT_FALSE(t.has(11));
}

TEST(Tables, AnAbsentRecordIsNamedOnceAndReadsAsZeroValues) {
    LogCapture log;
    game::Table t("suit.json", {{"atk", game::FieldKind::Int}, {"name", game::FieldKind::Text}});
    EXPECT_TRUE(t.load_text(R"({"1": {"atk": 2, "name": "x"}})").empty());
    EXPECT_EQ(t.get_int(42, "atk", -1), 0);
    EXPECT_EQ(t.get_text(42, "name", "?"), "");
    EXPECT_EQ(t.get_int(42, "atk"), 0);
    EXPECT_EQ(log.count({"suit.json", "\"42\""}), 1);
}

TEST(Tables, AFileThatDoesNotParseGivesAnEmptyTableAndNamesTheFile) {
    struct Case {
        std::string text;
        std::string named;
    };
    const Case cases[] = {
        {R"({"1": {"atk": 2)", "line"},  // truncated
        {"[1, 2, 3]", "expected an object"},
        {"", "suit.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        game::Table t("suit.json", {{"atk", game::FieldKind::Int}});
        auto problems = t.load_text(c.text);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("suit.json"), std::string::npos);
        EXPECT_NE(problems[0].find(c.named), std::string::npos) << problems[0];
        EXPECT_EQ(t.size(), 0u);
    }
}

TEST_F(StateTest, AMissingTableFileIsAnErrorNotACrash) {
    // A data root with every table but suit.json.
    const fs::path data = root_ / "data";
    fs::create_directories(data / "json_data");
    for (const auto& e : fs::directory_iterator(source_data() / "json_data"))
        if (e.path().filename() != "suit.json")
            fs::copy(e.path(), data / "json_data" / e.path().filename());
    files_ = std::make_unique<engine::Files>(data, user_dir());
    LogCapture log;
    start();
    EXPECT_EQ(js().suit_data.size(), 0u);
    EXPECT_TRUE(log.has("suit.json"));
    // The worn suit is looked up on load: it reads as no bonus.
    EXPECT_EQ(ps().suit_atk, 0);
    EXPECT_EQ(ps().real_atk, ps().atk());
}

TEST(Tables, TheFirstCardLevelInFileOrderWins) {
    LogCapture log;  // the records lack fields this test does not need
    engine::Files none("/nonexistent", "/nonexistent");
    game::JsonShuju js(none);
    js.tianfu_data.load_text(
        R"({"20": {"fatherid": 2, "nowlv": 1, "skill_type": 6, "skill_value": 1.5},
                                 "10": {"fatherid": 2, "nowlv": 1, "skill_type": 6, "skill_value": 2.0}})");
    const Json* lv = js.tianfu_level(2, 1);
    ASSERT_NE(lv, nullptr);
    EXPECT_EQ((*lv)["skill_value"], 1.5);
    EXPECT_EQ(js.tianfu_level(2, 2), nullptr);
}

TEST_F(StateTest, AnOversizedCountIsNamedOnceNotWalkedToTheEnd) {
    // maxlv and group3_count say how far the checks walk; a typo there must not
    // stall start-up or flood the log.
    const fs::path data = root_ / "data";
    fs::create_directories(data / "json_data");
    for (const auto& e : fs::directory_iterator(source_data() / "json_data"))
        fs::copy(e.path(), data / "json_data" / e.path().filename());
    auto edit = [&](const char* file, const char* key, const char* field, int value) {
        const fs::path p = data / "json_data" / file;
        Json t = *engine::parse_json(read_file(p), file);
        t[key][field] = value;
        write_file(p, t.dump());
    };
    edit("tianfu_list.json", "1", "maxlv", 5000);
    edit("dialog.json", "101", "group3_count", 5000);
    files_ = std::make_unique<engine::Files>(data, user_dir());
    LogCapture log;
    start();
    EXPECT_EQ(log.count({"tianfu_lvup.json", "card 1 level"}), 1);
    EXPECT_EQ(log.count({"dialog.json", "\"101\"", "group3_count"}), 1);
}

TEST_F(StateTest, AWarningMonsterWhoseRangeCannotBeLaidOutIsNamed) {
    LogCapture log;
    start();
    js().monster_data.load_text(R"({
        "3": {"skill": 1, "s_fanwei_type": 1, "s_fanwei_value": 2},
        "20": {"skill": 1, "s_fanwei_type": 2, "s_fanwei_value": 1},
        "21": {"skill": 1, "s_fanwei_type": 1, "s_fanwei_value": 0},
        "22": {"skill": 0, "s_fanwei_type": 0, "s_fanwei_value": 0}
    })");
    std::vector<std::string> named;
    for (const auto& line : js().check_references())
        if (line.find("monster.json: record") != std::string::npos) named.push_back(line);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_NE(named[0].find("record \"20\": field \"s_fanwei_type\""), std::string::npos);
    EXPECT_NE(named[1].find("record \"21\": field \"s_fanwei_value\""), std::string::npos);
}
