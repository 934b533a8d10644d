/*
 * Gives the pick-up objects short routes to the running level and the state singletons, and shared
 * handling for scenes that may be missing. The lookups go through the scene tree on each call and
 * keep no pointer, so callers test the result and ask again later. where() supplies the wording
 * for messages and also feeds the log keys, which ties a warning to one object.
 */
#include "game/objects/pickups/pickups_common.h"

#include "engine/core/log.h"
#include "engine/render/screen_environment.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/level_record.h"
#include "game/level/play_hold.h"
#include "game/objects/object_model.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/Quest.h"
#include "game/state/scene_links.h"

namespace game::pickups {

Guanqia_1* level(engine::SceneTree& t) {
    return Guanqia_1::running(t);
}

// Finds the singleton by its registered name and its type; the text must match the name it was
// registered under.
PlayerShuju* shuju(engine::SceneTree& t) {
    return t.singleton_as<PlayerShuju>("PlayerShuju");
}
JsonShuju* json(engine::SceneTree& t) {
    return t.singleton_as<JsonShuju>("JsonShuju");
}
ArchiveShuju* archive(engine::SceneTree& t) {
    return t.singleton_as<ArchiveShuju>("ArchiveShuju");
}
Quest* quest(engine::SceneTree& t) {
    return t.singleton_as<Quest>("Quest");
}

// Without a running level the position is left out and the text begins with "no level".
std::string where(engine::SceneTree& t, const engine::Node& obj) {
    Guanqia_1* lv = level(t);
    std::string s = lv ? "Guanqia_" + std::to_string(lv->id) : std::string("no level");
    s += ": " + obj.kind() + " \"" + obj.name() + "\"";
    if (lv) s += " at " + lv->node_position_text(obj);
    return s;
}

std::unique_ptr<engine::Node> instance_or_log(engine::SceneTree& t, const std::string& path,
                                              const std::string& who, const std::string& instead) {
    // The caller owns the returned node until it adds it to the tree. The log key joins path and
    // asker, so two stones missing the same scene each report it once.
    auto node = instance_scene(t, path);
    if (!node)
        engine::log_once(engine::LogLevel::Warning, "pickups:missing:" + path + ":" + who,
                         who + ": scene \"" + path + "\" is not there; " + instead);
    return node;
}

// Unlike the chest's quiet version, this one also switches the blur off and leaves hud_back at its
// default.
void give_back_all(engine::SceneTree& t, bool clear_movie) {
    give_play_back(t, {.action_on = true, .story_cleared = clear_movie, .blur_off = true});
}

// The effect becomes a child of the player and so moves along with it. Without a player nothing is
// created or logged.
void heal_effect(engine::SceneTree& t, const std::string& who) {
    Player* p = level_player(t);
    if (!p) return;
    if (auto eff = instance_or_log(t, eff_hp_huifu, who, "no heal effect is shown"))
        p->add_child(std::move(eff));
}

}  // namespace game::pickups
