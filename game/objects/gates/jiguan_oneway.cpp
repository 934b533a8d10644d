/*
 * Reverses the level's one-way currents whenever its switch value is assigned. set_trun_off drives
 * it all: it turns the current nodes that exist, swaps the tile codes of those not built yet,
 * turns the minimap arrows to match, gives the player a buff and records the new value. Each
 * reversal works from the present state and not from the value assigned, so the steps must run
 * together and once per throw. Control returns when "guochang" ends.
 */
#include "game/objects/gates/jiguan_oneway.h"

#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "engine/tilemap/tile_map.h"
#include "game/level/Guanqia_1.h"
#include "game/level/play_hold.h"
#include "game/objects/gates/gates_common.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"

namespace game {

namespace {

// Swaps each code of a pair with the other; other codes are kept.
void swap_codes(engine::TileMap* layer, int a, int b, int c, int d) {
    // Each cell is read once and takes at most one branch. Replacing a by b and then b by a in two
    // passes would turn every cell of the pair into a.
    if (!layer) return;
    for (const engine::Cell& cell : layer->get_used_cells()) {
        const int code = layer->get_cell(cell);
        if (code == a)
            layer->set_cell(cell, b);
        else if (code == b)
            layer->set_cell(cell, a);
        else if (code == c)
            layer->set_cell(cell, d);
        else if (code == d)
            layer->set_cell(cell, c);
    }
}

// Directions pair up as 0 with 1 and 2 with 3, so applying this twice gives the start value back.
// Other values pass through unchanged.
int opposite(int direction) {
    switch (direction) {
        case 0:
            return 1;
        case 1:
            return 0;
        case 2:
            return 3;
        case 3:
            return 2;
        default:
            return direction;
    }
}

}  // namespace

jiguan_oneway::jiguan_oneway() : GridObject("jiguan_oneway") {
    type = kind_code::jiguan_oneway;
    add_to_group(group);
    picture = add_new_child<engine::SkeletonPlayer>("picture");
    anim_player = add_new_child<engine::AnimationPlayer>("AnimationPlayer");
    anim_player->add_animation("chuxian", 0.5);
    anim_player->add_animation("guochang", 1.0);
    anim_player->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });
    add_method("minimap_change", [this](const engine::Array&) { minimap_change(); });
    add_method("_buff_for_player", [this](const engine::Array&) { _buff_for_player(); });
}

void jiguan_oneway::ready() {
    GridObject::ready();
    engine::SceneTree* t = tree();
    if (!t) return;
    for (engine::Node* other : t->get_nodes_in_group(group)) {
        // Objects not ready yet are skipped, so of two with the same id only the later one reports
        // the clash.
        if (other == this || !other->is_ready()) continue;
        auto other_id = other->get_property("id");
        if (other_id && other_id->is_number() && other_id->as_int() == id)
            gates_warn(*this, "id",
                       "property \"id\": " + std::to_string(id) + " is also the id of \"" +
                           other->name() + "\"; both share one entry of jiguan_shui");
    }
}

void jiguan_oneway::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("id", &id);
    list.add("donghua_start", &donghua_start);
    list.add(
        "trun_off", [this] { return engine::Value(trun_off_); },
        [this](const engine::Value& v) {
            if (!v.is_bool() && !v.is_number()) return false;
            set_trun_off(v.as_bool());
            return true;
        });
}

void jiguan_oneway::show_chushi() {
    // Any value but 0 shows the picture, but only 1 plays the appear animation.
    picture->set_visible(chushi_ != 0);
    if (chushi_ == 1) anim_player->play("chuxian");
}

void jiguan_oneway::reveal() {
    chushi_ = 1;
    // record stores the switch value, not the reveal: a switch revealed before its first throw
    // gets an entry of false.
    record();
    show_chushi();
    // Emitted last, so listeners find the entry written and the picture shown.
    revealed.emit();
}

void jiguan_oneway::set_trun_off(bool v) {
    trun_off_ = v;
    if (!is_ready()) return;  // a map's value: nothing to reverse yet
    // donghua_start skips the animation for one assignment and then clears itself. Without
    // "guochang" its end handler does not run either, so that assignment gives no control back.
    if (!donghua_start)
        anim_player->play("guochang");
    else
        donghua_start = false;
    // Nothing compares the old value with the new: assigning true twice turns a current from 2 to
    // 3 and back to 2.
    turn_currents();
    turn_hidden_currents();
    minimap_change();
    _buff_for_player();
    record();
}

void jiguan_oneway::turn_currents() {
    engine::SceneTree* t = tree();
    for (engine::Node* current : t->get_nodes_in_group("ground_oneway")) {
        auto f = current->get_property("fangxiang");
        if (!f || !f->is_number()) continue;
        const int turned = opposite(static_cast<int>(f->as_int()));
        // The direction and the sprite are set in two steps; both need the turned value, or the
        // picture and the flow could disagree.
        current->set_property("fangxiang", engine::Value(turned));
        current->call("choose_sprite", {engine::Value(turned)});
    }
}

void jiguan_oneway::turn_hidden_currents() {
    // currents not built yet keep their direction in the main layer's code
    Guanqia_1* level = Guanqia_1::running(*tree());
    // turn_currents reaches only nodes in the group. Swapping 14 with 15 and 16 with 17 lets a
    // current built later start out reversed as well.
    if (level) swap_codes(level->tilemap, 14, 15, 16, 17);
}

void jiguan_oneway::minimap_change() {
    // Also callable by name, and then it turns the arrows alone while the currents stay as they
    // are.
    Guanqia_1* level = tree() ? Guanqia_1::running(*tree()) : nullptr;
    if (!level) return;
    swap_codes(level->minimap, 17, 18, 19, 20);
    // cells revealed later copy their arrow from here
    swap_codes(level->minimap_canzhao, 17, 18, 19, 20);
}

void jiguan_oneway::_buff_for_player() {
    PlayerShuju* ps = gates_shuju(*this);
    if (!ps) return;
    ps->set_screen_atkbuff_onoff(true);
    ps->screen_mp_wuxian = true;
}

void jiguan_oneway::record() {
    Guanqia_1* level = tree() ? Guanqia_1::running(*tree()) : nullptr;
    // Writes the current trun_off_, so a caller must have updated it first, as set_trun_off does.
    if (level) level->jiguan_shui.set(engine::Value(std::to_string(id)), engine::Value(trun_off_));
}

void jiguan_oneway::_on_animation_finished(const std::string& name) {
    // The end of "chuxian" arrives here too and must not give control back.
    if (name == "guochang" && tree()) give_play_back(*tree(), {.hud_back = false});
}

void jiguan_oneway::draw(engine::Canvas& canvas) const {
    // Tying the drawing to the picture's visibility lets show_chushi hide both at once.
    if (!picture->visible()) return;
    canvas.draw_circle({0, -40}, 26, engine::Color{0.35f, 0.7f, 1.0f, 0.9f});
    canvas.draw_circle({-8, -48}, 8, engine::Color{0.85f, 0.95f, 1.0f, 0.9f});
}

}  // namespace game
