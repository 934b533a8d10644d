// MainUi: the HUD's layout, its animations and the operations other components call.
#include "game/level/main_ui.h"

#include <cmath>
#include <utility>

#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/progress_bar.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_state_link.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/minimap.h"
#include "game/level/play_hold.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

// ---- the HUD's procedural pictures ----------------------------------------------

HudIcon::HudIcon(std::string name, std::string icon)
    : Control(std::move(name)), icon(std::move(icon)) {
    // Icons are laid over buttons as their children, so they must let the mouse through or the
    // middle of a button would stop reacting.
    mouse_filter = engine::MouseFilter::Ignore;
}

// `disc` and `fallback` are not in the list, so they can be set only from code, as build() does.
void HudIcon::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("icon", &icon);
    list.add("texture", &texture);
    list.add("tint", &tint);
}

namespace {

const Color kInk{0.16f, 0.13f, 0.20f, 1.0f};
const Color kCream{0.98f, 0.95f, 0.86f, 1.0f};
const Color kGold{1.0f, 0.82f, 0.35f, 1.0f};
const Color kRose{0.93f, 0.36f, 0.42f, 1.0f};
const Color kSky{0.42f, 0.66f, 0.96f, 1.0f};
const Color kLeaf{0.45f, 0.80f, 0.50f, 1.0f};
const Color kViolet{0.66f, 0.50f, 0.92f, 1.0f};

// Multiplies channel by channel, alpha included: a white tint with alpha 1 leaves the colour as it
// is, and a half-transparent tint halves its alpha.
Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Draws a circle outline as a polyline of 24 segments. The loop runs to 24 inclusive, so the 25th
// point falls on the first one and closes the ring.
void ring(engine::Canvas& c, Vec2 o, double r, Color col, double w) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= 24; ++i) {
        const double a = i * 2 * M_PI / 24;
        pts.push_back({o.x + r * std::cos(a), o.y + r * std::sin(a)});
    }
    c.draw_polyline(pts, col, w);
}

}  // namespace

// Picks a picture in order: a name the art kit knows is drawn by the kit and ends the call, so the
// disc, the tint and the glyphs below apply only to other names. Names such as "heart", "coin" or
// "key_red" have no glyph here and depend on the kit.
void HudIcon::draw_control(engine::Canvas& c) const {
    const Vec2 o = size * 0.5;
    const double s = std::min(size.x, size.y);
    if (s <= 0) return;
    if (auto kit = engine::art::icon_from_name(icon)) {
        engine::art::draw_icon(c, *kit, o, s);
        return;
    }
    if (disc) {
        c.draw_circle(size * 0.5, std::min(size.x, size.y) * 0.5,
                      Color{0.12f, 0.10f, 0.17f, 0.72f});
        ring(c, size * 0.5, std::min(size.x, size.y) * 0.5 - 1, Color{1, 1, 1, 0.45f}, 2);
    }
    // This local hides the member of the same name for the rest of the method. An empty `icon`
    // with a `texture` set draws `fallback` instead, which is how the equipped spirit's slot gets
    // its picture; with both empty nothing matches below.
    const std::string& icon = this->icon.empty() && !texture.empty() ? fallback : this->icon;
    // Scales the grid to the control's shorter side: 64 px gives u = 2, and a 60 px icon on a disc
    // gives 60 / 32 * 0.7, about 1.31, so that the glyph stays inside the disc.
    const double u = s / 32.0 * (disc ? 0.7 : 1.0);  // glyphs are drawn on a 32 px grid
    auto P = [&](double x, double y) { return Vec2{o.x + x * u, o.y + y * u}; };
    // `ink` follows the tint while kInk does not, so light strokes change colour with the tint and
    // dark details stay dark.
    const Color ink = times(kCream, tint);
    if (icon == "map_on" || icon == "map_off") {
        const Color paper = icon == "map_on" ? kLeaf : Color{0.6f, 0.6f, 0.62f, 1};
        c.draw_polygon({P(-12, -9), P(-4, -12), P(4, -9), P(12, -12), P(12, 9), P(4, 12), P(-4, 9),
                        P(-12, 12)},
                       times(paper, tint));
        c.draw_polyline({P(-4, -12), P(-4, 9)}, kInk, 1.5 * u);
        c.draw_polyline({P(4, -9), P(4, 12)}, kInk, 1.5 * u);
        // The stroke across the map comes last, because later shapes cover earlier ones.
        if (icon == "map_off") c.draw_polyline({P(-13, 13), P(13, -13)}, kRose, 3 * u);
    } else if (icon == "world") {
        c.draw_circle(o, 12 * u, times(kSky, tint));
        c.draw_polygon({P(-6, -8), P(2, -6), P(0, 2), P(-8, 0)}, times(kLeaf, tint));
        c.draw_polygon({P(4, 2), P(10, 0), P(8, 8), P(2, 8)}, times(kLeaf, tint));
        ring(c, o, 12 * u, kInk, 1.5 * u);
    } else if (icon == "menu") {
        for (int i = -1; i <= 1; ++i)
            c.draw_rect(Rect2{P(-11, i * 7 - 2), Vec2{22 * u, 4 * u}}, ink);
    } else if (icon == "option") {
        c.draw_circle(o, 10 * u, ink);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            c.draw_circle(P(12 * std::cos(a), 12 * std::sin(a)), 3.2 * u, ink);
        }
        c.draw_circle(o, 4.5 * u, kInk);
    } else if (icon == "save") {
        c.draw_rect(Rect2{P(-11, -11), Vec2{22 * u, 22 * u}}, times(kSky, tint));
        c.draw_rect(Rect2{P(-6, -11), Vec2{12 * u, 8 * u}}, kCream);
        c.draw_rect(Rect2{P(-7, 3), Vec2{14 * u, 8 * u}}, kInk);
    } else if (icon == "bow" || icon == "skill_2" || icon == "skill_3") {
        const Color body = icon == "bow" ? kGold : icon == "skill_2" ? kRose : kViolet;
        std::vector<Vec2> arc;
        for (int i = 0; i <= 12; ++i) {
            // Half a circle in 12 steps of 15 degrees, from straight up over the right side to
            // straight down. It starts and ends at x = -4, where the string is drawn, and bulges
            // to x = 8 at i = 6.
            const double a = -M_PI / 2 + i * M_PI / 12;
            arc.push_back(P(-4 + 12 * std::cos(a), 13 * std::sin(a)));
        }
        c.draw_polyline(arc, times(body, tint), 3 * u);
        c.draw_polyline({P(-4, -13), P(-4, 13)}, ink, 1.2 * u);
        c.draw_polyline({P(-12, 0), P(12, 0)}, ink, 2 * u);
        c.draw_polygon({P(14, 0), P(9, -4), P(9, 4)}, ink);
    } else if (icon == "spirit") {
        c.draw_polygon({P(0, -13), P(10, 0), P(0, 13), P(-10, 0)}, times(kLeaf, tint));
        c.draw_polyline({P(0, -10), P(0, 10)}, kInk, 1.5 * u);
    } else if (icon == "rage") {
        c.draw_polygon({P(0, -14), P(8, -2), P(6, 10), P(0, 13), P(-6, 10), P(-8, -2)},
                       times(Color{1.0f, 0.45f, 0.2f, 1}, tint));
        c.draw_polygon({P(0, -4), P(4, 4), P(0, 10), P(-4, 4)}, kGold);
    } else if (icon == "pip") {
        c.draw_circle(o, 12 * u, times(Color{1.0f, 0.45f, 0.2f, 1}, tint));
        ring(c, o, 12 * u, kInk, 2 * u);
    } else if (icon == "hourglass") {
        c.draw_polygon({P(-9, -13), P(9, -13), P(0, 0)}, times(kGold, tint));
        c.draw_polygon({P(0, 0), P(9, 13), P(-9, 13)}, times(kGold, tint));
        c.draw_polyline({P(-10, -13), P(10, -13)}, ink, 2 * u);
        c.draw_polyline({P(-10, 13), P(10, 13)}, ink, 2 * u);
    } else if (icon == "warning") {
        c.draw_polygon({P(0, -14), P(14, 12), P(-14, 12)}, times(kRose, tint));
        c.draw_rect(Rect2{P(-1.6, -6), Vec2{3.2 * u, 10 * u}}, kCream);
        c.draw_circle(P(0, 8), 1.8 * u, kCream);
    } else if (icon == "badge") {
        c.draw_circle(o, 12 * u, times(kRose, tint));
        c.draw_rect(Rect2{P(-1.6, -7), Vec2{3.2 * u, 9 * u}}, kCream);
        c.draw_circle(P(0, 6), 1.8 * u, kCream);
    } else if (icon == "star") {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            // Ten corners 36 degrees apart, starting at the top: even ones lie on the outer radius
            // 13 and odd ones on the inner 5.5, which makes five points.
            const double r = (i % 2 ? 5.5 : 13.0);
            pts.push_back(P(r * std::cos(a), r * std::sin(a)));
        }
        c.draw_polygon(pts, times(kViolet, tint));
    } else if (icon == "sword") {
        c.draw_polygon({P(-2, -14), P(2, -14), P(2, 6), P(-2, 6)}, times(kCream, tint));
        c.draw_rect(Rect2{P(-8, 6), Vec2{16 * u, 3 * u}}, kGold);
        c.draw_rect(Rect2{P(-2, 9), Vec2{4 * u, 6 * u}}, kGold);
    } else if (icon == "shield") {
        c.draw_polygon({P(-11, -12), P(11, -12), P(11, 0), P(0, 14), P(-11, 0)}, times(kSky, tint));
        c.draw_polygon({P(-6, -7), P(6, -7), P(6, 0), P(0, 8), P(-6, 0)}, kCream);
    }
    // Unknown names and an empty icon draw nothing: an empty slot stays empty.
}

// ---- construction ---------------------------------------------------------------

namespace {

// Builds a node and hands its ownership to the parent. The pointer returned does not own anything:
// it is good only as long as the node stays in the tree, and nobody may delete it.
template <class T, class... A>
T* add(engine::Node* parent, A&&... args) {
    return static_cast<T*>(parent->add_child(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T>
T* place(T* control, double x, double y, double w, double h) {
    control->position = {x, y};
    control->size = {w, h};
    return control;
}

// The rectangle is relative to the parent, as in the other helpers here. Text is centred
// vertically in it, so a row lines up when its labels share the same top and height. Callers that
// need another colour or size change the style afterwards.
engine::Label* label(engine::Node* parent, const std::string& name, const std::string& text,
                     Rect2 r, int size_px = 20, engine::HAlign align = engine::HAlign::Left) {
    auto* l = place(add<engine::Label>(parent, name, text), r.position.x, r.position.y, r.size.x,
                    r.size.y);
    l->style.size_px = size_px;
    l->style.color = kCream;
    l->style.outline_px = 2.0f;
    l->style.outline_color = Color{0.10f, 0.08f, 0.12f, 1};
    l->align = align;
    l->valign = engine::VAlign::Center;
    return l;
}

// A backing plate ignores the mouse so that clicks on the HUD's empty areas still reach what lies
// under it. The reset dialog is built with the same helper and therefore has to switch this back
// to Stop itself.
engine::Panel* backing(engine::Node* parent, const std::string& name, Rect2 r,
                       Color fill = {0.10f, 0.09f, 0.14f, 0.62f}) {
    auto* p =
        place(add<engine::Panel>(parent, name), r.position.x, r.position.y, r.size.x, r.size.y);
    p->style.fill = fill;
    p->style.border = Color{1, 1, 1, 0.18f};
    p->style.border_px = 1.5;
    p->style.corner_radius_px = 10;
    p->mouse_filter = engine::MouseFilter::Ignore;
    return p;
}

engine::ProgressBar* bar(engine::Node* parent, const std::string& name, Rect2 r, Color fill) {
    auto* b = place(add<engine::ProgressBar>(parent, name), r.position.x, r.position.y, r.size.x,
                    r.size.y);
    b->fill_color = fill;
    b->background.fill = Color{0.05f, 0.04f, 0.07f, 0.85f};
    b->background.border = Color{1, 1, 1, 0.35f};
    b->background.border_px = 1.5;
    b->background.corner_radius_px = 5;
    b->mouse_filter = engine::MouseFilter::Ignore;
    return b;
}

HudIcon* icon(engine::Node* parent, const std::string& name, const std::string& pic, Rect2 r) {
    return place(add<HudIcon>(parent, name, pic), r.position.x, r.position.y, r.size.x, r.size.y);
}

// The radius is half the shorter side, so a 64 x 64 button gets 32 and is a circle. The four looks
// share border and radius and differ only in fill; a change to one of them must be repeated in the
// others or the shape jumps on hover or press.
engine::Button* round_button(engine::Node* parent, const std::string& name, Rect2 r) {
    auto* b =
        place(add<engine::Button>(parent, name), r.position.x, r.position.y, r.size.x, r.size.y);
    const double radius = std::min(r.size.x, r.size.y) * 0.5;
    auto look = [&](engine::ButtonLook& l, Color fill) {
        l.panel.fill = fill;
        l.panel.border = Color{1, 1, 1, 0.45f};
        l.panel.border_px = 2;
        l.panel.corner_radius_px = radius;
    };
    look(b->look_normal, {0.12f, 0.10f, 0.17f, 0.72f});
    look(b->look_hover, {0.20f, 0.17f, 0.27f, 0.80f});
    look(b->look_pressed, {0.08f, 0.07f, 0.11f, 0.85f});
    look(b->look_disabled, {0.12f, 0.12f, 0.12f, 0.5f});
    b->focus_mode = engine::FocusMode::None;  // the HUD never takes keyboard focus from play
    return b;
}

// Starts from round_button and replaces the radius in all four looks. Left alone, a 200 x 54
// button would keep a radius of 27 and have fully rounded ends.
engine::Button* text_button(engine::Node* parent, const std::string& name, const std::string& text,
                            Rect2 r) {
    auto* b = round_button(parent, name, r);
    for (auto* l : {&b->look_normal, &b->look_hover, &b->look_pressed, &b->look_disabled})
        l->panel.corner_radius_px = 10;
    b->text = text;
    b->font.size_px = 24;
    b->font.color = kCream;
    return b;
}

// A missing tree counts as the title, so callers take the branch that needs no running level and
// never dereference a null tree.
bool is_title(engine::SceneTree* t) {
    return !t || running_scene_id(*t) == 0;
}

}  // namespace

// The order matters: build_animations() adds its animations to the players that build() creates,
// and its tracks name the nodes laid out there.
MainUi::MainUi() : CanvasLayer("MainUi") {
    layer = 10;  // above the level's own layers (title card, minimap)
    build();
    build_animations();
}

// Layout at 1280x720: status top left, keys under it, exploration and the step
// counter top centre, menu row top right, skills bottom right; the direction
// controls own the bottom left.
void MainUi::build() {
    // The show and hide fade works on this one control, so whatever is parented to it fades along.
    // Anything that must stay visible while the panel is hidden has to be a child of the layer
    // itself.
    ui_panel = place(add<engine::Control>(this, "ui_panel"), 0, 0, 1280, 720);
    ui_panel->mouse_filter = engine::MouseFilter::Ignore;
    engine::Control* p = ui_panel;

    // Status: health, mana, attack, defence, rage, currencies.
    backing(p, "obj_zhuangtai", {{16, 16}, {432, 150}});
    icon(p, "icon_hp", "heart", {{26, 24}, {34, 34}});
    progress_hp = bar(p, "progress_hp", {{68, 30}, {236, 22}}, kRose);
    obj_text_hp = label(p, "obj_text_hp", "0/0", {{312, 26}, {92, 30}}, 20);
    obj_hp_tishi = icon(p, "obj_hp_tishi", "warning", {{408, 25}, {32, 32}});
    icon(p, "icon_mp", "mana", {{26, 62}, {34, 34}});
    progress_mp = bar(p, "progress_mp", {{68, 68}, {236, 22}}, kSky);
    obj_text_mp = label(p, "obj_text_mp", "200/200", {{312, 64}, {92, 30}}, 20);

    icon(p, "icon_atk", "sword", {{26, 100}, {28, 28}});
    label(p, "obj_title_atk", "攻击", {{58, 98}, {48, 32}}, 20);
    obj_text_atk = label(p, "obj_text_atk", "0", {{108, 98}, {52, 32}}, 22);
    obj_text_atk->style.color = Color{1, 1, 1, 1};  // the rage colours return it to white
    obj_nuqi_icon = icon(p, "obj_nuqi_icon", "rage", {{160, 100}, {28, 28}});
    icon(p, "icon_def", "shield", {{196, 100}, {28, 28}});
    label(p, "obj_title_def", "防御", {{228, 98}, {48, 32}}, 20);
    obj_text_def = label(p, "obj_text_def", "0", {{278, 98}, {52, 32}}, 22);
    // The pips sit 28 px apart at 0, 28 and 56 and are 20 wide, so the row ends at 76 and fits the
    // 96 px area. Hiding the area hides all three without touching their own flags.
    obj_nuqi_quyu = place(add<engine::Control>(p, "obj_nuqi_quyu"), 336, 104, 96, 20);
    obj_nuqi_quyu->mouse_filter = engine::MouseFilter::Ignore;
    for (int i = 0; i < 3; ++i)
        nuqi_pip[i] =
            icon(obj_nuqi_quyu, "nuqi_" + std::to_string(i + 1), "pip", {{i * 28.0, 0}, {20, 20}});

    icon(p, "icon_exp", "coin", {{26, 134}, {26, 26}});
    label(p, "obj_title_exp", "天赋点", {{56, 131}, {70, 30}}, 18);
    obj_exp_text = label(p, "obj_exp_text", "0", {{128, 131}, {80, 30}}, 20);
    icon(p, "icon_cp", "star", {{220, 134}, {26, 26}});
    label(p, "obj_title_cp", "成就点", {{250, 131}, {70, 30}}, 18);
    obj_cp_text = label(p, "obj_cp_text", "0", {{322, 131}, {80, 30}}, 20);

    // Keys: the surface-world panel and, in its place, the other-world one.
    obj_biaoshijie_keys = backing(p, "obj_biaoshijie_keys", {{16, 176}, {300, 48}});
    icon(obj_biaoshijie_keys, "icon_whitekey", "key_white", {{10, 8}, {32, 32}});
    obj_whitekey_text = label(obj_biaoshijie_keys, "obj_whitekey_text", "0", {{46, 8}, {46, 32}});
    icon(obj_biaoshijie_keys, "icon_redkey", "key_red", {{104, 8}, {32, 32}});
    obj_redkey_text = label(obj_biaoshijie_keys, "obj_redkey_text", "0", {{140, 8}, {46, 32}});
    icon(obj_biaoshijie_keys, "icon_yellowkey", "key_yellow", {{198, 8}, {32, 32}});
    obj_yellowkey_text =
        label(obj_biaoshijie_keys, "obj_yellowkey_text", "0", {{234, 8}, {46, 32}});

    // Occupies the same corner as the surface-world panel, so the two must never be shown
    // together; _choose_keys_area switches them as a pair. It holds two counters instead of three
    // and is narrower for that reason.
    obj_yishijie_keys =
        backing(p, "obj_yishijie_keys", {{16, 176}, {206, 48}}, {0.22f, 0.12f, 0.32f, 0.70f});
    icon(obj_yishijie_keys, "icon_yiwhitekey", "key_white", {{10, 8}, {32, 32}});
    obj_yiwhitekey_text = label(obj_yishijie_keys, "obj_yiwhitekey_text", "0", {{46, 8}, {46, 32}});
    icon(obj_yishijie_keys, "icon_yiredkey", "key_red", {{104, 8}, {32, 32}});
    obj_yiredkey_text = label(obj_yishijie_keys, "obj_yiredkey_text", "0", {{140, 8}, {46, 32}});

    obj_tishi_yishijie =
        backing(p, "obj_tishi_yishijie", {{16, 232}, {206, 48}}, {0.22f, 0.12f, 0.32f, 0.70f});
    label(obj_tishi_yishijie, "obj_tishi_yishijie_text", "异世界", {{12, 8}, {90, 32}}, 20);
    btn_tishi_yishijie =
        text_button(obj_tishi_yishijie, "btn_tishi_yishijie", "重置", {{110, 6}, {86, 36}});
    btn_tishi_yishijie->font.size_px = 20;

    // Exploration rate and the time-rewind step counter, top centre.
    backing(p, "obj_tansuolv_quyu", {{540, 16}, {200, 42}});
    label(p, "obj_title_tansuolv", "探索度", {{556, 21}, {80, 32}}, 20);
    obj_tansuolv = label(p, "obj_tansuolv", "0%", {{640, 21}, {86, 32}}, 22, engine::HAlign::Right);

    time_huisu_ui =
        backing(p, "time_huisu_ui", {{540, 66}, {200, 46}}, {0.30f, 0.20f, 0.08f, 0.72f});
    icon(time_huisu_ui, "icon_time", "hourglass", {{12, 7}, {32, 32}});
    time_label = label(time_huisu_ui, "time_label", "100/100", {{52, 7}, {136, 32}}, 24,
                       engine::HAlign::Center);
    daodiji_animationplay = add<engine::AnimationPlayer>(time_huisu_ui, "daodiji_animationplay");

    // Menu row, right to left: total menu, world map, minimap, options, save; under
    // the level's minimap frame, which owns the top right corner.
    menu_column = place(add<engine::Control>(p, "menu_column"), 872,
                        Minimap::kMarginPx + Minimap::kFrameHeightPx + 12, 392, 72);
    menu_column->mouse_filter = engine::MouseFilter::Ignore;
    // The x positions in this row are those with all five buttons visible; pack_menu_row()
    // recomputes them, so moving a button here alone has no lasting effect.
    btn_totalui = round_button(menu_column, "btn_totalui", {{328, 0}, {64, 64}});
    icon(btn_totalui, "icon_totalui", "menu", {{16, 16}, {32, 32}});
    icon_tishi = icon(btn_totalui, "icon_tishi", "badge", {{48, -6}, {22, 22}});
    btn_worldmap = round_button(menu_column, "btn_worldmap", {{250, 0}, {64, 64}});
    icon(btn_worldmap, "icon_worldmap", "world", {{14, 14}, {36, 36}});
    btn_minimap = round_button(menu_column, "btn_minimap", {{172, 0}, {64, 64}});
    btn_minimap_icon = icon(btn_minimap, "btn_minimap_icon", "map_off", {{14, 14}, {36, 36}});
    // For this icon `texture` is not what gets drawn, since `icon` is not empty; dump_state()
    // reports it. Code that switches the picture must therefore set both fields together.
    btn_minimap_icon->texture = map_off_icon;
    btn_option = round_button(menu_column, "btn_option", {{94, 0}, {64, 64}});
    icon(btn_option, "icon_option", "option", {{16, 16}, {32, 32}});
    btn_save = round_button(menu_column, "btn_save", {{16, 0}, {64, 64}});
    icon(btn_save, "icon_save", "save", {{16, 16}, {32, 32}});

    // Skills and the tree-spirit slot, bottom centre, left of the step diamond.
    skill_quyu = place(add<engine::Control>(p, "skill_quyu"), 720, 584, 300, 120);
    skill_quyu->mouse_filter = engine::MouseFilter::Ignore;
    btn_skill_1 = round_button(skill_quyu, "btn_skill_1", {{196, 12}, {100, 100}});
    icon_skill_1 = icon(btn_skill_1, "icon_skill_1", "bow", {{20, 20}, {60, 60}});
    icon_skill_2 = icon(skill_quyu, "icon_skill_2", "skill_2", {{126, 48}, {60, 60}});
    icon_skill_3 = icon(skill_quyu, "icon_skill_3", "skill_3", {{58, 48}, {60, 60}});
    // These two are bare icons without a button behind them, so they draw their own dark disc to
    // look like the round button next to them.
    icon_skill_2->disc = icon_skill_3->disc = true;
    // The spirit slot is a child of the panel and not of skill_quyu, so it can be shown while the
    // skill area is hidden. It ends at x = 704, just before that area begins at 720.
    equip_shuling1 = round_button(p, "equip_shuling1", {{624, 616}, {80, 80}});
    shuling1_icon = icon(equip_shuling1, "shuling1_icon", "spirit", {{20, 8}, {40, 40}});
    shuling1_text = label(equip_shuling1, "shuling1_text", "", {{10, 48}, {60, 24}}, 16,
                          engine::HAlign::Center);

    obj_label_tishi =
        label(p, "obj_label_tishi", "", {{340, 500}, {600, 40}}, 24, engine::HAlign::Center);

    animation = add<engine::AnimationPlayer>(this, "animation");

    // Award counter: beside the currencies, outside the panel.
    award_quyu = place(add<engine::Control>(this, "award_quyu"), 460, 124, 160, 44);
    award_quyu->mouse_filter = engine::MouseFilter::Ignore;
    award_exp_text = label(award_quyu, "award_exp_text", "+0", {{0, 0}, {160, 44}}, 30);
    award_exp_text->style.color = kGold;
    award_animation = add<engine::AnimationPlayer>(this, "award_animation");

    // Other-world reset dialog, centred, outside the panel.
    obj_yishijie_chongzhi = backing(this, "obj_yishijie_chongzhi", {{440, 210}, {400, 300}},
                                    {0.12f, 0.08f, 0.20f, 0.92f});
    obj_yishijie_chongzhi->mouse_filter = engine::MouseFilter::Stop;  // nothing under it reacts
    label(obj_yishijie_chongzhi, "obj_chongzhi_title", "异世界", {{0, 18}, {400, 40}}, 28,
          engine::HAlign::Center);
    obj_btn_yishijie_jixu =
        text_button(obj_yishijie_chongzhi, "obj_btn_yishijie_jixu", "继续", {{100, 76}, {200, 54}});
    obj_btn_yishijie_chongzhi = text_button(obj_yishijie_chongzhi, "obj_btn_yishijie_chongzhi",
                                            "重置", {{100, 148}, {200, 54}});
    obj_btn_yishijie_exit = text_button(obj_yishijie_chongzhi, "obj_btn_yishijie_exit", "离开",
                                        {{100, 220}, {200, 54}});

    // Start-up values, before the first load hands out the record.
    obj_hp_tishi->set_visible(false);
    obj_nuqi_icon->set_visible(false);
    obj_nuqi_quyu->set_visible(false);
    obj_yishijie_keys->set_visible(false);
    obj_tishi_yishijie->set_visible(false);
    skill_quyu->set_visible(false);
    icon_skill_2->set_visible(false);
    icon_skill_3->set_visible(false);
    equip_shuling1->set_visible(false);
    btn_minimap->set_visible(false);
    btn_worldmap->set_visible(false);
    btn_save->set_visible(false);
    icon_tishi->set_visible(false);
    award_quyu->set_visible(false);
    shuling1_icon->icon.clear();  // the equipped spirit's picture is `texture`
    shuling1_icon->fallback = "spirit";
}

void MainUi::build_animations() {
    // Forwards: fade out, hidden at the end. Backwards: visible at once, fade in.
    auto& xiaoshi = animation->add_animation("ui_xiaoshi", 0.3);
    xiaoshi.add_value_track("ui_panel:modulate:a").add_key(0.0, 1.0).add_key(0.3, 0.0);
    // A flag has no values between on and off, so this track is discrete. It switches at 0.3, the
    // moment the alpha reaches 0, so the panel disappears only after it has become fully
    // transparent.
    xiaoshi.add_value_track("ui_panel:visible", engine::Animation::Interpolation::Discrete)
        .add_key(0.0, true)
        .add_key(0.29, true)
        .add_key(0.3, false);

    // The hint label: shown, then after 2 s the fade that hides it.
    auto& tishi = animation->add_animation("ui_tishi", 0.3);
    // Both hint animations change only the alpha, so the text stays in the label after the hint
    // has faded. The wait between the two is in ready(), which starts the second when the first
    // one finishes.
    tishi.add_value_track("ui_panel/obj_label_tishi:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.3, 1.0);
    auto& tishi_x = animation->add_animation("ui_tishi_xiaoshi", 0.3);
    tishi_x.add_value_track("ui_panel/obj_label_tishi:modulate:a")
        .add_key(0.0, 1.0)
        .add_key(0.3, 0.0);

    // Award: shows the counter, counts up (1 s), holds, then hides it.
    award_animation->root_node = "..";
    // The 1.8 s are made of three parts: the count-up tween takes the first 1.0 s, the final
    // number stands until 1.5, and the fade takes the last 0.3. A longer tween has to move the
    // later keys too, or the counter fades before it has reached its total.
    auto& award = award_animation->add_animation("ui_award_exp", 1.8);
    award.add_value_track("award_quyu:visible", engine::Animation::Interpolation::Discrete)
        .add_key(0.0, true)
        .add_key(1.8, false);
    award.add_value_track("award_quyu:modulate:a")
        .add_key(0.0, 1.0)
        .add_key(1.5, 1.0)
        .add_key(1.8, 0.0);
    // Calls two methods by name at the very start. The names must match the add_method entries in
    // ready(), and exp_value must be set before the animation is played because ui_award_exp()
    // reads it at this point.
    award.add_method_track(".").add_key(0.0, "ui_award_exp").add_key(0.0, "_create_audio");

    // Step counter: a red pulse when few steps are left, a small pop otherwise.
    daodiji_animationplay->root_node = "..";
    // The root is the player's parent, time_huisu_ui, so the tracks name `time_label` without a
    // longer path.
    auto& low = daodiji_animationplay->add_animation("tishi", 0.4);
    low.add_value_track("time_label:font_color")
        .add_key(0.0, Color{1.0f, 0.35f, 0.35f, 1})
        .add_key(0.4, Color{1.0f, 0.55f, 0.45f, 1});
    low.add_value_track("time_label:scale").add_key(0.0, Vec2{1.12, 1.12}).add_key(0.4, Vec2{1, 1});
    auto& pop = daodiji_animationplay->add_animation("fangda", 0.25);
    // Both keys hold the same cream on purpose: `tishi` ends on a reddish colour, and this track
    // brings the normal one back when the counter leaves the low range.
    pop.add_value_track("time_label:font_color").add_key(0.0, kCream).add_key(0.25, kCream);
    pop.add_value_track("time_label:scale")
        .add_key(0.0, Vec2{1.06, 1.06})
        .add_key(0.25, Vec2{1, 1});
}

void MainUi::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    // Assigned by name from outside: the setters run.
    list.add(
        "total_gezi", [this] { return engine::Value(total_gezi_); },
        [this](const engine::Value& v) {
            // A value of the wrong kind is answered with false before the setter runs, so the old
            // value and the label stay as they were.
            if (!v.is_number()) return false;
            set_total_gezi(static_cast<int>(v.as_int()));
            return true;
        });
    list.add(
        "onoff_smallmap", [this] { return engine::Value(onoff_smallmap_); },
        [this](const engine::Value& v) {
            if (!v.is_bool()) return false;
            set_onoff_smallmap(v.as_bool());
            return true;
        });
    // Bound directly to the field, because no label depends on it until the next award starts and
    // reads it.
    list.add("exp_value", &exp_value);
}

// Registers the methods that are called by name, hooks up the fade and hint handlers, then puts
// the HUD into its start state. The calls by name check their arguments first, because a caller
// can leave them out.
void MainUi::ready() {
    link_hud_to_state(*this);
    add_method("_update_ui_value", [this](const engine::Array&) { _update_ui_value(); });
    // Without an argument this counts as false and shows the surface-world keys.
    add_method("_choose_keys_area",
               [this](const engine::Array& a) { _choose_keys_area(!a.empty() && a[0].as_bool()); });
    add_method("_ui_nuqi_progress", [this](const engine::Array& a) {
        if (!a.empty()) _ui_nuqi_progress(static_cast<int>(a[0].as_int()));
    });
    add_method("ui_tansuolv", [this](const engine::Array&) { ui_tansuolv(); });
    add_method("ui_award_exp", [this](const engine::Array&) { ui_award_exp(); });
    add_method("award_shuzi", [this](const engine::Array& a) {
        if (!a.empty()) award_shuzi(a[0].as_real());
    });
    add_method("_create_audio", [this](const engine::Array&) { _create_audio(); });
    if (!has_method("ui_chongzhi")) {
        // The buttons install the real one; until then the dialog only shows.
        add_method("ui_chongzhi",
                   [this](const engine::Array&) { obj_yishijie_chongzhi->set_visible(true); });
    }
    // Hiding a hidden panel or showing a shown one would flash it: such a fade
    // jumps to its end (and still reports finished to whoever waits on it).
    animation->animation_started.connect(life(), [this](const std::string& name) {
        if (name != "ui_xiaoshi") return;
        // The start position tells the direction: played forwards the animation begins at 0,
        // backwards it begins at its end, 0.3. The fade-in is skipped only when the panel is
        // visible with full alpha, so a panel caught halfway still fades in.
        const bool forwards = animation->position_s() <= 0.0;
        if (forwards && !ui_panel->visible())
            animation->seek(animation->current_length_s(), true);
        else if (!forwards && ui_panel->visible() && ui_panel->modulate.a >= 1.0f)
            animation->seek(0.0, true);
    });
    animation->animation_finished.connect(life(), [this](const std::string& name) {
        if (name != "ui_tishi") return;
        // `self` is a parameter and not a capture. The lambda object is a temporary that is gone
        // once the task first suspends, and captures would go with it, whereas parameters are kept
        // in the coroutine's own frame.
        tasks.start(
            [](MainUi* self) -> engine::Task<void> {
                co_await engine::wait_seconds(2.0);
                self->animation->play("ui_tishi_xiaoshi");
            }(this),
            "MainUi.ui_tishi");
    });

    // 1. The reset dialog starts hidden.
    obj_yishijie_chongzhi->set_visible(false);
    // 2. Shown with its exploration label in a level, hidden on the title.
    if (is_title(tree())) {
        // Hidden with alpha 0 is the same state in which `ui_xiaoshi` leaves the panel, so playing
        // it backwards from the title fades in from nothing without a flash.
        ui_panel->set_visible(false);
        ui_panel->modulate.a = 0.0f;
    } else {
        ui_panel->set_visible(true);
        ui_tansuolv();
    }
    // 3. Time-rewind counter hidden.
    time_huisu_ui->set_visible(false);
    // 4. Base stats.
    if (auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr) {
        // Without the PlayerShuju singleton this is skipped and both labels keep the "0" they were
        // built with.
        obj_text_atk->text = std::to_string(ps->atk());
        obj_text_def->text = std::to_string(ps->def());
    }
    // 5. The dialog's buttons take focus only while it is open.
    for (auto* b : {obj_btn_yishijie_jixu, obj_btn_yishijie_chongzhi, obj_btn_yishijie_exit})
        b->focus_mode = engine::FocusMode::None;
    pack_menu_row();
    set_process(true);
}

void MainUi::process(double) {
    pack_menu_row();  // the unlock setters show and hide its buttons at any time
}

// Lays out the visible buttons from the right edge and closes the gaps of hidden ones. In the 392
// px column the first sits at 328 and each following one 78 further left; with the world map and
// minimap hidden, the option button moves from 94 to 250.
void MainUi::pack_menu_row() {
    constexpr double kButton = 64, kGap = 14;
    double right = menu_column->size.x;
    for (engine::Control* b :
         {static_cast<engine::Control*>(btn_totalui), static_cast<engine::Control*>(btn_worldmap),
          static_cast<engine::Control*>(btn_minimap), static_cast<engine::Control*>(btn_option),
          static_cast<engine::Control*>(btn_save)}) {
        if (!b->visible()) continue;
        b->position = {right - kButton, 0};
        right -= kButton + kGap;
    }
}

// ---- operations -----------------------------------------------------------------

void MainUi::set_total_gezi(int v) {
    total_gezi_ = v;
    ui_tansuolv();
}

// Stores the switch as given, even when the minimap is not unlocked yet; the unlock is checked
// separately each time the switch is applied, so the choice is still there when the unlock comes.
void MainUi::set_onoff_smallmap(bool v) {
    onoff_smallmap_ = v;
    // On the title only the button's icon follows; the level driver applies the
    // switch to the frame at the next level start.
    if (!is_title(tree())) {
        apply_onoff_smallmap();
        return;
    }
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    const bool on = v && ps && ps->jiesuo_smallmap();
    btn_minimap_icon->icon = on ? "map_on" : "map_off";
    btn_minimap_icon->texture = on ? map_on_icon : map_off_icon;
}

// Three cases. Switched on and unlocked: icon on, frame shown. Switched on but locked: the button
// itself is hidden along with the frame. Switched off: icon off, frame hidden. No case shows the
// button again, so unlocking has to do that. The frame belongs to the running level and is looked
// up on each call; with no level running only the button changes.
void MainUi::apply_onoff_smallmap() {
    engine::SceneTree* t = tree();
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    Guanqia_1* level = t ? Guanqia_1::running(*t) : nullptr;
    engine::Node* frame = level ? level->onoff_minimap : nullptr;
    if (onoff_smallmap_ && ps && ps->jiesuo_smallmap()) {
        btn_minimap_icon->icon = "map_on";
        btn_minimap_icon->texture = map_on_icon;
        if (frame) frame->set_visible(true);
    } else if (onoff_smallmap_) {
        btn_minimap->set_visible(false);
        if (frame) frame->set_visible(false);
    } else {
        btn_minimap_icon->icon = "map_off";
        btn_minimap_icon->texture = map_off_icon;
        if (frame) frame->set_visible(false);
    }
}

int MainUi::tansuolv_percent(int tansuolv, int total_gezi) {
    // A level without counted cells would divide by zero: it reads 0%.
    if (total_gezi <= 0) return 0;
    // The factor is 64-bit so the product cannot overflow an int. Division cuts off the fraction:
    // 199 of 200 cells gives 99, so 100% appears only when the count has really reached the total.
    return static_cast<int>((100LL * tansuolv) / total_gezi);
}

// Nothing here watches the explored count, so code that changes `tansuolv` must call this
// afterwards. Without PlayerShuju the label reads 0%.
void MainUi::ui_tansuolv() {
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    obj_tansuolv->text = std::to_string(tansuolv_percent(ps ? ps->tansuolv : 0, total_gezi_)) + "%";
}

void MainUi::_update_ui_value() {
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    // Reads one item count as text and falls back to "0" at each step that can fail: no singleton,
    // no dictionary, not an object, no entry, or an entry that is not a number.
    auto count = [ps](const char* key) -> std::string {
        // A record without the entry (an old or edited save) reads 0.
        if (!ps || !ps->save_item_dictionary) return "0";
        const Json& items = *ps->save_item_dictionary;
        if (!items.is_object()) return "0";
        // find() is needed here, because operator[] on a const Json must not be given a key that
        // is absent.
        auto it = items.find(key);
        if (it == items.end() || !it->is_number()) return "0";
        // Converts to a whole number first, so a count stored as 3.0 still reads "3".
        return std::to_string(it->get<long long>());
    };
    // The texts are the item ids under which the counts are stored. Both panels are filled
    // whichever is shown, so switching between them needs no refresh.
    obj_whitekey_text->text = count("1");
    obj_redkey_text->text = count("2");
    obj_yellowkey_text->text = count("3");
    obj_yiwhitekey_text->text = count("5");
    obj_yiredkey_text->text = count("6");
}

// Exactly one key panel is visible after this call, since both occupy the same place. The reset
// prompt goes with the other-world keys.
void MainUi::_choose_keys_area(bool specail) {
    obj_biaoshijie_keys->set_visible(!specail);
    obj_yishijie_keys->set_visible(specail);
    obj_tishi_yishijie->set_visible(specail);
}

// A value of 1 shows the first pip, 2 shows the first two, and 3 shows none. Values outside 1 to
// 3, zero included, change nothing, so hiding the area when there is no rage is up to the caller.
// The rage icon is not switched here either.
void MainUi::_ui_nuqi_progress(int value) {
    if (value < 1 || value > 3) return;
    // At 3 the rage icon stands where the pips were.
    nuqi_pip[0]->set_visible(value <= 2);
    nuqi_pip[1]->set_visible(value == 2);
    nuqi_pip[2]->set_visible(false);
}

long MainUi::award_rounded(double number) {
    return std::lround(number);  // halves away from zero
}

// The tween passes fractions on its way up; rounding here keeps the counter on whole numbers. The
// plus is fixed text, so the amount is expected to be zero or more.
void MainUi::award_shuzi(double number) {
    award_exp_text->text = "+" + std::to_string(award_rounded(number));
}

// Sets the text to "+0" first, so the previous award's total is not seen before the tween's first
// step. With the ease-out the number climbs quickly and slows down towards exp_value.
void MainUi::ui_award_exp() {
    award_shuzi(0.0);
    auto tw = engine::create_tween(this);
    tw->tween_method([this](double v) { award_shuzi(v); }, 0.0, exp_value, 1.0)
        .set_trans(engine::Trans::Sine)
        .set_ease(engine::Ease::Out);
}

// Run by the award animation at its first key, together with the count-up. Without a tree there is
// nothing to play the sound in, so the call does nothing.
void MainUi::_create_audio() {
    engine::SceneTree* t = tree();
    if (!t) return;
    play_once(*t, award_sound, 0);
}

// Goes through the method table instead of opening the dialog itself, so it reaches whichever
// handler is registered under that name: the simple one from ready() or the one the buttons
// install.
void MainUi::ui_chongzhi() {
    call("ui_chongzhi");
}

// ---- state dump -----------------------------------------------------------------

namespace {

// Walks a subtree and files each node under its bare name. Names therefore have to be unique
// across the HUD, or a later node overwrites an earlier one in the dump. Animation players are
// left out with everything below them.
void dump_node(const engine::Node& n, const std::string& path, nlohmann::ordered_json& labels,
               nlohmann::ordered_json& bars, nlohmann::ordered_json& visible) {
    const std::string here = path.empty() ? n.name() : path + "/" + n.name();
    if (auto* l = dynamic_cast<const engine::Label*>(&n)) labels[n.name()] = l->text;
    // Most buttons carry an icon and no text; only those with a text are listed among the labels.
    if (auto* b = dynamic_cast<const engine::Button*>(&n); b && !b->text.empty())
        labels[n.name()] = b->text;
    if (auto* b = dynamic_cast<const engine::ProgressBar*>(&n))
        bars[n.name()] = {{"value", b->value}, {"max_value", b->max_value}};
    // Reports what can really be seen: a control whose own flag is on still reads false while one
    // of its parents is hidden.
    if (dynamic_cast<const engine::Control*>(&n)) visible[n.name()] = n.is_visible_in_tree();
    for (const engine::Node* c : n.children())
        if (!dynamic_cast<const engine::AnimationPlayer*>(c))
            dump_node(*c, here, labels, bars, visible);
}

}  // namespace

// Takes a snapshot without changing the HUD. The ordered JSON type keeps fields in the order they
// are added, so two dumps can be compared line by line as long as this order is left alone.
nlohmann::ordered_json MainUi::dump_state() const {
    nlohmann::ordered_json labels = nlohmann::ordered_json::object();
    nlohmann::ordered_json bars = nlohmann::ordered_json::object();
    nlohmann::ordered_json visible = nlohmann::ordered_json::object();
    // Only the HUD's own nodes: overlays added under it have their own sections.
    for (const engine::Node* top :
         {static_cast<const engine::Node*>(ui_panel), static_cast<const engine::Node*>(award_quyu),
          static_cast<const engine::Node*>(obj_yishijie_chongzhi)})
        dump_node(*top, "", labels, bars, visible);
    nlohmann::ordered_json j;
    j["total_gezi"] = total_gezi_;
    j["onoff_smallmap"] = onoff_smallmap_;
    j["exp_value"] = exp_value;
    j["panel_alpha"] = ui_panel->modulate.a;
    j["minimap_icon"] = btn_minimap_icon->texture;
    j["shuling1_icon"] = shuling1_icon->texture;
    j["atk_colour"] = [this] {
        const Color c = obj_text_atk->style.color;
        char buf[16];
        // Each channel is scaled from 0..1 to 0..255 and rounded: white becomes "#ffffff" and
        // kCream "#faf2db". Alpha is not part of the text. The seven characters and the terminator
        // fit the 16-byte buffer.
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                      static_cast<int>(std::lround(c.g * 255)),
                      static_cast<int>(std::lround(c.b * 255)));
        return std::string(buf);
    }();
    j["labels"] = std::move(labels);
    j["bars"] = std::move(bars);
    j["visible"] = std::move(visible);
    return j;
}

MainUi* main_ui_of(engine::SceneTree& tree) {
    return tree.singleton_as<MainUi>("MainUi");
}

// Gives JSON null when no HUD is installed, so a dump can be taken at any time.
nlohmann::ordered_json dump_main_ui(engine::SceneTree& tree) {
    MainUi* ui = main_ui_of(tree);
    return ui ? ui->dump_state() : nlohmann::ordered_json(nullptr);
}

// Can be called repeatedly: later calls return the same HUD and do not build its buttons a second
// time. The tree takes ownership before the buttons are built, so the pointer returned must not be
// deleted.
MainUi* install_main_ui(engine::SceneTree& tree) {
    if (MainUi* existing = main_ui_of(tree)) return existing;  // one HUD for the whole run
    auto* ui = static_cast<MainUi*>(tree.add_singleton(std::make_unique<MainUi>()));
    build_main_ui_buttons(*ui);
    return ui;
}

}  // namespace game
