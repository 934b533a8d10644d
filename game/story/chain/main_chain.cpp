// main_chain: the cutscenes of the main quest chain, under the paths of the
// story table.
#include "game/story/chain/register_chain.h"

namespace game {

void register_main_chain_movies(engine::SceneRegistry& registry) {
    register_movie_1(registry);
    register_movie_zhuxian_over(registry);
    register_movie_2(registry);
    register_movie_8_snd_xiaobai(registry);
    register_movie_14_dead_1(registry);
    register_movie_guoshi_1(registry);
    register_movie_jiesuo_shuling(registry);
    register_movie_10(registry);
    register_movie_12_qiangzhiduihua_shumm(registry);
}

}  // namespace game
