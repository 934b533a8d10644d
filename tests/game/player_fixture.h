// Shared set-up of the player tests: a tree with the real state singletons, the
// real level driver and player kinds, one of the player_*.tmj fixture levels
// loaded as the running scene, and stand-ins for the scenes the player opens
// (death screen, notice, a story) and for the objects it bumps.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_object.h"
#include "engine/physics/shape.h"
#include "engine/render/ysort.h"
#include "engine/tiled/tiled_loader.h"
#include "engine/tilemap/tile_map.h"
#include "game/level/Guanqia_1.h"
#include "game/combat/skill_gongjian_jian.h"
#include "game/level/Player.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/state_singletons.h"
#include "state_fixture.h"

namespace player_test {

namespace fs = std::filesystem;
using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Player;

// A placed object as the player meets it: an area on one cell with the given
// kind name, `type`, values by name and methods that only record their calls.
class FakeObject : public engine::Area2D {
public:
    FakeObject(std::string kind, std::map<std::string, Value> values,
               std::vector<std::string> methods = {}, bool on_ray_layer = true)
        : Area2D(kind), kind_(std::move(kind)), values(std::move(values)) {
        collision_layer = on_ray_layer ? game::player_layers::bumped : 0;
        collision_mask = 0;
        // a diamond a little inside the cell, as the level's objects have
        add_new_child<engine::CollisionShape2D>(
            "shape", engine::ConvexPolygonShape{{{0, -36}, {72, 0}, {0, 36}, {-72, 0}}});
        for (const auto& m : methods)
            add_method(m, [this, m](const engine::Array&) { calls.push_back(m); });
    }
    std::string kind() const override { return kind_; }
    void bind_properties(engine::PropertyList& list) override {
        Area2D::bind_properties(list);
        for (auto& [name, v] : values) {
            const std::string key = name;
            list.add(
                key, [this, key] { return values[key]; },
                [this, key](const Value& nv) {
                    values[key] = nv;
                    sets.push_back(key);
                    return true;
                });
        }
    }
    int get(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? 0 : static_cast<int>(it->second.as_int());
    }
    bool called(const std::string& m) const {
        for (const auto& c : calls)
            if (c == m) return true;
        return false;
    }

    std::string kind_;
    std::map<std::string, Value> values;
    std::vector<std::string> calls;
    std::vector<std::string> sets;
};

// Counts instances of a stand-in scene.
struct SceneCounter {
    int made = 0;
    std::vector<engine::Node*> last;
};

class PlayerLevelTest : public ::testing::Test {
protected:
    static constexpr const char* story_scene = "storygroup/screens/movie_start";  // story 1

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                (std::string("jiyi_player_") + info->test_suite_name() + "_" + info->name() + "_" +
                 std::to_string(::getpid()));  // two builds may run at once
        fs::remove_all(root_);
        fs::create_directories(root_ / "user");
        data_files_ = std::make_unique<engine::Files>(state_test::source_data(), root_ / "user");
        repo_files_ = std::make_unique<engine::Files>(JIYI_SOURCE_DIR, root_ / "user");
    }
    void TearDown() override {
        tree_.reset();
        fs::remove_all(root_);
    }

    // A fresh run with the fixture level `map` (under tests/fixtures/maps/level)
    // running, past the player's start-up frame.
    void start_level(const std::string& map = "player_walk.tmj") {
        tree_.reset();
        counters_.clear();
        tree_ = std::make_unique<engine::SceneTree>();
        game::install_state_singletons(*tree_, *data_files_);
        game::register_level_driver_kinds(*tree_);
        game::register_player_kinds(*tree_);
        game::register_bow(tree_->registry());
        for (const char* path : {Player::ui_dead_scene, Player::ui_tishi_scene, story_scene}) {
            SceneCounter* c = &counters_[path];
            tree_->registry().register_scene(path, [c] {
                auto n = std::make_unique<FakeObject>(
                    "stand_in", std::map<std::string, Value>{{"tishi_type", Value(-1)}},
                    std::vector<std::string>{}, false);
                ++c->made;
                c->last.push_back(n.get());
                return n;
            });
        }
        tree_->advance_frames(1);  // the save record is handed out
        engine::TiledLoader loader(*repo_files_);
        auto scene = loader.load(tree_->registry(), "tests/fixtures/maps/level/" + map);
        ASSERT_NE(scene, nullptr) << map;
        tree_->set_current_scene(std::move(scene), "scenes/guanqia/Guanqia_9xx");
        tree_->advance_frames(2);  // the player's start-up waits one idle frame
        ASSERT_NE(level(), nullptr);
        ASSERT_NE(player(), nullptr);
    }

    engine::SceneTree& tree() { return *tree_; }
    game::Guanqia_1* level() { return game::Guanqia_1::running(*tree_); }
    Player* player() { return dynamic_cast<Player*>(level()->player.get()); }
    game::PlayerShuju& ps() { return *tree_->singleton_as<game::PlayerShuju>("PlayerShuju"); }
    engine::TileMap& main_layer() { return *level()->tilemap; }
    int made(const std::string& path) { return counters_[path].made; }

    // Adds an object standing on `c` to the level's object layer.
    FakeObject* place(Cell c, std::string kind, std::map<std::string, Value> values,
                      std::vector<std::string> methods = {}, bool on_ray_layer = true) {
        auto obj = std::make_unique<FakeObject>(std::move(kind), std::move(values),
                                                std::move(methods), on_ray_layer);
        obj->position = level()->cell_centre(c);
        return static_cast<FakeObject*>(level()->jiguan_sort->add_child(std::move(obj)));
    }
    // A node in group "FOE_limao" that the world tick counts down: ticks() says
    // how many ticks have run since.
    FakeObject* add_tick_counter() {
        FakeObject* counter = place({-20, -20}, "tick_counter",
                                    {{"state", Value(4)}, {"step", Value(1000)}}, {}, false);
        counter->add_to_group("FOE_limao");
        return counter;
    }
    static int ticks(const FakeObject* counter) { return 1000 - counter->get("step"); }

    void press(const char* action) { tree_->input().action_press(action, 7); }
    void release(const char* action) { tree_->input().action_release(action, 7); }
    void release_all() { tree_->input().release_all(); }

    // Runs whole frames until `done` holds; false when it never did.
    bool run_until(const std::function<bool()>& done, double max_s = 5.0) {
        for (int i = 0; i < static_cast<int>(max_s * 60); ++i) {
            if (done()) return true;
            tree_->advance_frames(1);
        }
        return done();
    }
    // Holds `action` until a step starts, lets go and waits for the step's end.
    bool step(const char* action) {
        press(action);
        bool started = run_until([&] { return player()->ismoving; }, 1.0);
        release(action);
        return started && run_until([&] { return !player()->ismoving; }, 2.0);
    }

    fs::path root_;
    std::unique_ptr<engine::Files> data_files_;
    std::unique_ptr<engine::Files> repo_files_;
    std::unique_ptr<engine::SceneTree> tree_;
    std::map<std::string, SceneCounter> counters_;
};

}  // namespace player_test
