// The archer statue's shot with the real light ball, both kinds registered in a
// real level: the ball it makes flies down its lane, hurts the player standing
// there and stops the statue's shot.
#include "beasts_fixture.h"
#include "game/combat/monster_skill_guangqiu.h"
#include "game/combat/register_combat.h"
#include "game/monsters/kinds/FOE_gongjian.h"

namespace monster_test {
namespace {

using game::FOE_gongjian;
using game::monster_skill_guangqiu;

class StatueBallTest : public BeastsTest {
protected:
    void SetUp() override {
        BeastsTest::SetUp();
        game::register_combat_kinds(tree().registry());
    }
    FOE_gongjian* add_statue(Cell c, int facing) {
        return add_at<FOE_gongjian>(level()->map_position(c), [&](FOE_gongjian& s) {
            s.fangxiang = facing;
            s.set_chushi(2);
        });
    }
    static monster_skill_guangqiu* ball_of(FOE_gongjian& s) {
        for (engine::Node* c : s.children())
            if (auto* b = dynamic_cast<monster_skill_guangqiu*>(c)) return b;
        return nullptr;
    }
};

TEST_F(StatueBallTest, TheShotIsTheRealBallAndItHurtsThePlayerInTheLane) {
    FOE_gongjian* s = add_statue({1, 3}, FOE_gongjian::UP);  // next lane: RIGHT, row 3
    const int hp = ps().hp();
    ASSERT_TRUE(step("ui_up"));  // into (4, 3), the end of the turned statue's lane
    ASSERT_EQ(s->fangxiang, FOE_gongjian::RIGHT);
    monster_skill_guangqiu* ball = nullptr;
    ASSERT_TRUE(run_until([&] { return (ball = ball_of(*s)) != nullptr; }, 2.0));
    EXPECT_EQ(ball->fangxiang, FOE_gongjian::LEFT);  // points back at the statue
    EXPECT_EQ(ball->end_position, (Vec2{0, 42.5} + game::pixel_step(FOE_gongjian::RIGHT) * 3.0));
    // found already on its way: somewhere on the lane between the first cell and the end
    const Vec2 step = game::pixel_step(FOE_gongjian::RIGHT);
    const Vec2 along = ball->position - Vec2{0, 42.5};
    const double t = along.x / step.x;
    EXPECT_NEAR(along.y, t * step.y, 1e-6);
    EXPECT_GE(t, 1.0 - 1e-9);
    EXPECT_LE(t, 3.0 + 1e-9);
    ASSERT_TRUE(run_until([&] { return ball_of(*s) == nullptr; }, 1.0)) << "it met the player";
    const int damage = static_cast<int>(0.4 * ps().max_hp());
    EXPECT_EQ(player()->lose_hp, damage);
    EXPECT_EQ(ps().hp(), hp - damage);
    EXPECT_EQ(player()->state, Player::SHOUJI_FOE);
    EXPECT_FALSE(s->animation->is_playing()) << "the hit stops the statue's attack animation";
}

}  // namespace
}  // namespace monster_test
