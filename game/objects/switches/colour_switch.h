// colour_switch: what the two colour switches share. Bumped (type 5) by the
// player, who flips `red_blue` and calls choose_dikuai and _choose_smap_ziyuan;
// choose_dikuai rewrites the whole special layer and its minimap for one colour
// and raises or sinks the colour floor pieces (group "dikuai_redblue").
// Started by: the level map (kinds Jiguan_redblue, Jiguan_yellowgreen).
// Writes: the special layers of the running level; the kinds write the level
// record "jiguan_redblue" as each says.
//
// What a caller must know:
// - `red_blue` has no display of its own: the picture follows it only at start-up
//   and in choose_dikuai. A code the kind does not know is refused (logged) and
//   the switch keeps its own.
// - `chushi` from outside shows (1) or hides (0) the switch at once.
// - Every switch is in node group "jiguan_redblue" (restore, level start).
#pragma once

#include <string>

#include "engine/anim/animation_player.h"
#include "game/objects/object_model.h"

namespace game {

class Guanqia_1;

// The rewrite of one colour: 0 red, 1 blue, 10 yellow, 11 green. Cells of the
// special layer, floor pieces and the special minimap, the whole level. The
// pieces rise and sink, or with `at_once` (the level start) stand as they end.
void apply_switch_colour(Guanqia_1& level, int colour, bool at_once = false);

class colour_switch : public GridObject {
public:
    static constexpr const char* group = "jiguan_redblue";
    static constexpr double chuxian_s = 0.3;

    explicit colour_switch(std::string name);

    int id = 0;      // key of the switch in the level record (exported)
    int map_id = 0;  // 1: the level start re-applies its colour (exported)
    int red_blue() const { return red_blue_; }
    // False (logged, value kept) for a code the kind does not know.
    bool set_red_blue(int code);
    const std::string& texture() const { return texture_; }
    engine::AnimationPlayer* animation = nullptr;  // "chuxian"

    void choose_dikuai(bool at_once = false);
    void _choose_smap_ziyuan();

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;
    void draw(engine::Canvas& canvas) const override;

protected:
    // What differs between the kinds.
    virtual bool knows_code(int code) const = 0;
    virtual const char* codes_text() const = 0;  // for messages
    virtual std::string picture_of(int code) const = 0;
    virtual int colour_of(int code) const = 0;  // colour of the rewrite; -1 none
    virtual int icon_of(int code) const = 0;    // minimap icon; -1 none
    virtual bool icon_when_shown() const = 0;   // the chushi setter sets the icon

    void show_chushi() override;
    void set_picture(int code);
    std::string label() const;  // `level "Guanqia_3": switch "name"`, for messages

    int red_blue_ = 0;
    bool starting_ = false;  // the start-up shows without an icon
    std::string texture_;
    int picture_code_ = 0;  // the colour the picture shows
};

}  // namespace game
