/*
 * Maps the game's sound paths to sounds of the built-in kit, each an Effect or a Music. One list
 * holds the pairs; the lookup builds a hash index from that list on its first call and answers
 * from the index afterwards, so the list is the one place to edit. Both are function statics,
 * built on first use, so the initialisation order of source files does not matter.
 */
#include "game/app/sound_kit_paths.h"

#include <unordered_map>

namespace game {

using engine::sound::Effect;
using engine::sound::Music;

// Returns a reference to a static that is built once and lives until the program ends, so a caller
// may keep it. Paths may share a sound: boss_stone.mp3 and boss_luoshi.mp3 both give
// Effect::BossStone.
const std::vector<std::pair<std::string, engine::sound::KitSound>>& kit_sound_paths() {
    static const std::vector<std::pair<std::string, engine::sound::KitSound>> paths = {
        {"audio/UI/btn_anxia.mp3", Effect::Button},
        {"audio/UI/small_map.mp3", Effect::Panel},
        {"audio/UI/jitan_open.mp3", Effect::Panel},
        {"audio/UI/jitan_close.mp3", Effect::Panel},
        {"audio/UI/kapai_close.mp3", Effect::Panel},
        {"audio/UI/fenyebiaoqian.mp3", Effect::Tab},
        {"audio/UI/dialog_next.mp3", Effect::Dialogue},
        {"audio/UI/tishi_anxia.mp3", Effect::Notice},
        {"audio/UI/level_kapai.mp3", Effect::Reward},
        {"audio/UI/level_book.mp3", Effect::Reward},
        {"audio/UI/exp_award.mp3", Effect::Pickup},
        {"audio/UI/kapai_lvup.mp3", Effect::PowerUp},
        {"audio/UI/kapai_open.mp3", Effect::PageTurn},
        {"audio/UI/fanshu.mp3", Effect::PageTurn},
        {"audio/UI/complete.mp3", Effect::Complete},
        {"audio/UI/cundang.mp3", Effect::Save},
        {"audio/player/move.mp3", Effect::Step},
        {"audio/player/zudang.mp3", Effect::Blocked},
        {"audio/player/shouji.mp3", Effect::Hurt},
        {"audio/player/siwang.mp3", Effect::Death},
        {"audio/attack_system/attack_normal.mp3", Effect::Hit},
        {"audio/attack_system/skill_1_start.mp3", Effect::Bow},
        {"audio/attack_system/skill_1_mz_monster.mp3", Effect::BowHitMonster},
        {"audio/attack_system/skill_1_mz_jiguan.mp3", Effect::BowHitMechanism},
        {"audio/jiguan/magicdoor_open.mp3", Effect::Door},
        {"audio/jiguan/baoxiang.mp3", Effect::Chest},
        {"audio/jiguan/jiguan_tread.mp3", Effect::Plate},
        {"audio/jiguan/jiguan_magic.mp3", Effect::Switch},
        {"audio/jiguan/jiguan_shanbai.mp3", Effect::Flash},
        {"audio/jiguan/jiguan_posui.mp3", Effect::Break},
        {"audio/jiguan/chuansong.mp3", Effect::Teleport},
        {"audio/item/key_get.mp3", Effect::Key},
        {"audio/item/nengliup.mp3", Effect::PowerUp},
        {"audio/buff/huifu.mp3", Effect::Heal},
        {"audio/buff/shandian.mp3", Effect::Lightning},
        {"audio/monster/boss_chongfeng.mp3", Effect::BossCharge},
        {"audio/monster/boss_shifa.mp3", Effect::BossCast},
        {"audio/monster/boss_stone.mp3", Effect::BossStone},
        {"audio/monster/boss_luoshi.mp3", Effect::BossStone},
        {"audio/BGM/denglu.mp3", Music::Title},
        {"audio/BGM/kaichang.mp3", Music::Opening},
        {"audio/BGM/guanqia.mp3", Music::Level},
        {"audio/BGM/boss.mp3", Music::Boss},
        {"audio/BGM/yishijie.mp3", Music::OtherWorld},
    };
    return paths;
}

std::optional<engine::sound::KitSound> kit_sound_for(const std::string& path) {
    // The lambda runs once, on the first call; the index is const from then on.
    static const auto index = [] {
        std::unordered_map<std::string, engine::sound::KitSound> m;
        // emplace keeps the first entry when a path is listed twice, so a later duplicate row has
        // no effect.
        for (const auto& [p, s] : kit_sound_paths()) m.emplace(p, s);
        return m;
    }();
    // The match is exact, folder and letter case included: "audio/UI/complete.mp3" gives
    // Effect::Complete, "audio/ui/complete.mp3" gives nullopt.
    auto it = index.find(path);
    if (it == index.end()) return std::nullopt;
    return it->second;
}

}  // namespace game
