// Guanqia_1: the level driver, the root of every level scene
// (scenes/guanqia/Guanqia_<id>, read from data/scenes/guanqia/Guanqia_<id>.tmj).
// Started by: the scene change; its start-up is the level start. Writes: the level
// record `guanqia_state[id]` of the save record (creation, save_dikuai), `total_gezi`
// of MainUi, `start_zuobiao`, `fangxiang_biaoshijie`, `chuansong_once` and
// `jitan_jinru` of PlayerShuju.
//
// One behaviour for all levels: what differs lies in the map's properties (the
// configured values below), its tile layers (named as the layer members) and its
// placed objects. Every other component reaches the driver as the running scene:
// Guanqia_1::running(tree).
//
// What a caller must know:
// - Placed objects and the player are ready before the driver; the driver's ready()
//   runs the level start, whose restore sets their state from outside.
// - create_dikuai / create_dikuai_teshu / create_jiguan build a cell once: a built
//   cell holds a revealed code and answers at once.
// - The record lists below marked "text" are the driver's own and reach the record
//   only through save_dikuai(); the LevelFields are plain fields (level_record.h).
// - Layers are children of the level and live as long as it; the node members are
//   null only in a scene that lacks them (logged once at the level start).
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/audio_player.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/core/value.h"
#include "game/level/level_record.h"

namespace engine {
class TileMap;
class YSort;
class AnimationPlayer;
class Label;
class CanvasLayer;
class ScreenEnvironment;
class Sprite;
class TiledLoader;
class SceneRegistry;
}  // namespace engine

namespace game {

class App;
class LevelTimer;
class Minimap;
class Player;

class Guanqia_1 : public engine::Node2D {
public:
    static constexpr const char* kind_name = "Guanqia_1";
    static constexpr const char* path_prefix = "scenes/guanqia/Guanqia_";

    // Scenes the driver builds from (floor pieces and doors are the floors' and
    // objects' scenes, instanced by path).
    static constexpr const char* ui_tishi = "scenes/UI/UI_tishi";
    static constexpr const char* ground_normal = "scenes/Ground/Normal_ground";
    static constexpr const char* ground_move = "scenes/Ground/Ground_move";
    static constexpr const char* ground_danxiang = "scenes/Ground/Ground_oneway";
    static constexpr const char* ground_duchi = "scenes/Ground/Ground_duchi";
    static constexpr const char* ground_ice = "scenes/Ground/Ground_ice";
    static constexpr const char* ground_redblue = "scenes/Ground/Ground_Redblue";
    static constexpr const char* chushi_1 = "scenes/Ground/senlin/chushi_1";
    static constexpr const char* door_white = "scenes/Ground/senlin/Door_white";
    static constexpr const char* stone = "scenes/Ground/senlin/Stone";
    static constexpr const char* screen_item = "scenes/Ground/screen_item";
    static constexpr const char* texture_g_12 = "sprite/screens/senlin/ground/ground_senlin_8.png";

    Guanqia_1();
    ~Guanqia_1() override;
    std::string kind() const override { return kind_name; }

    // The running level (the current scene when it is a level), or null.
    static Guanqia_1* running(engine::SceneTree& tree);

    // ---- configured values (map properties, by these names)
    int id = 0;                 // level id; with 0 no title is shown
    int meishu = 1;             // art set: 1 forest, 2 tree world
    std::string diban_look;     // the theme's floor where no floor picture ships
    bool specail_guan = false;  // an other-world stage
    int main_story = 0;        // story id of the main-story scene (0 none); also set by the restore
    int first_shiye = 0;       // story id of the first-sight story (0 none)
    int save_main_juqing = 0;  // main_jindu at which the main story starts
    int start_fangxiang = -1;  // facing when none is carried over
    int screen_name = 0;       // dialog_group_data id of the title's name
    int screen_name_yingwen = 0;  // dialog_group_data id of the English name
    double timer_move_s = 1.0;    // length of the control timer

    // ---- members
    bool ui_tishi_on = false;  // a notice is on screen
    int total_gezi = 0;        // cells of the two reference layers
    bool tansuo100 = false;    // fully explored

    // Text fields: the driver's own, saved by save_dikuai. Cells are whole-number
    // vectors (cell_value), positions pixel vectors, keys position_text / cell_text /
    // id_text.
    engine::Array normal_ground;      // cells built from main code 11
    engine::Array normal_g_12;        // cells built from main code 12
    engine::Array fushi_array;        // origin cells of floating stones
    engine::Dict fushi_dictionary;    // stone key -> its pixel position (stones write it)
    engine::Array zx_dikuai_array;    // positions of revealed "zx_dikuai" members
    engine::Array zs_zhoubian_array;  // positions of revealed "zs_zhoubian" members
    engine::Dict array_item;          // pick-up position text -> chushi
    engine::Dict array_monster;       // monster position text -> chushi
    engine::Array dikuai_red;         // red colour cells built
    engine::Array dikuai_blue;        // blue colour cells built
    engine::Array dikuai_duchi;       // cells built from main code 18
    engine::Array dikuai_ice;         // cells built from main code 19
    engine::Dict dikuai_oneway;       // cell text -> [cell, main code 14..17]
    engine::Array obj_chuansongdian;  // positions of revealed teleport points
    engine::Dict jiguan_shui;         // orb id text -> trun_off

    // Plain fields: the record's own containers after a restore (changes reach the
    // record at once); before it, the driver's own, saved by save_dikuai.
    LevelField door_key_group{"door_key_group", Json::object()};  // door position text -> chushi
    LevelField FOE_monster{"FOE", Json::object()};    // statue position text -> [chushi, fangxiang]
    LevelField baoxiang{"baoxiang", Json::object()};  // chest position text -> chushi
    LevelField obj_npc_group{"obj_npc_group",
                             Json::object()};  // NPC id text -> {"jindu", "chushi"}
    LevelField delete_chuansong{"delete_chuansong", Json::array()};  // screen_id of removed points
    // Written straight into the record by their objects: bound on creation too.
    LevelField jiguan_caita{"jiguan_caita", Json::object()};  // plate screen_id text -> kaiqi
    LevelField jiguan_skill1_group{"jiguan_skill1_group",
                                   Json::object()};               // target screen_id text -> kaiqi
    LevelField jiguan_redblue{"jiguan_redblue", Json::object()};  // switch id text -> red_blue
    LevelField shiye_id{"shiye_id", Json::array()};               // sight zones whose sweep ran

    Json linshi_save_item =
        Json::object();  // item id text -> count, other-world pick-ups; never saved

    // ---- nodes (found or made at the level start)
    engine::TileMap* tilemap = nullptr;                // main layer; its grid is everyone's
    engine::TileMap* tile_jiguan = nullptr;            // mechanism layer
    engine::TileMap* tilemap_teshu = nullptr;          // special layer
    engine::TileMap* tilemap_caita = nullptr;          // plate layer
    engine::TileMap* minimap_canzhao = nullptr;        // reference layer, never shown
    engine::TileMap* minimap_canzhao_teshu = nullptr;  // special reference layer, never shown
    engine::TileMap* minimap = nullptr;                // revealed main minimap
    engine::TileMap* minimap_teshu = nullptr;          // revealed special minimap
    engine::TileMap* minimap_diejia = nullptr;         // overlay icons
    engine::Node2D* minimap_jiguan = nullptr;          // holder of the floating stones' markers
    engine::Node2D* minimap_player = nullptr;          // the player's marker
    engine::Node2D* onoff_minimap = nullptr;           // the minimap's frame, shown or hidden whole
    engine::AnimationPlayer* minimap_anim = nullptr;   // "xiaoshi" fades the minimap out
    engine::NodeRef<Player> player;                    // in jiguan_sort; null when the map has none
    engine::YSort* ground_sort = nullptr;              // floor pieces
    engine::YSort* jiguan_sort = nullptr;              // player and placed objects
    engine::AnimationPlayer* font_aniamtion = nullptr;  // "wenzi_chuxian" shows the title card
    engine::Label* obj_screenname = nullptr;            // title: name
    engine::Label* obj_nameenglishi = nullptr;          // title: English name
    engine::ScreenEnvironment* world_env = nullptr;
    engine::Sprite* ui_qianjing = nullptr;  // foreground picture
    LevelTimer* timer_move = nullptr;       // control timer, one shot
    engine::AudioPlayer* music = nullptr;   // the level's, the boss's or the other world's piece

    // ---- level start, title and control timer
    void enter_tree() override;             // finds the layers before any placed object is ready
    void ready() override;                  // the level start, steps in order (level_start)
    void process(double delta_s) override;  // the minimap marker follows the player
    void bind_properties(engine::PropertyList& list) override;

    // Shows the title card when id != 0. Callers also start timer_move.
    void _font_chuxian();
    // The piece that fits the level: the boss's where the boar stands, the other
    // world's in its stages, else the levels' own.
    void start_music();
    void start_timer_move();
    // Control-timer expiry: advances a running cutscene, else reopens the altar
    // confirmation or gives action back, and brings the HUD back.
    void _on_timer_move_timeout();

    // ---- the state's signals (connected by ready, before the level start)
    // Health 0: the level's player dies once; in the other world the reset
    // dialog opens, elsewhere the boss bar goes and the death screen opens.
    void _on_player_died();
    // Time-rewind mode on: the world tint (switched off by the death screen and
    // the cutscene that ends the mode).
    void _on_time_mode_changed(int mode);

    // ---- cells (every code of every layer is in Guanqia_1.cpp's tables)
    // Builds the floor of `cell` from the code of `map` (the main layer, or a
    // sweep's own hidden layer) and rewrites it to the revealed code.
    void create_dikuai(engine::TileMap& map, engine::Cell cell);
    // Builds the colour floor of `cell` of the special layer `map`.
    // `chushi` 1 raises a fresh piece into place; the restore builds with 0.
    void create_dikuai_teshu(engine::TileMap& map, engine::Cell cell, int chushi = 1);
    // Builds the hidden white door of `cell` of a mechanism layer `map`.
    void create_jiguan(engine::TileMap& map, engine::Cell cell);

    // Instances `scene`, sets chushi and end_position (cell's map position plus the
    // piece's pianyi_position), adds it to `target` and sets the cell of `layer` to 3.
    // A missing scene is logged once; the cell still becomes 3. Returns the piece
    // or null.
    engine::Node2D* to_create_wujian(engine::Cell cell, const std::string& scene,
                                     engine::TileMap& layer, engine::Node& target, int chushi);
    // The same, and the piece keeps `texture` (texture_duqu true).
    engine::Node2D* to_create_wujian_texture(engine::Cell cell, const std::string& scene,
                                             engine::TileMap& layer, engine::Node& target,
                                             int chushi, const std::string& texture);
    // The same, with the facing `chaoxiang` (doors).
    engine::Node2D* to_create_jiguan_teshu(engine::Cell cell, const std::string& scene,
                                           engine::TileMap& layer, engine::Node& target, int chushi,
                                           int chaoxiang);

    // ---- level record
    // Restores from the record of this level, or creates it (25 fields) on the
    // first visit.
    void load_from_json();
    // Writes the driver's lists into the existing record (memory only).
    void save_dikuai();

    // ---- helpers for everyone
    // The cell of the main layer under a pixel position of the level.
    engine::Cell cell_of(engine::Vec2 level_position) const;
    // Map position (top corner) of a cell, in level pixels.
    engine::Vec2 map_position(engine::Cell c) const;
    // Where an object on the cell stands: map position plus tile_high down.
    engine::Vec2 cell_centre(engine::Cell c) const;
    // Whether a level position lies on a cell the player may stand on.
    bool is_floor_cell(engine::Vec2 level_position) const;
    // Where an object stands in the level, and its key text: the one key by which
    // the level record names an object by its place (the restore finds it by it).
    engine::Vec2 level_position(const engine::Node& n) const;
    std::string node_position_text(const engine::Node& n) const;
    // Appends the object's level position to a position list of the record
    // (zs_zhoubian_array, zx_dikuai_array, obj_chuansongdian) unless it is there.
    void append_position_once(engine::Array& list, const engine::Node& n) const;
    // Cells of the main and special minimap layers revealed so far.
    int revealed_cells() const;
    // The "level" section of the headless state dump.
    nlohmann::ordered_json dump_state() const;

private:
    void level_start();
    void link_state();
    void find_layers();
    void complete_layers();
    void build_title_card();
    void build_timer();
    Player* find_player();
    void check_named_things();
    void place_player();
    void snap_choose_zuobiao();
    void build_first_reveal();
    bool start_story(int story, const char* field);
    void start_story_or_title();
    void reapply_colour_switches();
    void remove_used_teleport();
    void show_minimap_frame();
    std::string label() const;
    // The place a handed-in start becomes: its cell's centre, or the level's start.
    engine::Vec2 standing_place(engine::Vec2 wanted, engine::Vec2 level_start,
                                const std::string& from) const;  // "Guanqia_3", for messages

    engine::Vec2 piece_position(engine::Cell cell, const engine::TileMap& layer,
                                const engine::Node& target, const engine::Node& piece) const;
    engine::Node2D* build_piece(engine::Cell cell, const std::string& scene, engine::TileMap& layer,
                                engine::Node& target, int chushi,
                                const std::function<void(engine::Node2D&)>& setup);
    void build_current(engine::Cell cell, engine::TileMap& map, int code, int chushi);
    void build_stone_at(engine::Vec2 where);
    void apply_hidden_door_state(engine::Node2D& door, const engine::Node& target);
    void copy_reference(engine::Cell c);

    // Restore steps.
    void restore(const Json& record);
    void restore_sight_zones();
    void create_record();

    bool started_ = false;
    Minimap* minimap_view_ = nullptr;  // the CanvasLayer holding the minimap
};

// Kinds and the level maps. The map root of every level is of kind "Guanqia_1".
// Registers the kind "Guanqia_1", the grid-object kinds of the mechanism model and
// the "level" dump section.
void register_level_driver(App& app);
// The same kinds on a bare tree (tests with an in-process tree).
void register_level_driver_kinds(engine::SceneTree& tree);
// Serves scenes/guanqia/Guanqia_<id> from data/scenes/guanqia/Guanqia_<id>.tmj
// through `tiled` (install it on the tree's registry before the generic .tmj
// loader so level maps are checked as levels). `tiled` must outlive the tree.
void install_level_maps(engine::SceneRegistry& registry, const engine::TiledLoader& tiled);

// The "level" section: id, total_gezi, revealed cells, tansuo100 and each layer's
// used cells; null when the running scene is not a level.
nlohmann::ordered_json dump_level_section(engine::SceneTree& tree);

}  // namespace game
