// movie_boss_yezhu_end: after the boar boss falls. Its stones, warning markers
// and bar go, one dialogue, the floor of plate 12 is laid as the way on, and the
// end card comes up (the card gives play back and frees this scene).
// Started by: the boss's death (its `story`, story 25). Writes: the level's main
// layer and minimap of plate 12's cells, the timed floor pieces, the blur.
//
// What a caller must know:
// - Removals whose objects are missing are skipped; nothing is reported.
// - The laid floor gets no countdown: it stays for the rest of the visit.
#include "engine/anim/animation_player.h"
#include "engine/core/scene_tree.h"
#include "engine/tilemap/tile_map.h"
#include "game/level/Ground/Ground_caita_time.h"
#include "game/level/Guanqia_1.h"
#include "game/story/boss/boss_story.h"
#include "game/story/chain/chain_movie.h"

namespace game {

namespace {

using engine::Vec2;

constexpr int kRevealedFloor = 3;  // main-layer code of a laid floor

class movie_boss_yezhu_end : public chain_movie {
public:
    movie_boss_yezhu_end() : chain_movie("movie_boss_yezhu_end") {
        dialog_id = 12500;
        maxdialog_group = 1;
    }

    Vec2 plate_camera{-1010, -2500};
    Vec2 card_camera{-1180, -2700};

protected:
    engine::Task<void> run() override {
        engine::SceneTree& t = *tree();
        for (auto& ref : members_of(t, boss_stone_group))
            if (engine::Node* stone = ref.get()) stone_vanishes(*stone);
        if (engine::Node* bar = first_member(t, boss_bar_group)) bar->queue_free();
        for (auto& ref : members_of(t, boss_marker_group))
            if (engine::Node* marker = ref.get()) marker->queue_free();
        co_await dialogue();

        co_await camera_move(plate_camera, 0.5);
        lay_plate_floor();
        co_await engine::wait_seconds(1.0);
        co_await camera_move(card_camera, 0.5);
        co_await engine::wait_seconds(1.0);
        set_near_blur(*tree(), true);
        open_card(boss_yezhu_end_scene);
        sound(card_sound, 0);
    }

private:
    // "xiaoshi", and the stone goes at its end; a stone without it goes at once.
    static void stone_vanishes(engine::Node& stone) {
        auto* anim = dynamic_cast<engine::AnimationPlayer*>(stone.find_child("animation"));
        if (!anim || !anim->has_animation("xiaoshi")) {
            stone.queue_free();
            return;
        }
        engine::NodeRef<engine::Node> ref(&stone);
        anim->animation_finished.connect(stone.life(), [ref](const std::string& name) {
            if (engine::Node* s = ref.get(); s && name == "xiaoshi") s->queue_free();
        });
        anim->play("xiaoshi");
    }

    void lay_plate_floor() {
        engine::SceneTree& t = *tree();
        for (auto& ref : members_of(t, Ground_caita_time::group)) {
            auto* piece = dynamic_cast<Ground_caita_time*>(ref.get());
            if (!piece || piece->id != boss_plate_id) continue;
            piece->chushi = 1;
            piece->choose_state();
        }
        Guanqia_1* lv = level();
        if (!lv || !lv->tilemap_caita) return;
        for (const engine::Cell& c : lv->tilemap_caita->get_used_cells_by_id(boss_plate_id)) {
            if (lv->minimap && lv->minimap_canzhao)
                lv->minimap->set_cell(c, lv->minimap_canzhao->get_cell(c));
            if (lv->tilemap) lv->tilemap->set_cell(c, kRevealedFloor);
        }
    }
};

}  // namespace

void register_movie_boss_yezhu_end(engine::SceneRegistry& registry) {
    registry.register_scene(movie_boss_yezhu_end_scene,
                            [] { return std::make_unique<movie_boss_yezhu_end>(); });
}

}  // namespace game
