/*
 * Builds the world map once from fixed tables of areas and roads, then shows or hides its parts by
 * the player's save. The constructor makes the nodes for areas, names, roads and exit markers
 * without reading any progress. When the map enters the tree, ready() lets _draw_map compare each
 * node's ids with PlayerShuju and the level states in JsonShuju. Closing runs from the button
 * through the "xiaoshi" fade to the handler that gives play back and frees the map. The flag
 * on_chuansong switches that path off, so it has to be set before the map enters the tree.
 */
#include "game/menus/travel/UI_Worldmap.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/canvas.h"
#include "engine/render/palette.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/menus/travel/travel_look.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

namespace pal = engine::palette;
using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr const char* wmap = "sprite/ui/worldmap/";

// The six area pictures and their explored variants.
const std::map<std::string, std::string>& explored_pairs() {
    // Keys and values are bare file names, without the folder. explored_texture goes from key to
    // value, while mapinfo::draw_control checks both sides to learn whether a picture is known at
    // all. An area picture without a pair here is drawn as a plain plate and has no explored look.
    static const std::map<std::string, std::string> pairs = {
        {"wmap_quyu_s.png", "wmap_quyu_s_c.png"},
        {"wmap_quyu_n.png", "wmap_quyu_n_c.png"},
        {"wmap_quyu_b.png", "wmap_quyu_b_c.png"},
        {"wmap_quyu_teshu1.png", "wmap_quyu_teshu1_yes.png"},
        {"wmap_s_mini.png", "wmap_smini_yes.png"},
        {"wmap_quyu_s_2.png", "wmap_quyu_s_2_yes.png"},
    };
    return pairs;
}

// The text after the last slash, or the whole text when there is none:
// "sprite/ui/worldmap/wmap_quyu_n.png" gives "wmap_quyu_n.png".
std::string file_part(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A list of ids from the save record holds `id` (as a number or its text).
bool list_has(const SharedJson& list, int id) {
    // A null pointer or a value that is not an array counts as an empty list.
    if (!list || !list->is_array()) return false;
    for (const Json& v : *list) {
        // The same id may be stored as 3, 3.0 or "3", and each form matches 3. The text is
        // compared exactly, so "3.0" as a string does not.
        if (v.is_number_integer() && v.get<int64_t>() == id) return true;
        if (v.is_number_float() && v.get<double>() == id) return true;
        if (v.is_string() && v.get<std::string>() == std::to_string(id)) return true;
    }
    return false;
}

// A level counts as visited once its id, written as text, is a key of "guanqia_state". The value
// under the key is not looked at, and a missing record means not visited.
bool level_visited(engine::SceneTree& tree, int guanqia_id) {
    auto* js = tree.singleton_as<JsonShuju>("JsonShuju");
    const Json* state = js ? js->save_data.get("guanqia_state") : nullptr;
    return state && state->is_object() && state->contains(std::to_string(guanqia_id));
}

// One row of the map's layout. luocha_id is 0 for a level; a tree has its own id there and names
// the level it stands in as guanqia_id. `at` is the top left corner, not the centre.
struct AreaPlace {
    int guanqia_id;
    int luocha_id;
    const char* picture;
    Vec2 at;
    const char* name;  // "" for a tree
};

// The size follows from a part of the file name that the plain and the explored variant share:
// "wmap_s_mini.png" and "wmap_smini_yes.png" both contain "mini" and give 56 x 56. Names that
// match no test get the size on the last line.
Vec2 picture_size(const std::string& texture) {
    const std::string f = file_part(texture);
    if (f.find("mini") != std::string::npos) return {56, 56};
    if (f.find("teshu1") != std::string::npos) return {150, 90};
    if (f.find("quyu_s_2") != std::string::npos) return {104, 70};
    if (f.find("quyu_b") != std::string::npos) return {170, 100};
    if (f.find("quyu_n") != std::string::npos) return {130, 80};
    return {104, 64};
}

// The map's content: areas of the levels and the rakshasa trees.
const std::vector<AreaPlace>& area_places() {
    // Keep the level rows ahead of the tree rows. A tree repeats its level's guanqia_id, and
    // _draw_map takes the first area with the running level's id, so a tree placed earlier would
    // draw the player's marker to itself. The order also numbers the nodes "quyu_1", "quyu_2" and
    // so on.
    static const std::vector<AreaPlace> places = {
        {1, 0, "wmap_quyu_n.png", {150, 540}, "醒林空地"},
        {2, 0, "wmap_quyu_s.png", {320, 468}, "黑兔小径"},
        {3, 0, "wmap_quyu_n.png", {470, 520}, "猎人营地"},
        {4, 0, "wmap_quyu_b.png", {640, 420}, "浮石湖"},
        {5, 0, "wmap_quyu_s.png", {440, 330}, "林间歇脚处"},
        {6, 0, "wmap_quyu_b.png", {190, 300}, "野猪巢穴"},
        {7, 0, "wmap_quyu_n.png", {560, 196}, "弓像长廊"},
        {8, 0, "wmap_quyu_s_2.png", {790, 300}, "坠崖谷"},
        {9, 0, "wmap_quyu_s.png", {770, 140}, "时之台"},
        {11, 0, "wmap_quyu_s_2.png", {350, 150}, "林外之路"},
        {1001, 0, "wmap_quyu_teshu1.png", {940, 480}, "根须回廊"},
        {1002, 0, "wmap_quyu_n.png", {1030, 340}, "花织之笼"},
        {1003, 0, "wmap_quyu_b.png", {950, 150}, "树世界尽头"},
        {1, 1, "wmap_s_mini.png", {96, 462}, ""},
        {5, 2, "wmap_s_mini.png", {566, 322}, ""},
        {7, 3, "wmap_s_mini.png", {700, 150}, ""},
        {1003, 4, "wmap_s_mini.png", {1140, 190}, ""},
    };
    return places;
}

// The test for luocha_id 0 passes over trees, which carry a level's id too. The pointer leads into
// the static table and so stays valid; it is null for a level that has no area.
const AreaPlace* level_place(int guanqia_id) {
    for (const AreaPlace& s : area_places())
        if (s.guanqia_id == guanqia_id && s.luocha_id == 0) return &s;
    return nullptr;
}

// For level 1 this is (150, 540) plus half of 130 x 80, so (215, 580).
Vec2 place_centre(const AreaPlace& s) {
    return s.at + picture_size(s.picture) * 0.5;
}

// Points around an ellipse, with the first one not repeated at the end. The wobble scales the
// radius by 0.94 to 1.06, so a shape can reach slightly past the given radius. Its phase depends
// only on c.x, which keeps the outline the same from frame to frame.
std::vector<Vec2> ellipse(Vec2 c, Vec2 radius, int points = 28) {
    std::vector<Vec2> out;
    for (int i = 0; i < points; ++i) {
        const double a = 2.0 * 3.14159265358979 * i / points;
        // a little wobble, so areas look drawn by hand
        const double w = 1.0 + 0.06 * std::sin(a * 3.0 + c.x * 0.01);
        out.push_back({c.x + std::cos(a) * radius.x * w, c.y + std::sin(a) * radius.y * w});
    }
    return out;
}

// A small control drawn around its own origin or in its rect.
class MapGlyph : public engine::Control {
public:
    enum class Look { Player, Choice };
    MapGlyph(std::string name, Look look) : Control(std::move(name)), look_(look) {
        mouse_filter = engine::MouseFilter::Ignore;
    }
    void draw_control(engine::Canvas& canvas) const override {
        // Outside a tree there is no game clock, so the drawing falls back to time 0.
        const double t = tree() ? tree()->game_time_s() : 0.0;
        if (look_ == Look::Player) {
            // The pin fills its rect with the tip at the bottom centre: at 34 x 46 the tip is at
            // (17, 46) and the head's centre at about (17, 17.5).
            const Vec2 tip{size.x * 0.5, size.y};
            const Vec2 head{size.x * 0.5, size.y * 0.38};
            canvas.draw_polygon({{tip.x - 10, head.y + 6}, {tip.x + 10, head.y + 6}, tip},
                                pal::kScarf);
            canvas.draw_circle(head, size.x * 0.38, pal::kScarf);
            canvas.draw_circle(head, size.x * 0.18, pal::kText);
            return;
        }
        // the choice ring, centred on the origin, breathing
        const double r = 40.0 + 3.0 * std::sin(t * 4.0);
        // The radius swings between 37 and 43, with a fainter ring 7 further out. Both ignore the
        // control's size, which is why _choose_luocha puts the position straight on an area's
        // centre.
        canvas.draw_polyline(ellipse({0, 0}, {r, r}, 32), travel_look::gold, 4, true);
        canvas.draw_polyline(ellipse({0, 0}, {r + 7, r + 7}, 32), Color{0.9f, 0.75f, 0.2f, 0.4f}, 2,
                             true);
    }

private:
    Look look_;
};

}  // namespace

// ---- links -----------------------------------------------------------------------------

const std::vector<MapLink>& links_of_map() {
    // Each row is id, first end, second end. The order of the ends matters: build() numbers the
    // exit markers by it, so swapping them would swap the marker ids that _draw_map compares with
    // the used exits in the save.
    static const std::vector<MapLink> links = {
        {1, 1, 2},     {2, 2, 3},  {3, 3, 4},    {4, 4, 5},       {5, 5, 6},
        {6, 6, 7},     {7, 7, 8},  {8, 7, 1001}, {9, 1001, 1002}, {10, 1002, 1003},
        {11, 1003, 9}, {12, 9, 7}, {13, 7, 11},
    };
    return links;
}

// ---- mapinfo -----------------------------------------------------------------------------

mapinfo::mapinfo(std::string name) : Control(std::move(name)) {
    mouse_filter = engine::MouseFilter::Ignore;
}

// The whole look comes from the file name in `texture`; no image is loaded here. To turn an area
// into its explored form it is therefore enough to change that name, as _draw_map does.
void mapinfo::draw_control(engine::Canvas& canvas) const {
    const std::string f = file_part(texture);
    bool explored = false;
    bool known = false;
    for (const auto& [plain, done] : explored_pairs()) {
        if (f == done) explored = known = true;
        if (f == plain) known = true;
    }
    const Vec2 c = size * 0.5;
    const Color fill = explored ? Color::rgb8(176, 208, 128) : Color::rgb8(120, 146, 112);
    const Color edge = explored ? travel_look::gold : Color::rgb8(74, 92, 70);
    if (!known) {  // a picture of its own: drawn as a plain plate
        canvas.draw_rect(rect(), fill);
        canvas.draw_rect(rect(), edge, false, 2);
        return;
    }
    std::vector<Vec2> shape;
    if (f.find("mini") != std::string::npos) {
        // a rakshasa tree: trunk and crown
        canvas.draw_circle(c + Vec2{0, 4}, size.x * 0.5, Color{0, 0, 0, 0.18f});
        canvas.draw_rect({{c.x - 4, c.y}, {8, size.y * 0.45}}, pal::kWoodDark);
        canvas.draw_circle(c + Vec2{0, -4}, size.x * 0.36, explored ? pal::kGlow : pal::kPoison);
        canvas.draw_circle(c + Vec2{-8, -10}, size.x * 0.14, Color{1, 1, 1, 0.35f});
        return;
    }
    // Six points in steps of 60 degrees on the ellipse that fits the rect, so a stretched hexagon.
    // With 150 x 90 the first point is (150, 45).
    if (f.find("teshu1") != std::string::npos) {
        for (int i = 0; i < 6; ++i) {
            const double a = 3.14159265358979 / 3.0 * i;
            shape.push_back({c.x + std::cos(a) * size.x * 0.5, c.y + std::sin(a) * size.y * 0.5});
        }
    } else if (f.find("quyu_s_2") != std::string::npos) {
        // A diamond whose corners are the middles of the rect's four sides.
        shape = {{c.x, 0}, {size.x, c.y}, {c.x, size.y}, {0, c.y}};
    } else {
        shape = ellipse(c, size * 0.5);
    }
    // The shadow is the same outline moved by (3, 5). It is drawn before the fill, which then
    // covers all but its edge.
    std::vector<Vec2> shadow;
    for (const Vec2& p : shape) shadow.push_back(p + Vec2{3, 5});
    canvas.draw_polygon(shadow, Color{0, 0, 0, 0.22f});
    canvas.draw_polygon(shape, fill);
    canvas.draw_polyline(shape, edge, explored ? 3 : 2, true);
}

void mapinfo::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("guanqia_id", &guanqia_id);
    list.add("luocha_id", &luocha_id);
    list.add("texture", &texture);
}

void mapinfo_text::bind_properties(engine::PropertyList& list) {
    Label::bind_properties(list);
    list.add("guanqia_id", &guanqia_id);
}

mapinfo_mark::mapinfo_mark(std::string name, Look l) : Control(std::move(name)), look(l) {
    mouse_filter = engine::MouseFilter::Ignore;
}

void mapinfo_mark::draw_control(engine::Canvas& canvas) const {
    // A link is drawn from `from` to `to` and does not use its own size, unlike the exit marker
    // below, which fills its rect.
    if (look == Look::Link) {
        // a dotted road
        const Vec2 d = to - from;
        const double len = std::sqrt(d.x * d.x + d.y * d.y);
        // One gap per full 14 pixels, but at least one, so that two equal ends do not divide by
        // zero in the loop. Link 1 runs from (215, 580) to (372, 500), about 176 pixels: that
        // makes 12 gaps and, as the loop includes both ends, 13 dots.
        const int dots = std::max(1, static_cast<int>(len / 14.0));
        for (int i = 0; i <= dots; ++i)
            canvas.draw_circle(from + d * (static_cast<double>(i) / dots), 3.5, pal::kWoodDark);
        return;
    }
    const Vec2 c = size * 0.5;
    canvas.draw_polygon({{c.x, 0}, {size.x, c.y}, {c.x, size.y}, {0, c.y}}, pal::kRedKey);
    canvas.draw_polyline({{c.x, 0}, {size.x, c.y}, {c.x, size.y}, {0, c.y}}, pal::kText, 1.5, true);
}

void mapinfo_mark::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("guanqia_id", &guanqia_id);
}

// ---- the map -----------------------------------------------------------------------------

UI_Worldmap::UI_Worldmap() : Control(kind_name) {
    // The nodes are made here rather than in ready(), so they exist before the map enters a tree
    // and before its properties are set from outside.
    size = {1280, 720};
    mouse_filter = engine::MouseFilter::Stop;  // nothing under the map reacts
    build();
    add_method("_choose_luocha", [this](const engine::Array& a) {
        _choose_luocha(a.empty() ? 0 : static_cast<int>(a[0].as_int()));
    });
    add_method("_draw_map", [this](const engine::Array&) { _draw_map(); });
}

// Swaps the file name and keeps the folder in front of it. An explored name is not a key of the
// table and comes back unchanged, so a second _draw_map does no harm to an area already switched.
std::string UI_Worldmap::explored_texture(const std::string& texture) {
    const std::string f = file_part(texture);
    auto it = explored_pairs().find(f);
    if (it == explored_pairs().end()) return texture;
    return texture.substr(0, texture.size() - f.size()) + it->second;
}

void UI_Worldmap::build() {
    using namespace travel_look;
    auto* sheet = panel(*this, "bg", {{40, 36}, {1200, 648}}, Color::rgb8(226, 214, 180, 250));
    sheet->style.border = pal::kWoodDark;
    sheet->style.border_px = 4;
    panel(*this, "bg_inner", {{56, 96}, {1168, 572}}, Color::rgb8(206, 196, 160, 255))
        ->style.border = Color{0.45f, 0.35f, 0.25f, 0.5f};
    auto* title =
        label(*this, "title", "世界地图", {{40, 44}, {1200, 48}}, 30, engine::HAlign::Center);
    title->style.color = pal::kInk;
    title->style.outline_px = 0;

    lianxian = add_new_child<engine::Control>("lianxian");
    lianxian->mouse_filter = engine::MouseFilter::Ignore;
    quyu = add_new_child<engine::Control>("quyu");
    quyu->mouse_filter = engine::MouseFilter::Ignore;
    auto* texts = add_new_child<engine::Control>("quyu_text");
    texts->mouse_filter = engine::MouseFilter::Ignore;

    int n = 0;
    for (const AreaPlace& s : area_places()) {
        auto* a = quyu->add_new_child<mapinfo>("quyu_" + std::to_string(++n));
        a->guanqia_id = s.guanqia_id;
        a->luocha_id = s.luocha_id;
        a->texture = std::string(wmap) + s.picture;
        a->position = s.at;
        a->size = picture_size(a->texture);
        // Trees have an empty name and get no text node.
        if (*s.name) {
            auto* t =
                texts->add_new_child<mapinfo_text>("text_" + std::to_string(s.guanqia_id), s.name);
            t->guanqia_id = s.guanqia_id;
            // The text is 60 wider than its area and starts 30 further left, which keeps it
            // centred below. For level 1 it runs from x 120 to 310, around the area's centre at
            // 215.
            t->position = {s.at.x - 30, s.at.y + a->size.y + 2};
            t->size = {a->size.x + 60, 26};
            t->style.size_px = 18;
            t->style.color = pal::kInk;
            t->align = engine::HAlign::Center;
        }
    }
    // Roads and their exit markers at the edge of each end, facing the other end.
    for (const MapLink& l : links_of_map()) {
        const AreaPlace* a = level_place(l.from_guanqia);
        const AreaPlace* b = level_place(l.to_guanqia);
        // A road needs a level area at both ends; one with an unknown end is left out together
        // with its exit markers.
        if (!a || !b) continue;
        auto* road = lianxian->add_new_child<mapinfo_mark>("lianxian_" + std::to_string(l.id),
                                                           mapinfo_mark::Look::Link);
        road->guanqia_id = l.id;
        road->from = place_centre(*a);
        road->to = place_centre(*b);
        const AreaPlace* ends[2] = {a, b};
        for (int e = 0; e < 2; ++e) {
            mapinfo* area = nullptr;
            // Looks up the node made for this end in the loop above, so the areas must be built
            // before the roads. The luocha_id test keeps the markers off a tree that shares the
            // level's id.
            for (mapinfo* m : areas())
                if (m->guanqia_id == ends[e]->guanqia_id && m->luocha_id == 0) area = m;
            if (!area) continue;
            const Vec2 here = place_centre(*ends[e]);
            const Vec2 there = place_centre(*ends[1 - e]);
            Vec2 d = there - here;
            const double len = std::sqrt(d.x * d.x + d.y * d.y);
            // Makes d a unit vector. Should both centres coincide, it stays zero and the marker
            // ends up in the middle of the area.
            if (len > 0) d = d * (1.0 / len);
            const Vec2 half = area->size * 0.5;
            // A point 92% of the way from the area's centre to its edge, towards the other end, in
            // the area's own pixels because the marker becomes its child. For link 1 on level 1, d
            // is about (0.89, -0.45) and half is (65, 40), which gives about (118, 23).
            const Vec2 at = half + Vec2{d.x * half.x * 0.92, d.y * half.y * 0.92};
            auto* mark = area->add_new_child<mapinfo_mark>(
                "exit_" + std::to_string(l.id * 10 + e + 1), mapinfo_mark::Look::Exit);
            // For link 13 the markers are 131 on level 7 and 132 on level 11.
            mark->guanqia_id = l.id * 10 + e + 1;
            mark->size = {18, 18};
            mark->position = at - mark->size * 0.5;
        }
    }

    icon_player = add_new_child<MapGlyph>("icon_player", MapGlyph::Look::Player);
    icon_player->size = {34, 46};
    icon_choose = add_new_child<MapGlyph>("icon_choose", MapGlyph::Look::Choice);
    // Stays hidden until _choose_luocha finds an area for it.
    icon_choose->set_visible(false);

    btn_close = text_button(*this, "btn_close", "关闭", {{1110, 50}, {110, 46}});
    btn_close->pressed.connect(life(), [this] { _on_btn_close_pressed(); });

    animation = add_new_child<engine::AnimationPlayer>("animation");
    // Fades the map as a whole from opaque to clear. The end of this animation, not the button
    // press, is what frees a stand-alone map.
    auto& xiaoshi = animation->add_animation("xiaoshi", 0.3);
    xiaoshi.add_value_track(":modulate:a").add_key(0.0, 1.0).add_key(0.3, 0.0);
    animation->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });
}

// Collected afresh from the container on each call, in the order of area_places(). Before build()
// has made the container the result is empty.
std::vector<mapinfo*> UI_Worldmap::areas() const {
    std::vector<mapinfo*> out;
    if (!quyu) return out;
    for (engine::Node* n : quyu->children())
        if (auto* m = dynamic_cast<mapinfo*>(n)) out.push_back(m);
    return out;
}

void UI_Worldmap::ready() {
    add_to_group("ui_worldmap");
    _draw_map();
    btn_close->set_visible(!on_chuansong);
    // An embedded map stops here without a hold: UI_chuansong takes its own and gives it back, and
    // a second one here would have nobody to return it.
    if (on_chuansong) return;
    btn_close->grab_focus();  // keyboard and controller confirm it
    hold = PlayHold::take(*tree());
}

// Centres the marker's rect on the area. With level 1 and the 34 x 46 pin, the position is (215,
// 580) minus (17, 23), so (198, 557). The area's position is used as the map's own, which holds as
// long as the area container is not moved.
void UI_Worldmap::centre_on(engine::Control& marker, const mapinfo& area) {
    marker.set_visible(true);
    marker.position = area.position + area.size * 0.5 - marker.size * 0.5;
}

void UI_Worldmap::_draw_map() {
    engine::SceneTree* t = tree();
    if (!t) return;
    auto* ps = t->singleton_as<PlayerShuju>("PlayerShuju");
    if (!ps) return;

    for (mapinfo* a : areas()) {
        // From main_jindu 7 on, a tree shows only when its own id is in worldmap_luochaid. Below 7
        // it falls through to the next test and appears along with the level it stands in.
        if (a->luocha_id > 0 && ps->main_jindu >= 7) {
            a->set_visible(list_has(ps->worldmap_luochaid, a->luocha_id));
            continue;
        }
        if (!level_visited(*t, a->guanqia_id)) {
            a->set_visible(false);
            continue;
        }
        a->set_visible(true);
        // The name is replaced on the node itself, so the area keeps its explored look for as long
        // as this map lives.
        if (list_has(ps->worldmap_tansuo100, a->guanqia_id))
            a->texture = explored_texture(a->texture);
        const std::string key = std::to_string(a->guanqia_id);
        if (ps->worldmap_info && ps->worldmap_info->is_object() &&
            ps->worldmap_info->contains(key)) {
            // worldmap_info holds a list of used exit ids under each level's id as text. The list
            // is copied because list_has takes a shared pointer; the save record itself is only
            // read. A level without an entry keeps its markers as they were built.
            auto used = std::make_shared<Json>((*ps->worldmap_info)[key]);
            for (engine::Node* n : a->children())
                if (auto* mark = dynamic_cast<mapinfo_mark*>(n))
                    mark->set_visible(!list_has(used, mark->guanqia_id));
        }
    }
    if (engine::Node* texts = find_child("quyu_text", false))
        for (engine::Node* n : texts->children())
            if (auto* label = dynamic_cast<mapinfo_text*>(n))
                label->set_visible(level_visited(*t, label->guanqia_id));

    // The player's place: the pending return point's tree, else the running level.
    if (ps->screen_luocha_id > 0) {
        for (mapinfo* a : areas())
            if (a->luocha_id == ps->screen_luocha_id) {
                centre_on(*icon_player, *a);
                break;
            }
    } else {
        const int here = running_scene_id(*t);
        mapinfo* found = nullptr;
        // Only the first match counts, which is the level's own area and not a tree standing in
        // the same level.
        for (mapinfo* a : areas())
            if (!found && a->guanqia_id == here) found = a;
        // A running scene that is not on the map, or whose id matches no area, leaves no place to
        // mark, so the pin is hidden.
        if (found)
            centre_on(*icon_player, *found);
        else
            icon_player->set_visible(false);
    }

    // For a link, guanqia_id holds the road's id, and that is what worldmap_lianxian lists.
    for (engine::Node* n : lianxian->children())
        if (auto* link = dynamic_cast<mapinfo_mark*>(n))
            link->set_visible(list_has(ps->worldmap_lianxian, link->guanqia_id));
}

void UI_Worldmap::_choose_luocha(int id) {
    for (mapinfo* a : areas())
        if (a->luocha_id == id) {
            icon_choose->set_visible(true);
            // No half size is subtracted here, since the ring is drawn around its own origin.
            icon_choose->position = a->position + a->size * 0.5;
            return;
        }
}

void UI_Worldmap::_on_btn_close_pressed() {
    if (on_chuansong || !caozuo || !tree()) return;
    // Cleared before the fade starts, so a second press during the 0.3 seconds neither repeats the
    // sound nor restarts the animation.
    caozuo = false;
    play_once(*tree(), small_map_sound, 0);
    animation->play("xiaoshi");
}

void UI_Worldmap::_on_animation_finished(const std::string& name) {
    // UI_chuansong plays "xiaoshi" on its embedded map too. That map must return here, because its
    // owner gives play back and frees it.
    if (name != "xiaoshi" || on_chuansong || !tree()) return;
    // The hold is a member of the map, so play is given back before the map is queued for
    // deletion.
    hold.give_back();
    queue_free();
}

void UI_Worldmap::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    // UI_chuansong sets this one by name on the fresh instance, before adding it to the tree.
    list.add("on_chuansong", &on_chuansong);
    list.add("caozuo", &caozuo);
}

// Registers the factory under scene_path, the path by which UI_chuansong asks the registry for its
// embedded map.
void register_UI_Worldmap(engine::SceneRegistry& registry) {
    registry.register_scene(UI_Worldmap::scene_path,
                            [] { return std::make_unique<UI_Worldmap>(); });
}

}  // namespace game
