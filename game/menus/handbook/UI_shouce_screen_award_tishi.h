// UI_shouce_screen_award_tishi: the forest page of the region handbook: which of
// the region items 601 to 605 the player has found, the collection rate (over 8)
// and the three milestone rewards at 30, 60 and 100. In the award screen a new
// item lands in its slot and the milestone it crosses is paid; on the total
// menu's tab it only shows.
// Started by: UI_award_screen (its node "UI_shouce_screen_senlin") and the
// total menu's tab 6, scene "scenes/UI/gongneng/UI_screen_booktotal".
// Writes: PlayerShuju (save_item_dictionary, jiesuo_screen, own_tianfu,
// money_tianfu), ArchiveShuju (tianfu_value_total), the HUD's award counter,
// the award screen's caozuo.
//
// What a caller must know:
// - The award screen sets `huoqu_id` and calls _chuxian() once its own appear
//   animation has ended; the page's `timer` lets the screen close when it
//   expires (the card popup and the suit award start it when they close).
// - A reward the page cannot pay, or an item without a slot, is logged and the
//   timer starts all the same, so the screen can always be closed.
#pragma once

#include <array>
#include <string>

#include "engine/core/task.h"
#include "engine/ui/control.h"

namespace engine {
class AnimationPlayer;
class Label;
class ProgressBar;
}  // namespace engine

namespace game::handbook {
class kapai_art;
}

namespace game {

class LevelTimer;

class UI_shouce_screen_award_tishi : public engine::Control {
public:
    static constexpr const char* booktotal_scene = "scenes/UI/gongneng/UI_screen_booktotal";
    static constexpr const char* suitone_scene = "scenes/UI/xiaogongneng/UI_award_suitone";
    static constexpr const char* sound_award = "audio/UI/exp_award.mp3";
    static constexpr int first_item = 601;
    static constexpr int slot_count = 5;
    static constexpr int rate_over = 8;  // the forest counts its items over 8
    static constexpr int lingqi_item = 100001;
    static constexpr const char* slot_look = "#404040";  // an item not found yet

    UI_shouce_screen_award_tishi();
    std::string kind() const override { return "UI_shouce_screen_award_tishi"; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    int huoqu_id = 0;
    int screen_id_book = 1;
    int n = 0;  // region items owned when the page entered

    // The landing of huoqu_id (award screen only).
    void _chuxian();
    static int rate(int owned) { return owned * 100 / rate_over; }

    LevelTimer* timer = nullptr;
    engine::AnimationPlayer* animation = nullptr;
    std::array<handbook::kapai_art*, slot_count> slots{};
    engine::Label* text_rate = nullptr;
    engine::ProgressBar* progress = nullptr;
    std::array<handbook::kapai_art*, 3> award_icons{};
    std::array<engine::Label*, 3> award_labels{};
    engine::Label* obj_tips = nullptr;

private:
    void build();
    void build_animations();
    void enter();
    engine::Task<void> landing();
    // Pays reward k (1 to 3). True when it opened an overlay whose closing starts
    // the timer; false when the timer is the page's to start (paid at once, or
    // not payable).
    bool pay(int k);
    void _on_timer_timeout();
};

}  // namespace game
