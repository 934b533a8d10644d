// movie_1: the first meeting with the white wolf, who runs off; the player
// follows a little way, wonders, and takes main quest 3001. Progress rises by
// one. Started by: the first level's story trigger by the wolf (story 5), at
// progress 0. Writes: main_jindu, quest_zhuid, story_id of PlayerShuju.
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class movie_1 : public chain_movie {
public:
    movie_1() : chain_movie("movie_1") {
        dialog_id = 10500;
        maxdialog_group = 3;
        // level 1: from the trigger on the meadow road up to where the wolf stood
        player_moveposition = level_cell_centre(-8, -3);
    }

    engine::Vec2 wolf_camera{-425, -425};

protected:
    engine::Task<void> run() override {
        camera_release();
        co_await camera_move(wolf_camera, 0.5);
        co_await dialogue();
        co_await cue("npc_xiaobailang", "_move");
        camera_hold(wolf_camera);
        co_await walk_player(moveposition_or_here(), 2.0);
        camera_release();  // the camera stays on the wolf's spot
        co_await dialogue();
        co_await emote("bq_wenhao");
        co_await dialogue();
        camera_home();
        co_await quest_card(3001, false);
        GiveBack how;
        how.progress = true;
        give_back(how);
    }
};

}  // namespace

void register_movie_1(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_1",
                            [] { return std::make_unique<movie_1>(); });
}

}  // namespace game
