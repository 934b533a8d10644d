// Shared set-up of the boar boss tests: the monster tests' level (a 9 x 9 floor,
// the player on (4, 4) facing UP) with the boss kinds registered, a boss placed
// on a cell, and the arena's sight zone as a region layer of revealed floor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/level/Tile_Shiye.h"
#include "game/monsters/boss/Boss_yezhu.h"
#include "monster_fixture.h"

namespace boss_test {

using engine::Cell;
using engine::Value;
using engine::Vec2;
using game::Boss_yezhu;
using game::Boss_yz_stone;
using game::Player;

class BossLevelTest : public monster_test::MonsterLevelTest {
protected:
    void SetUp() override {
        MonsterLevelTest::SetUp();
        register_boss();
    }
    void register_boss() { game::register_boss_kinds(tree().registry()); }

    // The boss on `c`, revealed, facing `facing`; the lanes report the player on
    // the next fixed step.
    Boss_yezhu* add_boss(Cell c, int facing, const std::function<void(Boss_yezhu&)>& setup = {}) {
        auto b = std::make_unique<Boss_yezhu>();
        b->id = 12;
        b->fangxiang = facing;
        b->set_chushi(1);
        b->position = level()->cell_centre(c);
        if (setup) setup(*b);
        auto* boss = static_cast<Boss_yezhu*>(level()->jiguan_sort->add_child(std::move(b)));
        tree().advance_frames(2);
        return boss;
    }
    Boss_yz_stone* add_stone(Cell c) {
        auto s = std::make_unique<Boss_yz_stone>();
        s->start_chushi = 1;
        s->position = level()->cell_centre(c);
        return static_cast<Boss_yz_stone*>(level()->jiguan_sort->add_child(std::move(s)));
    }
    // Sight zone 1: the region layer with `code` on every cell of the floor.
    game::Tile_Shiye* add_arena(int code = 3) {
        auto* region = level()->add_new_child<game::Tile_Shiye>();
        region->set_name("arena");
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) region->set_cell({x, y}, code);
        return region;
    }

    Cell cell_of(const engine::Node& n) { return level()->cell_of(level()->level_position(n)); }
    std::vector<Boss_yz_stone*> stones() {
        std::vector<Boss_yz_stone*> out;
        for (engine::Node* n : tree().get_nodes_in_group("yezhu_stone"))
            if (auto* s = dynamic_cast<Boss_yz_stone*>(n); s && !s->is_queued_for_deletion())
                out.push_back(s);
        return out;
    }
    std::vector<engine::Node2D*> group(const char* name) {
        std::vector<engine::Node2D*> out;
        for (engine::Node* n : tree().get_nodes_in_group(name))
            if (auto* n2 = dynamic_cast<engine::Node2D*>(n); n2 && !n2->is_queued_for_deletion())
                out.push_back(n2);
        return out;
    }
    // Runs until the player may act again.
    bool player_idle(double max_s = 5.0) {
        return run_until([&] { return player()->state == Player::DAIJI; }, max_s);
    }
};

}  // namespace boss_test
