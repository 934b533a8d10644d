// The elf chase cutscenes.
// movie_jingling1, movie_jingling1snd: the camera onto the elf, the elf's own
// appearance (stage 1), one dialogue, give back (no action on, no progress).
// movie_jingling_taopao: the path elf, struck twice, flees and drops its reward;
// the player walks up, the tree spirit's award plays, the last stretch of floor
// is laid, +1 progress.
// Started by: story triggers of 1001 and 1002 (stories 29, 30), the path elf
// (story 31, under the player, after HUD out). Writes: main_jindu (the flight
// only), story_id of PlayerShuju, the elf's stage, plate cells 15.
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/story/movie_story.h"
#include "game/story/scenes/npc_jingling.h"
#include "game/story/scenes/register_scenes.h"

namespace game {

namespace {

using engine::Value;
using engine::Vec2;

class movie_jingling : public movie_story {
public:
    movie_jingling(const char* name, const char* elf_group, int id)
        : movie_story(name), elf_group_(elf_group) {
        dialog_id = 10000 + 100 * id;
        maxdialog_group = 1;
    }

protected:
    engine::Task<void> run() override {
        auto* elf = dynamic_cast<engine::Node2D*>(tree()->first_node_in_group(elf_group_));
        if (!elf) {
            engine::log_once(engine::LogLevel::Warning, std::string("story:elf:") + elf_group_,
                             "story: " + label() + ": no elf in node group \"" + elf_group_ +
                                 "\"; control goes back");
            give_back({});
            co_return;
        }
        Guanqia_1* lv = level();
        co_await camera_move(lv ? lv->to_local(elf->global_position()) : elf->global_position(),
                             0.5);
        if (engine::Node* e = tree()->first_node_in_group(elf_group_))
            e->set_property("jindu", Value(1));
        co_await raised();  // the elf's appearance ends
        co_await dialogue();
        give_back({});
    }

private:
    const char* elf_group_;
};

class movie_jingling_taopao : public movie_story {
public:
    movie_jingling_taopao() : movie_story("movie_jingling_taopao") {
        dialog_id = 13100;
        maxdialog_group = 3;
        // level 1003: onto the seed the elf dropped at (-420, -710)
        player_moveposition = level_cell_centre(-11, -6);
        auto& award = own_animation().add_animation("award_shuling", 1.5);
        (void)award;
    }

    double timer_s = 1.0;
    static constexpr int plate = 15;

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        if (engine::Node* elf = tree()->first_node_in_group("path_foe")) {
            elf->call("taopao");
            co_await raised();  // the end of its flight, not its drop
        }
        co_await dialogue();
        co_await walk_player(moveposition_or_here(), 2.0);
        co_await play(animation, "award_shuling");
        co_await dialogue();
        co_await camera_move({-845, -590}, 1.0);
        dikuai_teshu(*tree(), plate);
        co_await engine::wait_seconds(timer_s);
        camera_home();
        GiveBack how;
        how.progress = true;
        give_back(how);
    }
};

}  // namespace

void register_elf_chase(engine::SceneRegistry& registry) {
    registry.register_scene(movie_jingling1_scene, [] {
        return std::make_unique<movie_jingling>("movie_jingling1", npc_jingling1_kind, 29);
    });
    registry.register_scene(movie_jingling1snd_scene, [] {
        return std::make_unique<movie_jingling>("movie_jingling1snd", npc_jingling1snd_kind, 30);
    });
    registry.register_scene(movie_jingling_taopao_scene,
                            [] { return std::make_unique<movie_jingling_taopao>(); });
    registry.register_kind(npc_jingling1_kind, [] {
        auto e =
            std::make_unique<npc_jingling>(npc_jingling1_kind, 9, 19, 1, Vec2{935, -127.5}, false);
        e->dialog_a = 6101;
        return e;
    });
    registry.register_kind(npc_jingling1snd_kind, [] {
        auto e = std::make_unique<npc_jingling>(npc_jingling1snd_kind, 10, 17, 2, Vec2{1450, -1565},
                                                true);
        e->dialog_a = 6111;
        return e;
    });
}

}  // namespace game
