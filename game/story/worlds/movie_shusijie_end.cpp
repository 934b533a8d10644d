// movie_shusijie_end: Huazhi at the end of the tree world (story 18). Her spirit
// comes and goes, and as she vanishes every teleport point of the level opens
// (kept in the level record); play comes back with the camera home and one step
// of progress.
// Started by: the trigger past the plate-15 floor of level 1003. Writes:
// main_jindu (+1), story_id of PlayerShuju; the level's obj_chuansongdian; the
// teleport points' chushi and monitoring; the player's state and camera.
#include "game/story/worlds/npc_huazhi.h"
#include "game/story/worlds/register_worlds.h"
#include "game/story/worlds/worlds_movie.h"

namespace game {

namespace {

class movie_shusijie_end : public worlds_movie {
public:
    movie_shusijie_end() : worlds_movie("movie_shusijie_end") {
        dialog_id = 11800;
        maxdialog_group = 3;
    }

protected:
    engine::Task<void> run() override {
        co_await camera_to_actor(npc_huazhi_end::group, 0.8);
        co_await cue(npc_huazhi_end::group, "chuxian_jingling");
        co_await dialogue();
        co_await cue(npc_huazhi_end::group, "xiaoshi_jingling");
        co_await dialogue();
        co_await emote("bq_wenhao");
        // Huazhi's "xiaoshi" raises this step; a point hidden for this story raises
        // once more after its camera pan when story_id matches the pending id.
        show_teleport_points(0, true);
        co_await cue(npc_huazhi_end::group, "xiaoshi");
        co_await dialogue();
        GiveBack how;
        how.camera_home = true;
        how.progress = true;
        give_back(how);
    }
};

}  // namespace

void register_movie_shusijie_end(engine::SceneRegistry& registry) {
    registry.register_scene(movie_shusijie_end_scene,
                            [] { return std::make_unique<movie_shusijie_end>(); });
}

}  // namespace game
