// Set-up of the switch and plate tests: the floor tests' level run
// (ground_fixture.h) with the switch and plate kinds registered, one of the fixture
// levels under tests/fixtures/maps/switches running, and re-entry and
// save/continue of that level.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/objects/switches/register_switches.h"
#include "game/state/JsonShuju.h"
#include "ground_fixture.h"

namespace switches_test {

using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Player;

class SwitchLevelTest : public ground_test::GroundLevelTest {
protected:
    // A fresh run (new singletons, no save file) with `map` running.
    void start_run(const std::string& map, std::optional<Cell> start = {}) {
        tree_.reset();
        tree_ = std::make_unique<engine::SceneTree>();
        loader_ = std::make_unique<engine::TiledLoader>(*repo_files_);
        // the fixture levels exist, so a save made on them can be continued
        for (int id : {960, 961})
            tree_->registry().register_scene("scenes/guanqia/Guanqia_" + std::to_string(id),
                                             [] { return std::unique_ptr<engine::Node>(); });
        game::install_state_singletons(*tree_, *data_files_);
        game::register_level_driver_kinds(*tree_);
        game::register_player_kinds(*tree_);
        game::register_bow(tree_->registry());
        game::register_grounds(tree_->registry());
        game::register_switches(tree_->registry(), *loader_);
        tree_->advance_frames(1);  // the save record is handed out
        enter(map, start);
    }

    // Enters `map` again in the same run (the level record stays, as after a
    // teleport and back). `start` overrides the map's player cell; `settle_s` is
    // how long the level then runs before the test looks.
    void enter(const std::string& map, std::optional<Cell> start = {}, double settle_s = 0.5) {
        auto scene = loader_->load(tree_->registry(), "tests/fixtures/maps/switches/" + map);
        ASSERT_NE(scene, nullptr) << map;
        ps().start_zuobiao =
            start ? Vec2{85.0 * (start->x - start->y), 42.5 * (start->x + start->y + 1)} : Vec2{};
        tree_->set_current_scene(std::move(scene), "scenes/guanqia/Guanqia_96x");
        tree_->advance_seconds(settle_s);  // start-up frames; rises end
        ASSERT_NE(level(), nullptr);
        ASSERT_NE(player(), nullptr);
    }

    // Saves as the save dialog does, then starts a new run that continues from
    // the file.
    void save_and_continue(const std::string& map, std::optional<Cell> start = {}) {
        level()->save_dikuai();
        ASSERT_TRUE(ps().save_game(level()->id, player()->position).ok());
        tree_.reset();
        start_run(map, start);
    }

    template <class T>
    T* object(const std::string& name) {
        return dynamic_cast<T*>(level()->find_child(name, true));
    }
    // The level record field, or null.
    const game::Json* record_field(const char* field) {
        game::Json* rec = game::find_level_record(*tree_, level()->id);
        if (!rec || !rec->contains(field)) return nullptr;
        return &(*rec)[field];
    }

    std::unique_ptr<engine::TiledLoader> loader_;
};

}  // namespace switches_test
