/*
 * Translates SDL events into named actions and into pointer, touch and key events for Input. Each
 * physical control has a source number, and the state's `held` table remembers which actions that
 * source pressed, so a release undoes exactly what the press did. Sticks and triggers are
 * analogue, so their last state is kept and only a change of direction or a crossing of the
 * threshold presses or releases anything. feed_sdl_event() is the entry point; it returns true for
 * the event types it consumes and false for window events, even those it acts on.
 */
#include "engine/platform/input_map.h"

#include <cmath>

namespace engine {

int key_source(SDL_Scancode scancode) {
    // Each kind of control has its own high byte, so a key, a button, a stick and a trigger never
    // share a source number.
    return 0x01000000 + static_cast<int>(scancode);
}
int controller_button_source(SDL_JoystickID id, int button) {
    // Gives each controller 64 slots: id 2, button 3 is 0x02000000 + 131. The mask keeps the
    // largest id, 0xFFFF * 64 + 63, below the next range.
    return 0x02000000 + (static_cast<int>(id) & 0xFFFF) * 64 + button;
}
int controller_stick_source(SDL_JoystickID id) {
    return 0x03000000 + (static_cast<int>(id) & 0xFFFF);
}
int controller_trigger_source(SDL_JoystickID id, int axis) {
    return 0x04000000 + (static_cast<int>(id) & 0xFFFF) * 8 + axis;
}

void InputMapState::close_controllers() {
    // Closes the handles only; held actions and stick state are left alone. Null handles are
    // skipped.
    for (auto& [id, pad] : controllers)
        if (pad) SDL_GameControllerClose(pad);
    controllers.clear();
}

namespace {

std::vector<std::string> key_actions(SDL_Scancode sc, Uint16 mod) {
    switch (sc) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            return {"ui_left"};
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            return {"ui_right"};
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            return {"ui_up"};
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            return {"ui_down"};
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
            return {"ui_queren", "ui_accept"};
        case SDL_SCANCODE_ESCAPE:
            return {"ui_cancel"};
        case SDL_SCANCODE_Q:
            return {"ui_tag_up"};
        case SDL_SCANCODE_E:
            return {"ui_tag_down"};
        case SDL_SCANCODE_PAGEUP:
            return {"ui_total_tag_left"};
        case SDL_SCANCODE_PAGEDOWN:
            return {"ui_total_tag_right"};
        case SDL_SCANCODE_TAB:
            // The modifier counts at the moment of the press. Letting go of Shift before Tab still
            // releases ui_focus_prev, because the release reads the recorded actions instead of
            // asking here again.
            return {(mod & KMOD_SHIFT) ? "ui_focus_prev" : "ui_focus_next"};
        case SDL_SCANCODE_F11:
            return {"ui_fullscreen"};
        case SDL_SCANCODE_F12:
            return {"ui_screenshot"};
        default:
            return {};
    }
}

std::vector<std::string> button_actions(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return {"ui_left"};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return {"ui_right"};
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return {"ui_up"};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return {"ui_down"};
        case SDL_CONTROLLER_BUTTON_A:
            return {"ui_queren", "ui_accept"};
        case SDL_CONTROLLER_BUTTON_B:
            return {"ui_cancel"};
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return {"ui_total_tag_left"};
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return {"ui_total_tag_right"};
        // HUD shortcuts; a game that has none simply never reads them
        case SDL_CONTROLLER_BUTTON_X:
            return {"ui_skill"};
        case SDL_CONTROLLER_BUTTON_Y:
            return {"ui_item"};
        case SDL_CONTROLLER_BUTTON_BACK:
            return {"ui_map"};
        case SDL_CONTROLLER_BUTTON_START:
            return {"ui_menu"};
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return {"ui_minimap"};
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return {"ui_option"};
        default:
            return {};
    }
}

void hold(Input& input, InputMapState& s, int source, std::vector<std::string> actions) {
    // Controls without a mapping leave no entry in `held`, so their release is a no-op in
    // let_go().
    if (actions.empty()) return;
    for (const std::string& a : actions) input.action_press(a, source);
    // Moved only after the loop has used the list. An entry already there would be overwritten, so
    // a source that changes its actions must be let go first.
    s.held[source] = std::move(actions);
}

void let_go(Input& input, InputMapState& s, int source) {
    auto it = s.held.find(source);
    // Normal for unmapped controls, and for those whose entry was cleared when the window lost
    // focus.
    if (it == s.held.end()) return;
    for (const std::string& a : it->second) input.action_release(a, source);
    s.held.erase(it);
}

double axis_value(Sint16 v) {
    // The negative end reaches -32768, which would give slightly less than -1.
    return std::max(-1.0, v / 32767.0);
}

// The stick holds the direction of its stronger axis once past the dead zone, and
// lets go below the release zone, so it does not flicker at the edge.
void update_stick(Input& input, InputMapState& s, SDL_JoystickID id) {
    InputMapState::Stick& st = s.sticks[id];
    double mag = std::hypot(st.x, st.y);
    std::string want;
    // Two thresholds: with a dead zone of 0.5 and a release zone of 0.4, a push to 0.45 from rest
    // does nothing, but a stick already holding a direction keeps it at 0.45.
    if (mag >= s.stick_dead_zone || (!st.action.empty() && mag >= s.stick_release_zone)) {
        // An exact diagonal goes to the horizontal axis.
        if (std::abs(st.x) >= std::abs(st.y))
            want = st.x < 0 ? "ui_left" : "ui_right";
        else
            want = st.y < 0 ? "ui_up" : "ui_down";
    }
    // Motion events arrive for the smallest movement; without this each one would release and
    // press the same direction again.
    if (want == st.action) return;
    int source = controller_stick_source(id);
    // Release first: the new direction never overlaps the old one.
    let_go(input, s, source);
    st.action = want;
    if (!want.empty()) hold(input, s, source, {want});
}

void release_controller(Input& input, InputMapState& s, SDL_JoystickID id) {
    // Goes through all the sources the controller could hold, as let_go() ignores those that are
    // not held.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        let_go(input, s, controller_button_source(id, b));
    let_go(input, s, controller_stick_source(id));
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
        let_go(input, s, controller_trigger_source(id, axis));
    // Forgetting the position too means that a controller seen later under this id does not start
    // with an old deflection.
    s.sticks.erase(id);
    s.triggers.erase(id);
}

Vec2 mouse_to_logical(const InputMapState& s, int x, int y) {
    Vec2 p{static_cast<double>(x), static_cast<double>(y)};
    return s.mapping.window_to_logical ? s.mapping.window_to_logical(p) : p;
}

Vec2 touch_to_logical(const InputMapState& s, float x, float y) {
    Vec2 p{x, y};
    // SDL gives touch positions as fractions of the window, so without a mapping they are scaled
    // to 1280 x 720: (0.5, 0.5) becomes (640, 360).
    return s.mapping.touch_to_logical ? s.mapping.touch_to_logical(p) : Vec2{p.x * 1280, p.y * 720};
}

}  // namespace

bool feed_sdl_event(Input& input, const SDL_Event& ev, InputMapState& s) {
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.repeat) return true;  // a held key holds its actions already
            bool down = ev.type == SDL_KEYDOWN;
            // Actions follow the scancode, the key's physical place, while the event pushed below
            // carries the keysym, which depends on the keyboard layout. Keys without an action
            // still push their event.
            int source = key_source(ev.key.keysym.scancode);
            if (down)
                hold(input, s, source, key_actions(ev.key.keysym.scancode, ev.key.keysym.mod));
            else
                let_go(input, s, source);
            InputEvent k;
            k.type = InputEvent::Type::Key;
            k.pressed = down;
            k.key = ev.key.keysym.sym;
            input.push_event(k);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int source = controller_button_source(ev.cbutton.which, ev.cbutton.button);
            if (ev.type == SDL_CONTROLLERBUTTONDOWN)
                hold(input, s, source, button_actions(ev.cbutton.button));
            else
                let_go(input, s, source);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            SDL_JoystickID id = ev.caxis.which;
            double v = axis_value(ev.caxis.value);
            switch (ev.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    // SDL reports one axis per event, so each is stored and the direction is
                    // worked out from both.
                    s.sticks[id].x = v;
                    update_stick(input, s, id);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    s.sticks[id].y = v;
                    update_stick(input, s, id);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
                    bool& past = s.triggers[id][ev.caxis.axis];
                    bool now = v >= s.trigger_threshold;
                    // Only a crossing of the threshold acts; further movement on the same side
                    // changes nothing.
                    if (now == past) break;
                    past = now;
                    int source = controller_trigger_source(id, ev.caxis.axis);
                    if (now)
                        hold(input, s, source,
                             {ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? "ui_tag_up"
                                                                               : "ui_tag_down"});
                    else
                        let_go(input, s, source);
                    break;
                }
                default:
                    break;
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
            SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which);
            if (pad) {
                // For an added device `which` is a device index, but later events name the
                // controller by instance id, so that is what the table is keyed by.
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                auto it = s.controllers.find(id);
                // SDL counts the opens of a device. Closing the earlier handle after the new open
                // balances the count and leaves the controller open.
                if (it != s.controllers.end() && it->second) SDL_GameControllerClose(it->second);
                s.controllers[id] = pad;
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_JoystickID id = ev.cdevice.which;
            // `which` is the instance id here. Without this step, a button held while the
            // controller is unplugged would leave its actions pressed.
            release_controller(input, s, id);
            auto it = s.controllers.find(id);
            if (it != s.controllers.end()) {
                if (it->second) SDL_GameControllerClose(it->second);
                s.controllers.erase(it);
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can imitate a mouse from touches. The finger events below already deliver those,
            // so taking both would report one tap twice.
            if (ev.button.which == SDL_TOUCH_MOUSEID) return true;
            InputEvent p;
            p.type = InputEvent::Type::PointerButton;
            p.pressed = ev.type == SDL_MOUSEBUTTONDOWN;
            p.button = ev.button.button;
            p.position = mouse_to_logical(s, ev.button.x, ev.button.y);
            s.last_pointer = p.position;
            input.push_event(p);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;
            InputEvent p;
            p.type = InputEvent::Type::PointerMotion;
            p.position = mouse_to_logical(s, ev.motion.x, ev.motion.y);
            s.last_pointer = p.position;
            input.push_event(p);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            // Sideways scrolling has y == 0 and is consumed without an event.
            if (ev.wheel.which == SDL_TOUCH_MOUSEID || ev.wheel.y == 0) return true;
            // A flipped wheel reports the opposite sign; negating it gives the same meaning of up
            // and down in both modes.
            int y = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
            InputEvent p;
            p.type = InputEvent::Type::PointerButton;
            // The wheel is passed on as a click of button 4 for up or 5 for down. An event with y
            // = 3 still makes one press and release.
            p.button = y > 0 ? 4 : 5;
            // The position comes from the last mouse event, already in logical coordinates.
            p.position = s.last_pointer;
            p.pressed = true;
            input.push_event(p);
            p.pressed = false;
            input.push_event(p);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The reverse of the mouse check: touches that SDL imitates from the mouse already
            // arrive as mouse events.
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            InputEvent t;
            t.type = ev.type == SDL_FINGERMOTION ? InputEvent::Type::TouchMotion
                                                 : InputEvent::Type::Touch;
            // True for motion as well, since a finger that moves is still down.
            t.pressed = ev.type != SDL_FINGERUP;
            t.finger = static_cast<int>(ev.tfinger.fingerId);
            t.position = touch_to_logical(s, ev.tfinger.x, ev.tfinger.y);
            input.push_event(t);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.release_all();
                // The tables here must be emptied along with Input, so that a key-up arriving
                // later finds nothing to release.
                s.held.clear();
                // The stick's position is kept but its action is forgotten. If it is still pushed,
                // the next motion event presses the direction again; with the old action left in
                // place, update_stick() would see no change.
                for (auto& [id, st] : s.sticks) st.action.clear();
                for (auto& [id, axes] : s.triggers)
                    for (auto& [axis, past] : axes) past = false;
            } else if (ev.window.event == SDL_WINDOWEVENT_LEAVE) {
                // The pointer is nowhere: hovered controls let go of their hover look.
                InputEvent p;
                // last_pointer is not updated, so it keeps the last real position.
                p.type = InputEvent::Type::PointerMotion;
                p.position = {-100000, -100000};
                input.push_event(p);
            }
            return false;
        default:
            return false;
    }
}

}  // namespace engine
