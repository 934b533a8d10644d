// UI_dead: the death screen, scene scenes/UI/xiaogongneng/UI_dead. Shows the next
// line of the hunter's monologue, then reloads the last save: the save record is
// read again and the saved level starts at the saved place (level 1 at its own
// start without a save file), so everything since the last save is undone.
// Started by: the health setter of PlayerShuju at 0 health outside the other
// world, and the player when the time-rewind budget runs out; both add it to the
// running scene with the player locked.
// Writes: dead_dubai_id, caozuo, shouji_normal, shouji_cishu, movie, atk_buff,
// tansuolv and the time-rewind mode and steps of PlayerShuju; the save record
// (re-read); the scene through UiLoading.
//
// What a caller must know:
// - It takes no input and ends with the scene change it asks for.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/task.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/label.h"

namespace game {

class UI_dead : public engine::CanvasLayer {
public:
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/UI_dead";
    static constexpr const char* kind_name = "UI_dead";
    static constexpr int line_count = 10;  // records "1" to "10" of dead_list_data
    static constexpr double chuxian_s = 3.0;

    UI_dead();
    std::string kind() const override { return kind_name; }
    void ready() override;

    // The line after `last` (0 at the start of a run), back to 1 after the tenth.
    static int next_line(int last);

    engine::Label* label = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "chuxian", played once

private:
    void build();
    void choose_line();
    engine::Task<void> run();
    void reload_last_save();
};

}  // namespace game
