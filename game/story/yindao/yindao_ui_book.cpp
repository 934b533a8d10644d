// yindao_ui_book and yindao_ui_kapai: the two cards of the handbook tutorial
// inside the total menu. The book card's press plays "yindao_3" on the menu's
// animation player (its end lets the tutorial menu close); the card card's press
// lets every page of the menu take input and play "yindao_study" (the handbook
// page shows its arrow). Both accept their press once any of their animations
// has ended, play the card sound and free themselves.
// Started by: the handbook page, into the total menu. Writes: the pages' caozuo.
#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/story/register_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

inline constexpr const char* page_area_name = "obj_ctl_gongneng";

// The total menu: the nearest ancestor with an "animation" player and a page area.
engine::Node* total_menu(engine::Node& card) {
    for (engine::Node* n = card.parent(); n; n = n->parent())
        if (n->find_child("animation", false)) return n;
    return nullptr;
}

class yindao_ui_book : public story_card {
public:
    yindao_ui_book()
        : story_card(
              "yindao_ui_book",
              {"npc", "手册等级",
               "打倒敌人、探索地图都会得到经验。\n经验攒满，手册就会升级，能学的卡牌也会变多。"},
              "chuxian", true) {}

protected:
    void accepted() override {
        play_card_sound();
        if (engine::Node* menu = total_menu(*this))
            if (auto* anim =
                    dynamic_cast<engine::AnimationPlayer*>(menu->find_child("animation", false)))
                anim->play("yindao_3");
        queue_free();
    }
};

class yindao_ui_kapai : public story_card {
public:
    yindao_ui_kapai()
        : story_card(
              "yindao_ui_kapai",
              {"npc", "学习卡牌", "选中一张卡牌，用天赋点学会它。\n学会的卡牌还能继续升级。"},
              "chuxian", true) {}

protected:
    void accepted() override {
        play_card_sound();
        if (engine::Node* menu = total_menu(*this)) {
            // The open page lives in the menu's page area, below its panel.
            engine::Node* pages = menu->find_child(page_area_name);
            if (!pages) {
                engine::log_once(
                    engine::LogLevel::Warning, "yindao_ui_kapai:pages",
                    std::string("handbook tutorial: the total menu has no page area \"") +
                        page_area_name + "\"; its own children are opened instead");
                pages = menu;
            }
            for (engine::Node* page : pages->children()) {
                if (page == this) continue;
                auto* anim =
                    dynamic_cast<engine::AnimationPlayer*>(page->find_child("animation", false));
                if (!anim) continue;
                page->set_property("caozuo", engine::Value(true));
                anim->play("yindao_study");
            }
        }
        queue_free();
    }
};

}  // namespace

void register_yindao_ui_cards(engine::SceneRegistry& registry) {
    registry.register_scene(yindao_ui_book_scene,
                            [] { return std::make_unique<yindao_ui_book>(); });
    registry.register_scene(yindao_ui_kapai_scene,
                            [] { return std::make_unique<yindao_ui_kapai>(); });
}

}  // namespace game
