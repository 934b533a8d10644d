// movie_sctn1_youling: the ghost floats in over the north ridge, talks, and
// drifts away with the camera following it; then play is given back.
// Progress is unchanged.
// Started by: the first level's zone-1 sweep (story 2). Writes: story_id of
// PlayerShuju, the player's state and camera.
#include "engine/anim/skeleton_player.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class movie_sctn1_youling : public chain_movie {
public:
    movie_sctn1_youling() : chain_movie("movie_sctn1_youling") {
        dialog_id = 10200;
        maxdialog_group = 2;
        youling = add_new_child<engine::SkeletonPlayer>("youling");
        youling->figure = "youling";
        youling->add_animation("daiji", 1.0);
        youling_anim = youling->add_new_child<engine::AnimationPlayer>("animation");
        youling_anim->add_animation("text_chuxian", 1.0);
        own_animation().add_animation("chuxian", 1.0);
    }

    engine::Vec2 start{600, -1530};
    engine::Vec2 first_stop{680, -1485};
    engine::Vec2 drift_end{1365, -1490};
    double zoom_back_after_s = 3.0;  // the scene's one-shot timer

protected:
    engine::Task<void> run() override {
        Guanqia_1* lv = level();
        youling->set_global_position(lv ? lv->to_global(start) : start);
        camera_release();
        co_await camera_move(first_stop, 0.5);
        animation->play("chuxian");
        co_await glide(*youling, start, first_stop, 1.5);
        co_await dialogue();

        co_await zoom({1, 1}, {0.7, 0.7}, 1.0);
        youling_anim->play("text_chuxian");
        camera_hold_on(*youling);
        // the zoom comes back on its own timer while the ghost still drifts
        tasks.start(zoom_back(), "movie_sctn1_youling.zoom_back");
        co_await glide(*youling, level_point(*youling), drift_end, 5.0);
        camera_release();
        co_await engine::wait_seconds(0.5);
        camera_home();
        co_await dialogue();
        give_back({});
    }

private:
    engine::Task<void> zoom_back() {
        co_await engine::wait_seconds(zoom_back_after_s);
        co_await zoom({0.7, 0.7}, {1, 1}, 0.7);
    }
    engine::Vec2 level_point(const engine::Node2D& n) const {
        Guanqia_1* lv = level();
        return lv ? lv->to_local(n.global_position()) : n.global_position();
    }

    engine::SkeletonPlayer* youling = nullptr;
    engine::AnimationPlayer* youling_anim = nullptr;
};

}  // namespace

void register_movie_sctn1_youling(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_sctn1_youling",
                            [] { return std::make_unique<movie_sctn1_youling>(); });
}

}  // namespace game
