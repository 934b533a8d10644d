// yindao_heitu: tutorial stele (type 19). Bumped: runs its story scene (as a rule
// a tutorial) as its child, on every bump; the story gives control back.
// Started by: the level map's object layer. Writes: the level's zs_zhoubian_array
// (reveal), story_id of PlayerShuju.
//
// What a caller must know:
// - Group "zs_zhoubian": the restore shows it again.
// - A story_id without a record or scene is named when the level loads; a bump
//   then only gives control back.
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

class yindao_heitu : public GridObject {
public:
    static constexpr const char* kind_name = "yindao_heitu";

    yindao_heitu();
    std::string kind() const override { return kind_name; }

    int story_id = 0;  // a key of story_id_scenes_data

    void _set_chushi();
    void _ui_open();

    engine::SkeletonPlayer* skeleton = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

protected:
    void show_chushi() override { _set_chushi(); }

private:
    std::shared_ptr<engine::Tween> drop_;
};

void register_yindao_heitu(engine::SceneRegistry& registry);

}  // namespace game
