// UI_suit_one_info: the sheet of one suit: its picture, its six piece slots (a
// found piece shows its picture), the collection rate over six, its stats and
// its special skill. Owning pieces puts nothing on: the worn suit is the story's.
// Started by: UI_suit_booktotal (its node "UI_suit_one_info"). Writes: nothing.
#pragma once

#include <array>
#include <string>

#include "engine/ui/control.h"

namespace engine {
class Label;
}

namespace game::handbook {
class kapai_art;
}

namespace game {

class UI_suit_one_info : public engine::Control {
public:
    static constexpr int slot_count = 6;
    static constexpr double sheet_top = 68;  // under the suit page's tags

    UI_suit_one_info();
    std::string kind() const override { return "UI_suit_one_info"; }
    void bind_properties(engine::PropertyList& list) override;

    int id = 2;  // the suit shown
    // Fills the sheet for `id`.
    void _update_from_json();

    handbook::kapai_art* total_icon = nullptr;
    std::array<handbook::kapai_art*, slot_count> slots{};
    engine::Label* text_name = nullptr;
    engine::Label* text_rate = nullptr;
    engine::Label* text_hp = nullptr;
    engine::Label* text_mp = nullptr;
    engine::Label* text_atk = nullptr;
    engine::Label* text_def = nullptr;
    handbook::kapai_art* sskill1_icon = nullptr;
    engine::Label* sskill1_name = nullptr;
    engine::Label* sskill1_desc = nullptr;
};

}  // namespace game
