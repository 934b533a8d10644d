/*
 * Gathers the registration functions of the story cards into register_story_cards, so that its
 * caller passes the registry once. Functions such as register_cangbaotu hand the registry a scene
 * key and a factory, so no card is built by the registering call itself.
 */
#include "engine/core/scene_registry.h"
#include "game/story/register_story.h"

namespace game {

// These are declared by hand, so a name that no longer matches its definition shows up only at
// link time. A further card file needs a declaration here and a call below.
void register_yindao_she(engine::SceneRegistry& registry);
void register_yindao_suit(engine::SceneRegistry& registry);
void register_plain_cards(engine::SceneRegistry& registry);
void register_yindao_xinjian(engine::SceneRegistry& registry);
void register_cangbaotu(engine::SceneRegistry& registry);
void register_jiesuo_shuling(engine::SceneRegistry& registry);
void register_yindao_savegame(engine::SceneRegistry& registry);
void register_jiesuo_cbt(engine::SceneRegistry& registry);
void register_Yindao_book(engine::SceneRegistry& registry);
void register_yindao_ui_cards(engine::SceneRegistry& registry);
void register_cbt_info_forUI(engine::SceneRegistry& registry);

void register_story_cards(engine::SceneRegistry& registry) {
    register_yindao_she(registry);
    register_yindao_suit(registry);
    register_plain_cards(registry);
    register_yindao_xinjian(registry);
    register_cangbaotu(registry);
    register_jiesuo_shuling(registry);
    register_yindao_savegame(registry);
    register_jiesuo_cbt(registry);
    register_Yindao_book(registry);
    register_yindao_ui_cards(registry);
    register_cbt_info_forUI(registry);
}

}  // namespace game
