// The path elf met by the real bow arrow: the first shot angers it and gives
// the turn back once the anger ends, the second hands over to its escape.
#include "game/combat/skill_gongjian_jian.h"
#include "tests/game/npc_fixture.h"

namespace npc_test {
namespace {

constexpr const char* kTaopao = "storygroup/screens/movie_jingling_taopao";

class BowElfTest : public NpcTest {
protected:
    game::path_jingling1* elf() { return object<game::path_jingling1>("elf"); }
    // The skill button's cast, with the mana already taken.
    void cast() {
        player()->skill1_anim_end = true;
        player()->start_skill_gongjian();
        player()->skill_anima_gongjian(player()->fangxiang);
    }
    // (4, 6) -> (4, 4) reveals it at the path's end (5, 2); a step down moves it
    // to (4, 2), and the step back up (facing up) leaves it there, two cells
    // ahead of the player.
    void line_up() {
        press("ui_up");
        press("ui_up");
        ASSERT_EQ(elf()->chushi, 1);
        press("ui_down");
        tree().advance_seconds(game::path_jingling1::move_s + 0.1);
        press("ui_up");
        tree().advance_seconds(game::path_jingling1::move_s + 0.1);
        ASSERT_EQ(level()->cell_of(elf()->follow->global_position()), (Cell{4, 2}));
        ASSERT_EQ(player()->fangxiang, game::Player::UP);
    }
};

TEST_F(BowElfTest, TheFirstArrowAngersTheElfAndTheSecondStartsItsEscape) {
    restart({kTaopao});
    ASSERT_NE(enter_map(kPathPath), nullptr);
    line_up();

    cast();
    ASSERT_TRUE(run_until([&] { return elf()->jindu == 2; }));
    EXPECT_TRUE(elf()->area->shoushang);
    EXPECT_EQ(player()->state, game::Player::SKILL_GONGJIAN);  // the elf has the turn
    ASSERT_TRUE(run_until([&] { return player()->state == game::Player::DAIJI; }));
    EXPECT_EQ(elf()->anim->current_animation(), "angry1");
    tree().advance_seconds(game::path_jingling1::move_s + 0.1);
    EXPECT_NEAR(elf()->follow->unit_offset(), 0.5, 1e-9);  // off to the middle: (3, 2)

    // Into its column again, facing up so that it holds still.
    player()->position = player()->cell_centre({3, 4});
    ASSERT_EQ(level()->cell_of(elf()->follow->global_position()), (Cell{3, 2}));

    cast();
    ASSERT_TRUE(run_until([&] { return !overlays(kTaopao).empty(); }));
    EXPECT_EQ(overlays(kTaopao)[0]->parent(), player());
    EXPECT_EQ(ps().story_id, game::path_jingling1::taopao_story);
}

}  // namespace
}  // namespace npc_test
