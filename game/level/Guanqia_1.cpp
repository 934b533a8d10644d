/*
 * Runs one level from its map. Construction builds the minimap, title card and timer, enter_tree
 * finds the map's layers, and ready goes through the steps of level_start once. The tile layers
 * hold codes: build_piece turns a cell into a node and marks it as revealed, while the create
 * functions note the cell in a member list. save_dikuai writes those lists to the level's record,
 * and on a later visit restore reads them and builds the pieces again. Layer codes, lists and
 * record therefore have to agree.
 */
#include "game/level/Guanqia_1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/io/text_form.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/screen_environment.h"
#include "engine/render/sprite.h"
#include "engine/render/ysort.h"
#include "engine/tiled/tiled_loader.h"
#include "engine/tilemap/tile_map.h"
#include "engine/ui/label.h"
#include "game/level/Ground/Ground_move.h"
#include "game/level/Ground/diban_look.h"
#include "game/level/Ground/ground_piece.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/level_timer.h"
#include "game/level/minimap.h"
#include "game/level/play_hold.h"
#include "game/objects/object_model.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

using engine::Cell;
using engine::Value;
using engine::Vec2;

// ---- cell codes ---------------------------------------------------------------
// Main layer.
constexpr int kEmpty = -1;
// build_piece leaves 3 in the cell; create_dikuai then writes 2 over it, so a stone's origin stays
// different from a built floor.
constexpr int kFushiOrigin = 2;   // origin cell of a built floating stone
constexpr int kRevealed = 3;      // every built floor
constexpr int kFirstReveal = 10;  // first-reveal floor, kept at 10
constexpr int kNormal = 11;
constexpr int kNormal12 = 12;    // normal floor with a fixed texture
constexpr int kFushi = 13;       // floating stone
constexpr int kOnewayLeft = 14;  // 14..17: currents LEFT, RIGHT, UP, DOWN
constexpr int kOnewayDown = 17;
constexpr int kDuchi = 18;  // poison pool
constexpr int kIce = 19;
// Mechanism layer.
constexpr int kDoorAsDrawn = 15;   // chaoxiang 0
constexpr int kDoorMirrored = 14;  // chaoxiang 1
// Overlay layer.
constexpr int kOverlayIce = 0;

// Special layer: a hidden (even) code, the revealed code is the next one.
enum class TeshuList { None, Red, Blue };
// How one hidden code is built. A revealed cell holds hidden + 1, which matches no row, so asking
// for it again builds nothing.
struct TeshuRow {
    int hidden;
    int red_blue;      // colour of the piece: 0 red, 1 blue, 10 yellow, 11 green
    bool raised;       // sunk pieces are built invisible
    int minimap_code;  // special minimap code set on reveal; -1: the reference entry
    TeshuList list;
};
// Read across, code 6 means: a red piece, built invisible, special minimap code 2, cell noted in
// the red list, layer code 7 afterwards.
constexpr std::array<TeshuRow, 8> kTeshu = {{
    {0, 1, true, -1, TeshuList::Blue},
    {2, 0, true, -1, TeshuList::Red},
    {4, 1, false, 3, TeshuList::Blue},
    {6, 0, false, 2, TeshuList::Red},
    {8, 11, true, -1, TeshuList::None},
    {10, 10, true, -1, TeshuList::None},
    {12, 11, false, 7, TeshuList::None},
    {14, 10, false, 6, TeshuList::None},
}};

const TeshuRow* teshu_row(int code) {
    for (const auto& r : kTeshu)
        if (r.hidden == code) return &r;
    return nullptr;
}

// ---- small helpers ------------------------------------------------------------

PlayerShuju* shuju(engine::SceneTree& t) {
    return t.singleton_as<PlayerShuju>("PlayerShuju");
}
JsonShuju* json_data(engine::SceneTree& t) {
    return t.singleton_as<JsonShuju>("JsonShuju");
}

// A record number as a node property takes it: whole reals (2.0 from the file)
// become integers.
Value prop_value(const Json& j) {
    if (j.is_number_float()) {
        double d = j.get<double>();
        // 2.0 becomes the integer 2, while 2.5 stays real. Below 9e15 a double still holds whole
        // numbers exactly and fits int64_t; infinity and NaN fail the test and go to
        // json_to_value.
        if (std::floor(d) == d && std::fabs(d) < 9e15) return Value(static_cast<int64_t>(d));
    }
    return json_to_value(j);
}

// A node without the property gives the fallback, so members of a group can be compared without
// asking first whether they have it.
int64_t int_prop(const engine::Node& n, const char* name, int64_t fallback = 0) {
    auto v = n.get_property(name);
    return v ? v->as_int(fallback) : fallback;
}

bool contains_cell(const engine::Array& list, Cell c) {
    const Value v = cell_value(c);
    return std::find(list.begin(), list.end(), v) != list.end();
}

void append_unique_cell(engine::Array& list, Cell c) {
    if (!contains_cell(list, c)) list.push_back(cell_value(c));
}

}  // namespace

// ---- construction ---------------------------------------------------------------

Guanqia_1::Guanqia_1() : Node2D("Guanqia_1") {
    // Built here, before the map's layers are added, so placed objects that look
    // for the minimap or the timer at their start-up find them.
    auto view = std::make_unique<Minimap>();
    // The raw pointer is taken before ownership moves to the tree. The members below point into
    // the view and last as long as it does.
    minimap_view_ = view.get();
    add_child(std::move(view));
    minimap = minimap_view_->minimap;
    minimap_teshu = minimap_view_->minimap_teshu;
    minimap_diejia = minimap_view_->minimap_diejia;
    minimap_jiguan = minimap_view_->minimap_jiguan;
    minimap_player = minimap_view_->minimap_player;
    onoff_minimap = minimap_view_->onoff_minimap;
    minimap_anim = minimap_view_->minimap_anim;

    world_env = add_new_child<engine::ScreenEnvironment>("world_env");
    build_title_card();
    build_timer();

    add_method("_font_chuxian", [this](const engine::Array&) { _font_chuxian(); });
    add_method("save_dikuai", [this](const engine::Array&) { save_dikuai(); });
    add_method("load_from_json", [this](const engine::Array&) { load_from_json(); });
    add_method("_on_timer_move_timeout",
               [this](const engine::Array&) { _on_timer_move_timeout(); });
}

Guanqia_1::~Guanqia_1() = default;

Guanqia_1* Guanqia_1::running(engine::SceneTree& tree) {
    // Null when the current scene is no level, so callers can use it as the test for a running
    // one.
    return dynamic_cast<Guanqia_1*>(tree.current_scene());
}

void Guanqia_1::build_title_card() {
    // The foreground layer: the foreground picture and the title card.
    auto* front = add_new_child<engine::CanvasLayer>("qianjing");
    front->layer = 2;
    ui_qianjing = front->add_new_child<engine::Sprite>("ui_qianjing");
    ui_qianjing->centered = false;

    auto* card = front->add_new_child<engine::Node2D>("title_card");
    card->modulate.a = 0.0f;
    auto make_label = [&](const char* name, double y, int size_px) {
        auto* l = card->add_new_child<engine::Label>(name);
        l->position = {0, y};
        // The text is centred in a width of 1280 pixels. The 56 pixel title is 84 high, from 250
        // to 334, and so ends above the second line at 340.
        l->size = {1280, size_px * 1.5};
        l->align = engine::HAlign::Center;
        l->style.size_px = size_px;
        l->style.outline_px = 2.0f;
        l->style.outline_color = {0.1f, 0.08f, 0.05f, 1};
        return l;
    };
    obj_screenname = make_label("obj_screenname", 250, 56);
    obj_nameenglishi = make_label("obj_nameenglishi", 340, 28);

    font_aniamtion = front->add_new_child<engine::AnimationPlayer>("font_aniamtion");
    font_aniamtion->root_node = "..";
    auto& show = font_aniamtion->add_animation("wenzi_chuxian", 3.0);
    // Fades in for 0.6 s, holds for 1.7 s and is back at 0 when the 3 s animation ends, so the
    // card needs no separate hiding.
    show.add_value_track("title_card:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.6, 1.0)
        .add_key(2.3, 1.0)
        .add_key(3.0, 0.0);
}

void Guanqia_1::build_timer() {
    timer_move = add_new_child<LevelTimer>("timer_move");
    // One shot, since control is handed back once per start. The waiting time is filled in by
    // level_start, when the map's own value is known.
    timer_move->one_shot = true;
    timer_move->timeout.connect(life(), [this] { _on_timer_move_timeout(); });
}

void Guanqia_1::bind_properties(engine::PropertyList& list) {
    Node2D::bind_properties(list);
    list.add("id", &id);
    list.add("meishu", &meishu);
    list.add("diban_look", &diban_look);
    list.add("specail_guan", &specail_guan);
    list.add("main_story", &main_story);
    list.add("first_shiye", &first_shiye);
    list.add("save_main_juqing", &save_main_juqing);
    list.add("start_fangxiang", &start_fangxiang);
    list.add("screen_name", &screen_name);
    list.add("screen_name_yingwen", &screen_name_yingwen);
    list.add("timer_move_s", &timer_move_s);
    list.add("ui_tishi_on", &ui_tishi_on);
    list.add("total_gezi", &total_gezi);
    list.add("tansuo100", &tansuo100);
}

// ---- layers -----------------------------------------------------------------------

void Guanqia_1::enter_tree() {
    // Before any placed object is ready, so their start-up finds the layers.
    find_layers();
}

void Guanqia_1::find_layers() {
    // The first direct child with the name decides. If it is of another type the result is null,
    // and complete_layers then adds an empty layer.
    auto layer = [&](const char* name) -> engine::TileMap* {
        for (engine::Node* c : children())
            if (c->name() == name) return dynamic_cast<engine::TileMap*>(c);
        return nullptr;
    };
    tilemap = layer("tilemap");
    tile_jiguan = layer("tile_jiguan");
    tilemap_teshu = layer("tilemap_teshu");
    tilemap_caita = layer("tilemap_caita");
    minimap_canzhao = layer("minimap_canzhao");
    minimap_canzhao_teshu = layer("minimap_canzhao_teshu");
    auto sort = [&](const char* name) -> engine::YSort* {
        for (engine::Node* c : children())
            if (c->name() == name) return dynamic_cast<engine::YSort*>(c);
        return nullptr;
    };
    ground_sort = sort("ground_sort");
    jiguan_sort = sort("jiguan_sort");
}

void Guanqia_1::complete_layers() {
    const std::string where = "level: " + label() + ": ";
    // member is a reference to the class's own field, so a layer made here is used from then on.
    // After these calls none of the six pointers is null, and later steps rely on that.
    auto make = [&](engine::TileMap*& member, const char* name, bool required) {
        if (member) return;
        if (required)
            engine::log_once(engine::LogLevel::Error, "level:layer:" + label() + ":" + name,
                             where + "layer \"" + name + "\" missing; an empty one is used");
        member = add_new_child<engine::TileMap>(name);
    };
    make(tilemap, "tilemap", true);
    make(minimap_canzhao, "minimap_canzhao", true);
    make(tile_jiguan, "tile_jiguan", false);
    make(tilemap_teshu, "tilemap_teshu", false);
    make(tilemap_caita, "tilemap_caita", false);
    make(minimap_canzhao_teshu, "minimap_canzhao_teshu", false);
    // Code layers are data: the pieces built for them are what shows.
    for (engine::TileMap* t : {tilemap, tile_jiguan, tilemap_teshu, tilemap_caita, minimap_canzhao,
                               minimap_canzhao_teshu})
        t->set_visible(false);
    // A map that paints the minimap layers itself would shadow the driver's.
    for (const char* name : {"minimap", "minimap_teshu", "minimap_diejia"}) {
        for (engine::Node* c : children()) {
            if (c->name() != name || c == minimap_view_) continue;
            engine::log_once(engine::LogLevel::Warning,
                             "level:minimap_layer:" + label() + ":" + name,
                             where + "layer \"" + name +
                                 "\" is made by the level from the reference layers; the map's is "
                                 "ignored");
            // The removal is deferred, so the child list does not change while the loop walks it.
            c->queue_free();
        }
    }
    minimap_view_->build(*minimap_canzhao);

    auto make_sort = [&](engine::YSort*& member, const char* name) {
        if (member) return;
        engine::log_once(engine::LogLevel::Error, "level:layer:" + label() + ":" + name,
                         where + "object layer \"" + name + "\" missing; an empty one is used");
        member = add_new_child<engine::YSort>(name);
    };
    make_sort(ground_sort, "ground_sort");
    make_sort(jiguan_sort, "jiguan_sort");
    // Floors under everything that stands on them.
    if (ground_sort->index_in_parent() > jiguan_sort->index_in_parent())
        move_child(ground_sort, jiguan_sort->index_in_parent());
}

std::string Guanqia_1::label() const {
    return "Guanqia_" + std::to_string(id);
}

Player* Guanqia_1::find_player() {
    // A direct child of jiguan_sort wins; only then is the whole level searched for a node named
    // "player". A null result is allowed, and the later steps check for it.
    if (jiguan_sort) {
        for (engine::Node* c : jiguan_sort->children())
            if (auto* p = dynamic_cast<Player*>(c)) return p;
    }
    if (auto* p = dynamic_cast<Player*>(find_child("player", true))) return p;
    return nullptr;
}

// ---- level start ----------------------------------------------------------------

void Guanqia_1::ready() {
    // A second call must stop here: it would connect the signals twice and run the start steps
    // again.
    if (started_) return;
    started_ = true;
    link_state();
    if (!diban_look.empty() && !is_diban_look(diban_look)) {
        engine::log_once(engine::LogLevel::Warning, "level:diban_look:" + label(),
                         label() + ": property \"diban_look\": \"" + diban_look +
                             "\" is no floor look; the plain floor is drawn");
        // Cleared before level_start, because the floors built there copy diban_look in their own
        // start-up.
        diban_look.clear();
    }
    level_start();
    set_process(true);
}

void Guanqia_1::link_state() {
    PlayerShuju* ps = shuju(*tree());
    if (!ps) return;
    ps->died.connect(life(), [this] { _on_player_died(); });
    ps->time_mode_changed.connect(life(), [this](int mode) { _on_time_mode_changed(mode); });
}

void Guanqia_1::_on_player_died() {
    engine::SceneTree& t = *tree();
    // Only the level that is the current scene, and only while there is a running scene id, may
    // act on the signal.
    if (running(t) != this || running_scene_id(t) == 0) return;
    Player* p = level_player(t);
    PlayerShuju* ps = shuju(t);
    // dead_state belongs to the level's player, so each level dies once.
    if (!p || p->dead_state || !ps) return;
    // Set before anything else, so a second signal during the steps below is turned away above.
    p->dead_state = true;
    ps->caozuo = false;
    // A special level has no death scene: waiting hits are dropped and the HUD's ui_chongzhi is
    // called. Elsewhere the boss bar, if there is one, goes and the death scene is added.
    if (specail_guan) {
        ps->drop_pending_hits();
        if (engine::Node* ui = main_ui(t)) ui->call("ui_chongzhi");
        p->hold_still();
    } else {
        p->hold_still();
        if (engine::Node* bar = t.first_node_in_group("UI_boss_state")) bar->queue_free();
        add_to_running_scene(t, instance_scene(t, PlayerShuju::ui_dead_scene));
    }
}

void Guanqia_1::_on_time_mode_changed(int mode) {
    if (mode == 1 && running(*tree()) == this && world_env)
        world_env->set_property("adjustment_enabled", Value(true));
}

// The steps build on each other. Layers must exist before any cell is read, the player must stand
// before the marker follows it, the story check must run before load_from_json creates a missing
// record, and the record must be restored before the switches, the used teleport point and
// start_jiance_dikuai work on the level.
void Guanqia_1::level_start() {
    engine::SceneTree& t = *tree();
    complete_layers();
    player = find_player();
    check_named_things();
    // A stone lane with no floor to stop on is the designer's to fix: named once.
    for (const auto& m : check_fushi_lanes(*this))
        engine::log_once(engine::LogLevel::Error, "level:fushi_lane:" + m, m);
    timer_move->wait_time_s = timer_move_s;

    // 1. HUD key panel.
    if (engine::Node* ui = main_ui(t)) ui->call("_choose_keys_area", {Value(specail_guan)});
    // 2. Cell count.
    total_gezi = static_cast<int>(minimap_canzhao->used_cell_count() +
                                  minimap_canzhao_teshu->used_cell_count());
    // The total adds the used cells of both reference layers, so a cell used on both counts twice;
    // revealed_cells() counts the revealed layers the same way.
    if (engine::Node* ui = main_ui(t)) ui->set_property("total_gezi", Value(total_gezi));
    // 3-5. Start position and facing.
    place_player();
    // 6. Minimap marker.
    if (Player* p = player.get()) minimap_view_->follow(p->position);
    // 7. Snapping.
    snap_choose_zuobiao();
    // 8. First-reveal floor.
    build_first_reveal();
    // 9. Story or title.
    start_story_or_title();
    // 10. Level record.
    load_from_json();
    // 11. Colour switches.
    reapply_colour_switches();
    // 12. Used-up teleport point.
    remove_used_teleport();
    // 13. First reveal.
    if (Player* p = player.get()) p->start_jiance_dikuai();
    // 14. Time-rewind mode.
    if (PlayerShuju* ps = shuju(t)) ps->set_mode_time_1(ps->mode_timehuisu_1());
    // 15. Minimap frame.
    show_minimap_frame();
    // 16. HUD key counts.
    if (engine::Node* ui = main_ui(t)) ui->call("_update_ui_value");
    // 17. Marker colour.
    minimap_view_->set_marker_colour(meishu);
    start_music();
}

void Guanqia_1::start_music() {
    if (!music) music = add_new_child<engine::MusicPlayer>("music");
    if (specail_guan)
        music->stream = "audio/BGM/yishijie.mp3";
    else if (!tree()->get_nodes_in_group("boos_yezhu").empty())
        music->stream = "audio/BGM/boss.mp3";
    else
        music->stream = "audio/BGM/guanqia.mp3";
    music->volume_db = -4;  // under the effects and the dialogue clicks
    music->play();
}

// Only reports. The level still starts, and the functions that use these values test them again
// and fall back by themselves.
void Guanqia_1::check_named_things() {
    engine::SceneTree& t = *tree();
    const std::string where = "level: " + label() + ": ";
    if (!player)
        engine::log_once(engine::LogLevel::Error, "level:player:" + label(),
                         where + "no Player in \"jiguan_sort\"; the level plays without one");
    JsonShuju* js = json_data(t);
    if (!js) return;
    auto check_story = [&](const char* field, int story) {
        if (story == 0) return;
        if (!js->story_id_scenes_data.has(story))
            engine::log_once(engine::LogLevel::Error, std::string("level:story:") + label() + field,
                             where + "property \"" + field + "\": story " + std::to_string(story) +
                                 " is not in story_id_scenes_data; the title is shown instead");
    };
    check_story("first_shiye", first_shiye);
    check_story("main_story", main_story);
    // A level with id 0 shows no title, so its names are not checked.
    if (id != 0) {
        for (auto [field, key] : {std::pair{"screen_name", screen_name},
                                  std::pair{"screen_name_yingwen", screen_name_yingwen}}) {
            if (!js->dialog_group_data.has(key))
                engine::log_once(engine::LogLevel::Warning,
                                 std::string("level:title:") + label() + field,
                                 where + "property \"" + field + "\": " + std::to_string(key) +
                                     " is not in dialog_group_data; that title line stays empty");
        }
    }
}

void Guanqia_1::place_player() {
    Player* p = player.get();
    PlayerShuju* ps = shuju(*tree());
    if (!p || !ps) return;
    // (0, 0) means that no place was handed over; the player then stays where the map put it. A
    // place is used once and reset, or the next level would start from it too.
    if (ps->start_zuobiao != Vec2{0, 0}) {
        const std::string from =
            ps->start_zuobiao_from.empty() ? "the scene change" : ps->start_zuobiao_from;
        p->position = standing_place(ps->start_zuobiao, p->position, from);
        ps->start_zuobiao = {0, 0};
    }
    ps->start_zuobiao_from.clear();
    // -1 likewise means that no facing was handed over; then the level's own is taken and its idle
    // pose shown.
    if (ps->fangxiang != -1) {
        p->fangxiang = ps->fangxiang;  // its own start-up shows the pose
    } else {
        p->fangxiang = start_fangxiang;
        p->daiji_animation(start_fangxiang);
    }
    // This facing has the last word, but only in an ordinary level. With fangxiang 1 and
    // fangxiang_biaoshijie 3 the player ends with 3 there; in a special level it keeps 1, and the
    // 3 stays stored.
    if (ps->fangxiang_biaoshijie != -1 && !specail_guan) {
        p->fangxiang = ps->fangxiang_biaoshijie;
        ps->fangxiang_biaoshijie = -1;
    }
}

bool Guanqia_1::is_floor_cell(engine::Vec2 level_position) const {
    // Far beyond any map the cell itself would not fit an int.
    constexpr double far_px = 1.0e7;
    // NaN and infinity fail here as well, before any conversion to a cell.
    if (!std::isfinite(level_position.x) || !std::isfinite(level_position.y) ||
        std::fabs(level_position.x) > far_px || std::fabs(level_position.y) > far_px || !tilemap)
        return false;
    const Cell c = cell_of(level_position);
    // The main layer is asked first. A cell it blocks still counts as floor when the special layer
    // has a raised colour piece there.
    if (!main_id_blocks(tilemap->get_cell(c))) return true;
    return tilemap_teshu && teshu_id_raised(tilemap_teshu->get_cell(c));
}

// A place handed in by a save, a point or an option is only as good as the level
// it names: one on none of the floor cells (an edited map, a hand-edited save)
// would leave the player standing where every step is refused. It becomes the
// level's own start, and an off-centre one the centre of its cell.
Vec2 Guanqia_1::standing_place(Vec2 wanted, Vec2 level_start, const std::string& from) const {
    const std::string where = "level: " + label() + ": " + from + ": ";
    if (is_floor_cell(wanted)) {
        const Vec2 centre = cell_centre(cell_of(wanted));
        // The small tolerance keeps rounding from causing a warning. The centre is returned either
        // way.
        if (std::fabs(centre.x - wanted.x) > 1e-6 || std::fabs(centre.y - wanted.y) > 1e-6)
            engine::log_warning(where + "place " + engine::vec2_to_text(wanted) +
                                " is not the centre of a cell; the player stands on " +
                                engine::vec2_to_text(centre));
        return centre;
    }
    // The level's start goes through the same test: on a floor cell it is moved to the centre,
    // otherwise cell (0, 0) replaces it.
    Vec2 start = level_start;
    if (!is_floor_cell(start))
        start = cell_centre({0, 0});  // the entry cell of every level
    else
        start = cell_centre(cell_of(start));
    engine::log_error(where + "place " + engine::vec2_to_text(wanted) +
                      " lies on no floor cell of this level; the player starts at the level's "
                      "start " +
                      engine::vec2_to_text(start));
    return start;
}

void Guanqia_1::snap_choose_zuobiao() {
    for (engine::Node* n : tree()->get_nodes_in_group("CHOOSE_ZUOBIAO")) {
        auto* o = dynamic_cast<engine::Node2D*>(n);
        if (!o) continue;
        // Nodes of this group may hang under different parents, so the way goes through global
        // coordinates. The centre lies in its own cell, so snapping twice moves nothing further.
        const Vec2 here = to_local(o->global_position());
        o->set_global_position(to_global(cell_centre(cell_of(here))));
    }
}

void Guanqia_1::build_first_reveal() {
    // The cells keep code 10 and enter no list: this floor is built from the map at each level
    // start and needs no entry in the record.
    for (const Cell& c : tilemap->get_used_cells_by_id(kFirstReveal)) {
        auto piece = tree()->registry().instance(chushi_1);
        if (auto* n2d = dynamic_cast<engine::Node2D*>(piece.get())) {
            const Vec2 at = piece_position(c, *tilemap, *ground_sort, *n2d);
            // Has to be set before add_child: the piece's start-up places itself at end_position,
            // and a piece never given one would snap to a cell corner without its offset.
            n2d->set_property("end_position", Value(at));
            n2d->position = at;
            ground_sort->add_child(std::move(piece));
        }
        copy_reference(c);
    }
}

// False tells the caller to go on to the next story or the title. Every test that can fail stands
// before the first change, so a false result leaves player, HUD and story_id untouched.
bool Guanqia_1::start_story(int story, const char* field) {
    engine::SceneTree& t = *tree();
    JsonShuju* js = json_data(t);
    Player* p = player.get();
    if (!js || !p || !js->story_id_scenes_data.has(story)) return false;  // named at load
    const std::string path = js->story_id_scenes_data.get_text(story, "scenes");
    auto scene = t.registry().instance(path);
    if (!scene) {
        engine::log_once(
            engine::LogLevel::Error, std::string("level:story_scene:") + label() + field,
            "level: " + label() + ": property \"" + field + "\": story " + std::to_string(story) +
                " names scene \"" + path + "\", which does not load; the title is shown instead");
        return false;
    }
    // The story gives all of this back at its end.
    if (PlayerShuju* ps = shuju(t)) ps->story_id = story;
    p->hold_still();
    hud_out(t, true);
    p->add_child(std::move(scene));
    return true;
}

void Guanqia_1::start_story_or_title() {
    engine::SceneTree& t = *tree();
    PlayerShuju* ps = shuju(t);
    // Plays on the first visit only: the level has no record yet, because load_from_json runs
    // after this step. If the scene cannot start, the main story is tried and then the title.
    if (first_shiye != 0 && !has_level_record(t, id) && start_story(first_shiye, "first_shiye"))
        return;
    // The story progress has to equal save_main_juqing exactly; any other value leads to the
    // title.
    if (main_story != 0 && ps && ps->main_jindu == save_main_juqing &&
        start_story(main_story, "main_story"))
        return;
    if (first_shiye != 0 || main_story != 0) {
        _font_chuxian();
        start_timer_move();
    }
}

void Guanqia_1::reapply_colour_switches() {
    // At once: the restored pieces take the switch's colour without rising or
    // sinking in front of the player.
    tree()->call_group("jiguan_redblue", [](engine::Node& n) {
        // Only switches with map_id 1 take part; a switch without the property reads as 0 and is
        // passed over.
        if (int_prop(n, "map_id") == 1) n.call("choose_dikuai", {Value(true)});
    });
}

void Guanqia_1::remove_used_teleport() {
    PlayerShuju* ps = shuju(*tree());
    if (!ps || ps->chuansong_once == 0) return;
    const int sid = ps->chuansong_once;
    // The nodes leave now; the id also goes into delete_chuansong, from which restore removes them
    // on later visits.
    for (engine::Node* n : tree()->get_nodes_in_group("obj_chuansong"))
        if (int_prop(*n, "screen_id") == sid) n->queue_free();
    Json& list = delete_chuansong.json();
    bool listed = false;
    // Numbers are compared as doubles, since a record may hold an id as 3 or as 3.0. The list gets
    // each id once.
    for (const auto& e : list) listed = listed || (e.is_number() && e.get<double>() == sid);
    if (!listed) delete_chuansong.append(sid);
    // Reset, so that the next level does not remove a point with the same id.
    ps->chuansong_once = 0;
}

void Guanqia_1::show_minimap_frame() {
    engine::SceneTree& t = *tree();
    bool onoff = true;  // the HUD's switch; on until the HUD says otherwise
    if (engine::Node* ui = main_ui(t)) {
        if (auto v = ui->get_property("onoff_smallmap")) onoff = v->as_bool(true);
    }
    PlayerShuju* ps = shuju(t);
    // Needs both the HUD's switch and the unlocked minimap. Without PlayerShuju the frame stays
    // hidden.
    onoff_minimap->set_visible(onoff && ps && ps->jiesuo_smallmap());
}

void Guanqia_1::process(double /*delta_s*/) {
    // Converted from global coordinates, because the player's own position is relative to its
    // parent and not to the level.
    if (Player* p = player.get()) minimap_view_->follow(to_local(p->global_position()));
}

// ---- title and control timer ----------------------------------------------------

void Guanqia_1::_font_chuxian() {
    if (id == 0) return;
    JsonShuju* js = tree() ? json_data(*tree()) : nullptr;
    auto text = [&](int key) {
        return js ? js->dialog_group_data.get_text(key, "dialog") : std::string();
    };
    obj_screenname->text = text(screen_name);
    obj_nameenglishi->text = text(screen_name_yingwen);
    font_aniamtion->play("wenzi_chuxian");
}

void Guanqia_1::start_timer_move() {
    timer_move->start();
}

// Ends the waiting time in one of three ways: a running story gets its next step, and control and
// HUD stay as they are; a pending altar is opened; otherwise the player may act again. The last
// two also bring the HUD back.
void Guanqia_1::_on_timer_move_timeout() {
    engine::SceneTree& t = *tree();
    if (engine::Node* story = t.first_node_in_group("movie_story")) {
        story->set_property("jindu", Value(int_prop(*story, "jindu") + 1));
        return;
    }
    PlayerShuju* ps = shuju(t);
    Player* p = player.get();
    // jitan_jinru holds the screen_id of the altar to open, 0 for none. When the altar is found
    // caozuo is not set here; the player is held still and the altar's own ui_chuxian is called.
    if (ps && ps->jitan_jinru != 0) {
        engine::Node* altar = nullptr;
        for (engine::Node* n : t.get_nodes_in_group("obj_jitan"))
            if (!altar && int_prop(*n, "screen_id") == ps->jitan_jinru) altar = n;
        if (altar) {
            if (p) p->hold_still();
            altar->call("ui_chuxian");
        } else {
            engine::log_once(
                engine::LogLevel::Warning, "level:obj_jitan:" + label(),
                "level: " + label() + ": no altar (group \"obj_jitan\") with screen_id " +
                    std::to_string(ps->jitan_jinru) + "; action is given back instead");
            ps->caozuo = true;
        }
        // Cleared whether or not an altar was found, so the request is answered once.
        ps->jitan_jinru = 0;
    } else if (ps) {
        ps->caozuo = true;
    }
    hud_back(t, false);  // the minimap is not touched
}

// ---- cells ------------------------------------------------------------------------

Cell Guanqia_1::cell_of(Vec2 level_position) const {
    if (!tilemap) return engine::TileMap().world_to_map(level_position);
    // The layer's own position is taken off first; map_position adds it back, so the two functions
    // agree on a layer with an offset.
    return tilemap->world_to_map(level_position - tilemap->position);
}

Vec2 Guanqia_1::map_position(Cell c) const {
    if (!tilemap) return engine::TileMap().map_to_world(c);
    return tilemap->map_to_world(c) + tilemap->position;
}

Vec2 Guanqia_1::cell_centre(Cell c) const {
    // A map position is the cell's top corner; the centre lies 42.5 below, the same distance as
    // kPieceCentreY, so (85, 85) gives (85, 127.5).
    return map_position(c) + Vec2{0, 42.5};
}

int Guanqia_1::revealed_cells() const {
    // Counts cells on the two minimap layers, not built pieces: a floor enters the count through
    // copy_reference or create_dikuai_teshu.
    return static_cast<int>(minimap->used_cell_count() + minimap_teshu->used_cell_count());
}

void Guanqia_1::copy_reference(Cell c) {
    // The code comes from the reference layer, not from the main layer, whose cell may already
    // hold 3.
    minimap->set_cell(c, minimap_canzhao ? minimap_canzhao->get_cell(c) : kEmpty);
}

Vec2 Guanqia_1::piece_position(Cell cell, const engine::TileMap& layer, const engine::Node& target,
                               const engine::Node& piece) const {
    // The cell's corner is taken to global and then into the target's space, as layer and target
    // can have different offsets.
    Vec2 at = layer.to_global(layer.map_to_world(cell));
    if (auto* t2d = dynamic_cast<const engine::Node2D*>(&target)) at = t2d->to_local(at);
    // BuiltPiece gives the offset without a lookup by name; other nodes are asked for the
    // property, and one without it gets no offset. An offset of (0, -10) stands the piece 10
    // pixels higher.
    if (const auto* built = dynamic_cast<const BuiltPiece*>(&piece))
        at += built->offset();
    else if (auto off = piece.get_property("pianyi_position"))
        at += off->as_vec2();
    return at;
}

engine::Node2D* Guanqia_1::build_piece(Cell cell, const std::string& scene, engine::TileMap& layer,
                                       engine::Node& target, int chushi,
                                       const std::function<void(engine::Node2D&)>& setup) {
    // This overwrites the cell's code, so callers read it beforehand and write their own code
    // afterwards if 3 is not right. It comes before the scene is loaded: a cell whose scene fails
    // is marked as well.
    layer.set_cell(cell, kRevealed);
    auto piece = tree()->registry().instance(scene);  // a missing scene is logged there, once
    auto* n2d = dynamic_cast<engine::Node2D*>(piece.get());
    if (!n2d) {
        if (piece)
            engine::log_once(engine::LogLevel::Error, "level:piece_kind:" + scene,
                             "level: " + label() + ": scene \"" + scene +
                                 "\" is not a 2D node; cells built from it stay empty");
        return nullptr;
    }
    const Vec2 at = piece_position(cell, layer, target, *n2d);
    // Floor pieces take both values in one call, and place() also records that an end position was
    // given. Other kinds get them by name.
    if (auto* built = dynamic_cast<BuiltPiece*>(n2d)) {
        built->place(chushi, at);
    } else {
        n2d->set_property("chushi", Value(chushi));
        n2d->set_property("end_position", Value(at));
    }
    n2d->position = at;
    // setup has to run before add_child, because the piece's start-up reads the values set here.
    if (setup) setup(*n2d);
    target.add_child(std::move(piece));
    return n2d;
}

engine::Node2D* Guanqia_1::to_create_wujian(Cell cell, const std::string& scene,
                                            engine::TileMap& layer, engine::Node& target,
                                            int chushi) {
    return build_piece(cell, scene, layer, target, chushi, {});
}

engine::Node2D* Guanqia_1::to_create_wujian_texture(Cell cell, const std::string& scene,
                                                    engine::TileMap& layer, engine::Node& target,
                                                    int chushi, const std::string& texture) {
    return build_piece(cell, scene, layer, target, chushi, [&](engine::Node2D& n) {
        // The two go together: without texture_duqu the floor's start-up would replace the texture
        // with the art set's picture.
        n.set_property("texture", Value(texture));
        n.set_property("texture_duqu", Value(true));
    });
}

engine::Node2D* Guanqia_1::to_create_jiguan_teshu(Cell cell, const std::string& scene,
                                                  engine::TileMap& layer, engine::Node& target,
                                                  int chushi, int chaoxiang) {
    return build_piece(cell, scene, layer, target, chushi, [&](engine::Node2D& n) {
        n.set_property("chaoxiang", Value(chaoxiang));
        // Runs after chushi was set, so a stored state replaces the chushi passed in; without one
        // the caller's value stays.
        apply_hidden_door_state(n, target);
    });
}

void Guanqia_1::apply_hidden_door_state(engine::Node2D& door, const engine::Node& target) {
    // The door is built after the restore: its stored state would miss it.
    auto end = door.get_property("end_position");
    Vec2 at = end ? end->as_vec2() : door.position;
    // keyed as the door will key itself: its position in the level, whatever
    // offset its layer has
    if (auto* t2d = dynamic_cast<const engine::Node2D*>(&target)) at = to_local(t2d->to_global(at));
    const std::string key = position_text(at);
    if (const Json* state = door_key_group.find(key))
        door.set_property("chushi", prop_value(*state));
}

// Reveals one cell of the main layer with a rising piece and notes it in the list that restore
// reads. Codes such as -1, 2, 3 and 10 reach the default case and build nothing, so a second call
// on the same cell has no effect.
void Guanqia_1::create_dikuai(engine::TileMap& map, Cell cell) {
    const int code = map.get_cell(cell);
    switch (code) {
        case kNormal:
            copy_reference(cell);
            to_create_wujian(cell, ground_normal, map, *ground_sort, 1);
            // Appended without a search for duplicates: the cell now holds 3, so this case does
            // not run for it again.
            normal_ground.push_back(cell_value(cell));
            break;
        case kNormal12:
            copy_reference(cell);
            to_create_wujian_texture(cell, ground_normal, map, *ground_sort, 1, texture_g_12);
            // A list of its own, because restore must hand these floors texture_g_12 again.
            normal_g_12.push_back(cell_value(cell));
            break;
        case kFushi:
            to_create_wujian(cell, ground_move, map, *ground_sort, 1);
            // Must follow the build, which has just written 3. The list keeps the origin cell;
            // where the stone stands now is kept in fushi_dictionary.
            map.set_cell(cell, kFushiOrigin);
            fushi_array.push_back(cell_value(cell));
            break;
        case kDuchi:
            copy_reference(cell);
            to_create_wujian(cell, ground_duchi, map, *ground_sort, 1);
            dikuai_duchi.push_back(cell_value(cell));
            break;
        case kIce:
            copy_reference(cell);
            minimap_diejia->set_cell(cell, kOverlayIce);
            to_create_wujian(cell, ground_ice, map, *ground_sort, 1);
            dikuai_ice.push_back(cell_value(cell));
            break;
        default:
            if (code >= kOnewayLeft && code <= kOnewayDown) {
                copy_reference(cell);
                build_current(cell, map, code, 1);
                // The code is stored with the cell because the layer now reads 3. A current built
                // from 16 is kept as [cell, 16].
                dikuai_oneway.set(Value(cell_text(cell)),
                                  Value(engine::Array{cell_value(cell), Value(code)}));
            }
            break;
    }
}

void Guanqia_1::build_current(Cell cell, engine::TileMap& map, int code, int chushi) {
    build_piece(cell, ground_danxiang, map, *ground_sort, chushi, [&](engine::Node2D& n) {
        // Code 16 means direction 2. A node that gives no result for choose_fangxiang gets the
        // number directly, 16 - 14 = 2.
        if (!n.call("choose_fangxiang", {Value(code)}))
            n.set_property("fangxiang", Value(code - kOnewayLeft));
    });
}

void Guanqia_1::create_dikuai_teshu(engine::TileMap& map, Cell cell, int chushi) {
    // Looked up before the build, which overwrites the code. A cell that is already revealed has
    // no row, and the call ends.
    const TeshuRow* row = teshu_row(map.get_cell(cell));
    if (!row) return;
    const int layer_id = static_cast<int>(map.custom_properties().contains(Value("id"))
                                              ? map.custom_properties()[Value("id")].as_int()
                                              : 0);
    build_piece(cell, ground_redblue, map, *ground_sort, chushi, [&](engine::Node2D& n) {
        n.set_property("id", Value(layer_id));
        n.set_property("red_blue", Value(row->red_blue));
        if (!row->raised) n.set_visible(false);
    });
    // Replaces the 3 written by build_piece: 6 becomes 7, which tells later readers the kind of
    // piece as well as that it is built.
    map.set_cell(cell, row->hidden + 1);
    const int mini = row->minimap_code >= 0
                         ? row->minimap_code
                         : (minimap_canzhao_teshu ? minimap_canzhao_teshu->get_cell(cell) : kEmpty);
    minimap_teshu->set_cell(cell, mini);
    // The colour lists are filled here for both fresh and restored cells, each cell once.
    if (row->list == TeshuList::Red) append_unique_cell(dikuai_red, cell);
    if (row->list == TeshuList::Blue) append_unique_cell(dikuai_blue, cell);
}

void Guanqia_1::create_jiguan(engine::TileMap& map, Cell cell) {
    const int code = map.get_cell(cell);
    if (code != kDoorAsDrawn && code != kDoorMirrored) return;
    // Only a notice: the call below still runs, marks the cell and builds nothing when the scene
    // is missing.
    if (!tree()->registry().has_scene(door_white))
        engine::log_once(engine::LogLevel::Warning, "level:door_white",
                         "level: " + label() + ": scene \"" + std::string(door_white) +
                             "\" is not there yet; mechanism-layer doors are left out");
    to_create_jiguan_teshu(cell, door_white, map, *jiguan_sort, 0, code == kDoorAsDrawn ? 0 : 1);
}

// ---- level record -----------------------------------------------------------------

void Guanqia_1::load_from_json() {
    engine::SceneTree& t = *tree();
    // create_record makes the record on the first visit, so a null result means that this save has
    // none for the level yet.
    Json* rec = find_level_record(t, id);
    if (rec) {
        // A copy: the restore runs setters that write into the record.
        const Json snapshot = *rec;
        restore(snapshot);
    } else {
        create_record();
    }
}

// Gives the fields empty containers of their kind. Plain containers are enough, since
// read_text_field takes them as well as text. The record is stored before the four fields are
// bound to it; the member lists reach it later through save_dikuai.
void Guanqia_1::create_record() {
    engine::SceneTree& t = *tree();
    auto gs = guanqia_state(t);
    if (!gs) return;
    Json rec = Json::object();
    rec["tansuo100"] = false;
    rec["main_story"] = main_story;
    for (const char* f : kLevelRecordFields) {
        if (rec.contains(f)) continue;
        const std::string name = f;
        const bool list = name == "shiye_id" || name == "normal" || name == "normal_g_12" ||
                          name == "fushi_array" || name == "zx_dikuai_array" ||
                          name == "zs_zhoubian_array" || name == "dikuai_red" ||
                          name == "dikuai_blue" || name == "dikuai_duchi" ||
                          name == "delete_chuansong" || name == "obj_chuansongdian";
        rec[name] = list ? Json::array() : Json::object();
    }
    (*gs)[id_text(id)] = std::move(rec);
    // Written straight into the record by their objects from the first visit on.
    for (LevelField* f : {&jiguan_caita, &jiguan_skill1_group, &jiguan_redblue, &shiye_id})
        f->bind(t, id);
}

namespace {

// A text field of a record, parsed. A plain list or dictionary is taken as it is
// (a record saved before save_dikuai ever ran for it).
Value read_text_field(const Json& rec, const char* field, bool dict, const std::string& level) {
    // Every failure returns an empty value of the expected kind, so callers can use .array() or
    // .dict() without a check.
    const Value empty = dict ? Value(engine::Dict{}) : Value(engine::Array{});
    auto it = rec.find(field);
    if (it == rec.end()) return empty;
    Value v;
    if (it->is_string()) {
        auto parsed = engine::parse_text(it->get<std::string>());
        if (!parsed) {
            engine::log_once(engine::LogLevel::Error, "level:text:" + level + field,
                             "level: " + level + ": record field \"" + field +
                                 "\": " + parsed.error() + "; treated as empty");
            return empty;
        }
        v = *parsed;
    } else {
        v = json_to_value(*it);
    }
    if (dict ? !v.is_dict() : !v.is_array()) {
        engine::log_once(engine::LogLevel::Error, "level:text_kind:" + level + field,
                         "level: " + level + ": record field \"" + field + "\": expected " +
                             (dict ? "a dictionary" : "a list") + ", got " + engine::to_text(v) +
                             "; treated as empty");
        return empty;
    }
    return v;
}

// The cells of a list, each once, in order; items that are no cell are named.
std::vector<Cell> cells_of(const engine::Array& list, const char* field, const std::string& level) {
    std::vector<Cell> out;
    for (const Value& v : list) {
        Cell c;
        if (!value_to_cell(v, &c)) {
            engine::log_once(engine::LogLevel::Warning, "level:cell:" + level + field,
                             "level: " + level + ": record field \"" + field +
                                 "\": " + engine::to_text(v) + " is not a cell; skipped");
            continue;
        }
        // A cell listed twice would otherwise get two pieces on top of each other.
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

// Writes the checked cells back in the form of the member lists, so bad and repeated items are
// gone at the next save.
engine::Array as_cell_list(const std::vector<Cell>& cells) {
    engine::Array a;
    a.reserve(cells.size());
    for (const Cell& c : cells) a.push_back(cell_value(c));
    return a;
}

std::vector<Vec2> positions_of(const engine::Array& list) {
    std::vector<Vec2> out;
    for (const Value& v : list) {
        // Takes a position as a vector or as a pair such as [120, 85]; anything else is left out
        // without a message.
        if (v.is_vec2())
            out.push_back(v.as_vec2());
        else if (v.is_array() && v.array().size() == 2)
            out.push_back({v.array()[0].as_real(), v.array()[1].as_real()});
    }
    return out;
}

}  // namespace

Vec2 Guanqia_1::level_position(const engine::Node& n) const {
    auto* n2d = dynamic_cast<const engine::Node2D*>(&n);
    // A node that is not 2D gives (0, 0) here, while node_position_text gives an empty text for
    // it, which tells the two cases apart.
    return n2d ? to_local(n2d->global_position()) : Vec2{};
}

std::string Guanqia_1::node_position_text(const engine::Node& n) const {
    return dynamic_cast<const engine::Node2D*>(&n) ? position_text(level_position(n))
                                                   : std::string();
}

void Guanqia_1::append_position_once(engine::Array& list, const engine::Node& n) const {
    const Value where(level_position(n));
    if (std::find(list.begin(), list.end(), where) == list.end()) list.push_back(where);
}

// Runs in two parts: the fields are read and bound first, then floors, stones, currents, orbs,
// colour cells and objects follow. rec must not be the live record, because building pieces and
// setting properties can change that.
void Guanqia_1::restore(const Json& rec) {
    engine::SceneTree& t = *tree();
    const std::string lv = label();

    // 1. Fields into members.
    if (auto it = rec.find("tansuo100"); it != rec.end())
        tansuo100 =
            it->is_boolean() ? it->get<bool>() : (it->is_number() && it->get<double>() != 0);
    if (auto it = rec.find("main_story"); it != rec.end() && it->is_number())
        main_story = static_cast<int>(it->get<double>());
    normal_ground =
        as_cell_list(cells_of(read_text_field(rec, "normal", false, lv).array(), "normal", lv));
    normal_g_12 = as_cell_list(
        cells_of(read_text_field(rec, "normal_g_12", false, lv).array(), "normal_g_12", lv));
    fushi_array = as_cell_list(
        cells_of(read_text_field(rec, "fushi_array", false, lv).array(), "fushi_array", lv));
    fushi_dictionary = read_text_field(rec, "fushi_dictionary", true, lv).dict();
    zx_dikuai_array = read_text_field(rec, "zx_dikuai_array", false, lv).array();
    zs_zhoubian_array = read_text_field(rec, "zs_zhoubian_array", false, lv).array();
    array_item = read_text_field(rec, "array_item", true, lv).dict();
    array_monster = read_text_field(rec, "array_monster", true, lv).dict();
    const std::vector<Cell> red =
        cells_of(read_text_field(rec, "dikuai_red", false, lv).array(), "dikuai_red", lv);
    const std::vector<Cell> blue =
        cells_of(read_text_field(rec, "dikuai_blue", false, lv).array(), "dikuai_blue", lv);
    // Emptied because create_dikuai_teshu fills them again as it builds. A stored cell whose
    // special code has no row drops out.
    dikuai_red.clear();
    dikuai_blue.clear();
    dikuai_duchi = as_cell_list(
        cells_of(read_text_field(rec, "dikuai_duchi", false, lv).array(), "dikuai_duchi", lv));
    // A record may lack this field, since save_dikuai writes it only when there is some ice.
    const bool has_ice = rec.contains("dikuai_ice");
    dikuai_ice = has_ice
                     ? as_cell_list(cells_of(read_text_field(rec, "dikuai_ice", false, lv).array(),
                                             "dikuai_ice", lv))
                     : engine::Array{};
    dikuai_oneway = read_text_field(rec, "dikuai_oneway", true, lv).dict();
    obj_chuansongdian = read_text_field(rec, "obj_chuansongdian", false, lv).array();
    jiguan_shui = read_text_field(rec, "jiguan_shui", true, lv).dict();
    // Bound before anything is built or set, because objects may write these fields while they are
    // restored.
    for (LevelField* f :
         {&door_key_group, &FOE_monster, &baoxiang, &obj_npc_group, &delete_chuansong,
          &jiguan_caita, &jiguan_skill1_group, &jiguan_redblue, &shiye_id})
        f->bind(t, id);

    // 2. Build, in order. Floors.
    for (const Cell& c : cells_of(normal_ground, "normal", lv)) {
        // The lists are already filled from the record, so the floors are built directly;
        // create_dikuai would append each cell again and let it rise.
        copy_reference(c);
        to_create_wujian(c, ground_normal, *tilemap, *ground_sort, 0);
    }
    for (const Cell& c : cells_of(normal_g_12, "normal_g_12", lv)) {
        copy_reference(c);
        to_create_wujian_texture(c, ground_normal, *tilemap, *ground_sort, 0, texture_g_12);
    }
    for (const Cell& c : cells_of(dikuai_duchi, "dikuai_duchi", lv)) {
        copy_reference(c);
        to_create_wujian(c, ground_duchi, *tilemap, *ground_sort, 0);
    }
    for (const Cell& c : cells_of(dikuai_ice, "dikuai_ice", lv)) {
        copy_reference(c);
        minimap_diejia->set_cell(c, kOverlayIce);
        to_create_wujian(c, ground_ice, *tilemap, *ground_sort, 0);
    }
    for (const Cell& c : cells_of(fushi_array, "fushi_array", lv))
        tilemap->set_cell(c, kFushiOrigin);
    // Walk a copy: each new stone records itself in fushi_dictionary as it starts.
    const engine::Dict stones = fushi_dictionary;
    for (const auto& [key, where] : stones) {
        // The old key goes first: the stone enters itself again as it starts, and an old entry
        // left behind could bring a second stone on the next visit.
        fushi_dictionary.erase(key);
        if (!where.is_vec2()) {
            engine::log_once(engine::LogLevel::Warning, "level:fushi:" + lv,
                             "level: " + lv +
                                 ": record field \"fushi_dictionary\": " + engine::to_text(where) +
                                 " is not a position; that stone is left out");
            continue;
        }
        build_stone_at(where.as_vec2());
    }
    const engine::Dict currents = dikuai_oneway;
    for (const auto& [key, entry] : currents) {
        Cell c;
        const engine::Array* pair = entry.is_array() ? &entry.array() : nullptr;
        if (!pair || pair->size() != 2 || !value_to_cell((*pair)[0], &c)) {
            engine::log_once(engine::LogLevel::Warning, "level:oneway:" + lv,
                             "level: " + lv + ": record field \"dikuai_oneway\": " +
                                 engine::to_text(entry) + " is not [cell, code]; skipped");
            continue;
        }
        copy_reference(c);
        // The direction is the main layer's (the orb may have turned it since).
        int code = tilemap->get_cell(c);
        // If the layer does not hold a current's code, the stored one is used, and 14 if that is
        // no number. With 15 in the layer and 14 stored, 15 is built.
        if (code < kOnewayLeft || code > kOnewayDown)
            code = static_cast<int>((*pair)[1].as_int(kOnewayLeft));
        // The build leaves 3 in the cell, so the code has to be read before this call.
        build_current(c, *tilemap, code, 1);
    }
    // Orbs after the currents, so that their reversal turns the rebuilt ones.
    for (engine::Node* n : t.get_nodes_in_group("obj_shuilingzhu")) {
        const Value* v = jiguan_shui.find(Value(id_text(int_prop(*n, "id"))));
        if (!v) continue;
        n->set_property("chushi", Value(1));
        if (v->as_bool()) {
            n->set_property("donghua_start", Value(true));
            n->set_property("trun_off", Value(true));
        }
    }
    // Colour cells, built again from the scene's special codes; each once, and
    // standing at once like every restored piece.
    for (const Cell& c : red) create_dikuai_teshu(*tilemap_teshu, c, 0);
    // A cell found in both lists is built once, as the first call leaves an odd code that has no
    // row.
    for (const Cell& c : blue) create_dikuai_teshu(*tilemap_teshu, c, 0);

    // Objects, as each row says.
    auto by_key = [&](const char* group, const LevelField& field, auto key_of, auto apply) {
        const Json dict = field.json();  // a copy: setters may write the field
        if (!dict.is_object()) return;
        // The loop goes over the nodes in the level, so an entry without a node is ignored and a
        // node without an entry keeps its start state.
        for (engine::Node* n : t.get_nodes_in_group(group)) {
            auto it = dict.find(key_of(*n));
            if (it != dict.end()) apply(*n, *it);
        }
    };
    // Objects are recognised by screen_id, by id or by their position as text. With the last, an
    // object moved in the map no longer finds its stored state.
    auto screen_id_key = [](const engine::Node& n) { return id_text(int_prop(n, "screen_id")); };
    auto id_key = [](const engine::Node& n) { return id_text(int_prop(n, "id")); };
    auto pos_key = [this](const engine::Node& n) { return node_position_text(n); };
    auto chushi_then_kaiqi = [](engine::Node& n, const Json& v) {
        n.set_property("chushi", Value(1));
        n.set_property("kaiqi", prop_value(v));
    };
    auto set_chushi = [](engine::Node& n, const Json& v) {
        n.set_property("chushi", prop_value(v));
    };

    by_key("jiguan_caita", jiguan_caita, screen_id_key, chushi_then_kaiqi);
    by_key("baoxiang", baoxiang, pos_key, set_chushi);
    by_key("jiguan_skill1", jiguan_skill1_group, screen_id_key, chushi_then_kaiqi);
    auto at_listed = [&](const char* group, const engine::Array& list,
                         const std::function<void(engine::Node&)>& apply) {
        // Positions are compared as text, the form the nodes' own keys have, so both sides are
        // made by position_text.
        std::vector<std::string> keys;
        for (const Vec2& p : positions_of(list)) keys.push_back(position_text(p));
        for (engine::Node* n : t.get_nodes_in_group(group))
            if (std::find(keys.begin(), keys.end(), node_position_text(*n)) != keys.end())
                apply(*n);
    };
    at_listed("zx_dikuai", zx_dikuai_array,
              [](engine::Node& n) { n.set_property("chushi", Value(1)); });
    at_listed("zs_zhoubian", zs_zhoubian_array,
              [](engine::Node& n) { n.set_property("chushi", Value(1)); });
    for (engine::Node* n : t.get_nodes_in_group("monster"))
        if (const Value* v = array_monster.find(Value(node_position_text(*n))))
            n->set_property("chushi", *v);
    by_key("obj_NPC", obj_npc_group, id_key, [](engine::Node& n, const Json& v) {
        if (!v.is_object()) return;
        if (v.contains("jindu")) n.set_property("jindu", prop_value(v["jindu"]));
        if (v.contains("chushi")) n.set_property("chushi", prop_value(v["chushi"]));
    });
    {
        const Json removed = delete_chuansong.json();
        for (engine::Node* n : t.get_nodes_in_group("obj_chuansong")) {
            const int64_t sid = int_prop(*n, "screen_id");
            for (const auto& e : removed)
                if (e.is_number() && e.get<double>() == static_cast<double>(sid)) n->queue_free();
        }
    }
    at_listed("obj_chuansong", obj_chuansongdian, [&t](engine::Node& n) {
        // The points removed just above can still be in the group, as their removal is only
        // queued; they must not be switched on again.
        if (n.is_queued_for_deletion()) return;
        n.set_property("chushi", Value(1));
        n.set_property("special_chuxian", Value(false));
        engine::NodeRef<engine::Node> ref(&n);
        // Waits until the current work is done before the point starts to watch; the reference is
        // asked again then, as the node may be gone by that time.
        t.call_deferred(&n, [ref] {
            if (engine::Node* p = ref.get()) p->set_property("monitoring", Value(true));
        });
    });
    by_key("door_key", door_key_group, pos_key, set_chushi);
    by_key("FOE_body", FOE_monster, pos_key, [](engine::Node& n, const Json& v) {
        if (!v.is_array() || v.size() < 2) return;
        // An entry is [chushi, direction]: [2, 1] gives direction 1 first and then chushi 2.
        n.set_property("fangxiang", prop_value(v[1]));
        n.set_property("chushi", prop_value(v[0]));
    });
    for (engine::Node* n : t.get_nodes_in_group("item_group"))
        if (const Value* v = array_item.find(Value(node_position_text(*n))))
            n->set_property("chushi", *v);
    by_key("jiguan_redblue", jiguan_redblue, id_key, [](engine::Node& n, const Json& v) {
        n.set_property("red_blue", prop_value(v));
        n.set_property("chushi", Value(1));
    });
    restore_sight_zones();
}

void Guanqia_1::restore_sight_zones() {
    const Json ran = shiye_id.json();
    if (!ran.is_array()) return;
    // The order of the group matters, because a zone without an id is found by its number in it.
    const std::vector<engine::Node*> zones = tree()->get_nodes_in_group("Shiye_ID");
    for (const auto& e : ran) {
        if (!e.is_number()) continue;
        const int n = static_cast<int>(e.get<double>());
        // A zone that carries its own id is found by it; else by its place.
        engine::Node* zone = nullptr;
        for (engine::Node* z : zones)
            if (!zone && int_prop(*z, "id") == n) zone = z;
        // Numbers count from 1. With n = 3 and no zone of id 3, the third zone is taken, zones[2],
        // but only when its own id is 0.
        if (!zone && n >= 1 && static_cast<std::size_t>(n) <= zones.size() &&
            int_prop(*zones[n - 1], "id") == 0)
            zone = zones[n - 1];
        if (!zone) {
            engine::log_once(engine::LogLevel::Warning,
                             "level:shiye:" + label() + std::to_string(n),
                             "level: " + label() + ": record field \"shiye_id\": sight zone " +
                                 std::to_string(n) + " is not in group \"Shiye_ID\" (" +
                                 std::to_string(zones.size()) + " members); skipped");
            continue;
        }
        // With its watching off the zone does not react to the player again.
        zone->set_property("monitoring", Value(false));
    }
}

void Guanqia_1::build_stone_at(Vec2 where) {
    auto piece = tree()->registry().instance(ground_move);
    auto* n2d = dynamic_cast<engine::Node2D*>(piece.get());
    if (!n2d) return;
    // chushi 0 sets the stone in place without a rise. A position is used and not a cell, as a
    // stone can have moved from its origin, and no layer code is changed.
    n2d->set_property("chushi", Value(0));
    n2d->set_property("end_position", Value(where));
    n2d->position = where;
    ground_sort->add_child(std::move(piece));
}

void Guanqia_1::save_dikuai() {
    engine::SceneTree& t = *tree();
    if (!find_level_record(t, id)) {
        engine::log_once(engine::LogLevel::Warning, "level:save_dikuai:" + label(),
                         "level: " + label() + ": no level record to write; nothing saved");
        return;
    }
    // Lists and dictionaries go in as text, which read_text_field parses on the next visit.
    auto text = [](const engine::Array& a) { return engine::to_text(Value(a)); };
    auto dtext = [](const engine::Dict& d) { return engine::to_text(Value(d)); };
    // The values are gathered before the first write. jiguan_caita, jiguan_skill1_group,
    // jiguan_redblue and shiye_id are not among them: they are bound to the record and written
    // there by their objects.
    std::vector<std::pair<const char*, Json>> out;
    out.emplace_back("tansuo100", tansuo100);
    out.emplace_back("normal", text(normal_ground));
    out.emplace_back("dikuai_red", text(dikuai_red));
    out.emplace_back("dikuai_blue", text(dikuai_blue));
    out.emplace_back("zx_dikuai_array", text(zx_dikuai_array));
    out.emplace_back("zs_zhoubian_array", text(zs_zhoubian_array));
    out.emplace_back("array_monster", dtext(array_monster));
    out.emplace_back("fushi_array", text(fushi_array));
    out.emplace_back("fushi_dictionary", dtext(fushi_dictionary));
    out.emplace_back("normal_g_12", text(normal_g_12));
    out.emplace_back("dikuai_duchi", text(dikuai_duchi));
    out.emplace_back("obj_chuansongdian", text(obj_chuansongdian));
    out.emplace_back("array_item", dtext(array_item));
    out.emplace_back("dikuai_oneway", dtext(dikuai_oneway));
    out.emplace_back("jiguan_shui", dtext(jiguan_shui));
    if (!dikuai_ice.empty()) out.emplace_back("dikuai_ice", text(dikuai_ice));
    // Copies first: the plain fields may be the record's own containers.
    out.emplace_back("door_key_group", door_key_group.json());
    out.emplace_back("FOE", FOE_monster.json());
    out.emplace_back("baoxiang", baoxiang.json());
    out.emplace_back("obj_npc_group", obj_npc_group.json());
    out.emplace_back("delete_chuansong", delete_chuansong.json());
    for (auto& [field, value] : out) {
        Json* rec = find_level_record(t, id);  // looked up again: a new field moves the others
        (*rec)[field] = std::move(value);
    }
}

// ---- dump ---------------------------------------------------------------------------

nlohmann::ordered_json Guanqia_1::dump_state() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["total_gezi"] = total_gezi;
    j["revealed"] = revealed_cells();
    j["tansuo100"] = tansuo100;
    nlohmann::ordered_json layers = nlohmann::ordered_json::object();
    for (const engine::TileMap* m :
         {tilemap, tile_jiguan, tilemap_teshu, tilemap_caita, minimap_canzhao,
          minimap_canzhao_teshu, minimap, minimap_teshu, minimap_diejia}) {
        if (!m) continue;
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (const Cell& c : m->get_used_cells()) cells.push_back({c.x, c.y, m->get_cell(c)});
        layers[m->name()] = std::move(cells);
    }
    j["layers"] = std::move(layers);
    nlohmann::ordered_json mirrored = nlohmann::ordered_json::array();
    // The mirror flag is not part of the cell code, so it is listed on its own.
    if (minimap_diejia)
        for (const Cell& c : minimap_diejia->get_used_cells())
            if (minimap_diejia->is_cell_flipped_h(c)) mirrored.push_back({c.x, c.y});
    j["minimap_diejia_mirrored"] = std::move(mirrored);
    return j;
}

nlohmann::ordered_json dump_level_section(engine::SceneTree& tree) {
    Guanqia_1* level = Guanqia_1::running(tree);
    return level ? level->dump_state() : nlohmann::ordered_json();
}

// ---- registration ---------------------------------------------------------------------

void register_level_driver_kinds(engine::SceneTree& tree) {
    tree.registry().register_kind(Guanqia_1::kind_name,
                                  [] { return std::make_unique<Guanqia_1>(); });
    register_object_model(tree.registry());
}

void install_level_maps(engine::SceneRegistry& registry, const engine::TiledLoader& tiled) {
    // The loader keeps a copy of tiled but only a reference to the registry, to which the loader
    // itself is handed.
    registry.add_loader([tiled,
                         &registry](const std::string& path) -> std::unique_ptr<engine::Node> {
        const std::string prefix = Guanqia_1::path_prefix;
        // Null means that this loader has nothing to offer, for a foreign prefix as for a missing
        // map file.
        if (path.rfind(prefix, 0) != 0) return nullptr;
        // The ending is added only when absent: a path ending in "_3" becomes "_3.tmj", one ending
        // in "_3.tmj" stays. The length test comes first so that the subtraction cannot wrap.
        const std::string map_path =
            path.size() > 4 && path.compare(path.size() - 4, 4, ".tmj") == 0 ? path : path + ".tmj";
        if (!tiled.files().exists(engine::Files::Root::Data, map_path)) return nullptr;
        auto scene = tiled.load(registry, map_path);
        // A map root of another kind is refused at load, because running() finds the level by
        // casting the current scene to Guanqia_1.
        if (scene && !dynamic_cast<Guanqia_1*>(scene.get())) {
            engine::log_once(
                engine::LogLevel::Error, "level:root:" + map_path,
                "level: " + map_path + ": map: kind \"" + scene->kind() +
                    "\" is not \"Guanqia_1\" (set the map property \"kind\"); scene not "
                    "loaded");
            return nullptr;
        }
        return scene;
    });
}

}  // namespace game
