// movie_jiesuo_archive: the achievements (story 36). Four dialogues around an
// emote and a walk, then the achievements are unlocked and the card "1" shows
// them; the own button gives play back with action on and notice 8.
// Started by: a story trigger. Writes: jiesuo_archive, story_id, caozuo of
// PlayerShuju; the level's main_story.
#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"
#include "game/story/jiesuo_common.h"
#include "game/story/register_story.h"
#include "game/story/yindao_scene.h"

namespace game {

namespace {

class movie_jiesuo_archive : public yindao_scene {
public:
    movie_jiesuo_archive()
        : yindao_scene(
              "movie_jiesuo_archive",
              {"npc", "成就", "成就已解锁。\n完成成就能得到成就点数，在总菜单的成就页查看进度。"},
              false) {
        dialog_id = 13600;
        maxdialog_group = 4;
        add_card_shown_animation("1", 0.4);
    }

    engine::Vec2 walk_to{85, -170};

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        co_await emote("bq_wenhao");
        co_await dialogue();
        co_await walk_player(walk_to, 1.0);
        co_await dialogue();
        co_await dialogue();
        if (PlayerShuju* ps = shuju()) ps->set_jiesuo_archive(true);
        co_await play(animation, "1");
        arm();
        co_await own_press();
        GiveBack how;
        how.action_on = true;
        how.main_story_cleared = true;
        give_back(how);
        story_notice(*tree(), 8);
    }
};

}  // namespace

void register_movie_jiesuo_archive(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_jiesuo_archive",
                            [] { return std::make_unique<movie_jiesuo_archive>(); });
}

}  // namespace game
