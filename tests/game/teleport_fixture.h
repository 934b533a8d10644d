// Shared set-up of the teleport tests, on the player tests' set-up: the real state
// singletons, level driver, player and teleport kinds, the teleport fixture levels
// (tests/fixtures/maps/teleport) served under level paths so that the real scene
// change moves between them, and stand-ins for the overlays and the story the
// objects open (the altar confirmation, the tree-spirit equip screen, the notice,
// story 43), each counted with what it was given.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tiled/tiled_loader.h"
#include "game/level/level_record.h"
#include "game/objects/teleport/chuansong.h"
#include "game/objects/teleport/chuansong_jitan.h"
#include "game/objects/teleport/register_teleport.h"
#include "game/objects/teleport/skill_jitan.h"
#include "game/objects/teleport/yindao_heitu.h"
#include "game/state/Quest.h"
#include "game/state/UiLoading.h"
#include "player_fixture.h"

namespace teleport_test {

using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Player;
using player_test::FakeObject;

inline constexpr const char* road = "scenes/guanqia/Guanqia_9501";
inline constexpr const char* camp = "scenes/guanqia/Guanqia_9502";
inline constexpr const char* stage = "scenes/guanqia/Guanqia_2001";
inline constexpr const char* hub = "scenes/guanqia/Guanqia_10004";
inline constexpr const char* story_43 = "storygroup/screens/yindao_hasdialog";

// Where an object on cell c stands (level pixels).
inline Vec2 centre(Cell c) {
    return {85.0 * (c.x - c.y), 42.5 * (c.x + c.y + 1)};
}

class TeleportTest : public player_test::PlayerLevelTest {
protected:
    void SetUp() override {
        engine::reset_log_once();
        PlayerLevelTest::SetUp();
        tiled_ = std::make_unique<engine::TiledLoader>(*repo_files_);
        for (const char* k : {game::chuansong::kind_name, game::chuansong_jitan::kind_name,
                              game::skill_jitan::kind_name, game::yindao_heitu::kind_name})
            tiled_->add_grid_kind(k);
    }
    void TearDown() override {
        PlayerLevelTest::TearDown();
        engine::reset_log_once();
    }

    // A fresh run (the save file in the user folder, if any, is read: the levels
    // are served first, so a save in one of them is a save to continue).
    // `overlays` false leaves the confirmation, the equip screen and story 43 unbuilt.
    void start_run(bool overlays = true) {
        tree_.reset();
        counters_.clear();
        tree_ = std::make_unique<engine::SceneTree>();
        auto& reg = tree_->registry();
        const std::map<std::string, std::string> maps = {
            {road, "teleport_road.tmj"},
            {camp, "teleport_camp.tmj"},
            {stage, "teleport_stage.tmj"},
            {hub, "teleport_camp.tmj"},
            {"scenes/guanqia/Guanqia_5", "teleport_camp.tmj"},
        };
        for (const auto& [path, file] : maps) {
            const std::string f = "tests/fixtures/maps/teleport/" + file;
            reg.register_scene(path, [this, f] { return tiled_->load(tree_->registry(), f); });
        }
        std::vector<std::string> stand_ins = {Player::ui_tishi_scene};
        if (overlays) {
            stand_ins.push_back(game::chuansong_jitan::ui_jitan_queren);
            stand_ins.push_back(game::skill_jitan::ui_shuling_equip);
            stand_ins.push_back(story_43);
        }
        for (const std::string& path : stand_ins) {
            player_test::SceneCounter* c = &counters_[path];
            reg.register_scene(path, [c] {
                auto n = std::make_unique<FakeObject>(
                    "stand_in",
                    std::map<std::string, Value>{{"screen_id", Value(0)},
                                                 {"change_zuobiao", Value(Vec2{})},
                                                 {"complete", Value(false)},
                                                 {"ui_state", Value(0)},
                                                 {"zuobiao", Value(Vec2{})},
                                                 {"path", Value(std::string())},
                                                 {"tishi_type", Value(-1)},
                                                 {"story_id", Value(0)},
                                                 {"jindu", Value(0)}},
                    std::vector<std::string>{}, false);
                ++c->made;
                c->last.push_back(n.get());
                return n;
            });
        }
        game::install_state_singletons(*tree_, *data_files_);
        game::register_level_driver_kinds(*tree_);
        game::register_player_kinds(*tree_);
        game::register_bow(tree_->registry());
        game::register_teleport_kinds(reg);
        tree_->advance_frames(1);  // the save record is handed out
    }

    // Enters a level directly (as a run started in it would), past the start-up
    // frames. `prepare` may change the scene before it enters the tree.
    void enter(const std::string& path, Vec2 at = {0, 0},
               const std::function<void(engine::Node&)>& prepare = {}) {
        ps().start_zuobiao = at;
        auto scene = tree_->registry().instance(path);
        ASSERT_NE(scene, nullptr) << path;
        if (prepare) prepare(*scene);
        tree_->set_current_scene(std::move(scene), path);
        tree_->advance_frames(2);
        ASSERT_NE(level(), nullptr);
        ASSERT_NE(player(), nullptr);
    }

    game::JsonShuju& js() { return *tree_->singleton_as<game::JsonShuju>("JsonShuju"); }
    game::Quest& quest() { return *tree_->singleton_as<game::Quest>("Quest"); }
    game::UiLoading& loading() { return *tree_->singleton_as<game::UiLoading>("UiLoading"); }
    // The last stand-in made for `path` (still alive), or null.
    FakeObject* last(const std::string& path) {
        auto& made = counters_[path].last;
        return made.empty() ? nullptr : static_cast<FakeObject*>(made.back());
    }

    template <class T>
    T* find(const std::string& name) {
        engine::Node* n = level() ? level()->find_child(name) : nullptr;
        return n && !n->is_queued_for_deletion() ? dynamic_cast<T*>(n) : nullptr;
    }
    game::chuansong* point(const std::string& name) { return find<game::chuansong>(name); }

    // Holds `action` until the running scene is `path` and the change has ended.
    bool walk_until_in(const char* action, const std::string& path) {
        press(action);
        const bool changed = run_until([&] { return tree_->current_scene_path() == path; }, 8.0);
        release_all();
        return changed && run_until([&] { return !loading().is_changing(); });
    }
    // Bumps the object ahead: a press until the dispatch has run.
    void bump(const char* action) {
        press(action);
        tree_->advance_frames(1);
        release_all();
        tree_->advance_frames(1);
    }

    // A field of the level record of `id` as stored ("" when absent).
    std::string record_text(int id, const char* field) {
        game::Json* rec = game::find_level_record(*tree_, id);
        if (!rec || !rec->contains(field)) return "";
        const game::Json& v = (*rec)[field];
        return v.is_string() ? v.get<std::string>() : v.dump();
    }

    std::unique_ptr<engine::TiledLoader> tiled_;
};

}  // namespace teleport_test
