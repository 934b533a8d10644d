// Shared set-up of the door tests: the player fixture's tree with the real door
// kinds, one of the tests/fixtures/maps/doors levels running, a HUD stand-in that
// counts its key-counter refreshes, a one-shot sound stand-in that logs what was
// played, and helpers to bump, walk, re-enter the level and quit and continue
// from the save file.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/tiled/tiled_loader.h"
#include "game/objects/doors/Door_white.h"
#include "game/objects/doors/Door_white_tree.h"
#include "game/objects/doors/door_jiguan.h"
#include "game/objects/doors/door_picture.h"
#include "game/objects/doors/jiguan_doorkey.h"
#include "game/objects/doors/register_doors.h"
#include "player_fixture.h"

namespace doors_test {

using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Player;

// The HUD as far as the doors use it.
class HudStandIn : public engine::Node {
public:
    HudStandIn() : Node("MainUi") {
        add_method("_update_ui_value", [this](const engine::Array&) { ++refreshed; });
        add_new_child<engine::AnimationPlayer>("animation")->add_animation("ui_xiaoshi", 0.2);
    }
    int refreshed = 0;
};

// A one-shot sound as played: its stream and volume.
struct Sound {
    std::string stream;
    double volume_db = 0;
};

// Stands in for the one-shot sound scene; every instance logs itself.
class SoundStandIn : public engine::Node {
public:
    explicit SoundStandIn(std::vector<Sound>* log) : Node("sound"), log_(log), at_(log->size()) {
        log_->emplace_back();
    }
    void bind_properties(engine::PropertyList& list) override {
        Node::bind_properties(list);
        list.add(
            "stream", [this] { return Value((*log_)[at_].stream); },
            [this](const Value& v) {
                (*log_)[at_].stream = v.as_string();
                return true;
            });
        list.add(
            "volume_db", [this] { return Value((*log_)[at_].volume_db); },
            [this](const Value& v) {
                (*log_)[at_].volume_db = v.as_real();
                return true;
            });
    }

private:
    std::vector<Sound>* log_;
    size_t at_;
};

class DoorsTest : public player_test::PlayerLevelTest {
protected:
    // A fresh run (the save file, if any, is read) with `map` running.
    void start_doors(const std::string& map) {
        map_ = map;
        tree_.reset();
        counters_.clear();
        tree_ = std::make_unique<engine::SceneTree>();
        // The fixture levels are levels of the run, so a save in one of them holds.
        for (auto [id, file] :
             {std::pair{951, "doors_key.tmj"}, std::pair{952, "doors_lever.tmj"}}) {
            std::string f = file;
            tree_->registry().register_scene(game::Guanqia_1::path_prefix + std::to_string(id),
                                             [this, f] { return load_map(f); });
        }
        game::install_state_singletons(*tree_, *data_files_);
        hud_ = static_cast<HudStandIn*>(tree_->add_singleton(std::make_unique<HudStandIn>()));
        sounds_.clear();
        tree_->registry().register_scene(
            Player::sound_scene, [this] { return std::make_unique<SoundStandIn>(&sounds_); });
        game::register_level_driver_kinds(*tree_);
        game::register_player_kinds(*tree_);
        game::register_bow(tree_->registry());
        game::register_doors_kinds(*tree_);
        for (const char* path : {Player::ui_dead_scene, Player::ui_tishi_scene, story_scene}) {
            player_test::SceneCounter* c = &counters_[path];
            tree_->registry().register_scene(path, [c] {
                auto n = std::make_unique<player_test::FakeObject>(
                    "stand_in", std::map<std::string, Value>{{"tishi_type", Value(-1)}},
                    std::vector<std::string>{}, false);
                ++c->made;
                c->last.push_back(n.get());
                return n;
            });
        }
        tree_->advance_frames(1);  // the save record is handed out
        enter_again();
    }
    // Loads the map again as the running scene (a re-entry of the level).
    std::unique_ptr<engine::Node> load_map(const std::string& file) {
        engine::TiledLoader loader(*repo_files_);
        for (const char* k : {"Door_white", "Door_white_tree", "door_jiguan", "jiguan_doorkey"})
            loader.add_grid_kind(k);
        return loader.load(tree_->registry(), "tests/fixtures/maps/doors/" + file);
    }
    void enter_again() {
        auto scene = load_map(map_);
        ASSERT_NE(scene, nullptr) << map_;
        tree_->set_current_scene(std::move(scene), "scenes/guanqia/Guanqia_95x");
        tree_->advance_frames(3);  // the player's and the lever pair's start-ups
        ASSERT_NE(level(), nullptr);
        ASSERT_NE(player(), nullptr);
    }
    // Saves as the save point does, then quits and continues into the same map.
    void save_quit_continue() {
        level()->save_dikuai();
        ASSERT_TRUE(ps().save_game(level()->id, player()->position).ok());
        start_doors(map_);
    }

    template <class T>
    T* object(const std::string& name) {
        return dynamic_cast<T*>(level()->jiguan_sort->find_child(name, false));
    }
    game::Door_white* door(const std::string& name) { return object<game::Door_white>(name); }
    int keys(const std::string& colour) {
        const auto& k = *ps().save_item_dictionary;
        return k.contains(colour) ? k[colour].get<int>() : -1;
    }
    void set_keys(const std::string& colour, int n) { (*ps().save_item_dictionary)[colour] = n; }
    int overlay_at(const engine::Node2D& n) {
        return level()->minimap_diejia->get_cell(level()->cell_of(level()->level_position(n)));
    }
    // Holds a direction for a few frames: a bump (or a step) happens, then lets go.
    void bump(const char* action) {
        press(action);
        tree_->advance_frames(2);
        release(action);
    }
    bool idle_within(double s) {
        return run_until([&] { return player()->state == Player::DAIJI; }, s);
    }
    // How often `stream` was played at `volume_db`.
    int played(const std::string& stream, double volume_db) const {
        int n = 0;
        for (const Sound& s : sounds_) n += s.stream == stream && s.volume_db == volume_db;
        return n;
    }

    std::string map_;
    HudStandIn* hud_ = nullptr;
    std::vector<Sound> sounds_;
};

}  // namespace doors_test
