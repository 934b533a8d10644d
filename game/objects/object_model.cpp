/*
 * Carries the shared life of a grid object: start-up, reveal, and handing control to a story.
 * `chushi` drives it: the property and set_chushi pass through the display routine, while an area
 * entering at 0 leads to reveal(), which shows the object, records it and then emits `revealed`.
 * The static helpers hold no object state; they work on PlayerShuju's `story_id`, which
 * hand_over_to_story sets and advance_cutscene uses to find the running cutscene. Stone reuses the
 * model but replaces the display with a drop at start-up.
 */
#include "game/objects/object_model.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/play_hold.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

// A diamond a little inside the cell, so neighbours never overlap.
engine::Shape cell_diamond() {
    // 152 px wide and 76 px high around the object's origin, so the node's position has to be the
    // centre of its cell.
    return engine::ConvexPolygonShape{{{0, -38}, {76, 0}, {0, 38}, {-76, 0}}};
}

}  // namespace

GridObject::GridObject(std::string name) : Area2D(std::move(name)) {
    collision_layer = player_layers::bumped;
    collision_mask = player_layers::jiance_jiguan;
    shape = add_new_child<engine::CollisionShape2D>("CollisionShape2D", cell_diamond());
}

bool GridObject::class_method(std::string_view name, const engine::Array* args) {
    if (name == "_chushi_choose" || name == "_choose_chushi") {
        // With null args the answer is still true but nothing runs, so a caller can ask whether
        // the name exists without triggering the display.
        if (args) show_chushi();
        return true;
    }
    return Area2D::class_method(name, args);
}

void GridObject::set_chushi(int v) {
    chushi_ = v;
    if (is_ready()) show_chushi();  // before it is ready, its start-up shows it
}

void GridObject::ready() {
    // Only a built object is moved; one placed by the map keeps the position it was given.
    if (built) position = end_position;
    // Until this is set, entering areas are ignored. A kind that overrides ready() without calling
    // this one therefore never reveals on approach.
    reveals_on_enter_ = true;
    show_chushi();
}

void GridObject::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("type", &type);
    bind_chushi(list, *this);
    list.add("pianyi_position", &pianyi_position);
    list.add(
        "end_position", [this] { return engine::Value(end_position); },
        [this](const engine::Value& v) {
            // A value of another type is refused before anything changes, so `built` stays false
            // and ready() will not move the object to an unset position.
            if (!v.is_vec2()) return false;
            end_position = v.as_vec2();
            built = true;
            return true;
        });
    list.add("chaoxiang", &chaoxiang);
    list.add("minimap_icon", &minimap_icon);
}

void GridObject::show_chushi() {
    set_visible(chushi_ != 0);
}

void GridObject::_on_area_entered(engine::Area2D* /*other*/) {
    // Only the mechanism detector reaches the object (collision mask); once
    // revealed the trigger does nothing.
    if (chushi_ != 0) return;
    reveal();
}

void GridObject::reveal() {
    // Changing it first also closes the trigger: another area entering from here on returns early.
    chushi_ = 1;  // own assignment: the display routine is called here
    show_chushi();
    if (anim_player && anim_player->has_animation("chuxian")) anim_player->play("chuxian");
    engine::SceneTree* t = tree();
    if (!t) return;
    if (minimap_icon >= 0) {
        if (auto* ps = t->singleton_as<PlayerShuju>("PlayerShuju"))
            ps->_minimap_icon(*this, minimap_icon);
    }
    // None is ruled out in this condition, which leaves the choice below just two cases. With no
    // level running the reveal still shows and emits, but is not recorded.
    if (Guanqia_1* level = Guanqia_1::running(*t); level && reveal_record != RevealRecord::None) {
        level->append_position_once(reveal_record == RevealRecord::ZsZhoubian
                                        ? level->zs_zhoubian_array
                                        : level->zx_dikuai_array,
                                    *this);
    }
    // Last on purpose, so listeners find the object visible and its position already in the
    // level's array.
    revealed.emit();
}

bool GridObject::hand_over_to_story(engine::SceneTree& tree, int story_id, engine::Node* parent) {
    auto* js = tree.singleton_as<JsonShuju>("JsonShuju");
    Player* p = level_player(tree);
    if (!parent) parent = p;
    // Absent tables and an unknown story both give an empty path, which takes the same failure
    // route as a scene that cannot be instanced.
    const std::string path = js && js->story_id_scenes_data.has(story_id)
                                 ? js->story_id_scenes_data.get_text(story_id, "scenes")
                                 : "";
    auto scene = path.empty() ? nullptr : tree.registry().instance(path);
    if (!scene || !parent) {
        engine::log_once(engine::LogLevel::Warning,
                         "object_model:story:" + std::to_string(story_id),
                         "level: story " + std::to_string(story_id) +
                             (path.empty() ? " is not in story_id_scenes_data"
                                           : " names scene \"" + path + "\", which does not load") +
                             "; control goes back to the player");
        // nothing runs that would clear it: left pending, every later stop at a
        // step end would try this story again instead of letting its object act
        if (auto* ps = tree.singleton_as<PlayerShuju>("PlayerShuju");
            ps && ps->story_id == story_id)
            ps->story_id = 0;
        // hud_out has not run yet on this route, so there is no HUD to bring back.
        give_play_back(tree, {.hud_back = false});
        return false;
    }
    hud_out(tree, true);
    // Stored before the scene is added, so whatever the scene runs on entering the tree already
    // reads its own id, and advance_cutscene can match it.
    if (auto* ps = tree.singleton_as<PlayerShuju>("PlayerShuju")) ps->story_id = story_id;
    parent->add_child(std::move(scene));
    return true;
}

void GridObject::advance_cutscene(engine::SceneTree& tree) {
    auto* ps = tree.singleton_as<PlayerShuju>("PlayerShuju");
    if (!ps || ps->story_id == 0) return;
    // Copied, so a member whose setter changes PlayerShuju's `story_id` during the group call does
    // not alter which members match.
    const int sid = ps->story_id;
    tree.call_group("movie_story", [sid](engine::Node& n) {
        auto s = n.get_property("story_id");
        if (!s || s->as_int() != sid) return;
        auto j = n.get_property("jindu");
        // A member without a readable `jindu` counts as 0 and is given 1; one at 3 goes to 4.
        n.set_property("jindu", engine::Value((j ? j->as_int() : 0) + 1));
    });
}

void GridObject::play_sound(engine::SceneTree& tree, const std::string& stream, double volume_db) {
    play_once(tree, stream, volume_db);
}

// ---- Stone

Stone::Stone() : GridObject("Stone") {
    type = kind_code::stone;
    chushi_ = 0;
}

void Stone::ready() {
    GridObject::ready();
    set_visible(true);  // a stone shows at once; chushi only picks the drop
    // Tested only here: a `chushi` that becomes 1 later starts no drop.
    if (chushi_ == 1) {
        // With end_position (300, 200) and the default weiyi (0, -120) the stone starts at (300,
        // 80) and falls to (300, 200).
        position = end_position + weiyi;
        engine::SceneTree* t = tree();
        // The generator belongs to the tree; without one the middle of the range, 0.3 s, is used.
        const double s = t ? t->looks_rng().range_real(0.1, 0.5) : 0.3;
        drop_ = engine::create_tween(this);
        drop_->tween_property("position", engine::Value(end_position), s)
            .set_trans(engine::Trans::Linear)
            .set_ease(engine::Ease::In);
    } else if (built) {
        position = end_position;
    }
}

void Stone::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("weiyi", &weiyi);
}

void Stone::draw(engine::Canvas& canvas) const {
    engine::art::draw_tile(canvas, engine::art::Tile::Stone, {0, 0});
}

void register_object_model(engine::SceneRegistry& registry) {
    registry.register_kind(Stone::kind_name, [] { return std::make_unique<Stone>(); });
    registry.register_scene(Guanqia_1::stone, [] { return std::make_unique<Stone>(); });
}

}  // namespace game
