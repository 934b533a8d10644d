/*
 * Turns one switch's code into a colour change of the whole level. choose_dikuai translates
 * red_blue_ with the kind's colour_of and hands the result to apply_switch_colour, which rewrites
 * the cells of the special layer, raises or sinks the floor pieces by a group call and then
 * rewrites the minimap cells. Storing a code and applying it are separate steps: set_red_blue
 * changes neither picture nor level, so it has to come before choose_dikuai. At start-up the
 * configured code is checked first, because the picture is derived from it.
 */
#include "game/objects/switches/colour_switch.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"
#include "engine/tilemap/tile_map.h"
#include "game/level/Ground/Ground_Redblue.h"
#include "game/level/Ground/ground_piece.h"
#include "game/level/Guanqia_1.h"
#include "game/state/kind_codes.h"

namespace game {

namespace {

using engine::Value;

struct ColourRewrite {
    int colour;
    std::pair<int, int> cells[4];  // special layer, in this order
    int raised_piece;
    int sunk_piece;
    std::pair<int, int> minimap[2];  // special minimap
};

// Each colour undoes its partner: red turns 0 into 4 and 6 into 2, blue turns 4 back into 0 and 2
// into 6. Within a row no target is also a source, so the pairs cannot chain and their order does
// not matter, and applying the same colour twice changes no further cells. A new row must keep to
// this.
constexpr ColourRewrite kRewrites[] = {
    {0, {{0, 4}, {1, 5}, {6, 2}, {7, 3}}, 0, 1, {{2, 0}, {1, 3}}},
    {1, {{4, 0}, {5, 1}, {2, 6}, {3, 7}}, 1, 0, {{0, 2}, {3, 1}}},
    {10, {{8, 12}, {9, 13}, {14, 10}, {15, 11}}, 10, 11, {{6, 4}, {5, 7}}},
    {11, {{12, 8}, {13, 9}, {10, 14}, {11, 15}}, 11, 10, {{4, 6}, {7, 5}}},
};

void replace_cells(engine::TileMap* map, int from, int to) {
    if (!map) return;
    for (const engine::Cell& c : map->get_used_cells_by_id(from)) map->set_cell(c, to);
}

engine::Color colour_of_code(int code) {
    switch (code) {
        case 0:
            return {0.86f, 0.33f, 0.3f};
        case 10:
            return {0.93f, 0.8f, 0.3f};
        case 11:
            return {0.4f, 0.75f, 0.38f};
        default:
            return {0.33f, 0.52f, 0.9f};
    }
}

}  // namespace

void apply_switch_colour(Guanqia_1& level, int colour, bool at_once) {
    const ColourRewrite* rw = nullptr;
    for (const auto& r : kRewrites)
        if (r.colour == colour) rw = &r;
    if (!rw) return;
    for (const auto& [from, to] : rw->cells) replace_cells(level.tilemap_teshu, from, to);
    if (engine::SceneTree* t = level.tree()) {
        t->call_group("dikuai_redblue", [rw, at_once](engine::Node& piece) {
            auto code = piece.get_property("red_blue");
            if (!code) return;
            // For colour 0, pieces with red_blue 0 play "chuxian" and pieces with 1 play
            // "xiaoshi", while 10 and 11 match neither. The fallback -1 is used by no row, so it
            // selects no animation.
            const char* anim = code->as_int(-1) == rw->raised_piece ? "chuxian"
                               : code->as_int(-1) == rw->sunk_piece ? "xiaoshi"
                                                                    : nullptr;
            if (!anim) return;  // the other pair is left alone
            // Only a Ground_Redblue can take its end state directly; another member of the group
            // plays its animation even when at_once is set.
            if (auto* floor = dynamic_cast<Ground_Redblue*>(&piece); floor && at_once) {
                floor->stand(code->as_int(-1) == rw->raised_piece);
                return;
            }
            auto* player = dynamic_cast<engine::AnimationPlayer*>(piece.get_node("animation"));
            if (player && player->has_animation(anim)) player->play(anim);
        });
    }
    for (const auto& [from, to] : rw->minimap) replace_cells(level.minimap_teshu, from, to);
}

colour_switch::colour_switch(std::string name) : GridObject(std::move(name)) {
    type = kind_code::colour_switch;
    add_to_group(group);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& up = animation->add_animation("chuxian", chuxian_s);
    up.add_value_track(".:modulate:a").add_key(0.0, 0.0).add_key(chuxian_s, 1.0);
    // Called by name without an argument, this is the animated form, with at_once false.
    add_method("choose_dikuai", [this](const engine::Array& args) {
        choose_dikuai(!args.empty() && args[0].as_bool());
    });
    add_method("_choose_smap_ziyuan", [this](const engine::Array&) { _choose_smap_ziyuan(); });
}

std::string colour_switch::label() const {
    engine::SceneTree* t = tree();
    Guanqia_1* level = t ? Guanqia_1::running(*t) : nullptr;
    return std::string("level \"") + (level ? "Guanqia_" + std::to_string(level->id) : "?") +
           "\": switch \"" + name() + "\"";
}

bool colour_switch::set_red_blue(int code) {
    if (!knows_code(code)) {
        engine::log_once(engine::LogLevel::Warning,
                         "switch:code:" + path() + ":" + std::to_string(code),
                         label() + ": red_blue " + std::to_string(code) + " is not one of " +
                             codes_text() + "; keeps " + std::to_string(red_blue_));
        return false;
    }
    red_blue_ = code;
    return true;
}

void colour_switch::set_picture(int code) {
    texture_ = picture_of(code);
    // Keeps the level-wide colour where there is one, not the kind's own code: code 1 of the
    // yellow and green switch becomes 11, so the drawn lever gets a green disc instead of a blue
    // one.
    picture_code_ = colour_of(code) >= 0 ? colour_of(code) : code;
}

void colour_switch::ready() {
    if (!knows_code(red_blue_)) {
        // a configured value the kind cannot show: its first colour, 0
        engine::log_once(engine::LogLevel::Warning, "switch:configured:" + path(),
                         label() + ": property \"red_blue\" " + std::to_string(red_blue_) +
                             " is not one of " + codes_text() + "; starts as 0");
        red_blue_ = 0;
    }
    set_picture(red_blue_);
    starting_ = true;  // no minimap icon at start-up
    GridObject::ready();
    starting_ = false;
}

void colour_switch::show_chushi() {
    if (chushi_ == 0) {
        set_visible(false);
        return;
    }
    if (icon_when_shown() && !starting_) _choose_smap_ziyuan();
    set_visible(true);
    animation->play("chuxian");
}

void colour_switch::choose_dikuai(bool at_once) {
    const int colour = colour_of(red_blue_);
    if (colour < 0) return;
    // The picture is set before the level is looked up, so it follows the code even when no level
    // is running.
    set_picture(red_blue_);
    engine::SceneTree* t = tree();
    if (Guanqia_1* level = t ? Guanqia_1::running(*t) : nullptr)
        apply_switch_colour(*level, colour, at_once);
}

void colour_switch::_choose_smap_ziyuan() {
    const int icon = icon_of(red_blue_);
    engine::SceneTree* t = tree();
    Guanqia_1* level = t ? Guanqia_1::running(*t) : nullptr;
    if (icon < 0 || !level || !level->minimap) return;
    level->minimap->set_cell(level->cell_of(level->level_position(*this)), icon);
}

void colour_switch::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("id", &id);
    list.add("map_id", &map_id);
    list.add(
        "red_blue", [this] { return Value(red_blue_); },
        [this](const Value& v) {
            if (!v.is_number()) return false;
            // before start-up the configured value is checked there
            if (!is_ready()) {
                red_blue_ = static_cast<int>(v.as_int());
                return true;
            }
            // A number counts as handled even when set_red_blue refuses the code; the refusal
            // shows only in the log.
            set_red_blue(static_cast<int>(v.as_int()));
            return true;
        });
    // Read-only: the setter turns down each write, since the picture is derived from the code.
    list.add(
        "texture", [this] { return Value(texture_); }, [](const Value&) { return false; });
}

void colour_switch::draw(engine::Canvas& canvas) const {
    if (picture_exists(texture_)) {
        const engine::Vec2 size = canvas.image_size(texture_);
        // Centred on x, with the bottom edge 10 below the origin: an image of 40 by 60 covers x
        // -20 to 20 and y -50 to 10.
        canvas.draw_image(texture_, {}, {{-size.x / 2, -size.y + 10}, size});
        return;
    }
    // the art kit's lever on a disc of the switch's colour
    canvas.draw_circle({0, -2}, 22, colour_of_code(picture_code_));
    engine::art::FigureState st;
    st.on = picture_code_ == 1 || picture_code_ == 11;
    engine::art::draw_figure(canvas, engine::art::Figure::Lever, {0, 0}, st);
}

}  // namespace game
