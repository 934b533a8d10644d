// jiesuo_cbt: the treasure-map unlock card, two pages. Page 1 after "chuxian";
// its press fades it ("xiaoshi") and shows page 2 ("jiesuo"); page 2's press
// fades the card ("xiaoshi2"), then the cutscene's dialogue is reopened and the
// card frees itself.
// Started by: movie_jiesuo_cbt, as its child, at its start. Writes: the blur.
#include "game/story/movie_story.h"
#include "game/story/register_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

const CardText page_1{"chest", "藏宝图",
                      "藏宝图记着林子里隐藏的谜题。\n找到图上所画的地方，解开机关就能拿到宝物。"};
const CardText page_2{"chest", "藏宝图已解锁",
                      "得到的藏宝图都收在总菜单的任务页里，\n随时可以打开查看它所指的区域。"};

class jiesuo_cbt : public story_card {
public:
    jiesuo_cbt() : story_card("jiesuo_cbt", page_1) {
        add_card_fade(*animation, "jiesuo", "card_root", 0.0, 1.0, 0.4);
        add_card_fade(*animation, "xiaoshi2", "card_root", 1.0, 0.0, 0.3);
        add_method("ui_mohu", [this](const engine::Array&) {
            if (tree()) set_near_blur(*tree(), true);
        });
    }

    int yindao_jieduan = 0;

    void enter_tree() override {
        story_card::enter_tree();
        set_near_blur(*tree(), true);
    }
    void bind_properties(engine::PropertyList& list) override {
        story_card::bind_properties(list);
        list.add("yindao_jieduan", &yindao_jieduan);
    }

protected:
    void accepted() override {
        if (tree()) set_near_blur(*tree(), false);
        play_card_sound();
        animation->play(yindao_jieduan == 1 ? "xiaoshi" : "xiaoshi2");
    }
    void animation_ended(const std::string& name) override {
        if (name == "chuxian") {
            yindao_jieduan = 1;
        } else if (name == "xiaoshi") {
            look.title->text = page_2.title;
            look.body->text = page_2.body;
            animation->play("jiesuo");
        } else if (name == "jiesuo") {
            arm();
            yindao_jieduan = 2;
        } else if (name == "xiaoshi2") {
            reopen_opener_dialogue();
            queue_free();
        }
    }
};

}  // namespace

void register_jiesuo_cbt(engine::SceneRegistry& registry) {
    registry.register_scene(jiesuo_cbt_scene, [] { return std::make_unique<jiesuo_cbt>(); });
}

}  // namespace game
