// suit_tag: a tab of the suit book, labelled with the name of suit quest_type + 1;
// the chosen tab shows its highlight and a cyan label. Pressed while not the
// chosen one it plays the tab sound and emits from_id.
// Started by: UI_suit_booktotal (its nodes, in group "suit_btn_biaoti").
// Writes: nothing but its own look.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/button.h"

namespace engine {
class Label;
class Panel;
}  // namespace engine

namespace game {

class suit_tag : public engine::Button {
public:
    static constexpr const char* group = "suit_btn_biaoti";
    static constexpr const char* sound_tab = "audio/UI/fenyebiaoqian.mp3";
    static constexpr const char* colour_chosen = "#00e1ff";
    static constexpr const char* colour_plain = "#ffffff";

    explicit suit_tag(int quest_type);
    std::string kind() const override { return "suit_tag"; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    int quest_type = 0;
    bool now_choose = false;
    bool choose() const { return choose_; }
    void set_choose(bool v);  // refreshes the look
    void refresh_look();

    engine::Signal<int> from_id;

    engine::Panel* highlight = nullptr;
    engine::Label* label = nullptr;

private:
    void _on_pressed();
    bool choose_ = false;
};

}  // namespace game
