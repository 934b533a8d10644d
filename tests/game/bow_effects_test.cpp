// The small effects on the real level: the tree spirit's cast effect gives
// control back only at its end, the buff field raises the monsters in it once
// switched on and gives their stats back on reset, and the one-shot sprites go
// when they have played.
#include "bow_fixture.h"
#include "game/combat/buff_monster_valueup.h"
#include "game/combat/effect_sprites.h"
#include "game/combat/register_combat.h"
#include "game/combat/shuling_shifa.h"

namespace bow_test {
namespace {

class EffectsTest : public BowTest {
protected:
    void SetUp() override {
        BowTest::SetUp();
        game::register_combat_kinds(tree().registry());
    }
    template <class T>
    int count(engine::Node& under) {
        int n = 0;
        for (engine::Node* c : under.children())
            if (dynamic_cast<T*>(c) && !c->is_queued_for_deletion()) ++n;
        return n;
    }
};

TEST_F(EffectsTest, TheTreeSpiritsCastAppliesItsPowerThenGivesControlBackAtItsEnd) {
    ps().set_hp(10);
    player()->hold_still();  // as the HUD's button leaves it
    auto cast = tree().registry().instance(game::shuling_shifa::scene_path);
    ASSERT_NE(cast, nullptr);
    cast->set_property("id", Value(1));  // 林愈: three tenths of the maximum health
    player()->add_child(std::move(cast));
    ASSERT_TRUE(run_until([&] { return ps().hp() > 10; }, 1.0));
    EXPECT_EQ(ps().hp(), 10 + static_cast<int>(0.3 * ps().max_hp()));
    EXPECT_EQ(player()->state, Player::MOVIE);  // the power alone gives nothing back
    tree().advance_seconds(0.5);
    EXPECT_EQ(player()->state, Player::MOVIE);
    ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }, 3.0));
    tree().advance_frames(1);
    EXPECT_EQ(count<game::shuling_shifa>(*player()), 0);
}

TEST_F(EffectsTest, ASwitchedOnFieldRaisesTheMonstersInItAndItsResetGivesTheirStatsBack) {
    Monster* m = add_monster({6, 6}, 1, Monster::DOWN);  // wolf cub, atk 4
    auto field = std::make_unique<game::buff_monster_valueup>();
    field->id = 1;
    field->buff_value = 0.5;
    field->position = level()->cell_centre({6, 6});
    auto* f =
        static_cast<game::buff_monster_valueup*>(level()->jiguan_sort->add_child(std::move(field)));
    tree().advance_seconds(0.2);
    EXPECT_EQ(m->atk, 4);  // a placed field does nothing yet

    f->switch_on();
    tree().advance_seconds(0.1);
    EXPECT_DOUBLE_EQ(m->allbuff(), 0.5);
    EXPECT_EQ(m->atk, 6);
    // entering again with the same value raises it again
    f->collision->set_disabled(true);
    tree().advance_seconds(0.1);
    f->collision->set_disabled(false);
    tree().advance_seconds(0.1);
    EXPECT_EQ(m->atk, 9);

    f->reset_buff();
    tree().advance_seconds(0.2);
    EXPECT_DOUBLE_EQ(m->allbuff(), 0.0);
    EXPECT_EQ(m->atk, m->now_atk);
}

TEST_F(EffectsTest, OneShotSpritesGoWhenTheyHavePlayedAndTheRippleKeepsRippling) {
    for (const char* path : {game::buff_nengliup::scene_path, game::eff_hp_huifu::scene_path}) {
        SCOPED_TRACE(path);
        auto fx = tree().registry().instance(path);
        ASSERT_NE(fx, nullptr);
        fx->set_property("frame", Value(0));
        fx->set_property("playing", Value(true));
        engine::Node* added = player()->add_child(std::move(fx));
        EXPECT_FALSE(added->is_queued_for_deletion());
        tree().advance_seconds(1.5);
        EXPECT_EQ(count<game::buff_nengliup>(*player()) + count<game::eff_hp_huifu>(*player()), 0);
    }
    auto ripple = std::make_unique<game::shuibowen>();
    ripple->timer_s = 0.5;
    auto* r = static_cast<game::shuibowen*>(level()->add_child(std::move(ripple)));
    tree().advance_seconds(0.6);
    EXPECT_TRUE(r->is_playing());
    tree().advance_seconds(1.1);  // 1 s of ripple, then the next one
    EXPECT_TRUE(r->is_playing());
}

}  // namespace
}  // namespace bow_test
