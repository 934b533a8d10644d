/*
 * Keeps the altar's look, minimap icon, lit ring and bump overlay in step with the stage's entry
 * in PlayerShuju's complete_yishijie. Start-up only wires signals and checks the map data; a
 * deferred task then calls _chushi(), which decides visibility and starts the animations. A bump
 * goes through ui_chuxian(), which hands the stage id, arrival point and completion state to the
 * confirmation. Completion is read afresh at each use and never cached here, so a changed record
 * shows at the next draw, while the minimap icon waits for another _chushi().
 */
#include "game/objects/teleport/chuansong_jitan.h"

#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "game/objects/teleport/jitan_common.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"

namespace game {

chuansong_jitan::chuansong_jitan() : GridObject("chuansong_jitan") {
    type = kind_code::chuansong_jitan;
    reveal_record = RevealRecord::ZsZhoubian;
    skeleton = add_skeleton(*this, "altar");
    // Sets anim_player, which _chushi() uses without a null check.
    add_chuxian(*this);
    add_method("_chushi", [this](const engine::Array&) { _chushi(); });
    add_method("ui_chuxian", [this](const engine::Array&) { ui_chuxian(); });
}

// Leaves out GridObject::ready(), which would show the altar by chushi at once; the area signal is
// therefore connected here and the first showing is left to the task.
void chuansong_jitan::ready() {
    add_to_group("obj_jitan");
    add_to_group("zs_zhoubian");
    area_entered.connect(life(), [this](engine::Area2D* other) { _on_area_entered(other); });
    const std::string who = object_label(*this, "teleport altar");
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    // Tested first so that an unset id, 0 by default, is reported as having no stage rather than
    // as a missing key. Both cases only warn, and start-up goes on.
    if (screen_id <= 0)
        engine::log_warning(who + ": property \"screen_id\" is " + std::to_string(screen_id) +
                            ", no stage");
    else if (js && !js->guanqia_yishijie_data.has(screen_id))
        engine::log_warning(who + ": stage " + std::to_string(screen_id) +
                            " is not in guanqia_yishijie.json");
    // not shown before the restore has set chushi
    tasks.start(show_after_restore(), "chuansong_jitan.show");
}

engine::Task<void> chuansong_jitan::show_after_restore() {
    co_await engine::next_idle_frame();
    _chushi();
}

bool chuansong_jitan::stage_listed() const {
    engine::SceneTree* t = tree();
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    return ps && ps->complete_yishijie && ps->complete_yishijie->is_object() &&
           ps->complete_yishijie->contains(std::to_string(screen_id));
}

int chuansong_jitan::stage_state() const {
    // Guards the unchecked dereferences below and keeps the lookup to keys that exist.
    if (!stage_listed()) return 0;
    const Json& v = (*tree()
                          ->singleton_as<PlayerShuju>("PlayerShuju")
                          ->complete_yishijie)[std::to_string(screen_id)];
    // An entry that is not a number counts as 1, so true gives 1 and 2 gives 2. A listed 0 gives
    // the same result as no entry, which is why presence is asked of stage_listed().
    return v.is_number() ? v.get<int>() : 1;
}

void chuansong_jitan::_chushi() {
    const bool shown = chushi_ != 0;
    skeleton->set_visible(shown);
    sprite_shown_ = shown;
    if (!shown) return;
    skeleton->play("daiji", true);
    anim_player->play("chuxian");
    // Reached only when shown, so a hidden altar asks for no icon. With the default indexes, a
    // repeat call after the stage is listed changes the icon from 9 to 10.
    if (auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr)
        ps->_minimap_icon(*this, stage_listed() ? minimap_icon_complete_index : minimap_icon_index);
}

void chuansong_jitan::ui_chuxian() {
    const bool listed = stage_listed();
    const int ui_state = stage_state();
    open_overlay(*this, object_label(*this, "teleport altar"), ui_jitan_queren, nullptr,
                 [this, listed, ui_state](engine::Node& ui) {
                     ui.set_property("screen_id", engine::Value(screen_id));
                     ui.set_property("change_zuobiao", engine::Value(change_zuobiao));
                     // For an unlisted stage both properties keep the overlay's own defaults.
                     if (listed) {
                         ui.set_property("complete", engine::Value(true));
                         ui.set_property("ui_state", engine::Value(ui_state));
                     }
                 });
}

void chuansong_jitan::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("screen_id", &screen_id);
    add_vec2_property(list, "change_zuobiao", &change_zuobiao);
    list.add("minimap_icon_index", &minimap_icon_index);
    list.add("minimap_icon_complete_index", &minimap_icon_complete_index);
}

void chuansong_jitan::draw(engine::Canvas& canvas) const {
    if (!sprite_shown_) return;
    // the frame-sprite: the stage's ring under the altar, lit once the stage is done
    engine::art::FigureState st;
    st.on = stage_listed();
    st.time_s = tree() ? tree()->game_time_s() : 0.0;
    engine::art::draw_figure(canvas, engine::art::Figure::Teleport, {0, 0}, st);
}

void register_chuansong_jitan(engine::SceneRegistry& registry) {
    registry.register_kind(chuansong_jitan::kind_name,
                           [] { return std::make_unique<chuansong_jitan>(); });
}

}  // namespace game
