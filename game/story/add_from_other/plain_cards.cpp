// plain_cards: the cards without behaviour of their own, pictures and text that
// their tutorial shows while its own button takes the press: the door card
// (yindao_door) and the achievement-shop card (yindao_cp). Each only plays its
// appear animation "chuxian".
// Started by: yindao_door and yindao_cpshop, as their child. Writes: nothing.
#include "game/story/register_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

class plain_card : public story_card {
public:
    plain_card(std::string name, CardText text) : story_card(std::move(name), std::move(text)) {}

protected:
    void accepted() override {}  // no button: the tutorial closes
};

}  // namespace

void register_plain_cards(engine::SceneRegistry& registry) {
    registry.register_scene(yindao_door_card_scene, [] {
        return std::make_unique<plain_card>(
            "yindao_door",
            CardText{
                "door_white", "钥匙门",
                "门和钥匙的颜色一一对应。\n带着同色的钥匙走向门，门就会打开，钥匙也会用掉一把。",
                ""});
    });
    registry.register_scene(yindao_cp_scene, [] {
        return std::make_unique<plain_card>(
            "yindao_cp",
            CardText{"npc", "成就商店",
                     "完成成就能得到成就点数和叶子。\n带着它们来找叶语，可以换到各种好东西。", ""});
    });
}

}  // namespace game
