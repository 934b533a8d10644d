// movie_mubei: the gravestone (story 40). A dialogue, a walk up, the gravestone
// map card and the dialogue it reopens; then bow-skill target 6 is armed (now
// and in the level record), treasure map 3 is owned, not yet solved, and
// notice 3 says so.
// Started by: a story trigger of level 8. Writes: cbt_group, story_id of
// PlayerShuju; jiguan_skill1_group of the level record; the target's kaiqi.
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/state/PlayerShuju.h"
#include "game/story/jiesuo_common.h"
#include "game/story/movie_story.h"
#include "game/story/register_story.h"

namespace game {

namespace {

class movie_mubei : public movie_story {
public:
    movie_mubei() : movie_story("movie_mubei") {
        dialog_id = 14000;
        maxdialog_group = 2;
        // level 8: up to the gravestone
        player_moveposition = level_cell_centre(-4, -9);
    }

    static constexpr int target_6 = 6;
    static constexpr int armed = 4;

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        co_await walk_player(moveposition_or_here(), 2.0);
        if (open_card(cangbaotu_card_scene)) co_await raised();  // the card reopens the dialogue
        arm_target_6();
        give_back({});
        give_treasure_map(*tree(), 3);
        story_notice(*tree(), 3);
    }

private:
    // The first target with screen_id 6 only; without one nothing is armed.
    void arm_target_6() {
        for (engine::Node* n : tree()->get_nodes_in_group("jiguan_skill1")) {
            auto id = n->get_property("screen_id");
            if (!id || id->as_int() != target_6) continue;
            n->set_property("kaiqi", engine::Value(armed));
            if (Guanqia_1* lv = level()) lv->jiguan_skill1_group.set("6", armed);
            return;
        }
    }
};

}  // namespace

void register_movie_mubei(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_mubei",
                            [] { return std::make_unique<movie_mubei>(); });
}

}  // namespace game
