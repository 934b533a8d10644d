// Shared set-up of the level driver tests: a tree with the state singletons and the
// real driver and player kinds, the fixture maps under tests/fixtures/maps/level,
// stand-ins for the floor pieces, the HUD and the story scenes that later issues
// build, and a list of what they saw, in order.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/io/text_form.h"
#include "engine/tiled/tiled_loader.h"
#include "engine/tilemap/tile_map.h"
#include "game/combat/skill_gongjian_jian.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/state_singletons.h"

namespace level_test {

namespace fs = std::filesystem;
using Events = std::vector<std::string>;

inline fs::path source_root() {
    return fs::path(JIYI_SOURCE_DIR);
}

// A built floor piece or door as the driver sees one: the members it sets by name.
class TestPiece : public engine::Node2D {
public:
    // The scene path doubles as the piece's identity: ready() logs it and pieces() filters by it.
    // The events pointer is borrowed and may be null.
    TestPiece(std::string scene, Events* events)
        : Node2D("piece"), scene(std::move(scene)), events(events) {
        // Takes a tile code and keeps the direction as an offset from 14, so code 14 gives 0 and
        // code 17 gives 3. The flag tells a call from a direct write to the fangxiang property.
        add_method("choose_fangxiang", [this](const engine::Array& a) {
            fangxiang = static_cast<int>(a.at(0).as_int()) - 14;
            chose_fangxiang = true;
        });
    }
    std::string kind() const override { return "TestPiece"; }
    // The event is logged on entering the tree, not on construction, so the list shows the order
    // in which pieces were really placed.
    void ready() override {
        if (events) events->push_back(scene);
        add_to_group("test_piece");
    }
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("chushi", &chushi);
        list.add("end_position", &end_position);
        list.add("pianyi_position", &pianyi_position);
        list.add("red_blue", &red_blue);
        list.add("id", &id);
        list.add("texture", &texture);
        list.add("texture_duqu", &texture_duqu);
        list.add("fangxiang", &fangxiang);
        list.add("chaoxiang", &chaoxiang);
    }
    std::string scene;
    Events* events;
    // The odd starting values here and below are ones a test can recognise as never written by the
    // driver.
    int chushi = -7;
    engine::Vec2 end_position{-1, -1};
    engine::Vec2 pianyi_position;
    int red_blue = -1;
    int id = -1;
    std::string texture;
    bool texture_duqu = false;
    int fangxiang = -1;
    int chaoxiang = -1;
    bool chose_fangxiang = false;
};

// A floating stone records itself under a key of its own as it starts.
class TestStone : public TestPiece {
public:
    using TestPiece::TestPiece;
    // The base runs first, so the stone is logged and grouped like other pieces before it touches
    // the level's record.
    void ready() override {
        TestPiece::ready();
        // The counter lasts for the whole process, across levels and tests. Keys never repeat, but
        // a test must not expect a certain number in them.
        static int next = 0;
        if (auto* level = game::Guanqia_1::running(*tree()))
            level->fushi_dictionary.set(engine::Value("stone#" + std::to_string(++next)),
                                        engine::Value(position));
    }
};

// The HUD as far as the level start uses it.
class StubMainUi : public engine::Node {
public:
    // The parameter hides the member of the same name, so the lambdas, which capture only this,
    // reach the list through this->events.
    explicit StubMainUi(Events* events) : Node("MainUi"), events(events) {
        add_method("_choose_keys_area", [this](const engine::Array& a) {
            this->events->push_back("_choose_keys_area " + engine::to_text(a.at(0)));
        });
        add_method("_update_ui_value",
                   [this](const engine::Array&) { this->events->push_back("_update_ui_value"); });
        anim = add_new_child<engine::AnimationPlayer>("animation");
        // A real animation of 0.2 seconds, so code that plays it by name has something that runs
        // and ends.
        anim->add_animation("ui_xiaoshi", 0.2);
    }
    void bind_properties(engine::PropertyList& list) override {
        Node::bind_properties(list);
        // Writing the total is logged with its value, as in "total_gezi 29"; reading it leaves no
        // event.
        list.add(
            "total_gezi", [this] { return engine::Value(total_gezi); },
            [this](const engine::Value& v) {
                total_gezi = static_cast<int>(v.as_int());
                events->push_back("total_gezi " + std::to_string(total_gezi));
                return true;
            });
        // The other way round from total_gezi: here the read is logged and the write is silent, so
        // a test can see when the switch was consulted.
        list.add(
            "onoff_smallmap",
            [this] {
                events->push_back("onoff_smallmap");
                return engine::Value(onoff_smallmap);
            },
            [this](const engine::Value& v) {
                onoff_smallmap = v.as_bool();
                return true;
            });
    }
    Events* events;
    int total_gezi = 0;
    bool onoff_smallmap = true;
    // Owned by this node as its child; the pointer is only a shortcut.
    engine::AnimationPlayer* anim = nullptr;
};

// Any object a group walk reaches: records calls, takes any property.
class Probe : public engine::Node2D {
public:
    Probe(std::string name, Events* events) : Node2D(std::move(name)), events(events) {}
    std::string kind() const override { return "Probe"; }
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        // The names are string literals, which live as long as the program, so the accessors can
        // safely keep the bare pointer after the loop ends.
        for (const char* p : {"chushi", "kaiqi", "jindu", "screen_id", "id", "map_id", "red_blue",
                              "fangxiang", "donghua_start", "trun_off", "special_chuxian"})
            list.add(
                p,
                [this, p] {
                    // A property nobody has set reads as 0 here, while get() below returns an
                    // empty Value, which lets a test tell unset from a written 0.
                    auto it = values.find(p);
                    return it ? *it : engine::Value(0);
                },
                [this, p](const engine::Value& v) {
                    values.set(engine::Value(p), v);
                    // Logged as name.property=value after the value is stored; a probe without a
                    // list stores it silently.
                    if (events) events->push_back(name() + "." + p + "=" + engine::to_text(v));
                    return true;
                });
        // Bound to a plain field, so changes to it are neither logged nor visible through get().
        list.add("monitoring", &monitoring);
    }
    engine::Value get(const char* p) const {
        auto it = values.find(engine::Value(p));
        return it ? *it : engine::Value();
    }
    Events* events;
    engine::Dict values;
    bool monitoring = true;
};

class LevelTest : public ::testing::Test {
protected:
    static constexpr const char* kLevelPath = "scenes/guanqia/Guanqia_901";
    static constexpr const char* kFixture = "tests/fixtures/maps/level/level_cells.tmj";

    void SetUp() override {
        engine::reset_log_once();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id make the folder unique, so tests running side by side do
        // not share user data.
        root_ = fs::temp_directory_path() / (std::string("jiyi_level_") + info->test_suite_name() +
                                             "_" + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "user");
        // Two roots are needed: the state singletons read from data, while the fixture map's path
        // starts at the source root. Both write to the same temporary user folder.
        state_files_ = std::make_unique<engine::Files>(source_root() / "data", root_ / "user");
        map_files_ = std::make_unique<engine::Files>(source_root(), root_ / "user");
        tiled_ = std::make_unique<engine::TiledLoader>(*map_files_);
        start();
    }
    void TearDown() override {
        // The tree goes first, while the loader, files and event list that its scenes and nodes
        // point to still exist.
        tree_.reset();
        fs::remove_all(root_);
        engine::reset_log_once();
    }

    // A fresh run: singletons, kinds, stand-ins; the record is handed out.
    void start() {
        // The old tree is torn down before the new one is built. Calling start() again in a test
        // keeps the user folder and the events gathered so far, so counts run on across both runs.
        tree_.reset();
        tree_ = std::make_unique<engine::SceneTree>();
        auto& reg = tree_->registry();
        game::register_player_kinds(*tree_);
        game::register_bow(tree_->registry());
        game::register_level_driver_kinds(*tree_);
        // The factory reaches the loader through the fixture, and each instance of the path loads
        // the fixture map anew.
        reg.register_scene(kLevelPath,
                           [this] { return tiled_->load(tree_->registry(), kFixture); });
        for (const char* path : {game::Guanqia_1::ground_normal, game::Guanqia_1::ground_danxiang,
                                 game::Guanqia_1::ground_duchi, game::Guanqia_1::ground_ice,
                                 game::Guanqia_1::ground_redblue, game::Guanqia_1::chushi_1,
                                 game::Guanqia_1::door_white}) {
            // Copied into a string of its own, because the factory runs long after this loop has
            // ended.
            std::string p = path;
            reg.register_scene(p, [this, p] { return std::make_unique<TestPiece>(p, &events); });
        }
        reg.register_scene(game::Guanqia_1::ground_move, [this] {
            return std::make_unique<TestStone>(game::Guanqia_1::ground_move, &events);
        });
        // Story 1 (the fixture's first_shiye) and story 5.
        for (const char* path : {"storygroup/screens/movie_start", "storygroup/screens/movie_1"}) {
            std::string p = path;
            reg.register_scene(p, [this, p] {
                auto n = std::make_unique<Probe>("story", &events);
                n->add_to_group("test_story");
                // Logged when the scene is instanced, so it comes before anything the story node
                // does in the tree.
                events.push_back("story " + p);
                return n;
            });
        }
        game::install_state_singletons(*tree_, *state_files_);
        // SetUp has already called start() by the time a test body runs, so a test that wants no
        // HUD clears the flag and calls start() again.
        if (with_hud_)
            main_ui_ = static_cast<StubMainUi*>(
                tree_->add_singleton(std::make_unique<StubMainUi>(&events)));
        tree_->advance_frames(1);
    }

    // The level scene as loaded, before it enters the tree; `prepare` may add
    // placed objects to it.
    game::Guanqia_1* enter(const std::function<void(game::Guanqia_1&)>& prepare = {}) {
        auto scene = tree_->registry().instance(kLevelPath);
        auto* level = dynamic_cast<game::Guanqia_1*>(scene.get());
        EXPECT_NE(level, nullptr);
        if (!level) return nullptr;
        // Runs while the level is still outside the tree, so objects added here are present when
        // the driver starts.
        if (prepare) prepare(*level);
        // The tree takes ownership; the returned pointer is valid only while this scene stays
        // alive.
        tree_->set_current_scene(std::move(scene), kLevelPath);
        return level;
    }
    // Adds a probe to an object layer of a level not yet in the tree.
    static Probe* place(game::Guanqia_1& level, const std::string& group, const std::string& name,
                        engine::Vec2 position, Events* events = nullptr) {
        auto* holder = level.find_child("jiguan_sort", false);
        // With the default null list the probe still stores its properties but adds nothing to the
        // events.
        auto* p = holder->add_new_child<Probe>(name, events);
        p->position = position;
        p->add_to_group(group);
        return p;
    }

    engine::SceneTree& tree() { return *tree_; }
    game::PlayerShuju& ps() { return *tree_->singleton_as<game::PlayerShuju>("PlayerShuju"); }
    game::JsonShuju& js() { return *tree_->singleton_as<game::JsonShuju>("JsonShuju"); }
    game::Json* record(int id = 901) { return game::find_level_record(*tree_, id); }

    std::vector<TestPiece*> pieces(const std::string& scene) {
        std::vector<TestPiece*> out;
        for (engine::Node* n : tree_->get_nodes_in_group("test_piece")) {
            auto* p = dynamic_cast<TestPiece*>(n);
            // Pieces already marked for deletion may still be in the group, so they are left out
            // and only standing ones are counted.
            if (p && p->scene == scene && !p->is_queued_for_deletion()) out.push_back(p);
        }
        return out;
    }
    // Compares the whole text, unlike index_of, which takes a prefix: count("total_gezi") misses
    // "total_gezi 29", but index_of("total_gezi") finds it.
    int count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }
    std::ptrdiff_t index_of(const std::string& prefix) const {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].rfind(prefix, 0) == 0) return static_cast<std::ptrdiff_t>(i);
        // No match gives -1, which is less than any real index, so check for it before comparing
        // the order of two events.
        return -1;
    }

    Events events;
    bool with_hud_ = true;
    StubMainUi* main_ui_ = nullptr;
    fs::path root_;
    std::unique_ptr<engine::Files> state_files_;
    std::unique_ptr<engine::Files> map_files_;
    std::unique_ptr<engine::TiledLoader> tiled_;
    // Declared last and so destroyed first, which keeps the members above alive for it even
    // without TearDown.
    std::unique_ptr<engine::SceneTree> tree_;
};

}  // namespace level_test
