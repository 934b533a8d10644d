// The story tests' level with this folder's scenes registered as well.
#pragma once

#include "engine/scene/camera.h"
#include "game/story/scenes/register_scenes.h"
#include "story_fixture.h"

namespace scenes_test {

using engine::Value;
using engine::Vec2;
using game::Player;

// Starts the story level, adds this folder's scenes to its registry, and gives the tests camera
// and position checks that take points in level pixels.
class ScenesTest : public story_test::StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        start();
        game::register_scenes_scenes(tree().registry());
        frames(1);
    }
    Vec2 camera() { return player()->camera->global_position(); }
    Vec2 at(Vec2 level_px) { return level()->to_global(level_px); }
    bool camera_on_player() { return (camera() - player()->global_position()).length() < 0.5; }
    // Half a unit of slack: a camera 0.3 off counts as there, one exactly 0.5 off does not.
    bool camera_at(Vec2 level_px) { return (camera() - at(level_px)).length() < 0.5; }
    bool story_gone() { return story() == nullptr; }
};

}  // namespace scenes_test
