/*
 * Shows the stele by chushi and hands the player over to the story named by story_id when bumped.
 * The base ready() leads to _set_chushi() through show_chushi(), so the constructor must already
 * have made both players. A story that cannot start ends in the shared deferred give-back.
 */
#include "game/objects/teleport/yindao_heitu.h"

#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "game/objects/teleport/jitan_common.h"
#include "game/state/JsonShuju.h"
#include "game/state/kind_codes.h"

namespace game {

yindao_heitu::yindao_heitu() : GridObject("yindao_heitu") {
    type = kind_code::yindao_heitu;
    reveal_record = RevealRecord::ZsZhoubian;
    skeleton = add_skeleton(*this, "save_stone");
    add_chuxian(*this);
    add_method("_set_chushi", [this](const engine::Array&) { _set_chushi(); });
    add_method("_ui_open", [this](const engine::Array&) { _ui_open(); });
}

void yindao_heitu::ready() {
    add_to_group("zs_zhoubian");
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    // Checked at load so that a wrong id is named before anyone bumps the stele; it stays visible
    // and usable as an object either way.
    if (js && !js->story_id_scenes_data.has(story_id))
        engine::log_warning(object_label(*this, "tutorial stele") + ": property \"story_id\" " +
                            std::to_string(story_id) +
                            " is not in story_id_scenes.json; bumping it shows nothing");
    GridObject::ready();  // connects the reveal and shows it by chushi
}

void yindao_heitu::_set_chushi() {
    skeleton->set_visible(chushi_ != 0);
    if (chushi_ == 0) return;
    // add_skeleton() registers "daiji", so the second name is only a fallback.
    skeleton->play(skeleton->has_animation("daiji") ? "daiji" : "newAnimation", true);
    anim_player->play("chuxian");
    // Runs alongside the fade: the drop takes its default 0.3 s and the fade 0.5 s, so the stele
    // lands before it is fully opaque.
    drop_ = drop_in(*this, *skeleton);
}

void yindao_heitu::_ui_open() {
    engine::SceneTree* t = tree();
    if (!t) return;
    // the dispatch locks the player after this call: a failed hand-over gives
    // control back at the end of the frame instead of at once
    if (!hand_over_to_story(*t, story_id, this)) give_back_after_dispatch(*this);
}

void yindao_heitu::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("story_id", &story_id);
}

void register_yindao_heitu(engine::SceneRegistry& registry) {
    registry.register_kind(yindao_heitu::kind_name,
                           [] { return std::make_unique<yindao_heitu>(); });
}

}  // namespace game
