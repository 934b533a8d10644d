// movie_jiesuo_heitu: the hunters' handbook (story 39). Dialogues around an
// emote, the old hunter hands over the handbook (unlocked), the handbook card
// leads into the total menu's tutorial, a last dialogue, the camera on the
// save stone and the save card, which gives play back and frees the scene.
// Started by: the camp's main story at progress 2. Writes: jiesuo_book of
// PlayerShuju (the save card writes the give back and +1 progress).
#include "engine/core/scene_tree.h"
#include "game/state/PlayerShuju.h"
#include "game/story/register_story.h"
#include "game/story/yindao_scene.h"

namespace game {

namespace {

class movie_jiesuo_heitu : public yindao_scene {
public:
    movie_jiesuo_heitu()
        : yindao_scene("movie_jiesuo_heitu", {"npc", "猎人手册", "老猎人递过来一本旧旧的手册。"},
                       false) {
        dialog_id = 13900;
        maxdialog_group = 4;
        // the hand-over frames of the handbook, then its "book_huoqu"
        add_card_shown_animation("book_frames", 1.2);
        add_card_fade(*animation, "book_huoqu", "front/card_root", 1.0, 0.0, 0.5);
    }

    engine::Vec2 save_stone_camera{425, -340};

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        co_await emote("bq_wenhao");
        co_await dialogue();
        co_await play(animation, "book_frames");
        if (PlayerShuju* ps = shuju()) ps->jiesuo_book = true;
        co_await play(animation, "book_huoqu");
        co_await dialogue();
        if (open_card(Yindao_book_scene)) co_await raised();  // the tutorial menu has closed
        co_await dialogue();
        co_await camera_move(save_stone_camera, 1.0);
        if (!open_card(yindao_savegame_scene)) {
            // nothing else would give play back
            GiveBack how;
            how.action_on = true;
            how.main_story_cleared = true;
            how.progress = true;
            how.camera_home = true;
            give_back(how);
        }
    }
};

}  // namespace

void register_movie_jiesuo_heitu(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_jiesuo_heitu",
                            [] { return std::make_unique<movie_jiesuo_heitu>(); });
}

}  // namespace game
