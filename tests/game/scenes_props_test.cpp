// The story stone: present by progress, shown when the detector leaves it,
// gliding away on the wolf's cue.
#include <gtest/gtest.h>

#include "game/story/scenes/fushi_snd.h"
#include "game/story/scenes/linshi_alis.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

// Places the story stone in the level at a chosen main_jindu and follows it through ref, because
// the stone can remove itself. The detector's exit and the wolf's cue are raised by hand. The last
// test drives a separate puppet with the left key.
class StoryStoneTest : public ScenesTest {
protected:
    game::fushi_snd* stone(int progress) {
        ps().main_jindu = progress;
        auto n = tree().registry().create_kind(game::fushi_snd::kind_name);
        EXPECT_NE(n, nullptr);
        auto* s = static_cast<game::fushi_snd*>(level()->jiguan_sort->add_child(std::move(n)));
        ref = s;
        frames(1);
        // Above progress 4 the stone has already gone by now, so callers must ask ref before they
        // use this pointer.
        return s;
    }
    engine::NodeRef<game::fushi_snd> ref;
};

TEST_F(StoryStoneTest, StaysUpToProgressFour) {
    // 4 and 5 lie on either side of the limit.
    for (int progress : {0, 4, 5, 12}) {
        SCOPED_TRACE(progress);
        stone(progress);
        EXPECT_EQ(ref.get() != nullptr, progress <= 4);
        if (auto* s = ref.get()) s->queue_free();
        // Lets the queued deletion happen before the next stone is placed.
        frames(1);
    }
}

TEST_F(StoryStoneTest, ShowsWhenTheDetectorLeavesAndGlidesEightCellsLeft) {
    game::fushi_snd* s = stone(4);
    EXPECT_FALSE(s->picture->visible());
    s->area_exited.emit(nullptr);
    EXPECT_EQ(s->chushi, 1);
    EXPECT_TRUE(s->picture->visible());
    EXPECT_TRUE(s->animation->is_playing());
    EXPECT_EQ(tree().first_node_in_group(game::fushi_snd::group), s);

    const Vec2 from = s->position;
    s->call("move");  // the wolf's first run has ended
    seconds(3.0);
    ASSERT_NE(ref.get(), nullptr);
    // A stone at (500, 400) would now be near (160, 230). It still exists at this point and is
    // gone 3.1 s later.
    EXPECT_NEAR(s->position.x, from.x - 340, 3.0);
    EXPECT_NEAR(s->position.y, from.y - 170, 3.0);
    seconds(3.1);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(StoryStoneTest, TestPuppetAlternatesCastAndEndOnLeft) {
    auto n = tree().registry().create_kind(game::linshi_alis::kind_name);
    ASSERT_NE(n, nullptr);
    auto* alis = static_cast<game::linshi_alis*>(level()->add_child(std::move(n)));
    auto left = [&] {
        press("ui_left");
        frames(1);
        // The release and the extra frame make the next call a new press instead of a held key.
        release("ui_left");
        frames(1);
    };
    player()->hold_still();  // the player stays where it is
    left();
    EXPECT_TRUE(alis->is_playing("shifa"));
    EXPECT_DOUBLE_EQ(alis->speed, 2.0);
    EXPECT_EQ(alis->jindu, 2);
    left();
    EXPECT_TRUE(alis->is_playing("shifajieshu"));
    EXPECT_EQ(alis->jindu, 1);
    // No key is pressed here: the puppet returns to its looping daiji by itself once shifajieshu
    // has ended.
    seconds(1.0);
    EXPECT_TRUE(alis->is_playing("daiji"));
    EXPECT_TRUE(alis->is_looping());
}

}  // namespace
}  // namespace scenes_test
