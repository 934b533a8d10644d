/*
 * Lets ui_left presses alternate between two animations, with jindu as the switch, and starts a
 * follow-up animation when certain ones complete.
 */
#include "game/story/scenes/linshi_alis.h"

#include "engine/core/scene_tree.h"

namespace game {

linshi_alis::linshi_alis() : SkeletonPlayer("linshi_alis") {
    figure = "alis";
    for (const char* a : {"shifa", "shifakaishi", "shifazhong", "shifajieshu", "daiji"})
        add_animation(a, 0.8);
}

void linshi_alis::ready() {
    SkeletonPlayer::ready();
    animation_completed.connect(life(),
                                [this](const std::string& n) { _on_animation_completed(n); });
    set_process(true);
}

void linshi_alis::process(double delta_s) {
    SkeletonPlayer::process(delta_s);
    if (!tree() || !tree()->input().is_action_just_pressed("ui_left")) return;
    const char* next = jindu == 1 ? "shifa" : "shifajieshu";
    // From jindu 1 a press plays "shifa" and leaves 2; the next plays "shifajieshu", whose
    // completion leads to "daiji". jindu flips even if the animation was already playing.
    if (!is_playing(next)) play(next, false, jindu == 1 ? 2.0 : 1.0);
    jindu = jindu == 1 ? 2 : 1;
}

void linshi_alis::_on_animation_completed(const std::string& name) {
    if (name == "shifakaishi")
        play("shifazhong", true, 1.0);
    else if (name == "shifajieshu")
        play("daiji", true, 1.0);
}

}  // namespace game
