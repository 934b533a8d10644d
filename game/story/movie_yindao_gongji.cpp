// movie_yindao_gongji: the attack tutorial (story 41). Stops play before the
// first enemy, shows its own card behind the near blur, and gives play back on
// the card's press. No dialogue.
// Started by: a story trigger of level 1. Writes: story_id, caozuo of
// PlayerShuju; the level's main_story; the player's state; the blur.
#include "game/story/register_story.h"
#include "game/story/yindao_scene.h"

namespace game {

namespace {

class movie_yindao_gongji : public yindao_scene {
public:
    movie_yindao_gongji()
        : yindao_scene(
              "movie_yindao_gongji",
              {"player", "攻击",
               "朝相邻格子里的敌人走一步，就会挥刀攻击它。\n敌人也会还手，留意自己的生命值。"}) {}

protected:
    bool has_dialogue() const override { return false; }

    engine::Task<void> run() override {
        set_near_blur(*tree(), true);
        sound(card_sound, 0);
        animation->play("chuxian");  // its end arms the own button
        co_await own_press();
        tutorial_give_back(*tree());
        queue_free();
    }
};

}  // namespace

void register_movie_yindao_gongji(engine::SceneRegistry& registry) {
    registry.register_scene(movie_yindao_gongji_scene,
                            [] { return std::make_unique<movie_yindao_gongji>(); });
}

}  // namespace game
