// UI_Worldmap: the world map. Area nodes per level and rakshasa tree appear by the
// player's progress, explored levels take their explored picture, used exits lose
// their marker, travelled links show, and a marker stands on the player's place.
// Started by: the HUD's world-map button (stand-alone, a child of the HUD) and the
// teleport menu (embedded, `on_chuansong` true). Writes: only the action flag and
// the give-back of the stand-alone map when it closes.
//
// What a caller must know:
// - The map draws itself once, when it enters the tree; it is not redrawn while open.
// - Its root is in group "ui_worldmap"; _choose_luocha(id) puts the choice marker
//   on that tree's area (nothing when no area has the id).
// - Stand-alone, only its close button closes it: by pointer, or by confirm while
//   it has the focus (it takes it on opening). Embedded, the button is hidden and
//   the end of "xiaoshi" gives nothing back: the teleport menu frees it.
// - Content: one area per level 1-9, 11, 1001-1003 and per tree 1-4. A link id is
//   the number of a road between two areas (links_of_map lists them); the exit
//   markers of link n are 10n+1 on its first area and 10n+2 on its second, the
//   ids a teleport point records as screen_red_id and next_screen_red_id.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/level/play_hold.h"

namespace engine {
class SceneRegistry;
}

namespace game {

// An area of the map: a level (guanqia_id) or a rakshasa tree (luocha_id, with
// the level it stands in as guanqia_id). `texture` names its picture, whose
// shape it draws.
class mapinfo : public engine::Control {
public:
    static constexpr const char* kind_name = "mapinfo";
    explicit mapinfo(std::string name = {});
    std::string kind() const override { return kind_name; }
    int guanqia_id = 0;
    int luocha_id = 0;
    std::string texture;
    std::string title;  // drawn under the area
    void draw_control(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;
};

// A text on the map that belongs to a level: shown once that level is visited.
class mapinfo_text : public engine::Label {
public:
    static constexpr const char* kind_name = "mapinfo_text";
    using Label::Label;
    std::string kind() const override { return kind_name; }
    int guanqia_id = 0;
    void bind_properties(engine::PropertyList& list) override;
};

// An exit marker (child of an area) or a link between two areas; `guanqia_id`
// is the marker's or the link's own id.
class mapinfo_mark : public engine::Control {
public:
    static constexpr const char* kind_name = "mapinfo_mark";
    enum class Look { Exit, Link };
    mapinfo_mark(std::string name, Look look);
    std::string kind() const override { return kind_name; }
    int guanqia_id = 0;
    Look look;
    engine::Vec2 from, to;  // a link's ends, in the parent's pixels
    void draw_control(engine::Canvas& canvas) const override;
    void bind_properties(engine::PropertyList& list) override;
};

class UI_Worldmap : public engine::Control {
public:
    static constexpr const char* kind_name = "UI_Worldmap";
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_Worldmap";

    UI_Worldmap();
    std::string kind() const override { return kind_name; }

    bool on_chuansong = false;  // part of the teleport menu
    bool caozuo = true;         // the map's own action flag
    PlayHold hold;              // stand-alone: the play the HUD took, until the map ends

    engine::Control* quyu = nullptr;      // the area container
    engine::Control* lianxian = nullptr;  // the link container
    engine::Control* icon_player = nullptr;
    engine::Control* icon_choose = nullptr;
    engine::Button* btn_close = nullptr;
    engine::AnimationPlayer* animation = nullptr;  // "xiaoshi"

    void _draw_map();
    void _choose_luocha(int id);
    void _on_btn_close_pressed();
    void _on_animation_finished(const std::string& name);

    // The explored variant of an unexplored area picture; any other picture as it is.
    static std::string explored_texture(const std::string& texture);

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void build();
    std::vector<mapinfo*> areas() const;
    void centre_on(engine::Control& marker, const mapinfo& area);
};

// A link between two areas of the map: its id and the two level (or tree) ends.
struct MapLink {
    int id;
    int from_guanqia;
    int to_guanqia;
};
const std::vector<MapLink>& links_of_map();

void register_UI_Worldmap(engine::SceneRegistry& registry);

}  // namespace game
