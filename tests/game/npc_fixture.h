// Shared set-up of the NPC tests: the level test fixture with the NPC kinds, the
// camp level (tests/fixtures/maps/npc/npc_camp.tmj, level 951) served by scene
// path, the player walked by held directions, and stand-ins for the scenes the
// NPCs open that later issues build (dialogue box, quest card, notice, stories).
//
// The camp: the player starts on (4, 4) facing UP; the hunter (npc 1) stands on
// (4, 2), the rabbit girl (npc 2) on (3, 2), the ghost (npc 3) on (4, 6), the
// mouse on (2, 4) and npc_yeyu on (6, 4).
// The elf's level (npc_path.tmj, level 952): the player starts on (4, 6) facing UP;
// the path elf's path runs from (1, 2) to (5, 2) over plate cells 11, with plate
// cells 15 on (7, 2) and 12 on (7, 6), and timed pieces of plates 11 and 15.
#pragma once

#include <map>
#include <set>

#include "game/level/Ground/Ground_caita_time.h"
#include "game/objects/npc/npc.h"
#include "game/objects/npc/npc_gongneng.h"
#include "game/objects/npc/npc_smalllaoshu.h"
#include "game/objects/npc/path_jingling1.h"
#include "game/objects/npc/register_npc.h"
#include "game/objects/npc/stroy_duihua.h"
#include "game/state/Quest.h"
#include "support/log_capture.h"
#include "tests/game/level_test_fixture.h"

namespace npc_test {

using engine::Cell;
using engine::Value;
using engine::Vec2;
using level_test::Events;

// A stand-in overlay: takes the members it is given by name and keeps them.
// close() does what the real dialogue box does when its closing animation ends:
// raises its parent's `jindu` by one and frees itself.
class Overlay : public engine::Node2D {
public:
    Overlay(std::string scene, std::vector<std::string> members)
        : Node2D("overlay"), scene(std::move(scene)), members_(std::move(members)) {
        add_to_group("test_overlay");
    }
    std::string kind() const override { return "Overlay"; }
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        for (const std::string& m : members_)
            list.add(
                m,
                [this, m] {
                    auto it = values.find(m);
                    return it == values.end() ? Value(0) : it->second;
                },
                [this, m](const Value& v) {
                    values[m] = v;
                    return true;
                });
    }
    int get(const std::string& m) const {
        auto it = values.find(m);
        return it == values.end() ? 0 : static_cast<int>(it->second.as_int());
    }
    void close() {
        if (engine::Node* p = parent()) {
            auto j = p->get_property("jindu");
            p->set_property("jindu", Value((j ? j->as_int() : 0) + 1));
        }
        queue_free();
    }

    std::string scene;
    std::map<std::string, Value> values;

private:
    std::vector<std::string> members_;
};

class NpcTest : public level_test::LevelTest {
protected:
    static constexpr const char* kCampPath = "scenes/guanqia/Guanqia_951";
    static constexpr const char* kCampMap = "tests/fixtures/maps/npc/npc_camp.tmj";
    static constexpr int kCamp = 951;
    static constexpr const char* kPathPath = "scenes/guanqia/Guanqia_952";
    static constexpr const char* kPathMap = "tests/fixtures/maps/npc/npc_path.tmj";
    static constexpr const char* kBox = "scenes/UI/UI_duihua";
    static constexpr const char* kCard = "scenes/UI/xiaogongneng/UI_quest_small";
    static constexpr const char* kNotice = "scenes/UI/UI_tishi";

    void SetUp() override {
        LevelTest::SetUp();
        add_npc_kinds();
    }

    // A fresh run (the record is lost) with the NPC kinds and the stand-ins of
    // `provided` scene paths.
    void restart(std::set<std::string> provided) {
        provided_ = std::move(provided);
        start();
        add_npc_kinds();
    }
    void add_npc_kinds() {
        auto& reg = tree().registry();
        game::register_npc_kinds(reg);
        game::add_npc_grid_kinds(*tiled_);
        reg.register_kind(game::Ground_caita_time::kind_name,
                          [] { return std::make_unique<game::Ground_caita_time>(); });
        for (auto [path, map] : {std::pair{kCampPath, kCampMap}, std::pair{kPathPath, kPathMap}}) {
            std::string m = map;
            reg.register_scene(path, [this, m] { return tiled_->load(tree().registry(), m); });
        }
        const std::map<std::string, std::vector<std::string>> overlays = {
            {kBox,
             {"dialog_id", "auto_play", "auto_queue", "dialog_xuanxiang", "xuanxiang_btn",
              "choose_xuanxiang", "z_index"}},
            {kCard, {"id", "complete", "award_teshu_story"}},
            {kNotice, {"tishi_type"}},
            {"storygroup/screens/movie_2", {"npc_id", "quest_id", "jindu"}},
            {"storygroup/screens/movie_jingling_taopao", {"jindu", "story_id"}},
            {"scenes/Ground/screen_item", {"id", "diaoluo"}},
        };
        for (const auto& [path, members] : overlays) {
            if (!provided_.count(path)) continue;
            std::string p = path;
            std::vector<std::string> m = members;
            reg.register_scene(p, [p, m] { return std::make_unique<Overlay>(p, m); });
        }
    }

    // Enters the camp (`prepare` may change it before it starts) and lets the
    // player's start-up run.
    game::Guanqia_1* enter_camp(const std::function<void(game::Guanqia_1&)>& prepare = {}) {
        return enter_map(kCampPath, prepare);
    }
    game::Guanqia_1* enter_map(const char* path,
                               const std::function<void(game::Guanqia_1&)>& prepare = {}) {
        auto scene = tree().registry().instance(path);
        auto* level = dynamic_cast<game::Guanqia_1*>(scene.get());
        EXPECT_NE(level, nullptr);
        if (!level) return nullptr;
        if (prepare) prepare(*level);
        tree().set_current_scene(std::move(scene), path);
        tree().advance_frames(3);
        return level;
    }
    // Puts `obj` in place of the camp's object named `name` (same cell).
    template <class T>
    static T* swap_in(game::Guanqia_1& level, const std::string& name, std::unique_ptr<T> obj) {
        engine::Node* holder = level.find_child("jiguan_sort", false);
        auto* old = dynamic_cast<engine::Node2D*>(holder->find_child(name, false));
        obj->position = old->position;
        holder->remove_child(old);
        return static_cast<T*>(holder->add_child(std::move(obj)));
    }

    game::Guanqia_1* level() { return game::Guanqia_1::running(tree()); }
    game::Player* player() { return level() ? level()->player.get() : nullptr; }
    game::Quest& quest() { return *tree().singleton_as<game::Quest>("Quest"); }
    template <class T = engine::Node>
    T* object(const std::string& name) {
        return dynamic_cast<T*>(level()->find_child("jiguan_sort", false)->find_child(name, false));
    }
    // The NPC's entry in the running level's obj_npc_group (the record's own
    // container once the level has a record to restore from).
    game::Json npc_record(int id) {
        const game::Json& g = level()->obj_npc_group.json();
        return g.contains(std::to_string(id)) ? g[std::to_string(id)] : game::Json();
    }
    // Leaves by the way a teleport point does: the level's state is saved first.
    game::Guanqia_1* leave_and_come_back() {
        level()->save_dikuai();
        return enter_camp();
    }

    // Live stand-ins of a scene path, oldest first.
    std::vector<Overlay*> overlays(const std::string& scene) {
        std::vector<Overlay*> out;
        for (engine::Node* n : tree().get_nodes_in_group("test_overlay")) {
            auto* o = dynamic_cast<Overlay*>(n);
            if (o && o->scene == scene && !o->is_queued_for_deletion()) out.push_back(o);
        }
        return out;
    }
    Overlay* box() {
        auto all = overlays(kBox);
        return all.empty() ? nullptr : all.back();
    }
    void close_box() {
        Overlay* b = box();
        ASSERT_NE(b, nullptr);
        b->close();
        tree().advance_frames(2);
    }

    // Runs frames until `done` holds; false when it never did.
    bool run_until(const std::function<bool()>& done, double max_s = 3.0) {
        for (int i = 0; i < static_cast<int>(max_s * 60); ++i) {
            if (done()) return true;
            tree().advance_frames(1);
        }
        return done();
    }
    // Holds `action` for a few frames: a step when the way is free, a bump when
    // something stands there. Then waits for the step, if any, to end.
    void press(const char* action) {
        tree().input().action_press(action, 7);
        tree().advance_frames(3);
        tree().input().action_release(action, 7);
        run_until([&] { return !player()->ismoving; });
        tree().advance_frames(1);
    }
    Cell player_cell() { return level()->cell_of(player()->position); }
    bool idle() { return player()->state == game::Player::DAIJI && ps().caozuo; }

    std::set<std::string> provided_ = {kBox};
};

}  // namespace npc_test
