/*
 * Builds the boss bar from code, fills it once from the monster table and then changes it on calls
 * made by name. The constructor creates every child and registers the two callable methods,
 * ready() reads the record for `id`, and after that the health call moves the bar with a tween
 * while the energy call switches pips on and off. The health bar counts in tenths of a point, so
 * values given to it are health times 10.
 */
#include "game/menus/boss/UI_boss_state.h"

#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/state/JsonShuju.h"

namespace game {

using engine::Color;
using engine::Rect2;
using engine::Value;
namespace look = game::handbook;

namespace {

const Color kHpRed{0.86f, 0.24f, 0.22f, 1};
const Color kEnergy{0.62f, 0.42f, 1.0f, 1};

// Makes a hidden diamond 18 px wide and high, centred on `x`: with x = 354 it spans 345 to 363. It
// takes the energy colour; the caller recolours and shows the ones that serve as empty slots.
engine::Polygon2D* pip(engine::Node& parent, const char* name, double x) {
    auto* p = parent.add_new_child<engine::Polygon2D>(name);
    p->polygon = {{x, 0}, {x + 9, 9}, {x, 18}, {x - 9, 9}};
    p->color = kEnergy;
    p->set_visible(false);
    return p;
}

}  // namespace

UI_boss_state::UI_boss_state() : Control("UI_boss_state") {
    add_to_group("UI_boss_state");
    mouse_filter = engine::MouseFilter::Ignore;  // play goes on under it
    build();
    // Calls by name arrive as an untyped array. One with too few arguments is dropped here, before
    // an element that is not there could be read.
    add_method("_progress_hp_change", [this](const engine::Array& a) {
        if (a.size() >= 2) _progress_hp_change(int(a[0].as_int()), int(a[1].as_int()));
    });
    add_method("_nengliang_change", [this](const engine::Array& a) {
        if (!a.empty()) _nengliang_change(int(a[0].as_int()));
    });
}

void UI_boss_state::build() {
    // top centre of the 1280 x 720 screen, clear of the HUD's corners
    position = {400, 14};
    size = {480, 92};
    look::card_panel(this, "panel", Rect2{{0, 0}, {480, 92}}, Color{0.10f, 0.08f, 0.12f, 0.78f},
                     look::kGold);
    // the frame stays when the portrait's picture is missing
    look::card_panel(this, "tx_frame", Rect2{{8, 6}, {80, 80}}, Color{0.22f, 0.18f, 0.24f, 1},
                     look::kBrown);
    obj_tx = look::placed(add_new_child<engine::TextureRect>("obj_tx"), Rect2{{8, 6}, {80, 80}});
    obj_lv = look::text_label(this, "obj_lv", "Lv1", Rect2{{8, 64}, {80, 24}}, 18, look::kGold,
                              engine::HAlign::Center);
    obj_hp_progress = look::level_bar(this, "obj_hp_progress", Rect2{{100, 14}, {368, 22}}, kHpRed);
    obj_hp = look::text_label(this, "obj_hp", "1/1", Rect2{{100, 12}, {368, 26}}, 18, look::kCream,
                              engine::HAlign::Center);
    look::text_label(this, "atk_name", "攻击", Rect2{{100, 46}, {48, 24}}, 17, look::kCream);
    obj_atk = look::text_label(this, "obj_atk", "0", Rect2{{148, 46}, {48, 24}}, 17, look::kGold);
    look::text_label(this, "def_name", "防御", Rect2{{200, 46}, {48, 24}}, 17, look::kCream);
    obj_def = look::text_label(this, "obj_def", "0", Rect2{{248, 46}, {48, 24}}, 17, look::kGold);
    obj_nengliang = look::level_bar(this, "obj_nengliang", Rect2{{330, 52}, {138, 12}}, kEnergy);
    obj_nengliang->max_value = 30;
    obj_nengliang->value = 0;
    auto* pips = add_new_child<engine::Node2D>("nengliang");
    pips->position = {0, 68};
    const char* slots[] = {"slot_1", "slot_2", "slot_3"};
    // The slots stand at 354, 399 and 444, the same places as the lit pips below. They are added
    // first so that a lit pip covers its slot; move one set and the other must move with it.
    for (int i = 0; i < 3; ++i) {
        auto* slot = pip(*pips, slots[i], 354.0 + 45 * i);  // the empty pip under each
        slot->color = Color{0.25f, 0.2f, 0.32f, 1};
        slot->set_visible(true);
    }
    nengliang_1 = pip(*pips, "nengliang_1", 354);
    nengliang_2 = pip(*pips, "nengliang_2", 399);
    nengliang_3 = pip(*pips, "nengliang_3", 444);
}

void UI_boss_state::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
    list.add("lv", &lv);
    list.add("max_hp", &max_hp);
    list.add("hp", &hp);
    list.add("old_hp", &old_hp);
    list.add("atk", &atk);
    list.add("def", &def);
}

// Runs once on entry, so a later change of `id` does not reload the figures. An unknown id still
// gives a complete bar, as every number has a fallback.
void UI_boss_state::ready() {
    const JsonShuju* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    const bool known = js && js->monster_data.has(id);
    if (!known)
        engine::log_once(
            engine::LogLevel::Warning, "boss_bar:id:" + std::to_string(id),
            "boss bar: monster.json: no record \"" + std::to_string(id) + "\"; the bar shows 1/1");
    // For an unknown id the fallback is returned without touching js, which may be null in that
    // case.
    auto num = [&](const char* field, int64_t fallback) {
        return known ? static_cast<int>(js->monster_data.get_int(id, field, fallback))
                     : static_cast<int>(fallback);
    };
    max_hp = hp = num("hp", 1);
    // Gives the first health tween its starting point: a boss with 60 health starts at 600, equal
    // to the full bar set below.
    old_hp = hp * 10.0;
    atk = num("atk", 0);
    def = num("def", 0);
    lv = num("lv", 1);
    obj_tx->texture = known ? js->monster_data.get_text(id, "tx_icon") : "";
    obj_atk->text = std::to_string(atk);
    obj_def->text = std::to_string(def);
    obj_hp->text = std::to_string(hp) + "/" + std::to_string(max_hp);
    obj_lv->text = "Lv" + std::to_string(lv);
    obj_hp_progress->max_value = max_hp * 10.0;
    obj_hp_progress->value = hp * 10.0;
    obj_nengliang->max_value = 30;
    obj_nengliang->value = 0;
}

// Every monster's change may arrive here, so other ids are turned away first. The numbers change
// at once; only the bar takes 0.2 s to follow.
void UI_boss_state::_progress_hp_change(int fromid, int fromhp) {
    if (fromid != id) return;
    obj_hp->text = std::to_string(fromhp) + "/" + std::to_string(max_hp);
    // A tween still running from the last hit would go on writing the same bar value, so it is
    // stopped before the new one starts.
    if (hp_tween_) hp_tween_->kill();
    hp_tween_ = engine::create_tween(this);
    // from the last aim, not from where the bar stands: old_hp moves at once
    hp_tween_->tween_property(obj_hp_progress, "value", Value(fromhp * 10.0), 0.2)
        .from(Value(old_hp))
        .set_trans(engine::Trans::Back)
        .set_ease(engine::Ease::Out);
    // Example: from 60 health, a hit to 45 runs the bar from 600 to 450 and stores 450 here. A
    // second hit to 30 in the middle of that run starts at 450, wherever the bar stood.
    old_hp = fromhp * 10.0;
}

// Each pip is set on every call, so the count can fall as well as rise: 2 lights the first two and
// puts out the third, 0 clears them all.
void UI_boss_state::_nengliang_change(int frommp) {
    if (frommp < 0 || frommp > 3) return;
    nengliang_1->set_visible(frommp >= 1);
    nengliang_2->set_visible(frommp >= 2);
    nengliang_3->set_visible(frommp >= 3);
}

// Registers the bar both as a kind and as a scene, so it can be made by its name or opened by its
// path.
void register_boss_bar(engine::SceneRegistry& registry) {
    registry.register_kind(UI_boss_state::kind_name,
                           [] { return std::make_unique<UI_boss_state>(); });
    registry.register_scene(UI_boss_state::scene_path,
                            [] { return std::make_unique<UI_boss_state>(); });
}

}  // namespace game
