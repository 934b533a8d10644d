// Shared set-up of the gate, trigger, time-object and orb tests: the floor tests'
// run (real state singletons, level driver, player and floor kinds) with the gate
// kinds added, one of the tests/fixtures/maps/gates levels running, and stand-ins
// for the dialogue box and the story scenes that later issues build.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/gates/register_gates.h"
#include "game/state/JsonShuju.h"
#include "ground_fixture.h"

namespace gates_test {

namespace fs = std::filesystem;
using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Player;

// The dialogue box as its owners use it: the values set before it is added, and
// a close() that raises the parent's jindu and frees the box, as the real one does
// when its closing animation ends.
class TestDialogue : public engine::Node2D {
public:
    TestDialogue() : Node2D("UI_duihua") {}
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("dialog_id", &dialog_id);
        list.add("auto_play", &auto_play);
        list.add("auto_queue", &auto_queue);
    }
    void close() {
        engine::Node* owner = parent();
        auto j = owner->get_property("jindu");
        owner->set_property("jindu", Value((j ? j->as_int() : 0) + 1));
        queue_free();
    }
    int dialog_id = 0;
    bool auto_play = false;
    bool auto_queue = false;
};

class GatesTest : public ground_test::GroundLevelTest {
protected:
    static constexpr const char* kStory5 = "storygroup/screens/movie_1";
    static constexpr const char* kStory1 = "storygroup/screens/movie_start";
    static constexpr const char* kUiDuihua = "scenes/UI/UI_duihua";

    // A fresh run (the save file in the user folder, if any, is read) with the
    // fixture `map` running. `start` overrides the map's player cell; `before`
    // runs on the new tree before the level enters (the time-rewind mode, say).
    void start_run(const std::string& map, std::optional<Cell> start = {},
                   const std::function<void()>& before = {}) {
        tree_.reset();
        dialogues_.clear();
        stories_.clear();
        tree_ = std::make_unique<engine::SceneTree>();
        loader_ = std::make_unique<engine::TiledLoader>(*repo_files_);
        // the fixture levels under their level paths: a save naming one is usable
        for (const auto& [path, file] :
             {std::pair{"scenes/guanqia/Guanqia_960", "gates_lanes.tmj"},
              std::pair{"scenes/guanqia/Guanqia_961", "gates_orb.tmj"}}) {
            const std::string f = file;
            tree_->registry().register_scene(path, [this, f] {
                return loader_->load(tree_->registry(), "tests/fixtures/maps/gates/" + f);
            });
        }
        game::install_state_singletons(*tree_, *data_files_);
        game::register_level_driver_kinds(*tree_);
        game::register_player_kinds(*tree_);
        game::register_bow(tree_->registry());
        game::register_grounds(tree_->registry());
        game::register_gates(tree_->registry(), loader_.get());
        if (with_dialogue_)
            tree_->registry().register_scene(kUiDuihua, [this] {
                auto d = std::make_unique<TestDialogue>();
                dialogues_.push_back(d.get());
                return d;
            });
        for (const char* path : {kStory5, kStory1}) {
            const std::string p = path;
            tree_->registry().register_scene(p, [this, p] {
                stories_.push_back(p);
                return std::make_unique<engine::Node2D>("story");
            });
        }
        tree_->advance_frames(1);  // the save record is handed out
        if (before) before();
        enter(map, start);
    }
    // The level `map` (again) on the running tree, as a scene change does.
    void enter(const std::string& map, std::optional<Cell> start = {}) {
        auto scene = loader_->load(tree_->registry(), "tests/fixtures/maps/gates/" + map);
        ASSERT_NE(scene, nullptr) << map;
        if (prepare_) prepare_(*static_cast<game::Guanqia_1*>(scene.get()));
        if (start)
            ps().start_zuobiao =
                Vec2{85.0 * (start->x - start->y), 42.5 * (start->x + start->y + 1)};
        tree_->set_current_scene(std::move(scene), "scenes/guanqia/Guanqia_96x");
        tree_->advance_seconds(0.5);  // the player's start-up frame; rises end
        ASSERT_NE(level(), nullptr);
        ASSERT_NE(player(), nullptr);
    }
    // As if the game had never been saved.
    void forget_save() { fs::remove(root_ / "user" / game::JsonShuju::save_file); }

    game::JsonShuju& js() { return *tree_->singleton_as<game::JsonShuju>("JsonShuju"); }

    // The placed object named `name` in the level's object layer, as kind T.
    template <class T>
    T* object(const std::string& name) {
        if (!level() || !level()->jiguan_sort) return nullptr;
        engine::Node* n = level()->jiguan_sort->find_child(name, false);
        return n && !n->is_queued_for_deletion() ? dynamic_cast<T*>(n) : nullptr;
    }
    // Placed object `name` of a level scene not yet in the tree.
    template <class T>
    static T* placed(game::Guanqia_1& scene, const std::string& name) {
        engine::Node* layer = scene.find_child("jiguan_sort", false);
        return layer ? dynamic_cast<T*>(layer->find_child(name, false)) : nullptr;
    }

    // Taps `action` and waits until the player has stopped, idle or locked.
    bool go_until_stopped(const char* action, double max_s = 3.0) {
        tap(action);
        tree_->advance_frames(1);
        return run_until(
            [&] {
                return !player()->ismoving &&
                       (player()->state == Player::DAIJI || player()->state == Player::MOVIE);
            },
            max_s);
    }
    bool idle() { return player()->state == Player::DAIJI && !player()->ismoving; }

    bool with_dialogue_ = true;
    // Runs on each level scene loaded by enter(), before it enters the tree.
    std::function<void(game::Guanqia_1&)> prepare_;
    std::vector<TestDialogue*> dialogues_;
    std::vector<std::string> stories_;
    std::unique_ptr<engine::TiledLoader> loader_;
};

}  // namespace gates_test
