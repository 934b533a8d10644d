// chuansong_jitan: teleport altar (type 18) of an other-world stage. Bumped: opens
// the altar confirmation, through which the player enters the stage and, once it
// is cleared, claims its reward. Its minimap icon says whether the stage is done.
// Started by: the level map's object layer. Writes: the level's zs_zhoubian_array
// (reveal), the minimap overlay.
//
// What a caller must know:
// - Groups "obj_jitan" (the control timer and the confirmation find it by
//   screen_id) and "zs_zhoubian" (the restore shows it again).
// - It shows itself one idle frame after start-up, so the restore's chushi counts.
// - ui_chuxian() with no confirmation scene built logs once and gives control back.
#pragma once

#include <memory>
#include <string>

#include "game/objects/object_model.h"

namespace engine {
class SceneRegistry;
class SkeletonPlayer;
}  // namespace engine

namespace game {

class chuansong_jitan : public GridObject {
public:
    static constexpr const char* kind_name = "chuansong_jitan";
    static constexpr const char* ui_jitan_queren = "scenes/UI/xiaogongneng/UI_jitan_queren";

    chuansong_jitan();
    std::string kind() const override { return kind_name; }

    int screen_id = 0;            // the stage: a level id and a key of guanqia_yishijie_data
    engine::Vec2 change_zuobiao;  // arrival in the stage; (0, 0) its own start
    int minimap_icon_index = 9;
    int minimap_icon_complete_index = 10;

    // Shows the altar by chushi; the confirmation calls it after the reward.
    void _chushi();
    void ui_chuxian();
    // The stage's entry of complete_yishijie: 0 none, 1 cleared, 2 claimed.
    int stage_state() const;
    // The stage is a key of complete_yishijie (cleared or claimed).
    bool stage_listed() const;

    engine::SkeletonPlayer* skeleton = nullptr;
    bool sprite_shown() const { return sprite_shown_; }

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

protected:
    void show_chushi() override { _chushi(); }

private:
    engine::Task<void> show_after_restore();
    bool sprite_shown_ = false;
};

void register_chuansong_jitan(engine::SceneRegistry& registry);

}  // namespace game
