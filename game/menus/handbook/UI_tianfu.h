// UI_tianfu: the handbook page of the total menu: the handbook level with its
// experience bar and next rewards, the talent currency, the card collection and
// the grid of 24 cards. An owned card opens the card detail panel; the
// experience its learns give runs into the bar when the panel closes and
// completes handbook levels, which pay attack, defence and health.
// Started by: the total menu (tab 2), scene "scenes/UI/gongneng/UI_tianfu".
// Writes: PlayerShuju (player_lv, player_exp, stats, caozuo_ui_tab),
// ArchiveShuju (player_lv), the total menu's level_up_anim.
//
// What a caller must know:
// - The total menu sets `caozuo` and `yindao` before adding the page (the
//   handbook tutorial); the page finds the menu as the nearest ancestor with a
//   `level_up_anim` member, and adds the tutorial cards there. Standing alone
//   (no menu) the tutorial cards and level_up_anim are skipped.
// - caozuo_ui_tab is closed from a card press until the page is idle again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/task.h"
#include "engine/ui/control.h"

namespace engine {
class AnimationPlayer;
class AudioPlayer;
class Tween;
class Button;
class Label;
class ProgressBar;
}  // namespace engine

namespace game::handbook {
class kapai_sparkle;
}

namespace game {

class UI_kapai_detailed;
class UI_tianfu_kapai;

class UI_tianfu : public engine::Control {
public:
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_tianfu";
    static constexpr const char* yindao_kapai_scene = "storygroup/screens/yindao/yindao_ui_kapai";
    static constexpr const char* yindao_book_scene = "storygroup/screens/yindao/yindao_ui_book";
    static constexpr const char* sound_open = "audio/UI/kapai_open.mp3";
    static constexpr const char* sound_levelup = "audio/UI/level_book.mp3";
    static constexpr const char* sound_fanshu = "audio/UI/fanshu.mp3";
    static constexpr double opening_delay_s = 0.2;

    UI_tianfu();
    std::string kind() const override { return "UI_tianfu"; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    // Hands a card to the detail panel.
    int id() const { return id_; }
    void set_id(int v);
    bool caozuo = true;
    bool yindao = false;
    bool yindao_bookup = false;

    void _update_book_info();
    // Labels from PlayerShuju and the level table.
    void _update_labels();
    void _anim_book_exp_add(int old_exp, int new_exp);
    void ui_award_exp(int old_pct, int new_pct);
    void ui_award_exp_shuzi(int old_exp, int new_exp);
    void _on_kapai_pressed(int card_id);
    void _on_btn_levelup_close_pressed();
    // True while the experience animation or the celebration runs.
    bool busy() const;

    engine::AnimationPlayer* animation = nullptr;
    engine::Label* text_lv = nullptr;
    engine::Label* text_exp = nullptr;
    engine::Label* text_exp_bfb = nullptr;
    engine::ProgressBar* progress_exp = nullptr;
    engine::Label* text_award_hp = nullptr;
    engine::Label* text_award_atk = nullptr;
    engine::Label* text_award_def = nullptr;
    engine::Label* text_kapai_count = nullptr;
    engine::Label* text_shoujilv = nullptr;
    engine::Label* text_money = nullptr;
    engine::Control* obj_kapai_group = nullptr;
    engine::Control* obj_jiantou = nullptr;  // tutorial arrow
    engine::Control* obj_levelup = nullptr;
    engine::Label* text_levelup = nullptr;
    engine::Button* btn_levelup_close = nullptr;
    handbook::kapai_sparkle* levelup_sparkle = nullptr;
    engine::AudioPlayer* audio_fanshu = nullptr;
    UI_kapai_detailed* kapai_detailed = nullptr;
    std::vector<UI_tianfu_kapai*> kapai;

    // The total menu this page lives in, or null.
    engine::Node* total_menu() const;
    // The card that last opened the panel (focus returns to it).
    int last_kapai = 0;
    // Focus on the last opened card, else the first owned one.
    void focus_kapai();
    void set_kapai_focusable(bool on);

private:
    void build();
    void build_animations();
    engine::Task<void> opening();
    engine::Task<void> exp_run(int old_exp, int new_exp);
    engine::Task<void> open_kapai(int card_id);
    void add_yindao_card(const char* path);
    int id_ = 0;
    std::shared_ptr<engine::Tween> pct_count_, exp_count_;  // the run waits for them too
    int exp_runs_ = 0;
    bool celebrating_ = false;
};

}  // namespace game
