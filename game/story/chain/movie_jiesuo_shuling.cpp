// movie_jiesuo_shuling: the player receives a tree spirit: it appears and
// glides onto the player, the unlock card explains the altar, main quest 3004
// is claimed and 3005 taken; the tree spirits are unlocked and progress rises
// by one.
// Started by: the gallery's rewind-only story trigger (story 12). Writes:
// main_jindu, quest_zhuid, jiesuo_tree, caozuo, story_id of PlayerShuju.
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/state/PlayerShuju.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"
#include "game/story/register_story.h"

namespace game {

namespace {

class movie_jiesuo_shuling : public chain_movie {
public:
    movie_jiesuo_shuling() : chain_movie("movie_jiesuo_shuling") {
        dialog_id = 11200;
        maxdialog_group = 3;
        auto& anim = own_animation();
        anim.add_animation("jiesuo", 1.2);
        anim.add_animation("chuxian", 0.6);
        anim.add_animation("xiaoshi", 0.5);
    }

protected:
    engine::Task<void> run() override {
        if (Guanqia_1* lv = level(); lv && lv->minimap_anim) lv->minimap_anim->play("xiaoshi");
        co_await dialogue();
        co_await cue_animation("npc_jingling1_huoqu", "chuxian2", "anim");
        co_await play(animation, "jiesuo");
        co_await dialogue();
        set_near_blur(*tree(), true);
        co_await play(animation, "chuxian");
        caozuo = true;
        if (open_card(jiesuo_shuling_scene)) {
            // the card's press plays our "xiaoshi"; its end reopens the dialogue
            for (;;) {
                const std::string ended = co_await animation->animation_finished;
                if (ended == "xiaoshi") break;
            }
        } else {
            set_near_blur(*tree(), false);
        }
        co_await dialogue();
        co_await quest_card(3004, true);
        co_await quest_card(3005, false);
        if (PlayerShuju* ps = shuju()) ps->set_jiesuo_tree(true);
        GiveBack how;
        how.action_on = true;
        how.progress = true;
        give_back(how);
    }
};

}  // namespace

void register_movie_jiesuo_shuling(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_jiesuo_shuling",
                            [] { return std::make_unique<movie_jiesuo_shuling>(); });
}

}  // namespace game
