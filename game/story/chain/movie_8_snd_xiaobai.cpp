// movie_8_snd_xiaobai: the second meeting with the white wolf at the jetty: it
// startles and rides off on the floating stone, the player walks after it and
// takes main quest 3002. Progress rises by one.
// Started by: the lake's jetty trigger (story 8), at progress 4 or less.
// Writes: main_jindu, quest_zhuid, story_id of PlayerShuju.
#include "game/story/chain/chain_movie.h"
#include "game/story/chain/register_chain.h"

namespace game {

namespace {

class movie_8_snd_xiaobai : public chain_movie {
public:
    movie_8_snd_xiaobai() : chain_movie("movie_8_snd_xiaobai") {
        dialog_id = 10800;
        maxdialog_group = 2;
    }

protected:
    engine::Task<void> run() override {
        co_await emote("bq_wenhao");
        co_await dialogue();
        co_await cue("npc_xiaobailang", "jingtan");  // the player's emote raises
        co_await walk_player(player_at() + engine::Vec2{-425, -212.5},
                             2.0);  // five cells LEFT
        co_await dialogue();
        co_await quest_card(3002, false);
        GiveBack how;
        how.progress = true;
        give_back(how);
    }
};

}  // namespace

void register_movie_8_snd_xiaobai(engine::SceneRegistry& registry) {
    registry.register_scene("storygroup/screens/movie_8_snd_xiaobai",
                            [] { return std::make_unique<movie_8_snd_xiaobai>(); });
}

}  // namespace game
