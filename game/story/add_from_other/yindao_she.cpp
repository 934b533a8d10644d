// yindao_she: the snake card of the snake tutorial. Its press gives play back
// (the tutorial give-back) and frees the card and the tutorial.
// Started by: yindao_hasdialog, as its child. Writes: story_id, caozuo of
// PlayerShuju; the level's main_story; the player's state; the blur.
#include "game/story/movie_story.h"
#include "game/story/register_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

class yindao_she : public story_card {
public:
    yindao_she()
        : story_card("yindao_she", {"altar", "蛇与蛇灵祭坛",
                                    "蛇只会朝着它面对的方向扑咬，别站在它的正前方。\n碰一碰蛇灵祭坛"
                                    "，所有的蛇都会顺时针转向。"}) {}

protected:
    void accepted() override {
        if (tree()) tutorial_give_back(*tree());
        free_with_opener();
    }
};

}  // namespace

void register_yindao_she(engine::SceneRegistry& registry) {
    registry.register_scene(yindao_she_scene, [] { return std::make_unique<yindao_she>(); });
}

}  // namespace game
