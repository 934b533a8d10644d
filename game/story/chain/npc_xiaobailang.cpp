// npc_xiaobailang: the white wolf of the first meeting. It shows when the
// player's sight reaches it and, on its cue, runs off two cells to the left;
// the end of the run raises movie_1 and the wolf is gone.
// Started by: the first level's map (only at progress 0); cued by movie_1
// (`_move`). Writes: the running cutscene's jindu.
#include "game/story/chain/chain_actor.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class npc_xiaobailang : public chain_actor {
public:
    npc_xiaobailang() : chain_actor("npc_xiaobailang", "npc_xiaobailang", 0) {
        dragon->figure = "xiaobailang";
        for (const char* n : {"daiji", "benpao"}) dragon->add_animation(n, 0.6);
        add_method("_move", [this](const engine::Array&) { tasks.start(run_off(), "wolf.run"); });
    }
    static constexpr const char* kind_name = "npc_xiaobailang";

private:
    engine::Task<void> run_off() {
        loop_unless_playing(*dragon, "benpao", 1.6);
        co_await move_by(*this, {-170, -85}, 1.0);
        move_finished(true);
    }
};

}  // namespace

void register_npc_xiaobailang(engine::SceneRegistry& registry) {
    registry.register_kind(npc_xiaobailang::kind_name,
                           [] { return std::make_unique<npc_xiaobailang>(); });
}

}  // namespace game
