// Doors in the real game binary: the boot registers the door kinds, so that a
// key from the save file opens a placed key door and the player walks through,
// and a thrown switch opens its lever door and records it in the save record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "run_game.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

class DoorsHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("jiyi_doors_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        const fs::path source = fs::path(JIYI_SOURCE_DIR);
        // A data root of its own: the tables, the code tileset and the door
        // fixtures as levels 951 and 952 (links out of the root are refused).
        fs::create_directories(dir_ / "data/scenes/guanqia");
        fs::create_directories(dir_ / "user");
        for (const char* d : {"json_data", "tilesets"})
            fs::copy(source / "data" / d, dir_ / "data" / d, fs::copy_options::recursive);
        for (auto [id, file] :
             {std::pair{951, "doors_key.tmj"}, std::pair{952, "doors_lever.tmj"}}) {
            Json map = Json::parse(std::ifstream(source / "tests/fixtures/maps/doors" / file));
            for (auto& ts : map["tilesets"]) ts["source"] = "../../tilesets/codes.tsj";
            std::ofstream(dir_ / "data/scenes/guanqia" / ("Guanqia_" + std::to_string(id) + ".tmj"))
                << map.dump();
        }
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A save file of the default record with these key counts, saved in `level`.
    void write_save(int level, const Json& keys) {
        Json save = Json::parse(std::ifstream(dir_ / "data/json_data/savedata.json"));
        for (const auto& [k, n] : keys.items()) save["save_item_dictionary"][k] = n;
        save["saveload_zuobiao"] = Json::array({level, 0, 0});
        std::ofstream(dir_ / "user/savedata_jiyi.json") << save.dump();
    }
    // Runs `scene` headless with `script` and gives the final dump.
    Json run(const std::string& scene, const std::string& script) {
        std::ofstream(dir_ / "s.txt") << script;
        const fs::path dump = dir_ / "dump.json";
        fs::remove(dump);
        RunResult r =
            run_game("--headless --seed 3 --data " + (dir_ / "data").string() + " --user-dir " +
                     (dir_ / "user").string() + " --scene " + scene + " --script " +
                     (dir_ / "s.txt").string() + " --dump " + dump.string());
        EXPECT_EQ(r.status, 0) << r.output;
        std::ifstream in(dump);
        if (!in) return Json::object();
        return Json::parse(in);
    }
    static const Json* find_node(const Json& node, const std::string& name) {
        if (node.value("name", "") == name) return &node;
        if (node.contains("children"))
            for (const auto& c : node["children"])
                if (const Json* f = find_node(c, name)) return f;
        return nullptr;
    }

    fs::path dir_;
};

TEST_F(DoorsHeadless, AKeyFromTheSaveFileOpensTheDoorAndThePlayerWalksThrough) {
    struct Case {
        int white_keys;
        bool through;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE("white keys " + std::to_string(c.white_keys));
        write_save(951, {{"1", c.white_keys}});
        // bump the door above, wait for its opening, then try to step on
        const Json j =
            run("scenes/guanqia/Guanqia_951", "frames 5\ntap ui_up\nwait 3\ntap ui_up\nwait 1\n");
        ASSERT_TRUE(j.contains("player"));
        const Json* door = find_node(j["tree"], "door_w");
        ASSERT_NE(door, nullptr) << "the boot registers Door_white";
        EXPECT_EQ(door->at("kind"), "Door_white");
        EXPECT_EQ(j["player"]["state"], 0);
        EXPECT_EQ(j["PlayerShuju"]["save_item_dictionary"]["1"], 0);
        EXPECT_EQ(j["player"]["position"] == door->at("position"), c.through);
    }
}

TEST_F(DoorsHeadless, AThrownSwitchOpensItsLeverDoorAndRecordsIt) {
    const Json j = run("scenes/guanqia/Guanqia_952", "frames 5\ntap ui_up\nwait 3\n");
    ASSERT_TRUE(j.contains("save_data"));
    EXPECT_EQ(j["save_data"]["jiguan_door_key"], Json::parse(R"({"952": {"7": 1}})"));
    EXPECT_EQ(j["player"]["state"], 0);
}

}  // namespace
