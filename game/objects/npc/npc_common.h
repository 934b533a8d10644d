// npc_common: what the grid NPCs share: their picture (a figure that drops in when
// shown, and its shadow), the stage counter `jindu`, the display by `chushi`
// (0 hidden, 1 shown, 2 gone), their entry in the level's obj_npc_group, giving
// play back after a talk, and opening the dialogue box as their own child.
// Used by: npc, npc_gongneng (npc_yeyu, npc_guoshi, npc_huazhi_daojishi),
// npc_smalllaoshu and the conversation scene stroy_duihua.
//
// What a caller must know:
// - npc_entry() creates the NPC's entry when it is missing, so a stage set before
//   the reveal (a cutscene that forces a talk) is kept instead of lost.
// - open_dialog_box() returns null (logged once) when the dialogue box scene is
//   not provided; the caller then ends the talk itself, so the player is never
//   left locked.
// - The player's dispatch locks the player before it calls the NPC, so a talk
//   that ends at once gives play back at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/skeleton_player.h"
#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "game/level/play_hold.h"
#include "game/objects/object_model.h"
#include "game/state/save_record.h"

namespace engine {
class SceneTree;
}

namespace game {

inline constexpr const char* kDialogBoxScene = "scenes/UI/UI_duihua";
inline constexpr const char* kNpcGroup = "obj_NPC";

// The look of an NPC: a figure on a skeletal-animation player and a shadow.
struct NpcPicture {
    engine::SkeletonPlayer* look = nullptr;
    engine::Polygon2D* shadow = nullptr;
    std::shared_ptr<engine::Tween> drop;

    // Adds `look` (named `look_name`) and the shadow under `owner`.
    void build(engine::Node2D& owner, const std::string& look_name);
    void show(bool on);
    // Drops the look in from `start_position` above its place in 0.2 to 0.6 s.
    void drop_in(engine::Node2D& owner, engine::Vec2 start_position);
};

// An alpha fade of `track` ("look:modulate", ".:modulate") from `from` to `to`.
void add_fade(engine::AnimationPlayer& player, const std::string& name, const std::string& track,
              double length_s, engine::Color from, engine::Color to);

// Binds "jindu" so that an assignment from outside (the restore, the conversation,
// a closing dialogue box) runs `set`.
void bind_jindu(engine::PropertyList& list, std::function<int()> get, std::function<void(int)> set);

// The grid NPC: a GridObject with a picture, a stage counter whose setter each
// kind defines, and the display 0 hidden, 1 shown (appear()), 2 gone.
class NpcBase : public GridObject {
public:
    NpcBase(std::string name, int type_code);

    int jindu() const { return jindu_; }
    virtual void set_jindu(int v) { jindu_ = v; }
    void chushi_change() { show_chushi(); }

    engine::Vec2 start_position{0, -100};
    NpcPicture picture;  // "look" and "shadow"

    void bind_properties(engine::PropertyList& list) override;

protected:
    void show_chushi() override;
    // What showing (chushi 1) does once in the tree; default: the look drops in.
    virtual void appear() { picture.drop_in(*this, start_position); }
    // The reveal of the model, recorded as {"jindu", "chushi" 1} under `id`.
    void reveal_into_npc_group(int id);

    int jindu_ = 0;
};

// "level 3: /root/Guanqia_3/jiguan_sort/npc" for messages about a placed object.
std::string object_label(engine::SceneTree& tree, const engine::Node& n);

// The NPC's entry {"jindu", "chushi"} in the running level's obj_npc_group, created
// with `jindu` and `chushi` when absent. Null without a running level.
Json* npc_entry(engine::SceneTree& tree, int id, int jindu, int chushi);

// The first member of "obj_NPC" whose `id` is `id`, or null.
engine::Node* find_npc(engine::SceneTree& tree, int id);

// Instances the dialogue box with `dialog_id` in auto play as a child of `owner`
// after `setup` has set its other members. Null (logged) when it is not provided.
engine::Node* open_dialog_box(engine::SceneTree& tree, engine::Node& owner, int dialog_id,
                              const std::function<void(engine::Node&)>& setup = {});

}  // namespace game
