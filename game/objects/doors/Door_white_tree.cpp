#include "game/objects/doors/Door_white_tree.h"

#include "game/objects/doors/door_picture.h"

namespace game {

engine::Task<void> Door_white_tree::play_opening() {
    bones->play("kaimenguocheng", false);
    co_await effect->play_and_wait("kaiqi");
}

}  // namespace game
