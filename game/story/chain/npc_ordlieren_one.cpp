// npc_ordlieren_one: the old hunter of the prologue (group "npc_oldlieren_one").
// His "chuxian" ends in a strike that kills the snake and brings the rabbit
// back; his "likai" sends the rabbit off (`_heitu_move`) and ends with him gone.
// Started by: the trail's map; cued by movie_shevsheitu. Writes: the running
// cutscene's jindu.
#include "engine/core/scene_tree.h"
#include "game/story/chain/chain_actor.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class npc_ordlieren_one : public chain_actor {
public:
    npc_ordlieren_one() : chain_actor("npc_ordlieren_one", "npc_oldlieren_one", 1) {
        dragon->figure = "laolieren";
        for (const char* n : {"daiji", "xingzou"}) dragon->add_animation(n, 1.0);
        dragon->add_animation("gongji", 0.8);
        add_anim("chuxian", 1.0);
        auto& likai = add_anim("likai", 1.4);
        // the rabbit leaves with him: nothing else sends it off
        likai.add_method_track(".").add_key(0.3, "_heitu_move");
        add_method("_move",
                   [this](const engine::Array&) { loop_unless_playing(*dragon, "xingzou"); });
        add_method("_move_down", [this](const engine::Array&) { walk(front, true); });
        add_method("_move_left", [this](const engine::Array&) { walk(back, false); });
        add_method("_heitu_move", [this](const engine::Array&) { _heitu_move(); });
    }
    static constexpr const char* kind_name = "npc_ordlieren_one";

    std::string ske;  // the puppet's resource
    const std::string front = "lieren_zhengmian";
    const std::string back = "lieren_beimian";
    const std::string back_attack = "lieren_beimian_gongji";

    void ready() override {
        chain_actor::ready();
        if (story_past()) return;
        ske = back;
        dragon->play("daiji", true);
    }
    void _heitu_move() {
        engine::Node* rabbit = tree() ? first_member(*tree(), "npc_heitu") : nullptr;
        if (auto* a = rabbit ? dynamic_cast<engine::AnimationPlayer*>(
                                   rabbit->find_child("animation", false))
                             : nullptr)
            a->play("likai");
    }

protected:
    // No reveal state: how he looks before his "chuxian" is the scene's.
    void show_chushi() override { set_visible(true); }
    void reveal() override {}

    void animation_ended(const std::string& n) override {
        if (n == "chuxian") {
            ske = back_attack;
            dragon->play("gongji", false, 1.4);
        } else if (n == "likai") {
            queue_free();
        }
    }
    void puppet_completed(const std::string& n) override {
        if (n != "gongji") return;
        ske = back;
        dragon->play("daiji", true, 1.0);
        engine::SceneTree* t = tree();
        if (!t) return;
        if (engine::Node* snake = first_member(*t, "npc_she_dierguan")) snake->queue_free();
        if (engine::Node* rabbit = first_member(*t, "npc_heitu")) rabbit->call("_jianbian");
        raise_story();
    }

private:
    void walk(const std::string& resource, bool mirrored) {
        ske = resource;
        dragon->flip_h = mirrored;
        loop_unless_playing(*dragon, "xingzou");
    }
};

}  // namespace

void register_npc_ordlieren_one(engine::SceneRegistry& registry) {
    registry.register_kind(npc_ordlieren_one::kind_name,
                           [] { return std::make_unique<npc_ordlieren_one>(); });
}

}  // namespace game
