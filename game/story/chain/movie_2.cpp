// movie_2: the warden's special talk: it shows the hidden teleport point 1001
// (kept shown in the level record), talks on, and gives the warden's quest,
// whose card then gives play back.
// Started by: quest NPC 5's special talk (story 7), which hands over npc_id
// and quest_id. Writes: obj_chuansongdian of the level, the quest record, the
// NPC's stage, story_id of PlayerShuju.
#include "engine/core/scene_tree.h"
#include "game/objects/npc/stroy_duihua.h"
#include "game/state/PlayerShuju.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class movie_2 : public chain_movie {
public:
    movie_2() : chain_movie("movie_2") {
        story_id = 7;  // the hidden point finds this scene by it
        dialog_id = 10700;
        maxdialog_group = 2;
    }

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        // only a point hidden until its story raises, and only while the talk's
        // pending id still names this scene
        const bool raises =
            hidden_point_1001() && shuju() && shuju()->story_id == story_id && story_id != 0;
        show_teleport_points(1001, true);
        if (raises) co_await raised();
        co_await dialogue();
        if (PlayerShuju* ps = shuju()) ps->story_id = 0;
        npc_accept_quest(*tree(), quest_id, npc_id);  // its card gives play back
        queue_free();
    }

private:
    bool hidden_point_1001() {
        for (engine::Node* n : tree()->get_nodes_in_group("obj_chuansong")) {
            auto id = n->get_property("screen_id");
            auto hidden = n->get_property("special_chuxian");
            if (id && id->as_int() == 1001 && hidden && hidden->as_bool()) return true;
        }
        return false;
    }
};

}  // namespace

void register_movie_2(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_2",
                            [] { return std::make_unique<movie_2>(); });
}

}  // namespace game
