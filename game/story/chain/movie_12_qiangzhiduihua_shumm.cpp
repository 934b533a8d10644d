// movie_12_qiangzhiduihua_shumm: the forced conversation: NPC 4 talks to the
// player as if the player had walked up to her; her conversation gives play
// back. No steps and no dialogue box of its own.
// Started by: the corridor's trigger two cells before her (story 15). Writes:
// story_id of PlayerShuju.
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/objects/npc/npc_common.h"
#include "game/state/PlayerShuju.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class movie_12_qiangzhiduihua_shumm : public chain_movie {
public:
    movie_12_qiangzhiduihua_shumm() : chain_movie("movie_12_qiangzhiduihua_shumm") {}

    int shumm_id = 4;

protected:
    bool has_dialogue() const override { return false; }
    engine::Task<void> run() override {
        engine::Node* shumm = find_npc(*tree(), shumm_id);
        if (shumm) shumm->call("choose_dialog");
        if (PlayerShuju* ps = shuju()) ps->story_id = 0;
        if (!shumm) {
            engine::log_once(engine::LogLevel::Warning, "story:movie_12:npc",
                             "story: movie_12_qiangzhiduihua_shumm: no NPC with id " +
                                 std::to_string(shumm_id) + " in \"obj_NPC\"; play goes back");
            give_back({});  // no conversation would give it back
            co_return;
        }
        queue_free();
        co_return;
    }
};

}  // namespace

void register_movie_12_qiangzhiduihua_shumm(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_12_qiangzhiduihua_shumm",
                            [] { return std::make_unique<movie_12_qiangzhiduihua_shumm>(); });
}

}  // namespace game
