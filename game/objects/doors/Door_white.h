// Door_white: key door of the forest art set, white, red or gold (type 1). The
// player bumps it holding a key of its colour: it opens, takes the key when the
// opening ends, and gives control back or starts its story. Door_white_tree (the
// tree world's door) shares all of it but its looks and the end of its opening.
// Started by: the level map (placed, group "door_key") or the level driver
// (built from the mechanism layer as scene "scenes/Ground/senlin/Door_white", a
// white door). Writes: the level's `door_key_group` (position text -> 1 revealed,
// 2 opened), the key count in `save_item_dictionary`.
//
// What a caller must know:
// - `chushi` set from outside (the restore) shows the door for it: 0 hidden, 1
//   closed, 2 opened (no collision); each drops in from 120 px above and sets its
//   minimap icon.
// - An opened door draws behind the player standing in its doorway.
// - `state` set to 1 from outside starts the opening, once: a door that is
//   opening or open ignores it, so a door never takes a second key.
// - Until the opening ends the player stays locked (the bump locked it); then
//   it is given back, or handed to the story `story_id`.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/core/task.h"
#include "engine/render/ysort.h"
#include "game/objects/object_model.h"

namespace game {

class door_skeleton;
class door_glow;

class Door_white : public GridObject, public engine::YSortOffset {
public:
    static constexpr const char* kind_name = "Door_white";
    enum State { NORMAL_STATE = 0, ANIMATION_STATE = 1 };

    Door_white();
    std::string kind() const override { return kind_name; }

    // ---- configured values
    int color_state = 0;   // key colour = save_item_dictionary key: 1 white, 2 red, 3 gold, 5, 6
    int story_id = 0;      // story started when the door has opened; 0 none
    double timer_s = 1.2;  // gold door: the opening lasts this long

    // ---- members
    int minimapicon_id_close = 1;
    int minimapicon_id_open = 2;
    int state() const { return state_; }
    void set_state(int v);  // 1 from outside: the opening

    door_skeleton* bones = nullptr;             // "daiji", "kaimenguocheng", "kaimenhou"
    engine::AnimationPlayer* effect = nullptr;  // "kaiqi", the opening flash
    door_glow* kaiqi_light = nullptr;
    door_glow* lizi_bai = nullptr;       // white doors' particles
    door_glow* lizi_hong = nullptr;      // red doors' particles
    door_glow* jin_zhuangshi = nullptr;  // gold door's decoration

    // Sets the overlay icon for the reveal state (nothing while hidden).
    void _minimap_icon();

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    // An opened door sorts just behind the figure standing in its doorway.
    double y_sort_offset() const override { return chushi_ == 2 ? -1.0 : 0.0; }

protected:
    explicit Door_white(const char* kind);
    // Skeletal figure, icons and which extras belong to the colour.
    void choose_look();
    // The colours this kind is drawn for.
    virtual bool known_colour(int c) const {
        return c == 1 || c == 2 || c == 3 || c == 5 || c == 6;
    }
    // The key colours, as a map names them, for messages.
    virtual std::string colour_choices() const;
    // The skeletal data of a look: 1 white, 2 red, 3 gold.
    virtual const char* skeleton_data(int look) const;
    // Starts the opening and resumes when it has ended.
    virtual engine::Task<void> play_opening();

    void show_chushi() override;
    void reveal() override;
    void show_extras(int chushi);

private:
    engine::Task<void> open();
    void end_opening();
    void record(int value);
    void drop_in();

    int state_ = NORMAL_STATE;
    std::shared_ptr<engine::Tween> drop_;
};

}  // namespace game
