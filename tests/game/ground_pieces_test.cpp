// The floor family: how built pieces come into place, the pictures of the normal,
// first-reveal and colour floors, the colour floor's animations, the timed floor's
// states, and the art-kit stand-in for missing pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/recording_canvas.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/camera.h"
#include "game/level/Ground/Ground_Redblue.h"
#include "game/level/Ground/Ground_caita_time.h"
#include "game/level/Ground/Ground_duchi.h"
#include "game/level/Ground/Ground_ice.h"
#include "game/level/Ground/Ground_move.h"
#include "game/level/Ground/Ground_oneway.h"
#include "game/level/Ground/Normal_ground.h"
#include "game/level/Ground/chushi_1.h"
#include "ground_fixture.h"

namespace ground_test {
namespace {

// Builds floor pieces into a running level and checks where they stand, when they are visible,
// which picture they take and how they are drawn. The level starts again for each fixture test,
// and `build` makes a piece from the registry, gives it its start values and only then adds it to
// `ground_sort`. The tests look at the piece at once, then move the tree's clock on to follow its
// rise or animation. The last test needs no level: it draws a lone piece onto a recording canvas
// and swaps the root of the shared image store meanwhile.
class GroundPiecesTest : public GroundLevelTest {
protected:
    // ground_pieces.tmj: art set 2, a 5 x 3 floor, two timed floors of plate 4.
    void SetUp() override {
        // Has to run first: it makes the folders and the `Files` objects that `start_level` loads
        // the map and the save record through.
        GroundLevelTest::SetUp();
        start_level("ground_pieces.tmj");
    }
    // A piece of `scene` built as the driver builds one, on a cell far from the player.
    engine::Node2D* build(const std::string& scene, int chushi, Vec2 at,
                          const std::function<void(engine::Node2D&)>& setup = {}) {
        auto piece = tree().registry().instance(scene);
        auto* n = dynamic_cast<engine::Node2D*>(piece.get());
        // ASSERT_NE cannot be used in a function that returns a value, so a scene of the wrong
        // kind is reported here and the caller gets null.
        EXPECT_NE(n, nullptr) << scene;
        if (!n) return nullptr;
        n->set_property("chushi", Value(chushi));
        n->set_property("end_position", Value(at));
        n->position = at;
        // Runs after the common values and before the piece enters the tree, so a test can
        // override any of them or add its own, such as a texture or being hidden.
        if (setup) setup(*n);
        // The tree owns the piece from here and `n` only points at it. Entering the tree is also
        // what sinks a piece with `chushi` 1: `position` was `at` until now, yet callers find it
        // lower right after this call.
        level()->ground_sort->add_child(std::move(piece));
        return n;
    }
};

TEST_F(GroundPiecesTest, BuiltPiecesRiseIntoPlaceOrStandThereAtOnce) {
    struct Case {
        const char* scene;
        game::RiseRange range;
        double below_px;
        bool area;
    };
    // `below_px` is how far under its place a piece starts, and `area` tells whether the kind is
    // an Area2D, whose monitoring is then checked too.
    const Case cases[] = {
        {game::Normal_ground::scene_path, game::Normal_ground::rise_range, 80, false},
        {game::Ground_Redblue::scene_path, game::Ground_Redblue::rise_range, 80, false},
        {game::Ground_duchi::scene_path, game::Ground_duchi::rise_range, 80, true},
        {game::Ground_ice::scene_path, game::Ground_ice::rise_range, 80, true},
        {game::Ground_oneway::scene_path, game::Ground_oneway::rise_range, 80, true},
        {game::Ground_move::scene_path, game::Ground_move::rise_range, 85, true},
    };
    const Vec2 at = level()->map_position({20, 20});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        engine::Node2D* up = build(c.scene, 1, at);
        auto* area = dynamic_cast<engine::Area2D*>(up);
        EXPECT_EQ(area != nullptr, c.area);
        EXPECT_EQ(up->position, at + Vec2(0, c.below_px));
        // A rising area must not detect anything before it has landed; monitoring is expected back
        // on once the rise has ended.
        if (area) {
            EXPECT_FALSE(area->is_monitoring());
        }
        // not there before the shortest rise, there after the longest
        tree().advance_seconds(c.range.min_s - 1.0 / 60);
        EXPECT_NE(up->position, at);
        // The two waits add up to `max_s` + 1/60, one frame past the longest rise, so the piece
        // has landed whatever duration was drawn.
        tree().advance_seconds(c.range.max_s - c.range.min_s + 2.0 / 60);
        EXPECT_EQ(up->position, at);
        if (area) {
            EXPECT_TRUE(area->is_monitoring());
        }

        // With `chushi` 0 there is no rise: the piece is in place and monitoring before any frame
        // runs. The offset of 170 is one cell width, which keeps it clear of the first piece.
        engine::Node2D* restored = build(c.scene, 0, at + Vec2(170, 0));
        EXPECT_EQ(restored->position, at + Vec2(170, 0));
        if (auto* a = dynamic_cast<engine::Area2D*>(restored)) {
            EXPECT_TRUE(a->is_monitoring());
        }
        up->queue_free();
        restored->queue_free();
        // One frame lets the queued frees take effect before the next case builds on the same
        // spot.
        tree().advance_frames(1);
    }
}

// The level's builder sets a floor's start values without their names, and a
// rise writes the position directly: its piece must stand, rise and land exactly
// as one given them by name, and as a node tweened by its "position" property
// over the same time (all draw it from the rules stream, reseeded alike).
TEST_F(GroundPiecesTest, TheLevelsBuilderPlacesAndRaisesAPieceAsItsNamedValuesWould) {
    struct Case {
        const char* scene;
        game::RiseRange range;
        double below_px;
    };
    const Case cases[] = {
        {game::Normal_ground::scene_path, game::Normal_ground::rise_range, 80},
        {game::Ground_duchi::scene_path, game::Ground_duchi::rise_range, 80},
        {game::Ground_ice::scene_path, game::Ground_ice::rise_range, 80},
        {game::Ground_move::scene_path, game::Ground_move::rise_range, 85},
    };
    game::Guanqia_1* lv = level();
    for (const auto& c : cases) {
        for (int chushi : {1, 0}) {
            SCOPED_TRACE(std::string(c.scene) + " chushi " + std::to_string(chushi));
            // The duration of a rise is random, so the same seed is set before each of the three
            // draws. A kind that drew another number before its duration would get a different
            // rise from the reference and fail below.
            tree().rng().set_seed(99);
            engine::Node2D* built =
                lv->to_create_wujian({20, 20}, c.scene, *lv->tilemap, *lv->ground_sort, chushi);
            ASSERT_NE(built, nullptr);
            // Read back from the built piece instead of worked out here, so the named piece and
            // the reference aim at exactly the target the builder chose.
            const Vec2 at = built->get_property("end_position")->as_vec2();
            EXPECT_EQ(built->get_property("chushi")->as_int(), chushi);
            tree().rng().set_seed(99);
            engine::Node2D* named = build(c.scene, chushi, at);
            ASSERT_NE(named, nullptr);
            auto* reference = lv->ground_sort->add_new_child<engine::Node2D>("reference");
            // For `chushi` 0 the reference gets no tween and stays at `at`, so the loop then
            // proves that the built pieces never move.
            reference->position = chushi == 1 ? at + Vec2(0, c.below_px) : at;
            if (chushi == 1) {
                tree().rng().set_seed(99);
                const double duration_s = tree().rng().range_real(c.range.min_s, c.range.max_s);
                engine::create_tween(reference)
                    ->tween_property("position", Value(at), duration_s)
                    .set_trans(engine::Trans::Linear)
                    .set_ease(engine::Ease::In);
            }
            // Comparing before advancing makes frame 0 check the start position. The match is
            // exact, not approximate, on every frame. Sixty frames are one second, and the check
            // after the loop needs the rise to be over by then, so a longer rise range would need
            // a longer loop.
            for (int frame = 0; frame < 60; ++frame) {
                ASSERT_EQ(built->position, reference->position) << "frame " << frame;
                ASSERT_EQ(named->position, reference->position) << "frame " << frame;
                tree().advance_frames(1);
            }
            EXPECT_EQ(built->position, at);
            built->queue_free();
            named->queue_free();
            reference->queue_free();
            tree().advance_frames(1);
        }
    }
}

TEST_F(GroundPiecesTest, NormalAndFirstRevealFloorsTakeTheArtSetsPictureUnlessGivenOne) {
    const Vec2 at = level()->map_position({20, 20});
    struct Case {
        int meishu;
        const char* normal;
        const char* first;
    };
    // Set 2 uses one picture for both kinds, while 7, a set without pictures of its own, falls
    // back to those of set 1.
    const Case cases[] = {
        {1, "sprite/screens/senlin/ground/ground_senlin_1.png",
         "sprite/screens/senlin/ground/ground_senlin_3.png"},
        {2, "sprite/screens/shushijie/ground/ground_normal.png",
         "sprite/screens/shushijie/ground/ground_normal.png"},
        {7, "sprite/screens/senlin/ground/ground_senlin_1.png",
         "sprite/screens/senlin/ground/ground_senlin_3.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meishu);
        // Set before the pieces are built: their textures are checked without running a frame, so
        // the choice has to be made by the time they are in the tree.
        level()->meishu = c.meishu;
        auto* normal =
            dynamic_cast<game::Normal_ground*>(build(game::Normal_ground::scene_path, 0, at));
        ASSERT_NE(normal, nullptr);
        EXPECT_EQ(normal->texture, c.normal);
        auto* first =
            dynamic_cast<game::ground_chushi*>(build(game::ground_chushi::scene_path, 1, at));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->texture, c.first);
        EXPECT_EQ(first->position, at);  // the first floor never rises
        // This picture is in none of the cases above, so finding it afterwards shows that the art
        // set's choice did not replace it.
        auto* given = dynamic_cast<game::Normal_ground*>(
            build(game::Normal_ground::scene_path, 1, at, [](engine::Node2D& n) {
                n.set_property("texture",
                               Value("sprite/screens/senlin/ground/ground_senlin_6.png"));
                n.set_property("texture_duqu", Value(true));
            }));
        EXPECT_EQ(given->texture, "sprite/screens/senlin/ground/ground_senlin_6.png");
    }
}

TEST_F(GroundPiecesTest, TheColourSetterPicksThePictureAndOtherValuesKeepIt) {
    auto* piece =
        dynamic_cast<game::Ground_Redblue*>(build(game::Ground_Redblue::scene_path, 1, {}));
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->is_in_group("dikuai_redblue"));
    EXPECT_EQ(piece->texture, game::Ground_Redblue::scene_texture);
    struct Case {
        int red_blue;
        const char* texture;
    };
    // The order matters, because a kept picture is the one left by the row before: 5 still shows
    // ground_senlin_9 from 0, and -1 still shows ground_senlin_13 from 10.
    const Case cases[] = {
        {0, "sprite/screens/senlin/ground/ground_senlin_9.png"},
        {5, "sprite/screens/senlin/ground/ground_senlin_9.png"},  // kept
        {1, "sprite/screens/senlin/ground/ground_senlin_8.png"},
        {10, "sprite/screens/senlin/ground/ground_senlin_13.png"},
        {-1, "sprite/screens/senlin/ground/ground_senlin_13.png"},  // kept
        {11, "sprite/screens/senlin/ground/ground_senlin_12.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.red_blue);
        ASSERT_TRUE(piece->set_property("red_blue", Value(c.red_blue)));
        // The number is stored even when it has no picture: after 5 the getter returns 5 although
        // the texture is still that of 0.
        EXPECT_EQ(piece->red_blue(), c.red_blue);
        EXPECT_EQ(piece->texture, c.texture);
    }
}

TEST_F(GroundPiecesTest, AColourFloorBuiltSunkRisesWithChuxianAndSinksWithXiaoshi) {
    const Vec2 at = level()->map_position({20, 20});
    // Hidden but built with `chushi` 1, so the rise from below and the chuxian animation run at
    // the same time and must not disturb each other.
    auto* piece = dynamic_cast<game::Ground_Redblue*>(build(
        game::Ground_Redblue::scene_path, 1, at, [](engine::Node2D& n) { n.set_visible(false); }));
    ASSERT_NE(piece, nullptr);
    // a switch may raise it while it is still coming up
    piece->animation->play("chuxian");
    EXPECT_TRUE(piece->visible());
    tree().advance_seconds(game::Ground_Redblue::chuxian_s + 0.1);
    EXPECT_TRUE(piece->visible());
    EXPECT_EQ(piece->position, at);
    EXPECT_FLOAT_EQ(piece->modulate.a, 1.0f);
    piece->animation->play("xiaoshi");
    tree().advance_seconds(game::Ground_Redblue::xiaoshi_s / 2);
    EXPECT_TRUE(piece->visible());
    // Together with the half before it this makes one and a half times `xiaoshi_s`. The floor is
    // still visible at the halfway point, so it is hidden at the end of the animation and not at
    // its start.
    tree().advance_seconds(game::Ground_Redblue::xiaoshi_s);
    EXPECT_FALSE(piece->visible());
}

TEST_F(GroundPiecesTest, TimedFloorsShowThemselvesForTheirState) {
    std::vector<game::Ground_caita_time*> pieces;
    for (engine::Node* n : tree().get_nodes_in_group("caita_time_dikuai"))
        pieces.push_back(dynamic_cast<game::Ground_caita_time*>(n));
    // Guards the indexing below, which also relies on the group listing the floor at (4, 0) before
    // the one at (4, 2).
    ASSERT_EQ(pieces.size(), 2u);
    // placed hidden, each on the top corner of the cell that holds it
    EXPECT_EQ(pieces[0]->position, level()->map_position({4, 0}));
    EXPECT_EQ(pieces[1]->position, level()->map_position({4, 2}));
    for (auto* p : pieces) {
        EXPECT_EQ(p->id, 4);
        EXPECT_FALSE(p->visible());
    }
    // the plate has taken control and moved the camera away
    ps().movie = true;
    // Stands in for what the plate does, so that the end of chuxian has something to undo: `movie`
    // off, the player idle and the camera back on the player.
    player()->hold_still();
    player()->camera->set_global_position({900, 900});
    for (auto* p : pieces) {
        p->chushi = 1;
        // `choose_state` acts on the `chushi` set just before it: 1 shows the floor with chuxian,
        // 2 plays it out until it is hidden, and 0 hides it at once.
        p->choose_state();
        EXPECT_TRUE(p->visible());
        EXPECT_TRUE(p->animation->is_playing("chuxian"));
    }
    tree().advance_seconds(game::Ground_caita_time::chuxian_s + 0.05);
    EXPECT_FALSE(ps().movie);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(player()->camera->global_position(), player()->global_position());

    pieces[0]->chushi = 2;
    pieces[0]->choose_state();
    EXPECT_TRUE(pieces[0]->visible());
    tree().advance_seconds(game::Ground_caita_time::xiaoshi_s + 0.05);
    EXPECT_FALSE(pieces[0]->visible());
    pieces[1]->chushi = 0;
    pieces[1]->choose_state();
    EXPECT_FALSE(pieces[1]->visible());
}

TEST(GroundPictures, AMissingPictureIsDrawnWithTheArtKitAndAPresentOneAsItIs) {
    // The image store is shared by the whole process, so its root is kept and put back at the end.
    // The checks in between are EXPECTs, which do not return early, so a failure still reaches
    // that line.
    const std::string old_root = engine::ImageStore::shared().data_root();
    engine::ImageStore::shared().set_data_root(
        (std::filesystem::path(JIYI_SOURCE_DIR) / "data").string());
    struct Case {
        const char* texture;
        bool image;
    };
    const Case cases[] = {{"sprite/screens/senlin/ground/ground_senlin_1.png", false},
                          {"tilesets/codes.png", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texture);
        game::Normal_ground piece;
        piece.texture = c.texture;
        engine::RecordingCanvas canvas;
        piece.draw(canvas);
        int images = 0, shapes = 0;
        for (const auto& op : canvas.ops) {
            images += op.kind == engine::CanvasOp::Kind::Image;
            shapes += op.kind == engine::CanvasOp::Kind::Polygon;
        }
        // A present picture gives exactly one image and no polygon; a missing one gives no image
        // and at least one polygon. The number of polygons is left open.
        EXPECT_EQ(images, c.image ? 1 : 0);
        EXPECT_EQ(shapes > 0, !c.image);
    }
    engine::ImageStore::shared().set_data_root(old_root);
}

}  // namespace
}  // namespace ground_test
