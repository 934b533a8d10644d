// The pick-up: reveal and record, what each kind of item grants when walked onto,
// kept and unkept items across a re-entry, the other world's held items, a story
// requested by a pick-up, the time-rewind-only pick-up, one walked onto before
// the sight reached it, a dropped one, and an id that item.json lacks.
#include "engine/anim/animation_player.h"
#include "engine/render/recording_canvas.h"
#include "game/state/Quest.h"
#include "tests/game/pickups_fixture.h"

namespace pickups_test {
namespace {

using game::screen_item;

// One overlay scene serves the three stat gains, told apart by its "type": 1 for attack, 2 for
// defence, 3 for maximum health.
constexpr const char* kStatUp = screen_item::nengliup_scene;

// The tests share one tracked pick-up. start() must come first, because it registers the kinds and
// scenes the level is built from; enter_with_item() then places the pick-up, and take() walks the
// player from (4, 4) over (4, 3) onto (4, 2).
class ItemTest : public PickupsTest {
protected:
    engine::NodeRef<screen_item> item;  // null once the pick-up has freed itself
    // The pick-up stands on (4, 2): the first step up reveals it, the second takes it.
    game::Guanqia_1* enter_with_item(int id, Cell c = {4, 2},
                                     const std::function<void(screen_item&)>& setup = {}) {
        return enter_level([&](game::Guanqia_1& lv) {
            screen_item* made = put<screen_item>(lv, c, "item");
            made->id = id;
            if (setup) setup(*made);
            // A re-entry repoints the reference, so it follows the newly placed pick-up and not
            // the one of the earlier visit.
            item = made;
        });
    }
    // Reads the live pick-up, so it must be called before the pick-up is taken and freed.
    std::string key() { return level()->node_position_text(*item.get()); }
    // -1 means no entry at all. 1 is left by a pick-up that was revealed and may still be met
    // again, 2 by one that is gone for good.
    int record_entry(const std::string& k) {
        const Value* v = level()->array_item.find(Value(k));
        return v ? static_cast<int>(v->as_int()) : -1;
    }
    // An item goal of a quest in progress, and how far it has counted.
    void add_item_goal(int item_id) {
        // The need of 5 stays above the single pick-up of a test, so a counted item reads as 1 of
        // 5.
        quest().type_item()["1"] = {{"item_id", item_id}, {"need_count", 5}, {"id", 1}};
    }
    // The goal is added without "now_count", so the default of 0 covers the time before anything
    // was counted.
    int goal_count() { return static_cast<int>(quest().type_item()["1"].value("now_count", 0)); }
    game::Quest& quest() { return *tree_->singleton_as<game::Quest>("Quest"); }
    // Walks onto the pick-up on (4, 2) and lets "xiaoshi" end.
    bool take() {
        // step() waits for the end of the move, so the second step starts from (4, 3). If the
        // first one fails, the second is not tried.
        const bool walked = step("ui_up") && step("ui_up");
        run_s(0.5);
        return walked;
    }
};

TEST_F(ItemTest, TheSightRevealsItAndRecordsItAsShown) {
    start();
    // At (4, 0) the pick-up is four cells from the player. Two steps bring the player to (4, 2),
    // near enough to reveal it but still two cells short of it, so the reveal is seen without a
    // take.
    ASSERT_NE(enter_with_item(102, {4, 0}), nullptr);
    EXPECT_EQ(item->chushi(), 0);
    EXPECT_FALSE(item->visible());
    EXPECT_EQ(item->icon, "sprite/item/liliangguo.png");
    ASSERT_TRUE(step("ui_up"));
    ASSERT_TRUE(step("ui_up"));
    EXPECT_EQ(item->chushi(), 1);
    EXPECT_TRUE(item->visible());
    EXPECT_EQ(record_entry(key()), 1);
    run_s(0.5);
    EXPECT_TRUE(item->anim_player->is_playing("normal"));  // after "chuxian"
}

// Each case gets a fresh run: enter, check the starting values, apply `before`, walk onto the
// pick-up, then run the checks common to all cases and its own `check`.
TEST_F(ItemTest, EachKindOfItemGrantsWhatItsRecordSays) {
    struct Case {
        int id;
        std::function<void()> before;
        std::function<void()> check;
    };
    const Case cases[] = {
        {1,
         {},
         [this] {
             EXPECT_EQ(item_count("1"), 1);
             EXPECT_EQ(hud_->obj_whitekey_text->text, "1");
         }},
        {101,
         [this] {
             ps().tf_killexp = 1.5;  // 5 x 1.5 cut to 7
             // Both counters start at 0, so the 7 read back is just what this pick-up added.
             ps().set_money_tianfu(0);
             ar().set_tianfu_value_total(0);
         },
         [this] {
             EXPECT_EQ(ps().money_tianfu(), 7);
             EXPECT_EQ(ar().tianfu_value_total(), 7);
             EXPECT_EQ(hud_->exp_value, 7);
             EXPECT_EQ(hud_->award_animation->current_animation(), "ui_award_exp");
         }},
        {102,
         {},
         [this] {
             EXPECT_EQ(ps().atk(), 7);
             ASSERT_EQ(made(kStatUp), 1);
             EXPECT_EQ(last(kStatUp)->get("type"), 1);
             EXPECT_EQ(last(kStatUp)->parent(), player());
         }},
        {103,
         {},
         [this] {
             EXPECT_EQ(ps().def(), 1);
             ASSERT_EQ(made(kStatUp), 1);
             EXPECT_EQ(last(kStatUp)->get("type"), 2);
         }},
        {106, [this] { ps().set_hp(5); },
         [this] {
             // The maximum goes from 40 to 50, and current health rises by the same 10, from 5 to
             // 15, instead of being filled up.
             EXPECT_EQ(ps().max_hp(), 50);
             EXPECT_EQ(ps().hp(), 15);
             ASSERT_EQ(made(kStatUp), 1);
             EXPECT_EQ(last(kStatUp)->get("type"), 3);
         }},
        {107, [this] { ps().set_hp(30); },  // 20 more, clamped at 40
         [this] {
             EXPECT_EQ(ps().hp(), 40);
             EXPECT_EQ(made(game::pickups::eff_hp_huifu), 1);
         }},
        {108,
         [this] {
             // Half of the usual maximum of 40 would be 20, the same amount that id 107 gives. At
             // 90 the half is 45, so 10 + 45 = 55 shows that the share follows the maximum.
             ps().set_max_hp(90);
             ps().set_hp(10);
             ps().set_mp(0);
             ps().set_step_value(50);
         },
         [this] {  // shares of the maximums: 45 health, 100 mana, 30 steps
             EXPECT_EQ(ps().hp(), 55);
             EXPECT_EQ(ps().mp(), 100);
             EXPECT_EQ(ps().step_value(), 80);
             EXPECT_EQ(made(game::pickups::eff_hp_huifu), 1);
         }},
        {104, {}, [this] { EXPECT_EQ(ps().atk(), 6); }},  // a count only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        start({kStatUp, game::pickups::eff_hp_huifu});
        ASSERT_NE(enter_with_item(c.id), nullptr);
        // The numbers in the cases build on these two values, such as attack 6 + 1 = 7. A changed
        // default fails here, before it can confuse a case.
        ASSERT_EQ(ps().atk(), 6);
        ASSERT_EQ(ps().max_hp(), 40);
        // Runs once the level is up and the starting values are checked, but before the walk, so
        // the pick-up acts on the values set here.
        if (c.before) c.before();
        const int had = item_count(std::to_string(c.id));
        // Taken now because the key comes from the pick-up itself, which no longer exists when the
        // record is looked up.
        const std::string k = key();
        ASSERT_TRUE(take());
        EXPECT_EQ(item.get(), nullptr) << "the pick-up frees itself";
        // every item of these is kept: counted and gone for good
        EXPECT_EQ(item_count(std::to_string(c.id)), had + 1);
        EXPECT_EQ(record_entry(k), 2);
        EXPECT_EQ(player()->state, Player::DAIJI);  // walking onto it does not stop the player
        c.check();
    }
}

// Id 102 is kept: counted, credited to the goal and recorded as 2. Id 110 leaves no count, no goal
// progress and the entry 1, so the next visit offers it again.
TEST_F(ItemTest, AKeptItemIsGoneOnReEntryAndAnUnkeptOneIsBack) {
    struct Case {
        int id;
        bool back;
    };
    for (const Case c : {Case{102, false}, Case{110, true}}) {
        SCOPED_TRACE(c.id);
        start();
        ASSERT_NE(enter_with_item(c.id), nullptr);
        add_item_goal(c.id);
        const std::string k = key();
        ASSERT_TRUE(take());
        EXPECT_EQ(record_entry(k), c.back ? 1 : 2);
        EXPECT_EQ(item_count(std::to_string(c.id)), c.back ? 0 : 1);
        EXPECT_EQ(goal_count(), c.back ? 0 : 1);
        // The second visit has to start from what the first one left. The pick-up is placed anew
        // on each entry, so only the stored record can make id 102 vanish again.
        level()->save_dikuai();
        ASSERT_NE(enter_with_item(c.id), nullptr);
        tree().advance_frames(1);
        EXPECT_EQ(item.get() != nullptr, c.back);
        if (item) {
            // No step was taken since the re-entry, so the pick-up is shown from its record and
            // not by a new sighting.
            EXPECT_TRUE(item->visible());
        }
    }
}

TEST_F(ItemTest, InTheOtherWorldKeptItemsWaitButKeysCountAtOnce) {
    for (int id : {104, 5}) {
        SCOPED_TRACE(id);
        start();
        ASSERT_NE(enter_level([&](game::Guanqia_1& lv) {
                      // Set before the level starts, so the whole visit counts as the other world.
                      lv.specail_guan = true;
                      screen_item* made = put<screen_item>(lv, {4, 2}, "item");
                      made->id = id;
                      item = made;
                  }),
                  nullptr);
        add_item_goal(id);
        const std::string k = key();
        const int had = item_count(std::to_string(id));
        ASSERT_TRUE(take());
        // The key skips the holding list: the count, the goal and the final entry 2 are all there
        // right after the take.
        if (id == 5) {
            EXPECT_EQ(item_count("5"), had + 1);
            EXPECT_EQ(goal_count(), 1);
            EXPECT_EQ(record_entry(k), 2);
            EXPECT_FALSE(level()->linshi_save_item.contains("5"));
        } else {
            // A kept item only goes into the level's holding list, with a count of 1. Its entry
            // stays at 1 and the goal does not move.
            EXPECT_EQ(item_count("104"), had);
            EXPECT_EQ(goal_count(), 0);
            EXPECT_EQ(record_entry(k), 1);
            EXPECT_EQ(level()->linshi_save_item["104"], 1);
        }
    }
}

TEST_F(ItemTest, APickUpWithAStoryStillGrantsItsItemAndTheStoryStartsAtTheStepEnd) {
    start();
    ASSERT_NE(enter_with_item(102, {4, 2}, [](screen_item& i) { i.story_id = 1; }), nullptr);
    // The steps are written out because take() would let half a second pass before the start of
    // the story could be checked.
    ASSERT_TRUE(step("ui_up"));
    ASSERT_TRUE(step("ui_up"));
    tree().advance_frames(2);
    EXPECT_EQ(count("story storygroup/screens/movie_start"), 1);
    EXPECT_EQ(player()->state, Player::MOVIE);
    run_s(0.5);
    // The grant still arrives while the story holds the player, raising attack from 6 to 7.
    EXPECT_EQ(ps().atk(), 7);
}

TEST_F(ItemTest, ATimeRewindPickUpIsThereOnlyInThatMode) {
    start();
    ASSERT_NE(enter_with_item(102, {4, 2}, [](screen_item& i) { i.daojishi_chuxian = true; }),
              nullptr);
    ASSERT_TRUE(step("ui_up"));
    // Being sighted and being visible are separate here: the sight sets the state to 1, yet the
    // picture stays hidden outside the mode.
    EXPECT_EQ(item->chushi(), 1);
    EXPECT_FALSE(item->visible());
    ASSERT_TRUE(step("ui_up"));  // over it: nothing taken
    run_s(0.5);
    ASSERT_NE(item.get(), nullptr);
    EXPECT_EQ(ps().atk(), 6);
    // Back to (4, 3), so that the next step up enters the pick-up's cell anew once the mode is on.
    ASSERT_TRUE(step("ui_down"));

    ps().set_mode_time_1(1);  // the switch shows it
    EXPECT_TRUE(item->visible());
    ASSERT_TRUE(step("ui_up"));
    run_s(0.5);
    EXPECT_EQ(item.get(), nullptr);
    EXPECT_EQ(ps().atk(), 7);
}

TEST_F(ItemTest, WalkedOntoBeforeTheSightReachedItItIsNotTakenUntilTheNextVisit) {
    start();
    // under the player's feet at the start: its body is there before any sight
    ASSERT_NE(enter_with_item(102, {4, 4}), nullptr);
    tree().advance_frames(2);
    ASSERT_NE(item.get(), nullptr);
    EXPECT_EQ(item->chushi(), 1);
    EXPECT_FALSE(item->visible());
    EXPECT_EQ(ps().atk(), 6);
    // With no sighting there is no entry, hence -1 and not 1.
    EXPECT_EQ(record_entry(key()), -1);
    // The step up to (4, 3) lets the sight reach the cell just left; the step down walks onto it
    // again, and this time it is taken.
    ASSERT_TRUE(step("ui_up"));
    ASSERT_TRUE(step("ui_down"));
    run_s(0.5);
    EXPECT_EQ(item.get(), nullptr);
    EXPECT_EQ(ps().atk(), 7);
}

TEST_F(ItemTest, ADroppedPickUpShowsAtOnce) {
    start();
    ASSERT_NE(enter_level(), nullptr);
    auto drop = tree().registry().instance(game::Guanqia_1::screen_item);
    ASSERT_NE(drop, nullptr);
    drop->set_property("id", Value(103));
    drop->set_property("diaoluo", Value(true));
    // The raw pointer is fetched before add_child() takes over ownership, since `drop` is empty
    // after the move.
    auto* dropped = static_cast<screen_item*>(drop.get());
    dropped->position = level()->cell_centre({4, 2});
    level()->jiguan_sort->add_child(std::move(drop));
    // No frame has run and no step was taken since it was added, so "diaoluo" alone must have
    // revealed it.
    EXPECT_EQ(dropped->chushi(), 1);
    EXPECT_TRUE(dropped->visible());
}

TEST_F(ItemTest, AnIdThatItemJsonLacksIsNamedOnceAndGrantsNothing) {
    start();
    ASSERT_NE(enter_with_item(9999), nullptr);
    // The count of exactly 1 relies on start() resetting the once-only log; the name "item" is the
    // one put() gave the object.
    EXPECT_EQ(log.count({"Guanqia_901: screen_item \"item\"", "id 9999 is not in item.json"}), 1);
    // The walk still works and the pick-up still frees itself, so an unknown id leaves neither a
    // blocked cell nor a stopped player.
    ASSERT_TRUE(take());
    EXPECT_EQ(item.get(), nullptr);
    EXPECT_EQ(item_count("9999"), 0);
    EXPECT_EQ(player()->state, Player::DAIJI);
}

TEST_F(ItemTest, APlacedPickUpTakesItsValuesFromTheMap) {
    start({}, kPlaced);
    ASSERT_NE(enter_level(), nullptr);
    // Nothing is placed by the test here; the object comes from the map. The cast gives null if
    // "fruit" is of another kind, which the next check catches.
    item = dynamic_cast<screen_item*>(level()->find_child("fruit"));
    ASSERT_NE(item.get(), nullptr);
    EXPECT_EQ(level()->cell_of(item->position), (Cell{6, 4}));
    EXPECT_EQ(item->id, 102);
    EXPECT_TRUE(item->_fliph);
    EXPECT_EQ(item->item_type, 4);
}

// `_fliph` of the map mirrors the pick-up's picture left to right.
TEST_F(ItemTest, APlacedPickUpsFlipMirrorsItsPicture) {
    start({}, kPlaced);
    ASSERT_NE(enter_level(), nullptr);
    auto* fruit = dynamic_cast<screen_item*>(level()->find_child("fruit"));
    ASSERT_NE(fruit, nullptr);
    ASSERT_TRUE(fruit->_fliph);
    // Draws only the pick-up and gathers the points of all operations after their transforms, so a
    // flip shows whether it is made in the points or in a transform.
    auto drawn = [&] {
        engine::RecordingCanvas canvas;
        fruit->draw(canvas);
        std::vector<Vec2> points;
        for (const auto& op : canvas.ops)
            for (const Vec2& p : op.points) points.push_back(op.screen(p));
        return points;
    };
    const std::vector<Vec2> mirrored = drawn();
    // Only the flag changes between the two drawings. No frame runs, so an animation cannot shift
    // the picture in between.
    fruit->_fliph = false;
    const std::vector<Vec2> as_drawn = drawn();
    ASSERT_EQ(mirrored.size(), as_drawn.size());
    ASSERT_FALSE(as_drawn.empty());
    bool asymmetric = false;
    for (std::size_t i = 0; i < as_drawn.size(); ++i) {
        // Points are compared in drawing order: one at x = 8 must come back at -8, with the same
        // y.
        EXPECT_NEAR(mirrored[i].x, -as_drawn[i].x, 1e-9);
        EXPECT_NEAR(mirrored[i].y, as_drawn[i].y, 1e-9);
        asymmetric = asymmetric || std::abs(as_drawn[i].x) > 1e-9;
    }
    // If each x were 0, the comparison would hold without any flip. At least one point off the
    // axis makes it mean something.
    EXPECT_TRUE(asymmetric);
}

}  // namespace
}  // namespace pickups_test
