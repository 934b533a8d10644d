// Notices and toasts in a running level: the numbered notice one at a time and
// its table, the stat-rise icon, the pop-up over the player, the item toasts'
// column and the achievement toast; each frees itself when its animation ends.
#include <gtest/gtest.h>

#include "engine/anim/animation_player.h"
#include "engine/ui/label.h"
#include "game/level/item_toast.h"
#include "game/level/main_ui.h"
#include "game/menus/dialogue/Icon_tishi_item.h"
#include "game/menus/dialogue/Player_ui_tishi.h"
#include "game/menus/dialogue/Tishi_archive.h"
#include "game/menus/dialogue/UI_tishi.h"
#include "game/menus/dialogue/UI_tishi_nengliup.h"
#include "game/menus/dialogue/dialogue_look.h"
#include "game/menus/dialogue/register_dialogue.h"
#include "game/state/ArchiveShuju.h"
#include "gates_fixture.h"
#include "state_fixture.h"

namespace gates_test {
namespace {

using game::UI_tishi;

// Notices are added to the current scene, the other toasts to the player, to its column or to the
// scene as well, so the fixture has one query for notices and one for any type under any parent.
class NoticeTest : public GatesTest {
protected:
    void start() {
        start_run("gates_lanes.tmj", {}, [this] { game::register_dialogue(tree_->registry()); });
    }
    std::vector<UI_tishi*> notices() {
        std::vector<UI_tishi*> out;
        // A notice that has finished can still be a child until it is freed. Those already queued
        // for deletion are skipped, so the list holds what still counts as showing.
        for (engine::Node* n : tree().current_scene()->children())
            if (auto* t = dynamic_cast<UI_tishi*>(n); t && !t->is_queued_for_deletion())
                out.push_back(t);
        return out;
    }
    // The same filter as notices(), for direct children of the given parent that are a T.
    template <class T>
    std::vector<T*> under(engine::Node& parent) {
        std::vector<T*> out;
        for (engine::Node* n : parent.children())
            if (auto* t = dynamic_cast<T*>(n); t && !t->is_queued_for_deletion()) out.push_back(t);
        return out;
    }
};

TEST_F(NoticeTest, EveryNoticeShowsItsTextOrItsPictureWithItsAnimation) {
    start();
    // The valid numbers are 0 to 23; a later test takes 24 as the first one outside.
    for (int n = 0; n < 24; ++n) {
        SCOPED_TRACE(n);
        player()->ui_tishi(n);
        auto shown = notices();
        ASSERT_EQ(shown.size(), 1u);
        UI_tishi* notice = shown[0];
        // Four numbers show a picture instead of text, and these plus 3, 4, 6 and 16 play the long
        // animation. So 0 is a short text, 3 a long text and 7 a long picture.
        const bool picture = n == 5 || n == 7 || n == 8 || n == 17;
        const bool long_play = picture || n == 3 || n == 4 || n == 6 || n == 16;
        EXPECT_EQ(notice->animation->current_animation(), long_play ? "play_long" : "play");
        EXPECT_EQ(notice->text_panel->visible(), !picture);
        EXPECT_EQ(notice->Text->text.empty(), picture);
        // Null for a text notice, in which case each of the four panels has to be hidden. The test
        // for null in the loop comes first because a std::string must not be built from a null
        // pointer.
        const char* panel = n == 5    ? "Row_tishi"
                            : n == 7  ? "Small_map"
                            : n == 8  ? "Archive_tishi"
                            : n == 17 ? "Quest_tishi"
                                      : nullptr;
        for (const char* p : {"Row_tishi", "Small_map", "Archive_tishi", "Quest_tishi"})
            EXPECT_EQ(notice->tishi_root->find_child(p, false)->visible(),
                      panel && std::string(panel) == p)
                << p;
        if (n == 0 || n == 22) {
            EXPECT_EQ(notice->Text->text, n == 0 ? "钥匙数量不足" : "DEMO版本暂无法使用此功能");
        }
        // Just past the end of the animation that this number plays. The next round needs the
        // notice gone, since one raised while another shows is dropped.
        tree().advance_seconds((long_play ? UI_tishi::play_long_s : UI_tishi::play_s) + 0.05);
        EXPECT_TRUE(notices().empty()) << "gone when its animation ends";
        EXPECT_FALSE(level()->ui_tishi_on);
    }
}

TEST_F(NoticeTest, ANoticeRaisedWhileAnotherShowsIsDroppedNotQueued) {
    start();
    player()->ui_tishi(0);
    player()->ui_tishi(1);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0]->tishi_type, 0);
    tree().advance_seconds(UI_tishi::play_s + 0.05);
    EXPECT_TRUE(notices().empty()) << "the dropped one does not follow";
    // The number dropped before is accepted now, so it was the notice on screen that kept it out
    // and not the number itself.
    player()->ui_tishi(1);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0]->tishi_type, 1);
}

TEST_F(NoticeTest, AnUnknownNumberShowsNothingAndLeavesTheLockOpen) {
    state_test::LogCapture log;
    start();
    player()->ui_tishi(24);
    tree().advance_frames(1);
    EXPECT_TRUE(notices().empty());
    EXPECT_FALSE(level()->ui_tishi_on);
    EXPECT_TRUE(log.has("tishi_type 24 is not a notice number"));
    // A valid number right after the unknown one must show; had 24 left ui_tishi_on set, this one
    // would be dropped.
    player()->ui_tishi(2);
    EXPECT_EQ(notices().size(), 1u);
}

TEST_F(NoticeTest, TheStatRiseIconShowsTheStatsPictureAndGoes) {
    struct Case {
        int type;
        const char* glyph;
        const char* texture;
    };
    // Types 1 to 3 have a glyph and a picture of their own. 7 stands for a type without a picture:
    // it gets the star and an empty texture path.
    const Case cases[] = {
        {1, "sword", game::UI_tishi_nengliup::gongji_png},
        {2, "shield", game::UI_tishi_nengliup::fangyu_png},
        {3, "heart", game::UI_tishi_nengliup::hpmax_png},
        {7, "star", ""},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto icon = tree().registry().instance(game::UI_tishi_nengliup::scene_path);
        // Set before add_child(), because the glyph and texture are checked straight after it,
        // with no frame in between.
        icon->set_property("type", Value(c.type));
        auto* added = static_cast<game::UI_tishi_nengliup*>(player()->add_child(std::move(icon)));
        EXPECT_EQ(added->icon->icon, c.glyph);
        EXPECT_EQ(added->icon->texture, c.texture);
        EXPECT_EQ(added->animation->current_animation(), "chuxian");
        tree().advance_seconds(1.1);
        // The icon has to be gone here, or the next case would find the old one beside its own.
        EXPECT_TRUE(under<game::UI_tishi_nengliup>(*player()).empty());
    }
}

TEST_F(NoticeTest, ThePopUpOverThePlayerShowsItsPictureAndText) {
    start();
    auto pop = tree().registry().instance(game::Player_ui_tishi::scene_path);
    // Both values go in before the node is added; the label and picture are read back at once.
    pop->set_property("text", Value("获得钥匙"));
    pop->set_property("texturepath", Value("sprite/ui/icon/key_white.png"));
    auto* added = static_cast<game::Player_ui_tishi*>(player()->add_child(std::move(pop)));
    EXPECT_EQ(added->label->text, "获得钥匙");
    EXPECT_EQ(added->picture->texture, "sprite/ui/icon/key_white.png");
    tree().advance_seconds(game::Player_ui_tishi::length_s + 0.1);
    EXPECT_TRUE(under<game::Player_ui_tishi>(*player()).empty());
}

TEST_F(NoticeTest, ItemGainsTogetherShowTheFirstAtOnceAndTheRestAFifthOfASecondLater) {
    start();
    engine::Node2D& column = *player()->ctl_item_tishi;
    const std::string icon = js().item_data.get_text(100001, "icon");
    // Three gains with no frame between them: the first finds the column empty and shows at once,
    // the other two find it occupied and wait.
    game::add_item_toast(column, icon, 5);
    game::add_item_toast(column, icon, 2);
    game::add_item_toast(column, icon, 1);
    auto now = under<game::Icon_tishi_item>(column);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0]->label->text, "+5");
    EXPECT_EQ(now[0]->picture->texture, icon);
    // The two waits straddle the stagger, ending 0.05 s before it and then 0.05 s after. Both
    // waiting toasts appear in that gap, so the delay is the same for each and does not add up
    // along the column.
    tree().advance_seconds(game::Icon_tishi_item::stagger_s - 0.05);
    EXPECT_EQ(under<game::Icon_tishi_item>(column).size(), 1u);
    tree().advance_seconds(0.1);
    auto later = under<game::Icon_tishi_item>(column);
    ASSERT_EQ(later.size(), 3u) << "the second and the third together";
    EXPECT_EQ(later[1]->label->text, "+2");
    EXPECT_EQ(later[2]->label->text, "+1");
    // Counted from a moment when the later two were already showing, so a full length_s and a
    // little more outlasts all three.
    tree().advance_seconds(game::Icon_tishi_item::length_s + 0.1);
    EXPECT_TRUE(under<game::Icon_tishi_item>(column).empty());
    game::add_item_toast(column, icon, 3);
    EXPECT_EQ(under<game::Icon_tishi_item>(column).size(), 1u) << "an empty column shows at once";
}

// ArchiveShuju announces two achievements at once: the second toast is dropped.
TEST_F(NoticeTest, AchievementsReachedTogetherShowOneToast) {
    start();
    ps().set_jiesuo_archive(true);
    auto* archive = tree().singleton_as<game::ArchiveShuju>("ArchiveShuju");
    // Both announcements come before any frame runs, so the first toast is still up when the
    // second is asked for, and its text is the one that stays.
    archive->choose_tishi(1, 1, true, 1, "击败10只怪物");
    archive->choose_tishi(1, 1, true, 1, "开启10个宝箱");
    auto toasts = tree().get_nodes_in_group("Tishi_archive");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(static_cast<game::Tishi_archive*>(toasts[0])->label->text, "击败10只怪物");
    EXPECT_EQ(toasts[0]->parent(), tree().current_scene());
}

TEST_F(NoticeTest, TheAchievementToastShowsItsTextInItsGroupUntilItsAnimationEnds) {
    start();
    auto toast = tree().registry().instance(game::Tishi_archive::scene_path);
    toast->set_property("wenzi", Value("开启10个宝箱"));
    auto* added =
        static_cast<game::Tishi_archive*>(tree().current_scene()->add_child(std::move(toast)));
    EXPECT_EQ(added->label->text, "开启10个宝箱");
    // The toast joins its group as soon as it is added, and the same lookup returns null once the
    // toast has freed itself.
    EXPECT_EQ(tree().first_node_in_group("Tishi_archive"), added);
    tree().advance_seconds(game::Tishi_archive::length_s + 0.1);
    EXPECT_EQ(tree().first_node_in_group("Tishi_archive"), nullptr);
}

}  // namespace
}  // namespace gates_test
