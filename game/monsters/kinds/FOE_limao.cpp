#include "game/monsters/kinds/FOE_limao.h"

#include "game/monsters/kinds/beasts_common.h"

namespace game {

FOE_limao::FOE_limao() {
    add_to_group(group);
    dead_real = true;  // its death is a fake one unless the map says otherwise
    jiance = add_player_watch(*this, "jiance", 3, [this](bool inside) { player_watch(inside); });
    jiancequyu = dynamic_cast<engine::CollisionShape2D*>(jiance->find_child("shape"));
}

void FOE_limao::bind_properties(engine::PropertyList& list) {
    Monster::bind_properties(list);
    list.add("child_id", &child_id);
}

void FOE_limao::player_watch(bool inside) {
    player_xiangjiao = inside;
    // a count run out while the player stood by: up the moment the player goes
    if (!inside && state == DEAD_FALSE && step() <= 0 && !animation->is_playing()) revive();
}

}  // namespace game
