// jiguan_baoxiang: a chest. Bumped once, it opens and grants one reward: an item
// of item.json (a region-handbook collectible or a suit piece, each on its award
// screen), a talent card or a treasure map.
// Started by: the level map (placed grid kind); the player's dispatch sets
// chushi 2 and calls give_item. Writes: the level's `baoxiang` (position text ->
// 1 revealed, 2 opened), `baoxiang_open` of ArchiveShuju, and for cards and maps
// `own_tianfu` / `cbt_group` of PlayerShuju.
//
// What a caller must know:
// - Members of node group "baoxiang"; the restore sets chushi by position text.
// - With `specal_chuxian` a hidden chest neither detects nor blocks; showing it
//   (chushi 1 or 2 from outside) switches both back on.
// - A chest whose reward is misconfigured (source not 1, 2 or 4, an id its table
//   lacks, an item neither of type 13 nor 14) is named in the log when bumped,
//   gives nothing, and is not recorded as opened, so a fixed table still pays.
// - An award overlay that is not there is logged; the reward is still kept and
//   control goes back to the player.
#pragma once

#include <string>

#include "engine/core/task.h"
#include "game/objects/object_model.h"

namespace game {

class jiguan_baoxiang : public GridObject {
public:
    static constexpr const char* kind_name = "jiguan_baoxiang";
    static constexpr const char* close_texture = "sprite/animation/jiguan_baoxiang/close.png";
    static constexpr const char* open_texture = "sprite/animation/jiguan_baoxiang/open.png";
    static constexpr const char* award_screen = "scenes/UI/xiaogongneng/UI_award_screen";
    static constexpr const char* award_suitone = "scenes/UI/xiaogongneng/UI_award_suitone";
    static constexpr const char* award_tianfu = "scenes/UI/xiaogongneng/UI_award_tianfu";

    jiguan_baoxiang();
    std::string kind() const override { return kind_name; }

    // configured values
    int from_list = 0;      // 1 item_data, 2 tianfu_list_data, 4 cbt_group_data
    int award_item_id = 0;  // the reward's id in that table
    int fangxiang = 0;      // 0 sprite at (-20, -30); 1 at (20, -30), mirrored
    bool specal_chuxian = false;

    int minimapicon_index = 12;
    int minimapicon_open_index = 13;

    // What it shows (for the dump and the drawing).
    std::string texture = close_texture;
    engine::Vec2 sprite_position{-20, -30};
    bool sprite_flip = false;
    bool sprite_visible = false;
    bool frames_visible = false;

    void give_item();

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

protected:
    void show_chushi() override;
    void reveal() override;

private:
    engine::Task<void> start_up();
    // The reward as configured, or an empty text when it can be paid.
    std::string misconfigured() const;
    void set_detection(bool on);
    void record(int value);
};

}  // namespace game
