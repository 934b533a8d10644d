// movie_smallmap: the minimap (story 34). The player wonders, talks, walks up,
// the card "2" shows the minimap, a last dialogue, and the minimap is unlocked.
// Started by: a story trigger of level 1. Writes: jiesuo_smallmap, story_id of
// PlayerShuju; onoff_smallmap of MainUi.
#include "game/story/jiesuo_common.h"
#include "game/story/register_story.h"
#include "game/story/yindao_scene.h"

namespace game {

namespace {

class movie_smallmap : public yindao_scene {
public:
    movie_smallmap()
        : yindao_scene(
              "movie_smallmap",
              {"player", "小地图",
               "走过的地方都会画在右上角的小地图上。\n小地图的按钮可以随时把它收起或打开。"},
              false) {
        dialog_id = 13400;
        maxdialog_group = 2;
        // level 1: out of the glade's mouth (0, -2) onto the road west, leaving
        // the stump's trigger at (0, -3) for the player's own step
        player_moveposition = level_cell_centre(-1, -3);
        add_card_shown_animation("2", 1.6);
        offer_create_audio();
    }

protected:
    engine::Task<void> run() override {
        co_await emote("bq_wenhao");
        co_await dialogue();
        co_await walk_player(moveposition_or_here(), 1.7);
        co_await card_then_dialogue("2");
        give_back_with_minimap(*this);  // no action on
    }
};

}  // namespace

void register_movie_smallmap(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_smallmap",
                            [] { return std::make_unique<movie_smallmap>(); });
}

}  // namespace game
