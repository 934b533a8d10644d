// Shared set-up of the floor tests: a tree with the real state singletons, the
// real level driver, player and floor kinds, and one of the ground_*.tmj fixture
// levels (tests/fixtures/maps/level) running, past the player's start-up frame.
#pragma once

#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_object.h"
#include "engine/physics/shape.h"
#include "engine/render/ysort.h"
#include "engine/tiled/tiled_loader.h"
#include "engine/tilemap/tile_map.h"
#include "game/level/Ground/register_grounds.h"
#include "game/level/Guanqia_1.h"
#include "game/combat/skill_gongjian_jian.h"
#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"
#include "game/state/state_singletons.h"

namespace ground_test {

namespace fs = std::filesystem;
using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Player;

// An object on one cell as the player's ray and the world tick meet it: a kind
// name, a `type` and values by name.
class Thing : public engine::Area2D {
public:
    Thing(std::string kind, std::map<std::string, Value> values, bool on_ray_layer)
        : Area2D(kind), kind_(std::move(kind)), values(std::move(values)) {
        collision_layer = on_ray_layer ? game::player_layers::bumped : 0;
        collision_mask = 0;
        add_new_child<engine::CollisionShape2D>(
            "shape", engine::ConvexPolygonShape{{{0, -36}, {72, 0}, {0, 36}, {-72, 0}}});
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
                    return true;
                });
        }
    }
    int get(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? 0 : static_cast<int>(it->second.as_int());
    }
    std::string kind_;
    std::map<std::string, Value> values;
};

class GroundLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::reset_log_once();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                (std::string("jiyi_ground_") + info->test_suite_name() + "_" + info->name() + "_" +
                 std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "user");
        data_files_ =
            std::make_unique<engine::Files>(fs::path(JIYI_SOURCE_DIR) / "data", root_ / "user");
        repo_files_ = std::make_unique<engine::Files>(JIYI_SOURCE_DIR, root_ / "user");
    }
    void TearDown() override {
        tree_.reset();
        fs::remove_all(root_);
        engine::reset_log_once();
    }

    // A fresh run with the fixture level `map` running. `start` overrides the
    // map's player position (a cell); `prepare` may change the scene before it
    // enters the tree. Floors built at the start have risen when this returns.
    void start_level(const std::string& map, std::optional<Cell> start = {},
                     const std::function<void(game::Guanqia_1&)>& prepare = {}) {
        tree_.reset();
        tree_ = std::make_unique<engine::SceneTree>();
        game::install_state_singletons(*tree_, *data_files_);
        game::register_level_driver_kinds(*tree_);
        game::register_player_kinds(*tree_);
        game::register_bow(tree_->registry());
        game::register_grounds(tree_->registry());
        tree_->advance_frames(1);  // the save record is handed out
        engine::TiledLoader loader(*repo_files_);
        auto scene = loader.load(tree_->registry(), "tests/fixtures/maps/level/" + map);
        ASSERT_NE(scene, nullptr) << map;
        auto* lv = dynamic_cast<game::Guanqia_1*>(scene.get());
        ASSERT_NE(lv, nullptr);
        if (start)
            ps().start_zuobiao =
                Vec2{85.0 * (start->x - start->y), 42.5 * (start->x + start->y + 1)};
        if (prepare) prepare(*lv);
        tree_->set_current_scene(std::move(scene), "scenes/guanqia/Guanqia_950");
        tree_->advance_seconds(0.5);  // the player's start-up frame; rises end
        ASSERT_NE(level(), nullptr);
        ASSERT_NE(player(), nullptr);
    }

    engine::SceneTree& tree() { return *tree_; }
    game::Guanqia_1* level() { return game::Guanqia_1::running(*tree_); }
    Player* player() { return level()->player.get(); }
    game::PlayerShuju& ps() { return *tree_->singleton_as<game::PlayerShuju>("PlayerShuju"); }
    Cell player_cell() { return player()->cell(); }

    // Adds an object standing on `c` to the level's object layer.
    Thing* place(Cell c, std::string kind, std::map<std::string, Value> values,
                 bool on_ray_layer = true) {
        auto obj = std::make_unique<Thing>(std::move(kind), std::move(values), on_ray_layer);
        obj->position = level()->cell_centre(c);
        return static_cast<Thing*>(level()->jiguan_sort->add_child(std::move(obj)));
    }
    // A member of "FOE_limao" that the world tick counts down: ticks() says how
    // many ticks have run since it was added.
    Thing* add_tick_counter() {
        Thing* t =
            place({-30, -30}, "tick_counter", {{"state", Value(4)}, {"step", Value(1000)}}, false);
        t->add_to_group("FOE_limao");
        return t;
    }
    static int ticks(const Thing* counter) { return 1000 - counter->get("step"); }

    void press(const char* action) { tree_->input().action_press(action, 7); }
    void release(const char* action) { tree_->input().action_release(action, 7); }

    // Runs whole frames until `done` holds; false when it never did.
    bool run_until(const std::function<bool()>& done, double max_s = 5.0) {
        for (int i = 0; i < static_cast<int>(max_s * 60); ++i) {
            if (done()) return true;
            tree_->advance_frames(1);
        }
        return done();
    }
    // Holds `action` for one frame and lets go.
    void tap(const char* action) {
        press(action);
        tree_->advance_frames(1);
        release(action);
    }
    // Taps `action` and waits until the player is idle again (or `max_s` passes).
    bool go(const char* action, double max_s = 5.0) {
        tap(action);
        tree_->advance_frames(1);
        return run_until([&] { return player()->state == Player::DAIJI && !player()->ismoving; },
                         max_s);
    }

    fs::path root_;
    std::unique_ptr<engine::Files> data_files_;
    std::unique_ptr<engine::Files> repo_files_;
    std::unique_ptr<engine::SceneTree> tree_;
};

}  // namespace ground_test
