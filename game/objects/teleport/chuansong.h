// chuansong: teleport point (type 9). Walked onto, never bumped: once the player
// has locked itself at the end of the step that entered it, the point moves the
// player to another level through UiLoading, after the bookkeeping its values ask
// for (other-world entry or exit, one-way passage, rakshasa tree or shrine-hub
// exit, world map, quest level goals, a story before the change).
// Started by: the level map's object layer. Writes: the level's obj_chuansongdian
// (reveal) and save_dikuai (leaving), PlayerShuju (snapshot, stop flag, facing,
// world map lists, item counts), Quest, the stage records of the save record.
//
// What a caller must know:
// - The area is on no ray layer; it watches the mechanism detector (reveal) and
//   the player's body (activation).
// - With special_chuxian the point neither detects nor shows until a cutscene
//   switches `monitoring` on and sets chushi 1; when its "chuxian" then ends the
//   camera glides back to the player and the running cutscene advances.
// - It fires once; a destination that is no level (screen_id 0) fires nothing:
//   logged, and control goes back to the player.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/tween.h"
#include "game/objects/object_model.h"

namespace engine {
class SceneRegistry;
}

namespace game {

class chuansong : public GridObject {
public:
    static constexpr const char* kind_name = "chuansong";
    static constexpr const char* effect_up = "scenes/effect/Chuansong_up";
    static constexpr const char* effect_right = "scenes/effect/Chuansong_right";
    static constexpr int luocha_hub = 10004;
    static constexpr int luocha_main_jindu = 7;  // story progress from which trees lead to the hub

    chuansong();
    std::string kind() const override { return kind_name; }

    // ---- configured values (map properties, by these names)
    int screen_id = 0;           // destination level; replaced for a tree and a hub exit
    int ziyuan_type = 0;         // 0 own picture, 1 effect Chuansong_up, 2 effect Chuansong_right
    bool next_yishijie = false;  // entrance of an other-world stage
    bool special_chuansong = false;  // exit of an other-world stage
    bool complete = false;           // the exit counts the stage as cleared
    bool quest_tongguan = false;     // passing it meets level goals of this level
    int luochashu = 0;               // rakshasa tree id (luocha_screen_id_data)
    engine::Vec2 change_zuobiao;     // arrival in pixels; (0, 0) the destination's own start
    int fangxiang = -1;              // facing handed on; -1 the destination's start facing
    int miniicon_index = -1;         // minimap overlay icon when shown
    bool special_chuxian = false;    // hidden until a cutscene shows it
    bool delete_screenid = false;    // one-way: the way back disappears
    int story_id = 0;                // story before the change
    int main_jindu = 0;              // ... only at this story progress
    bool worldmap_info = false;
    int lianxian_id = 0;
    int screen_red_id = 0;
    int next_screen_red_id = 0;

    // Writes the reverse of the player's facing into fangxiang_biaoshijie.
    void _choose_fangxiang();
    // The shrine hub's exit: destination, arrival and facing of the return point.
    void _from_luocha_to_other();

    bool own_sprite_shown() const { return sprite_shown_; }
    bool fired() const { return fired_; }

    void ready() override;
    void physics_process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

    void _on_body_entered(engine::Node2D* body);
    void _on_animation_finished(const std::string& name);

protected:
    void show_chushi() override;
    void reveal() override;

private:
    // The twelve steps of passing the point, once the player is locked.
    void pass();
    void check_values();
    std::string label() const;

    bool sprite_shown_ = false;
    bool fired_ = false;
    engine::Vec2 arrival_;
    std::shared_ptr<engine::Tween> camera_tween_;
};

// Registers the kind "chuansong" and the two effect scenes.
void register_chuansong(engine::SceneRegistry& registry);

}  // namespace game
