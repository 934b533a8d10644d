// Input: named actions (ui_left, ui_queren, ...) with pressed / just pressed /
// just released, plus raw events for controls. Fed by the platform layer
// (keyboard, controller, pointer, touch) or by a headless script.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct InputEvent {
    enum class Type { Action, Key, PointerButton, PointerMotion, Touch, TouchMotion };
    Type type = Type::Action;
    bool pressed = false;  // Action, Key, PointerButton, Touch
    std::string action;    // Action
    int key = 0;           // Key: platform key code
    int button = 0;        // PointerButton: 1 left, 2 middle, 3 right
    int finger = 0;        // Touch
    Vec2 position;         // pointer and touch, in logical 1280x720 pixels
    bool handled = false;  // set by the control that consumed it
};

class Input {
public:
    // Known actions; unknown names are refused by the script parser.
    static const std::vector<std::string>& default_actions();
    bool has_action(const std::string& action) const;
    void add_action(const std::string& action);

    // Raises or releases an action from any source; several sources may hold one
    // action at once (a key and a touch button), it stays pressed until all let go.
    void action_press(const std::string& action, int source = 0);
    void action_release(const std::string& action, int source = 0);
    void release_all();

    bool is_action_pressed(const std::string& action) const;
    // "Just" is relative to the current frame: true during the idle frame or fixed
    // step after the press arrived.
    bool is_action_just_pressed(const std::string& action) const;
    bool is_action_just_released(const std::string& action) const;

    // Events for controls and nodes that read raw input; drained by the tree each frame.
    void push_event(InputEvent ev);
    std::vector<InputEvent> take_events();

    // Called by the tree.
    void set_frame(uint64_t idle_frame, uint64_t physics_frame, bool in_physics) {
        idle_frame_ = idle_frame;
        physics_frame_ = physics_frame;
        in_physics_ = in_physics;
    }

private:
    struct State {
        std::vector<int> sources;
        uint64_t pressed_idle = UINT64_MAX, pressed_physics = UINT64_MAX;
        uint64_t released_idle = UINT64_MAX, released_physics = UINT64_MAX;
    };
    std::unordered_map<std::string, State> actions_;
    std::vector<InputEvent> events_;
    uint64_t idle_frame_ = 0;
    uint64_t physics_frame_ = 0;
    bool in_physics_ = false;
};

}  // namespace engine
