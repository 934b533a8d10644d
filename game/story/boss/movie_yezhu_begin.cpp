// movie_yezhu_begin: one dialogue at the den mouth before the boar fight, then
// play goes back.
// Started by: the boss level's trigger (story 23). Writes: story_id of
// PlayerShuju, the player's state, the HUD.
#include "game/story/boss/boss_story.h"
#include "game/story/movie_story.h"

namespace game {

namespace {

class movie_yezhu_begin : public movie_story {
public:
    movie_yezhu_begin() : movie_story("movie_yezhu_begin") {
        dialog_id = 12300;
        maxdialog_group = 1;
    }

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        give_back({});
    }
};

}  // namespace

void register_movie_yezhu_begin(engine::SceneRegistry& registry) {
    registry.register_scene(movie_yezhu_begin_scene,
                            [] { return std::make_unique<movie_yezhu_begin>(); });
}

}  // namespace game
