// yindao_door: the door tutorial (story 42). Two dialogues around a camera move
// to the first door, then the door card behind the near blur; the own button
// gives play back.
// Started by: a story trigger of level 3. Writes: story_id, caozuo of
// PlayerShuju; the level's main_story; the player's state and camera; the blur.
#include "engine/core/scene_tree.h"
#include "game/story/register_story.h"
#include "game/story/yindao_scene.h"

namespace game {

namespace {

class yindao_door : public yindao_scene {
public:
    yindao_door() : yindao_scene("yindao_door", {}) {
        dialog_id = 14200;
        maxdialog_group = 2;
        keep_caozuo_on_press = true;  // the last press frees the tutorial
    }

    engine::Vec2 door_camera{1870, -245};

protected:
    engine::Task<void> run() override {
        co_await engine::wait_seconds(0.5);
        co_await dialogue();
        co_await camera_move(door_camera, 1.0);
        co_await engine::wait_seconds(1.0);
        co_await dialogue();
        set_near_blur(*tree(), true);
        open_card(yindao_door_card_scene);
        sound(card_sound, 0);
        camera_home();
        animation->play("chuxian");  // its end lets the own button close
        co_await own_press();
        tutorial_give_back(*tree());
        queue_free();
    }
};

}  // namespace

void register_yindao_door(engine::SceneRegistry& registry) {
    registry.register_scene(yindao_door_scene, [] { return std::make_unique<yindao_door>(); });
}

}  // namespace game
