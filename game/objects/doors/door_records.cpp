/*
 * Looks up and records opened lever doors, and slides the player's camera for the door sequences.
 * Reader and writer build their keys with the same id_text calls, which is what lets a recorded
 * door be found again. pan_camera is a coroutine: a caller awaits it before its next step and must
 * then expect the tree to have changed.
 */
#include "game/objects/doors/door_records.h"

#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/level_record.h"
#include "game/level/play_hold.h"
#include "game/state/JsonShuju.h"

namespace game {

std::string door_label(const engine::Node& n) {
    std::string where;
    if (engine::SceneTree* t = n.tree())
        if (Guanqia_1* level = Guanqia_1::running(*t))
            where = "Guanqia_" + std::to_string(level->id) + ": ";
    return where + "object \"" + n.name() + "\"";
}

int running_level_id(engine::SceneTree& tree) {
    Guanqia_1* level = Guanqia_1::running(tree);
    return level ? level->id : 0;
}

bool jiguan_door_key_open(engine::SceneTree& tree, int level_id, int door_id) {
    auto* js = tree.singleton_as<JsonShuju>("JsonShuju");
    const Json* all = js ? js->save_data.get("jiguan_door_key") : nullptr;
    // No JsonShuju, no field and a field of another type all count as "not opened".
    if (!all || !all->is_object()) return false;
    auto level = all->find(id_text(level_id));
    // Only the presence of the door's key counts; an entry holding 0 would read as open too.
    return level != all->end() && level->is_object() && level->contains(id_text(door_id));
}

void jiguan_door_key_record(engine::SceneTree& tree, int level_id, int door_id) {
    auto* js = tree.singleton_as<JsonShuju>("JsonShuju");
    if (!js) return;
    SharedJson all = js->save_data.share("jiguan_door_key", Json::object());
    Json& level = (*all)[id_text(level_id)];
    if (!level.is_object()) {
        // A null entry is the normal case of a level without opened doors and stays silent.
        // Another type is logged, and its content is lost when the object replaces it.
        if (!level.is_null())
            engine::log_once(engine::LogLevel::Warning,
                             "doors:jiguan_door_key:" + id_text(level_id),
                             "save: field \"jiguan_door_key." + id_text(level_id) +
                                 "\": expected a dictionary; started again with this door");
        level = Json::object();
    }
    level[id_text(door_id)] = 1;
}

engine::Task<void> pan_camera(engine::Node& owner, engine::Vec2 to_global, double duration_s) {
    engine::SceneTree* t = owner.tree();
    Player* p = t ? level_player(*t) : nullptr;
    if (!p || !p->camera) co_return;
    // The start is read once and kept. Reading the moving camera in each step would add up the
    // offsets; with a fixed start, k = 0.5 from (0, 0) to (100, 40) gives (50, 20).
    const engine::Vec2 from = p->camera->global_position();
    // The player can be freed while the tween runs, so each later use asks the reference again
    // instead of using `p`.
    engine::NodeRef<Player> ref(p);
    auto tween = engine::create_tween(&owner);
    tween
        ->tween_method(
            [ref, from, to_global](double k) {
                if (Player* pl = ref.get(); pl && pl->camera)
                    pl->camera->set_global_position(from + (to_global - from) * k);
            },
            0.0, 1.0, duration_s)
        .set_trans(engine::Trans::Linear)
        .set_ease(engine::Ease::InOut);
    co_await engine::wait_tween(tween);
    // Puts the camera exactly on the target, whatever k the last step had.
    if (Player* pl = ref.get(); pl && pl->camera) pl->camera->set_global_position(to_global);
}

}  // namespace game
