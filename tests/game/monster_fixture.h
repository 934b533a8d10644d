// Shared set-up of the monster tests: the player fixture's level (a 9 x 9 floor,
// the player on (4, 4) facing UP) with the real monster kinds registered, and
// real monsters placed on cells of it.
#pragma once

#include <functional>
#include <memory>

#include "game/monsters/Monster.h"
#include "game/state/ArchiveShuju.h"
#include "player_fixture.h"

namespace monster_test {

using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Monster;
using game::Player;

class MonsterLevelTest : public player_test::PlayerLevelTest {
protected:
    static constexpr Cell player_cell{4, 4};
    static constexpr Cell ahead{4, 3};  // the cell UP of the player

    void SetUp() override {
        PlayerLevelTest::SetUp();
        start_level();
        game::register_monster_kinds(tree().registry());
    }

    // A monster of table `id` on cell `c`, facing `facing`, already revealed
    // unless `chushi` says otherwise; `setup` runs before it enters the level.
    Monster* add_monster(Cell c, int id, int facing, int chushi = 1,
                         const std::function<void(Monster&)>& setup = {}) {
        auto m = std::make_unique<Monster>();
        m->id = id;
        m->fangxiang = facing;
        m->set_chushi(chushi);
        m->position = level()->cell_centre(c);
        if (setup) setup(*m);
        return static_cast<Monster*>(level()->jiguan_sort->add_child(std::move(m)));
    }

    // Walks against the cell ahead: holds UP until the attack starts.
    void attack() {
        press("ui_up");
        ASSERT_TRUE(run_until([&] { return player()->state == Player::ATTACK; }, 1.0));
        release("ui_up");
    }
    // Runs until the player is idle again with nothing owed.
    bool exchange_ends() {
        return run_until(
            [&] {
                return player()->state == Player::DAIJI && ps().shouji_normal() <= 0 &&
                       ps().shouji_cishu() <= 0;
            },
            5.0);
    }
    // The player has control again: idle, allowed to act, and a step moves it.
    ::testing::AssertionResult can_act_again(const char* direction = "ui_down") {
        if (player()->state != Player::DAIJI)
            return ::testing::AssertionFailure() << "player state " << player()->state;
        if (!ps().caozuo) return ::testing::AssertionFailure() << "caozuo is false";
        const Cell before = player()->cell();
        if (!step(direction) || player()->cell() == before)
            return ::testing::AssertionFailure() << "a step did not move the player";
        return ::testing::AssertionSuccess();
    }
    game::ArchiveShuju& archive() {
        return *tree().singleton_as<game::ArchiveShuju>("ArchiveShuju");
    }
};

}  // namespace monster_test
