// movie_10: the root corridor's entrance: one dialogue, then every teleport
// point of the level opens (not kept in the level record).
// Started by: the corridor's entrance trigger (story 13). Writes: story_id of
// PlayerShuju, the points' reveal states.
#include "game/state/PlayerShuju.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class movie_10 : public chain_movie {
public:
    movie_10() : chain_movie("movie_10") {
        dialog_id = 11300;
        maxdialog_group = 1;
    }

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        // pending id first: a point hidden until its story then raises nothing
        if (PlayerShuju* ps = shuju()) ps->story_id = 0;
        show_teleport_points(0, false);
        give_back({});  // the camera stays on the last point
    }
};

class movie_11_shumm_chuchang : public chain_movie {
public:
    movie_11_shumm_chuchang() : chain_movie("movie_11_shumm_chuchang") {
        dialog_id = 11400;
        maxdialog_group = 1;
    }

    engine::Vec2 shumm{-670, -80};

protected:
    engine::Task<void> run() override {
        co_await camera_move(shumm, 0.5);
        co_await dialogue();
        GiveBack how;
        how.camera_home = true;
        give_back(how);
    }
};

}  // namespace

void register_movie_10(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_10",
                            [] { return std::make_unique<movie_10>(); });
    // movie_11_shumm_chuchang: a camera look at Shumm with one dialogue
    // (story 14, the corridor's tree door).
    registry.register_scene("storygroup/screens/movie_11_shumm_chuchang",
                            [] { return std::make_unique<movie_11_shumm_chuchang>(); });
}

}  // namespace game
