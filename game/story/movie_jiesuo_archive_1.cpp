// movie_jiesuo_archive_1: the hidden teleport point (story 37). Dialogues
// around an emote and a walk, then teleport point 502 is shown (and kept shown
// in the level record); its camera coming back raises the next step.
// Started by: a story trigger. Writes: story_id, caozuo of PlayerShuju; the
// level's main_story and obj_chuansongdian.
#include "game/level/Player.h"
#include "game/story/movie_story.h"
#include "game/story/register_story.h"

namespace game {

namespace {

class movie_jiesuo_archive_1 : public movie_story {
public:
    movie_jiesuo_archive_1() : movie_story("movie_jiesuo_archive_1") {
        story_id = 37;  // the point raises the story whose story_id is pending
        dialog_id = 13700;
        maxdialog_group = 4;
    }

    engine::Vec2 walk_to{85, -170};
    static constexpr int point_502 = 502;

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        co_await emote("bq_wenhao");
        co_await dialogue();
        co_await walk_player(walk_to, 1.0);
        if (Player* p = player()) {
            p->fangxiang = Player::LEFT;
            p->daiji_animation(Player::LEFT);
        }
        co_await dialogue();
        show_teleport_points(point_502, true);
        co_await raised();  // the point's camera has come back
        co_await dialogue();
        GiveBack how;
        how.action_on = true;
        how.main_story_cleared = true;
        give_back(how);
    }
};

}  // namespace

void register_movie_jiesuo_archive_1(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_jiesuo_archive_1",
                            [] { return std::make_unique<movie_jiesuo_archive_1>(); });
}

}  // namespace game
