// tianfu_rules: the handbook's rules apart from its screens: reading owned cards
// out of own_tianfu, a card level's effect on PlayerShuju, and the handbook
// level-ups that collected experience completes.
// Used by: UI_tianfu, UI_kapai_detailed. Writes: PlayerShuju (stats, talent
// values, player_lv, player_exp), ArchiveShuju (player_lv).
#pragma once

#include <string>

#include "game/state/save_record.h"

namespace game {
class PlayerShuju;
class ArchiveShuju;
class Table;
}  // namespace game

namespace game::handbook {

inline constexpr int total_kapai = 24;

// The card's level from its [card id, level] entry; -1 when it is not owned.
// A malformed entry (not a pair, a level that is no number) counts as level 0,
// so the card stays openable and a learn repairs it.
int kapai_level(const PlayerShuju& ps, int card_id);
void set_kapai_level(PlayerShuju& ps, int card_id, int level);
int owned_kapai_count(const PlayerShuju& ps);
// "总收集率": whole part of owned * 100 / 24.
int kapai_rate(int owned);

// Applies the effect of one tianfu_lvup record (the level just reached).
void apply_tianfu_effect(PlayerShuju& ps, const Json& level_record);

// Leaves every handbook level that player_exp covers, in table order, paying
// each left level's awards; returns how many were gained. The last record is
// the top level: it is never left, since no record would describe the next one.
int apply_book_level_ups(PlayerShuju& ps, ArchiveShuju* archive, const Table& level_data);

// The first character of a UTF-8 text (the card emblem).
std::string first_glyph(const std::string& text);

}  // namespace game::handbook
