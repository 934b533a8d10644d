// UI_jitan_queren: the altar confirmation between a teleport altar and its
// other-world stage. Shows the stage and its rewards and, by the stage's clear
// state, offers entering (never cleared), claiming (cleared) or only closing
// (claimed).
// Started by: chuansong_jitan::ui_chuxian (bumped, or reopened by the control
// timer after the stage was cleared), added to the running scene. Writes:
// PlayerShuju (caozuo, movie, tansuolv, screen_atkbuff_onoff, the other-world
// snapshot through yishijie_snapshot, fangxiang, complete_yishijie,
// money_tianfu, own_tianfu, award_tianfu_tishi), ArchiveShuju's
// tianfu_value_total, the HUD's award counter, the level record (save_dikuai),
// the scene through UiLoading.
//
// What a caller must know:
// - The opener sets screen_id, change_zuobiao, fangxiang, complete and ui_state
//   before adding it; it reads them when it enters the tree.
// - Every press is gated on PlayerShuju's action flag, which the screen turns on
//   when its appear animations have ended.
// - A talent card of the claim is handed to the new card popup, which gives
//   control back; without that popup built the screen gives it back itself, as
//   it does when it is closed or freed.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/math.h"
#include "engine/core/task.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/play_hold.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class travel_picture;

class UI_jitan_queren : public engine::CanvasLayer {
public:
    static constexpr const char* kind_name = "UI_jitan_queren";
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/UI_jitan_queren";
    static constexpr const char* award_tianfu_scene = "scenes/UI/xiaogongneng/UI_award_tianfu";
    static constexpr const char* open_sound = "audio/UI/jitan_open.mp3";
    static constexpr const char* close_sound = "audio/UI/jitan_close.mp3";
    static constexpr const char* complete_sound = "audio/UI/complete.mp3";

    UI_jitan_queren();
    std::string kind() const override { return kind_name; }

    int screen_id = 0;
    engine::Vec2 change_zuobiao;
    int fangxiang = -1;  // the altar's facing; handed over, not used here
    bool complete = false;
    int ui_state = 0;  // 0 never cleared, 1 cleared, 2 claimed
    int award_xiyou_list_id = 0;

    // The view shown: 0 enter, 1 claim, 2 claimed.
    int view() const;

    engine::Control* ui = nullptr;
    travel_picture* guanqia_texture = nullptr;
    engine::Label* text_name = nullptr;
    engine::Label* text_name_en = nullptr;
    travel_picture* award_icon = nullptr;
    engine::Label* award_name = nullptr;
    engine::Label* award_lv = nullptr;
    engine::Label* award_desc_name = nullptr;
    engine::Label* award_desc_lv = nullptr;
    engine::Label* award_desc = nullptr;
    engine::Label* text_exp = nullptr;
    engine::Control* obj_complete = nullptr;
    engine::Button* btn_jinru = nullptr;
    engine::Button* btn_close = nullptr;
    engine::Label* text_close = nullptr;
    engine::Button* btn_lingqu = nullptr;
    engine::Control* tishi_queren = nullptr;
    engine::Control* tishi_cancel = nullptr;
    engine::AnimationPlayer* animation = nullptr;

    void _on_btn_jinru_pressed();
    void _on_btn_lingqu_pressed();
    void _on_btn_close_pressed();

    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

private:
    // play (the HUD stays as it is), from ready() until the screen ends or hands
    // on to the stage's scene change or the new card popup
    PlayHold hold_;
    void build();
    void choose_view();
    void fill_panel();
    engine::Task<void> appear();
    engine::Task<void> claim();
    engine::Task<void> close();
};

void register_UI_jitan_queren(engine::SceneRegistry& registry);

}  // namespace game
