/*
 * Ties each scene class of this folder to its own scene_path, so that opening the path builds a
 * fresh instance. The App overload only fetches the registry of the app's tree and hands it to the
 * other overload.
 */
#include "game/menus/dialogue/register_dialogue.h"

#include <memory>

#include "engine/core/scene_registry.h"
#include "game/app/app.h"
#include "game/menus/dialogue/Icon_tishi_item.h"
#include "game/menus/dialogue/Player_ui_tishi.h"
#include "game/menus/dialogue/Tishi_archive.h"
#include "game/menus/dialogue/UI_duihua.h"
#include "game/menus/dialogue/UI_duihua_xuanxiang.h"
#include "game/menus/dialogue/UI_duihua_xx.h"
#include "game/menus/dialogue/UI_tishi.h"
#include "game/menus/dialogue/UI_tishi_nengliup.h"

namespace game {

namespace {

// T needs a static scene_path and a default constructor. The lambda captures nothing, so it holds
// no reference that could outlive this call.
template <class T>
void add(engine::SceneRegistry& registry) {
    registry.register_scene(T::scene_path, [] { return std::make_unique<T>(); });
}

}  // namespace

void register_dialogue(engine::SceneRegistry& registry) {
    add<UI_duihua>(registry);
    add<UI_duihua_xx>(registry);
    add<UI_duihua_xuanxiang>(registry);
    add<UI_tishi>(registry);
    add<UI_tishi_nengliup>(registry);
    add<Player_ui_tishi>(registry);
    add<Icon_tishi_item>(registry);
    add<Tishi_archive>(registry);
}

void register_dialogue(App& app) {
    register_dialogue(app.tree().registry());
}

}  // namespace game
