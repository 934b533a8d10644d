// movie_jiejiu_huazhi: the player frees Huazhi (story 17). A dialogue, the walk up
// to her and her joy, her change into the fruit sister, and her leaving; play
// comes back with one step of progress.
// Started by: the trigger behind the cage door of level 1002. Writes: main_jindu
// (+1), story_id of PlayerShuju; the player's state and position.
#include "game/story/worlds/npc_huazhi.h"
#include "game/story/worlds/register_worlds.h"
#include "game/story/worlds/worlds_movie.h"

namespace game {

namespace {

class movie_jiejiu_huazhi : public worlds_movie {
public:
    movie_jiejiu_huazhi() : worlds_movie("movie_jiejiu_huazhi") {
        dialog_id = 11700;
        maxdialog_group = 3;
        // level 1002: into the opened cage, beside Huazhi
        player_moveposition = level_cell_centre(-6, -20);
    }

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        co_await walk_player(moveposition_or_here(), 1.0);
        co_await cue(npc_huazhi_beikun::group, "kaixin");
        co_await dialogue();
        co_await cue_puppet(npc_huazhi_beikun::group, "xiaoshi");  // the fruit sister
        co_await dialogue();
        co_await cue(npc_huazhi_beikun::group, "likai");
        GiveBack how;
        how.progress = true;
        give_back(how);
    }
};

}  // namespace

void register_movie_jiejiu_huazhi(engine::SceneRegistry& registry) {
    registry.register_scene(movie_jiejiu_huazhi_scene,
                            [] { return std::make_unique<movie_jiejiu_huazhi>(); });
}

}  // namespace game
