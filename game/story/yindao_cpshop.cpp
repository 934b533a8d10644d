// yindao_cpshop: the suit and achievement-shop tutorial (story 44). Walks the
// player up to the shop keeper, dresses it in suit 2 under a white flash, shows
// the suit card and then the shop card; the own button gives play back.
// Started by: the shrine's main story at progress 5. Writes: now_suit (2),
// main_jindu (+2), story_id, caozuo of PlayerShuju; the level's main_story; the
// player's state, position, camera zoom and suit animations; the blur.
#include "engine/core/scene_tree.h"
#include "engine/ui/panel.h"
#include "game/level/Player.h"
#include "game/state/PlayerShuju.h"
#include "game/story/register_story.h"
#include "game/story/yindao_scene.h"

namespace game {

namespace {

constexpr const char* shanbai_sound = "audio/jiguan/jiguan_shanbai.mp3";

class yindao_cpshop : public yindao_scene {
public:
    // Its own animations never arm the close: the shop card's appear does.
    yindao_cpshop() : yindao_scene("yindao_cpshop", {}, false) {
        dialog_id = 14400;
        maxdialog_group = 4;
        flash = front->add_new_child<engine::ColorRect>("flash", engine::Color{1, 1, 1, 1});
        flash->size = {1280, 720};
        flash->mouse_filter = engine::MouseFilter::Ignore;
        flash->modulate.a = 0.0f;
        auto& a = animation->add_animation("shanbai", 1.0);
        a.add_value_track("front/flash:modulate")
            .add_key(0.0, engine::Value(engine::Color{1, 1, 1, 0}))
            .add_key(0.45, engine::Value(engine::Color{1, 1, 1, 1}))
            .add_key(1.0, engine::Value(engine::Color{1, 1, 1, 0}));
    }

    engine::Vec2 shop_position{170, -212.5};
    engine::ColorRect* flash = nullptr;

protected:
    engine::Task<void> run() override {
        if (Player* p = player()) p->hold_still();
        co_await dialogue();

        if (Player* p = player()) p->fangxiang = Player::DOWN;
        co_await walk_player(shop_position, 0.5);
        if (Player* p = player()) {
            p->fangxiang = Player::DOWN;
            p->daiji_animation(Player::DOWN);
        }
        co_await dialogue();

        sound(shanbai_sound, 0);
        co_await engine::all_of(put_on_suit_2(), play(animation, "shanbai"));
        co_await zoom({1, 1}, {0.6, 0.6}, 1.0);
        co_await engine::wait_seconds(1.0);
        co_await dialogue();

        // the zoom back runs while the suit card is up
        tasks.start(zoom({0.6, 0.6}, {1, 1}, 1.0), "yindao_cpshop.zoom_back");
        set_near_blur(*tree(), true);
        open_card(yindao_suit_scene);
        sound(card_sound, 0);
        co_await raised();  // the suit card's press

        co_await dialogue();

        set_near_blur(*tree(), true);
        if (PlayerShuju* ps = shuju()) ++ps->main_jindu;
        engine::Node* shop_card = open_card(yindao_cp_scene);
        sound(card_sound, 0);
        if (auto* anim = shop_card ? dynamic_cast<engine::AnimationPlayer*>(
                                         shop_card->find_child("animation", false))
                                   : nullptr)
            anim->animation_finished.connect(life(), [this](const std::string& n) {
                if (n == "chuxian") arm();
            });
        else
            arm();  // no card to wait for: the close must still be reachable
        co_await own_press();
        tutorial_give_back(*tree(), true);
        queue_free();
    }

private:
    engine::Task<void> put_on_suit_2() {
        co_await engine::wait_seconds(0.5);
        if (PlayerShuju* ps = shuju()) ps->set_now_suit(2);
        if (Player* p = player()) p->_choose_suit_sprite(2);
    }
};

}  // namespace

void register_yindao_cpshop(engine::SceneRegistry& registry) {
    registry.register_scene(yindao_cpshop_scene, [] { return std::make_unique<yindao_cpshop>(); });
}

}  // namespace game
