/*
 * Raises a floor piece into its cell or sinks it out of sight, according to chushi. ready() has to
 * snap the position first, because build_animations() fixes the clips' keys from it, and
 * choose_state() comes last because it plays those clips. The end of "chuxian" also hands control
 * back to the player.
 */
#include "game/level/Ground/Ground_caita_time.h"

#include "engine/scene/camera.h"
#include "game/level/Ground/ground_piece.h"
#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Value;

Ground_caita_time::Ground_caita_time() : Node2D("Ground_caita_time") {
    add_to_group(group);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    animation->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });
}

void Ground_caita_time::ready() {
    snap_to_cell_corner(*this);
    build_animations();
    choose_state();
}

void Ground_caita_time::build_animations() {
    // Taken once: moving the node later would not move the clips, which would pull it back to this
    // cell. The sunk place is 80 px lower.
    const engine::Vec2 at = position, below = position + engine::Vec2{0, 80};
    auto& up = animation->add_animation("chuxian", chuxian_s);
    up.add_value_track(".:position").add_key(0.0, Value(below)).add_key(chuxian_s, Value(at));
    up.add_value_track(".:modulate:a").add_key(0.0, 0.0).add_key(chuxian_s, 1.0);
    auto& down = animation->add_animation("xiaoshi", xiaoshi_s);
    down.add_value_track(".:position").add_key(0.0, Value(at)).add_key(xiaoshi_s, Value(below));
    down.add_value_track(".:modulate:a").add_key(0.0, 1.0).add_key(xiaoshi_s, 0.0);
}

void Ground_caita_time::choose_state() {
    switch (chushi) {
        case 1:
            // Needed before the clip, since "xiaoshi" leaves the node hidden and "chuxian"
            // animates just position and alpha.
            set_visible(true);
            animation->play("chuxian");
            break;
        case 2:
            // The piece stays visible while it sinks; _on_animation_finished() hides it
            // afterwards.
            animation->play("xiaoshi");
            break;
        default:
            set_visible(false);
            break;
    }
}

// The end of "chuxian" ends the plate's camera pan and gives control back.
void Ground_caita_time::_on_animation_finished(const std::string& name) {
    if (name == "xiaoshi") {
        set_visible(false);
        return;
    }
    if (name != "chuxian") return;
    // Runs after every "chuxian", also for a piece that starts with chushi 1 and rises straight
    // from ready(). PlayerShuju and the player are looked up separately, so a missing one does not
    // keep the other from being updated.
    if (PlayerShuju* ps = player_shuju(*this)) ps->movie = false;
    if (Player* p = running_player(*this)) {
        p->let_go();
        // Puts the camera back on the player, wherever the pan had left it.
        if (p->camera) p->camera->set_global_position(p->global_position());
    }
}

void Ground_caita_time::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("id", &id);
    list.add("chushi", &chushi);
    list.add("texture", &texture);
}

void Ground_caita_time::draw(engine::Canvas& canvas) const {
    draw_piece_picture(canvas, texture, engine::art::Tile::Floor);
}

}  // namespace game
