// jiesuo_shuling: the tree-spirit unlock card. Its press switches the blur off
// and plays "xiaoshi" on the cutscene's animation player, whose end reopens the
// cutscene's dialogue.
// Started by: movie_jiesuo_shuling, as its child. Writes: the blur.
#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "game/story/movie_story.h"
#include "game/story/register_story.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

class jiesuo_shuling : public story_card {
public:
    jiesuo_shuling()
        : story_card("jiesuo_shuling", {"altar", "树灵已解锁",
                                        "在树灵祭坛把树灵装备上。\n危急的时候，树灵能帮你恢复体力，"
                                        "每次存档都会补满它的次数。"}) {}

protected:
    void accepted() override {
        if (tree()) set_near_blur(*tree(), false);
        play_card_sound();
        engine::Node* o = opener();
        auto* anim =
            o ? dynamic_cast<engine::AnimationPlayer*>(o->find_child("animation", false)) : nullptr;
        if (anim)
            anim->play("xiaoshi");
        else if (o)  // nothing would reopen the dialogue: go on with the cutscene at least
            engine::log_once(engine::LogLevel::Warning, "story:jiesuo_shuling:animation",
                             "story: jiesuo_shuling: its opener " + o->name() +
                                 " has no \"animation\"; nothing follows the card");
        queue_free();
    }
};

}  // namespace

void register_jiesuo_shuling(engine::SceneRegistry& registry) {
    registry.register_scene(jiesuo_shuling_scene,
                            [] { return std::make_unique<jiesuo_shuling>(); });
}

}  // namespace game
