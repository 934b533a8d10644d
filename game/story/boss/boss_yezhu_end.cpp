// boss_yezhu_end: the card after the boar boss. Once its "chuxian" has ended
// its press gives play back (with the minimap), clears yindao_boss and frees
// itself with the end cutscene.
// Started by: movie_boss_yezhu_end, as its child. Writes: story_id, caozuo and
// yindao_boss of PlayerShuju, the player's state and camera, the HUD, the blur.
#include "engine/core/scene_tree.h"
#include "game/state/PlayerShuju.h"
#include "game/story/boss/boss_story.h"
#include "game/story/movie_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

class boss_yezhu_end : public story_card {
public:
    boss_yezhu_end()
        : story_card("boss_yezhu_end",
                     CardText{"npc", "击败野猪王", "野猪王倒下了，巢穴深处的路已经打开。"}) {}

protected:
    void accepted() override {
        engine::SceneTree& t = *tree();
        if (auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju")) ps->yindao_boss = false;
        GiveBack how;
        how.story_id_cleared = true;  // the story is over
        how.action_on = true;
        how.camera_home = true;
        give_play_back(t, how);
        play_card_sound();
        set_near_blur(t, false);
        free_with_opener();
    }
};

}  // namespace

void register_boss_yezhu_end(engine::SceneRegistry& registry) {
    registry.register_scene(boss_yezhu_end_scene,
                            [] { return std::make_unique<boss_yezhu_end>(); });
}

}  // namespace game
