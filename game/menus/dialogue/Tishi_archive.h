// Tishi_archive: the achievement toast, the text of an achievement reached,
// sliding in at the top right ("chuxian") and freeing itself at its end. Scene
// "scenes/UI/Tishi_archive"; its root is in node group "Tishi_archive", by
// which ArchiveShuju shows one at a time.
// Started by: ArchiveShuju, which sets `wenzi`. Writes nothing.
#pragma once

#include <string>

#include "engine/render/canvas_layer.h"

namespace engine {
class AnimationPlayer;
class Control;
class Label;
}  // namespace engine

namespace game {

class Tishi_archive : public engine::CanvasLayer {
public:
    static constexpr const char* kind_name = "Tishi_archive";
    static constexpr const char* scene_path = "scenes/UI/Tishi_archive";
    static constexpr double length_s = 3.0;

    Tishi_archive();
    std::string kind() const override { return kind_name; }

    std::string wenzi;

    engine::Control* toast_root = nullptr;
    engine::Label* label = nullptr;
    engine::AnimationPlayer* animation = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
};

}  // namespace game
