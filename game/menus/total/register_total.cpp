/*
 * Ties each scene path of the total menu to a factory for its class, so that other code can create
 * the scenes by path without including the classes.
 */
#include "game/menus/total/register_total.h"

#include "engine/core/scene_registry.h"
#include "game/app/app.h"
#include "game/menus/total/UI_Total.h"
#include "game/menus/total/UI_quest_card.h"
#include "game/menus/total/UI_quest_cbt.h"
#include "game/menus/total/UI_quest_total.h"
#include "game/menus/total/UI_quest_zhixian.h"
#include "game/menus/total/UI_quest_zhuxian.h"
#include "game/menus/total/UI_state.h"
#include "game/menus/total/quest_award_one.h"

namespace game {

namespace {
// T needs a constructor without arguments. The factory makes a new object on each call, so
// instances share nothing through it.
template <class T>
void scene(engine::SceneRegistry& registry, const char* path) {
    registry.register_scene(path, [] { return std::make_unique<T>(); });
}
}  // namespace

void register_total_scenes(engine::SceneRegistry& registry) {
    scene<UI_Total>(registry, UI_Total::scene_path);
    scene<UI_state>(registry, UI_state::scene_path);
    scene<UI_quest_total>(registry, UI_quest_total::scene_path);
    // UI_quest_total holds the paths of its three pages; the other classes carry their own
    // scene_path.
    scene<UI_quest_zhuxian>(registry, UI_quest_total::zhuxian_scene);
    scene<UI_quest_zhixian>(registry, UI_quest_total::zhixian_scene);
    scene<UI_zhixian_one>(registry, UI_zhixian_one::scene_path);
    scene<UI_quest_cbt>(registry, UI_quest_total::cbt_scene);
    scene<UI_cbt_one>(registry, UI_cbt_one::scene_path);
    scene<quest_award_one>(registry, quest_award_one::scene_path);
    scene<UI_quest_card>(registry, UI_quest_card::scene_path);
}

void register_total(App& app) {
    register_total_scenes(app.tree().registry());
}

}  // namespace game
