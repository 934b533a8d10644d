/*
 * Builds a stone from a drawn picture, a diamond-shaped area and a fade-in, and lets story
 * progress and area exits decide what shows. On ready it either frees itself or starts listening
 * for exits; the first exit reveals a hidden picture. move, also callable by name, starts the
 * glide whose end frees the node.
 */
#include "game/story/scenes/fushi_snd.h"

#include "engine/core/scene_tree.h"
#include "engine/physics/collision_object.h"
#include "engine/render/canvas.h"
#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"

namespace game {

namespace {

// A mossy stone hovering over its shadow.
class fushi_picture : public engine::Node2D {
public:
    fushi_picture() : Node2D("picture") {}
    void draw(engine::Canvas& c) const override {
        c.draw_circle({0, 6}, 18, engine::Color{0, 0, 0, 0.25f});
        c.draw_polygon({{-30, -40}, {-18, -62}, {14, -66}, {32, -46}, {20, -28}, {-16, -26}},
                       engine::Color{0.55f, 0.56f, 0.6f, 1});
        c.draw_polygon({{-18, -62}, {14, -66}, {6, -56}, {-12, -54}},
                       engine::Color{0.42f, 0.62f, 0.38f, 1});
    }
};

}  // namespace

fushi_snd::fushi_snd() : Area2D("fushi_snd") {
    collision_layer = 0;
    collision_mask = player_layers::jiance_jiguan;
    add_new_child<engine::CollisionShape2D>(
        "CollisionShape2D", engine::ConvexPolygonShape{{{0, -38}, {76, 0}, {0, 38}, {-76, 0}}});
    picture = add_new_child<fushi_picture>();
    add_method("move", [this](const engine::Array&) { move(); });
    animation = add_new_child<engine::AnimationPlayer>("animation");
    animation->root_node = "..";
    auto& chuxian = animation->add_animation("chuxian", 0.5);
    chuxian.add_value_track("picture:modulate:a").add_key(0.0, 0.0).add_key(0.5, 1.0);
}

void fushi_snd::enter_tree() {
    add_to_group(group);
}

void fushi_snd::ready() {
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    // Strictly greater: at progress 4 the stone stays, at 5 it goes. Without a PlayerShuju it
    // stays too.
    if (ps && ps->main_jindu > main_jindu) {
        queue_free();
        return;
    }
    area_exited.connect(life(), [this](engine::Area2D*) { _on_area_exited(); });
    show_chushi();
}

void fushi_snd::show_chushi() {
    picture->set_visible(chushi != 0);
}

void fushi_snd::_on_area_exited() {
    if (chushi != 0) return;
    chushi = 1;
    // The fade keys only the alpha, so the picture has to be made visible before it plays.
    show_chushi();
    animation->play("chuxian");
}

void fushi_snd::move() {
    if (move_) return;  // one glide
    move_ = engine::create_tween(this);
    // The target is fixed once, from the position at the call: a stone at {1000, 500} ends at
    // {320, 160}.
    move_->tween_property("position", engine::Value(position + engine::Vec2{-680, -340}), move_s)
        .set_trans(engine::Trans::Linear);
    move_->finished.connect(life(), [this] { queue_free(); });
}

void fushi_snd::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("chushi", &chushi);
}

}  // namespace game
