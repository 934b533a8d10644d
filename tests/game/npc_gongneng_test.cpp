// The function NPCs through the camp level: npc_yeyu's shop offer, npc_guoshi's
// fruit and its notice once the fruit has done its work, npc_huazhi_daojishi's
// story window and time-rewind line, their records, and what happens when the
// dialogue box is not there.
#include "tests/game/npc_fixture.h"

namespace npc_test {
namespace {

class FunctionNpcTest : public NpcTest {
protected:
    // The camp with `T` standing where npc_yeyu stands, (6, 4).
    template <class T>
    T* enter_with(int dialog_a = 8001, int gongneng_id = 1) {
        T* n = nullptr;
        enter_camp([&](game::Guanqia_1& lv) {
            auto made = std::make_unique<T>();
            made->dialog_a = dialog_a;
            made->gongneng_id = gongneng_id;
            n = swap_in(lv, "yeyu", std::move(made));
        });
        return n;
    }
    // One step right to (5, 4), then a bump of (6, 4).
    void talk() {
        press("ui_right");
        press("ui_right");
    }
};

TEST_F(FunctionNpcTest, YeyuOffersTheShopOnlyOnceAchievementsAreUnlocked) {
    for (bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked);
        restart({kBox});
        ps().set_jiesuo_archive(unlocked);
        ASSERT_NE(enter_camp(), nullptr);
        auto* yeyu = object<game::npc_yeyu>("yeyu");
        ASSERT_NE(yeyu, nullptr);
        talk();
        EXPECT_EQ(yeyu->chushi(), 1);
        EXPECT_EQ(npc_record(100001), (game::Json{{"jindu", 0}, {"chushi", 1}}));
        Overlay* b = box();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->parent(), yeyu);
        EXPECT_EQ(player()->state, game::Player::MOVIE);
        EXPECT_EQ(player()->fangxiang, game::Player::RIGHT);
        EXPECT_FALSE(ps().caozuo);
        EXPECT_EQ(main_ui_->anim->current_animation(), "ui_xiaoshi");
        EXPECT_TRUE(b->values["auto_play"].as_bool());
        if (unlocked) {
            // The map's line and menu: the menu gives play back itself.
            EXPECT_EQ(b->get("dialog_id"), 8001);
            EXPECT_TRUE(b->values["dialog_xuanxiang"].as_bool());
            EXPECT_EQ(b->get("xuanxiang_btn"), 2);
            EXPECT_FALSE(b->values["auto_queue"].as_bool());
        } else {
            EXPECT_EQ(b->get("dialog_id"), game::npc_yeyu::locked_dialog);
            EXPECT_TRUE(b->values["auto_queue"].as_bool());
            EXPECT_FALSE(b->values["dialog_xuanxiang"].as_bool());
            // Its close raises jindu; the setter gives play back and resets it.
            close_box();
            EXPECT_TRUE(idle());
            EXPECT_EQ(yeyu->jindu(), 0);
            press("ui_up");
            EXPECT_EQ(player_cell(), (Cell{5, 3}));
        }
    }
}

TEST_F(FunctionNpcTest, GuoshiShowsNotice14AndFreesThePlayerOnceTheFruitHasWorked) {
    for (int progress : {9, 10}) {
        SCOPED_TRACE(progress);
        restart({kBox, kNotice});
        ps().main_jindu = progress;
        auto* guoshi = enter_with<game::npc_guoshi>(8001, 1);
        ASSERT_NE(guoshi, nullptr);
        talk();
        EXPECT_TRUE(guoshi->picture.look->is_playing("newAnimation"));
        EXPECT_EQ(player()->state, game::Player::MOVIE);
        if (progress == 9) {
            Overlay* b = box();
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->get("dialog_id"), 8001);
            EXPECT_EQ(b->get("xuanxiang_btn"), 1);
            EXPECT_EQ(b->get("z_index"), 102);
            EXPECT_TRUE(overlays(kNotice).empty());
            continue;
        }
        EXPECT_EQ(box(), nullptr);
        auto notices = overlays(kNotice);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0]->get("tishi_type"), 14);
        EXPECT_NE(main_ui_->anim->current_animation(), "ui_xiaoshi");  // nothing is hidden
        tree().advance_seconds(game::npc_guoshi::notice_s - 0.2);
        EXPECT_FALSE(idle());
        tree().advance_seconds(0.3);
        EXPECT_TRUE(idle());
    }
}

TEST_F(FunctionNpcTest, HuazhiIsThereOnlyWithinItsStoryWindow) {
    struct Case {
        int progress;
        bool present;
        bool visible;
    };
    const Case cases[] = {
        {11, true, false}, {12, true, true}, {13, true, true}, {14, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        restart({kBox});
        ps().main_jindu = c.progress;
        enter_with<game::npc_huazhi_daojishi>(8001, 3);
        tree().advance_frames(1);
        auto* huazhi = object<game::npc_huazhi_daojishi>("npc_huazhi_daojishi");
        ASSERT_EQ(huazhi != nullptr, c.present);
        press("ui_right");  // (5, 4): reveals (6, 4)
        if (!c.present) continue;
        EXPECT_EQ(huazhi->chushi(), 1);
        EXPECT_EQ(npc_record(100003)["chushi"], 1);
        EXPECT_EQ(huazhi->picture.look->visible(), c.visible);
        press("ui_right");
        if (!c.visible) {
            // Not there for the ray: the player walks onto its cell.
            EXPECT_EQ(player_cell(), (Cell{6, 4}));
            EXPECT_EQ(box(), nullptr);
            EXPECT_TRUE(idle());
        } else {
            EXPECT_EQ(player_cell(), (Cell{5, 4}));
            ASSERT_NE(box(), nullptr);
            EXPECT_EQ(box()->get("dialog_id"), 8001);
            EXPECT_EQ(box()->get("xuanxiang_btn"), 3);
            EXPECT_EQ(box()->get("z_index"), 102);
        }
    }
}

TEST_F(FunctionNpcTest, HuazhiSpeaksHerRewindLineInTimeRewindMode) {
    ps().main_jindu = 12;
    auto* huazhi = enter_with<game::npc_huazhi_daojishi>(8001, 3);
    ASSERT_NE(huazhi, nullptr);
    ps().set_mode_time_1(1);
    talk();
    Overlay* b = box();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->get("dialog_id"), game::npc_huazhi_daojishi::rewind_dialog);
    EXPECT_TRUE(b->values["auto_queue"].as_bool());
    EXPECT_FALSE(b->values["dialog_xuanxiang"].as_bool());
    close_box();
    EXPECT_TRUE(idle());
    EXPECT_EQ(huazhi->jindu(), 0);
}

TEST_F(FunctionNpcTest, WithoutTheDialogueBoxOrItsLineTheBumpGivesThePlayerBack) {
    // The box scene is not built yet; a line missing from the table is a map fault.
    struct Case {
        bool box_provided;
        int dialog_a;
    };
    for (const Case& c : {Case{false, 8001}, Case{true, 999999}}) {
        SCOPED_TRACE(c.dialog_a);
        LogCapture log;
        restart(c.box_provided ? std::set<std::string>{kBox} : std::set<std::string>{});
        ps().set_jiesuo_archive(true);
        auto* yeyu = enter_with<game::npc_yeyu>(c.dialog_a, 2);
        ASSERT_NE(yeyu, nullptr);
        talk();
        EXPECT_EQ(box(), nullptr);
        EXPECT_TRUE(idle());  // not locked again by the dispatch after the NPC
        EXPECT_GE(log.count(c.box_provided ? "\"dialog_a\": 999999" : "UI_duihua"), 1);
        press("ui_up");
        EXPECT_EQ(player_cell(), (Cell{5, 3}));
    }
}

TEST_F(FunctionNpcTest, ARevealedFunctionNpcIsShownAgainOnTheNextVisit) {
    ASSERT_NE(enter_camp(), nullptr);
    press("ui_right");
    ASSERT_EQ(object<game::npc_yeyu>("yeyu")->chushi(), 1);
    ASSERT_NE(leave_and_come_back(), nullptr);
    auto* yeyu = object<game::npc_yeyu>("yeyu");
    ASSERT_NE(yeyu, nullptr);
    EXPECT_EQ(yeyu->chushi(), 1);
    EXPECT_TRUE(yeyu->picture.look->visible());
    EXPECT_TRUE(yeyu->picture.look->is_playing("daiji"));
    // A raise with no talk open (as a restore may carry) takes nothing away.
    ps().caozuo = false;
    yeyu->set_property("jindu", Value(1));
    EXPECT_FALSE(ps().caozuo);
}

}  // namespace
}  // namespace npc_test
