// yindao_yishijie: the other-world card, two pages. The first press turns to the
// second page; the second gives play back with action on and the main story
// cleared, switches the blur off and frees the card and its cutscene.
// Started by: movie_yishijie_jiaoxue, as its child. Writes: story_id, caozuo of
// PlayerShuju; the level's main_story; the player's state; the blur.
#include "game/story/movie_story.h"
#include "game/story/worlds/register_worlds.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

const CardText page_1{
    "altar", "异世界",
    "这里是异世界的试炼之地。\n异界的门只认异界的钥匙，\n外面带来的钥匙在这里打不开。", "下一页"};
const CardText page_2{"player", "离开与重来",
                      "走进出口的传送点就能回到原来的世界，\n生命、法力和位置都会回到进来的时候。\n"
                      "倒下时可以重置试炼，从头再来。",
                      "知道了"};

class yindao_yishijie : public story_card {
public:
    // Any animation's end arms it: the appear and the page turn.
    yindao_yishijie() : story_card("yindao_yishijie", page_1, "chuxian", true) {
        add_card_fade(*animation, "next", "card_root", 0.3, 1.0, 0.4);
    }

    int page = 1;

protected:
    void accepted() override {
        if (page == 1) {
            play_card_sound();
            page = 2;
            look.title->text = page_2.title;
            look.body->text = page_2.body;
            look.picture->figure = page_2.figure;
            if (look.button) look.button->text = page_2.button;
            animation->play("next");  // its end arms the second press
            return;
        }
        if (tree()) tutorial_give_back(*tree());  // action on, main story cleared, blur off
        free_with_opener();
    }
};

}  // namespace

void register_yindao_yishijie(engine::SceneRegistry& registry) {
    registry.register_scene(yindao_yishijie_scene,
                            [] { return std::make_unique<yindao_yishijie>(); });
}

}  // namespace game
