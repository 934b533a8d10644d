// UI_award_suitone: the award of one suit piece: the suit's picture and the
// pieces already owned, then the new piece lands in its slot with a sparkle and
// is recorded; after a tip and a short timer the close button takes one press.
// Started by: a chest with a suit piece (running scene, HUD already out), a
// quest card (one per piece), the region handbook page (as its child, with
// ui_snd_tishi on). Scene "scenes/UI/xiaogongneng/UI_award_suitone".
// Writes: PlayerShuju (save_item_dictionary, caozuo), the player's state, the
// HUD and blur, the running cutscene's jindu or the parent's timer.
//
// What a caller must know:
// - Set `id` (the piece's item id) before it enters.
// - A piece missing from its suit's item_group lands in no slot: it is still
//   recorded (logged once) and the award can be closed as usual.
#pragma once

#include <array>
#include <string>

#include "engine/core/task.h"
#include "engine/render/canvas_layer.h"
#include "game/level/play_hold.h"

namespace engine {
class AnimationPlayer;
class Button;
class Label;
}  // namespace engine

namespace game::handbook {
class kapai_art;
class kapai_sparkle;
}  // namespace game::handbook

namespace game {

class LevelTimer;

class UI_award_suitone : public engine::CanvasLayer {
public:
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/UI_award_suitone";
    static constexpr const char* sound_land = "audio/UI/level_kapai.mp3";
    static constexpr const char* sound_close = "audio/UI/small_map.mp3";
    static constexpr int slot_count = 6;

    UI_award_suitone();
    std::string kind() const override { return "UI_award_suitone"; }
    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    int id = 0;
    bool caozuo = false;
    int n = 0;  // pieces owned when the award entered

    void _on_btn_close_pressed();
    // The sparkle's place for slot k (0 to 5), in screen pixels.
    static engine::Vec2 sparkle_place(int k);

    engine::AnimationPlayer* animation = nullptr;
    LevelTimer* timer = nullptr;
    handbook::kapai_art* total_icon = nullptr;
    std::array<handbook::kapai_art*, slot_count> slots{};
    handbook::kapai_sparkle* sparkle = nullptr;
    engine::Label* text_name = nullptr;
    engine::Label* text_rate = nullptr;
    engine::Label* text_tishi = nullptr;
    engine::Button* btn_close = nullptr;

private:
    PlayHold hold_;  // play, unless an award screen under it holds it
    void build();
    void enter();
    engine::Task<void> landing();
    engine::Task<void> close();
    void record_piece();
    int suit_ = 0;
};

}  // namespace game
