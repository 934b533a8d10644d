// npc_xiaobai_3: the white wolf at its death (type 10001, which the archer
// statue's shot handles). Hidden until sight reaches it at progress 7, gone
// above 7, and left as its scene places it below 7. The shot shows its dead
// look and raises the death scene; on its cue it vanishes for good.
// Started by: the gallery's map; cued by the statue's shot (`play_dead`) and by
// movie_14_dead_1 (`play_xiaoshi`, `spr_gong`). Writes: the running cutscene's
// jindu.
#include "engine/anim/skeleton_player.h"
#include "engine/core/scene_tree.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"
#include "game/story/chain/chain_actor.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class npc_xiaobai_3 : public chain_actor {
public:
    npc_xiaobai_3() : chain_actor("npc_xiaobai_3", "npc_xiaobailang", 7) {
        type = kind_code::story_npc_mortal;
        dragon->figure = "xiaobai_3";
        dragon->add_animation("daiji", 1.0);
        dead = add_new_child<engine::Node2D>("dead");
        spr_gong = dead->add_new_child<engine::Node2D>("spr_gong");
        dead->set_visible(false);
        vanish = add_new_child<engine::SkeletonPlayer>("xiaoshi_anim");
        vanish->add_animation("play", 0.8);
        vanish->set_visible(false);
        vanish->animation_completed.connect(life(), [this](const std::string&) { queue_free(); });
        add_method("play_dead", [this](const engine::Array&) { play_dead(); });
        add_method("play_xiaoshi", [this](const engine::Array&) { play_xiaoshi(); });
    }
    static constexpr const char* kind_name = "npc_xiaobai_3";

    engine::Node2D* dead = nullptr;      // the dead look
    engine::Node2D* spr_gong = nullptr;  // the bow picture of the dead look
    engine::SkeletonPlayer* vanish = nullptr;

    void ready() override {
        auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
        // below 7 it keeps the look its scene gives it until it is revealed
        keep_scene_look_ = ps && ps->main_jindu < main_jindu;
        chain_actor::ready();
    }
    void play_dead() {
        dragon->set_visible(false);
        dead->set_visible(true);
        tasks.start(
            [](npc_xiaobai_3& self) -> engine::Task<void> {
                co_await engine::next_idle_frame();  // not inside the shot's own
                                                     // overlap
                self.set_monitoring(false);
                self.set_monitorable(false);
            }(*this),
            "wolf3.dead");
        raise_story();
    }
    void play_xiaoshi() {
        animation->play_backwards("chuxian");
        vanish->set_visible(true);
        vanish->play("play");
    }

protected:
    void show_chushi() override {
        if (keep_scene_look_ && chushi() == 0) {
            set_visible(true);
            return;
        }
        chain_actor::show_chushi();
    }
    void reveal() override {
        keep_scene_look_ = false;
        chain_actor::reveal();
    }

private:
    bool keep_scene_look_ = false;
};

}  // namespace

void register_npc_xiaobai_3(engine::SceneRegistry& registry) {
    registry.register_kind(npc_xiaobai_3::kind_name,
                           [] { return std::make_unique<npc_xiaobai_3>(); });
}

}  // namespace game
