// The dialogue box: groups of typed-out lines, presses, portraits, closings that
// raise the owner's counter, the menus a line can end in, and a story gate
// refusing the player with the real box.
#include <gtest/gtest.h>

#include "dialogue_fixture.h"
#include "game/objects/gates/jinzhi_juqing.h"
#include "gates_fixture.h"

namespace dialogue_test {
namespace {

// Takes the place of whichever menu scene a case expects; because id is a bound property, the test
// can read back the number the menu was given.
class MenuStandIn : public engine::Node2D {
public:
    MenuStandIn() : Node2D("menu") {}
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("id", &id);
    }
    int id = 0;
};

TEST_F(DialogueTest, AGroupOfThreeLinesShowsEachAndClosesOnThePressAfterTheLast) {
    start_dialogue();
    // With auto_queue the box frees itself after closing, and box() then returns null because the
    // fixture holds it through a NodeRef.
    open_box(1, [](engine::Node& b) { b.set_property("auto_queue", Value(true)); });
    ASSERT_TRUE(line_shown());
    EXPECT_EQ(line(), "第一句");
    EXPECT_EQ(box()->Text_Name->text, "一太");
    EXPECT_EQ(box()->dialog_group2_count, 3);
    EXPECT_TRUE(box()->icon_next->visible());
    EXPECT_TRUE(box()->btn_duihua->has_focus()) << "confirm reaches the box";

    confirm();
    ASSERT_TRUE(line_shown());
    EXPECT_EQ(line(), "这本[color=#ffd700]猎人手册[/color]送给你");
    // The count covers 2 characters before the tag, 4 inside it and 3 after it: 2 + 4 + 3 = 9.
    EXPECT_EQ(box()->Text_Dialog->total_character_count(), 9) << "markup is not text";
    confirm();
    ASSERT_TRUE(line_shown());
    EXPECT_EQ(line(), "第三句");
    EXPECT_FALSE(box()->name_plate->visible()) << "no speaker, no name plate";
    EXPECT_EQ(owner_->jindu, 0);
    // clicks_ rises when the fixture's factory makes a dialog_next node, so it counts the presses
    // that moved the conversation on, the closing one included.
    EXPECT_EQ(clicks_, 2);

    confirm();
    ASSERT_TRUE(run_until([&] { return box() == nullptr; }));
    EXPECT_EQ(owner_->jindu, 1) << "one closing for the group";
    EXPECT_EQ(clicks_, 3);
}

TEST_F(DialogueTest, APressWhileTypingShowsTheLineWholeSilentlyAndTheNextPressWaits) {
    start_dialogue();
    open_box(6);
    ASSERT_TRUE(run_until([&] { return box()->typing(); }));
    // Three frames are about 0.05 s at sixty frames a second. At 0.03 s a character that shows one
    // or two of the ten, so the press lands well inside the typing.
    tree().advance_frames(3);
    ASSERT_TRUE(box()->typing());
    ASSERT_LT(box()->Text_Dialog->visible_characters, 10);

    confirm();
    EXPECT_FALSE(box()->typing());
    EXPECT_EQ(box()->Text_Dialog->visible_characters, -1) << "the whole line";
    EXPECT_TRUE(box()->icon_next->visible());
    EXPECT_EQ(clicks_, 0) << "completing a line makes no sound";

    confirm();  // within the guard: ignored
    EXPECT_EQ(box()->dialog_id, 6);
    EXPECT_EQ(owner_->jindu, 0);

    // The wait lets the guard run out. The press before it came only two frames after the one that
    // completed the line, since confirm() takes one frame to press and one to release.
    tree().advance_seconds(UI_duihua::guard_s);
    confirm();
    // dialog_id steps on even after the last line of a group: row 6 is a group of one, so it now
    // points at row 7 while the box closes.
    EXPECT_EQ(box()->dialog_id, 7);
    EXPECT_EQ(clicks_, 1);
    ASSERT_TRUE(run_until([&] { return owner_->jindu == 1; }));
}

TEST_F(DialogueTest, TypingTakesItsSpeedTimesTheCharactersOfTheLine) {
    start_dialogue();
    open_box(6);
    ASSERT_TRUE(run_until([&] { return box()->typing(); }));
    // 0.24 s is enough for 8 characters (0.24 / 0.03); the check below asks for 7, which leaves
    // one for frame rounding.
    tree().advance_seconds(0.24);  // ten characters at 0.03 s
    EXPECT_TRUE(box()->typing());
    EXPECT_GE(box()->Text_Dialog->visible_characters, 7);
    // The total is now 0.32 s, just past the 0.30 s that the whole line needs.
    tree().advance_seconds(0.08);
    EXPECT_FALSE(box()->typing());
    EXPECT_EQ(box()->Text_Dialog->visible_characters, -1);
    EXPECT_TRUE(box()->caozuo);
}

// Without auto_queue the box stays, emptied; a group of no lines and a box
// reopened after its last group close at once and raise the counter each time.
TEST_F(DialogueTest, EmptyGroupsAndFinishedConversationsCloseAtOnce) {
    start_dialogue();
    open_box(7);
    // No confirm comes before this wait: row 7 has a group3_count of 0, so the box closes without
    // a press and still counts the group as done.
    ASSERT_TRUE(run_until([&] { return owner_->jindu == 1; }));
    EXPECT_EQ(box()->dialog_group, 1);
    EXPECT_EQ(line(), "");
    EXPECT_FALSE(box()->caozuo);

    // box() refers to the new box from here on. The first one stays under the same owner, so the
    // counter goes on from 1 instead of starting again.
    open_box(6);
    ASSERT_TRUE(line_shown());
    confirm();
    ASSERT_TRUE(run_until([&] { return owner_->jindu == 2; }));
    EXPECT_NE(box(), nullptr) << "without auto_queue the box stays";
    EXPECT_FALSE(box()->duihua_root->visible());
    EXPECT_EQ(line(), "");
    EXPECT_EQ(box()->Text_Name->text, "");
    EXPECT_FALSE(box()->icon_banshen->visible());
    EXPECT_FALSE(box()->icon_banshen2->visible());

    box()->animtionplayer->play("duihua");  // its one group is done
    // Waiting for the closing animation to be running puts the next press in the middle of the
    // close, the only moment at which it could raise the counter twice.
    ASSERT_TRUE(run_until([&] { return box()->animtionplayer->is_playing("xiaoshi"); }));
    confirm();  // a press while it closes must not close it twice
    ASSERT_TRUE(run_until([&] { return owner_->jindu == 3; }));
    EXPECT_EQ(line(), "") << "no line was shown";
    // Half a second gives a second closing time to show itself before the counter is checked
    // again.
    tree().advance_seconds(0.5);
    EXPECT_EQ(owner_->jindu, 3);
}

// A placed box with two groups: the owner plays "duihua" for each group, here
// at once from its step, and the second group goes on where the first ended.
TEST_F(DialogueTest, APlacedBoxShowsOneGroupPerOpeningAndGoesOnWhereItStopped) {
    start_dialogue();
    open_box(
        4, [](engine::Node& b) { b.set_property("maxdialog_group", Value(2)); }, false);
    tree().advance_seconds(1.0);
    EXPECT_FALSE(box()->duihua_root->visible()) << "a placed box waits for its owner";
    // This runs inside the setter of jindu, so the second opening begins while the first closing
    // is still being reported. The test for 1 keeps the second closing from opening the box a
    // third time.
    owner_->on_jindu = [&](int j) {
        if (j == 1) box()->animtionplayer->play("duihua");
    };
    box()->animtionplayer->play("duihua");
    for (const char* text : {"第四句", "第五句"}) {
        ASSERT_TRUE(line_shown());
        EXPECT_EQ(line(), text);
        confirm();
    }
    ASSERT_TRUE(run_until([&] { return owner_->jindu == 1; }));
    ASSERT_TRUE(line_shown()) << "the second opening followed the first closing";
    EXPECT_EQ(line(), "一二三四五六七八九十");
    // The first group used rows 4 and 5, so the second starts at row 6.
    EXPECT_EQ(box()->old_dialog_id, 6);
    confirm();
    ASSERT_TRUE(run_until([&] { return owner_->jindu == 2; }));
}

// A cutscene written as a coroutine waits for each group with open_dialogue.
TEST_F(DialogueTest, AScriptAwaitsEachGroupItOpens) {
    start_dialogue();
    open_box(
        4, [](engine::Node& b) { b.set_property("maxdialog_group", Value(2)); }, false);
    std::vector<std::string> steps;
    // The lambda captures nothing and takes pointers as parameters. Parameters are copied into the
    // coroutine's frame, while captures would live in the temporary closure, which is gone by the
    // time the script resumes.
    owner_->tasks.start(
        [](UI_duihua* b, std::vector<std::string>* out) -> engine::Task<void> {
            co_await game::open_dialogue(*b);
            out->push_back("first group read");
            co_await game::open_dialogue(*b);
            out->push_back("second group read");
        }(box(), &steps),
        "script");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(line_shown());
        // Rows 4 and 5 form the first group, so nothing is recorded while they show; by row 6 the
        // first await has returned and one step is there.
        EXPECT_EQ(steps.size(), i < 2 ? 0u : 1u);
        confirm();
    }
    ASSERT_TRUE(run_until([&] { return steps.size() == 2; }));
    EXPECT_EQ(owner_->jindu, 2) << "the counter rises as well";
}

TEST_F(DialogueTest, PortraitsFollowTheLineAndTheSuitWornWhenItShows) {
    start_dialogue();
    ps().set_now_suit(1);
    open_box(1);
    ASSERT_TRUE(line_shown());
    // The row's weizhi picks the portrait: 1 shows icon_banshen with the picture of the suit worn,
    // 2 shows icon_banshen2 with the row's own picture, and 0 hides both.
    EXPECT_TRUE(box()->icon_banshen->visible());
    EXPECT_FALSE(box()->icon_banshen2->visible());
    EXPECT_EQ(box()->icon_banshen->texture, js().suit_data.get_text(1, "banshenxiang"));
    confirm();
    ASSERT_TRUE(line_shown());
    EXPECT_FALSE(box()->icon_banshen->visible());
    EXPECT_TRUE(box()->icon_banshen2->visible());
    EXPECT_EQ(box()->icon_banshen2->texture, "sprite/ui/banshenxiang/tumei.png");
    confirm();
    ASSERT_TRUE(line_shown());
    EXPECT_FALSE(box()->icon_banshen->visible());
    EXPECT_FALSE(box()->icon_banshen2->visible());

    // another conversation after a change of suit; rule 5 leaves line 1's picture
    ps().set_now_suit(2);
    open_box(1);
    ASSERT_TRUE(line_shown());
    EXPECT_EQ(box()->icon_banshen->texture, js().suit_data.get_text(2, "banshenxiang"));
    // These three members move the box to the group at row 4 by hand; they must agree, as the
    // group's start and length are kept apart from the current row.
    box()->dialog_id = 4;
    box()->old_dialog_id = 4;
    box()->dialog_group2_count = 2;
    box()->animtionplayer->play("duihua");
    // The wait is on the text because line_shown() would return at once: the box still shows row 1
    // whole and takes presses.
    ASSERT_TRUE(run_until([&] { return line() == "第四句"; }));
    EXPECT_TRUE(box()->icon_banshen->visible());
}

// A line that ends in a menu: the menu comes up at the first finished line and
// the box takes no more presses and never closes; a missing menu scene leaves
// a plain line, logged, so the conversation still ends.
TEST_F(DialogueTest, ALineEndsInTheChoicePopUpOrTheFunctionMenuWhenAsked) {
    struct Case {
        const char* what;
        const char* member;
        const char* scene;  // registered as a stand-in; null: missing
        bool under_owner;
    };
    const Case cases[] = {
        {"choice pop-up", "choose_xuanxiang", UI_duihua::choose_scene, true},
        {"function menu", "dialog_xuanxiang", UI_duihua::xx_scene, false},
        {"missing function menu", "dialog_xuanxiang", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state_test::LogCapture log;
        start_dialogue();
        std::vector<MenuStandIn*> menus;
        for (const char* path : {UI_duihua::choose_scene, UI_duihua::xx_scene}) {
            if (!c.scene || std::string(path) != c.scene) {
                // A factory that returns null plays the missing scene. Both paths are registered
                // on each pass, so a box that opened the wrong menu would add nothing to menus.
                tree().registry().register_scene(path, [] { return nullptr; });
                continue;
            }
            tree().registry().register_scene(path, [&menus] {
                auto m = std::make_unique<MenuStandIn>();
                // The raw pointer is noted before ownership leaves with the return, so it is good
                // only while the menu is alive.
                menus.push_back(m.get());
                return m;
            });
        }
        open_box(1, [&](engine::Node& b) {
            // choose_xuanxiang is itself the id handed to the menu, here 3, while dialog_xuanxiang
            // is only a switch and its id comes from xuanxiang_btn. Setting that to 4 in each case
            // shows which source was used.
            b.set_property(c.member,
                           std::string(c.member) == "choose_xuanxiang" ? Value(3) : Value(true));
            b.set_property("xuanxiang_btn", Value(4));
        });
        if (!c.scene) {
            ASSERT_TRUE(line_shown());
            EXPECT_TRUE(log.has("UI_duihua_xx is missing"));
            EXPECT_TRUE(box()->icon_next->visible());
            continue;
        }
        ASSERT_TRUE(run_until([&] { return !menus.empty(); }));
        auto* menu = menus[0];
        EXPECT_EQ(menu->id, c.under_owner ? 3 : 4);
        EXPECT_EQ(menu->parent(), c.under_owner ? static_cast<engine::Node*>(owner_) : box());
        EXPECT_EQ(line(), "第一句") << "the rest of the group is not shown";
        EXPECT_FALSE(box()->caozuo);
        EXPECT_FALSE(box()->icon_next->visible());
        for (int i = 0; i < 3; ++i) confirm();
        // Calling the handler directly goes around focus, so the box itself has to refuse the
        // press.
        box()->_on_Button_pressed();
        tree().advance_seconds(1.0);
        EXPECT_EQ(box()->dialog_id, 1);
        EXPECT_EQ(owner_->jindu, 0) << "the box never closes";
    }
}

TEST_F(DialogueTest, APointerPressAnywhereAdvancesAsConfirmDoes) {
    start_dialogue();
    open_box(1);
    ASSERT_TRUE(line_shown());
    // The two clicks land far apart on the screen, and each moves on by one row.
    click({640, 300});
    ASSERT_TRUE(line_shown());
    EXPECT_EQ(box()->dialog_id, 2);
    click({1200, 680});
    ASSERT_TRUE(line_shown());
    EXPECT_EQ(box()->dialog_id, 3);
}

TEST_F(DialogueTest, AnOwnerWithoutACounterIsNamedInTheLog) {
    state_test::LogCapture log;
    start_dialogue();
    // A plain Node2D binds no jindu, unlike TestOwner. The box is built by hand because open_box()
    // would put it under owner_.
    auto* plain = tree().current_scene()->add_child(std::make_unique<engine::Node2D>("save_point"));
    auto box = tree().registry().instance(UI_duihua::scene_path);
    // Row 7 has no lines, so the box reaches its closing, where the counter is needed, without a
    // press.
    box->set_property("dialog_id", Value(7));
    box->set_property("auto_play", Value(true));
    box->set_property("auto_queue", Value(true));
    engine::NodeRef<engine::Node> ref(plain->add_child(std::move(box)));
    ASSERT_TRUE(run_until([&] { return !ref; }));
    EXPECT_TRUE(log.has("owner \"save_point\" has no integer member \"jindu\""));
}

}  // namespace
}  // namespace dialogue_test

namespace gates_test {
namespace {

// gates_lanes.tmj: the gate on (3, 1) wants progress 5 and says dialogue 101.
class GateWithRealDialogueTest : public GatesTest {};

TEST_F(GateWithRealDialogueTest, TheGatesDialogueIsReadToTheEndThenThePlayerIsPushedBack) {
    with_dialogue_ = false;
    start_run("gates_lanes.tmj", {}, [this] { game::register_dialogue(tree_->registry()); });
    // Progress 0 is below the 5 the gate wants, so it refuses the player and opens its dialogue.
    ps().main_jindu = 0;
    ASSERT_TRUE(go("ui_right"));
    ASSERT_TRUE(go_until_stopped("ui_right"));
    auto* gate = object<game::jinzhi_juqing>("gate");
    ASSERT_NE(gate, nullptr);
    auto* box = dynamic_cast<game::UI_duihua*>(gate->find_child("UI_duihua", false));
    ASSERT_NE(box, nullptr);
    // The length comes from the game's own table, so the test follows edits to the conversation;
    // the assert below keeps an empty group from skipping the loop unnoticed.
    const int lines = static_cast<int>(js().dialog_group_data.get_int(101, "group3_count"));
    ASSERT_GT(lines, 0);
    for (int i = 0; i < lines; ++i) {
        // box is a raw pointer here and is read only while a line is still due; after the last tap
        // the box frees itself, so later checks look it up through the gate.
        ASSERT_TRUE(run_until([&] { return box->caozuo && !box->typing(); }));
        EXPECT_EQ(player()->state, Player::MOVIE);
        tap("ui_queren");
        tree().advance_frames(2);
    }
    ASSERT_TRUE(run_until([&] { return idle(); }));
    // The gate stands on (3, 1), so the player ends one cell short of it.
    EXPECT_EQ(player_cell(), (Cell{2, 1}));
    EXPECT_EQ(gate->find_child("UI_duihua", false), nullptr) << "auto_queue freed the box";
    EXPECT_TRUE(player()->ctl_move_anjian->visible());
}

}  // namespace
}  // namespace gates_test
