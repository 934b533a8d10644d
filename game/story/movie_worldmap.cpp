// movie_worldmap: the world map (story 35). One dialogue, then the card "2";
// when it ends the world map is unlocked and play is given back.
// Started by: the follow-up of quest 3101 (the quest card's claim). Writes:
// jiesuo_worldmap, story_id of PlayerShuju.
#include "engine/core/scene_tree.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"
#include "game/story/register_story.h"
#include "game/story/yindao_scene.h"

namespace game {

namespace {

class movie_worldmap : public yindao_scene {
public:
    movie_worldmap()
        : yindao_scene("movie_worldmap",
                       {"teleport", "世界地图",
                        "世界地图已解锁。\n去过的区域都会记在上面，还能从这里出发去远方。"},
                       false) {
        dialog_id = 13500;
        maxdialog_group = 1;
        add_card_shown_animation("2", 1.6);
    }

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        co_await play(animation, "2");
        if (PlayerShuju* ps = shuju()) ps->set_jiesuo_worldmap(true);
        give_play_back(*tree(), {.story_id_cleared = true});
        queue_free();
    }
};

}  // namespace

void register_movie_worldmap(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_worldmap",
                            [] { return std::make_unique<movie_worldmap>(); });
}

}  // namespace game
