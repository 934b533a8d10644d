// The tutorial and unlock cards: one press taken once their appear animation has
// ended, and each card's way of handing control back to its opener.
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/scene/camera.h"
#include "engine/ui/label.h"
#include "story_fixture.h"

namespace story_test {
namespace {

// What opens a card: a step counter, a dialogue box and an animation player.
class CardOpener : public engine::Node2D {
public:
    // The box is built with auto_close false, so it plays "duihua" and counts the opening but
    // never plays "xiaoshi", which would raise this node's jindu. A jindu that moves in these
    // tests was therefore not moved by the box.
    CardOpener() : Node2D("opener") {
        box = add_new_child<StandInBox>(false);
        animation = add_new_child<engine::AnimationPlayer>("animation");
        animation->add_animation("xiaoshi", 0.2);
        // story() looks a cutscene up by this group, so joining it makes the opener count as the
        // running story.
        add_to_group(game::movie_story_group);
    }
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        // Bound through a setter instead of a plain pointer, so that a write through the property
        // system is also copied to the shared integer. Assigning the field directly, as the table
        // test does between rows, skips that copy.
        list.add(
            "jindu", [this] { return engine::Value(jindu); },
            [this](const engine::Value& v) {
                jindu = static_cast<int>(v.as_int());
                *jindu_seen = jindu;
                return true;
            });
    }
    int jindu = 1;
    std::shared_ptr<int> jindu_seen = std::make_shared<int>(1);  // outlives the opener
    StandInBox* box = nullptr;
    engine::AnimationPlayer* animation = nullptr;
};

class CardsTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        start();
        // Added after start(), because the player exists only once the level runs. The cast relies
        // on add_child handing back the node it was given.
        opener = static_cast<CardOpener*>(player()->add_child(std::make_unique<CardOpener>()));
        opener_ref = opener;
        // This second owner keeps the integer alive when the opener is freed, so a test can still
        // read the last jindu written.
        opener_jindu = opener->jindu_seen;
    }
    // Uses EXPECT because the ASSERT macros can't be used in a function that returns a value. An
    // unknown path records a failure and gives nullptr, so a caller that dereferences the card
    // should assert it first.
    engine::Node* open(const std::string& path) {
        auto card = tree().registry().instance(path);
        EXPECT_NE(card, nullptr) << path;
        return card ? opener->add_child(std::move(card)) : nullptr;
    }
    // Opens the card and keeps a reference that tells when it has gone.
    engine::Node* open_ref(const std::string& path, engine::NodeRef<engine::Node>& ref) {
        engine::Node* n = open(path);
        ref = n;
        return n;
    }
    // Advances one frame before looking, so that a deletion queued by the press can take place.
    // Asking therefore moves the game time on.
    bool freed(const engine::NodeRef<engine::Node>& ref) {
        frames(1);
        return !ref;
    }
    CardOpener* opener = nullptr;
    engine::NodeRef<CardOpener> opener_ref;
    std::shared_ptr<int> opener_jindu;
};

TEST_F(CardsTest, CardsTakeOnePressAfterTheirAppearAndHandBackTheirOwnWay) {
    struct Case {
        const char* scene;
        int raises;        // of the opener's jindu
        int dialogues;     // the opener's dialogue reopened
        bool opener_anim;  // "xiaoshi" on the opener's animation
        bool sound;        // the card sound on the press
        bool blur_off;     // the near blur switched off on the press
    };
    // Read the first row as: jindu goes from 1 to 2, no dialogue opens, the opener's animation is
    // left alone, one sound is made and the blur goes off.
    const Case cases[] = {
        {game::yindao_suit_scene, 1, 0, false, true, true},
        {game::yindao_xinjian_scene, 1, 0, false, false, false},
        {game::cangbaotu_card_scene, 0, 1, false, false, false},
        {game::jiesuo_shuling_scene, 0, 0, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // All rows share one opener, so whatever an earlier card changed is put back first.
        opener->jindu = 1;
        opener->animation->stop();
        // Blur is forced on for each row, so a card that should leave it alone can be told from
        // one that switches it off.
        game::set_near_blur(tree(), true);
        // The list of sounds grows through the whole test, so each row compares against its own
        // starting count.
        const int sounds_before = sounds(game::card_sound);
        engine::NodeRef<engine::Node> ref;
        engine::Node* card = open_ref(c.scene, ref);
        ASSERT_NE(card, nullptr);
        press_button(*card);  // still appearing
        frames(1);
        EXPECT_EQ(opener->jindu, 1);
        // Advances int(0.5 * 60) + 1 = 31 frames, by which time the appear animation has to be
        // over.
        seconds(0.5);
        // Emitting the signal directly runs no frame in between, so both presses land in the same
        // one. For the first row jindu must then be 2, not 3.
        emit_press(*card);
        emit_press(*card);  // a second press in the same frame is refused
        EXPECT_EQ(opener->jindu, 1 + c.raises);
        // A row with no dialogue satisfies the last operand at once and doesn't wait. The treasure
        // map row waits until "duihua" is playing or has already been counted.
        ASSERT_TRUE(run_until(
            [&] {
                return opener->box->anim->is_playing("duihua") || opener->box->opened > 0 ||
                       c.dialogues == 0;
            },
            0.3));
        // Twelve frames are 0.2 s, longer than the 0.1 s "duihua", so an opening that has begun is
        // counted by now.
        frames(12);
        EXPECT_EQ(opener->box->opened, c.dialogues);
        // The count lives in the box's record and would otherwise carry over into the next row.
        opener->box->opened = 0;
        EXPECT_EQ(opener->animation->current_animation() == "xiaoshi", c.opener_anim);
        EXPECT_EQ(sounds(game::card_sound) - sounds_before, c.sound ? 1 : 0);
        EXPECT_EQ(blur(), !c.blur_off);
        EXPECT_TRUE(freed(ref));
        EXPECT_TRUE(opener_ref);
    }
}

TEST_F(CardsTest, TheConfirmActionPressesTheFocusedCardButton) {
    engine::NodeRef<engine::Node> ref;
    open_ref(game::yindao_xinjian_scene, ref);
    seconds(0.5);
    // The action is held over a whole frame before its release, and no pointer is involved, so
    // this passes only if the card's button has the focus.
    press("ui_queren");
    frames(1);
    release("ui_queren");
    EXPECT_EQ(opener->jindu, 2);
    EXPECT_TRUE(freed(ref));
}

TEST_F(CardsTest, SaveCardGivesBackWithProgressAndFreesItsCutscene) {
    ps().story_id = 39;
    // The state is set to the opposite of what giving back must leave: action off, a story pending
    // and the camera far from the player. Each later expectation thus proves a change.
    ps().caozuo = false;
    level()->main_story = 39;
    player()->hold_still();
    player()->camera->set_global_position({900, 900});
    engine::NodeRef<engine::Node> ref;
    engine::Node* card = open_ref(game::yindao_savegame_scene, ref);
    seconds(0.5);
    press_button(*card);
    EXPECT_EQ(ps().main_jindu, 0) << "the card fades out first";
    // The opener goes here, not just the card. From this point the raw pointer dangles, and only
    // opener_ref and opener_jindu may be used.
    ASSERT_TRUE(run_until([&] { return !opener_ref; }, 1.0));
    EXPECT_EQ(ps().main_jindu, 1);
    EXPECT_EQ(ps().story_id, 0);
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(level()->main_story, 0);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_NEAR(player()->camera->global_position().x, player()->global_position().x, 1e-6);
    EXPECT_EQ(*opener_jindu, 1) << "it never raises";
}

TEST_F(CardsTest, TreasureMapUnlockCardShowsTwoPagesThenReopensTheDialogue) {
    engine::NodeRef<engine::Node> ref;
    engine::Node* card = open_ref(game::jiesuo_cbt_scene, ref);
    EXPECT_TRUE(blur());
    seconds(0.5);
    EXPECT_EQ(card->get_property("yindao_jieduan")->as_int(), 1);
    press_button(*card);
    EXPECT_FALSE(blur());
    EXPECT_EQ(sounds(game::card_sound), 1);
    seconds(0.1);
    // This click comes 7 frames after the first and must be ignored: the card still rests on page
    // 2 after another 0.8 s, and the sound count stays at 1.
    press_button(*card);  // page 1 fading into page 2
    seconds(0.8);
    EXPECT_EQ(card->get_property("yindao_jieduan")->as_int(), 2);
    EXPECT_EQ(sounds(game::card_sound), 1);
    EXPECT_EQ(dynamic_cast<engine::Label*>(card->find_child("Title"))->text, "藏宝图已解锁");
    press_button(*card);
    EXPECT_EQ(sounds(game::card_sound), 2);
    // Counted when "duihua" ends. The box stays open afterwards, so the unchanged jindu below
    // shows that the card didn't raise it either.
    ASSERT_TRUE(run_until([&] { return opener->box->opened == 1; }, 1.0));
    EXPECT_TRUE(freed(ref));
    EXPECT_EQ(opener->jindu, 1);
}

TEST_F(CardsTest, MapInformationCardAnnouncedOnGainGivesBackAndRaisesNotice3) {
    ps().caozuo = false;
    level()->main_story = 7;
    player()->hold_still();
    auto scene = tree().registry().instance(std::string(game::cbt_info_prefix) + "2");
    ASSERT_NE(scene, nullptr);
    // Both properties are set before the card enters the tree, because its texts are checked
    // straight after add_child with no frame between. Type 0 gives control back to the player;
    // type 1, in the next test, only frees the menu.
    scene->set_property("id", Value(2));
    scene->set_property("type", Value(0));
    engine::Node* card = player()->add_child(std::move(scene));
    engine::NodeRef<engine::Node> ref(card);
    EXPECT_EQ(dynamic_cast<engine::Label*>(card->find_child("Title"))->text, "藏宝图·三次坠落");
    EXPECT_EQ(dynamic_cast<engine::Label*>(card->find_child("Text"))->text,
              "坠崖谷\n隐藏宝图编号：2");
    press_button(*card);  // closes even while it appears
    EXPECT_TRUE(ps().caozuo);
    EXPECT_EQ(level()->main_story, 0);
    EXPECT_EQ(player()->state, Player::DAIJI);
    EXPECT_EQ(made(Player::ui_tishi_scene), 1);
    EXPECT_TRUE(freed(ref));
}

TEST_F(CardsTest, MapInformationCardFromTheQuestPagesOnlyLetsTheMenuTakeInputAgain) {
    ps().caozuo = false;
    ps().caozuo_ui_tab = false;
    player()->hold_still();
    auto scene = tree().registry().instance(std::string(game::cbt_info_prefix) + "1");
    ASSERT_NE(scene, nullptr);
    scene->set_property("id", Value(1));
    scene->set_property("type", Value(1));
    engine::Node* card = opener->add_child(std::move(scene));
    engine::NodeRef<engine::Node> ref(card);
    press_button(*card);
    EXPECT_TRUE(ps().caozuo_ui_tab);
    EXPECT_FALSE(ps().caozuo);
    // The player stays in the state hold_still() put it in, since this kind of card must not end a
    // hold that isn't its own.
    EXPECT_EQ(player()->state, Player::MOVIE);
    EXPECT_EQ(made(Player::ui_tishi_scene), 0);
    EXPECT_TRUE(freed(ref));
}

TEST_F(CardsTest, HandbookCardOpensTheTotalMenuInItsTutorialOnItsSecondPage) {
    engine::Node* card = open(game::Yindao_book_scene);
    engine::NodeRef<engine::Node> card_ref(card);
    EXPECT_EQ(sounds("audio/UI/level_kapai.mp3"), 1);
    seconds(0.5);
    EXPECT_EQ(card->get_property("page")->as_int(), 1);
    press_button(*card);
    seconds(0.1);
    // Comes while the page is still turning, so it must neither skip page 2 nor open the menu.
    press_button(*card);  // turning the page
    seconds(0.8);
    ASSERT_EQ(card->get_property("page")->as_int(), 2);
    EXPECT_TRUE(menus.empty());
    press_button(*card, "Btn_totalui");
    // Asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(menus[0]->values["yindao"].as_bool());
    EXPECT_TRUE(blur());
    EXPECT_FALSE(level()->ui_qianjing->visible());
    EXPECT_FALSE(ps().jiesuo_book);
    // The end of the book animation is called by hand, which pins the unlock to that handler: the
    // flag is false just before the call and true just after.
    card->call("_on_book_animation_finished");
    EXPECT_TRUE(ps().jiesuo_book);
    ASSERT_TRUE(run_until([&] { return !card_ref; }, 1.0));
    EXPECT_EQ(opener->jindu, 1) << "the menu raises the cutscene when it closes";
}

}  // namespace
}  // namespace story_test
