// The HUD's buttons and the other-world reset dialog, on a running fixture level
// with the real HUD: which player states each button acts in, the save road and
// its refusals, and the dialog's three choices.
#include "game/level/main_ui_buttons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "game/level/main_ui.h"
#include "game/level/reset_dialog.h"
#include "game/state/UiLoading.h"
#include "player_fixture.h"

namespace {

using engine::InputEvent;
using engine::Value;
using engine::Vec2;
using game::Player;
using player_test::FakeObject;
using player_test::PlayerLevelTest;

// Fixture that puts the HUD on the fixture level. hud_ and buttons_ are null until a test calls
// start(), and a test may call it again for each case, which replaces both pointers.
class MainUiButtonsTest : public PlayerLevelTest {
protected:
    // The level with the HUD; `menus` are the overlay scenes that exist.
    void start(std::initializer_list<const char*> menus = {}) {
        start_level();
        for (const char* path : menus) stand_in(path);
        hud_ = game::install_main_ui(tree());
        // A failing ASSERT_ macro returns from the function it stands in, so helpers that use one
        // must return void.
        ASSERT_NE(hud_, nullptr);
        tree().advance_frames(1);
        buttons_ = dynamic_cast<game::main_ui_buttons*>(
            hud_->find_child(game::main_ui_buttons::kind_name));
        ASSERT_NE(buttons_, nullptr);
    }
    void stand_in(const std::string& path) {
        // The scene factory keeps this pointer and writes through it each time the scene is made,
        // so the counter must stay at the same address for as long as the tree can make the scene.
        player_test::SceneCounter* c = &counters_[path];
        tree().registry().register_scene(path, [c] {
            // yindao starts as true and id as 0, so a test that later reads false or a spirit's id
            // knows that the code under test wrote it.
            auto n = std::make_unique<FakeObject>(
                "stand_in", std::map<std::string, Value>{{"yindao", Value(true)}, {"id", Value(0)}},
                std::vector<std::string>{}, false);
            ++c->made;
            // Ownership goes to the caller on return. The stored raw pointer is good only while
            // the tree keeps the node alive.
            c->last.push_back(n.get());
            return n;
        });
    }
    // The newest node made for the path, or null if the scene was never made. Asking about an
    // unknown path adds an empty counter for it.
    engine::Node* last(const std::string& path) {
        auto& l = counters_[path].last;
        return l.empty() ? nullptr : l.back();
    }
    std::filesystem::path save_file() { return root_ / "user" / "savedata_jiyi.json"; }

    // A left click on a control at its centre, through the Gui.
    void click(engine::Control& c) {
        auto& gui = engine::Gui::of(tree());
        // The centre is taken in the control's own coordinates and then mapped to the screen: a
        // 100 by 40 control gives (50, 20) before the transform.
        const Vec2 at = gui.screen_transform(c).apply(c.size * 0.5);
        // Press and release each get a frame of their own, so the Gui handles them as two separate
        // events at the same point.
        for (bool down : {true, false}) {
            InputEvent ev;
            ev.type = InputEvent::Type::PointerButton;
            ev.button = 1;
            ev.pressed = down;
            ev.position = at;
            tree().input().push_event(ev);
            tree().advance_frames(1);
        }
    }
    // Sends the key press alone, with no release after it, and runs one frame so that the shortcut
    // has been handled on return.
    void key(int code) {
        InputEvent ev;
        ev.type = InputEvent::Type::Key;
        ev.pressed = true;
        ev.key = code;
        tree().input().push_event(ev);
        tree().advance_frames(1);
    }

    // Neither pointer owns its node.
    game::MainUi* hud_ = nullptr;
    game::main_ui_buttons* buttons_ = nullptr;
};

// Each case starts from a fresh level with an idle player and changes one condition, so a refusal
// can come only from that condition. The file and the overlay must agree: both appear or neither
// does.
TEST_F(MainUiButtonsTest, SaveButtonSavesOnlyWhenTheIdlePlayerMayActOutsideTheOtherWorld) {
    struct Case {
        const char* what;
        // Runs after start(), on the new player and level.
        std::function<void()> before;
        bool saves;
    };
    const Case cases[] = {
        {"idle and free", [] {}, true},
        {"walking",
         [this] {
             // The direction is not released, so the player is still walking when the save handler
             // is called.
             press("ui_down");
             // Movement begins some frames after the input, hence the wait for the flag itself
             // instead of a fixed number of frames.
             run_until([&] { return player()->ismoving; });
         },
         false},
        {"action flag off", [this] { ps().caozuo = false; }, false},
        {"locked by an overlay", [this] { player()->hold_still(); }, false},
        {"in an other-world stage", [this] { level()->specail_guan = true; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before each case, or the file written by the first one would make the refusals
        // look like saves. Removing a file that is not there is no error.
        std::filesystem::remove(save_file());
        start({game::ui_chuansong_scene});
        c.before();
        // The handler is called directly, not through a click, so its own checks are tested even
        // where the button is hidden.
        buttons_->_on_btn_save_pressed();
        EXPECT_EQ(std::filesystem::exists(save_file()), c.saves);
        EXPECT_EQ(made(game::ui_chuansong_scene), c.saves ? 1 : 0);
        if (c.saves) {
            // The level id is stored as the number 901 in the save position, while the level's
            // record in the file has the string key "901".
            EXPECT_EQ(ps().saveload_zuobiao.guanqia_id, 901);
            EXPECT_EQ(ps().saveload_zuobiao.position, player()->position);
            std::ifstream in(save_file());
            auto saved = nlohmann::json::parse(in);
            EXPECT_TRUE(saved["guanqia_state"].contains("901"));  // the level's record went too
        }
    }
}

// Hiding the button and refusing the shortcut are separate checks: the key goes to its handler
// without passing through the button.
TEST_F(MainUiButtonsTest, SaveButtonIsNotOfferedInsideAnOtherWorldStage) {
    start({game::ui_chuansong_scene});
    EXPECT_TRUE(hud_->btn_save->visible());
    level()->specail_guan = true;
    // The flag is set directly on the level; the button's visibility is expected to follow after
    // the next frame.
    tree().advance_frames(1);
    EXPECT_FALSE(hud_->btn_save->visible());
    key(game::main_ui_buttons::key_save);  // the shortcut is refused as well
    EXPECT_EQ(made(game::ui_chuansong_scene), 0);
    EXPECT_FALSE(std::filesystem::exists(save_file()));
    level()->specail_guan = false;
    tree().advance_frames(1);
    EXPECT_TRUE(hud_->btn_save->visible());
}

// With the mode at 1 the button goes a different way from a normal save: it opens a transition,
// moves the mode to 2 and refills the steps, here from 12 back to the maximum.
TEST_F(MainUiButtonsTest, SaveButtonInTimeRewindRestartsTheRewindWithAFullBudgetAndWritesNoFile) {
    start();
    ps().set_mode_time_1(1);
    ps().set_step_value(12);
    buttons_->_on_btn_save_pressed();  // the transition does not exist yet: nothing changes
    EXPECT_EQ(ps().mode_timehuisu_1(), 1);
    EXPECT_EQ(ps().step_value(), 12);

    // Registering the scene after the HUD is installed is enough, since the handler finds it at
    // the time of the press.
    stand_in(game::ui_zhuanchang_scene);
    buttons_->_on_btn_save_pressed();
    EXPECT_EQ(ps().mode_timehuisu_1(), 2);
    EXPECT_EQ(ps().step_value(), ps().max_step_value);
    ASSERT_NE(last(game::ui_zhuanchang_scene), nullptr);
    EXPECT_EQ(last(game::ui_zhuanchang_scene)->parent(), hud_);
    EXPECT_EQ(last(game::ui_zhuanchang_scene)->get_property("yindao")->as_bool(true), false);
    EXPECT_FALSE(std::filesystem::exists(save_file()));
}

// The scene must be there before control is taken from the player; otherwise the player would stay
// locked with no menu on screen to give control back.
TEST_F(MainUiButtonsTest, TotalMenuClickOpensTheMenuAndTakesControlOnlyWhenItExists) {
    start();
    click(*hud_->btn_totalui);  // no menu yet: logged, nothing changes
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_TRUE(ps().caozuo);

    stand_in(game::ui_total_scene);
    click(*hud_->btn_totalui);
    ASSERT_EQ(made(game::ui_total_scene), 1);
    EXPECT_EQ(last(game::ui_total_scene)->parent(), hud_);
    // An open menu locks the player in two ways, by state and by action flag, and also hides the
    // movement controls.
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_FALSE(player()->ctl_move_anjian->visible());
    // A level may have no world environment, so the blur is checked only where there is one.
    if (level()->world_env) {
        EXPECT_TRUE(level()->world_env->effects.dof_blur_enabled);
    }

    click(*hud_->btn_totalui);  // locked now: no second menu
    EXPECT_EQ(made(game::ui_total_scene), 1);
}

TEST_F(MainUiButtonsTest, ShortcutKeysActAsTheirButtonsAndTheOtherWorldRefusesWithNotices) {
    start({game::ui_total_scene, game::ui_worldmap_scene});
    ps().set_jiesuo_worldmap(true);
    level()->specail_guan = true;
    // In the other world the total-menu key raises notice 9 in place of the menu.
    key(game::main_ui_buttons::key_totalui);
    EXPECT_EQ(made(game::ui_total_scene), 0);
    EXPECT_EQ(made(Player::ui_tishi_scene), 1);  // notice 9
    EXPECT_EQ(counters_[Player::ui_tishi_scene].last.back()->get_property("tishi_type")->as_int(),
              9);

    level()->ui_tishi_on = false;
    player()->state = Player::MOVE;  // the world-map notice comes whatever the state
    key(game::main_ui_buttons::key_worldmap);
    EXPECT_EQ(made(game::ui_worldmap_scene), 0);
    EXPECT_EQ(counters_[Player::ui_tishi_scene].last.back()->get_property("tishi_type")->as_int(),
              2);

    // The same key that raised notice 2 opens the map once the stage flag is off and the player is
    // free.
    level()->specail_guan = false;
    level()->ui_tishi_on = false;
    player()->let_go();
    key(game::main_ui_buttons::key_worldmap);
    EXPECT_EQ(made(game::ui_worldmap_scene), 1);
    EXPECT_EQ(player()->state, Player::MOVIE);

    // the controller's Start button raises its action, read as the total-menu press
    player()->let_go();
    ps().caozuo = true;
    tree().input().action_press(game::action_menu, 9);
    // The action is read during this frame, so it must run between press and release.
    tree().advance_frames(1);
    tree().input().action_release(game::action_menu, 9);
    EXPECT_EQ(made(game::ui_total_scene), 1);
}

TEST_F(MainUiButtonsTest, MinimapSwitchWorksWhileWalkingOnceUnlocked) {
    start();
    // Read first, so that the test holds whichever way the switch starts.
    const bool before = hud_->onoff_smallmap();
    buttons_->_on_btn_minimap_pressed();  // not unlocked
    EXPECT_EQ(hud_->onoff_smallmap(), before);
    ps().set_jiesuo_smallmap(true);
    // Walking does not block this switch, unlike saving. Only the unlock, made one line above, has
    // let it through.
    player()->state = Player::MOVE;
    buttons_->_on_btn_minimap_pressed();
    EXPECT_EQ(hud_->onoff_smallmap(), !before);
    // A player held still blocks it: the value keeps the result of the one accepted press.
    player()->hold_still();
    buttons_->_on_btn_minimap_pressed();
    EXPECT_EQ(hud_->onoff_smallmap(), !before);
}

TEST_F(MainUiButtonsTest, SkillWithTooLittleManaOnlyRaisesNoticeOne) {
    start();
    ps().set_jiesuo_skill_1(true);
    // One point below the cost, the largest amount that must still be refused.
    ps().set_mp(ps().skill1_mp_zhenshi() - 1);
    const int mp = ps().mp();
    buttons_->_on_btn_skill_1_pressed();
    EXPECT_EQ(ps().mp(), mp);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(counters_[Player::ui_tishi_scene].last.back()->get_property("tishi_type")->as_int(),
              1);
}

TEST_F(MainUiButtonsTest, SkillCastsThroughTheManaSetterOrFreeWhereManaIsFree) {
    struct Case {
        const char* what;
        // free_mana lets the cast happen without lowering mana; it does not unlock the skill.
        bool unlocked, free_mana;
        bool casts;
        bool costs;
    };
    const Case cases[] = {
        {"locked", false, false, false, false},
        {"paid", true, false, true, true},
        {"free mana in this level", true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        ps().set_jiesuo_skill_1(c.unlocked);
        ps().screen_mp_wuxian = c.free_mana;
        // Mana starts full, so the expected rest is the maximum less the cost. With a maximum of
        // 40 and a cost of 10, the paid case would leave 30 and the other two 40.
        ps().set_mp(ps().max_mp());
        const int cost = ps().skill1_mp_zhenshi();
        // With a cost of zero the paid and the free case would look the same.
        ASSERT_GT(cost, 0);
        key(game::main_ui_buttons::key_skill);
        const int left = ps().max_mp() - (c.costs ? cost : 0);
        EXPECT_EQ(ps().mp(), left);
        // The text must already show the new amount after the one frame that key() runs, which
        // proves that the change reached the HUD.
        EXPECT_EQ(hud_->obj_text_mp->text,
                  std::to_string(left) + "/" + std::to_string(ps().max_mp()));
        EXPECT_EQ(player()->state == Player::SKILL_GONGJIAN, c.casts);
        EXPECT_EQ(player()->skill1_anim_end, c.casts);
    }
}

// An empty slot gives notice 12 and a slot with no uses left gives notice 13. Between them the
// last use goes from 1 to 0 and still casts.
TEST_F(MainUiButtonsTest, TreeSpiritSlotNoticesAndLastUse) {
    start({game::shuling_shifa_scene});
    ps().set_jiesuo_tree(true);
    buttons_->_on_equip_shuling1_pressed();  // nothing equipped
    EXPECT_EQ(counters_[Player::ui_tishi_scene].last.back()->get_property("tishi_type")->as_int(),
              12);

    auto* js = tree().singleton_as<game::JsonShuju>("JsonShuju");
    ASSERT_GT(js->shuling_data.size(), 0u);
    // Takes whichever spirit comes first in the table, so the test does not depend on a certain
    // id. The keys are numbers written as strings.
    const int spirit = std::stoi(js->shuling_data.data().begin().key());
    ps().set_equip_shuling1(spirit);
    ps().equip_shuling1_cishu = 1;
    buttons_->_on_equip_shuling1_pressed();
    EXPECT_EQ(ps().equip_shuling1_cishu, 0);
    EXPECT_EQ(player()->state, Player::MOVIE);
    ASSERT_EQ(made(game::shuling_shifa_scene), 1);
    // The cast hangs under the player, not under the HUD as the menus do.
    EXPECT_EQ(last(game::shuling_shifa_scene)->parent(), player());
    EXPECT_EQ(last(game::shuling_shifa_scene)->get_property("id")->as_int(), spirit);

    // The cast left the player in MOVIE; without this the next press could be refused for the
    // state and not for the empty count.
    player()->let_go();
    level()->ui_tishi_on = false;
    buttons_->_on_equip_shuling1_pressed();
    EXPECT_EQ(counters_[Player::ui_tishi_scene].last.back()->get_property("tishi_type")->as_int(),
              13);
    EXPECT_EQ(made(game::shuling_shifa_scene), 1);
}

// ---- the other-world reset dialog ------------------------------------------------

class ResetDialogTest : public MainUiButtonsTest {
protected:
    // Turns the running fixture level into other-world stage 2001. The base SetUp runs first
    // because start() builds on it.
    void SetUp() override {
        MainUiButtonsTest::SetUp();
        start();
        level()->id = 2001;
        level()->specail_guan = true;
        // The two places a choice can lead to: the stage itself on reset, level 3 on leaving.
        stand_in("scenes/guanqia/Guanqia_2001");
        stand_in("scenes/guanqia/Guanqia_3");
        auto* js = tree().singleton_as<game::JsonShuju>("JsonShuju");
        js->save_data.share("guanqia_state", game::Json::object())->operator[]("2001") =
            game::Json::object();
        // The record of level 3 is there to survive: erasing the stage must not touch it.
        js->save_data.share("guanqia_state", game::Json::object())->operator[]("3") =
            game::Json::object();
        js->save_data.share("jiguan_door_key", game::Json::object())->operator[]("2001") =
            game::Json::object();
        // Set to 2 so that a later 0 shows that the dialog cleared them.
        for (const char* k : {"5", "6", "7", "8"}) (*ps().save_item_dictionary)[k] = 2;
        auto* loading = tree().singleton_as<game::UiLoading>("UiLoading");
        loading->change_finished.connect([this](const std::string& p) { changed_to_ = p; });
    }
    // The options request in an other-world stage opens the dialog.
    void open_by_hint() {
        buttons_->_on_btn_option_pressed();
        ASSERT_TRUE(hud_->obj_yishijie_chongzhi->visible());
    }
    // False both when the whole field is missing and when it has no entry for the id.
    bool has_record(const char* field, const char* id) {
        auto* js = tree().singleton_as<game::JsonShuju>("JsonShuju");
        const auto* f = js->save_data.get(field);
        return f && f->contains(id);
    }
    // The change of scene takes time, so changed_to_ is read only after this.
    void finish_change() { tree().advance_seconds(2.0); }

    // Stays empty until a scene change has finished.
    std::string changed_to_;
};

TEST_F(ResetDialogTest, HintOpensAllThreeChoicesAndContinueGivesPlayBack) {
    // A level id other than zero makes the leave choice available.
    ps().guanqia_id_biaoshijie = 3;  // entered from level 3
    open_by_hint();
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_FALSE(ps().caozuo);
    EXPECT_TRUE(hud_->obj_btn_yishijie_jixu->visible());
    EXPECT_EQ(hud_->obj_btn_yishijie_jixu->text, "继续");
    EXPECT_EQ(hud_->obj_btn_yishijie_chongzhi->text, "重置");
    EXPECT_EQ(hud_->obj_btn_yishijie_exit->text, "离开");
    EXPECT_TRUE(hud_->obj_btn_yishijie_exit->visible());
    click(*hud_->obj_btn_yishijie_jixu);
    EXPECT_FALSE(hud_->obj_yishijie_chongzhi->visible());
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(player()->state, Player::DAIJI);
    // Continuing only closes the dialog; the stage keeps its record.
    EXPECT_TRUE(has_record("guanqia_state", "2001"));
}

TEST_F(ResetDialogTest, OpenedByDeathOffersNoContinueAndConfirmPressesTheFocusedChoice) {
    // The dialog is opened by a direct call with health at zero. There is nothing to go on with,
    // so the continue choice is hidden and the focus is on the reset.
    ps().set_hp(0);
    hud_->ui_chongzhi();
    EXPECT_FALSE(hud_->obj_btn_yishijie_jixu->visible());
    tree().advance_frames(1);  // a control that took focus this frame sees no actions
    press("ui_queren");
    tree().advance_frames(1);
    release("ui_queren");
    EXPECT_FALSE(hud_->obj_yishijie_chongzhi->visible());  // the reset was focused
    finish_change();
    EXPECT_EQ(changed_to_, "scenes/guanqia/Guanqia_2001");
}

TEST_F(ResetDialogTest, ResetErasesTheStageRecordsRefillsAndRestartsAtTheLevelsOwnStart) {
    // Low values, so that the refill can be seen.
    ps().set_hp(3);
    ps().set_mp(1);
    open_by_hint();
    click(*hud_->obj_btn_yishijie_chongzhi);
    EXPECT_FALSE(has_record("guanqia_state", "2001"));
    EXPECT_FALSE(has_record("jiguan_door_key", "2001"));
    EXPECT_TRUE(has_record("guanqia_state", "3"));
    EXPECT_EQ(ps().hp(), ps().max_hp());
    EXPECT_EQ(ps().hp_bijiao, ps().max_hp());
    EXPECT_EQ(ps().mp(), ps().max_mp());
    // The zero position stands for the level's own start, in contrast to leaving, which sets the
    // stored one.
    EXPECT_EQ(ps().start_zuobiao, (Vec2{0, 0}));
    for (const char* k : {"5", "6", "7", "8"}) EXPECT_EQ((*ps().save_item_dictionary)[k], 0) << k;
    // All these values must hold right after the click, before the scene change has finished.
    finish_change();
    EXPECT_EQ(changed_to_, "scenes/guanqia/Guanqia_2001");
}

TEST_F(ResetDialogTest, LeaveRestoresTheEntrySnapshotAndGoesBackToTheSurfaceLevel) {
    // Values of their own, so that giving back the snapshot cannot be mistaken for the refill that
    // a reset makes.
    ps().hp_biaoshijie = 17;
    ps().mp_biaoshijie = 40;
    ps().guanqia_id_biaoshijie = 3;
    // Both numbers have an exact binary form, so the comparison below needs no tolerance.
    ps().zuobiao_biaoshijie = {425, -212.5};
    open_by_hint();
    click(*hud_->obj_btn_yishijie_exit);
    EXPECT_EQ(ps().hp(), 17);  // below the maximum, as when the stage was entered
    EXPECT_EQ(ps().mp(), 40);
    EXPECT_FALSE(has_record("guanqia_state", "2001"));
    EXPECT_FALSE(has_record("jiguan_door_key", "2001"));
    EXPECT_EQ(ps().start_zuobiao, (Vec2{425, -212.5}));
    EXPECT_EQ((*ps().save_item_dictionary)["5"], 0);
    finish_change();
    EXPECT_EQ(changed_to_, "scenes/guanqia/Guanqia_3");
}

// A run continued inside a stage has no entry snapshot: leaving would give back
// health 0 and go to level 0.
TEST_F(ResetDialogTest, WithoutAnEntrySnapshotLeaveIsNotOfferedAndDoesNothing) {
    ps().guanqia_id_biaoshijie = 0;
    ps().hp_biaoshijie = 0;
    // Differs from the snapshot's 0, so a wrong restore would show in the health.
    ps().set_hp(9);
    open_by_hint();
    EXPECT_FALSE(hud_->obj_btn_yishijie_exit->visible());
    auto* dialog =
        dynamic_cast<game::reset_dialog*>(hud_->find_child(game::reset_dialog::kind_name, false));
    ASSERT_NE(dialog, nullptr);
    dialog->_on_obj_btn_yishijie_exit_pressed();  // as a stray confirm would
    EXPECT_TRUE(hud_->obj_yishijie_chongzhi->visible());
    EXPECT_EQ(ps().hp(), 9);
    EXPECT_TRUE(has_record("guanqia_state", "2001"));
    // Waits as long as for a real change; an earlier look would find changed_to_ empty even if one
    // had begun.
    finish_change();
    EXPECT_EQ(changed_to_, "");
}

}  // namespace
