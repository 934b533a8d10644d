// jiyi_slideshow: a memory's slideshow, full-screen pages that a tap advances
// and a hold skips (memory/jiyi_1 to jiyi_4).
// Started by: its memory cutscene (play_in_screen true, as its child) and the
// memory book's replay (play_in_screen false). Writes: the parent's jindu at its
// end inside a cutscene, caozuo_ui_tab of PlayerShuju at the end of a replay.
//
// What a caller must know:
// - It reads no key action of its own: its full-screen button takes taps (on
//   release, or the confirm action while it has the focus; one per page once the
//   page has ended) and holds (from the press).
// - It ends once, when "xiaoshi" ends, and frees itself.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace game {

class Ctl_esc;

struct JiyiPages {
    std::vector<std::string> opening;  // played one after the other before the first tap
    std::vector<std::string> taps;     // what tap n plays, the last one "xiaoshi"
    bool hint_off_at_first_tap = true;
    bool hint_off_at_fill = true;
};

class jiyi_slideshow : public engine::CanvasLayer {
public:
    jiyi_slideshow(std::string name, JiyiPages pages);
    std::string kind() const override { return "jiyi_slideshow"; }

    bool play_in_screen = false;
    int jindu = 0;           // pages ended
    bool caozuo = false;     // tap gate
    bool caozuo_esc = false;  // hold gate
    double hold_delay_s = 0.6;

    engine::Button* button = nullptr;  // full screen
    Ctl_esc* esc = nullptr;
    engine::AnimationPlayer* animation = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void _on_animation_finished(const std::string& name);
    void _on_button_down();
    void _on_button_up();
    void _on_pressed();
    void _on_filled();
    void end();

    JiyiPages pages_;
    engine::ColorRect* page_ = nullptr;
    engine::Label* caption_ = nullptr;
    engine::TaskHandle hint_timer_;
    engine::NodeRef<engine::Control> focus_before_;
    bool ended_ = false;
};

}  // namespace game
