// npc_huazhi: Huazhi's two story actors.
// - npc_huazhi_beikun: Huazhi trapped in the thorn cage of level 1002 (group
//   "npc_huazhi"). Gone from progress 10 on. Her "angry" and "kaixin" end by
//   raising the running cutscene, "likai" raises it and she leaves for good; when
//   her puppet completes "xiaoshi" she becomes the fruit sister and raises it.
// - npc_huazhi_end: Huazhi at the World-Tree's end, level 1003 (groups
//   "npc_huazhi_end" and "zx_dikuai"). Present up to progress 11; past it, one
//   idle frame after start (after the level's restore) every teleport point of
//   the level comes into view and she goes. "chuxian_jingling" and
//   "xiaoshi_jingling" raise the running cutscene; "xiaoshi" raises it and frees her.
// Started by: the level maps. Writes: the running cutscene's jindu; the level's
// zx_dikuai_array (npc_huazhi_end's reveal); teleport points' chushi and monitoring.
#pragma once

#include <string>

#include "engine/anim/animated_sprite.h"
#include "game/story/story_actor.h"

namespace game {

class npc_huazhi_beikun : public story_actor {
public:
    static constexpr const char* kind_name = "npc_huazhi_beikun";
    static constexpr const char* group = "npc_huazhi";
    static constexpr const char* jiejie_ske = "sprite/drogon/npc/npc_guoshijiejie/jiejie_ske.json";
    npc_huazhi_beikun();
    std::string kind() const override { return kind_name; }

    engine::AnimatedSprite* xiaoshi_animation = nullptr;  // the petals of her change

    void ready() override;
};

class npc_huazhi_end : public story_actor {
public:
    static constexpr const char* kind_name = "npc_huazhi_end";
    static constexpr const char* group = "npc_huazhi_end";
    npc_huazhi_end();
    std::string kind() const override { return kind_name; }

    void ready() override;

protected:
    bool has_lasting_effects() const override { return true; }
    void apply_lasting_effects() override;  // every teleport point shown
};

}  // namespace game
