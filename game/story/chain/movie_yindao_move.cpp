// movie_yindao_move: the move tutorial card of the wake-up scene. It blurs the
// level behind it; once its appear animation has ended, the cancel action or
// its button closes it once and the wake-up scene goes on.
// Started by: movie_start, as its child. Writes: the near blur, the parent's jindu.
#include "engine/core/scene_tree.h"
#include "game/story/chain/register_chain.h"
#include "game/story/movie_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

class movie_yindao_move : public story_card {
public:
    movie_yindao_move()
        : story_card("movie_yindao_move",
                     {"player", "移动",
                      "按方向键（或屏幕上的方向按钮）走一格。\n每走一步，周围的世界也跟着动一步。"},
                     "chuxian", true) {}

    void ready() override {
        story_card::ready();
        if (tree()) set_near_blur(*tree(), true);
        play_card_sound();
        tasks.start(watch_cancel(), "movie_yindao_move.cancel");
    }

protected:
    void accepted() override {
        play_card_sound();
        if (tree()) set_near_blur(*tree(), false);
        if (engine::Node* o = opener()) raise_jindu(*o);
        queue_free();
    }

private:
    engine::Task<void> watch_cancel() {
        for (;;) {
            co_await engine::next_idle_frame();
            if (caozuo && tree() && tree()->input().is_action_just_pressed("ui_cancel"))
                _on_Button_pressed();
        }
    }
};

}  // namespace

void register_movie_yindao_move(engine::SceneRegistry& registry) {
    registry.register_scene(movie_yindao_move_scene,
                            [] { return std::make_unique<movie_yindao_move>(); });
}

}  // namespace game
