// npc_she_attack: the snake of the prologue (group "npc_she_dierguan"). It
// strikes on its cue and coils back; the hunter frees it. It raises nothing.
// Started by: the trail's map; cued by movie_shevsheitu (`_attack`).
#include "game/story/chain/chain_actor.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class npc_she_attack : public chain_actor {
public:
    npc_she_attack() : chain_actor("npc_she_attack", "npc_she_dierguan", 1) {
        dragon->figure = "she";
        dragon->add_animation("daiji", 1.0);
        dragon->add_animation("gongji", 0.6);
        add_method("_attack",
                   [this](const engine::Array&) { play_once_unless_playing(*dragon, "gongji"); });
    }
    static constexpr const char* kind_name = "npc_she_attack";

protected:
    void puppet_completed(const std::string& n) override {
        if (n == "gongji") loop_unless_playing(*dragon, "daiji");
    }
};

}  // namespace

void register_npc_she_attack(engine::SceneRegistry& registry) {
    registry.register_kind(npc_she_attack::kind_name,
                           [] { return std::make_unique<npc_she_attack>(); });
}

}  // namespace game
