#include "game/monsters/kinds/FOE_chuanshanjia.h"

#include "game/monsters/kinds/beasts_common.h"

namespace game {

FOE_chuanshanjia::FOE_chuanshanjia() {
    jiance = add_player_watch(*this, "jiance", 3, [this](bool inside) { wudi_normal = inside; });
}

void FOE_chuanshanjia::_on_sprite_bones_completed(const std::string& name) {
    Monster::_on_sprite_bones_completed(name);
    // curled up only if nothing else has taken it meanwhile (a hit, a stun)
    if (name == "fangyuguocheng" && state == DAIJI && wudi_normal)
        state = FANGYU;
    else if (name == "fangyuzhihou" && state == FANGYU && !wudi_normal)
        state = DAIJI;
}

}  // namespace game
