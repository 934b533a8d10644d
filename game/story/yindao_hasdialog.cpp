// yindao_hasdialog: the snake tutorial (story 43). One dialogue, then the snake
// card behind the near blur; the card gives play back and frees the tutorial.
// Started by: the tutorial stele of level 2, on every bump. Writes: the blur; the
// snake card writes the give back.
#include "game/story/register_story.h"
#include "game/story/yindao_scene.h"

namespace game {

namespace {

class yindao_hasdialog : public yindao_scene {
public:
    yindao_hasdialog() : yindao_scene("yindao_hasdialog", {}) {
        dialog_id = 14300;
        maxdialog_group = 1;
    }

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        set_near_blur(*tree(), true);
        if (!open_card(yindao_she_scene)) {
            tutorial_give_back(*tree());  // no card to close it: never leave the player locked
            queue_free();
            co_return;
        }
        sound(card_sound, 0);
    }
};

}  // namespace

void register_yindao_hasdialog(engine::SceneRegistry& registry) {
    registry.register_scene(yindao_hasdialog_scene,
                            [] { return std::make_unique<yindao_hasdialog>(); });
}

}  // namespace game
