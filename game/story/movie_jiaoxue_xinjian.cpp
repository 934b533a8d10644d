// movie_jiaoxue_xinjian: the letter (story 33). The player wonders, talks,
// walks up to the letter and reads it on the letter card, talks again, and the
// minimap is unlocked.
// Started by: the letter pick-up (item 105). Writes: jiesuo_smallmap, story_id
// of PlayerShuju; onoff_smallmap of MainUi.
#include "game/story/jiesuo_common.h"
#include "game/story/movie_story.h"
#include "game/story/register_story.h"

namespace game {

namespace {

class movie_jiaoxue_xinjian : public movie_story {
public:
    movie_jiaoxue_xinjian() : movie_story("movie_jiaoxue_xinjian") {
        dialog_id = 13300;
        maxdialog_group = 2;
        // level 2: from the letter at the pit's bottom (-5, -4) one cell back, to read it
        player_moveposition = level_cell_centre(-4, -4);
    }

protected:
    engine::Task<void> run() override {
        co_await emote("bq_wenhao");
        co_await dialogue();
        co_await walk_player(moveposition_or_here(), 2.0);
        if (open_card(yindao_xinjian_scene)) co_await raised();  // the card's press
        co_await dialogue();
        give_back_with_minimap(*this);  // no action on
    }
};

}  // namespace

void register_movie_jiaoxue_xinjian(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_jiaoxue_xinjian",
                            [] { return std::make_unique<movie_jiaoxue_xinjian>(); });
}

}  // namespace game
