// npc_heitu: the black rabbit of the prologue. On its cue it waits, hops two
// cells up and out of sight; the hunter brings it back ("jianbian"), and the
// end of its "likai" raises the snake scene as it leaves.
// Started by: the trail's map; cued by movie_shevsheitu and the hunter.
// Writes: the running cutscene's jindu.
#include "engine/core/scene_tree.h"
#include "game/story/chain/chain_actor.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class npc_heitu : public chain_actor {
public:
    npc_heitu() : chain_actor("npc_heitu", "npc_heitu", 1) {
        dragon->figure = "heitu";
        daiji_on_reveal = true;
        for (const char* n : {"daiji", "zoulu"}) dragon->add_animation(n, 0.8);
        add_anim("jianbian", 0.6);
        add_anim("likai", 1.2);
        add_method("_move",
                   [this](const engine::Array&) { tasks.start(hop_off(), "npc_heitu.move"); });
        add_method("move_left", [this](const engine::Array&) { walk(back); });
        add_method("_move_down", [this](const engine::Array&) { walk(front); });
        add_method("_jianbian", [this](const engine::Array&) {
            set_visible(true);
            dragon->set_visible(true);
            animation->play("jianbian");
        });
    }
    static constexpr const char* kind_name = "npc_heitu";

    double wait_s = 0.8;  // the one-shot timer before it hops off
    std::string ske;
    const std::string front = "heitu_zhengmian";
    const std::string back = "heitu_beimian";

protected:
    void animation_ended(const std::string& n) override {
        if (n == "likai") move_finished(true);
    }

private:
    engine::Task<void> hop_off() {
        co_await engine::wait_seconds(wait_s);
        dragon->play("zoulu", true, 2.5);
        co_await move_by(*this, {170, -85}, 2.0);
        set_visible(false);
        dragon->play("daiji", true);
    }
    void walk(const std::string& resource) {
        ske = resource;
        dragon->flip_h = true;
        dragon->play("zoulu", true);
    }
};

}  // namespace

void register_npc_heitu(engine::SceneRegistry& registry) {
    registry.register_kind(npc_heitu::kind_name, [] { return std::make_unique<npc_heitu>(); });
}

}  // namespace game
