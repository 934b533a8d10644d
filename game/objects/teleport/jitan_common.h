// jitan_common: what the objects of this folder share (teleport point, teleport
// altar, tree-spirit altar, tutorial stele): their appear animation and look,
// opening their overlay by path with a way back when it is not there, and the
// drop into place of their look.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/skeleton_player.h"
#include "engine/anim/tween.h"
#include "engine/core/node.h"

namespace game {

class GridObject;

// Gives the object its keyframe player with the appear animation "chuxian" (a
// fade in) and makes it the one the model plays on reveal.
engine::AnimationPlayer* add_chuxian(GridObject& obj);
// Gives the object its skeletal look `figure`, looping "daiji", hidden until shown.
engine::SkeletonPlayer* add_skeleton(GridObject& obj, const std::string& figure);

// Instances the overlay `path`, lets `setup` set its values and adds it under
// `parent` (the running scene when null). A missing overlay is logged once,
// naming `who`, and control goes back to the player after the dispatch that
// called us has locked it (end of frame): action on, state idle. Returns the
// overlay or null.
engine::Node* open_overlay(engine::Node& who_node, const std::string& who, const std::string& path,
                           engine::Node* parent,
                           const std::function<void(engine::Node&)>& setup = {});

// Gives control back at the end of this frame: the bump dispatch locks the
// player after calling the object, so an immediate give-back would be undone.
void give_back_after_dispatch(engine::Node& owner);

// Drops `look` from `height_px` above its place in `duration_s` (linear).
std::shared_ptr<engine::Tween> drop_in(engine::Node& owner, engine::Node2D& look,
                                       double height_px = 100.0, double duration_s = 0.3);

// A 2D vector value that a map may give as a vector, a text "(85, 170)" or a
// class {x, y}.
void add_vec2_property(engine::PropertyList& list, const std::string& name, engine::Vec2* v);

// "level: Guanqia_<id>: <what> \"<name>\"", for messages.
std::string object_label(const engine::Node& n, const std::string& what);

}  // namespace game
