// cangbaotu: the gravestone map card. Accepts its press once its appear "1" has
// ended; the press reopens the cutscene's dialogue (no sound).
// Started by: movie_mubei, as its child, when its walk ends. Writes: nothing.
#include "game/story/register_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

class cangbaotu : public story_card {
public:
    cangbaotu()
        : story_card("cangbaotu",
                     {"chest", "藏宝图·墓碑之眼",
                      "墓碑下压着一张藏宝图。\n图上的记号指向山谷里一处隐藏的机关。"},
                     "1") {}

protected:
    void accepted() override {
        reopen_opener_dialogue();
        queue_free();
    }
};

}  // namespace

void register_cangbaotu(engine::SceneRegistry& registry) {
    registry.register_scene(cangbaotu_card_scene, [] { return std::make_unique<cangbaotu>(); });
}

}  // namespace game
