// player_poses: the nodes that show the player's body, drawn with the art kit
// since the suits' skeletons and frame pictures are not in the data: the
// skeletal stand-in (idle, hurt), the frame sprites (walk, attack) and the emote
// bubble over the head. The player switches them; they only draw. The Player
// members that choose them, slide the bars and show toasts and notices are
// defined in player_poses.cpp too.
#pragma once

#include <string>

#include "engine/anim/animated_sprite.h"
#include "engine/anim/skeleton_player.h"
#include "engine/core/node.h"

namespace engine {
class Canvas;
class SceneRegistry;
}  // namespace engine

namespace game {

// The skeletal stand-in of the body: idle and hurt poses. Front and back skeleton
// of the suit stand for the two views; flip_h mirrors. Drawn with the art kit.
class player_bones : public engine::SkeletonPlayer {
public:
    player_bones() : SkeletonPlayer("bones_sprite") { figure = "player"; }
    std::string kind() const override { return "player_bones"; }
    int suit = 1;            // the worn suit colours the figure
    std::string skeleton;    // resource of the skeleton shown (dragon_zheng / dragon_bei)
    bool back_view = false;  // true while the back skeleton is shown
    void draw(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;
};

// A frame sprite of the body (walk "move_down"/"move_up", attack "attack_down"/
// "attack_up"). Frames are timed as pictures would be; drawn with the art kit.
class player_frames : public engine::AnimatedSprite {
public:
    using AnimatedSprite::AnimatedSprite;
    std::string kind() const override { return "player_frames"; }
    std::string resource;  // move_resource / attack_resource of the suit
    int suit = 1;          // the worn suit colours the figure
    void draw(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;
};

// Emote bubble over the head ("bq_wenhao" ?, "bq_angry" #, "bq_weixian" !);
// the player's animations show and hide it.
class player_bq : public engine::Node2D {
public:
    player_bq() : Node2D("bq") { set_visible(false); }
    std::string kind() const override { return "player_bq"; }
    std::string text;
    void draw(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;
};

// Art-kit facing of a view: the front skeleton faces the screen (DOWN), the back
// one away (UP); mirroring turns them into the two side views (RIGHT, LEFT).
int art_facing_of_view(bool back_view, bool mirrored);

// Registers the pose kinds by name (map files and scene builders).
void register_player_pose_kinds(engine::SceneRegistry& registry);

}  // namespace game
