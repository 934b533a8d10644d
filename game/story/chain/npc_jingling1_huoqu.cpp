// npc_jingling1_huoqu: the tree spirit the player receives. Unseen until the
// tree-spirit scene plays its "chuxian2"; it rejoices, glides onto the player
// and, at the end of the glide, raises the scene and is gone. It has no
// progress test: it stands, unseen, on every load of its level.
// Started by: the gallery's map; cued by movie_jiesuo_shuling. Writes: the
// running cutscene's jindu.
#include <climits>

#include "engine/core/scene_tree.h"
#include "engine/render/figure_sprite.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/story/chain/chain_actor.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class npc_jingling1_huoqu : public chain_actor {
public:
    npc_jingling1_huoqu() : chain_actor("npc_jingling1_huoqu", "npc_jingling1_huoqu", INT_MAX) {
        collision_mask = 0;  // a plain node: nothing reveals it but its cue
        collision_layer = 0;
        animation->set_name("anim");
        anim = animation;
        dragon->figure = "shuling";
        dragon->set_visible(false);  // the scene's look: unseen until "chuxian2"
        add_anim("chuxian2", 0.8)
            .add_value_track("dragon:visible", engine::Animation::Interpolation::Discrete)
            .add_key(0.0, engine::Value(true));
        add_anim("kaixin", 1.0);
        add_anim("xiaoshi", 1.5);
    }
    static constexpr const char* kind_name = "npc_jingling1_huoqu";

    engine::AnimationPlayer* anim = nullptr;

protected:
    void show_chushi() override { set_visible(true); }  // its look is its scene's
    void reveal() override {}
    void animation_ended(const std::string& n) override {
        if (n == "chuxian2") {
            anim->play("kaixin");
        } else if (n == "kaixin") {
            tasks.start(glide_onto_player(), "jingling1_huoqu.glide");
            anim->play("xiaoshi");
        }
    }

private:
    engine::Task<void> glide_onto_player() {
        Guanqia_1* lv = Guanqia_1::running(*tree());
        Player* p = lv ? lv->player.get() : nullptr;
        if (p) {
            // where the player stands now, in this actor's parent's pixels
            auto* parent2d = dynamic_cast<engine::Node2D*>(parent());
            const engine::Vec2 to =
                parent2d ? parent2d->to_local(p->global_position()) : p->global_position();
            co_await move_to(*this, to, 1.5);
        }
        move_finished(true);
    }
};

// Alis seen from afar: a dark figure with no behaviour, never in the way.
class npc_alis_first : public engine::Area2D {
public:
    npc_alis_first() : Area2D("npc_alis_first") {
        collision_layer = 0;
        collision_mask = 0;
        auto* look = add_new_child<engine::FigureSprite>("silhouette");
        look->figure = "alis";
        look->modulate = engine::Color{0.1f, 0.08f, 0.16f, 0.85f};
    }
    static constexpr const char* kind_name = "npc_alis_first";
    std::string kind() const override { return kind_name; }
};

}  // namespace

void register_npc_jingling1_huoqu(engine::SceneRegistry& registry) {
    registry.register_kind(npc_jingling1_huoqu::kind_name,
                           [] { return std::make_unique<npc_jingling1_huoqu>(); });
    // a silhouette on the camp's cliff: whatever it shows is its scene's
    registry.register_kind(npc_alis_first::kind_name,
                           [] { return std::make_unique<npc_alis_first>(); });
}

}  // namespace game
