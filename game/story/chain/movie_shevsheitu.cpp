// movie_shevsheitu: the ghost chatters while the black rabbit walks off, the
// snake strikes, the old hunter kills the snake, the rabbit comes back and
// both leave; progress rises by one.
// Started by: the trail's story trigger (story 3). Writes: main_jindu and
// story_id of PlayerShuju, the player's state and camera.
#include "engine/core/scene_tree.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class movie_shevsheitu : public chain_movie {
public:
    movie_shevsheitu() : chain_movie("movie_shevsheitu") {
        dialog_id = 10300;
        maxdialog_group = 3;
    }

    double snake_after_s = 1.2;  // the scene's one-shot timer

protected:
    engine::Task<void> run() override {
        camera_release();
        co_await zoom({1, 1}, {0.8, 0.8}, 1.0);
        // three parts at once; only the ghost's end raises the scene
        engine::Node* ghost = actor("npc_start_youling");
        const bool chatter = ghost && ghost->call("_action");
        if (engine::Node* rabbit = actor("npc_heitu")) rabbit->call("_move");
        tasks.start(snake_strikes(), "movie_shevsheitu.snake");
        if (chatter) co_await raised();
        co_await dialogue();
        co_await cue_animation("npc_oldlieren_one", "chuxian");  // strike, rabbit back
        co_await dialogue();
        co_await cue_animation("npc_oldlieren_one", "likai");  // the rabbit's likai raises
        co_await camera_move(player_at(), 1.0);
        co_await dialogue();
        GiveBack how;
        how.progress = true;
        give_back(how);
    }

private:
    engine::Task<void> snake_strikes() {
        co_await engine::wait_seconds(snake_after_s);
        if (engine::Node* snake = actor("npc_she_dierguan")) snake->call("_attack");
    }
};

}  // namespace

void register_movie_shevsheitu(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_shevsheitu",
                            [] { return std::make_unique<movie_shevsheitu>(); });
}

}  // namespace game
