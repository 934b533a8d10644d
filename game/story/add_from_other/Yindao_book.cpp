// Yindao_book: the handbook card, two pages. A flash and the card sound on
// entering; page 1 after "chuxian"; its press turns to page 2 ("xiaoshi", then
// "yindao_chuxian"); page 2's button Btn_totalui opens the total menu in its
// handbook tutorial and the card fades out ("yindao_xiaoshi") and frees itself.
// When its book animation ends the handbook is unlocked ("book_huoqu" follows).
// Started by: movie_jiesuo_heitu, as its child. Writes: jiesuo_book of
// PlayerShuju; the blur; the level's foreground picture.
#include "engine/anim/tween.h"
#include "engine/core/scene_tree.h"
#include "engine/render/sprite.h"
#include "game/level/Guanqia_1.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"
#include "game/story/movie_story.h"
#include "game/story/register_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

constexpr const char* kapai_sound = "audio/UI/level_kapai.mp3";

const CardText page_1{"npc", "猎人手册",
                      "老猎人把他的猎人手册送给了你。\n手册里记着猎人们代代相传的本领。", "下一页"};
const CardText page_2{"npc", "学习卡牌",
                      "打开总菜单的手册页，用得到的经验学会卡牌，\n你就会变得更强。", "打开手册"};

class Yindao_book : public story_card {
public:
    Yindao_book() : story_card("Yindao_book", page_1) {
        add_card_fade(*animation, "yindao_chuxian", "card_root", 0.0, 1.0, 0.4);
        add_card_fade(*animation, "yindao_xiaoshi", "card_root", 1.0, 0.0, 0.3);
        // the book has its own player: its "book_huoqu" may overlap the card's fades
        book_anim = add_new_child<engine::AnimationPlayer>("book_anim");
        book_anim->add_animation("book_huoqu", 0.6);
        // the flash on entering: a white frame over the card that fades by itself
        flash =
            look.root->add_new_child<engine::ColorRect>("shanguang", engine::Color{1, 1, 1, 0.8f});
        flash->size = {1280, 720};
        flash->mouse_filter = engine::MouseFilter::Ignore;
        add_method("_on_book_animation_finished",
                   [this](const engine::Array&) { _on_book_animation_finished(); });
    }

    int page = 0;
    engine::ColorRect* flash = nullptr;
    engine::AnimationPlayer* book_anim = nullptr;

    void ready() override {
        story_card::ready();
        play_flash();
        play_once(*tree(), kapai_sound, -5);
    }
    void bind_properties(engine::PropertyList& list) override {
        story_card::bind_properties(list);
        list.add("page", &page);
    }

    // The book frame animation's end (the cutscene's hand-over of the book plays it).
    void _on_book_animation_finished() {
        if (auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju")) ps->jiesuo_book = true;
        book_anim->play("book_huoqu");
    }

protected:
    void accepted() override {
        if (page == 1) {
            animation->play("xiaoshi");
            return;
        }
        // page 2: the total menu takes over; it raises the cutscene when it closes
        animation->play("yindao_xiaoshi");
        engine::SceneTree& t = *tree();
        if (auto menu = instance_scene(t, ui_total_scene)) {
            menu->set_property("yindao", engine::Value(true));
            add_to_running_scene(t, std::move(menu));
        }
        set_near_blur(t, true);
        if (Guanqia_1* lv = Guanqia_1::running(t); lv && lv->ui_qianjing)
            lv->ui_qianjing->set_visible(false);
    }
    void animation_ended(const std::string& name) override {
        if (name == "chuxian") {
            page = 1;
        } else if (name == "xiaoshi" && page == 1) {
            look.title->text = page_2.title;
            look.body->text = page_2.body;
            look.button->text = page_2.button;
            look.button->set_name("Btn_totalui");
            animation->play("yindao_chuxian");
        } else if (name == "yindao_chuxian") {
            page = 2;
            arm();
        } else if (name == "yindao_xiaoshi") {
            queue_free();
        }
    }

private:
    void play_flash() {
        auto tw = engine::create_tween(this);
        tw->tween_property(flash, "modulate", engine::Value(engine::Color{1, 1, 1, 0}), 0.5);
        tw->tween_callback([f = engine::NodeRef<engine::ColorRect>(flash)] {
            if (auto* x = f.get()) x->set_visible(false);
        });
    }
};

}  // namespace

void register_Yindao_book(engine::SceneRegistry& registry) {
    registry.register_scene(Yindao_book_scene, [] { return std::make_unique<Yindao_book>(); });
}

}  // namespace game
