// UI_award_jiyi: the memory award card that closes every memory cutscene: the
// memory's book with the new memory revealed and the rate rising by one.
// Started by: the memory cutscenes (scene scenes/UI/xiaogongneng/UI_award_jiyi),
// which set `first_huoqu` (and `jiyi_sctn_id` 2 for book 2), add it to the
// running level and switch the near blur on. Writes: PlayerShuju caozuo, the
// player's state, the level's near blur (all on closing).
//
// What a caller must know:
// - It takes no key action of its own: only its close button closes it, and
//   only once "chuxian_info" has ended. Closing gives control back.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/task.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/level/play_hold.h"

namespace game {

class UI_jiyi_one;

class UI_award_jiyi : public engine::CanvasLayer {
public:
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/UI_award_jiyi";

    UI_award_jiyi();
    std::string kind() const override { return "UI_award_jiyi"; }

    int first_huoqu = 0;
    int jiyi_sctn_id = 1;
    bool caozuo = false;

    UI_jiyi_one* book() const;
    // The book's timer has counted the new memory.
    void _on_book_counted();
    void _on_btn_close_pressed();

    engine::Control* root = nullptr;
    engine::Control* panel = nullptr;  // holds the book
    engine::Label* info_label = nullptr;
    engine::Button* btn_close = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "chuxian", "chuxian_info", "xiaoshi"

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    PlayHold hold_;  // play, from ready() until the card ends
    engine::Task<void> appear();
    engine::Task<void> show_info();
    engine::Task<void> leave();
    engine::TaskList tasks_;
};

}  // namespace game
