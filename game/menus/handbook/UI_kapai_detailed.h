// UI_kapai_detailed: the card detail panel of the handbook page: one owned card
// in full, its effect now and at the next level, and the learn button that pays
// talent currency for the next level. The currency paid becomes handbook
// experience; the page runs it into its bar when the panel closes.
// Started by: UI_tianfu (a child of the page, reused for every card). Writes:
// PlayerShuju (money_tianfu, own_tianfu, player_exp, the card's effect,
// caozuo_ui_tab) and the page's caozuo, yindao_bookup and currency label.
//
// What a caller must know:
// - The page sets `id` and `old_player_exp`, calls _update_info(), brings the
//   panel in and then sets `ui_chuxian`; only from then do the confirm and
//   cancel actions act. The pointer acts while `caozuo` is true.
// - The learn button looks disabled when the card is at its top level or the
//   currency is short; the pointer then does nothing, and confirm raises notice
//   19 or 18 instead (the button keeps its focus so that it can).
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/task.h"
#include "engine/ui/button.h"

namespace engine {
class Label;
class ProgressBar;
class SkeletonPlayer;
}  // namespace engine

namespace game::handbook {
class kapai_art;
class kapai_sparkle;
}  // namespace game::handbook

namespace game {

class UI_tianfu;

class UI_kapai_detailed : public engine::Control {
public:
    static constexpr const char* sound_close = "audio/UI/kapai_close.mp3";
    static constexpr const char* sound_lvup = "audio/UI/kapai_lvup.mp3";
    static constexpr int tishi_no_money = 18;
    static constexpr int tishi_top_level = 19;
    static constexpr const char* dashes_effect = "——————————";
    static constexpr const char* dashes_cost = "————";
    // Where the panel stands on its page (centred on the page area).
    static constexpr double page_x = 110, page_y = 10;

    UI_kapai_detailed();
    std::string kind() const override { return "UI_kapai_detailed"; }
    void bind_properties(engine::PropertyList& list) override;

    int id = 0;
    int lv = 0;
    int need_exp = 0;
    bool caozuo = true;
    int old_player_exp = 0;
    bool add_exp = false;
    bool ui_chuxian = false;

    void _update_info();
    // The learn: by pointer (`from_confirm` false) or by the confirm action.
    void _on_btn_study_pressed(bool from_confirm = false);
    // The close: by pointer or by the cancel action.
    void _on_btn_close_pressed(bool from_cancel = false);
    bool study_enabled() const { return study_enabled_; }

    handbook::kapai_art* icon_art = nullptr;
    engine::SkeletonPlayer* dragon = nullptr;
    engine::Label* text_name_face = nullptr;
    engine::Label* text_lv_face = nullptr;
    engine::Label* obj_max = nullptr;
    engine::ProgressBar* progress_lv = nullptr;
    engine::Label* text_name = nullptr;
    engine::Label* text_dengji = nullptr;
    engine::Label* text_now = nullptr;
    engine::Label* text_next = nullptr;
    engine::Label* text_need = nullptr;
    engine::Button* btn_study = nullptr;
    engine::Button* btn_close = nullptr;
    handbook::kapai_sparkle* sparkle = nullptr;

private:
    UI_tianfu* page() const;
    void set_study_look(bool enabled);
    engine::Task<void> study();
    bool study_enabled_ = false;
};

}  // namespace game
