// movie_timemodle_savexiaobai: the time-rewind finale (story 19). Sent back in
// time, the player sees the white wolf flee the gallery; under a transition the
// time-rewind mode ends, the blocking grass vanishes and the points to the road
// beyond open; the player walks off, fading away, Alis comes into view and the
// end-of-demo screen takes over.
// Started by: the rewind-only trigger of level 7. Writes: mode_timehuisu_1 (0),
// step_value (full), main_jindu (+1), story_id of PlayerShuju; the screen
// adjustment; the screen_id 11 teleport points (special_chuxian, chushi,
// monitoring); the grass; the player's camera, position and transparency.
#include <cmath>
#include <vector>

#include "engine/anim/animated_sprite.h"
#include "engine/anim/skeleton_player.h"
#include "engine/anim/tween.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/screen_environment.h"
#include "engine/ui/panel.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"
#include "game/story/worlds/register_worlds.h"
#include "game/story/worlds/worlds_movie.h"

namespace game {

namespace {

using engine::Color;
using engine::Value;
using engine::Vec2;

class movie_timemodle_savexiaobai : public worlds_movie {
public:
    static constexpr int road_beyond = 11;  // the level the hidden points lead to

    movie_timemodle_savexiaobai() : worlds_movie("movie_timemodle_savexiaobai") {
        dialog_id = 11900;
        maxdialog_group = 5;
        build_xiaobai();
        build_alis();
        build_front();
    }

    Vec2 xiaobai_at{1530, -630};  // level pixels: where the wolf is seen, the first camera
    double timer_s = 1.0;         // the mode ends this far into the transition

    engine::SkeletonPlayer* xiaobai = nullptr;
    engine::AnimationPlayer* xiaobai_anim = nullptr;
    engine::Node2D* alis = nullptr;
    engine::AnimationPlayer* alis_anim = nullptr;
    engine::CanvasLayer* front = nullptr;
    engine::AnimationPlayer* front_anim = nullptr;

protected:
    engine::Task<void> run() override {
        place_on_level(*xiaobai, xiaobai_at);
        add_taopao();
        co_await camera_move(xiaobai_at, 1.0);
        co_await play(xiaobai_anim, "tanhao");
        co_await dialogue();

        xiaobai->play("pao", true);
        co_await play(xiaobai_anim, "taopao");
        co_await dialogue();

        co_await emote("bq_wenhao");
        co_await dialogue();

        // the timer and the transition run side by side; the mode ends under it
        tasks.start(end_mode_after(timer_s), "movie_timemodle_savexiaobai.timer");
        co_await play(front_anim, "zhuanchang");
        open_road_beyond();
        const Vec2 gap = clear_grass();
        camera_home();
        co_await dialogue();

        co_await walk_player(gap, 1.5);
        co_await dialogue();

        co_await engine::all_of(walk_player(toward_road_beyond(gap), 2.0), fade_player_out(2.0));
        if (PlayerShuju* ps = shuju()) {
            ++ps->main_jindu;
            ps->story_id = 0;  // nothing gives back after the end screen
        }
        place_on_level(*alis, alis_at_);
        co_await play(alis_anim, "chuxian");
        co_await play(front_anim, "end");
        // hands over: the end-of-demo screen is the only way on
        add_to_running_scene(ui_demo_thanks_scene);
        queue_free();
    }

private:
    void build_xiaobai() {
        xiaobai = add_new_child<engine::SkeletonPlayer>("xiaobai");
        xiaobai->figure = "sprite/drogon/npc/npc_xiaobai/xiaobai_ske.json";
        xiaobai->add_animation("daiji", 1.5);
        xiaobai->add_animation("pao", 0.6);
        xiaobai->play("daiji", true);
        auto* tanhao = xiaobai->add_new_child<engine::AnimatedSprite>("tanhao");
        tanhao->position = {0, -150};
        tanhao->set_visible(false);
        xiaobai_anim = xiaobai->add_new_child<engine::AnimationPlayer>("animation");
        auto& t = xiaobai_anim->add_animation("tanhao", 1.0);
        t.add_value_track("tanhao:visible", engine::Animation::Interpolation::Discrete)
            .add_key(0.0, Value(true))
            .add_key(1.0, Value(false));
    }

    // The wolf runs off from where it stands: up the gallery, fading at the end.
    void add_taopao() {
        const Vec2 from = xiaobai->position;
        auto& r = xiaobai_anim->add_animation("taopao", 1.5);
        r.add_value_track(":position")
            .add_key(0.0, Value(from))
            .add_key(1.5, Value(from + Vec2{510, -255}));
        r.add_value_track(":modulate")
            .add_key(1.0, Value(Color{1, 1, 1, 1}))
            .add_key(1.5, Value(Color{1, 1, 1, 0}));
    }

    void build_alis() {
        alis = add_new_child<engine::Node2D>("alis");
        auto* figure = alis->add_new_child<engine::SkeletonPlayer>("dragon");
        figure->figure = "sprite/drogon/npc/npc_alis/alis_ske.json";
        figure->add_animation("daiji", 2.0);
        alis->modulate.a = 0.0f;
        alis_anim = alis->add_new_child<engine::AnimationPlayer>("animation");
        auto& a = alis_anim->add_animation("chuxian", 1.2);
        a.add_value_track(":modulate")
            .add_key(0.0, Value(Color{1, 1, 1, 0}))
            .add_key(1.2, Value(Color{1, 1, 1, 1}));
        figure->play("daiji", true);
    }

    void build_front() {
        front = add_new_child<engine::CanvasLayer>("front");
        front->layer = 20;  // above the HUD, under the end-of-demo screen
        auto* cover = front->add_new_child<engine::ColorRect>("cover", Color{0.86f, 0.93f, 1, 1});
        cover->size = {1280, 720};
        cover->mouse_filter = engine::MouseFilter::Ignore;
        cover->modulate.a = 0.0f;
        auto* dark = front->add_new_child<engine::ColorRect>("dark", Color{0.02f, 0.02f, 0.05f, 1});
        dark->size = {1280, 720};
        dark->mouse_filter = engine::MouseFilter::Ignore;
        dark->modulate.a = 0.0f;
        front_anim = front->add_new_child<engine::AnimationPlayer>("animation");
        auto& z = front_anim->add_animation("zhuanchang", 2.0);
        z.add_value_track("cover:modulate")
            .add_key(0.0, Value(Color{1, 1, 1, 0}))
            .add_key(0.8, Value(Color{1, 1, 1, 1}))
            .add_key(1.2, Value(Color{1, 1, 1, 1}))
            .add_key(2.0, Value(Color{1, 1, 1, 0}));
        auto& e = front_anim->add_animation("end", 1.5);
        e.add_value_track("dark:modulate")
            .add_key(0.0, Value(Color{1, 1, 1, 0}))
            .add_key(1.5, Value(Color{1, 1, 1, 0.75f}));
    }

    void place_on_level(engine::Node2D& n, Vec2 level_point) {
        Guanqia_1* lv = level();
        n.set_global_position(lv ? lv->to_global(level_point) : level_point);
    }

    engine::Task<void> end_mode_after(double seconds) {
        co_await engine::wait_seconds(seconds);
        PlayerShuju* ps = shuju();
        if (!ps) co_return;
        ps->set_mode_time_1(0);
        ps->set_step_value(ps->max_step_value);
        if (Guanqia_1* lv = level(); lv && lv->world_env)
            lv->world_env->effects.adjustment_enabled = false;
    }

    // The points to the road beyond come into view without a camera pan and raise
    // nothing: special_chuxian is cleared before their reveal.
    void open_road_beyond() {
        road_points_.clear();
        for (engine::Node* n : tree()->get_nodes_in_group("obj_chuansong")) {
            auto id = n->get_property("screen_id");
            if (!id || id->as_int() != road_beyond) continue;
            n->set_property("special_chuxian", Value(false));
            if (auto* n2 = dynamic_cast<engine::Node2D*>(n)) road_points_.push_back(on_level(*n2));
        }
        show_teleport_points(road_beyond, false);
    }

    // Every blocking grass vanishes; returns where the first one stood (the gap the
    // player walks through), or where the player stands when there is none.
    Vec2 clear_grass() {
        Vec2 gap = moveposition_or_here();
        bool first = true;
        for (engine::Node* n : tree()->get_nodes_in_group("jinzhi_cao")) {
            if (auto* n2 = dynamic_cast<engine::Node2D*>(n); n2 && first) {
                gap = on_level(*n2);
                first = false;
            }
            if (auto* a = dynamic_cast<engine::AnimationPlayer*>(n->find_child("animation", false)))
                a->play("xiaoshi");
        }
        alis_at_ = gap;
        return gap;
    }

    // One cell short of the nearest point to the road beyond: the walk must not
    // carry the player into the point, which would change the level.
    Vec2 toward_road_beyond(Vec2 from) {
        if (road_points_.empty()) return from;
        Vec2 to = road_points_.front();
        for (const Vec2& p : road_points_)
            if ((p - from).length() < (to - from).length()) to = p;
        const Vec2 d = to - from;
        const double cell = std::sqrt(85.0 * 85.0 + 42.5 * 42.5);
        const double len = d.length();
        const Vec2 end = len <= cell ? from : from + d * ((len - cell) / len);
        alis_at_ = to;
        return end;
    }

    engine::Task<void> fade_player_out(double seconds) {
        Player* p = player();
        if (!p) co_return;
        auto tw = engine::create_tween(this);
        tw->tween_property(p, "modulate", Value(Color{1, 1, 1, 0}), seconds)
            .set_trans(engine::Trans::Linear);
        co_await engine::wait_tween(tw);
    }

    std::vector<Vec2> road_points_;
    Vec2 alis_at_;
};

}  // namespace

void register_movie_timemodle_savexiaobai(engine::SceneRegistry& registry) {
    registry.register_scene(movie_timemodle_savexiaobai_scene,
                            [] { return std::make_unique<movie_timemodle_savexiaobai>(); });
}

}  // namespace game
