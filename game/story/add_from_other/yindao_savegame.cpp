// yindao_savegame: the save card. Accepts its press once "new" has ended; the
// press plays "xiaoshi", and at its end the card gives play back with +1
// progress and frees itself and the cutscene.
// Started by: movie_jiesuo_heitu, as its child. Writes: story_id, caozuo and
// main_jindu of PlayerShuju; the level's main_story; the player's state and camera.
#include "game/story/movie_story.h"
#include "game/story/register_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

class yindao_savegame : public story_card {
public:
    yindao_savegame()
        : story_card("yindao_savegame",
                     {"save_stone", "存档石",
                      "走向存档石就能记录进度，\n还会补满生命、灵力和树灵的使用次数。"},
                     "new") {}

protected:
    void accepted() override { animation->play("xiaoshi"); }
    void animation_ended(const std::string& name) override {
        if (name != "xiaoshi" || !tree()) return;
        GiveBack how;
        how.story_id_cleared = true;  // the story is over
        how.action_on = true;
        how.main_story_cleared = true;
        how.progress = true;
        how.camera_home = true;
        give_play_back(*tree(), how);
        free_with_opener();
    }
};

}  // namespace

void register_yindao_savegame(engine::SceneRegistry& registry) {
    registry.register_scene(yindao_savegame_scene,
                            [] { return std::make_unique<yindao_savegame>(); });
}

}  // namespace game
