// chain_actor: the story actors of the prologue and the main chain on top of
// the actor frame: each joins the node group its cutscenes address (only while
// its story has not passed it, so a cutscene never cues an actor that is about
// to be freed), declares its animations, and answers them by name.
// Started by: the level map (kinds npc_*). Writes: the running cutscene's jindu.
#pragma once

#include <functional>
#include <string>

#include "game/story/story_actor.h"

namespace game {

class chain_actor : public story_actor {
public:
    chain_actor(std::string name, std::string group, int main_jindu, Past past = Past::Above);

    const std::string group;

    void ready() override;

protected:
    // Animation `name` of `animation`, `length_s` long.
    engine::Animation& add_anim(const std::string& name, double length_s);
    // Called with the name of every animation of `animation` that ends.
    virtual void animation_ended(const std::string& /*name*/) {}
    // Called with the name of every puppet animation that completes.
    virtual void puppet_completed(const std::string& /*name*/) {}
    // The running cutscene goes on (nothing when none runs).
    void raise_story();
};

}  // namespace game
