// UI_suit_booktotal: the suit book, tab 5 of the total menu: two suit tabs (suits
// 2 and 3) over the sheet of the chosen suit. The tab actions ui_tag_up and
// ui_tag_down step between them, wrapping, whenever the book exists.
// Started by: the total menu, into its page area, scene
// "scenes/UI/gongneng/UI_suit_booktotal". Writes: nothing.
#pragma once

#include <array>
#include <string>

#include "engine/ui/control.h"

namespace game {

class UI_suit_one_info;
class suit_tag;

class UI_suit_booktotal : public engine::Control {
public:
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_suit_booktotal";
    static constexpr int tab_count = 2;

    UI_suit_booktotal();
    std::string kind() const override { return "UI_suit_booktotal"; }
    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

    int id = 1;  // the tab the keys step; a pointer choice leaves it

    // Shows suit t + 1 and marks tab t chosen.
    void _on_tag_chosen(int t);

    UI_suit_one_info* sheet = nullptr;
    std::array<suit_tag*, tab_count> tags{};
};

}  // namespace game
