/*
 * Swaps in the tree world's skeletons and lets the "kaiqi" effect, not the skeleton's own
 * animation, decide when the opening has ended.
 */
#include "game/objects/doors/Door_white_tree.h"

#include "game/objects/doors/door_picture.h"

namespace game {

const char* Door_white_tree::skeleton_data(int look) const {
    return look == 2 ? "sprite/screens/shushijie/dragon/jiguan/men_hong/men_ske.json"
                     : "sprite/screens/shushijie/dragon/jiguan/door_1/men_ske.json";
}

engine::Task<void> Door_white_tree::play_opening() {
    bones->play("kaimenguocheng", false);
    co_await effect->play_and_wait("kaiqi");
}

}  // namespace game
