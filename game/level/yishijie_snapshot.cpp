/*
 * Moves health and mana between the live fields of PlayerShuju and their stored copies, and
 * removes a stage's entries from the save data. The stored level number doubles as the mark that a
 * snapshot exists, and giving back does not clear it. Position, level and facing are only stored
 * here; giving back does not apply them.
 */
#include "game/level/yishijie_snapshot.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Player.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"

namespace game {

void take_yishijie_snapshot(PlayerShuju& ps, int from_guanqia, engine::Vec2 return_position,
                            int player_fangxiang) {
    // Copied before the refill: with 30 of 100 health, 30 is stored and the player enters with
    // 100. The other order would store the maximum.
    ps.hp_biaoshijie = ps.hp();
    ps.mp_biaoshijie = ps.mp();
    ps.set_hp(ps.max_hp());
    ps.set_mp(ps.max_mp());
    ps.hp_tishi = false;  // the next rise shows no heal
    ps.mp_tishi = false;
    ps.zuobiao_biaoshijie = return_position;
    // Must not be 0, which has_yishijie_snapshot reads as no entry.
    ps.guanqia_id_biaoshijie = from_guanqia;
    // a player without a facing leaves the stored facing as it was
    if (player_fangxiang >= PlayerShuju::LEFT && player_fangxiang <= PlayerShuju::DOWN)
        ps.fangxiang_biaoshijie = opposite_direction(player_fangxiang);
}

bool has_yishijie_snapshot(const PlayerShuju& ps) {
    return ps.guanqia_id_biaoshijie != 0;
}

bool give_back_yishijie_snapshot(PlayerShuju& ps, const std::string& who) {
    if (!has_yishijie_snapshot(ps)) {
        engine::log_once(engine::LogLevel::Warning, "yishijie_snapshot:" + who,
                         who +
                             ": leaves the other world without an entry snapshot (a run "
                             "continued inside a stage); health and mana are kept");
        return false;
    }
    ps.hp_bijiao = ps.hp_biaoshijie;  // first, so the display shows neither damage nor heal
    ps.set_hp(ps.hp_biaoshijie);
    ps.set_mp(ps.mp_biaoshijie);
    return true;
}

void erase_stage_records(engine::SceneTree& tree, int guanqia_id) {
    auto* js = tree.singleton_as<JsonShuju>("JsonShuju");
    if (!js) return;
    const std::string key = std::to_string(guanqia_id);
    // A field the save lacks is skipped, so erasing does not create it.
    for (const char* field : {"guanqia_state", "jiguan_door_key"})
        if (js->save_data.has(field)) js->save_data.share(field, Json::object())->erase(key);
}

}  // namespace game
