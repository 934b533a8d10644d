// movie_startyouling_end: the closing lines of the ghost's episode. Progress
// is unchanged.
// Started by: the trail's second story trigger (story 4). Writes: story_id of
// PlayerShuju, the player's state and camera.
#include "engine/core/scene_tree.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class movie_startyouling_end : public chain_movie {
public:
    movie_startyouling_end() : chain_movie("movie_startyouling_end") {
        dialog_id = 10400;
        maxdialog_group = 1;
    }

protected:
    engine::Task<void> run() override {
        co_await engine::wait_seconds(0.5);
        co_await dialogue();
        GiveBack how;
        how.camera_home = true;
        give_back(how);
    }
};

}  // namespace

void register_movie_startyouling_end(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_startyouling_end",
                            [] { return std::make_unique<movie_startyouling_end>(); });
}

}  // namespace game
