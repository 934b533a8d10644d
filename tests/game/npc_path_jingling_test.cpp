// The path elf through its own level: its reveal and path floor, the walk of one
// cell a tick (held while the player faces up), the two bow hits, the escape and
// its drop, its absence once the story has passed it, and a badly set-up path.
#include <cmath>

#include "engine/render/ysort.h"
#include "tests/game/npc_fixture.h"

namespace npc_test {
namespace {

constexpr const char* kTaopao = "storygroup/screens/movie_jingling_taopao";
constexpr const char* kItem = "scenes/Ground/screen_item";
constexpr Cell kPathCells[] = {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}};

class PathElfTest : public NpcTest {
protected:
    game::path_jingling1* elf() { return object<game::path_jingling1>("elf"); }
    game::Ground_caita_time* piece(const std::string& name) {
        return dynamic_cast<game::Ground_caita_time*>(
            level()->find_child("ground_sort", false)->find_child(name, false));
    }
    // Walks up until the elf is revealed: (4, 6) -> (4, 4).
    void reveal_elf() {
        for (int i = 0; i < 2 && elf()->chushi == 0; ++i) press("ui_up");
        ASSERT_EQ(elf()->chushi, 1);
    }
    // One step (a tick) and the elf's move after it.
    double step_and_share(const char* action) {
        press(action);
        tree().advance_seconds(game::path_jingling1::move_s + 0.1);
        return elf()->follow->unit_offset();
    }
    // What the bow arrow does on the hit area.
    void shoot() {
        game::jingling1_area* a = elf()->area;
        a->animation->play(a->shoushang ? "diaoxue2" : "diaoxue");
    }
};

TEST_F(PathElfTest, TheElfIsRevealedBySightAndLaysItsPathFloor) {
    ASSERT_NE(enter_map(kPathPath), nullptr);
    ASSERT_NE(elf(), nullptr);
    EXPECT_EQ(elf()->chushi, 0);
    EXPECT_DOUBLE_EQ(elf()->follow->unit_offset(), 1.0);  // it starts at the path's end
    EXPECT_EQ(level()->cell_of(elf()->follow->global_position()), (Cell{5, 2}));
    for (Cell c : kPathCells) EXPECT_EQ(level()->tilemap->get_cell(c), -1);

    reveal_elf();
    EXPECT_DOUBLE_EQ(elf()->chazhi, 0.25);
    for (Cell c : kPathCells) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(level()->tilemap->get_cell(c), 3);
        EXPECT_EQ(level()->minimap->get_cell(c), level()->minimap_canzhao->get_cell(c));
    }
    EXPECT_EQ(piece("path_piece")->chushi, 1);
    EXPECT_EQ(piece("far_piece")->chushi, 0);  // another plate's floor waits
    EXPECT_EQ(level()->tilemap->get_cell({7, 2}), -1);
}

TEST_F(PathElfTest, EachTickWalksTheElfOneCellBackAndForth) {
    ASSERT_NE(enter_map(kPathPath), nullptr);
    reveal_elf();
    const double expected[] = {0.75, 0.5, 0.25, 0.0, 0.25, 0.5, 0.75, 1.0, 0.75};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(step_and_share(i % 2 ? "ui_right" : "ui_left"), expected[i], 1e-9);
        EXPECT_EQ(level()->cell_of(elf()->follow->global_position()),
                  (Cell{1 + static_cast<int>(std::lround(expected[i] * 4)), 2}));
    }
    // Between moves it rests, then makes a face.
    EXPECT_FALSE(elf()->look->visible());
    tree().advance_seconds(game::path_jingling1::face_s);
    EXPECT_TRUE(elf()->face->visible());
    EXPECT_EQ(elf()->anim->current_animation(), "guilian");
    // A tick that adds the shares as reals moves it the same one cell.
    elf()->set_property("next_path", Value(elf()->next_path() + elf()->chazhi));
    tree().advance_seconds(game::path_jingling1::move_s + 0.1);
    EXPECT_NEAR(elf()->follow->unit_offset(), 0.5, 1e-9);
}

TEST_F(PathElfTest, WhileThePlayerFacesUpTheElfNeitherMovesNorMakesFaces) {
    ASSERT_NE(enter_map(kPathPath), nullptr);
    reveal_elf();
    ASSERT_EQ(player()->fangxiang, game::Player::UP);
    const double before = elf()->next_path();
    EXPECT_NEAR(step_and_share("ui_up"), 1.0, 1e-9);  // (4, 3), facing up
    EXPECT_DOUBLE_EQ(elf()->next_path(), before);
    tree().advance_seconds(game::path_jingling1::face_s + 0.2);
    EXPECT_FALSE(elf()->face->visible());
    EXPECT_FALSE(elf()->look->visible());
    // Looking away, the walk goes on from where it stood.
    EXPECT_NEAR(step_and_share("ui_left"), 0.75, 1e-9);
}

TEST_F(PathElfTest, TheFirstHitSendsItToTheMiddleAndTheSecondStartsItsEscape) {
    restart({kBox, kTaopao, kItem});
    ASSERT_NE(enter_map(kPathPath), nullptr);
    reveal_elf();
    step_and_share("ui_left");  // 0.75

    shoot();
    ASSERT_TRUE(run_until([&] { return elf()->jindu == 2; }));
    EXPECT_TRUE(elf()->area->shoushang);
    EXPECT_EQ(elf()->anim->current_animation(), "angry1");
    ASSERT_TRUE(run_until([&] { return !elf()->anim->is_playing(); }));
    tree().advance_seconds(game::path_jingling1::move_s + 0.1);
    EXPECT_NEAR(elf()->follow->unit_offset(), 0.5, 1e-9);
    EXPECT_NEAR(step_and_share("ui_right"), 0.75, 1e-9);
    EXPECT_NEAR(step_and_share("ui_left"), 1.0, 1e-9);

    // The second hit: the escape cutscene under the player, the HUD away.
    shoot();
    ASSERT_TRUE(run_until([&] { return !overlays(kTaopao).empty(); }));
    Overlay* story = overlays(kTaopao)[0];
    story->add_to_group("movie_story");
    EXPECT_EQ(story->parent(), player());
    EXPECT_EQ(ps().story_id, game::path_jingling1::taopao_story);
    EXPECT_EQ(main_ui_->anim->current_animation(), "ui_xiaoshi");

    // Its flight: the drop before the end, then the cutscene goes on.
    elf()->taopao();
    tree().advance_seconds(game::path_jingling1::drop_s + 0.1);
    EXPECT_EQ(player()->fangxiang, game::Player::RIGHT);
    EXPECT_EQ(player()->state, game::Player::MOVIE);
    auto items = overlays(kItem);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->get("id"), 104);
    EXPECT_TRUE(items[0]->values["diaoluo"].as_bool());
    EXPECT_EQ(items[0]->parent(), static_cast<engine::Node*>(level()->jiguan_sort));
    EXPECT_EQ(items[0]->position, (Vec2{-420, -710}));
    ASSERT_NE(elf(), nullptr);
    tree().advance_seconds(game::path_jingling1::fly_s - game::path_jingling1::drop_s);
    tree().advance_frames(1);
    EXPECT_EQ(elf(), nullptr);
    EXPECT_EQ(story->get("jindu"), 1);
}

TEST_F(PathElfTest, WithoutItsEscapeCutsceneTheSecondHitGivesThePlayerBack) {
    LogCapture log;
    ASSERT_NE(enter_map(kPathPath), nullptr);
    reveal_elf();
    player()->start_skill_gongjian();  // a shot hands its turn to the elf
    shoot();
    ASSERT_TRUE(run_until([&] { return elf()->jindu == 2; }));
    shoot();
    tree().advance_seconds(1.0);
    EXPECT_EQ(player()->state, game::Player::DAIJI);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_EQ(log.count("story 31"), 1);
}

TEST_F(PathElfTest, OnceTheStoryHasPassedItTheElfIsGoneAndItsFloorsAreLaid) {
    for (int progress : {10, 11}) {
        SCOPED_TRACE(progress);
        restart({kBox});
        ps().main_jindu = progress;
        ASSERT_NE(enter_map(kPathPath), nullptr);
        tree().advance_frames(2);
        if (progress == 10) {
            EXPECT_NE(elf(), nullptr);
            EXPECT_EQ(level()->tilemap->get_cell({7, 2}), -1);
            continue;
        }
        EXPECT_EQ(elf(), nullptr);
        for (Cell c : {Cell{7, 2}, Cell{7, 6}}) {
            EXPECT_EQ(level()->tilemap->get_cell(c), 3);
            EXPECT_EQ(level()->minimap->get_cell(c), level()->minimap_canzhao->get_cell(c));
        }
        for (Cell c : kPathCells) {
            EXPECT_EQ(level()->tilemap->get_cell(c), -1);
            EXPECT_EQ(level()->minimap->get_cell(c), -1);
        }
        EXPECT_EQ(piece("far_piece")->chushi, 1);
        EXPECT_EQ(piece("path_piece")->chushi, 2);
    }
}

TEST_F(PathElfTest, ABadlySetUpPathIsNamedAndTheElfStaysUsable) {
    struct Case {
        int gezi;
        std::string path_cells;
        const char* named;
        double chazhi;
    };
    const Case cases[] = {
        {5, "[(0, 0), ", "\"path_cells\"", 0.25},     // walks along x instead
        {1, "[(0, 0), (4, 0)]", "\"gezi\": 1", 0.0},  // stands still
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path_cells);
        LogCapture log;
        restart({kBox});
        ASSERT_NE(enter_map(kPathPath,
                            [&](game::Guanqia_1& lv) {
                                auto* e = dynamic_cast<game::path_jingling1*>(
                                    lv.find_child("jiguan_sort", false)->find_child("elf", false));
                                e->gezi = c.gezi;
                                e->path_cells = c.path_cells;
                            }),
                  nullptr);
        EXPECT_EQ(log.count(c.named), 1);
        EXPECT_DOUBLE_EQ(elf()->chazhi, c.chazhi);
        reveal_elf();
        const double share = step_and_share("ui_left");
        EXPECT_NEAR(share, c.gezi >= 2 ? 0.75 : 1.0, 1e-9);
    }
}

}  // namespace
}  // namespace npc_test
