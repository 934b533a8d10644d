// movie_zhuxian1_over, movie_zhuxian2_over: the twin hand-ins of main quests
// 3001 and 3002: one dialogue, the claim card when that quest is the one held,
// play back with action on.
// Started by: the camp gate's story trigger (story 6); the second one is not
// placed (story 9). Writes: quest_zhuid, story_id and caozuo of PlayerShuju.
#include "game/state/PlayerShuju.h"
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class movie_zhuxian_over : public chain_movie {
public:
    movie_zhuxian_over(std::string name, int story, int quest)
        : chain_movie(std::move(name)), quest_(quest) {
        dialog_id = 10000 + 100 * story;
        maxdialog_group = 1;
    }

protected:
    engine::Task<void> run() override {
        co_await dialogue();
        // Only a quest the player holds is handed in: a claim of one never taken
        // would pay it and leave nothing to track.
        PlayerShuju* ps = shuju();
        if (ps && ps->quest_zhuid == quest_) co_await quest_card(quest_, true);
        GiveBack how;
        how.action_on = true;
        give_back(how);
    }

private:
    int quest_;
};

}  // namespace

void register_movie_zhuxian_over(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_zhuxian1_over", [] {
        return std::make_unique<movie_zhuxian_over>("movie_zhuxian1_over", 6, 3001);
    });
    registry.register_scene("storygroup/screens/quest/movie_zhuxian2_over", [] {
        return std::make_unique<movie_zhuxian_over>("movie_zhuxian2_over", 9, 3002);
    });
}

}  // namespace game
