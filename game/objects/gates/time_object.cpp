/*
 * Gives the time-mode objects their shared children, their group, the methods callable by name and
 * a drawn slab. Start-up and reveal both lead to the derived kind's change_state(), which picks
 * what is shown and may end in go_away().
 */
#include "game/objects/gates/time_object.h"

#include "engine/render/canvas.h"

namespace game {

time_object::time_object(std::string name) : GridObject(std::move(name)) {
    add_to_group(group);
    sprite = add_new_child<engine::Sprite>("Sprite");
    anim_player = add_new_child<engine::AnimationPlayer>("AnimationPlayer");
    anim_player->add_animation("chuxian", 0.5);
    add_method("change_state", [this](const engine::Array&) { change_state(); });
    add_method("choose_ziyuan", [this](const engine::Array&) { choose_ziyuan(); });
}

void time_object::choose_ziyuan() {
    sprite->flip_h = fangxiang != 0;
}

void time_object::ready() {
    choose_ziyuan();
    GridObject::ready();  // connects the reveal, then the display: change_state
}

void time_object::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("fangxiang", &fangxiang);
}

void time_object::show_chushi() {
    // A node already queued for deletion must not be made visible again by a late change of
    // chushi.
    if (!going()) change_state();
}

void time_object::go_away() {
    // Hidden at once, since the deletion itself waits for the end of the frame.
    set_visible(false);
    queue_free();
}

void time_object::draw(engine::Canvas& canvas) const {
    // a slab on the cell, leaning the way the sprite faces
    const double lean = sprite->flip_h ? -1.0 : 1.0;
    const engine::Vec2 c{0, 0};
    // The base runs from -60 to 60; the top runs from -50 to 70 with lean 1 and from -70 to 50
    // with lean -1.
    canvas.draw_polygon(
        {c + engine::Vec2{-60, 10}, c + engine::Vec2{60, 10}, c + engine::Vec2{60 + 10 * lean, -90},
         c + engine::Vec2{-60 + 10 * lean, -90}},
        ink());
}

}  // namespace game
