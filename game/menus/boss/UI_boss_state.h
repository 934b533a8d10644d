// UI_boss_state: the boar boss's status bar over the level during the fight:
// portrait, level, attack and defence, health with its numbers, and three
// energy pips that fill while the boss readies its falling stones.
// Started by: the boss intro cutscene, as a child of the HUD with `id` set
// (scene scenes/UI/xiaogongneng/UI_boss_state). Writes: nothing; it shows.
//
// What a caller must know:
// - Group "UI_boss_state": monsters and the boss find it as the group's first
//   member and call _progress_hp_change / _nengliang_change by name.
// - `id` must be set before it enters; an id not in monster_data is named once
//   and the bar shows 1/1 with no attack.
// - Freed by the end-of-boss cutscene and by the player's death; saves nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/tween.h"
#include "engine/render/sprite.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/texture_rect.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class UI_boss_state : public engine::Control {
public:
    static constexpr const char* kind_name = "UI_boss_state";
    static constexpr const char* scene_path = "scenes/UI/xiaogongneng/UI_boss_state";

    UI_boss_state();
    std::string kind() const override { return kind_name; }

    int id = 0;
    int lv = 1;
    int max_hp = 1;
    int hp = 1;
    double old_hp = 10.0;  // the health bar's value last aimed at (health times 10)
    int atk = 0;
    int def = 0;

    engine::TextureRect* obj_tx = nullptr;  // portrait
    engine::Label* obj_lv = nullptr;
    engine::Label* obj_atk = nullptr;
    engine::Label* obj_def = nullptr;
    engine::ProgressBar* obj_hp_progress = nullptr;
    engine::Label* obj_hp = nullptr;
    engine::ProgressBar* obj_nengliang = nullptr;  // max 30, value 0: the pips show it
    engine::Polygon2D* nengliang_1 = nullptr;
    engine::Polygon2D* nengliang_2 = nullptr;
    engine::Polygon2D* nengliang_3 = nullptr;

    // Health of monster `fromid` changed: acts only for the bar's own monster.
    void _progress_hp_change(int fromid, int fromhp);
    // 0 to 3 pips; any other value leaves them.
    void _nengliang_change(int frommp);

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void build();
    std::shared_ptr<engine::Tween> hp_tween_;
};

void register_boss_bar(engine::SceneRegistry& registry);

}  // namespace game
