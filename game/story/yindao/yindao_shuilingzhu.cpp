// yindao_shuilingzhu: the water-spirit orb tutorial, two pages of its own card.
// The first press turns the page, the second gives play back. `jindu` is only
// the page number here.
// Started by: the orb cutscene movie_shuilingzhu at its last step, added to the
// running level. Writes: story_id, caozuo of PlayerShuju; the level's
// main_story; the player's state; the blur.
#include "game/story/register_story.h"
#include "game/story/yindao_scene.h"

namespace game {

namespace {

const CardText page_1{"altar", "水灵珠", "碰一碰水灵珠，这一带所有水流的方向都会反过来。"};
const CardText page_2{"player", "顺着水流",
                      "踏上水流会被一路推着走。\n先看清水流的方向，再决定什么时候去碰水灵珠。"};

class yindao_shuilingzhu : public yindao_scene {
public:
    yindao_shuilingzhu() : yindao_scene("yindao_shuilingzhu", page_1) {
        add_card_fade(*animation, "next", "front/card_root", 0.0, 1.0, 0.4);
    }

protected:
    bool has_dialogue() const override { return false; }

    engine::Task<void> run() override {
        set_near_blur(*tree(), true);
        sound(card_sound, 0);
        animation->play("chuxian");
        co_await own_press();
        sound(card_sound, 0);
        set_page(2);
        animation->play("next");  // its end arms the second press
        keep_caozuo_on_press = true;
        co_await own_press();
        tutorial_give_back(*tree());
        queue_free();
    }

private:
    void set_page(int page) {
        set_jindu(page);  // nothing waits on it: the page number only
        const CardText& t = page == 1 ? page_1 : page_2;
        own_card.title->text = t.title;
        own_card.body->text = t.body;
        own_card.picture->figure = t.figure;
    }
};

}  // namespace

void register_yindao_shuilingzhu(engine::SceneRegistry& registry) {
    registry.register_scene(yindao_shuilingzhu_scene,
                            [] { return std::make_unique<yindao_shuilingzhu>(); });
}

}  // namespace game
