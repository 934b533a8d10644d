// yindao_suit: the suit card of the suit tutorial. Its press switches the blur
// off and raises the tutorial's step counter.
// Started by: yindao_cpshop, as its child. Writes: the blur.
#include "engine/core/scene_tree.h"
#include "game/story/movie_story.h"
#include "game/story/register_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

class yindao_suit : public story_card {
public:
    yindao_suit()
        : story_card("yindao_suit", {"player", "套装",
                                     "套装会改变攻击和防御，还带着自己的特殊能力。\n集齐套装的部件"
                                     "，就能在总菜单的套装页换上它。"}) {}

protected:
    void accepted() override {
        if (!tree()) return;
        play_card_sound();
        set_near_blur(*tree(), false);
        if (engine::Node* o = opener()) raise_jindu(*o);  // the tutorial's next step starts now
        queue_free();
    }
};

}  // namespace

void register_yindao_suit(engine::SceneRegistry& registry) {
    registry.register_scene(yindao_suit_scene, [] { return std::make_unique<yindao_suit>(); });
}

}  // namespace game
