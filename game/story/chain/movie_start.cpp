// movie_start: the wake-up scene (story 1). The player blinks awake, wonders,
// hears the first lines, the level title shows and, once it has faded, the
// move card teaches the steps; then play is given back with action on. The
// step action ui_up skips to that give back once the scene's own "1" has ended
// and "2" has begun.
// Started by: the first level's start (first_shiye); the level locks the
// player for it, so the give back sets the player idle as every cutscene does.
// Writes: story_id and caozuo of PlayerShuju, the level's main_story, the
// player's state.
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/panel.h"
#include "game/level/Guanqia_1.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class movie_start : public chain_movie {
public:
    movie_start() : chain_movie("movie_start") {
        dialog_id = 10100;
        maxdialog_group = 1;
        // the front panel with the blink picture: a dark veil whose eyelids open
        front = add_new_child<engine::CanvasLayer>("front");
        front->layer = 20;
        veil = front->add_new_child<engine::ColorRect>("Panel", engine::Color{0, 0, 0, 1});
        veil->position = {0, 0};
        veil->size = {1280, 720};
        veil->mouse_filter = engine::MouseFilter::Ignore;
        blink = add_new_child<engine::AnimationPlayer>("zhayan");
        auto& b = blink->add_animation("ui_anim_zhayan", 1.2);
        b.add_value_track("front/Panel:modulate")
            .add_key(0.0, engine::Value(engine::Color{1, 1, 1, 1}))
            .add_key(0.3, engine::Value(engine::Color{1, 1, 1, 0.3f}))
            .add_key(0.5, engine::Value(engine::Color{1, 1, 1, 0.9f}))
            .add_key(1.2, engine::Value(engine::Color{1, 1, 1, 0}));
        auto& anim = own_animation();
        anim.add_animation("1", 1.5);
        anim.add_animation("2", 0.5);
        anim.animation_finished.connect(life(), [this](const std::string& n) {
            if (n != "1") return;
            animation->play("2");
            caozuo = true;
        });
    }

    std::string blink_picture = "sprite/animation/story/zhayan/ui_anim_zhayan";

    void ready() override {
        chain_movie::ready();
        animation->play("1");  // the scene's own: the steps never start it
        offer_skip([this] { skip(); }, "ui_up");
    }

protected:
    engine::Task<void> run() override {
        blink->stop();  // on its first frame
        co_await engine::wait_seconds(0.1);
        co_await play(blink, "ui_anim_zhayan");
        co_await emote("bq_wenhao");
        co_await dialogue();
        co_await level_timer();
        // The title is read in full before the move card covers the middle of
        // the screen, where the title stands.
        if (Guanqia_1* lv = level();
            lv && lv->font_aniamtion && lv->font_aniamtion->is_playing("wenzi_chuxian"))
            co_await lv->font_aniamtion->animation_finished;
        if (open_card(movie_yindao_move_scene)) co_await raised();
        finish();
    }

private:
    void skip() {
        stop_steps();
        if (tree()) set_near_blur(*tree(), false);
        finish();
    }
    void finish() {
        GiveBack how;
        how.action_on = true;
        how.main_story_cleared = true;
        give_back(how);
    }

    engine::CanvasLayer* front = nullptr;
    engine::ColorRect* veil = nullptr;
    engine::AnimationPlayer* blink = nullptr;
};

}  // namespace

void register_movie_start(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_start",
                            [] { return std::make_unique<movie_start>(); });
}

}  // namespace game
