// chushi_1: the first-reveal floor (behaviour `ground_chushi`, scene
// scenes/Ground/senlin/chushi_1). The level start builds one on every cell of
// main code 10; it holds one picture, that of the running level's art set, and
// does not rise.
// Started by: the level driver's first reveal. Writes: nothing.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "game/level/Ground/ground_piece.h"

namespace game {

class ground_chushi : public GroundPiece<engine::Node2D> {
public:
    static constexpr const char* kind_name = "ground_chushi";
    static constexpr const char* scene_path = "scenes/Ground/senlin/chushi_1";

    ground_chushi();
    std::string kind() const override { return kind_name; }

    std::string texture;  // set at start-up from the art set

    // 1 forest, 2 tree world; other sets are logged once and get the forest's.
    static std::string texture_of_meishu(int meishu);

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

private:
    std::string diban_;  // the level's floor look
};

}  // namespace game
