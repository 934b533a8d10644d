/*
 * Drives both elf actors until they are freed, with the timed parts running as coroutines. ready()
 * listens for the end of a strike, while set_jindu() receives both the cutscene's cue and the
 * close of the final dialogue; jindu_, hit_ and spoken_ decide what a call means. An appearance
 * ends in move_finished(), which lets the waiting cutscene go on, and the beaten sequence leads to
 * finish(), which returns play.
 */
#include "game/story/scenes/npc_jingling.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/physics/area.h"
#include "engine/physics/collision_object.h"
#include "engine/render/ysort.h"
#include "engine/scene/camera.h"
#include "engine/tilemap/tile_map.h"
#include "game/level/Ground/Ground_caita_time.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/play_hold.h"
#include "game/objects/npc/npc_common.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"
#include "game/story/movie_story.h"

namespace game {

using engine::Value;
using engine::Vec2;

namespace {

constexpr int kRevealedFloor = 3;  // revealed walkable floor of the main layer
constexpr const char* kBuffGroup = "buff_mvalueup";
constexpr const char* kMonsterGroup = "monster";
constexpr const char* kItemScene = "scenes/Ground/screen_item";
constexpr int kWhiteKey = 1;
constexpr int kDialogLayer = 102;

// A missing or non-numeric property never matches, so group members without the field are passed
// over.
bool has_id(engine::Node& n, const char* field, int id) {
    auto v = n.get_property(field);
    return v && v->is_number() && v->as_int() == id;
}

void set_shape(engine::Node& field, bool on) {
    for (engine::Node* c : field.children())
        if (auto* s = dynamic_cast<engine::CollisionShape2D*>(c)) s->set_disabled(!on);
}

}  // namespace

// Without a running level or its plate layer only the timed pieces are handled. The plate layer is
// just read here, so laying the same id again finds the same cells.
void dikuai_teshu(engine::SceneTree& tree, int id) {
    tree.call_group(Ground_caita_time::group, [id](engine::Node& n) {
        if (!has_id(n, "id", id)) return;
        n.set_property("chushi", Value(1));
        n.call("choose_state");
    });
    Guanqia_1* lv = Guanqia_1::running(tree);
    if (!lv || !lv->tilemap_caita) return;
    for (const engine::Cell& c : lv->tilemap_caita->get_used_cells_by_id(id)) {
        if (lv->minimap && lv->minimap_canzhao)
            lv->minimap->set_cell(c, lv->minimap_canzhao->get_cell(c));
        if (lv->tilemap) lv->tilemap->set_cell(c, kRevealedFloor);
    }
}

// The base gets a copy of name because name_ is initialised later and takes the string by move.
npc_jingling::npc_jingling(std::string name, int main_jindu, int plate, int field, Vec2 drop_at,
                           bool second)
    : story_actor(name, main_jindu, Past::AtOrAbove),
      plate(plate),
      field(field),
      drop_at(drop_at),
      second(second),
      name_(std::move(name)) {
    type = kind_code::jingling;
    for (const char* a : {"jingxi", "jingtan", "kaixin", "diaoxue", "shengqi"})
        animation->add_animation(a, 0.6);
    dragon->add_animation("shifa", 1.0);
    dragon->add_animation("daiji", 1.2);
    add_method("set_jindu", [this](const engine::Array& a) {
        if (!a.empty()) set_jindu(static_cast<int>(a[0].as_int()));
    });
}

// The group is joined first so that the cutscene can find the elf by it. For a past story the base
// has already arranged the removal, so no strike handler is connected.
void npc_jingling::ready() {
    add_to_group(name_);
    story_actor::ready();
    if (story_past()) return;
    animation->animation_finished.connect(life(), [this](const std::string& n) {
        if (n != "diaoxue" || hit_) return;
        if (jindu_ == 0) {
            // Struck before its cutscene showed it: it shrugs it off and the
            // bow skill gives the player back.
            if (Player* p = tree() ? level_player(*tree()) : nullptr) p->let_go();
            return;
        }
        // Set before the task starts, so another "diaoxue" ending cannot start a second beaten run
        // and a late jindu of 1 cannot start the appearance.
        hit_ = true;
        tasks.start(beaten(), name_ + ".beaten");
    });
}

void npc_jingling::apply_lasting_effects() {
    engine::SceneTree& t = *tree();
    dikuai_teshu(t, plate);
    if (!second) return;
    for (engine::Node* m : t.get_nodes_in_group(kMonsterGroup))
        if (has_id(*m, "specail_group", 1)) m->queue_free();
}

// While the dialogue is open any value, even 0, ends the actor. Otherwise only the step from 0 to
// 1 starts an appearance: a second 1 finds jindu_ already at 1 and is merely stored.
void npc_jingling::set_jindu(int v) {
    if (spoken_) {  // the beaten elf's dialogue has closed
        jindu_ = v;
        finish();
        return;
    }
    const bool start = v == 1 && jindu_ == 0 && !hit_;
    jindu_ = v;
    if (start) tasks.start(second ? appear_second() : appear_first(), name_ + ".appear");
}

engine::Task<void> npc_jingling::appear_first() {
    co_await animation->play_and_wait("jingxi");
    engine::SceneTree& t = *tree();
    Guanqia_1* lv = Guanqia_1::running(t);
    const Vec2 from = global_position();
    const Vec2 to = lv ? lv->to_global(move_to) : move_to;
    // The tween step holds a NodeRef, so a step after the elf is gone does nothing. At s = 0.5 the
    // elf stands halfway between from and to.
    engine::NodeRef<npc_jingling> self(this);
    auto tw = engine::create_tween(this);
    tw->tween_method(
          [self, from, to](double s) {
              npc_jingling* e = self.get();
              if (!e || !e->tree()) return;
              e->set_global_position(from + (to - from) * s);
              if (Player* p = level_player(*e->tree()); p && p->camera)
                  p->camera->set_global_position(e->global_position());  // the camera follows
          },
          0.0, 1.0, 2.0)
        .set_trans(engine::Trans::Linear);
    co_await engine::wait_tween(tw);
    dragon->scale.x = -dragon->scale.x;
    co_await engine::wait_seconds(0.5);
    dragon->play("shifa");
    switch_fields_on();
    // Other animations ending on the puppet are ignored. switch_fields_on() does not suspend, so
    // this wait begins in the same step as the play.
    while (co_await dragon->animation_completed != "shifa") {
    }
    animation->play("kaixin");
    dragon->play("daiji", true);
    while (co_await animation->animation_finished != "kaixin") {
    }
    co_await engine::wait_seconds(timer_s);
    if (Player* p = level_player(*tree()); p && p->camera)
        p->camera->set_global_position(p->global_position());
    move_finished(false);
}

engine::Task<void> npc_jingling::appear_second() {
    co_await animation->play_and_wait("jingtan");
    dragon->play("shifa");
    // Runs beside the cast: the monsters get chushi 1 halfway through the 1.0 s shifa. self is a
    // parameter because a coroutine keeps its parameters, while captures would die with the
    // temporary lambda.
    tasks.start(
        [](engine::NodeRef<npc_jingling> self) -> engine::Task<void> {
            co_await engine::wait_seconds(0.5);
            npc_jingling* e = self.get();
            if (!e || !e->tree()) co_return;
            for (engine::Node* m : e->tree()->get_nodes_in_group(kMonsterGroup))
                if (has_id(*m, "specail_group", 1)) m->set_property("chushi", Value(1));
        }(engine::NodeRef<npc_jingling>(this)),
        name_ + ".monsters");
    while (co_await dragon->animation_completed != "shifa") {
    }
    jindu_ = 2;  // its own move: no stage runs
    animation->play("kaixin");
    dragon->play("daiji", true);
    while (co_await animation->animation_finished != "kaixin") {
    }
    co_await engine::wait_seconds(0.5);
    dragon->play("shifa");
    switch_fields_on();
    while (co_await dragon->animation_completed != "shifa") {
    }
    if (Player* p = level_player(*tree()); p && p->camera)
        p->camera->set_global_position(p->global_position());
    dragon->play("daiji", true);
    move_finished(false);
}

// The fields are reset before the dialogue opens. spoken_ must hold while the box is open, since
// it turns the closing jindu write into finish().
engine::Task<void> npc_jingling::beaten() {
    co_await animation->play_and_wait("shengqi");
    engine::SceneTree& t = *tree();
    reset_fields();
    drop_key();
    dikuai_teshu(t, plate);
    spoken_ = open_dialog_box(t, *this, dialog_a, [](engine::Node& box) {
                  box.set_property("layer", Value(kDialogLayer));
              }) != nullptr;
    hud_out(t, true);
    if (!spoken_) finish();  // no box would ever close: play comes back now
}

// Shapes go on at once, monitoring one idle frame later; the NodeRef covers a field freed in
// between.
void npc_jingling::switch_fields_on() {
    for (engine::Node* f : tree()->get_nodes_in_group(kBuffGroup)) {
        if (!has_id(*f, "id", field)) continue;
        set_shape(*f, true);
        tasks.start(
            [](engine::NodeRef<engine::Node> n) -> engine::Task<void> {
                co_await engine::next_idle_frame();  // as the platform wants it
                if (engine::Node* q = n.get()) q->set_property("monitoring", Value(true));
            }(engine::NodeRef<engine::Node>(f)),
            name_ + ".field");
    }
}

// Every monster in the field gets allbuff 0 now, whether or not the platform
// reports it anew for the shape's off and on.
void npc_jingling::reset_fields() {
    for (engine::Node* f : tree()->get_nodes_in_group(kBuffGroup)) {
        if (!has_id(*f, "id", field)) continue;
        // buff_value changes while the shape is off, so an overlap reported after it comes back on
        // already meets 0.
        set_shape(*f, false);
        f->set_property("buff_value", Value(0.0));
        set_shape(*f, true);
        if (auto* area = dynamic_cast<engine::Area2D*>(f)) {
            for (engine::Area2D* m : area->get_overlapping_areas())
                if (m->get_property("allbuff")) m->set_property("allbuff", Value(0.0));
            for (engine::Node2D* m : area->get_overlapping_bodies())
                if (m->get_property("allbuff")) m->set_property("allbuff", Value(0.0));
        }
    }
}

// If the item, the level or its jiguan_sort is missing, no key drops and the beaten sequence
// carries on. Properties are set before add_child so that they are in place when the item enters
// the tree.
void npc_jingling::drop_key() {
    engine::SceneTree& t = *tree();
    Guanqia_1* lv = Guanqia_1::running(t);
    auto item = instance_scene(t, kItemScene);
    if (!item || !lv || !lv->jiguan_sort) return;  // the registry names a missing scene
    item->set_property("id", Value(kWhiteKey));
    item->set_property("diaoluo", Value(true));
    if (auto* n2d = dynamic_cast<engine::Node2D*>(item.get())) n2d->position = drop_at;
    lv->jiguan_sort->add_child(std::move(item));
}

// spoken_ is cleared first because queue_free() is deferred: a further jindu write before removal
// is then only stored.
void npc_jingling::finish() {
    spoken_ = false;
    engine::SceneTree& t = *tree();
    give_play_back(t, {});
    queue_free();
}

void npc_jingling::bind_properties(engine::PropertyList& list) {
    story_actor::bind_properties(list);
    // Property writes go through set_jindu(), so the cutscene's set_property starts the
    // appearance.
    bind_jindu(
        list, [this] { return jindu_; }, [this](int v) { set_jindu(v); });
    list.add("dialog_a", &dialog_a);
    list.add("shoushang", &shoushang);
    list.add(
        "main_jindu", [this] { return Value(main_jindu); }, [](const Value&) { return false; });
}

}  // namespace game
