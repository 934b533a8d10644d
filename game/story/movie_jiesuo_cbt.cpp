// movie_jiesuo_cbt: treasure map 1 (story 38). The unlock card's two pages,
// the dialogue it reopens, and the map is owned, not yet solved.
// Started by: the follow-up of quest 3102 (the quest card's claim). Writes:
// cbt_group, story_id, caozuo of PlayerShuju.
#include "engine/anim/animation_player.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/UI_touch/ctl_move_anjian.h"
#include "game/level/hud_out.h"
#include "game/story/jiesuo_common.h"
#include "game/story/movie_story.h"
#include "game/story/register_story.h"

namespace game {

namespace {

class movie_jiesuo_cbt : public movie_story {
public:
    movie_jiesuo_cbt() : movie_story("movie_jiesuo_cbt") {
        dialog_id = 13800;
        maxdialog_group = 1;
    }

protected:
    engine::Task<void> run() override {
        hud_out_keeping_direction_controls();
        if (open_card(jiesuo_cbt_scene)) co_await raised();  // the card reopens the dialogue
        GiveBack how;
        how.action_on = true;
        give_back(how);
        give_treasure_map(*tree(), 1);
    }

private:
    void hud_out_keeping_direction_controls() {
        Player* p = player();
        const bool shown = p && p->ctl_move_anjian && p->ctl_move_anjian->visible();
        hud_out(*tree(), true);
        set_direction_controls_visible(*tree(), shown);
    }
};

}  // namespace

void register_movie_jiesuo_cbt(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_jiesuo_cbt",
                            [] { return std::make_unique<movie_jiesuo_cbt>(); });
}

}  // namespace game
