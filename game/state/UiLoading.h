// UiLoading: the one way from one scene to another. An overlay layer above
// every scene whose animation "chuxian" covers the screen played forward and
// uncovers it played backward. Singleton "UiLoading" for the whole run.
// Started by: install_state_singletons. Writes: start_zuobiao of PlayerShuju.
//
// What a caller must know:
// - _chuxian(path, zuobiao) returns at once; the change completes later (cover,
//   switch, uncover, then the level title). The caller's next lines run while
//   the old scene is still there.
// - With `story_id` set it starts that story under the running level's player,
//   hands it `path` and `zuobiao` and changes nothing; the story calls _chuxian
//   again at its end.
// - _chuxian returns false, and changes nothing, when a change is already
//   running or the path names no scene that loads (logged; a missing scene also
//   shows the running player notice 22). A caller takes play from the player
//   only after a true answer, or gives it back on false.
// - The running level is expected to have `id`, `main_story`, `first_shiye`, a
//   method `_font_chuxian` and a child timer `timer_move` with a method "start".
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/math.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/panel.h"
#include "game/state/save_record.h"

namespace game {

class UiLoading : public engine::CanvasLayer {
public:
    static constexpr double chuxian_s = 0.4;   // one way of the cover animation
    static constexpr int refused_notice = 22;  // "DEMO版本暂无法使用此功能"

    UiLoading();
    std::string kind() const override { return "UiLoading"; }

    int story_id = 0;  // a story to run before the next change; not PlayerShuju's story_id

    bool _chuxian(const std::string& path, engine::Vec2 zuobiao);
    bool is_changing() const { return changing_ && change_.running(); }
    // Emitted when a change has ended (after the title step), with the scene path.
    engine::Signal<std::string> change_finished;

    engine::ColorRect& cover() { return *cover_; }
    engine::AnimationPlayer& animation() { return *animation_; }

    Json dump_state() const;

    // What a change gives a level after its fade-in: the title and the control
    // timer, unless the level opens with a story of its own. Also given to a
    // level the game starts in directly (--scene), as a player arriving sees it.
    void show_level_title();

private:
    engine::Task<void> change(std::string path, std::unique_ptr<engine::Node> scene);
    void refuse_missing(const std::string& path);
    bool start_story(const std::string& path, engine::Vec2 zuobiao);

    engine::ColorRect* cover_;
    engine::AnimationPlayer* animation_;
    engine::TaskHandle change_;
    bool changing_ = false;
};

}  // namespace game
