// npc_alis_snd: Alis in the white wolf's death scene. Revealed by the scene,
// she casts and breaks every armed archer statue, ends her cast on the scene's
// cue, moves aside (raising the scene) and later vanishes (raising it again).
// Started by: the gallery's map (up to progress 7); cued by movie_14_dead_1.
// Writes: the statues' break animations, the running cutscene's jindu.
#include "engine/anim/skeleton_player.h"
#include "engine/core/scene_tree.h"
#include "game/story/chain/chain_actor.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class npc_alis_snd : public chain_actor {
public:
    npc_alis_snd() : chain_actor("npc_alis_snd", "npc_alis_snd", 7) {
        collision_mask = 0;  // no area of her own: only the scene reveals her
        collision_layer = 0;
        dragon->figure = "alis";
        dragon->add_animation("daiji", 1.0);
        dragon->add_animation("shifakaishi", 0.8);
        dragon->add_animation("shifazhong", 0.6);
        dragon->add_animation("shifajieshu", 0.6);
        add_anim("chuxian", 0.6)
            .add_value_track("dragon:visible", engine::Animation::Interpolation::Discrete)
            .add_key(0.0, engine::Value(true));
        add_anim("next_chuxian_1", 0.5);
        add_anim("next_chuxian_2", 0.5);
        add_anim("xiaoshi", 0.8);
        vanish = add_new_child<engine::SkeletonPlayer>("xiaoshi_anim");
        vanish->add_animation("play", 0.8);
        shifa = add_new_child<engine::SkeletonPlayer>("shifa_anim");
        shifa->add_animation("play", 1.0);
        shifa->set_visible(false);
        vanish->animation_completed.connect(life(), [this](const std::string&) {
            vanish->stop();
            vanish->play("play");  // back on its first frame ...
            vanish->stop();        // ... and held there
            vanish->set_visible(false);
        });
        shifa->animation_completed.connect(
            life(), [this](const std::string&) { shifa->set_visible(false); });
        add_method("play_xiaoshi", [this](const engine::Array&) { play_xiaoshi(); });
    }
    static constexpr const char* kind_name = "npc_alis_snd";

    engine::SkeletonPlayer* vanish = nullptr;  // the vanish frame animation
    engine::SkeletonPlayer* shifa = nullptr;   // the cast effect
    engine::Vec2 aside{1605, -690};

    void play_xiaoshi() {
        vanish->set_visible(true);
        vanish->play("play");
        animation->play("xiaoshi");
    }

protected:
    void show_chushi() override {
        set_visible(true);
        if (chushi() == 0) {
            dragon->set_visible(false);
            vanish->set_visible(false);
            vanish->stop();
        } else {
            animation->play("chuxian");  // it brings the puppet into view
        }
    }
    void animation_ended(const std::string& n) override {
        if (n == "chuxian") {
            play_once_unless_playing(*dragon, "shifakaishi");
        } else if (n == "next_chuxian_1") {
            position = aside;
            animation->play("next_chuxian_2");
        } else if (n == "next_chuxian_2") {
            loop_unless_playing(*dragon, "daiji");
            raise_story();
        } else if (n == "xiaoshi") {
            raise_story();  // she stays in the scene
        }
    }
    void puppet_completed(const std::string& n) override {
        if (n == "shifakaishi") {
            shifa->set_visible(true);
            shifa->play("play");
            dragon->play("shifazhong", true);
            tasks.start(break_statues(), "alis.cast");
        } else if (n == "shifajieshu" && !moved_aside_) {
            moved_aside_ = true;  // a second end of her cast does nothing
            dragon->play("daiji", true);
            tasks.start(
                [](npc_alis_snd& self) -> engine::Task<void> {
                    co_await engine::wait_seconds(0.5);
                    self.animation->play("next_chuxian_1");
                }(*this),
                "alis.aside");
        }
    }

private:
    engine::Task<void> break_statues() {
        co_await engine::wait_seconds(0.5);
        for (auto& ref : members_of(*tree(), "FOE_body")) {
            engine::Node* statue = ref.get();
            auto state = statue ? statue->get_property("chushi") : std::nullopt;
            if (!state || state->as_int() != 2) continue;
            if (auto* a = dynamic_cast<engine::AnimationPlayer*>(
                    statue->find_child("animationplayer", false)))
                a->play("cuihui");
            if (auto* gem =
                    dynamic_cast<engine::SkeletonPlayer*>(statue->find_child("drogon_baoshi")))
                gem->play("newAnimation", false, 0.8);
        }
    }

    bool moved_aside_ = false;
};

}  // namespace

void register_npc_alis_snd(engine::SceneRegistry& registry) {
    registry.register_kind(npc_alis_snd::kind_name,
                           [] { return std::make_unique<npc_alis_snd>(); });
}

}  // namespace game
