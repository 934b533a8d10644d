// Colour switches on a real level: the level start's re-apply, the player's bump
// rewriting the whole special layer, the pieces and the minimap, the level record,
// re-entry and save/continue, and the values a map or a record may get wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/text_form.h"
#include "game/level/Ground/Ground_Redblue.h"
#include "game/level/level_record.h"
#include "game/objects/switches/Jiguan_redblue.h"
#include "game/objects/switches/Jiguan_yellowgreen.h"
#include "switches_fixture.h"

namespace switches_test {
namespace {

using game::Jiguan_redblue;
using game::Jiguan_yellowgreen;

constexpr const char* kMap = "switches_colour.tmj";

class ColourSwitchTest : public SwitchLevelTest {
protected:
    engine::TileMap& teshu() { return *level()->tilemap_teshu; }
    engine::TileMap& mini() { return *level()->minimap; }
    Jiguan_redblue* a() { return object<Jiguan_redblue>("switch_a"); }
    Jiguan_redblue* b() { return object<Jiguan_redblue>("switch_b"); }
    Jiguan_yellowgreen* y() { return object<Jiguan_yellowgreen>("switch_y"); }
    // The stored colour of a switch id, or -1.
    int stored(const char* id) {
        const game::Json* f = record_field("jiguan_redblue");
        return f && f->contains(id) ? (*f)[id].get<int>() : -1;
    }
    // Codes of the special layer over the whole level.
    std::vector<int> teshu_codes() {
        std::vector<int> out;
        for (const Cell& c : teshu().get_used_cells()) out.push_back(teshu().get_cell(c));
        return out;
    }
    // The cells a text field of the level record lists.
    std::vector<Cell> cells_of_text_field(const char* field) {
        std::vector<Cell> out;
        const game::Json* f = record_field(field);
        if (!f || !f->is_string()) return out;
        auto v = engine::parse_text(f->get<std::string>());
        if (!v || !v.value().is_array()) return out;
        for (const Value& e : v.value().array()) {
            Cell c;
            if (game::value_to_cell(e, &c)) out.push_back(c);
        }
        return out;
    }
    // Bumps the switch standing to the right of the player.
    void bump_right() { ASSERT_TRUE(go("ui_right")); }
    // Walks from the start to (1, 1), where the three switches are revealed.
    void walk_to_switches() {
        ASSERT_TRUE(go("ui_right"));
        ASSERT_EQ(player_cell(), (Cell{1, 1}));
    }
};

bool any_of(const std::vector<int>& codes, std::initializer_list<int> bad) {
    for (int c : codes)
        for (int b : bad)
            if (c == b) return true;
    return false;
}

TEST_F(ColourSwitchTest, TheLevelStartAppliesOnlyTheSwitchesWithMapIdOne) {
    start_run(kMap);
    // switch_a (red, map_id 1) sank blue and raised red over the whole layer,
    // unrevealed cells too; switch_b (blue, map_id 0) was not applied.
    EXPECT_EQ(teshu().get_cell({3, 0}), 4);  // blue raised -> sunk
    EXPECT_EQ(teshu().get_cell({4, 2}), 2);  // red sunk -> raised
    EXPECT_EQ(teshu().get_cell({3, 2}), 4);
    EXPECT_EQ(teshu().get_cell({5, 0}), 10);  // the other pair is left alone
    EXPECT_EQ(teshu().get_cell({6, 0}), 12);
    // hidden until revealed, no icon at start-up
    EXPECT_FALSE(a()->visible());
    EXPECT_NE(mini().get_cell({2, 1}), 22);
    EXPECT_EQ(a()->texture(), "sprite/screens/senlin/jiguan/tow_red.png");
    EXPECT_EQ(b()->texture(), "sprite/screens/senlin/jiguan/tow_blue.png");
}

TEST_F(ColourSwitchTest, ABumpFlipsTheColourRecordsItAndRewritesTheWholeLevel) {
    start_run(kMap);
    walk_to_switches();
    // revealed: shown with its icon, its colour recorded at once
    EXPECT_TRUE(a()->visible());
    EXPECT_EQ(mini().get_cell({2, 1}), 22);
    EXPECT_EQ(mini().get_cell({2, 2}), 21);
    EXPECT_EQ(stored("1"), 0);
    EXPECT_EQ(stored("2"), 1);
    // the two-colour switch shows itself but sets no icon and records nothing
    EXPECT_TRUE(y()->visible());
    EXPECT_NE(mini().get_cell({2, 0}), 23);
    EXPECT_EQ(stored("3"), -1);
    const int yellow_green_before = teshu().get_cell({5, 0}) * 100 + teshu().get_cell({6, 0});

    const int facing = player()->fangxiang;
    press("ui_right");
    tree().advance_frames(1);
    release("ui_right");
    EXPECT_EQ(player()->state, Player::MOVIE);  // locked until the switch timer ends
    EXPECT_EQ(player_cell(), (Cell{1, 1}));
    ASSERT_TRUE(run_until([&] { return player()->state == Player::DAIJI; }));
    EXPECT_EQ(player()->fangxiang, facing);  // a bump does not turn the player

    EXPECT_EQ(a()->red_blue(), 1);
    EXPECT_EQ(stored("1"), 1);
    EXPECT_EQ(a()->texture(), "sprite/screens/senlin/jiguan/tow_blue.png");
    EXPECT_EQ(mini().get_cell({2, 1}), 21);
    // blue raised everywhere, red sunk everywhere, built or not
    EXPECT_FALSE(any_of(teshu_codes(), {2, 3, 4, 5}));
    EXPECT_EQ(teshu().get_cell({4, 2}), 6);
    EXPECT_EQ(teshu().get_cell({5, 0}) * 100 + teshu().get_cell({6, 0}), yellow_green_before);
    EXPECT_FALSE(any_of(
        [&] {
            std::vector<int> v;
            for (const Cell& c : level()->minimap_teshu->get_used_cells())
                v.push_back(level()->minimap_teshu->get_cell(c));
            return v;
        }(),
        {0, 3}));
    // built pieces: blue raised, red sunk, yellow and green untouched
    int raised = 0;
    for (engine::Node* n : tree().get_nodes_in_group("dikuai_redblue")) {
        const int code = static_cast<int>(n->get_property("red_blue")->as_int());
        auto* anim = dynamic_cast<engine::AnimationPlayer*>(n->get_node("animation"));
        ASSERT_NE(anim, nullptr);
        if (code == 1) {
            EXPECT_EQ(anim->current_animation(), "chuxian");
            ++raised;
        } else if (code == 0) {
            EXPECT_EQ(anim->current_animation(), "xiaoshi");
        } else {
            EXPECT_NE(anim->current_animation(), "chuxian");
            EXPECT_NE(anim->current_animation(), "xiaoshi");
        }
    }
    EXPECT_GT(raised, 0);
    // the other switch keeps its own code and picture
    EXPECT_EQ(b()->red_blue(), 1);
    EXPECT_EQ(b()->texture(), "sprite/screens/senlin/jiguan/tow_blue.png");

    ASSERT_TRUE(go("ui_up"));
    ASSERT_EQ(player_cell(), (Cell{1, 0}));
    ASSERT_TRUE(go("ui_right"));  // bumps switch_y: yellow -> green
    EXPECT_EQ(y()->red_blue(), 1);
    EXPECT_EQ(stored("3"), 1);
    EXPECT_EQ(mini().get_cell({2, 0}), 24);
    // green raised, yellow sunk (hidden or revealed code of each)
    EXPECT_EQ(teshu().get_cell({6, 0}) & ~1, 8);
    EXPECT_EQ(teshu().get_cell({5, 0}) & ~1, 14);
}

TEST_F(ColourSwitchTest, OnlyTheRaisedColourCarriesThePlayer) {
    // (3, 0) and (4, 0) are colour cells over empty main cells: blue and red.
    start_run(kMap, Cell{3, 1});
    ASSERT_TRUE(go("ui_up"));  // blue is sunk: no step
    EXPECT_EQ(player_cell(), (Cell{3, 1}));
    ASSERT_TRUE(go("ui_right"));
    ASSERT_TRUE(go("ui_up"));  // red is raised
    EXPECT_EQ(player_cell(), (Cell{4, 0}));
    ASSERT_TRUE(go("ui_down"));
    ASSERT_TRUE(go("ui_left"));
    ASSERT_EQ(player_cell(), (Cell{3, 1}));

    ASSERT_TRUE(go("ui_left"));  // bumps switch_a: red -> blue
    ASSERT_EQ(a()->red_blue(), 1);
    EXPECT_EQ(player_cell(), (Cell{3, 1}));
    ASSERT_TRUE(go("ui_up"));  // blue now carries it
    EXPECT_EQ(player_cell(), (Cell{3, 0}));
    EXPECT_EQ(player()->state, Player::DAIJI);
    ASSERT_TRUE(go("ui_right"));  // and red is gone
    EXPECT_EQ(player_cell(), (Cell{3, 0}));
}

TEST_F(ColourSwitchTest, ReEntryAndContinueRestoreEachSwitchsStoredColour) {
    start_run(kMap);
    walk_to_switches();
    bump_right();  // switch_a: red -> blue
    ASSERT_TRUE(go("ui_down"));
    ASSERT_EQ(player_cell(), (Cell{1, 2}));
    bump_right();  // switch_b: blue -> red
    ASSERT_EQ(stored("2"), 0);

    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        // both shown again, icons of their stored colours
        EXPECT_TRUE(a()->visible());
        EXPECT_TRUE(b()->visible());
        EXPECT_EQ(a()->red_blue(), 1);
        EXPECT_EQ(b()->red_blue(), 0);
        EXPECT_EQ(mini().get_cell({2, 1}), 21);
        EXPECT_EQ(mini().get_cell({2, 2}), 22);
        // switch_a (map_id 1) brought the scene's layer to blue at the start;
        // switch_b (map_id 0) keeps the picture of its scene colour and does not
        // touch the layer until bumped
        EXPECT_EQ(a()->texture(), "sprite/screens/senlin/jiguan/tow_blue.png");
        EXPECT_EQ(b()->texture(), "sprite/screens/senlin/jiguan/tow_blue.png");
        EXPECT_EQ(teshu().get_cell({3, 0}), 0);
        EXPECT_EQ(teshu().get_cell({4, 2}), 6);
        EXPECT_EQ(teshu().get_cell({4, 0}), 6);
        // the two-colour switch was never bumped: nothing stored, hidden again
        EXPECT_FALSE(y()->visible());
        EXPECT_EQ(y()->red_blue(), 0);
    };
    // far from the switches: the first reveal around the player copies the
    // reference layer over the minimap cells it builds
    enter(kMap, Cell{6, 1});
    check("re-entry");
    save_and_continue(kMap, Cell{6, 1});
    check("continue");
}

// What the player built and switched stands as it was left when the level is
// entered again: the restored pieces neither rise nor sink in front of them.
TEST_F(ColourSwitchTest, RestoredColourFloorsStandAtOnceOnReEntry) {
    start_run(kMap);
    walk_to_switches();
    bump_right();  // switch_a (map_id 1): red -> blue
    tree().advance_seconds(1.0);
    level()->save_dikuai();  // as the teleport point leaving the level does
    std::vector<Cell> kept;
    for (const char* field : {"dikuai_red", "dikuai_blue"})
        for (const Cell& c : cells_of_text_field(field)) kept.push_back(c);
    ASSERT_FALSE(kept.empty());

    enter(kMap, Cell{6, 1}, 2.0 / 60);
    int raised = 0;
    for (engine::Node* n : tree().get_nodes_in_group(game::Ground_Redblue::group)) {
        auto* piece = dynamic_cast<game::Ground_Redblue*>(n);
        ASSERT_NE(piece, nullptr);
        const Cell at = level()->tilemap_teshu->world_to_map(piece->end_position);
        if (std::find(kept.begin(), kept.end(), at) == kept.end()) continue;  // newly seen
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        EXPECT_FALSE(piece->animation->is_playing());
        EXPECT_FALSE(piece->rise_tween() && piece->rise_tween()->is_running());
        if (piece->visible()) {
            ++raised;
            EXPECT_EQ(piece->position, piece->end_position);
            EXPECT_EQ(piece->red_blue(), 1) << "blue is the raised colour";
        } else {
            EXPECT_EQ(piece->red_blue(), 0) << "red is the sunk colour";
        }
    }
    EXPECT_GT(raised, 0);
}

TEST_F(ColourSwitchTest, ARevealedButNeverBumpedSwitchComesBackInItsRevealedColour) {
    start_run(kMap);
    walk_to_switches();
    enter(kMap, Cell{6, 1});
    EXPECT_TRUE(b()->visible());
    EXPECT_EQ(b()->red_blue(), 1);
    EXPECT_EQ(mini().get_cell({2, 2}), 21);
    EXPECT_EQ(stored("2"), 1);
}

TEST_F(ColourSwitchTest, UnknownColourCodesAreNamedAndNeverApplied) {
    std::vector<std::string> lines;
    auto old = engine::set_log_sink(
        [&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    start_run(kMap);
    // a record whose code the kind does not know: the switch keeps its own
    (*game::find_level_record(tree(), 960))["jiguan_redblue"]["1"] = 7;
    (*game::find_level_record(tree(), 960))["jiguan_redblue"]["3"] = 10;
    lines.clear();
    enter(kMap);
    engine::set_log_sink(old);
    EXPECT_EQ(a()->red_blue(), 0);
    EXPECT_EQ(y()->red_blue(), 0);
    EXPECT_EQ(teshu().get_cell({3, 0}), 4);  // still red, as the switch has it
    int named = 0;
    for (const auto& l : lines)
        named +=
            l.find("Guanqia_960") != std::string::npos && l.find("red_blue") != std::string::npos &&
            (l.find("switch_a") != std::string::npos || l.find("switch_y") != std::string::npos);
    EXPECT_EQ(named, 2);

    // a configured code the kind does not know: named, the first colour is used
    struct Case {
        std::unique_ptr<game::colour_switch> node;
        int configured;
        std::string picture;
    };
    Case cases[] = {
        {std::make_unique<Jiguan_redblue>(), 5, "sprite/screens/senlin/jiguan/tow_red.png"},
        {std::make_unique<Jiguan_yellowgreen>(), 10, "sprite/screens/senlin/jiguan/tow_yellow.png"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.node->kind());
        lines.clear();
        old = engine::set_log_sink(
            [&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
        c.node->set_property("red_blue", Value(c.configured));
        auto* n =
            static_cast<game::colour_switch*>(level()->jiguan_sort->add_child(std::move(c.node)));
        engine::set_log_sink(old);
        EXPECT_EQ(n->red_blue(), 0);
        EXPECT_EQ(n->texture(), c.picture);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("property \"red_blue\" " + std::to_string(c.configured)),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace switches_test
