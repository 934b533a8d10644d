// The snake speaker's special talk: the hidden teleport point 1003 shows itself
// and raises the talk, then the quest is taken with its card.
#include <gtest/gtest.h>

#include "game/objects/npc/stroy_duihua.h"
#include "game/objects/object_model.h"
#include "game/state/Quest.h"
#include "scenes_fixture.h"

namespace scenes_test {
namespace {

using player_test::FakeObject;

class SpecialTalkTest : public ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        tree().registry().register_scene(game::stroy_duihua::quest_card_scene, [this] {
            auto n = std::make_unique<story_test::Recorder>(std::map<std::string, Value>{
                {"id", Value(0)}, {"complete", Value(false)}});
            cards.push_back(n.get());
            return n;
        });
        npc = place({-20, -20}, "npc", {{"id", Value(6)}, {"jindu", Value(1)}}, {}, false);
        npc->add_to_group("obj_NPC");
    }
    FakeObject* teleport(int screen_id, Vec2 at_px) {
        FakeObject* p = place({-20, -20}, "point",
                              {{"screen_id", Value(screen_id)}, {"chushi", Value(0)},
                               },
                              {}, false);
        // at() gives a global point, so the level's own offset is taken off again to get a
        // position relative to the level.
        p->position = at(at_px) - level()->global_position();
        // Switched off at the start, so a later is_monitoring() shows that the reveal turned it
        // on.
        p->set_monitoring(false);
        p->add_to_group("obj_chuansong");
        return p;
    }
    // What the NPC does for a special talk.
    engine::Node* talk() {
        auto* s = start_story(45);
        if (s) {
            // Must match the id given to the fake NPC in SetUp, whose jindu the tests read
            // afterwards.
            s->set_property("npc_id", Value(6));
            s->set_property("quest_id", Value(3104));
        }
        return s;
    }
    std::vector<story_test::Recorder*> cards;
    FakeObject* npc = nullptr;
};

TEST_F(SpecialTalkTest, ShowsPoint1003ThenAcceptsTheQuestWithItsCard) {
    // A second point with another screen_id, to show that the talk picks by id and leaves the rest
    // hidden.
    FakeObject* other = teleport(1001, {0, 0});
    FakeObject* point = teleport(1003, {400, -200});
    ASSERT_NE(talk(), nullptr);
    ASSERT_TRUE(run_until([&] { return point->get("chushi") == 1; }, 2.0));
    EXPECT_EQ(other->get("chushi"), 0);
    EXPECT_TRUE(camera_at({400, -200}));
    EXPECT_EQ(level()->obj_chuansongdian.size(), 1u);
    frames(1);
    EXPECT_TRUE(point->is_monitoring());
    EXPECT_TRUE(cards.empty());

    // the point's appear ends and its camera is back: it raises the talk
    game::GridObject::advance_cutscene(tree());
    frames(1);
    EXPECT_EQ(story(), nullptr);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->get("id"), 3104);
    EXPECT_EQ(npc->get("jindu"), 2);
    EXPECT_EQ(ps().story_id, 0);
    auto* quest = tree().singleton_as<game::Quest>("Quest");
    EXPECT_TRUE(quest->quest_doing().contains("3104"));
    EXPECT_EQ(player()->state, Player::MOVIE);  // the card's button gives back
}

TEST_F(SpecialTalkTest, WithoutPoint1003TheQuestIsStillTaken) {
    // No advance_cutscene() here: with no point to appear there is nothing to wait for.
    ASSERT_NE(talk(), nullptr);
    ASSERT_TRUE(run_until([&] { return story_gone(); }, 2.0));
    EXPECT_EQ(cards.size(), 1u);
    EXPECT_EQ(npc->get("jindu"), 2);
}

}  // namespace
}  // namespace scenes_test
