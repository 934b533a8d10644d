// quest_she2: the snake speaker's special talk. A dialogue, the hidden teleport
// point 1003 shows itself (the camera on it, then back), and the NPC's quest is
// accepted with its card. The HUD stays hidden and the player locked: the
// card's button gives play back.
// Started by: the quest NPC (story 45, under the player, with npc_id and
// quest_id). Writes: story_id of PlayerShuju, Quest, the NPC's stage, the
// level's obj_chuansongdian.
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/objects/npc/stroy_duihua.h"
#include "game/state/PlayerShuju.h"
#include "game/story/movie_story.h"
#include "game/story/scenes/register_scenes.h"

namespace game {

namespace {

class quest_she2 : public movie_story {
public:
    quest_she2() : movie_story("quest_she2") {
        story_id = 45;  // the point finds this talk by it
        dialog_id = 14500;
        maxdialog_group = 1;
    }

    static constexpr int teleport_point = 1003;

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        if (show_teleport_points(teleport_point, true) > 0)
            co_await raised();  // the point's appear and the camera's way back
        else
            engine::log_once(engine::LogLevel::Warning, "story:quest_she2:1003",
                             "story: quest_she2: the level has no teleport point with screen_id "
                             "1003; the quest is accepted without it");
        if (PlayerShuju* ps = shuju()) ps->story_id = 0;
        npc_accept_quest(*tree(), quest_id, npc_id);
        queue_free();
    }
};

}  // namespace

void register_quest_she2(engine::SceneRegistry& registry) {
    registry.register_scene(quest_she2_scene, [] { return std::make_unique<quest_she2>(); });
}

}  // namespace game
