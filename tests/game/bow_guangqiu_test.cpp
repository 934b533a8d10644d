// The archer statue's light ball flown down a lane of the real level: it hurts
// the player's body or the first monster in the lane, takes the announced hit
// off the exchange either way, and resets its statue.
#include "bow_fixture.h"
#include "game/combat/hit_exchange.h"
#include "game/combat/monster_skill_guangqiu.h"
#include "game/combat/register_combat.h"

namespace bow_test {
namespace {

constexpr Cell statue_cell{4, 1};

class LightBallTest : public BowTest {
protected:
    void SetUp() override {
        BowTest::SetUp();
        place_statue();
    }
    void place_statue() {
        game::register_combat_kinds(tree().registry());
        statue_ = place(statue_cell, "statue", {}, {"_effect_chongzhi"}, false);
        statue_anim_ = statue_->add_new_child<engine::AnimationPlayer>("anim_player");
        statue_anim_->add_animation("gongji", 5.0);
        statue_anim_->play("gongji");
    }
    // The statue faces DOWN, the player's column: the ball starts one cell from
    // it and would fly to the lane's end, six cells on.
    void shoot() {
        game::hit_exchange::hit_announced(ps());  // the statue announced its hit
        auto ball = std::make_unique<game::monster_skill_guangqiu>();
        ball->position = game::pixel_step(Player::DOWN);
        ball->end_position = game::pixel_step(Player::DOWN) * 6.0;
        ball->fangxiang = Player::UP;
        statue_->add_child(std::move(ball));
    }
    bool ball_gone() {
        for (engine::Node* c : statue_->children())
            if (dynamic_cast<game::monster_skill_guangqiu*>(c)) return false;
        return true;
    }

    FakeObject* statue_ = nullptr;
    engine::AnimationPlayer* statue_anim_ = nullptr;
};

TEST_F(LightBallTest, TheBallHurtsThePlayerInTheLaneAndResetsItsStatue) {
    const int hp = ps().hp();
    shoot();
    ASSERT_TRUE(run_until([&] { return ball_gone(); }, 1.0));
    const int damage = static_cast<int>(0.4 * ps().max_hp());
    EXPECT_EQ(ps().hp(), hp - damage);
    EXPECT_EQ(player()->lose_hp, damage);
    EXPECT_EQ(player()->state, Player::SHOUJI_FOE);
    EXPECT_EQ(ps().shouji_cishu(), 0);
    EXPECT_TRUE(statue_->called("_effect_chongzhi"));
    EXPECT_FALSE(statue_anim_->is_playing());
    ASSERT_TRUE(shot_ends());
}

TEST_F(LightBallTest, AMonsterInTheLaneTakesTheBallInsteadWhateverItsGuard) {
    struct Case {
        const char* what;
        int id;
        bool guarding;
        int state_after;
    };
    const Case cases[] = {
        {"wolf cub", 1, false, Monster::SHOUJI},
        {"frog", 14, false, Monster::XUANYUN},
        {"guarding frog", 14, true, Monster::SHOUJI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        place_statue();
        Monster* m = add_monster(ahead, c.id, Monster::DOWN);
        m->wudi_normal = c.guarding;
        const int hp = ps().hp();
        const int monster_hp = m->hp();
        shoot();
        ASSERT_TRUE(run_until([&] { return ball_gone(); }, 1.0));
        EXPECT_EQ(m->lose_hp, static_cast<int>(0.4 * m->max_hp));
        EXPECT_EQ(m->hp(), monster_hp - m->lose_hp);
        EXPECT_EQ(m->shouji_type, Monster::HIT_LIGHT_BALL);
        EXPECT_EQ(m->state, c.state_after);
        EXPECT_EQ(ps().hp(), hp);
        EXPECT_EQ(ps().shouji_cishu(), 0);  // the announced hit is not delivered
    }
}

}  // namespace
}  // namespace bow_test
