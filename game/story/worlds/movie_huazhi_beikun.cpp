// movie_huazhi_beikun: Huazhi is found trapped in the thorn cage (story 16). The
// camera goes to her, she struggles, two dialogues around the player's puzzled
// look; play comes back with the camera home and one step of progress.
// Started by: the entrance trigger of level 1002. Writes: main_jindu (+1),
// story_id of PlayerShuju; the player's state and camera.
#include "game/story/worlds/npc_huazhi.h"
#include "game/story/worlds/register_worlds.h"
#include "game/story/worlds/worlds_movie.h"

namespace game {

namespace {

class movie_huazhi_beikun : public worlds_movie {
public:
    movie_huazhi_beikun() : worlds_movie("movie_huazhi_beikun") {
        dialog_id = 11600;
        maxdialog_group = 2;
    }

protected:
    engine::Task<void> run() override {
        co_await camera_to_actor(npc_huazhi_beikun::group, 1.0);
        co_await cue(npc_huazhi_beikun::group, "angry");
        co_await dialogue();
        co_await emote("bq_wenhao");
        co_await dialogue();
        GiveBack how;
        how.camera_home = true;
        how.progress = true;
        give_back(how);
    }
};

}  // namespace

void register_movie_huazhi_beikun(engine::SceneRegistry& registry) {
    registry.register_scene(movie_huazhi_beikun_scene,
                            [] { return std::make_unique<movie_huazhi_beikun>(); });
}

}  // namespace game
