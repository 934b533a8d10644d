// movie_boss_yezhu_chuxian: the boar boss's intro. The black rabbit drops in,
// the boss charges once on its own and lunges one cell right under the scene's
// control, the rabbit flies off, two dialogues, then the boss bar goes on the
// HUD and the fight begins. Once seen in this run (yindao_boss), a new start
// only puts the bar back and gives play back.
// Started by: the boss level's first sweep (story 24). Writes: yindao_boss and
// story_id of PlayerShuju, the boss's state and facing, the player's state and
// camera, the HUD (the minimap stays hidden until the end card).
#include "engine/anim/skeleton_player.h"
#include "engine/anim/tween.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/state/PlayerShuju.h"
#include "game/story/boss/boss_story.h"
#include "game/story/chain/chain_movie.h"

namespace game {

namespace {

using engine::Vec2;

class movie_boss_yezhu_chuxian : public chain_movie {
public:
    movie_boss_yezhu_chuxian() : chain_movie("movie_boss_yezhu_chuxian") {
        dialog_id = 12400;
        maxdialog_group = 2;
        heitu = add_new_child<engine::SkeletonPlayer>("heitu");
        heitu->figure = "heitu";
        for (const char* n : {"daiji", "zoulu"}) heitu->add_animation(n, 0.8);
        heitu->set_visible(false);
        engine::AnimationPlayer& a = own_animation();
        a.add_animation("heitu_chuxian", 0.3);
        a.add_animation("heitu_wenhao", 0.8);
        a.add_animation("heitu_jingtan1", 0.6);
        a.add_animation("heitu_jingtan2", 0.6);
        a.add_animation("heitu_fly", 0.5);
    }

    engine::SkeletonPlayer* heitu = nullptr;
    Vec2 rabbit_at{-1860, -2335};
    Vec2 rabbit_fly_to{-900, -2000};
    Vec2 dialogue_camera{-1270, -2200};

protected:
    engine::Task<void> run() override {
        if (PlayerShuju* ps = shuju(); ps && ps->yindao_boss) {
            fight_begins();
            co_return;
        }
        Guanqia_1* lv = level();
        heitu->set_global_position(lv ? lv->to_global(rabbit_at) : rabbit_at);
        co_await camera_move(rabbit_at, 0.8);

        heitu->set_visible(true);
        tasks.start(glide(*heitu, rabbit_at - Vec2{0, 100}, rabbit_at, 0.3),
                    "movie_boss_yezhu_chuxian.drop");
        co_await play(animation, "heitu_chuxian");
        co_await play(animation, "heitu_wenhao");

        engine::Node* boss = yezhu_boss(*tree());
        auto* boss2d = dynamic_cast<engine::Node2D*>(boss);
        if (boss2d) co_await camera_move(level_point(*boss2d), 0.2);
        if (boss) ready_boss_charge(*boss, facing(*boss));
        co_await engine::wait_seconds(2.0);
        camera_snap(rabbit_at);
        co_await engine::wait_seconds(0.5);
        co_await play(animation, "heitu_jingtan1");

        boss = yezhu_boss(*tree());
        if (boss) boss_charges(*boss);
        tasks.start(rabbit_walk(true), "movie_boss_yezhu_chuxian.walk");
        // the boss raises us when its charge stops on a cell that is not floor
        if (boss) co_await raised();

        // step 2: the lunge the scene itself drives
        boss = yezhu_boss(*tree());
        if (boss) ready_boss_charge(*boss, 1);
        co_await play(animation, "heitu_jingtan2");
        tasks.start(rabbit_walk(false), "movie_boss_yezhu_chuxian.walk");
        co_await engine::wait_seconds(0.3);
        boss = yezhu_boss(*tree());
        if (auto* b = dynamic_cast<engine::Node2D*>(boss)) {
            boss_charge_sound(*b);
            engine::NodeRef<engine::Node2D> hold(b);
            co_await move_by(*b, one_cell_right, 0.15);
            boss = hold.get();
        }
        if (walk_) walk_->kill();  // the rabbit stops where the hit finds it
        if (Player* p = player(); p && p->camera_shaker)
            p->camera_shaker->call("shake_screen",
                                   {engine::Value(12), engine::Value(70.0), engine::Value(0.02)});
        if (boss) {
            boss->set_property("state", engine::Value(0));
            show_boss_countdown(*boss, true);
            boss->set_property("fangxiang", engine::Value(1));
        }
        animation->play("heitu_fly");
        tasks.start(glide(*heitu, level_point(*heitu), rabbit_fly_to, 0.5),
                    "movie_boss_yezhu_chuxian.fly");
        co_await emote("bq_angry");

        co_await engine::wait_seconds(1.5);
        co_await dialogue();
        co_await camera_move(dialogue_camera, 0.8);
        co_await engine::wait_seconds(0.5);
        co_await dialogue();
        fight_begins();
    }

private:
    // The bar on the HUD, camera home, play back; the scene goes.
    void fight_begins() {
        engine::SceneTree& t = *tree();
        create_boss_bar(t);
        camera_home();
        if (PlayerShuju* ps = shuju()) {
            ps->story_id = 0;
            ps->yindao_boss = true;
        }
        if (Player* p = player()) p->let_go();
        hud_back(t, false);
        queue_free();
    }

    engine::Task<void> rabbit_walk(bool then_idle) {
        heitu->play("zoulu", true, 1.5);
        walk_ = engine::create_tween(heitu);
        walk_
            ->tween_property(heitu, "position", engine::Value(heitu->position + one_cell_right),
                             0.5)
            .set_trans(engine::Trans::Linear);
        auto tw = walk_;
        co_await engine::wait_tween(tw);
        if (then_idle) heitu->play("daiji", true, 1.0);
    }

    static int facing(const engine::Node& boss) {
        return static_cast<int>(boss.get_property("fangxiang").value_or(engine::Value(0)).as_int());
    }

    void camera_snap(Vec2 to) {
        Player* p = player();
        Guanqia_1* lv = level();
        if (p && p->camera) p->camera->set_global_position(lv ? lv->to_global(to) : to);
    }

    Vec2 level_point(const engine::Node2D& n) const {
        Guanqia_1* lv = level();
        return lv ? lv->to_local(n.global_position()) : n.global_position();
    }

    std::shared_ptr<engine::Tween> walk_;
};

}  // namespace

void register_movie_boss_yezhu_chuxian(engine::SceneRegistry& registry) {
    registry.register_scene(movie_boss_yezhu_chuxian_scene,
                            [] { return std::make_unique<movie_boss_yezhu_chuxian>(); });
}

}  // namespace game
