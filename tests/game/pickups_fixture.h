// Shared set-up of the save point, chest and pick-up tests: the level driver
// fixture (state singletons, driver, player, the level at scenes/guanqia/Guanqia_901)
// with the fixture level tests/fixtures/maps/pickups/pickups.tmj (9 x 9 floor,
// player on (4, 4) facing UP), the real HUD, the pick-up kinds, stand-ins that
// record the overlays the objects open, and the player's step and bump.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "game/level/main_ui.h"
#include "game/objects/pickups/jiguan_baoxiang.h"
#include "game/objects/pickups/jiguan_save.h"
#include "game/objects/pickups/pickups_common.h"
#include "game/objects/pickups/register_pickups.h"
#include "game/objects/pickups/screen_item.h"
#include "game/state/ArchiveShuju.h"
#include "tests/game/level_test_fixture.h"
#include "tests/game/player_fixture.h"
#include "tests/game/state_fixture.h"

namespace pickups_test {

namespace fs = std::filesystem;
using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Player;
using player_test::FakeObject;

class PickupsTest : public level_test::LevelTest {
protected:
    static constexpr const char* kMap = "tests/fixtures/maps/pickups/pickups.tmj";
    static constexpr const char* kPlaced = "tests/fixtures/maps/pickups/pickups_placed.tmj";

    PickupsTest() { with_hud_ = false; }  // the real HUD, installed by start()

    // A fresh run on `map`; `stand_ins` are the overlay scenes that exist in it.
    void start(const std::set<std::string>& stand_ins = {}, const std::string& map = kMap) {
        engine::reset_log_once();  // each run names its faults again
        LevelTest::start();
        made_.clear();
        auto& reg = tree_->registry();
        game::register_pickups_kinds(reg, tiled_.get());
        reg.register_scene(kLevelPath,
                           [this, map] { return tiled_->load(tree_->registry(), map); });
        for (const std::string& path : stand_ins)
            reg.register_scene(path, [this, path] {
                auto n = std::make_unique<FakeObject>("stand_in", stand_in_values(),
                                                      std::vector<std::string>{}, false);
                made_[path].push_back(engine::NodeRef<FakeObject>(n.get()));
                return n;
            });
        hud_ = game::install_main_ui(*tree_);
        tree_->advance_frames(1);
    }

    // Enters the level; `prepare` adds objects before it starts. Past the start-up
    // frames of the player and the objects.
    game::Guanqia_1* enter_level(const std::function<void(game::Guanqia_1&)>& prepare = {}) {
        if (!enter(prepare)) return nullptr;
        tree_->advance_frames(3);
        return level();
    }

    template <class T>
    static T* put(game::Guanqia_1& lv, Cell c, const std::string& name) {
        auto* obj = lv.find_child("jiguan_sort", false)->add_new_child<T>();
        obj->set_name(name);
        obj->position = lv.cell_centre(c);
        return obj;
    }

    game::Guanqia_1* level() { return game::Guanqia_1::running(*tree_); }
    Player* player() { return level() ? level()->player.get() : nullptr; }
    game::ArchiveShuju& ar() { return *tree_->singleton_as<game::ArchiveShuju>("ArchiveShuju"); }
    int made(const std::string& path) { return static_cast<int>(made_[path].size()); }
    FakeObject* last(const std::string& path) {
        auto& v = made_[path];
        return v.empty() ? nullptr : v.back().get();
    }
    int item_count(const std::string& key) {
        const game::Json& d = *ps().save_item_dictionary;
        return d.contains(key) && d[key].is_number() ? static_cast<int>(d[key].get<double>()) : 0;
    }
    fs::path save_path() const { return root_ / "user" / game::JsonShuju::save_file; }

    // Whole frames until `done` holds; false when it never did.
    bool run_until(const std::function<bool()>& done, double max_s = 5.0) {
        for (int frame = 0; frame < static_cast<int>(max_s * 60) && !done(); ++frame)
            tree_->advance_frames(1);
        return done();
    }
    void run_s(double s) { tree_->advance_frames(static_cast<int>(s * 60)); }
    // One step in `action`, to its end.
    bool step(const char* action) {
        tree_->input().action_press(action, 7);
        const bool began = run_until([&] { return player()->ismoving; }, 1.0);
        tree_->input().action_release(action, 7);
        return began && run_until([&] { return !player()->ismoving; }, 2.0);
    }
    // Holds `action` for two frames: a bump when an object stands there.
    void bump(const char* action) {
        tree_->input().action_press(action, 7);
        tree_->advance_frames(2);
        tree_->input().action_release(action, 7);
        tree_->advance_frames(1);
    }

    state_test::LogCapture log;
    game::MainUi* hud_ = nullptr;

private:
    // What the objects set on the overlays they open.
    static std::map<std::string, Value> stand_in_values() {
        std::map<std::string, Value> v;
        for (const char* p : {"huoqu_id", "id", "type", "dialog_xuanxiang", "dialog_id",
                              "auto_play", "xuanxiang_btn", "layer"})
            v[p] = Value(-1);
        return v;
    }
    std::map<std::string, std::vector<engine::NodeRef<FakeObject>>> made_;
};

}  // namespace pickups_test
