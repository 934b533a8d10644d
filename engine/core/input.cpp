/*
 * Tracks which sources hold each action down and answers held, just-pressed and just-released
 * queries. An action is held while its source list is not empty; only the change from empty to
 * held, or back, stamps it with the next idle and physics frame numbers. The just queries compare
 * a stamp with the current counter, the physics or the idle one as in_physics_ says. Events wait
 * in a separate queue that does not touch action states.
 */
#include "engine/core/input.h"

#include <algorithm>

namespace engine {

const std::vector<std::string>& Input::default_actions() {
    static const std::vector<std::string> actions = {
        "ui_left",       "ui_right",          "ui_up",
        "ui_down",       "ui_queren",         "ui_cancel",
        "ui_tag_up",     "ui_tag_down",       "ui_total_tag_left",
        "ui_total_tag_right", "ui_accept",    "ui_select",
        "ui_focus_next", "ui_focus_prev",     "ui_page_up",
        "ui_page_down",  "ui_home",           "ui_end",
        "ui_fullscreen", "ui_screenshot"};
    return actions;
}

bool Input::has_action(const std::string& action) const {
    if (actions_.count(action)) return true;
    const auto& d = default_actions();
    return std::find(d.begin(), d.end(), action) != d.end();
}

// operator[] makes a State when the name is new and leaves an existing one as it was, held sources
// included.
void Input::add_action(const std::string& action) { actions_[action]; }

// A press counts as "just" during the next idle frame and the next fixed step, so a
// press between frames is seen once by each.
void Input::action_press(const std::string& action, int source) {
    State& s = actions_[action];
    bool was = !s.sources.empty();
    if (std::find(s.sources.begin(), s.sources.end(), source) == s.sources.end())
        s.sources.push_back(source);
    // A second source joining a held action does not stamp again. Pressed at idle frame 10, the
    // stamp is 11: just pressed at 11, no longer at 12.
    if (!was) {
        s.pressed_idle = idle_frame_ + 1;
        s.pressed_physics = physics_frame_ + 1;
    }
}

void Input::action_release(const std::string& action, int source) {
    auto it = actions_.find(action);
    if (it == actions_.end()) return;
    State& s = it->second;
    bool was = !s.sources.empty();
    std::erase(s.sources, source);
    // Without the was test, releasing a source of an action nobody holds would report a fresh
    // release.
    if (was && s.sources.empty()) {
        s.released_idle = idle_frame_ + 1;
        s.released_physics = physics_frame_ + 1;
    }
}

void Input::release_all() {
    for (auto& [name, s] : actions_) {
        if (!s.sources.empty()) {
            s.sources.clear();
            s.released_idle = idle_frame_ + 1;
            s.released_physics = physics_frame_ + 1;
        }
    }
}

bool Input::is_action_pressed(const std::string& action) const {
    auto it = actions_.find(action);
    return it != actions_.end() && !it->second.sources.empty();
}

bool Input::is_action_just_pressed(const std::string& action) const {
    auto it = actions_.find(action);
    if (it == actions_.end() || it->second.sources.empty()) return false;
    return in_physics_ ? it->second.pressed_physics == physics_frame_
                       : it->second.pressed_idle == idle_frame_;
}

bool Input::is_action_just_released(const std::string& action) const {
    auto it = actions_.find(action);
    if (it == actions_.end() || !it->second.sources.empty()) return false;
    return in_physics_ ? it->second.released_physics == physics_frame_
                       : it->second.released_idle == idle_frame_;
}

void Input::push_event(InputEvent ev) { events_.push_back(std::move(ev)); }

std::vector<InputEvent> Input::take_events() {
    std::vector<InputEvent> out;
    // Swapping empties the queue, so each event is handed out once, in push order.
    out.swap(events_);
    return out;
}

}  // namespace engine
