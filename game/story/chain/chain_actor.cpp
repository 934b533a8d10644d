/*
 * Forwards the end signals of the actor's two players, animation and dragon, to virtual hooks that
 * a subclass overrides, and lets it resume the running cutscene.
 */
#include "game/story/chain/chain_actor.h"

#include "engine/core/scene_tree.h"
#include "game/story/movie_story.h"

namespace game {

chain_actor::chain_actor(std::string name, std::string group, int main_jindu, Past past)
    : story_actor(std::move(name), main_jindu, past), group(std::move(group)) {
    // The hook is looked up when the signal fires, so the subclass's override is reached although
    // the connection is made here.
    animation->animation_finished.connect(life(),
                                          [this](const std::string& n) { animation_ended(n); });
    dragon->animation_completed.connect(life(),
                                        [this](const std::string& n) { puppet_completed(n); });
}

void chain_actor::ready() {
    if (!story_past()) add_to_group(group);
    story_actor::ready();
}

engine::Animation& chain_actor::add_anim(const std::string& name, double length_s) {
    return animation->add_animation(name, length_s);
}

void chain_actor::raise_story() {
    if (tree()) raise_running_story(*tree());
}

}  // namespace game
