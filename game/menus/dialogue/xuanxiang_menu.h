// xuanxiang_menu: what the two menus that end a dialogue line share: the option
// panel `Xxiang_1` and the leave option in one column above the dialogue box,
// the opening animation "chuxian" that gates the presses, one choice only, and
// cancel (ui_cancel) as the leave option. Built by UI_duihua_xx and
// UI_duihua_xuanxiang; writes nothing of its own.
//
// What a caller must know:
// - `id` is set before the menu enters the scene; at start-up the subclass
//   sets its panel for it, the first shown option takes the focus and
//   "chuxian" plays; presses count only once it has ended (`caozuo`).
// - take_choice() is true once: the first accepted choice clears `caozuo`.
#pragma once

#include <functional>
#include <string>

#include "engine/render/canvas_layer.h"

namespace engine {
class AnimationPlayer;
class Button;
class Control;
class Panel;
class VBoxContainer;
}  // namespace engine

namespace game {

class xuanxiang_menu : public engine::CanvasLayer {
public:
    int id = 0;
    bool caozuo = false;

    engine::Control* menu_root = nullptr;
    engine::Panel* menu_panel = nullptr;
    engine::VBoxContainer* menu_list = nullptr;
    engine::VBoxContainer* Xxiang_1 = nullptr;  // the option panel
    engine::Button* btn_likai = nullptr;        // leave, never hidden
    engine::AnimationPlayer* animation = nullptr;

    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

    virtual void _on_btn_likai_pressed() = 0;

protected:
    explicit xuanxiang_menu(const std::string& name);
    engine::Button* add_option(const std::string& name, const std::string& text);
    // Shows the panel and options for `id`.
    virtual void set_up_for_id() = 0;
    // True for the first choice after the opening; false for every other press.
    bool take_choice();
    // Opens `path` (added to the running scene, or to the HUD) and returns it;
    // null when the scene is missing (logged), so the caller can give back.
    engine::Node* open_screen(const std::string& path, bool into_hud,
                              const std::function<void(engine::Node&)>& set = {});
};

}  // namespace game
