/*
 * Shows the teleport menu: a list with one button per rakshasa tree the player knows, next to an
 * embedded world map. The constructor lays out the fixed parts; ready() then adds the map, takes
 * hold of play and fills the list from the tree table and the player's record. Closing clears
 * caozuo, fades menu and map together, and gives play back only when the fade has ended.
 */
#include "game/menus/travel/UI_chuansong.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/scroll_container.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/menus/travel/UI_Worldmap.h"
#include "game/menus/travel/btn_chuansong.h"
#include "game/menus/travel/travel_look.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/tables.h"

namespace game {

namespace {

// Compares as floating point, so an id stored as 3 or 3.0 matches 3. Entries that are not numbers
// are passed over, and a missing list knows no tree.
bool known(const PlayerShuju& ps, int64_t id) {
    if (!ps.worldmap_luochaid || !ps.worldmap_luochaid->is_array()) return false;
    for (const Json& v : *ps.worldmap_luochaid)
        if (v.is_number() && v.get<double>() == static_cast<double>(id)) return true;
    return false;
}

}  // namespace

UI_chuansong::UI_chuansong() : CanvasLayer(kind_name) {
    layer = 20;  // above the HUD, below the scene change's cover
    set_process(true);
    build();
}

void UI_chuansong::build() {
    using namespace travel_look;
    // Panel, list and map all hang under `ui`, so the closing animation needs to fade only this
    // one node.
    ui = modal_root(*this);

    panel(*ui, "list_bg", {{36, 90}, {364, 560}});
    label(*ui, "title", "区域间传送", {{36, 100}, {364, 50}}, 30, engine::HAlign::Center);
    auto* scroll = ui->add_new_child<engine::ScrollContainer>("scroll");
    scroll->position = {68, 164};
    scroll->size = {310, 400};
    scroll->mouse_filter = engine::MouseFilter::Pass;
    list = scroll->add_new_child<engine::VBoxContainer>("list");
    list->separation = 12;
    list->mouse_filter = engine::MouseFilter::Pass;
    auto* empty = label(*ui, "text_empty", "尚无可前往的罗刹树", {{36, 300}, {364, 40}}, 22,
                        engine::HAlign::Center);
    // fill_list shows this text when it ends up with no buttons.
    empty->set_visible(false);
    key_hint(*ui, "hint_queren", "确认", "传送", {70, 588});
    key_hint(*ui, "hint_cancel", "取消", "返回", {230, 588});

    animation = add_new_child<engine::AnimationPlayer>("animation");
    // Track paths start at the menu itself, so "ui:modulate:a" finds the child `ui`.
    animation->root_node = "..";
    auto& close_anim = animation->add_animation("close", 0.3);
    close_anim.add_value_track("ui:modulate:a").add_key(0.0, 1.0).add_key(0.3, 0.0);
    animation->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });
}

void UI_chuansong::ready() {
    add_to_group("UI_chuansong");
    engine::SceneTree& t = *tree();
    // The map neither closes itself nor gives control back while it is ours.
    if (auto map = t.registry().instance(UI_Worldmap::scene_path)) {
        // Must come before add_child: the map's ready() reads the flag to decide whether to show
        // its close button and take a hold of its own.
        map->set_property("on_chuansong", engine::Value(true));
        // The plain pointer is taken before the move, as `ui` owns the map afterwards. It stays
        // null without a map, and close() checks for that.
        worldmap = dynamic_cast<UI_Worldmap*>(map.get());
        auto* placed = static_cast<engine::Control*>(ui->add_child(std::move(map)));
        placed->position = {424, 130};
        // 1280 x 720 shrinks to about 845 x 475, which from x 424 ends near 1269 and clears the
        // list panel, whose right edge is at 400.
        placed->scale = {0.66, 0.66};
    }
    hold = PlayHold::take(t);
    fill_list();
}

void UI_chuansong::fill_list() {
    engine::SceneTree& t = *tree();
    auto* js = t.singleton_as<JsonShuju>("JsonShuju");
    auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
    if (!js || !ps) return;
    btn_chuansong* focus = nullptr;
    for (const auto& [key, record] : js->luocha_screen_id_data.data().items()) {
        const int64_t id = json_int(record, "id", 0);
        // A record without an id reads as 0 and is skipped, as is a tree the player does not know
        // yet.
        if (id == 0 || !known(*ps, id)) continue;
        auto node = t.registry().instance(btn_chuansong::scene_path);
        auto* b = dynamic_cast<btn_chuansong*>(node.get());
        if (!b) continue;
        // Set before add_child, so the button already has its id when it enters the tree.
        b->_id = static_cast<int>(id);
        list->add_child(std::move(node));
        // The tree the player is at gets the focus if it is listed; otherwise the first button
        // does, so that keyboard and controller have a starting point.
        if (!focus && b->_id == ps->screen_luocha_id) focus = b;
    }
    const auto shown = buttons();
    if (!focus && !shown.empty()) focus = shown.front();
    if (focus) focus->grab_focus();
    if (engine::Node* empty = ui->find_child("text_empty", false))
        empty->set_visible(shown.empty());
}

std::vector<btn_chuansong*> UI_chuansong::buttons() const {
    std::vector<btn_chuansong*> out;
    for (engine::Node* n : list->children())
        if (auto* b = dynamic_cast<btn_chuansong*>(n)) out.push_back(b);
    return out;
}

void UI_chuansong::process(double) {
    // Once closing has begun, cancel is no longer read.
    if (!tree() || !caozuo) return;
    if (tree()->input().is_action_just_pressed("ui_cancel")) close();
}

void UI_chuansong::close() {
    if (!caozuo || !tree()) return;
    // Makes close() work once only; further calls during the fade return at the top.
    caozuo = false;
    play_once(*tree(), small_map_sound, 0);
    animation->play("close");
    // The map's own fade lasts 0.3 seconds like the menu's. Its end handler does nothing while
    // on_chuansong is set.
    if (worldmap) worldmap->animation->play("xiaoshi");
}

void UI_chuansong::_on_animation_finished(const std::string& name) {
    if (name != "close" || !tree()) return;
    hold.give_back();
    // Frees the menu with everything under `ui`, the embedded map included.
    queue_free();
}

void UI_chuansong::bind_properties(engine::PropertyList& list_) {
    CanvasLayer::bind_properties(list_);
    list_.add("caozuo", &caozuo);
}

void register_UI_chuansong(engine::SceneRegistry& registry) {
    registry.register_scene(UI_chuansong::scene_path,
                            [] { return std::make_unique<UI_chuansong>(); });
}

}  // namespace game
