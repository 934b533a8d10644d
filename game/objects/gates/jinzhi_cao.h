// jinzhi_cao: the blocking grass (type 2). Stands on its cell from the level's
// start, so the player's ray meets it and the step is refused, until the rewind
// rescue plays its "xiaoshi": it then sinks away and frees itself. From story
// progress 15 on it is gone as the level starts.
// Started by: the level map (grid kind). Writes: nothing; it is decided afresh
// by main_jindu at every start of its level.
//
// What a caller must know:
// - Member of node group "jinzhi_cao", where the rescue finds every grass.
// - `animation` holds "xiaoshi" (0.8 s); its end frees the grass.
// - The picture is `texture` when one is given, else the drawn `look`.
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/physics/area.h"
#include "game/state/kind_codes.h"

namespace engine {
class CollisionShape2D;
class Sprite;
}  // namespace engine

namespace game {

class xiushi_picture;

class jinzhi_cao : public engine::Area2D {
public:
    static constexpr const char* kind_name = "jinzhi_cao";
    static constexpr const char* group = "jinzhi_cao";
    static constexpr int gone_from_jindu = 15;
    static constexpr double xiaoshi_s = 0.8;

    jinzhi_cao();
    std::string kind() const override { return kind_name; }

    int type = kind_code::stone;
    std::string texture;
    std::string look = "grass";  // the drawn picture when there is no texture

    xiushi_picture* picture = nullptr;
    engine::Sprite* texture_sprite = nullptr;
    engine::CollisionShape2D* shape = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "xiaoshi"

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
};

}  // namespace game
