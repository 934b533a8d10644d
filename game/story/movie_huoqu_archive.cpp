// movie_huoqu_archive: the old camp of the lake (story 32). The player wonders,
// talks, walks up, and the card "2" shows the achievements and the minimap
// coming into play; then both are unlocked, notice 8 points at the
// achievements and progress rises by one.
// Started by: a story trigger. Writes: jiesuo_smallmap, jiesuo_archive,
// main_jindu, story_id of PlayerShuju; onoff_smallmap of MainUi.
#include "engine/core/scene_tree.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"
#include "game/story/jiesuo_common.h"
#include "game/story/register_story.h"
#include "game/story/yindao_scene.h"

namespace game {

namespace {

class movie_huoqu_archive : public yindao_scene {
public:
    movie_huoqu_archive()
        : yindao_scene(
              "movie_huoqu_archive",
              {"npc", "成就与小地图", "营地里留下的成就手记和湖区小地图，\n从现在起都归你了。"},
              false) {
        dialog_id = 13200;
        maxdialog_group = 2;
        // level 4: to the old camp's fireplace
        player_moveposition = level_cell_centre(-2, -5);
        add_card_shown_animation("2", 1.6);
        offer_create_audio();
    }

protected:
    engine::Task<void> run() override {
        co_await emote("bq_wenhao");
        co_await dialogue();
        co_await walk_player(moveposition_or_here(), 2.0);
        co_await card_then_dialogue("2");
        engine::SceneTree& t = *tree();
        PlayerShuju* ps = shuju();
        unlock_minimap(t);  // first: the minimap comes back with the HUD
        give_play_back(t, {.story_id_cleared = true});
        story_notice(t, 8);
        if (ps) {
            ps->set_jiesuo_archive(true);
            ++ps->main_jindu;
        }
        queue_free();
    }
};

}  // namespace

void register_movie_huoqu_archive(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_huoqu_archive",
                            [] { return std::make_unique<movie_huoqu_archive>(); });
}

}  // namespace game
