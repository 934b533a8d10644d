// movie_bianshen_alis: Alis transforms (story 20). It interrupts the scene change
// of a teleport point: the player vanishes, the camera goes to the ghost girl,
// who fades as Alis appears in her new form where she stood, one dialogue, and
// then the interrupted change goes on (the scene ends with the level).
// Started by: the scene-change service, for a teleport point of level 1003 whose
// story id is set at progress 12; it hands over `zuobiao` and `path`. Writes:
// main_jindu (+1), story_id, movie, tansuolv of PlayerShuju; the level record;
// the ghost girl NPC (its "xiaoshi"); the camera.
#include "engine/anim/skeleton_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Player.h"
#include "game/story/worlds/register_worlds.h"
#include "game/story/worlds/worlds_movie.h"
#include "game/ui/story_card.h"

namespace game {

namespace {

class movie_bianshen_alis : public worlds_movie {
public:
    static constexpr int ghost_girl = 3;  // npc_data id of the NPC Alis was

    movie_bianshen_alis() : worlds_movie("movie_bianshen_alis") {
        dialog_id = 12000;
        maxdialog_group = 1;
        alis = add_new_child<engine::SkeletonPlayer>("alis");
        alis->figure = "sprite/drogon/npc/npc_alis/alis_new_ske.json";
        alis->add_animation("daiji", 2.0);
        alis->modulate.a = 0.0f;
        add_card_fade(own_animation(), "chuxian", "alis", 0.0, 1.0, 1.2);
    }

    engine::Vec2 camera_at{170, -300};
    engine::SkeletonPlayer* alis = nullptr;

protected:
    engine::Task<void> run() override {
        co_await emote("xiaoshi");
        co_await camera_move(camera_at, 2.0);
        for (engine::Node* n : tree()->get_nodes_in_group("obj_NPC")) {
            auto id = n->get_property("id");
            if (!id || id->as_int() != ghost_girl) continue;
            if (auto* a = dynamic_cast<engine::AnimationPlayer*>(n->find_child("animation", false)))
                a->play("xiaoshi");
            if (auto* n2 = dynamic_cast<engine::Node2D*>(n))
                alis->set_global_position(n2->global_position());  // the last one wins
        }
        alis->play("daiji", true);
        co_await play(animation, "chuxian");
        co_await dialogue();
        if (path.empty()) {
            // started without a scene change to hand on: the player would stay
            // locked behind a fade to nowhere, so play comes back here instead
            engine::log_once(engine::LogLevel::Warning, "story:bianshen_alis:path",
                             "story: movie_bianshen_alis: no scene change was handed over "
                             "(\"path\" empty); play is given back in this level");
            if (Player* p = player())  // back from its "xiaoshi"
                if (auto* body = dynamic_cast<engine::Node2D*>(p->find_child("body", false)))
                    body->modulate.a = 1.0f;
            GiveBack how;
            how.action_on = true;
            how.progress = true;
            how.camera_home = true;
            give_back(how);
            co_return;
        }
        hand_on_scene_change(true);
    }
};

}  // namespace

void register_movie_bianshen_alis(engine::SceneRegistry& registry) {
    registry.register_scene(movie_bianshen_alis_scene,
                            [] { return std::make_unique<movie_bianshen_alis>(); });
}

}  // namespace game
