/*
 * Draws and runs one destination row: the focus signals switch its highlight and send its _id to
 * the maps in the group "ui_worldmap". A press first asks UiLoading for the change to the hub;
 * only when that is accepted does it lower caozuo, rewrite PlayerShuju and free the menu. The
 * constructor does not know the destination yet, so the caption is looked up in ready().
 */
#include "game/menus/travel/btn_chuansong.h"

#include <cmath>
#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "engine/render/palette.h"
#include "game/level/hud_out.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/menus/travel/travel_look.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/UiLoading.h"

namespace game {

namespace {

// c starts as opaque white, which is what comes back if from_hex leaves it untouched.
engine::Color colour(const char* hex) {
    engine::Color c{1, 1, 1, 1};
    engine::Color::from_hex(hex, c);
    return c;
}

// The highlight's mark: a gold arrow that nods toward the text.
class chuansong_mark : public engine::Control {
public:
    chuansong_mark() : Control("mark") { mouse_filter = engine::MouseFilter::Ignore; }
    void draw_control(engine::Canvas& canvas) const override {
        const double t = tree() ? tree()->game_time_s() : 0.0;
        // Swings 3 px to either side, about once a second: the sine repeats every 2 * pi / 6, or
        // 1.05 s. Outside a tree the time is 0 and the arrow rests.
        const double dx = 3.0 * std::sin(t * 6.0);
        const double cy = size.y * 0.5;
        canvas.draw_polygon({{dx, cy - 9}, {dx + 12, cy}, {dx, cy + 9}}, travel_look::gold);
    }
};

}  // namespace

btn_chuansong::btn_chuansong() : Button(kind_name) {
    size = {300, 58};
    minimum_size = {300, 58};
    auto set_look = [](engine::ButtonLook& l, engine::Color fill) {
        l.panel.fill = fill;
        l.panel.border = engine::Color{1, 1, 1, 0.25f};
        l.panel.border_px = 1.5;
        l.panel.corner_radius_px = 8;
        l.font_color = colour(text_normal);
    };
    set_look(look_normal, engine::Color::rgb8(44, 38, 64, 230));
    set_look(look_hover, engine::Color::rgb8(60, 52, 86, 240));
    set_look(look_pressed, engine::Color::rgb8(34, 28, 50, 245));
    set_look(look_disabled, engine::Color::rgb8(44, 38, 64, 120));
    show_focus = false;  // the highlight shows the focus
    font.size_px = 24;
    font.color = colour(text_normal);
    text_align = engine::HAlign::Left;
    icon_separation_px = 0;
    focus_mode = engine::FocusMode::All;
    press_scale = 0.95;

    xuanzhong = add_new_child<engine::Control>("xuanzhong");
    // The highlight covers the whole button, so it has to let the pointer through or it would take
    // the presses meant for the button.
    xuanzhong->mouse_filter = engine::MouseFilter::Ignore;
    xuanzhong->size = size;
    auto* mark = xuanzhong->add_new_child<chuansong_mark>();
    mark->position = {10, 0};
    mark->size = {16, size.y};
    auto* pic =
        xuanzhong->add_new_child<travel_picture>("pic", "sprite/ui/ui_chuansong/xuanzhong.png");
    // Without the frame the button's fill stays visible around the picture.
    pic->framed = false;
    // For a width of 300 this is x 248 to 292, 8 px from the right edge; 7 px above and below
    // centre the 44 px picture in the 58 px height.
    pic->position = {size.x - 52, 7};
    pic->size = {44, 44};
    xuanzhong->set_visible(false);

    focus_entered.connect(life(), [this] { _on_btn_chuansong_focus_entered(); });
    focus_exited.connect(life(), [this] { _on_btn_chuansong_focus_exited(); });
    pressed.connect(life(), [this] { _on_btn_chuansong_pressed(); });
}

// _id must be set before the button enters the tree, since the name is read only here. Without
// JsonShuju the caption is just the indent.
void btn_chuansong::ready() {
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    // indented past the mark
    text = "    " + (js ? js->luocha_screen_id_data.get_text(_id, "name") : std::string());
}

void btn_chuansong::_on_btn_chuansong_focus_entered() {
    xuanzhong->set_visible(true);
    // look_disabled is not in the list and keeps the normal colour.
    for (auto* l : {&look_normal, &look_hover, &look_pressed}) l->font_color = colour(text_focused);
    font.color = colour(text_focused);
    if (!tree()) return;
    // Copied so that the callback holds the number and not this button.
    const int id = _id;
    tree()->call_group("ui_worldmap", [id](engine::Node& map) {
        map.call("_choose_luocha", engine::Array{engine::Value(id)});
    });
}

// The maps are not told that the focus left; their mark is replaced when the next button sends its
// own id.
void btn_chuansong::_on_btn_chuansong_focus_exited() {
    xuanzhong->set_visible(false);
    for (auto* l : {&look_normal, &look_hover, &look_pressed}) l->font_color = colour(text_normal);
    font.color = colour(text_normal);
}

void btn_chuansong::_on_btn_chuansong_pressed() {
    // This is the button's own flag; PlayerShuju has another of the same name, which is lowered
    // further down.
    if (!caozuo || !tree()) return;
    engine::SceneTree& t = *tree();
    // Comes before the request, so a refused choice is heard as well.
    play_once(t, btn_anxia_sound, -5);
    auto* loading = t.singleton_as<UiLoading>("UiLoading");
    // A refused change (the hub not there, a change already running) keeps the
    // menu open and this choice live, so the player can pick again or close.
    if (!loading || !loading->_chuxian(JsonShuju::level_path(hub_id), hub_zuobiao)) return;
    caozuo = false;
    hud_out(t, true);
    if (auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju")) {
        ps->caozuo = false;
        ps->fangxiang = hub_fangxiang;  // the player faces up on arrival
        ps->movie = false;
        ps->tansuolv = 0;
        ps->set_screen_atkbuff_onoff(false);
        ps->screen_mp_wuxian = false;
        // The level and arrival point passed to the loader do not depend on _id, so this is what
        // carries the chosen tree across the change.
        ps->screen_luocha_id = _id;
    }
    // This button belongs to that menu and goes with it, so keep this step last.
    if (engine::Node* menu = t.first_node_in_group("UI_chuansong")) menu->queue_free();
}

void btn_chuansong::bind_properties(engine::PropertyList& list) {
    Button::bind_properties(list);
    list.add("_id", &_id);
    list.add("caozuo", &caozuo);
}

void register_btn_chuansong(engine::SceneRegistry& registry) {
    registry.register_scene(btn_chuansong::scene_path,
                            [] { return std::make_unique<btn_chuansong>(); });
}

}  // namespace game
