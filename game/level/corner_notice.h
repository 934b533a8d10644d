// corner_notice: a short line at the top of the screen that says something has
// happened ("已存档", where a screenshot went), then fades. It never takes input
// nor holds the player.
// Started by: the HUD's save button, the save dialog, and the window's
// screenshot key, through show_corner_notice. Writes nothing.
//
// What a caller must know:
// - One at a time: a new notice replaces the one showing.
// - It lives in the running scene, so a scene change ends it.
#pragma once

#include <string>

#include "engine/render/canvas_layer.h"
#include "engine/ui/label.h"

namespace engine {
class SceneTree;
}

namespace game {

class corner_notice : public engine::CanvasLayer {
public:
    static constexpr const char* kind_name = "corner_notice";
    static constexpr double show_s = 1.8;  // fully shown
    static constexpr double fade_s = 0.35;

    explicit corner_notice(const std::string& text);
    std::string kind() const override { return kind_name; }
    void ready() override;

    engine::Label* label = nullptr;
};

inline constexpr const char* saved_text = "已存档";

// Shows `text`; returns the notice, or nullptr when no scene runs.
corner_notice* show_corner_notice(engine::SceneTree& tree, const std::string& text);

}  // namespace game
