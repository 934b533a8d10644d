// The encounter cutscenes around the archers and the wildcat.
// movie_FOE_cuihui: the statue breaker was hit; the camera visits both rows of
// archer statues while they break, notice 16 says they are all out of action,
// one dialogue, +1 progress.
// movie_FOE_daojishi_xiangyu: three camera moves along the archers, two
// dialogues, camera home.
// movie_limao_first: a pause, camera home, one dialogue.
// Started by: the statue breaker switch (fixed path, under the player, after HUD
// out) and the levels' story ids 27 and 28. Writes: main_jindu (cuihui only),
// story_id of PlayerShuju; the statues record their own broken state.
#include "engine/anim/skeleton_player.h"
#include "engine/core/scene_tree.h"
#include "game/story/jiesuo_common.h"
#include "game/story/movie_story.h"
#include "game/story/scenes/register_scenes.h"

namespace game {

namespace {

using engine::Vec2;

class movie_FOE_cuihui : public movie_story {
public:
    movie_FOE_cuihui() : movie_story("movie_FOE_cuihui") {
        dialog_id = 12600;
        maxdialog_group = 1;
    }

    double first_timer_s = 2.5;   // the killer statues' break
    double second_timer_s = 2.5;  // the archer row's break
    static constexpr int notice_statues_off = 16;

protected:
    // Step 2 is the next raise, whoever makes it: the dialogue's close, or a
    // statue the switch did not mark finishing its break early.
    engine::Task<void> run() override {
        engine::TaskHandle visit = tasks.start(visit_the_rows(), name() + ".visit");
        co_await raised();
        if (!visit_done_) visit.cancel();
        GiveBack how;
        how.progress = true;
        give_back(how);
    }

private:
    engine::Task<void> visit_the_rows() {
        co_await camera_move({1790, -545}, 2.0);
        break_statues("FOE_kill_xiaobai");
        story_notice(*tree(), notice_statues_off);
        co_await engine::wait_seconds(first_timer_s);
        co_await camera_move({3160, 690}, 2.0);
        break_statues("FOE_gong_duilie");
        co_await engine::wait_seconds(second_timer_s);
        camera_home();
        co_await engine::wait_seconds(1.0);
        visit_done_ = true;
        open_dialogue();
        if (!duihua) raise_jindu(*this);  // no box: nothing else would close the step
    }

    bool visit_done_ = false;

    // Each statue's gem ends its break; the statue then records itself.
    void break_statues(const char* group) {
        for (engine::Node* statue : tree()->get_nodes_in_group(group)) {
            if (auto* anim = statue->get_node_as<engine::AnimationPlayer>("animationplayer"))
                anim->play("cuihui");
            if (auto* gem = statue->get_node_as<engine::SkeletonPlayer>("drogon_baoshi"))
                gem->play("newAnimation", false, 0.8);
        }
    }
};

class movie_FOE_daojishi_xiangyu : public movie_story {
public:
    movie_FOE_daojishi_xiangyu() : movie_story("movie_FOE_daojishi_xiangyu") {
        dialog_id = 12700;
        maxdialog_group = 2;
    }

    double timer_s = 1.5;

protected:
    engine::Task<void> run() override {
        co_await camera_move({1620, -630}, 0.2);
        co_await dialogue();
        co_await camera_move({1790, -545}, 1.0);
        co_await dialogue();
        co_await camera_move({2465, -210}, 2.0);
        co_await engine::wait_seconds(timer_s);
        camera_home();
        give_back({});
    }
};

class movie_limao_first : public movie_story {
public:
    movie_limao_first() : movie_story("movie_limao_first") {
        dialog_id = 12800;
        maxdialog_group = 1;
    }

protected:
    engine::Task<void> run() override {
        co_await engine::wait_seconds(1.5);  // the camera stays where the sweep left it
        camera_home();
        co_await engine::wait_seconds(0.5);
        co_await dialogue();
        give_back({});
    }
};

}  // namespace

void register_encounters(engine::SceneRegistry& registry) {
    registry.register_scene(movie_FOE_cuihui_scene,
                            [] { return std::make_unique<movie_FOE_cuihui>(); });
    registry.register_scene(movie_FOE_daojishi_xiangyu_scene,
                            [] { return std::make_unique<movie_FOE_daojishi_xiangyu>(); });
    registry.register_scene(movie_limao_first_scene,
                            [] { return std::make_unique<movie_limao_first>(); });
}

}  // namespace game
