// Normal_ground: the plain floor piece. Built from main codes 11 and 12, and laid
// by pressure plates and skill targets; it only stands there.
// Started by: the level driver (`ground_normal`), plates, skill targets, the
// restore. Writes: nothing.
//
// What a caller must know:
// - With texture_duqu true the piece keeps the `texture` its builder gave it;
//   otherwise it takes the picture of the running level's art set (`meishu`).
#pragma once

#include <string>

#include "engine/core/node.h"
#include "game/level/Ground/ground_piece.h"

namespace game {

class Normal_ground : public GroundPiece<engine::Node2D> {
public:
    static constexpr const char* kind_name = "Normal_ground";
    static constexpr const char* scene_path = "scenes/Ground/Normal_ground";
    static constexpr RiseRange rise_range{0.1, 0.25};

    Normal_ground();
    std::string kind() const override { return kind_name; }

    std::string texture;        // picture under the data root
    bool texture_duqu = false;  // the builder gave the picture: keep it

    // Picture of an art set: 1 forest, 2 tree world; other sets are logged once
    // and get the forest's.
    static std::string texture_of_meishu(int meishu);

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

private:
    std::string diban_;  // the level's floor look
};

}  // namespace game
