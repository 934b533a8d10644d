/*
 * Moves a coloured floor piece between two places: end_position when raised, end_position + weiyi
 * when sunk. ready() starts the opening rise first and builds the clips second, since their keys
 * are taken from end_position. After that the clips move it gradually and stand() moves it at
 * once, both ending on the same position, alpha and visibility.
 */
#include "game/level/Ground/Ground_Redblue.h"

namespace game {

using engine::Value;
using engine::art::Tile;

Ground_Redblue::Ground_Redblue() : GroundPiece<engine::Node2D>("Ground_Redblue") {
    add_to_group(group);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    // shown as soon as a switch raises it, hidden once it has sunk
    animation->animation_started.connect(life(), [this](const std::string& name) {
        if (name == "chuxian") set_visible(true);
    });
    animation->animation_finished.connect(life(), [this](const std::string& name) {
        if (name == "xiaoshi") set_visible(false);
    });
}

std::string Ground_Redblue::texture_of(int red_blue) {
    switch (red_blue) {
        case 0:
            return "sprite/screens/senlin/ground/ground_senlin_9.png";
        case 1:
            return "sprite/screens/senlin/ground/ground_senlin_8.png";
        case 10:
            return "sprite/screens/senlin/ground/ground_senlin_13.png";
        case 11:
            return "sprite/screens/senlin/ground/ground_senlin_12.png";
        default:
            return {};
    }
}

void Ground_Redblue::set_red_blue(int v) {
    // The code is stored even when it has no picture: 5 would be returned by red_blue() while the
    // texture stays as it was.
    red_blue_ = v;
    const std::string picture = texture_of(v);
    if (!picture.empty()) texture = picture;
}

void Ground_Redblue::stand(bool raised) {
    // The clip and the opening rise both write the position, so they are stopped first; otherwise
    // the next step would overwrite what is set here.
    animation->stop(false);
    if (rise_) rise_->kill();
    position = raised ? end_position : end_position + weiyi;
    modulate.a = raised ? 1.0f : 0.0f;
    set_visible(raised);
}

void Ground_Redblue::ready() {
    rise(rise_range);
    // switches may play these while the piece still rises (level start)
    build_animations();
}

// Keyed on where the piece stands (known once the rise has begun).
void Ground_Redblue::build_animations() {
    const engine::Vec2 down = end_position + weiyi;
    auto& up = animation->add_animation("chuxian", chuxian_s);
    up.add_value_track(".:position")
        .add_key(0.0, Value(down))
        .add_key(chuxian_s, Value(end_position));
    up.add_value_track(".:modulate:a").add_key(0.0, 0.0).add_key(chuxian_s, 1.0);
    // The exact reverse of "chuxian", so each clip begins where the other ends and the piece does
    // not jump between them.
    auto& sink = animation->add_animation("xiaoshi", xiaoshi_s);
    sink.add_value_track(".:position")
        .add_key(0.0, Value(end_position))
        .add_key(xiaoshi_s, Value(down));
    sink.add_value_track(".:modulate:a").add_key(0.0, 1.0).add_key(xiaoshi_s, 0.0);
}

void Ground_Redblue::bind_properties(engine::PropertyList& list) {
    GroundPiece::bind_properties(list);
    list.add("id", &id);
    list.add(
        "red_blue", [this] { return Value(red_blue_); },
        [this](const Value& v) {
            // A value that is not an int is refused and changes nothing; an accepted one goes
            // through the setter so that the picture follows.
            if (!v.is_int()) return false;
            set_red_blue(static_cast<int>(v.as_int()));
            return true;
        });
    list.add("texture", &texture);
}

void Ground_Redblue::draw(engine::Canvas& canvas) const {
    // Chosen by the texture, not by red_blue_, so a texture assigned directly decides the tile.
    // Blue covers code 1 and every path that matches none of the three below.
    Tile tile = Tile::RaisedBlue;
    if (texture == texture_of(0)) tile = Tile::RaisedRed;
    if (texture == texture_of(10)) tile = Tile::RaisedYellow;
    if (texture == texture_of(11)) tile = Tile::RaisedGreen;
    draw_piece_picture(canvas, texture, tile);
}

}  // namespace game
