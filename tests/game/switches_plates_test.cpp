// Pressure plates and timed plates on a real level: the player's real steps onto
// them, the floor they lay, the world tick counting a timed plate down, the level
// record, re-entry and save/continue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/level/Ground/Ground_caita_time.h"
#include "game/level/Ground/Normal_ground.h"
#include "game/objects/switches/jiguan_caita.h"
#include "game/objects/switches/jiguan_caita_time.h"
#include "switches_fixture.h"

namespace switches_test {
namespace {

using game::jiguan_caita;
using game::jiguan_caita_time;

constexpr const char* kMap = "switches_plates.tmj";

// An archer statue as the plate meets it: armed (chushi 2) and waiting for its turn.
class Statue : public engine::Node2D {
public:
    Statue() : Node2D("statue") { add_to_group("FOE_body"); }
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("chushi", &chushi);
        list.add("action", &action);
    }
    int chushi = 2;
    bool action = false;
};

class PlateTest : public SwitchLevelTest {
protected:
    jiguan_caita* plate() { return object<jiguan_caita>("plate"); }
    jiguan_caita_time* timed() { return object<jiguan_caita_time>("timed"); }
    int main_cell(Cell c) { return level()->tilemap->get_cell(c); }
    int mini(Cell c) { return level()->minimap->get_cell(c); }
    int overlay(Cell c) { return level()->minimap_diejia->get_cell(c); }
    int stored(const char* sid) {
        const game::Json* f = record_field("jiguan_caita");
        return f && f->contains(sid) ? (*f)[sid].get<int>() : -1;
    }
    int floor_pieces_at(Cell c) {
        int n = 0;
        for (engine::Node* node : level()->ground_sort->children()) {
            auto* g = dynamic_cast<game::Normal_ground*>(node);
            if (g && !g->is_queued_for_deletion() && level()->cell_of(g->end_position) == c &&
                g->texture == jiguan_caita::floor_texture)
                ++n;
        }
        return n;
    }
    // Presses direction `action` and lets the step run until the player has
    // stopped moving (the plate may still hold it).
    void step_only(const char* action) {
        press(action);
        tree().advance_frames(1);
        release(action);
        ASSERT_TRUE(run_until([&] { return player()->ismoving; }, 1.0));
        ASSERT_TRUE(run_until([&] { return !player()->ismoving; }, 2.0));
    }
    std::vector<game::Ground_caita_time*> timed_pieces() {
        std::vector<game::Ground_caita_time*> out;
        for (engine::Node* n : tree().get_nodes_in_group("caita_time_dikuai"))
            out.push_back(dynamic_cast<game::Ground_caita_time*>(n));
        return out;
    }
};

TEST_F(PlateTest, APressurePlateLaysItsFloorForGoodOnceTheStepHasEnded) {
    start_run(kMap);
    ASSERT_TRUE(go("ui_right"));  // (1, 1): the plate is revealed
    EXPECT_TRUE(plate()->shows_unpressed());
    EXPECT_EQ(overlay({2, 1}), jiguan_caita::minimapicon_index);
    EXPECT_EQ(stored("5"), 0);
    auto* statue = level()->jiguan_sort->add_new_child<Statue>();
    const int tansuolv = ps().tansuolv;

    step_only("ui_right");  // onto the plate
    EXPECT_TRUE(ps().movie);
    EXPECT_EQ(player()->state, Player::MOVIE);
    tree().advance_frames(2);
    // it took control: floor laid, statues armed; recorded only at the timer's end
    EXPECT_TRUE(statue->action);
    for (Cell c : {Cell{3, 1}, Cell{4, 1}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(main_cell(c), 3);
        EXPECT_EQ(mini(c), level()->minimap_canzhao->get_cell(c));
        EXPECT_EQ(floor_pieces_at(c), 1);
    }
    EXPECT_EQ(ps().tansuolv, tansuolv + 2);
    EXPECT_TRUE(plate()->shows_pressed());
    EXPECT_FALSE(plate()->shows_unpressed());
    EXPECT_EQ(overlay({2, 1}), jiguan_caita::minimapicon_kaiqi_index);
    EXPECT_EQ(stored("5"), 0);
    ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }));
    EXPECT_FALSE(ps().movie);
    EXPECT_EQ(stored("5"), 1);

    // the new floor carries the player
    ASSERT_TRUE(go("ui_right"));
    ASSERT_TRUE(go("ui_right"));
    EXPECT_EQ(player_cell(), (Cell{4, 1}));
}

TEST_F(PlateTest, APressedPlateNeverReactsAgainAlsoAfterReEntryAndContinue) {
    start_run(kMap);
    ASSERT_TRUE(go("ui_right"));
    ASSERT_TRUE(go("ui_right"));  // pressed
    ASSERT_EQ(stored("5"), 1);
    ASSERT_TRUE(go("ui_left"));
    ASSERT_TRUE(go("ui_right"));  // onto it again: nothing
    EXPECT_FALSE(ps().movie);
    EXPECT_EQ(floor_pieces_at({3, 1}), 1);

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        // the restore lays the floor again, rising, and counts its cells again
        EXPECT_EQ(main_cell({3, 1}), 3);
        EXPECT_EQ(main_cell({4, 1}), 3);
        EXPECT_EQ(floor_pieces_at({3, 1}), 1);
        EXPECT_TRUE(plate()->shows_pressed());
        EXPECT_FALSE(plate()->is_monitoring());
        EXPECT_EQ(overlay({2, 1}), jiguan_caita::minimapicon_kaiqi_index);
        ASSERT_TRUE(go("ui_right"));  // onto the plate from (1, 1)
        EXPECT_EQ(player_cell(), (Cell{2, 1}));
        EXPECT_FALSE(ps().movie);
        EXPECT_EQ(player()->state, Player::DAIJI);
        ASSERT_TRUE(go("ui_right"));
        EXPECT_EQ(player_cell(), (Cell{3, 1}));
    };
    const int tansuolv = ps().tansuolv;
    enter(kMap, Cell{1, 1});
    EXPECT_EQ(ps().tansuolv, tansuolv + 2);
    check("re-entry");
    save_and_continue(kMap, Cell{1, 1});
    check("continue");
}

TEST_F(PlateTest, ARevealedPlateComesBackUnpressedAndCanStillBePressed) {
    start_run(kMap);
    ASSERT_TRUE(go("ui_right"));  // revealed, not pressed
    ASSERT_EQ(stored("5"), 0);
    enter(kMap, Cell{1, 1});
    EXPECT_TRUE(plate()->shows_unpressed());
    EXPECT_FALSE(plate()->shows_pressed());
    EXPECT_EQ(overlay({2, 1}), jiguan_caita::minimapicon_index);
    EXPECT_EQ(main_cell({3, 1}), -1);
    ASSERT_TRUE(go("ui_right"));
    EXPECT_EQ(stored("5"), 1);
    EXPECT_EQ(main_cell({3, 1}), 3);
}

TEST_F(PlateTest, ATimedPlateRaisesItsFloorForItsCountThenCanBePressedAgain) {
    start_run(kMap);
    ASSERT_TRUE(go("ui_down"));
    ASSERT_TRUE(go("ui_down"));
    ASSERT_TRUE(go("ui_right"));  // (1, 3): the plate is revealed
    ASSERT_EQ(player_cell(), (Cell{1, 3}));
    EXPECT_TRUE(timed()->shows_unpressed());
    EXPECT_EQ(overlay({2, 3}), jiguan_caita_time::minimapicon_index);
    timed()->max_step = 3;  // three ticks, so the plate can be walked on while up
    timed()->set_property("step", Value(3));
    auto* statue = level()->jiguan_sort->add_new_child<Statue>();

    step_only("ui_right");  // onto the plate
    EXPECT_TRUE(ps().movie);
    EXPECT_TRUE(timed()->kaiqi);
    EXPECT_TRUE(timed()->label_node->visible());
    EXPECT_EQ(timed()->label_node->text, "3");
    ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }));
    EXPECT_FALSE(ps().movie);
    EXPECT_TRUE(ps().daojishi_caita);
    EXPECT_FALSE(statue->action);  // unlike the pressure plate, it gives statues no turn
    for (Cell c : {Cell{3, 3}, Cell{4, 3}}) {
        EXPECT_EQ(main_cell(c), 3);
        EXPECT_EQ(mini(c), jiguan_caita_time::minimap_floor);
    }
    for (auto* p : timed_pieces()) {
        EXPECT_TRUE(p->visible());
        EXPECT_EQ(p->chushi, 1);
    }
    // the camera is back on the player
    EXPECT_EQ(player()->camera->global_position(), player()->global_position());

    ASSERT_TRUE(go("ui_right"));  // onto the floor: tick, 2 left
    EXPECT_EQ(player_cell(), (Cell{3, 3}));
    EXPECT_EQ(timed()->label_node->text, "2");
    ASSERT_TRUE(go("ui_left"));  // onto the plate while up: tick, 1 left; nothing else
    EXPECT_EQ(player_cell(), (Cell{2, 3}));
    EXPECT_FALSE(ps().movie);
    EXPECT_EQ(timed()->label_node->text, "1");
    ASSERT_TRUE(go("ui_left"));  // the third tick takes the floor away
    EXPECT_FALSE(timed()->kaiqi);
    EXPECT_EQ(timed()->step(), 3);
    EXPECT_FALSE(timed()->label_node->visible());
    EXPECT_TRUE(timed()->shows_unpressed());
    for (Cell c : {Cell{3, 3}, Cell{4, 3}}) {
        EXPECT_EQ(main_cell(c), -1);
        EXPECT_EQ(mini(c), -1);
    }
    for (auto* p : timed_pieces()) EXPECT_EQ(p->chushi, 2);
    tree().advance_seconds(0.5);
    for (auto* p : timed_pieces()) EXPECT_FALSE(p->visible());

    ASSERT_TRUE(go("ui_right"));  // pressed again, with the full count
    EXPECT_TRUE(timed()->kaiqi);
    EXPECT_EQ(timed()->label_node->text, "3");
    EXPECT_EQ(main_cell({3, 3}), 3);
}

TEST_F(PlateTest, ATimedPlateWithOneStepTakesItsFloorAwayAtTheFirstTick) {
    start_run(kMap, Cell{1, 3});
    ASSERT_TRUE(go("ui_left"));
    ASSERT_TRUE(go("ui_right"));  // revealed on the way back
    timed()->max_step = 1;
    timed()->set_property("step", Value(1));
    ASSERT_TRUE(go("ui_right"));  // pressed
    ASSERT_EQ(main_cell({3, 3}), 3);
    ASSERT_TRUE(go("ui_left"));  // stepping off as the floor goes presses nothing
    EXPECT_FALSE(timed()->kaiqi);
    EXPECT_FALSE(ps().movie);
    EXPECT_EQ(main_cell({3, 3}), -1);
}

TEST_F(PlateTest, AStepOntoTheTimedFloorAsItGoesEndsInAFall) {
    start_run(kMap, Cell{1, 3});
    ASSERT_TRUE(go("ui_left"));
    ASSERT_TRUE(go("ui_right"));
    timed()->max_step = 1;
    timed()->set_property("step", Value(1));
    ASSERT_TRUE(go("ui_right"));  // pressed
    ASSERT_EQ(player_cell(), (Cell{2, 3}));
    ASSERT_EQ(main_cell({3, 3}), 3);
    ASSERT_TRUE(go("ui_right"));  // the tick of this very step takes the floor away
    EXPECT_FALSE(timed()->kaiqi);
    EXPECT_EQ(main_cell({3, 3}), -1);
    // it fell and came back on firm ground, with control back
    EXPECT_NE(player_cell(), (Cell{3, 3}));
    EXPECT_TRUE(player()->is_walkable(player_cell()));
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_FALSE(ps().movie);
}

TEST_F(PlateTest, AfterContinueATimedPlateIsRevealedAndDown) {
    start_run(kMap, Cell{1, 3});
    ASSERT_TRUE(go("ui_left"));
    ASSERT_TRUE(go("ui_right"));
    ASSERT_TRUE(go("ui_right"));  // pressed, floor up
    ASSERT_TRUE(timed()->kaiqi);
    ASSERT_TRUE(go("ui_left"));
    save_and_continue(kMap, Cell{1, 3});
    tree().advance_frames(2);
    EXPECT_EQ(timed()->chushi(), 1);
    EXPECT_FALSE(timed()->kaiqi);
    EXPECT_TRUE(timed()->shows_unpressed());
    EXPECT_EQ(overlay({2, 3}), jiguan_caita_time::minimapicon_index);
    EXPECT_EQ(main_cell({3, 3}), -1);
    for (auto* p : timed_pieces()) EXPECT_FALSE(p->visible());
    ASSERT_TRUE(go("ui_right"));  // can be pressed again
    EXPECT_TRUE(timed()->kaiqi);
}

TEST_F(PlateTest, ATimedPlateMapErrorIsNamedAndNeverLocksThePlayer) {
    std::vector<std::string> lines;
    auto old = engine::set_log_sink(
        [&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    start_run(kMap, Cell{1, 3});
    // pieces of another plate only: nothing would end the pan and give control back
    for (auto* p : timed_pieces()) p->id = 42;
    ASSERT_TRUE(go("ui_left"));
    ASSERT_TRUE(go("ui_right"));
    ASSERT_TRUE(go("ui_right"));  // onto the plate
    EXPECT_EQ(player_cell(), (Cell{2, 3}));
    EXPECT_TRUE(timed()->kaiqi);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_FALSE(ps().movie);

    // a count below one: named, counts one tick
    auto node = std::make_unique<jiguan_caita_time>();
    node->set_property("step", Value(0));
    auto* bad = static_cast<jiguan_caita_time*>(level()->jiguan_sort->add_child(std::move(node)));
    engine::set_log_sink(old);
    EXPECT_EQ(bad->step(), 1);
    EXPECT_EQ(bad->max_step, 1);
    int pieces = 0, step = 0;
    for (const auto& l : lines) {
        pieces += l.find("\"timed\"") != std::string::npos &&
                  l.find("caita_time_dikuai") != std::string::npos;
        step += l.find("property \"step\" 0") != std::string::npos;
    }
    EXPECT_EQ(pieces, 1);
    EXPECT_EQ(step, 1);
}

}  // namespace
}  // namespace switches_test
