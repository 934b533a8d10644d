/*
 * Runs cutscene steps as coroutines: a step finds its actor by node group, calls a method or
 * starts an animation on it, then suspends in raised() until the scene is raised. A failed lookup
 * or call ends the step at once, so the script goes on to its next line. Movement and zoom steps
 * wait on a linear tween instead. Points passed to glide and returned by player_at are in level
 * space, converted through the running level or used unchanged without one.
 */
#include "game/story/chain/chain_movie.h"

#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/scene/camera.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/state/Quest.h"

namespace game {

namespace {

constexpr const char* quest_card_path = "scenes/UI/xiaogongneng/UI_quest_small";

}  // namespace

engine::Node* first_member(engine::SceneTree& tree, const std::string& group) {
    return tree.first_node_in_group(group);
}

std::vector<engine::NodeRef<engine::Node>> members_of(engine::SceneTree& tree,
                                                      const std::string& group) {
    std::vector<engine::NodeRef<engine::Node>> out;
    for (engine::Node* n : tree.get_nodes_in_group(group)) out.emplace_back(n);
    return out;
}

void loop_unless_playing(engine::SkeletonPlayer& puppet, const std::string& name, double speed) {
    if (puppet.is_playing(name)) return;
    puppet.play(name, true, speed);
}

void play_once_unless_playing(engine::SkeletonPlayer& puppet, const std::string& name,
                              double speed) {
    if (puppet.is_playing(name)) return;
    puppet.play(name, false, speed);
}

engine::Task<void> move_to(engine::Node2D& who, engine::Vec2 to, double seconds) {
    auto tw = engine::create_tween(&who);
    tw->tween_property(&who, "position", engine::Value(to), seconds)
        .set_trans(engine::Trans::Linear);
    co_await engine::wait_tween(tw);
}

engine::Task<void> move_by(engine::Node2D& who, engine::Vec2 offset, double seconds) {
    // Not a coroutine itself, so the target is fixed at the call, before the task is awaited: from
    // (100, 50), an offset of (85, 42.5) ends at (185, 92.5).
    return move_to(who, who.position + offset, seconds);
}

engine::Task<void> zoom_camera_to(engine::Node& bound, engine::Vec2 to, double seconds) {
    engine::SceneTree* t = bound.tree();
    Guanqia_1* lv = t ? Guanqia_1::running(*t) : nullptr;
    Player* p = lv ? lv->player.get() : nullptr;
    // Without a running level, player or camera the task ends at once, taking none of its seconds.
    if (!p || !p->camera) co_return;
    auto tw = engine::create_tween(&bound);
    tw->tween_property(p->camera, "zoom", engine::Value(to), seconds)
        .set_trans(engine::Trans::Linear);
    co_await engine::wait_tween(tw);
}

engine::Node* chain_movie::actor(const std::string& group) {
    engine::Node* n = tree() ? first_member(*tree(), group) : nullptr;
    // The key joins scene name and group, so repeated lookups of one missing group log once while
    // another group still gets its own line.
    if (!n)
        engine::log_once(engine::LogLevel::Warning, "story:actor:" + name() + ":" + group,
                         "story: " + label() + ": no actor in group \"" + group +
                             "\" in this level; its part is skipped");
    return n;
}

engine::Task<void> chain_movie::cue(const std::string& group, const std::string& method) {
    engine::Node* n = actor(group);
    if (!n || !n->call(method)) {
        // A null actor was already logged by actor(), so only the missing method is reported here.
        if (n)
            engine::log_once(engine::LogLevel::Warning, "story:cue:" + name() + ":" + method,
                             "story: " + label() + ": actor " + n->name() + " has no \"" + method +
                                 "\"; its part is skipped");
        co_return;
    }
    co_await raised();
}

bool chain_movie::cue_all(const std::string& group, const std::string& method) {
    bool any = false;
    for (auto& ref : members_of(*tree(), group))
        if (engine::Node* n = ref.get()) any = n->call(method) || any;
    if (!any) actor(group);  // names the missing actor once
    return any;
}

engine::Task<void> chain_movie::quest_card(int id, bool claim) {
    auto* quest = tree()->singleton_as<Quest>("Quest");
    if (!quest) co_return;
    quest->_choose_zhuxian(id, claim, 0);
    // Tested after the quest call, so the quest step is still made when there is no card to wait
    // for.
    if (!tree()->registry().has_scene(quest_card_path)) co_return;  // nothing would press
    co_await raised();
}

engine::Task<void> chain_movie::cue_animation(const std::string& group, const std::string& anim,
                                              const std::string& player_name) {
    engine::Node* n = actor(group);
    auto* player =
        n ? dynamic_cast<engine::AnimationPlayer*>(n->find_child(player_name, false)) : nullptr;
    if (!player || !player->has_animation(anim)) {
        if (n)
            engine::log_once(engine::LogLevel::Warning, "story:cue:" + name() + ":" + anim,
                             "story: " + label() + ": actor " + n->name() + " has no animation \"" +
                                 anim + "\"; its part is skipped");
        co_return;
    }
    player->play(anim);
    co_await raised();
}

engine::Task<void> chain_movie::glide(engine::Node2D& who, engine::Vec2 from, engine::Vec2 to,
                                      double seconds) {
    Guanqia_1* lv = level();
    const engine::Vec2 a = lv ? lv->to_global(from) : from;
    const engine::Vec2 b = lv ? lv->to_global(to) : to;
    // The node can be freed during the glide; the tween then runs on to its end without moving
    // anything.
    engine::NodeRef<engine::Node2D> ref(&who);
    auto tw = engine::create_tween(this);
    tw->tween_method(
          [this, ref, a, b](double t) {
              // Linear blend: from y -2435 to -2335, t = 0.25 gives -2410.
              if (engine::Node2D* w = ref.get()) w->set_global_position(a + (b - a) * t);
              process(0.0);  // a camera held on the puppet follows it in the same frame
          },
          0.0, 1.0, seconds)
        .set_trans(engine::Trans::Linear);
    co_await engine::wait_tween(tw);
}

engine::Vec2 chain_movie::player_at() const {
    Player* p = player();
    Guanqia_1* lv = level();
    // Without a player the result is the zero vector, which a caller can't tell from a real
    // position there.
    if (!p) return {};
    return lv ? lv->to_local(p->global_position()) : p->global_position();
}

}  // namespace game
