// Set-up of the tests of Huazhi's thread, Alis's scenes and the end-of-demo
// screen, on the story tests' set-up: their scenes registered, and stand-ins for
// the level objects they address (teleport points, NPCs, the orb, the grass).
#pragma once

#include <map>
#include <string>

#include "game/level/xiushi/xiushi_drop.h"
#include "game/objects/gates/jinzhi_cao.h"
#include "game/story/worlds/npc_huazhi.h"
#include "game/story/worlds/register_worlds.h"
#include "story_fixture.h"

namespace worlds_test {

using engine::Value;
using engine::Vec2;
using game::Player;
using player_test::FakeObject;

class WorldsTest : public story_test::StoryTest {
protected:
    void start_worlds(bool auto_close = true) {
        start(true, auto_close);
        game::register_worlds_scenes(tree().registry());
        game::register_xiushi_kinds(tree());
        tree().registry().register_kind(game::jinzhi_cao::kind_name,
                                        [] { return std::make_unique<game::jinzhi_cao>(); });
    }

    // A teleport point as the cutscenes see it, in group "obj_chuansong".
    FakeObject* add_point(engine::Cell c, int screen_id, bool special_chuxian = false) {
        FakeObject* p = place(c, "chuansong",
                              {{"screen_id", Value(screen_id)},
                               {"chushi", Value(0)},
                               {"monitoring", Value(false)},
                               {"special_chuxian", Value(special_chuxian)}},
                              {}, false);
        p->add_to_group("obj_chuansong");
        return p;
    }
    // An object of `group` with a keyframe player "animation" holding `anims`.
    FakeObject* add_with_animation(engine::Cell c, const std::string& kind,
                                   std::map<std::string, Value> values,
                                   std::initializer_list<const char*> anims) {
        FakeObject* o = place(c, kind, std::move(values), {}, false);
        auto* a = o->add_new_child<engine::AnimationPlayer>("animation");
        for (const char* n : anims) a->add_animation(n, 0.3);
        return o;
    }
    template <class Actor>
    Actor* add_actor(engine::Cell c) {
        auto a = std::make_unique<Actor>();
        a->position = level()->cell_centre(c);
        return static_cast<Actor*>(level()->jiguan_sort->add_child(std::move(a)));
    }
    Vec2 on_level(const engine::Node2D& n) { return level()->to_local(n.global_position()); }
    Vec2 camera_on_level() { return level()->to_local(player()->camera->global_position()); }
    static bool near(Vec2 a, Vec2 b) { return (a - b).length() < 1.0; }
    engine::AnimationPlayer* anim_of(engine::Node& n) {
        return dynamic_cast<engine::AnimationPlayer*>(n.find_child("animation", false));
    }
    int groups_shown() { return boxes.empty() ? 0 : boxes.back()->opened; }
};

}  // namespace worlds_test
