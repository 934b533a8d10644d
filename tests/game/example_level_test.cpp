// The worked example of docs/levels.md, played as a designer would play it: the
// example map as level 90 of a data root of its own, the example script, and the
// checks the document promises. A placed key door opens with a key picked up on
// the way; one placed without its colour tells the designer so.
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

class ExampleLevel : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("jiyi_example_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data/scenes/guanqia");
        for (const char* d : {"json_data", "tilesets"})
            fs::copy(source() / "data" / d, dir_ / "data" / d, fs::copy_options::recursive);
        map_ =
            Json::parse(std::ifstream(source() / "tests/fixtures/maps/example/example_walk.tmj"));
        // where the map would sit in the game's own data folder
        for (auto& ts : map_["tilesets"]) ts["source"] = "../../tilesets/codes.tsj";
    }
    void TearDown() override { fs::remove_all(dir_); }

    static fs::path source() { return fs::path(JIYI_SOURCE_DIR); }

    Json& object(const std::string& name) {
        for (auto& layer : map_["layers"])
            if (layer.contains("objects"))
                for (auto& o : layer["objects"])
                    if (o["name"] == name) return o;
        ADD_FAILURE() << "no object " << name << " in the example map";
        static Json none;
        return none;
    }

    // Plays the example script over the map as it now is.
    void play() {
        std::ofstream(dir_ / "data/scenes/guanqia/Guanqia_90.tmj") << map_.dump();
        const fs::path dump = dir_ / "end.json";
        fs::remove(dump);
        run_ = run_game("--headless --seed 1 --data " + (dir_ / "data").string() + " --user-dir " +
                        (dir_ / "user").string() + " --scene scenes/guanqia/Guanqia_90 --script " +
                        (source() / "tests/scenarios/example_walk.txt").string() + " --dump " +
                        dump.string());
        ASSERT_EQ(run_.status, 0) << run_.output;
        ASSERT_TRUE(fs::exists(dump)) << run_.output;
        end_ = Json::parse(std::ifstream(dump));
    }

    fs::path dir_;
    Json map_;
    RunResult run_;
    Json end_;
};

TEST_F(ExampleLevel, TheDocumentedWalkTakesTheKeyOpensTheDoorAndChestSavesAndEndsIdle) {
    play();
    EXPECT_EQ(run_.output.find("Guanqia_90"), std::string::npos)
        << "the example map loads without a complaint:\n"
        << run_.output;
    const Json& player = end_["player"];
    EXPECT_EQ(player["cell"], Json::array({2, 0}));
    EXPECT_EQ(player["state"], 0);
    EXPECT_EQ(end_["PlayerShuju"]["caozuo"], true);
    EXPECT_EQ(end_["PlayerShuju"]["save_item_dictionary"]["1"], 0) << "the door took the key";
    EXPECT_TRUE(end_["PlayerShuju"]["own_tianfu"].contains("1")) << "the chest's card";
    EXPECT_EQ(end_["level"]["tansuo100"], true) << "every counting cell seen";

    // the save stone's save: the file holds the level with the door and chest open
    std::ifstream saved(dir_ / "user/savedata_jiyi.json");
    ASSERT_TRUE(saved) << "the save stone wrote no save file";
    const Json save = Json::parse(saved);
    EXPECT_EQ(save["saveload_zuobiao"][0], 90);
    const Json& rec = save["guanqia_state"]["90"];
    ASSERT_TRUE(rec.is_object());
    EXPECT_EQ(rec["door_key_group"], Json({{"(-170, 297.5)", 2}}));
    EXPECT_EQ(rec["baoxiang"], Json({{"(-85, 170)", 2}}));
}

// A door placed without its colour is one no key opens: the walk stops at it, and
// the log says which object it is and how to make a door that opens.
TEST_F(ExampleLevel, APlacedDoorWithoutItsColourHoldsThePlayerAndSaysHowToPlaceOne) {
    Json& door = object("door");
    door["properties"] = Json::array();
    play();
    EXPECT_NE(run_.output.find("level: Guanqia_90: object \"door\" (Door_white): color_state 0: "
                               "no key opens this door; give it color_state 1 (white key)"),
              std::string::npos)
        << run_.output;
    EXPECT_NE(run_.output.find("paint code 15 (14 mirrored) on tile_jiguan"), std::string::npos);
    EXPECT_EQ(end_["player"]["cell"], Json::array({2, 5})) << "shut out before the door";
    EXPECT_EQ(end_["player"]["state"], 0);
    EXPECT_EQ(end_["PlayerShuju"]["save_item_dictionary"]["1"], 1) << "the key is kept";
}

}  // namespace
