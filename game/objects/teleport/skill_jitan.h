// skill_jitan: tree-spirit altar (type 24). Bumped, once tree spirits are
// unlocked (the dispatch shows notice 11 before that): opens the tree-spirit
// equip screen as its child and puts the level in the background.
// Started by: the level map's object layer. Writes: the level's zs_zhoubian_array
// (reveal); the HUD, minimap, blur and foreground (the equip screen undoes them).
//
// What a caller must know:
// - Group "zs_zhoubian": the restore shows it again.
// - With no equip screen built, _ui_open logs once, changes nothing and gives
//   control back.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/skeleton_player.h"
#include "engine/anim/tween.h"
#include "game/objects/object_model.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class skill_jitan : public GridObject {
public:
    static constexpr const char* kind_name = "skill_jitan";
    static constexpr const char* ui_shuling_equip =
        "scenes/UI/gongneng/UI_shuling/UI_shuling_equip";
    static constexpr const char* open_sound = "audio/UI/small_map.mp3";

    skill_jitan();
    std::string kind() const override { return kind_name; }

    void _set_chushi();
    void _ui_open();

    engine::SkeletonPlayer* skeleton = nullptr;

    void ready() override;

protected:
    void show_chushi() override { _set_chushi(); }

private:
    std::shared_ptr<engine::Tween> drop_;
};

void register_skill_jitan(engine::SceneRegistry& registry);

}  // namespace game
