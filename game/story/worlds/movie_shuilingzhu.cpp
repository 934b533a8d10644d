// movie_shuilingzhu: the lead-in to the water-spirit orb (story 21). The player
// wonders, walks up to the orb, watches it light, and the orb is switched on
// without its own transition; the orb's tutorial takes over.
// Started by: the trigger before the orb in level 4. Writes: the orb's
// donghua_start and trun_off (through which the currents turn, the screen buffs
// and the level's jiguan_shui); the blur; the player's state and position.
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/panel.h"
#include "game/story/register_story.h"
#include "game/story/worlds/register_worlds.h"
#include "game/story/worlds/worlds_movie.h"

namespace game {

namespace {

class movie_shuilingzhu : public worlds_movie {
public:
    movie_shuilingzhu() : worlds_movie("movie_shuilingzhu") {
        dialog_id = 12100;
        maxdialog_group = 3;
        // level 4: up to the cell before the orb
        player_moveposition = level_cell_centre(4, -12);
        // "1": the lake's light gathers over the screen and fades
        auto* front = add_new_child<engine::CanvasLayer>("front");
        front->layer = 20;
        auto* glow =
            front->add_new_child<engine::ColorRect>("glow", engine::Color{0.55f, 0.85f, 1, 0.45f});
        glow->size = {1280, 720};
        glow->mouse_filter = engine::MouseFilter::Ignore;
        glow->modulate.a = 0.0f;
        auto& a = own_animation().add_animation("1", 1.6);
        a.add_value_track("front/glow:modulate")
            .add_key(0.0, engine::Value(engine::Color{1, 1, 1, 0}))
            .add_key(0.8, engine::Value(engine::Color{1, 1, 1, 1}))
            .add_key(1.6, engine::Value(engine::Color{1, 1, 1, 0}));
    }

protected:
    engine::Task<void> run() override {
        co_await emote("bq_wenhao");
        co_await dialogue();
        co_await walk_player(moveposition_or_here(), 2.0);
        co_await dialogue();
        co_await play(animation, "1");
        co_await dialogue();
        switch_orb();
        add_to_running_scene(yindao_shuilingzhu_scene);
        set_near_blur(*tree(), true);
        queue_free();  // the tutorial gives play back
    }

private:
    void switch_orb() {
        engine::Node* orb = actor("obj_shuilingzhu");
        if (!orb) return;
        orb->set_property("donghua_start", engine::Value(true));  // no "guochang" of its own
        orb->set_property("trun_off", engine::Value(true));
    }
};

}  // namespace

void register_movie_shuilingzhu(engine::SceneRegistry& registry) {
    registry.register_scene(movie_shuilingzhu_scene,
                            [] { return std::make_unique<movie_shuilingzhu>(); });
}

}  // namespace game
