// movie_yishijie_jiaoxue: the other-world teaching (story 22). The camera looks
// over the trial hall, one dialogue, then the other-world card comes up behind
// the near blur with the camera back on the player; the card gives play back and
// frees this scene.
// Started by: the first sight of stage 2001. Writes: the blur; the camera.
#include "game/story/worlds/register_worlds.h"
#include "game/story/worlds/worlds_movie.h"

namespace game {

namespace {

class movie_yishijie_jiaoxue : public worlds_movie {
public:
    movie_yishijie_jiaoxue() : worlds_movie("movie_yishijie_jiaoxue") {
        dialog_id = 12200;
        maxdialog_group = 1;
    }

    engine::Vec2 camera_at{1360, 535};
    // `caozuo` (the frame's) has no reader here: the scene has no skip.

protected:
    engine::Task<void> run() override {
        co_await camera_move(camera_at, 0.5);
        co_await dialogue();
        set_near_blur(*tree(), true);
        open_card(yindao_yishijie_scene);
        sound(card_sound, 0);
        camera_home();
        // stays: the card gives back and frees it
    }
};

}  // namespace

void register_movie_yishijie_jiaoxue(engine::SceneRegistry& registry) {
    registry.register_scene(movie_yishijie_jiaoxue_scene,
                            [] { return std::make_unique<movie_yishijie_jiaoxue>(); });
}

}  // namespace game
