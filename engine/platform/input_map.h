// Input mapping: SDL events to named actions and to pointer and touch events.
//
//   keyboard     arrows and WASD: ui_left/right/up/down; Enter, keypad Enter and
//                Space: ui_queren and ui_accept; Escape: ui_cancel; Q/E:
//                ui_tag_up/ui_tag_down; PageUp/PageDown: ui_total_tag_left/right;
//                Tab / Shift+Tab: ui_focus_next/prev; F11: ui_fullscreen;
//                F12: ui_screenshot. Every key also gives a Key event.
//   controller   d-pad and left stick: the direction actions (the stick holds
//                one direction at a time, the stronger axis, past a dead zone);
//                A: ui_queren and ui_accept; B: ui_cancel; shoulders:
//                ui_total_tag_left/right; triggers: ui_tag_up/ui_tag_down.
//   mouse        buttons and motion: PointerButton and PointerMotion; the wheel:
//                button 4 (up) or 5 (down), pressed then released.
//   touch        fingers: Touch and TouchMotion.
// Positions are logical 1280x720 pixels through the mapping the renderer gives.
//
// What a caller must know:
// - Every key, button and stick is its own source of the action, so a key and
//   the stick (or two keys) can hold one action together; it is released when
//   the last lets go.
// - Controllers open when SDL reports them added (the game controller subsystem
//   must be initialised) and close when removed; removal releases what they held.
// - Losing the window's focus releases every action, so no key stays stuck.
// - Mouse events that SDL makes up from touches are dropped: the touch events
//   already carry them.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/input.h"

namespace engine {

struct PointerMapping {
    // Window pixels (mouse) to logical pixels; identity when unset.
    std::function<Vec2(Vec2)> window_to_logical;
    // Touch positions as SDL gives them (0..1 of the window) to logical pixels;
    // unset: scaled to 1280x720.
    std::function<Vec2(Vec2)> touch_to_logical;
};

struct InputMapState {
    PointerMapping mapping;
    double stick_dead_zone = 0.5;      // of full deflection, to press a direction
    double stick_release_zone = 0.35;  // below this the direction lets go
    double trigger_threshold = 0.5;

    // Controllers opened, by joystick instance id.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    // Actions held per source, so a removed controller can let go of them.
    std::map<int, std::vector<std::string>> held;
    struct Stick {
        double x = 0, y = 0;
        std::string action;  // the direction held, or empty
    };
    std::map<SDL_JoystickID, Stick> sticks;
    std::map<SDL_JoystickID, std::map<int, bool>> triggers;  // axis -> past threshold
    Vec2 last_pointer;

    // Closes every controller (before SDL_Quit).
    void close_controllers();
    ~InputMapState() { close_controllers(); }
};

// Feeds one SDL event; returns true when it was an input event this mapped.
bool feed_sdl_event(Input& input, const SDL_Event& event, InputMapState& state);

// Source ids used with Input::action_press (exposed for tests and tools).
int key_source(SDL_Scancode scancode);
int controller_button_source(SDL_JoystickID id, int button);
int controller_stick_source(SDL_JoystickID id);
int controller_trigger_source(SDL_JoystickID id, int axis);

}  // namespace engine
