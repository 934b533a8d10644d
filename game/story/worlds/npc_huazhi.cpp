/*
 * Builds Huazhi's two story actors and reports the end of their moves to the running cutscene. The
 * constructors lay named animations on the puppet and on the actor's own player; ready() joins the
 * group by which the cutscenes find her, then turns finished names into move_finished() calls. A
 * cue waits for that report, so an animation name has to agree between constructor, handler and
 * cutscene.
 */
#include "game/story/worlds/npc_huazhi.h"

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "game/story/worlds/register_worlds.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

// A shake of the puppet left and right, as animation `name` (an emote).
void add_shake(engine::AnimationPlayer& anim, const std::string& name, double seconds) {
    auto& a = anim.add_animation(name, seconds);
    auto& t = a.add_value_track("dragon:position");
    const int n = 6;
    // Keys alternate between 0 and 6 pixels, both ends included. An even n brings the last key
    // back to 0, so she rests where she began; over 0.8 s the seven keys lie about 0.13 s apart.
    for (int i = 0; i <= n; ++i)
        t.add_key(seconds * i / n, engine::Value(engine::Vec2{i % 2 == 0 ? 0.0 : 6.0, 0.0}));
}

}  // namespace

// ---- npc_huazhi_beikun

npc_huazhi_beikun::npc_huazhi_beikun() : story_actor(kind_name, 10, Past::AtOrAbove) {
    dragon->figure = "sprite/drogon/npc/npc_huazhi/huazhi_ske.json";
    dragon->add_animation("daiji", 2.0);
    dragon->add_animation("xiaoshi", 1.2);
    dragon->add_animation("newAnimation", 2.0);
    daiji_on_reveal = true;
    xiaoshi_animation = add_new_child<engine::AnimatedSprite>("xiaoshi_animation");
    xiaoshi_animation->set_visible(false);
    add_shake(*animation, "angry", 0.8);
    auto& kaixin = animation->add_animation("kaixin", 0.8);
    // Two hops, 18 and then 12 pixels up (negative y), each landing at 0 so the next move starts
    // from rest.
    kaixin.add_value_track("dragon:position")
        .add_key(0.0, engine::Value(engine::Vec2{0, 0}))
        .add_key(0.2, engine::Value(engine::Vec2{0, -18}))
        .add_key(0.4, engine::Value(engine::Vec2{0, 0}))
        .add_key(0.6, engine::Value(engine::Vec2{0, -12}))
        .add_key(0.8, engine::Value(engine::Vec2{0, 0}));
    add_card_fade(*animation, "likai", "dragon", 1.0, 0.0, 1.0);
}

void npc_huazhi_beikun::ready() {
    add_to_group(group);
    story_actor::ready();
    // The base ready() may already have queued her for deletion; she then connects no handlers and
    // reports no moves.
    if (is_queued_for_deletion()) return;
    animation->animation_finished.connect(life(), [this](const std::string& n) {
        if (n == "angry" || n == "kaixin") move_finished(false);
        // True also makes her leave, so it belongs to the last move alone: the cutscene still
        // needs her after "angry" and "kaixin".
        if (n == "likai") move_finished(true);
    });
    // "xiaoshi" is the puppet's own animation here, so its end arrives from dragon and not from
    // the player above. The node stays the same when the figure changes, which lets the later
    // "likai" fade the sister through the same "dragon" target.
    dragon->animation_completed.connect(life(), [this](const std::string& n) {
        if (n != "xiaoshi") return;
        // the fruit sister: the same puppet with her figure
        dragon->figure = jiejie_ske;
        xiaoshi_animation->set_visible(false);
        dragon->play("newAnimation", true);
        move_finished(false);
    });
}

// ---- npc_huazhi_end

npc_huazhi_end::npc_huazhi_end() : story_actor(kind_name, 11, Past::Above) {
    dragon->figure = "sprite/drogon/npc/npc_huazhi/huazhi_ske.json";
    dragon->add_animation("daiji", 2.0);
    daiji_on_reveal = true;
    reveal_record = RevealRecord::ZxDikuai;  // the level's restore shows her again
    auto* jingling = add_new_child<engine::Node2D>("jingling");
    jingling->position = {60, -90};
    jingling->modulate.a = 0.0f;
    add_card_fade(*animation, "chuxian_jingling", "jingling", 0.0, 1.0, 0.8);
    add_card_fade(*animation, "xiaoshi_jingling", "jingling", 1.0, 0.0, 0.8);
    add_card_fade(*animation, "xiaoshi", "dragon", 1.0, 0.0, 1.2);
}

void npc_huazhi_end::ready() {
    add_to_group(group);
    add_to_group("zx_dikuai");
    story_actor::ready();
    if (is_queued_for_deletion()) return;
    animation->animation_finished.connect(life(), [this](const std::string& n) {
        if (n == "chuxian_jingling" || n == "xiaoshi_jingling") move_finished(false);
        // Unlike the cage actor's, this "xiaoshi" is a fade on the actor's player, so it is
        // reported here.
        if (n == "xiaoshi") move_finished(true);
    });
}

void npc_huazhi_end::apply_lasting_effects() {
    engine::SceneTree* t = tree();
    if (!t) return;
    // Takes the whole group whatever a point's screen_id; without a tree nothing is changed.
    for (engine::Node* n : t->get_nodes_in_group("obj_chuansong")) {
        n->set_property("monitoring", engine::Value(true));
        n->set_property("chushi", engine::Value(1));
    }
}

void register_huazhi_actors(engine::SceneRegistry& registry) {
    registry.register_kind(npc_huazhi_beikun::kind_name,
                           [] { return std::make_unique<npc_huazhi_beikun>(); });
    registry.register_kind(npc_huazhi_end::kind_name,
                           [] { return std::make_unique<npc_huazhi_end>(); });
}

}  // namespace game
