// xiushi_drop: decorations that drop into place when revealed on approach:
// `xiushi_normal` (drops 150 px) and `zs_dikuai` (100 px). Hidden until the
// player's decoration detector or a sweep's detector touches them, then shown
// for good. (The blocking grass is a story prop of its own: jinzhi_cao.)
// Started by: the level map (grid kinds of these names in an object layer).
// Writes: its own position into the running level's zs_zhoubian_array
// (xiushi_normal) or zx_dikuai_array (zs_dikuai).
//
// What a caller must know:
// - `chushi` set from outside (the level's restore) shows the decoration and runs
//   its drop again; its own reveal also records it. A revealed decoration touched
//   again does nothing.
// - Groups: "zs_zhoubian" or "zx_dikuai", as the restore searches them.
// - The picture is `texture` when one is given, else a drawn `look` ("bush",
//   "flowers", "rocks", "grass", "stakes": a stretch of palisade; "tree",
//   "fern", "crystal", "pillar": see xiushi_looks.h).
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/physics/area.h"

namespace engine {
class CollisionShape2D;
class Sprite;
}  // namespace engine

namespace game {

class App;

// The drawn picture of a decoration.
class xiushi_picture : public engine::Node2D {
public:
    explicit xiushi_picture(std::string name = "Sprite") : Node2D(std::move(name)) {}
    std::string kind() const override { return "xiushi_picture"; }
    std::string look = "bush";
    void draw(engine::Canvas& canvas) const override;
};

class xiushi_drop : public engine::Area2D {
public:
    enum class List { ZsZhoubian, ZxDikuai };

    xiushi_drop(std::string name, double drop_px, List list);
    std::string kind() const override { return name_of_kind_; }

    int type = 0;
    std::string texture;
    std::string look = "bush";

    int chushi() const { return chushi_; }
    // From outside: stores and shows (runs the drop at 1).
    void set_chushi(int v);

    xiushi_picture* picture = nullptr;
    engine::Sprite* texture_sprite = nullptr;  // shows `texture` when given
    engine::CollisionShape2D* shape = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

protected:
    void show_chushi();
    void _on_area_entered(engine::Area2D* other);

    std::string name_of_kind_;
    double drop_px_;
    List list_;
    int chushi_ = 0;
    std::shared_ptr<engine::Tween> drop_;
};

class xiushi_normal : public xiushi_drop {
public:
    static constexpr const char* kind_name = "xiushi_normal";
    xiushi_normal() : xiushi_drop(kind_name, 150.0, List::ZsZhoubian) {}
};

class zs_dikuai : public xiushi_drop {
public:
    static constexpr const char* kind_name = "zs_dikuai";
    zs_dikuai() : xiushi_drop(kind_name, 100.0, List::ZxDikuai) {}
};

// Registers the decoration kinds, these and the tinted ones of Xiushi_SL_Fushi.h
// (grid kinds of the level maps).
void register_xiushi(App& app);
// The same kinds on a bare tree (tests); grid kinds are the caller's.
void register_xiushi_kinds(engine::SceneTree& tree);

}  // namespace game
