// Shared set-up of the dialogue tests: the state singletons over the real data
// root with a small dialog table of our own, the dialogue scenes registered, a
// running scene that owns the boxes, and presses as players make them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/menus/dialogue/UI_duihua.h"
#include "game/menus/dialogue/dialogue_look.h"
#include "game/menus/dialogue/register_dialogue.h"
#include "game/state/dialog_next.h"
#include "state_fixture.h"

namespace dialogue_test {

using engine::Value;
using game::UI_duihua;

// Lines of the tests' own dialog table:
//   1-3  a group of three (1: the player's suit portrait, 2: another speaker with
//        markup, 3: no portrait); 4-5 a group of two (4: an unknown portrait rule);
//   6    a group of one line of ten characters; 7 a group of no lines.
inline constexpr const char* kDialogTable = R"({
  "1": {"dialog": "第一句", "name": "一太", "weizhi": 1, "banshenxiang": "", "group3_count": 3},
  "2": {"dialog": "这本[color=#ffd700]猎人手册[/color]送给你", "name": "兔妹", "weizhi": 2,
        "banshenxiang": "sprite/ui/banshenxiang/tumei.png", "group3_count": 0},
  "3": {"dialog": "第三句", "name": "", "weizhi": 0, "banshenxiang": "", "group3_count": 0},
  "4": {"dialog": "第四句", "name": "花织", "weizhi": 5, "banshenxiang": "", "group3_count": 2},
  "5": {"dialog": "第五句", "name": "花织", "weizhi": 0, "banshenxiang": "", "group3_count": 0},
  "6": {"dialog": "一二三四五六七八九十", "name": "", "weizhi": 0, "banshenxiang": "",
        "group3_count": 1},
  "7": {"dialog": "", "name": "", "weizhi": 0, "banshenxiang": "", "group3_count": 0}
})";

// An owner as cutscenes and gates are: a `jindu` counter whose setter runs a step.
class TestOwner : public engine::Node2D {
public:
    TestOwner() : Node2D("owner") {}
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add(
            "jindu", [this] { return Value(jindu); },
            [this](const Value& v) {
                jindu = static_cast<int>(v.as_int());
                if (on_jindu) on_jindu(jindu);
                return true;
            });
    }
    int jindu = 0;
    std::function<void(int)> on_jindu;
};

class DialogueTest : public state_test::StateTest {
protected:
    // A run with the dialogue scenes, our dialog table and a running scene.
    void start_dialogue() {
        start();
        game::register_dialogue(tree().registry());
        tree().registry().register_scene(game::dialog_next::scene_path, [this] {
            ++clicks_;
            return std::make_unique<game::dialog_next>();
        });
        js().dialog_group_data.load_text(kDialogTable);
        tree().set_current_scene(std::make_unique<engine::Node2D>("scene"), "scenes/test");
        owner_ = static_cast<TestOwner*>(
            tree().current_scene()->add_child(std::make_unique<TestOwner>()));
    }
    game::JsonShuju& js() { return *tree().singleton_as<game::JsonShuju>("JsonShuju"); }
    game::PlayerShuju& ps() { return *tree().singleton_as<game::PlayerShuju>("PlayerShuju"); }

    // A box made as run-time owners make one: members set, then added to the owner.
    UI_duihua* open_box(int dialog_id, const std::function<void(engine::Node&)>& set = {},
                        bool auto_play = true) {
        auto box = tree().registry().instance(UI_duihua::scene_path);
        EXPECT_NE(box, nullptr);
        if (!box) return nullptr;
        box->set_property("dialog_id", Value(dialog_id));
        box->set_property("auto_play", Value(auto_play));
        if (set) set(*box);
        box_ = static_cast<UI_duihua*>(owner_->add_child(std::move(box)));
        return box_.get();
    }
    UI_duihua* box() { return box_.get(); }
    std::string line() { return box()->Text_Dialog->bbcode(); }

    bool run_until(const std::function<bool()>& done, double max_s = 5.0) {
        for (int i = 0; i < static_cast<int>(max_s * 60); ++i) {
            if (done()) return true;
            tree().advance_frames(1);
        }
        return done();
    }
    // Until the box shows a whole line and takes the next press.
    bool line_shown() {
        return run_until([&] { return box() && box()->caozuo && !box()->typing(); });
    }
    // Confirm on the focused control, as a keyboard or controller press.
    void confirm() {
        tree().input().action_press("ui_queren", 5);
        tree().advance_frames(1);
        tree().input().action_release("ui_queren", 5);
        tree().advance_frames(1);
    }
    // A left click (or a touch) at a screen point.
    void click(engine::Vec2 at) {
        engine::InputEvent down;
        down.type = engine::InputEvent::Type::PointerButton;
        down.button = 1;
        down.pressed = true;
        down.position = at;
        tree().input().push_event(down);
        tree().advance_frames(1);
        engine::InputEvent up = down;
        up.pressed = false;
        tree().input().push_event(up);
        tree().advance_frames(1);
    }

    TestOwner* owner_ = nullptr;
    engine::NodeRef<UI_duihua> box_;
    int clicks_ = 0;
};

}  // namespace dialogue_test
