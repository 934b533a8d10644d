/*
 * Reads and writes owned cards in own_tianfu, a JSON object keyed by the card id as text, and
 * turns table records into changes on PlayerShuju. Card effects and book level-ups both change the
 * stats through its setters. The caller picks the record or table and decides when to apply it.
 */
#include "game/menus/handbook/tianfu_rules.h"

#include <algorithm>

#include "game/state/ArchiveShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/tables.h"

namespace game::handbook {

int kapai_level(const PlayerShuju& ps, int card_id) {
    if (!ps.own_tianfu || !ps.own_tianfu->is_object()) return -1;
    auto it = ps.own_tianfu->find(std::to_string(card_id));
    if (it == ps.own_tianfu->end()) return -1;
    // A stored negative level is raised to 0, so -1 keeps its single meaning of a card that is not
    // owned.
    if (it->is_array() && it->size() >= 2 && (*it)[1].is_number())
        return std::max(0, (*it)[1].get<int>());
    return 0;
}

void set_kapai_level(PlayerShuju& ps, int card_id, int level) {
    if (!ps.own_tianfu) ps.own_tianfu = make_shared_json();
    (*ps.own_tianfu)[std::to_string(card_id)] = Json::array({card_id, level});
}

int owned_kapai_count(const PlayerShuju& ps) {
    return ps.own_tianfu && ps.own_tianfu->is_object() ? static_cast<int>(ps.own_tianfu->size())
                                                       : 0;
}

int kapai_rate(int owned) {
    // Multiplying first keeps the fraction until the division: 7 cards give 700 / 24 = 29, while 7
    // / 24 alone would already be 0.
    return owned * 100 / total_kapai;
}

void apply_tianfu_effect(PlayerShuju& ps, const Json& rec) {
    const double value = json_real(rec, "skill_value");
    switch (json_int(rec, "skill_type")) {
        case 1:
            ps.tf_beici = value;
            break;
        // These bonuses add to the current stats, so applying one record twice counts twice; the
        // other types overwrite their value.
        case 2:
            ps.set_atk(ps.atk() + static_cast<int>(json_int(rec, "atkup")));
            ps.set_def(ps.def() + static_cast<int>(json_int(rec, "defup")));
            ps.set_max_hp(ps.max_hp() + static_cast<int>(json_int(rec, "hpup")));
            break;
        case 3:
            ps.tf_killexp = value;
            break;
        case 4:
            ps.skill1_value_1 = value;
            break;
        case 5:
            ps.tf_skill1_mp_int = static_cast<int>(value);
            break;
        case 6:
            ps.tf_item_buff = value;
            break;
        default:
            break;
    }
}

int apply_book_level_ups(PlayerShuju& ps, ArchiveShuju* archive, const Table& level_data) {
    if (!level_data.has(ps.player_lv) ||
        ps.player_exp < level_data.get_int(ps.player_lv, "need_exp"))
        return 0;
    const Json& table = level_data.data();
    int gained = 0;
    for (auto it = table.begin(); it != table.end(); ++it) {
        const Json& rec = it.value();
        // Skips levels already left. With 250 experience at level 3 and needs of 100 and 120, two
        // passes reach level 5 with 30 left over, provided a later record exists.
        if (json_int(rec, "level") < ps.player_lv) continue;
        if (std::next(it) == table.end()) break;  // the top level
        const int need = static_cast<int>(json_int(rec, "need_exp"));
        if (ps.player_exp < need) break;
        ps.player_exp -= need;
        ++ps.player_lv;
        ++gained;
        if (archive) archive->set_player_lv(ps.player_lv);
        const int hp_up = static_cast<int>(json_int(rec, "award_hp"));
        ps.set_atk(ps.atk() + static_cast<int>(json_int(rec, "award_atk")));
        ps.set_def(ps.def() + static_cast<int>(json_int(rec, "award_def")));
        ps.set_max_hp(ps.max_hp() + hp_up);
        // Current health grows by the same amount as the maximum, so a level-up does not refill
        // lost health.
        ps.set_hp(ps.hp() + hp_up);
    }
    return gained;
}

std::string first_glyph(const std::string& text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte gives the length: 0xE5, which starts 天, lies below 0xF0 and means 3 bytes.
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.substr(0, std::min(n, text.size()));
}

}  // namespace game::handbook
