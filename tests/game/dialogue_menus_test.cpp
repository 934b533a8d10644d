// The function menu and the choice pop-up at the end of a dialogue line, in a
// running level with the HUD: what each id offers, what each choice opens or
// gives back, one choice only, nothing during the opening, cancel as leave.
#include <gtest/gtest.h>

#include <map>

#include "engine/render/screen_environment.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "game/level/main_ui.h"
#include "game/level/main_ui_buttons.h"
#include "game/menus/dialogue/UI_duihua.h"
#include "game/menus/dialogue/UI_duihua_xuanxiang.h"
#include "game/menus/dialogue/UI_duihua_xx.h"
#include "game/menus/dialogue/register_dialogue.h"
#include "game/state/dialog_next.h"
#include "gates_fixture.h"
#include "state_fixture.h"

namespace gates_test {
namespace {

using game::UI_duihua;
using game::UI_duihua_xuanxiang;
using game::UI_duihua_xx;

// A screen a choice opens: remembers where it was added and what was set.
class ScreenStandIn : public engine::Node2D {
public:
    ScreenStandIn() : Node2D("screen") {}
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("yindao", &yindao);
    }
    bool yindao = false;
};

// A conversation scene as the NPC's is: a counter, a box, and what the box adds.
class Conversation : public engine::Node2D {
public:
    Conversation() : Node2D("stroy_duihua") {}
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("jindu", &jindu);
    }
    int jindu = 0;
};

// start() builds a fresh level, open_function_menu() or open_choice() raises a box and waits for
// its menu, and the tests then read box_, screens_ and clicks_ to see what a choice did. A test
// may call start() several times, once for each case.
class DialogueMenuTest : public GatesTest {
protected:
    // start() puts a small fixture map behind this path, so a change to that level has something
    // to load and the test can wait for the path to become current.
    static constexpr const char* kLuocha = "scenes/guanqia/Guanqia_501";

    // A level with the HUD and stand-ins for the screens; `missing` are left out.
    void start(std::vector<std::string> missing = {}) {
        with_dialogue_ = false;
        // Tests call start() in loops. The pointers kept here belong to the level before, and a
        // count carried over would spoil checks such as screens_.size() == 1.
        screens_.clear();
        clicks_ = 0;
        start_run("gates_lanes.tmj", {}, [this, missing] {
            game::register_dialogue(tree_->registry());
            game::install_main_ui(*tree_);
            tree_->registry().register_scene(kLuocha, [this] {
                return loader_->load(tree_->registry(), "tests/fixtures/maps/gates/gates_orb.tmj");
            });
            // A real dialog_next is still handed out; the factory only counts how many are made,
            // which is how the tests hear the click.
            tree_->registry().register_scene(game::dialog_next::scene_path, [this] {
                ++clicks_;
                return std::make_unique<game::dialog_next>();
            });
            for (const char* path : {UI_duihua_xx::archive_shop_scene,
                                     UI_duihua_xx::save_game_scene, UI_duihua_xx::cangbaotu_scene,
                                     game::ui_chuansong_scene, game::ui_zhuanchang_scene}) {
                const std::string p = path;
                // A path named in `missing` gets no factory, so the menu meets a scene that cannot
                // be made. start({save_game_scene}) registers the other four.
                if (std::find(missing.begin(), missing.end(), p) != missing.end()) continue;
                // The path is captured by value because the factory runs long after this loop has
                // ended.
                tree_->registry().register_scene(p, [this, p] {
                    auto s = std::make_unique<ScreenStandIn>();
                    // The caller gets the ownership and the map keeps a plain pointer to the
                    // latest instance. count(path) is therefore 0 or 1 and tells whether the
                    // screen was made since start().
                    screens_[p] = s.get();
                    return s;
                });
            }
        });
    }
    // As the save point and the function NPCs open it: the player locked, the
    // HUD out, a box with its function menu under a plain owner.
    UI_duihua_xx* open_function_menu(int id) {
        // The lock that a choice has to undo or pass on. The later checks of given_back() and
        // caozuo prove something only because the held player, caozuo and the HUD start out the
        // other way round.
        player()->hold_still();
        ps().caozuo = false;
        game::hud_out(tree(), true);
        auto box = tree().registry().instance(UI_duihua::scene_path);
        // The properties are set before the box enters the tree, so it finds them there from its
        // first frame. `id` goes in as xuanxiang_btn and picks the function menu; with auto_play
        // the helper needs no key press to reach the end of the line.
        box->set_property("dialog_id", Value(8004));
        box->set_property("dialog_xuanxiang", Value(true));
        box->set_property("xuanxiang_btn", Value(id));
        box->set_property("auto_play", Value(true));
        box->set_property("layer", Value(102));
        // The name lets the leave test find this node afterwards and see that it is still there
        // with no children.
        auto* owner = level()->jiguan_sort->add_child(std::make_unique<engine::Node2D>("owner"));
        box_ = static_cast<UI_duihua*>(owner->add_child(std::move(box)));
        UI_duihua_xx* menu = nullptr;
        // The menu turns up some frames later as a direct child of the box, so it is polled for.
        // If it never comes the result is null, which is why callers assert on it first.
        run_until([&] {
            menu = box_ ? dynamic_cast<UI_duihua_xx*>(box_->find_child("UI_duihua_xx", false))
                        : nullptr;
            return menu != nullptr;
        });
        return menu;
    }
    // Unlike open_function_menu(), this leaves caozuo to the caller. The pointer in owner_out
    // dangles once the conversation has ended, so a test that looks at it later takes a NodeRef
    // while it is still alive.
    UI_duihua_xuanxiang* open_choice(int id, Conversation** owner_out) {
        player()->hold_still();
        game::hud_out(tree(), true);
        auto* owner = static_cast<Conversation*>(
            tree().current_scene()->add_child(std::make_unique<Conversation>()));
        auto box = tree().registry().instance(UI_duihua::scene_path);
        box->set_property("dialog_id", Value(8004));
        box->set_property("choose_xuanxiang", Value(id));
        box->set_property("auto_play", Value(true));
        owner->add_child(std::move(box));
        *owner_out = owner;
        UI_duihua_xuanxiang* menu = nullptr;
        run_until([&] {
            // The pop-up is looked for beside the box, among the children of the conversation,
            // whereas the function menu is a child of the box itself.
            menu =
                dynamic_cast<UI_duihua_xuanxiang*>(owner->find_child("UI_duihua_xuanxiang", false));
            return menu != nullptr;
        });
        return menu;
    }
    // Past the opening animation.
    void opened() { tree().advance_seconds(0.3); }
    // Presses whatever has the focus, so the result depends on where the menu put it. The two
    // extra frames leave time for the choice to act and for the freed nodes to go.
    void confirm() {
        tap("ui_queren");
        tree().advance_frames(2);
    }
    // A left click (or a touch) on a control of a screen layer.
    void click(engine::Control& c) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::PointerButton;
        e.button = 1;
        e.pressed = true;
        // The middle of the control: at (100, 40) with a size of (60, 20) the event lands on (130,
        // 50).
        e.position = c.global_position() + c.size * 0.5;
        tree().input().push_event(e);
        // Press and release go through in separate frames, so the button sees a whole click.
        tree().advance_frames(1);
        e.pressed = false;
        tree().input().push_event(e);
        tree().advance_frames(1);
    }
    // Both halves are needed: the player idle again and the direction controls back on screen.
    // caozuo is left out because the choice pop-up gives control back without touching it, so
    // tests check it separately.
    bool given_back() {
        return player()->state == Player::DAIJI && player()->ctl_move_anjian->visible();
    }

    // A NodeRef turns false when its node is freed, so a test can ask after the box once it is
    // gone.
    engine::NodeRef<UI_duihua> box_;
    std::map<std::string, ScreenStandIn*> screens_;
    int clicks_ = 0;
};

TEST_F(DialogueMenuTest, TheFunctionMenuOffersWhatItsIdCallsFor) {
    struct Case {
        int id;
        int luocha;
        bool panel, tongyong, shop, save;
        const char* label;
        const char* focused;
    };
    // The two rows for id 4 differ only in screen_luocha_id: with 0 the btn_tongyong option is
    // hidden and the focus starts on btn_save, with 2 it is shown and takes the focus. Id 9 has no
    // options, so only btn_likai is left to hold it.
    const Case cases[] = {
        {1, 0, true, true, false, false, "触碰罗刹果", "btn_tongyong"},
        {2, 0, true, false, true, false, "", "btn_shop"},
        {3, 0, true, true, false, false, "开启时光回溯", "btn_tongyong"},
        {4, 0, true, false, false, true, "区域间传送", "btn_save"},
        {4, 2, true, true, false, true, "区域间传送", "btn_tongyong"},
        {9, 0, false, false, false, false, "", "btn_likai"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " luocha " + std::to_string(c.luocha));
        start();
        ps().screen_luocha_id = c.luocha;
        UI_duihua_xx* menu = open_function_menu(c.id);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->id, c.id);
        EXPECT_EQ(menu->Xxiang_1->visible(), c.panel);
        EXPECT_EQ(menu->btn_tongyong->is_visible_in_tree(), c.tongyong);
        EXPECT_EQ(menu->btn_shop->is_visible_in_tree(), c.shop);
        EXPECT_EQ(menu->btn_save->is_visible_in_tree(), c.save);
        EXPECT_TRUE(menu->btn_likai->is_visible_in_tree());
        // Rows that hide the button carry an empty label, and its text is not compared for them.
        if (c.tongyong) {
            EXPECT_EQ(menu->btn_tongyong->text, c.label);
        }
        opened();
        auto* focused = menu->find_child(c.focused, true);
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(static_cast<engine::Control*>(focused)->has_focus());
        EXPECT_FALSE(box_->caozuo) << "the box takes no presses under its menu";
    }
}

TEST_F(DialogueMenuTest, KeysMoveTheFocusAlongTheShownOptionsAndNeverOutOfTheMenu) {
    start();
    // A value other than 0 brings out btn_tongyong as well, so the menu has its longest column:
    // btn_tongyong, btn_save, btn_likai.
    ps().screen_luocha_id = 1;
    UI_duihua_xx* menu = open_function_menu(4);
    ASSERT_NE(menu, nullptr);
    opened();
    struct Move {
        const char* action;
        engine::Button* lands_on;
    };
    // Starting from btn_tongyong, up at the top and down at the bottom stay put, and left and
    // right change nothing in the column. The last step goes back up to btn_save, which is what
    // confirm() then picks.
    const Move moves[] = {
        {"ui_up", menu->btn_tongyong}, {"ui_down", menu->btn_save},  {"ui_left", menu->btn_save},
        {"ui_right", menu->btn_save},  {"ui_down", menu->btn_likai}, {"ui_down", menu->btn_likai},
        {"ui_up", menu->btn_save},
    };
    EXPECT_TRUE(menu->btn_tongyong->has_focus());
    for (const auto& m : moves) {
        SCOPED_TRACE(m.action);
        tap(m.action);
        tree().advance_frames(1);
        EXPECT_TRUE(m.lands_on->has_focus());
    }
    EXPECT_EQ(player()->state, Player::MOVIE) << "the arrows did not walk the player";
    confirm();
    EXPECT_EQ(screens_.count(UI_duihua_xx::save_game_scene), 1u);
}

TEST_F(DialogueMenuTest, LeaveGivesControlBackAtOnceWithTheClickButNotDuringTheOpening) {
    start();
    UI_duihua_xx* menu = open_function_menu(9);
    ASSERT_NE(menu, nullptr);
    confirm();  // still opening: nothing
    EXPECT_FALSE(given_back());
    EXPECT_TRUE(box_);
    opened();
    // Taken after the press that had no effect, so the difference of one belongs to the confirming
    // press alone.
    const int before = clicks_;
    confirm();
    EXPECT_TRUE(given_back());
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(clicks_, before + 1);
    EXPECT_FALSE(box_) << "the box went with its menu";
    EXPECT_EQ(level()->jiguan_sort->find_child("owner", false)->child_count(), 0u);
}

TEST_F(DialogueMenuTest, CancelIsLeave) {
    start();
    ASSERT_NE(open_function_menu(4), nullptr);
    opened();
    confirm();  // the save option has the focus, but first...
    ASSERT_TRUE(screens_.count(UI_duihua_xx::save_game_scene));
    // ...a fresh menu, left with cancel
    start();
    ASSERT_NE(open_function_menu(4), nullptr);
    opened();
    tap("ui_cancel");
    tree().advance_frames(2);
    EXPECT_TRUE(given_back());
    EXPECT_FALSE(box_);
    // This holds only because the second start() emptied screens_; the first round did open the
    // save screen.
    EXPECT_FALSE(screens_.count(UI_duihua_xx::save_game_scene));
}

// Each choice opens its screen and leaves the player locked for it; the box
// and the menu are gone, the click plays once, a second press does nothing.
TEST_F(DialogueMenuTest, EachChoiceOpensItsScreenAndLeavesThePlayerToIt) {
    struct Case {
        int id;
        const char* button;
        const char* screen;
        // True when the screen is added under the MainUi singleton, false when it goes into the
        // current scene.
        bool in_hud;
    };
    const Case cases[] = {
        {2, "btn_shop", UI_duihua_xx::archive_shop_scene, false},
        {3, "btn_tongyong", game::ui_zhuanchang_scene, true},
        {4, "btn_tongyong", game::ui_chuansong_scene, false},
        {4, "btn_save", UI_duihua_xx::save_game_scene, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen));
        start();
        // Needed for the id 4 row that presses btn_tongyong, which is hidden at 0.
        ps().screen_luocha_id = 1;
        UI_duihua_xx* menu = open_function_menu(c.id);
        ASSERT_NE(menu, nullptr);
        opened();
        auto* button = static_cast<engine::Button*>(menu->find_child(c.button, true));
        engine::NodeRef<UI_duihua_xx> ref(menu);
        // Emitting the signal directly skips focus and input, so both presses fall in one frame,
        // which two taps could not do.
        button->pressed.emit();
        button->pressed.emit();  // the same frame: the menu is not freed yet
        tree().advance_frames(1);
        // Asserted before the lookup below, since operator[] would add a null entry for a screen
        // that was not made.
        ASSERT_EQ(screens_.count(c.screen), 1u);
        ScreenStandIn* screen = screens_[c.screen];
        engine::Node* where = c.in_hud ? tree().singleton("MainUi") : tree().current_scene();
        EXPECT_EQ(screen->parent(), where);
        if (c.id == 3) {
            EXPECT_TRUE(screen->yindao) << "with its tutorial card";
        }
        if (c.id == 2) {
            EXPECT_TRUE(level()->world_env->effects.dof_blur_enabled);
        }
        EXPECT_EQ(screens_.size(), 1u) << "one choice only";
        EXPECT_EQ(clicks_, 1);
        EXPECT_FALSE(ref);
        EXPECT_FALSE(box_);
        EXPECT_EQ(player()->state, Player::MOVIE) << "the screen gives control back";
        EXPECT_FALSE(ps().caozuo);
    }
}

TEST_F(DialogueMenuTest, AScreenThatIsMissingGivesControlBackInstead) {
    // Set up before start(), so it is already listening when the menu logs the missing scene.
    state_test::LogCapture log;
    start({UI_duihua_xx::save_game_scene});
    ASSERT_NE(open_function_menu(4), nullptr);
    opened();
    confirm();
    EXPECT_TRUE(given_back());
    EXPECT_TRUE(ps().caozuo);
    EXPECT_FALSE(box_);
    EXPECT_TRUE(log.has("save_game is missing; control goes back to the player"));
}

TEST_F(DialogueMenuTest, TheRakshasaFruitStoresTheLevelAndTakesTheFacingToLevel501) {
    start();
    forget_save();
    const std::string key = std::to_string(level()->id);
    // A marker value, so the later comparison shows that the choice really wrote the level's state
    // over it.
    js().save_data.share("guanqia_state", game::Json::object())->at(key)["normal"] = "stale";
    player()->fangxiang = Player::DOWN;
    // movie and tansuolv get values other than the expected false and 0, or the checks for their
    // reset would pass without any reset.
    ps().movie = true;
    ps().tansuolv = 7;
    UI_duihua_xx* menu = open_function_menu(1);
    ASSERT_NE(menu, nullptr);
    opened();
    confirm();
    EXPECT_NE(js().save_data.share("guanqia_state", game::Json::object())->at(key)["normal"],
              "stale")
        << "the level's state is in the record";
    EXPECT_FALSE(fs::exists(root_ / "user" / game::JsonShuju::save_file)) << "not in the file";
    EXPECT_EQ(ps().fangxiang, Player::DOWN);
    EXPECT_FALSE(ps().movie);
    EXPECT_EQ(ps().tansuolv, 0);
    EXPECT_FALSE(ps().caozuo);
    // Two waits in this order: the path changes first, and only then are level() and player()
    // those of the new level. The last check on the facing therefore reads the new player.
    ASSERT_TRUE(run_until([&] { return tree().current_scene_path() == kLuocha; }));
    ASSERT_TRUE(run_until([&] { return level() && player(); }));
    tree().advance_seconds(0.2);
    EXPECT_EQ(player()->fangxiang, Player::DOWN);
}

TEST_F(DialogueMenuTest, TheChoicePopUpOpensTheMapCardOrGivesBackAndEndsTheConversation) {
    struct Case {
        int id;
        bool option;
        bool pick_option;
    };
    // Id 1 offers the option and is played both ways; id 2 has only btn_likai. Picking the option
    // opens the map card and keeps the player locked, while leaving gives control back and opens
    // nothing.
    for (const Case c : {Case{1, true, true}, Case{1, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(std::to_string(c.id) + (c.pick_option ? " option" : " leave"));
        start();
        ps().caozuo = false;  // a conversation leaves it as it finds it
        Conversation* owner = nullptr;
        UI_duihua_xuanxiang* menu = open_choice(c.id, &owner);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->btn_xuanxiang->is_visible_in_tree(), c.option);
        engine::NodeRef<Conversation> ref(owner);
        opened();
        const int before = clicks_;
        // The two branches also cover both kinds of input, the key for the option and the pointer
        // for leaving.
        if (c.pick_option)
            confirm();  // the option has the focus
        else
            click(*menu->btn_likai);  // pointer and touch
        tree().advance_frames(1);
        EXPECT_FALSE(ref) << "the conversation ends with its box and the pop-up";
        EXPECT_EQ(owner == nullptr, false);
        EXPECT_EQ(clicks_, before) << "no sound";
        EXPECT_FALSE(ps().caozuo);
        EXPECT_EQ(screens_.count(UI_duihua_xx::cangbaotu_scene), c.pick_option ? 1u : 0u);
        EXPECT_EQ(given_back(), !c.pick_option);
    }
}

}  // namespace
}  // namespace gates_test
