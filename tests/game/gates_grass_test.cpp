// The blocking grass on a real level: it stands from the start, blocks the step
// until the rescue clears it, is gone from story progress 15 on, and vanishes
// over its "xiaoshi" rather than at once.
#include <gtest/gtest.h>

#include "game/level/xiushi/xiushi_drop.h"
#include "game/objects/gates/jinzhi_cao.h"
#include "gates_fixture.h"

namespace gates_test {
namespace {

using game::jinzhi_cao;

class GrassTest : public GatesTest {
protected:
    // The lanes level with a grass on the cell right of the player's start (0, 3),
    // at story progress `jindu`.
    void start_with_grass(int jindu) {
        prepare_ = [](game::Guanqia_1& scene) {
            auto g = std::make_unique<jinzhi_cao>();
            g->set_name("grass");
            g->position = scene.cell_centre({1, 3});
            scene.find_child("jiguan_sort", false)->add_child(std::move(g));
        };
        start_run("gates_lanes.tmj", Cell{0, 3}, [&] { ps().main_jindu = jindu; });
    }
    jinzhi_cao* grass() { return object<jinzhi_cao>("grass"); }
};

TEST_F(GrassTest, TheGrassStandsFromTheStartAndIsGoneFromProgressFifteen) {
    struct Case {
        int jindu;
        bool present;
    };
    const Case cases[] = {{0, true}, {14, true}, {15, false}, {16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jindu);
        start_with_grass(c.jindu);
        tree().advance_frames(2);
        jinzhi_cao* g = grass();
        ASSERT_EQ(g != nullptr, c.present);
        if (g) {
            EXPECT_TRUE(g->is_in_group(jinzhi_cao::group));
            EXPECT_TRUE(g->picture->visible()) << "shown without waiting to be seen";
            EXPECT_FALSE(g->is_in_group("zs_zhoubian")) << "it records nothing";
        }
        ASSERT_TRUE(go("ui_right"));
        EXPECT_EQ(player_cell(), c.present ? (Cell{0, 3}) : (Cell{1, 3}));
        EXPECT_EQ(player()->state, Player::DAIJI);
    }
}

TEST_F(GrassTest, XiaoshiTakesItsTimeThenTheGrassIsGoneAndTheWayIsOpen) {
    start_with_grass(14);
    jinzhi_cao* g = grass();
    ASSERT_NE(g, nullptr);
    engine::NodeRef<jinzhi_cao> ref(g);
    g->animation->play("xiaoshi");
    tree().advance_seconds(jinzhi_cao::xiaoshi_s / 2);
    ASSERT_TRUE(ref) << "not gone at once";
    EXPECT_GT(g->picture->modulate.a, 0.0f);
    EXPECT_LT(g->picture->modulate.a, 1.0f);
    ASSERT_TRUE(run_until([&] { return !ref; }, jinzhi_cao::xiaoshi_s));
    ASSERT_TRUE(go("ui_right"));
    EXPECT_EQ(player_cell(), (Cell{1, 3}));
}

}  // namespace
}  // namespace gates_test
