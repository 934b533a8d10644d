// yindao_xinjian: the letter card. Its press raises the cutscene's step counter
// (no sound).
// Started by: movie_jiaoxue_xinjian, as its child, when its walk ends. Writes: nothing.
#include "game/story/movie_story.h"
#include "game/story/register_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

class yindao_xinjian : public story_card {
public:
    yindao_xinjian()
        : story_card(
              "yindao_xinjian",
              {"chest", "信件", "捡到的信件会收进总菜单。\n信里常常藏着下一步该去哪里的线索。"}) {}

protected:
    void accepted() override {
        if (engine::Node* o = opener()) raise_jindu(*o);
        queue_free();
    }
};

}  // namespace

void register_yindao_xinjian(engine::SceneRegistry& registry) {
    registry.register_scene(yindao_xinjian_scene,
                            [] { return std::make_unique<yindao_xinjian>(); });
}

}  // namespace game
