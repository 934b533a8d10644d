// UI_tianfu_kapai: one card of the handbook's grid. Locked, owned (level 0,
// drawn half transparent), learned, or full (MAX instead of the level text).
// Started by: UI_tianfu, which places all 24. Writes nothing; a press asks the
// page to open the card (`open_requested`).
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/button.h"

namespace engine {
class Label;
class ProgressBar;
}  // namespace engine

namespace game::handbook {
class kapai_art;
}

namespace game {

class UI_tianfu_kapai : public engine::Button {
public:
    static constexpr const char* bg_weijiesuo = "sprite/ui/ui_tianfu/kapai_weijiesuo.png";
    static constexpr const char* bg_xiyou = "sprite/ui/ui_tianfu/kapai_xiyou.png";
    static constexpr const char* colour_owned = "#7fffffff";
    static constexpr const char* colour_learned = "#ffffff";
    static constexpr double width_px = 90, height_px = 146;

    explicit UI_tianfu_kapai(int id);
    std::string kind() const override { return "UI_tianfu_kapai"; }
    void bind_properties(engine::PropertyList& list) override;

    int id;
    // Level of the card when last refreshed; -1 locked.
    int lv = -1;
    std::string background;  // the game's backing picture for the state

    // Refreshes the look from own_tianfu and the card table.
    void _choose_info();
    bool locked() const { return lv < 0; }

    engine::Signal<int> open_requested;

    handbook::kapai_art* icon_art = nullptr;
    engine::Label* text_name = nullptr;
    engine::Label* text_lv = nullptr;
    engine::Label* obj_max = nullptr;
    engine::ProgressBar* progress_lv = nullptr;

    void draw_control(engine::Canvas& canvas) const override;
};

}  // namespace game
