// The snake altar and the warning tile on the real level: the bump turns every
// monster a quarter clockwise with its lane, tells the player and gives control
// back; a tile turned onto a locked player books a hit, onto an idle one none.
#include "beasts_fixture.h"
#include "game/monsters/kinds/jiguan_ctlmonster.h"

namespace monster_test {
namespace {

using game::jiguan_ctlmonster;

class AltarTest : public BeastsTest {
protected:
    struct Exposed : jiguan_ctlmonster {
        using jiguan_ctlmonster::reveal;
    };
    jiguan_ctlmonster* add_altar(Cell c) {
        return add_at<jiguan_ctlmonster>(level()->cell_centre(c), [&](jiguan_ctlmonster& a) {
            a.camera_position = level()->cell_centre({4, 0});
            a.move_speed = 0.2;
            a.set_chushi(1);
        });
    }
    bool altar_done(const jiguan_ctlmonster& a) {
        return run_until([&] { return !a.onoff() && player()->state == Player::DAIJI; }, 5.0);
    }
};

TEST_F(AltarTest, TheBumpTurnsEveryMonsterClockwiseAndGivesControlBackWithNotice4) {
    jiguan_ctlmonster* altar = add_altar(ahead);
    Monster* left = add_monster({1, 1}, 1, Monster::LEFT);
    Monster* down = add_monster({7, 7}, 1, Monster::DOWN);
    Monster* stunned = add_monster({1, 7}, 14, Monster::UP);
    stunned->state = Monster::XUANYUN;
    tree().advance_frames(1);
    press("ui_up");
    ASSERT_TRUE(run_until([&] { return altar->onoff(); }, 1.0));
    release("ui_up");
    EXPECT_EQ(player()->state, Player::MOVIE);
    ASSERT_TRUE(altar_done(*altar));
    EXPECT_EQ(left->fangxiang, Monster::UP);
    EXPECT_EQ(down->fangxiang, Monster::LEFT);
    EXPECT_EQ(stunned->fangxiang, Monster::RIGHT);
    EXPECT_EQ(made(Player::ui_tishi_scene), 1);
    EXPECT_EQ(counters_[Player::ui_tishi_scene].last[0]->get_property("tishi_type")->as_int(), 4);
    EXPECT_EQ(player()->camera->zoom, (Vec2{1, 1}));
    EXPECT_EQ(player()->camera->position, (Vec2{0, 0}));
}

TEST_F(AltarTest, FourUsesBringEveryMonsterBackToItsFirstFacing) {
    jiguan_ctlmonster* altar = add_altar({8, 0});
    Monster* m = add_monster({1, 1}, 1, Monster::RIGHT);
    const int seen_order[] = {Monster::DOWN, Monster::LEFT, Monster::UP, Monster::RIGHT};
    for (int facing : seen_order) {
        altar->set_property("onoff", Value(true));
        ASSERT_TRUE(altar_done(*altar));
        EXPECT_EQ(m->fangxiang, facing);
    }
}

TEST_F(AltarTest, ALaneTurnedOntoTheLockedPlayerBooksAHitButNotOntoAnIdleOne) {
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked);
        SetUp();
        // green snake, one warning tile: facing UP it lies on (3, 3); turned RIGHT,
        // on the player's (4, 4)
        Monster* snake = add_monster({3, 4}, 3, Monster::UP);
        tree().advance_frames(1);
        ASSERT_EQ(snake->fanwei->children().size(), 1u);
        if (locked) player()->hold_still();
        game::turn_all_monsters(tree());
        tree().advance_frames(2);
        EXPECT_EQ(snake->fangxiang, Monster::RIGHT);
        EXPECT_EQ(ps().shouji_cishu(), locked ? 1 : 0);
        EXPECT_EQ(snake->shoot, locked);
        EXPECT_EQ(snake->lianji, locked);
    }
}

TEST_F(AltarTest, ARunningAltarIgnoresASecondStartAndAHiddenOneShowsOnlyWhenReached) {
    jiguan_ctlmonster* altar = add_altar(ahead);
    Monster* m = add_monster({1, 1}, 1, Monster::LEFT);
    altar->set_property("onoff", Value(true));
    altar->set_property("onoff", Value(true));  // a second start while running
    ASSERT_TRUE(altar_done(*altar));
    EXPECT_EQ(m->fangxiang, Monster::UP);  // one quarter, not two

    auto* hidden = add_at<Exposed>(level()->cell_centre({6, 6}));
    EXPECT_FALSE(hidden->bones->visible());
    EXPECT_FALSE(hidden->picture->visible());
    // the detector shows it; nothing of it reaches the level record
    hidden->reveal();
    EXPECT_TRUE(hidden->bones->visible());
    EXPECT_TRUE(hidden->animation->is_playing("chuxian"));
    EXPECT_TRUE(level()->zs_zhoubian_array.empty());
    EXPECT_TRUE(level()->zx_dikuai_array.empty());
}

}  // namespace
}  // namespace monster_test
