/*
 * Fills the scene registry with factories for the combat objects and then names to the map loader
 * the four kinds that a level map places on its grid.
 */
#include "game/combat/register_combat.h"

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/tiled/tiled_loader.h"
#include "game/app/app.h"
#include "game/combat/buff_monster_valueup.h"
#include "game/combat/effect_sprites.h"
#include "game/combat/jiguan_FOE_cuihui.h"
#include "game/combat/jiguan_skill_gong.h"
#include "game/combat/jiguan_skill_gong_fantan.h"
#include "game/combat/monster_skill_guangqiu.h"
#include "game/combat/shuling_shifa.h"
#include "game/combat/skill_gongjian_jian.h"

namespace game {

namespace {

// T needs a kind_name and a constructor without arguments; each request makes a new object.
template <class T>
void placed_kind(engine::SceneRegistry& registry) {
    registry.register_kind(T::kind_name, [] { return std::make_unique<T>(); });
}

}  // namespace

void register_combat_kinds(engine::SceneRegistry& registry) {
    register_bow(registry);
    register_reflector(registry);
    register_guangqiu(registry);
    register_effect_sprites(registry);
    register_shuling_shifa(registry);
    register_buff_field(registry);
    placed_kind<jiguan_skill_gong>(registry);
    placed_kind<jiguan_onoff_FOE_gong>(registry);
    placed_kind<jiguan_FOE_cuihui>(registry);
    // register_reflector covers just the reflected arrow, so the reflector itself is added here.
    placed_kind<jiguan_skill_gong_fantan>(registry);
}

void register_combat(App& app) {
    register_combat_kinds(app.tree().registry());
    // These are the same four kinds as in the placed_kind calls above; a new placed mechanism has
    // to be in both lists.
    for (const char* kind : {jiguan_skill_gong::kind_name, jiguan_onoff_FOE_gong::kind_name,
                             jiguan_FOE_cuihui::kind_name, jiguan_skill_gong_fantan::kind_name})
        app.tiled().add_grid_kind(kind);
}

}  // namespace game
