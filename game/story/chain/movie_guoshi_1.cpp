// movie_guoshi_1: the fruit episode on the time terrace: a look at the dais,
// a walk up to it, main quest 3003 claimed and 3004 taken.
// Started by: the terrace's story trigger (story 11). Writes: quest_zhuid and
// story_id of PlayerShuju.
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class movie_guoshi_1 : public chain_movie {
public:
    movie_guoshi_1() : chain_movie("movie_guoshi_1") {
        dialog_id = 11100;
        maxdialog_group = 2;
        // level 9: up to the foot of the dais, below Huazhi at (3, -13)
        player_moveposition = level_cell_centre(3, -12);
    }

    engine::Vec2 dais{1360, -382.5};

protected:
    engine::Task<void> run() override {
        camera_release();
        co_await camera_move(dais, 0.5);
        co_await dialogue();
        camera_hold(dais);
        co_await walk_player(moveposition_or_here(), 2.0);
        camera_release();
        co_await dialogue();
        co_await quest_card(3003, true);
        co_await quest_card(3004, false);
        GiveBack how;
        how.camera_home = true;
        give_back(how);
    }
};

}  // namespace

void register_movie_guoshi_1(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_guoshi_1",
                            [] { return std::make_unique<movie_guoshi_1>(); });
}

}  // namespace game
