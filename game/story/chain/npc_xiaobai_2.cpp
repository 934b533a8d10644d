// npc_xiaobai_2: the white wolf of the second meeting. On its cue it startles,
// runs two cells to the left, sets the story floating stone gliding and rides
// away on it; the player's question emote, which it plays, raises the jetty
// scene.
// Started by: the lake's map (up to progress 4); cued by movie_8_snd_xiaobai
// (`jingtan`). Writes: the stone's move, the player's emote.
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/story/chain/chain_actor.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class npc_xiaobai_2 : public chain_actor {
public:
    npc_xiaobai_2() : chain_actor("npc_xiaobai_2", "npc_xiaobailang", 4) {
        dragon->figure = "xiaobai_2";
        ske = front;
        for (const char* n : {"daiji", "benpao"}) dragon->add_animation(n, 0.6);
        add_anim("jingtan", 0.8);
        add_method("jingtan", [this](const engine::Array&) { jingtan(); });
        add_method("_move", [this](const engine::Array&) { tasks.start(_move(), "wolf2.run"); });
        add_method("move_again",
                   [this](const engine::Array&) { tasks.start(move_again(), "wolf2.ride"); });
    }
    static constexpr const char* kind_name = "npc_xiaobai_2";

    std::string ske;  // the puppet's skeleton data
    const std::string front = "sprite/drogon/npc/npc_xiaobai_zheng/xiaobailangzhengmian_ske.json";
    const std::string back = "sprite/drogon/npc/npc_xiaobai_beimian/xiaobailangbeimian_ske.json";

    void jingtan() {
        ske = front;
        loop_unless_playing(*dragon, "daiji");
        animation->play("jingtan");
    }

protected:
    void animation_ended(const std::string& n) override {
        if (n != "jingtan") return;
        ske = back;
        tasks.start(_move(), "wolf2.run");
    }

private:
    engine::Task<void> _move() {
        loop_unless_playing(*dragon, "benpao", 1.6);
        co_await move_by(*this, {-170, -85}, 1.0);
        if (engine::Node* stone = first_member(*tree(), "stroy_jianzhu_fushi_snd"))
            stone->call("move");
        loop_unless_playing(*dragon, "daiji");
        tasks.start(move_again(), "wolf2.ride");
        // the emote's end raises the scene, as the scene's own emotes do
        if (Guanqia_1* lv = Guanqia_1::running(*tree());
            lv && lv->player && lv->player->anim_player)
            lv->player->anim_player->play("bq_wenhao");
    }
    engine::Task<void> move_again() {
        co_await move_by(*this, {-680, -340}, 6.0);
        queue_free();
    }
};

}  // namespace

void register_npc_xiaobai_2(engine::SceneRegistry& registry) {
    registry.register_kind(npc_xiaobai_2::kind_name,
                           [] { return std::make_unique<npc_xiaobai_2>(); });
}

}  // namespace game
