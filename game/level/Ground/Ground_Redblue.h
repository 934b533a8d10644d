// Ground_Redblue: a colour floor of the special layer (red, blue, yellow or
// green). Raised it holds the player over an empty main cell; the colour switches
// raise ("chuxian") and sink ("xiaoshi") it, finding it in node group
// "dikuai_redblue".
// Started by: the level driver (create_dikuai_teshu, and the restore of
// dikuai_red / dikuai_blue). Writes: nothing.
//
// What a caller must know:
// - Assigning `red_blue` from outside picks the picture: 0 red, 1 blue, 10 yellow,
//   11 green; any other value leaves the picture of the scene.
// - A piece for a sunk cell is built invisible; "chuxian" shows it and brings it
//   up, "xiaoshi" takes it down and hides it at its end. stand() puts it where
//   either ends, at once (the level start's re-applied switches).
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "engine/core/node.h"
#include "game/level/Ground/ground_piece.h"

namespace game {

class Ground_Redblue : public GroundPiece<engine::Node2D> {
public:
    static constexpr const char* kind_name = "Ground_Redblue";
    static constexpr const char* scene_path = "scenes/Ground/Ground_Redblue";
    static constexpr const char* group = "dikuai_redblue";
    static constexpr const char* scene_texture = "sprite/screens/senlin/ground/ground_senlin_8.png";
    static constexpr RiseRange rise_range{0.08, 0.2};
    static constexpr double chuxian_s = 0.3;
    static constexpr double xiaoshi_s = 0.3;

    Ground_Redblue();
    std::string kind() const override { return kind_name; }

    int id = 0;  // `id` of the special layer it was built from
    int red_blue() const { return red_blue_; }
    void set_red_blue(int v);  // the setter: picks the picture
    std::string texture = scene_texture;
    engine::AnimationPlayer* animation = nullptr;  // "chuxian", "xiaoshi"

    // Raised (shown, in place) or sunk (hidden, below), with no animation.
    void stand(bool raised);

    // Picture of a colour code, or empty for a code that has none.
    static std::string texture_of(int red_blue);

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

private:
    void build_animations();
    int red_blue_ = 1;
};

}  // namespace game
