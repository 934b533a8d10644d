// object_model: what every mechanism on the grid shares. An area object on one
// cell with a `type` code, hidden until the player's mechanism detector reaches
// it, shown for its reveal state `chushi`, given its saved state back by the level
// driver's restore (through its node groups, by property name), and taking control
// from the player while it acts. Also the plainest built object, the stone.
// Started by: the level map (placed objects) or the level driver (built objects).
// Writes: the level record through the running level, as each kind says.
//
// What a caller must know:
// - `chushi` set from outside (set_property("chushi"), set_chushi) runs the
//   display routine once the object is in the tree; before that it only stores the
//   value and ready() shows it. The object's own reveal stores it plainly.
// - The display routine has one body; `_chushi_choose` and `_choose_chushi` are
//   both names of it (kinds of the game call it by either), and kinds override
//   show_chushi().
// - The reveal fires once: an area entering while chushi is not 0 does nothing.
// - Collision: the object is on player_layers::bumped (the ray meets it) and
//   watches player_layers::jiance_jiguan (the mechanism detector).
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/core/node.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_object.h"

namespace engine {
class SceneTree;
class SceneRegistry;
}  // namespace engine

namespace game {

// Binds "chushi" so that an assignment from outside (a map, the level's restore)
// runs the owner's set_chushi; every revealed-on-approach kind shares it.
template <class T>
void bind_chushi(engine::PropertyList& list, T& self) {
    list.add(
        "chushi", [&self] { return engine::Value(self.chushi()); },
        [&self](const engine::Value& v) {
            if (!v.is_number() && !v.is_bool()) return false;
            self.set_chushi(static_cast<int>(v.as_int()));
            return true;
        });
}

class GridObject : public engine::Area2D {
public:
    // How a kind keeps its reveal (Reveal step of the model).
    enum class RevealRecord {
        None,        // not kept
        ZsZhoubian,  // position appended to the level's zs_zhoubian_array
        ZxDikuai,    // position appended to the level's zx_dikuai_array
    };

    explicit GridObject(std::string name = {});
    std::string kind() const override { return "GridObject"; }

    int type = 0;                  // object type code, fixed per kind
    engine::Vec2 pianyi_position;  // built objects: offset from the cell's map position
    engine::Vec2 end_position;     // built objects: where it stands
    int chaoxiang = 0;             // built doors: 0 as drawn, 1 mirrored
    int minimap_icon = -1;         // overlay code set on reveal; -1 none
    RevealRecord reveal_record = RevealRecord::None;
    bool built = false;  // placed at end_position by its builder

    int chushi() const { return chushi_; }
    // From outside: stores, then shows (in the tree) by the display routine.
    void set_chushi(int v);

    // The display routine, by both of its names.
    void _chushi_choose() { show_chushi(); }
    void _choose_chushi() { show_chushi(); }

    // The shape on the object's cell (a diamond a little smaller than the cell).
    engine::CollisionShape2D* shape = nullptr;
    // Optional parts a kind may give it; the model plays "chuxian" on anim_player.
    engine::AnimationPlayer* anim_player = nullptr;

    // Fires after the object's own reveal has shown and recorded it.
    engine::Signal<> revealed;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

    // ---- handing control on (taking and giving it back is play_hold's)
    // Hides the HUD, the direction buttons and the minimap, then instances the
    // story `story_id` under `parent` (the player when null). False (logged) when
    // the story or its scene is missing; control then goes back to the player and
    // a pending `story_id` of that story is dropped.
    static bool hand_over_to_story(engine::SceneTree& tree, int story_id, engine::Node* parent);
    // Raises `jindu` of every "movie_story" member whose story_id equals
    // PlayerShuju's, when that is not 0.
    static void advance_cutscene(engine::SceneTree& tree);
    // A one-shot sound (play_once); kept for the player's bow shot until the
    // player's files settle.
    static void play_sound(engine::SceneTree& tree, const std::string& stream, double volume_db);

protected:
    // Shows the object for chushi_. Default: visible when chushi is not 0.
    virtual void show_chushi();
    // The reveal of the model: chushi 1, display, "chuxian", icon, record.
    virtual void reveal();
    void _on_area_entered(engine::Area2D* other);
    void on_area_entered(engine::Area2D* other) override {
        if (reveals_on_enter_) GridObject::_on_area_entered(other);
    }
    bool class_method(std::string_view name, const engine::Array* args) override;

    int chushi_ = 0;

private:
    bool reveals_on_enter_ = false;  // set by ready(): kinds with their own ready may not
};

// Stone: a rock that blocks its cell; bumping it leaves the player idle. Built
// with chushi 1 it drops from 120 px above in 0.1 to 0.5 s; with 0 it stands at
// end_position at once. Nothing in the game builds one; scenes may place it.
class Stone : public GridObject {
public:
    static constexpr const char* kind_name = "Stone";
    Stone();
    std::string kind() const override { return kind_name; }

    engine::Vec2 weiyi{0.0, -120.0};

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

protected:
    void show_chushi() override {}  // plain member: nothing to show

private:
    std::shared_ptr<engine::Tween> drop_;
};

// Registers "Stone" as a placed grid kind and the scene "scenes/Ground/senlin/Stone".
void register_object_model(engine::SceneRegistry& registry);

}  // namespace game
