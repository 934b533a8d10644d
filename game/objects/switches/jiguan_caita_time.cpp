/*
 * Runs a plate whose floor lasts for a number of steps. walk_on shows the pressed look with the
 * count; player_locked then opens the cells, pans the camera to a floor piece and raises the
 * pieces, whose own animation ends the hold on the player. From then on the count is driven from
 * outside through the "step" property, and at zero set_step closes the cells, refills the count
 * and arms the plate again. Plate and pieces are tied together by screen_id matching the pieces'
 * id.
 */
#include "game/objects/switches/jiguan_caita_time.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/scene/camera.h"
#include "game/level/Ground/Ground_caita_time.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Value;

namespace {

constexpr const char* kPieces = "caita_time_dikuai";

// Sets chushi on every timed piece of `id` and has it show itself.
void show_pieces(engine::SceneTree& tree, int id, int chushi) {
    // Pieces of other plates share the group, so the id selects. chushi is written before
    // choose_state because the piece shows itself from it; a member of another class gets the same
    // call by name.
    for (engine::Node* n : tree.get_nodes_in_group(kPieces)) {
        auto piece_id = n->get_property("id");
        if (!piece_id || piece_id->as_int() != id) continue;
        n->set_property("chushi", Value(chushi));
        if (auto* piece = dynamic_cast<Ground_caita_time*>(n))
            piece->choose_state();
        else
            n->call("choose_state");
    }
}

}  // namespace

jiguan_caita_time::jiguan_caita_time() : plate_base("jiguan_caita_time") {
    add_to_group(group);
    add_to_group("zx_dikuai");
    reveal_record = RevealRecord::ZxDikuai;
    label_node = add_new_child<engine::Label>("label");
    label_node->position = {-20, -70};
    label_node->size = {40, 30};
    label_node->align = engine::HAlign::Center;
    label_node->set_visible(false);
    add_method("chongzhi", [this](const engine::Array&) { chongzhi(); });
}

void jiguan_caita_time::ready() {
    if (step_ < 1) {
        engine::log_once(engine::LogLevel::Warning, "plate:step:" + path(),
                         label() + ": property \"step\" " + std::to_string(step_) +
                             " is below 1; counts 1 tick");
        step_ = 1;
    }
    // Taken after the check above, so the count that each reset puts back is at least 1.
    max_step = step_;
    plate_base::ready();
}

// With a configured count of 3, writing 2 and then 1 only changes the label; writing 0 hides it,
// puts step_ back to 3 and resets the plate.
void jiguan_caita_time::set_step(int v) {
    step_ = v;
    if (!is_ready()) return;  // the configured count, taken at start-up
    label_node->text = std::to_string(step_);
    if (step_ > 0) return;
    label_node->set_visible(false);
    step_ = max_step;
    kaiqi = false;
    // The floor is taken away while detection is still off; only then does arm make the plate
    // ready for the next press.
    chongzhi();
    arm();
}

void jiguan_caita_time::show_chushi() {
    if (!kaiqi) {
        if (chushi_ == 0) {
            show_pictures(false, false);
            label_node->set_visible(false);
            return;
        }
        set_detection(false);  // on again when "chuxian" ends
        show_pictures(true, false);
        label_node->set_visible(false);
        animation->play("chuxian");
        set_icon(minimapicon_index);
        return;
    }
    set_icon(minimapicon_index);
    set_detection(false);
    show_pictures(false, true);
    label_node->text = std::to_string(step_);
    label_node->set_visible(true);
}

void jiguan_caita_time::walk_on() {
    set_detection(false);
    if (PlayerShuju* ps = shuju()) ps->movie = true;
    // Set before the refresh, so that show_chushi takes its pressed branch and shows the count.
    kaiqi = true;
    _chushi_choose();
    start_watching();
    play_tread_later(0.5);
}

void jiguan_caita_time::player_locked(Player& player) {
    Guanqia_1* lv = level();
    if (!lv) return;
    // The cells are opened before the pieces are looked for, so the floor can be walked on even if
    // no piece matches.
    for (const engine::Cell& c : plate_cells()) {
        if (lv->minimap) lv->minimap->set_cell(c, minimap_floor);
        if (lv->tilemap) lv->tilemap->set_cell(c, 3);
    }
    engine::Node2D* target = nullptr;  // the last of its pieces in group order
    for (engine::Node* n : tree()->get_nodes_in_group(kPieces)) {
        auto id = n->get_property("id");
        if (id && id->as_int() == screen_id)
            if (auto* p = dynamic_cast<engine::Node2D*>(n)) target = p;
    }
    if (PlayerShuju* ps = shuju()) ps->daojishi_caita = true;
    if (!target) {
        // its pieces give control back; without them nobody would
        engine::log_once(engine::LogLevel::Warning, "plate:pieces:" + path(),
                         label() + ": no member of \"caita_time_dikuai\" has id " +
                             std::to_string(screen_id) + "; the floor is walkable but not shown");
        give_play_back(*tree(), {.story_cleared = true, .hud_back = false});
        return;
    }
    if (!player.camera) {
        raise_pieces();
        return;
    }
    // The pan starts at the player's position and ends at the chosen piece after pan_s. The pieces
    // rise only when it has finished, so that their animation is seen; without a camera they rise
    // at once.
    pan_ = engine::create_tween(this);
    pan_->tween_property(player.camera, "global_position", Value(target->global_position()), pan_s)
        .from(Value(player.global_position()))
        .set_trans(engine::Trans::Linear)
        .set_ease(engine::Ease::InOut);
    pan_->finished.connect(life(), [this] { raise_pieces(); });
}

// Each piece shows itself with "chuxian"; its end gives control back.
void jiguan_caita_time::raise_pieces() {
    if (engine::SceneTree* t = tree()) show_pieces(*t, screen_id, 1);
}

// Closes the cells with -1, sends the pieces to state 2 and shows the unpressed look. It leaves
// step_, kaiqi, the label and detection alone; set_step takes care of those around its call, and a
// caller using the method by name gets only this part.
void jiguan_caita_time::chongzhi() {
    if (Guanqia_1* lv = level()) {
        for (const engine::Cell& c : plate_cells()) {
            if (lv->minimap) lv->minimap->set_cell(c, -1);
            if (lv->tilemap) lv->tilemap->set_cell(c, -1);
        }
    }
    if (engine::SceneTree* t = tree()) show_pieces(*t, screen_id, 2);
    show_pictures(true, false);
}

void jiguan_caita_time::bind_properties(engine::PropertyList& list) {
    plate_base::bind_properties(list);
    bind_chushi(list, *this);
    // kaiqi and max_step are bound as plain fields: writing them changes no picture until the next
    // show_chushi. Only "step" goes through a setter with effects.
    list.add("kaiqi", &kaiqi);
    list.add("max_step", &max_step);
    list.add(
        "step", [this] { return Value(step_); },
        [this](const Value& v) {
            if (!v.is_number()) return false;
            set_step(static_cast<int>(v.as_int()));
            return true;
        });
}

}  // namespace game
