// AndroidOption: turns the platform's back request (a phone's back button, the
// desktop window's close button) into the exit confirmation UI_exit. Singleton
// "AndroidOption" for the whole run.
// Started by: register_screens; the app hands it the window's close request.
// Writes: nothing but its own flag.
//
// What a caller must know:
// - A request while a confirmation is open is ignored. When a scene change has
//   ended the open confirmation, the next request opens a new one.
// - Without a running scene, or without the confirmation scene, the request is
//   refused (false) and the caller decides (the app then quits).
#pragma once

#include <string>

#include "engine/core/node.h"

namespace game {

class AndroidOption : public engine::Node {
public:
    static constexpr const char* singleton_name = "AndroidOption";
    static constexpr const char* ui_exit_scene = "scenes/UI/android/UI_exit";

    AndroidOption();
    std::string kind() const override { return "AndroidOption"; }

    bool caozuo = true;  // a back request is accepted

    // True when the request was taken (a confirmation opened or already open).
    bool go_back_request();
    void bind_properties(engine::PropertyList& list) override;

private:
    engine::NodeRef<engine::Node> open_;
};

}  // namespace game
