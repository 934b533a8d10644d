// The grid mechanism model (reveal, display by chushi, records), the stone, and the
// level maps served by scene path.
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/physics/area.h"
#include "engine/physics/collision_object.h"
#include "engine/render/ysort.h"
#include "game/objects/object_model.h"
#include "tests/game/level_test_fixture.h"

namespace level_test {
namespace {

using engine::Value;
using engine::Vec2;

// A mechanism of the model that keeps its reveal in zs_zhoubian_array.
class TestMechanism : public game::GridObject {
public:
    // The type and the record are chosen here, before the node can enter a tree, so a later reveal
    // already knows which list of the level to write its position to.
    TestMechanism() : GridObject("mechanism") {
        type = 5;
        reveal_record = RevealRecord::ZsZhoubian;
    }
    // Counts the runs of the display routine, which lets a test tell a value that was merely
    // stored from one that was shown.
    int shown = 0;

protected:
    // Counts first and then hands over to the real routine, so visibility still changes as it
    // would without the counter.
    void show_chushi() override {
        ++shown;
        GridObject::show_chushi();
    }
};

// The player's mechanism detector: an area on its layer, over one cell.
engine::Area2D* add_detector(engine::Node& parent, Vec2 at) {
    auto* a = parent.add_new_child<engine::Area2D>("detector");
    a->collision_layer = game::player_layers::jiance_jiguan;
    // The detector looks for nothing itself; with an empty mask the meeting can only be noticed
    // from the mechanism's side.
    a->collision_mask = 0;
    a->position = at;
    a->add_new_child<engine::CollisionShape2D>("shape", engine::Shape{engine::CircleShape{20}});
    return a;
}

TEST_F(LevelTest, AMechanismShowsItsStateOnlyOnceInTheTree) {
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    auto m = std::make_unique<TestMechanism>();
    TestMechanism* mech = m.get();
    mech->set_property("chushi", Value(2.0));  // from a record: 2.0 is 2
    EXPECT_EQ(mech->chushi(), 2);
    EXPECT_EQ(mech->shown, 0);  // outside the tree it only stores
    // Entering the tree shows the stored 2 once. Ownership passes to the sorter, but the node
    // itself does not move in memory, so mech stays usable.
    level->jiguan_sort->add_child(std::move(m));
    EXPECT_EQ(mech->shown, 1);
    EXPECT_TRUE(mech->visible());
    mech->set_chushi(0);
    EXPECT_EQ(mech->shown, 2);
    EXPECT_FALSE(mech->visible());
    // Both names reach the one display routine, also by name.
    EXPECT_TRUE(mech->call("_choose_chushi"));
    EXPECT_TRUE(mech->call("_chushi_choose"));
    // Entering the tree and set_chushi(0) made two runs, and each name called adds one, giving 4.
    // The calls run the display even though chushi is still 0.
    EXPECT_EQ(mech->shown, 4);
}

TEST_F(LevelTest, TheDetectorRevealsAMechanismOnceAndItIsRecordedOnce) {
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    auto* mech = level->jiguan_sort->add_new_child<TestMechanism>();
    mech->position = {425, 297.5};
    mech->minimap_icon = 12;
    int revealed = 0;
    mech->revealed.connect([&] { ++revealed; });
    EXPECT_FALSE(mech->visible());

    // Parked far away at first, so the two frames that follow show that time alone reveals
    // nothing.
    engine::Area2D* far = add_detector(*level, {2000, 2000});
    tree().advance_frames(2);
    EXPECT_EQ(mech->chushi(), 0);

    // The detector comes and goes twice. The second visit must leave no trace: one signal and one
    // recorded position, not two.
    for (int pass = 0; pass < 2; ++pass) {
        far->position = mech->position;
        tree().advance_frames(2);
        far->position = {2000, 2000};
        tree().advance_frames(2);
    }
    EXPECT_EQ(mech->chushi(), 1);
    EXPECT_TRUE(mech->visible());
    EXPECT_EQ(revealed, 1);
    ASSERT_EQ(level->zs_zhoubian_array.size(), 1u);
    EXPECT_EQ(level->zs_zhoubian_array[0], Value(Vec2{425, 297.5}));
    // The record holds the pixel position, while the minimap overlay is addressed by cell, so the
    // position is converted before the icon code 12 is looked up.
    const engine::Cell c = level->cell_of(mech->position);
    EXPECT_EQ(level->minimap_diejia->get_cell(c), 12);
}

TEST_F(LevelTest, ABuiltStoneDropsOntoItsCellAndARestoredOneStands) {
    game::Guanqia_1* level = enter();
    ASSERT_NE(level, nullptr);
    for (int chushi : {1, 0}) {
        SCOPED_TRACE(chushi);
        auto scene = tree().registry().instance(game::Guanqia_1::stone);
        ASSERT_NE(scene, nullptr);
        auto* stone = dynamic_cast<game::Stone*>(scene.get());
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(stone->type, 2);
        // Both properties go in before add_child, because the start position is settled on
        // entering and is checked below without a frame in between.
        stone->set_property("chushi", Value(chushi));
        stone->set_property("end_position", Value(Vec2{170, 85}));
        level->jiguan_sort->add_child(std::move(scene));
        // A stone with chushi 1 starts 120 above its end position, 85 - 120 = -35, while one with
        // 0 is at 85 from the start.
        EXPECT_EQ(stone->position, (chushi == 1 ? Vec2{170, -35} : Vec2{170, 85}));
        tree().advance_seconds(0.6);
        EXPECT_EQ(stone->position, (Vec2{170, 85}));
        EXPECT_TRUE(stone->visible());
    }
}

// ---- level maps by scene path

class LevelMaps : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        data_ = root_ / "data";
        fs::create_directories(data_ / "scenes/guanqia");
        fs::create_directories(data_ / "tilesets");
        fs::copy_file(source_root() / "data/tilesets/codes.tsj", data_ / "tilesets/codes.tsj");
        std::ifstream in(source_root() / kFixture);
        nlohmann::ordered_json map = nlohmann::ordered_json::parse(in);
        // The copy lies in data/scenes/guanqia, so two steps up lead to data, where the tileset
        // was copied.
        map["tilesets"][0]["source"] = "../../tilesets/codes.tsj";
        // The unnamed stream closes at the end of this statement, so the whole map is on disk
        // before anything loads it.
        std::ofstream(data_ / "scenes/guanqia/Guanqia_911.tmj") << map.dump(1);
        // A map whose root is not a level driver.
        auto& props = map["properties"];
        for (auto& p : props)
            if (p["name"] == "kind") p["value"] = "YSort";
        std::ofstream(data_ / "scenes/guanqia/Guanqia_912.tmj") << map.dump(1);
        level_files_ = std::make_unique<engine::Files>(data_, root_ / "user");
        level_tiled_ = std::make_unique<engine::TiledLoader>(*level_files_);
        // YSort must be a known kind, so that map 912 is turned down for its root not being a
        // level driver.
        tree().registry().register_kind("YSort", [] { return std::make_unique<engine::YSort>(); });
        game::install_level_maps(tree().registry(), *level_tiled_);
    }
    fs::path data_;
    // Declared before the loader that is built on it, so it is destroyed after that loader.
    std::unique_ptr<engine::Files> level_files_;
    std::unique_ptr<engine::TiledLoader> level_tiled_;
};

TEST_F(LevelMaps, ALevelPathLoadsItsMapWithTheDriverAtTheRoot) {
    std::vector<std::string> lines;
    auto previous =
        engine::set_log_sink([&](engine::LogLevel, const std::string& l) { lines.push_back(l); });
    auto level = tree().registry().instance("scenes/guanqia/Guanqia_911");
    auto other = tree().registry().instance("scenes/guanqia/Guanqia_912");
    auto none = tree().registry().instance("scenes/guanqia/Guanqia_913");
    // The sink writes to a local list by reference, so the old one is put back before an ASSERT
    // can leave the test early.
    engine::set_log_sink(previous);

    auto* driver = dynamic_cast<game::Guanqia_1*>(level.get());
    ASSERT_NE(driver, nullptr);
    // The id comes from the map's content, a copy of the fixture, and not from the 911 in its file
    // name.
    EXPECT_EQ(driver->id, 901);
    EXPECT_EQ(driver->first_shiye, 1);
    EXPECT_EQ(driver->start_fangxiang, 3);
    EXPECT_DOUBLE_EQ(driver->timer_move_s, 1.5);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(none, nullptr);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("scenes/guanqia/Guanqia_912.tmj") != std::string::npos &&
               l.find("Guanqia_1") != std::string::npos;
    }));

    tree().set_current_scene(std::move(level), "scenes/guanqia/Guanqia_911");
    // The cell count is checked only now, since the level does its start-up work on entering the
    // tree.
    EXPECT_EQ(driver->total_gezi, 29);
    EXPECT_EQ(driver->tilemap->get_cell(3, 4), 11);
    EXPECT_NE(driver->player.get(), nullptr);
    EXPECT_FALSE(driver->tilemap->visible());
}

}  // namespace
}  // namespace level_test
