// screen_item: a pick-up, walked onto (never met by the player's ray). Grants the
// item of item.json it names: a key, talent currency, a rise of attack, defence
// or maximum health, a recovery of health, mana and rewind steps, or any other
// item kept as a count. In an other-world stage the counted items wait in the
// level's linshi_save_item until the stage's exit hands them over.
// Started by: the level map (placed grid kind) or a drop at run time (scene
// scenes/Ground/screen_item with `diaoluo`). Writes: the level's `array_item`
// (position text -> 1 revealed, 2 taken for good), `save_item_dictionary`, the
// quest item goals, the stats through PlayerShuju's setters, `tianfu_value_total`.
//
// What a caller must know:
// - Member of node group "item_group": the restore sets chushi by position text
//   (2 frees it), the time-rewind switch calls _choose_chushi at every change.
// - An item that is not kept (save_yes not 1) stays at 1 in the record and is
//   back on every visit.
// - An id missing from item.json is named once when the level loads; taking
//   such a pick-up grants nothing.
#pragma once

#include <string>

#include "game/objects/object_model.h"

namespace game {

class screen_item : public GridObject {
public:
    static constexpr const char* kind_name = "screen_item";
    static constexpr const char* nengliup_scene = "scenes/UI/xiaogongneng/UI_tishi_nengliup";
    static constexpr int currency_icon_item = 100001;

    screen_item();
    std::string kind() const override { return kind_name; }

    // configured values
    int id = 0;                     // key of item.json
    int story_id = 0;               // story requested when taken
    bool _fliph = false;            // mirrors the picture
    bool daojishi_chuxian = false;  // exists only in time-rewind mode
    bool diaoluo = false;           // dropped at run time: shown at once

    // read from the record at start-up
    std::string icon;
    int item_type = 0;
    int save_type = 0;

    void chooseitem_from_jsondata();
    void chooseitem_value();

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

protected:
    void show_chushi() override;
    void reveal() override;

private:
    void _on_body_entered(engine::Node2D* body);
    void _on_anim_finished(const std::string& name);
    void stat_up_icon(int kind);

    bool taking_ = false;  // "xiaoshi" is playing: the item is on its way
};

}  // namespace game
