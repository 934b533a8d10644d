/*
 * Builds a card button that shows either a number and name or a padlock, and opens the item's
 * slideshow when pressed. set_jiesuo decides both the look and whether the button is enabled,
 * while ownership is looked up separately in the player's items at each press, so a replay needs
 * both. The shared flag caozuo_ui_tab must be on for a press to count and is switched off once a
 * slideshow has been created.
 */
#include "game/menus/archive/Btn_jiyi.h"

#include "engine/core/scene_tree.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"
#include "game/ui/archive_look.h"

namespace game {

namespace look = archive_look;

namespace {

// A padlock drawn from the palette: shackle and body.
class jiyi_padlock : public engine::Node2D {
public:
    jiyi_padlock() : Node2D("padlock") {}
    void draw(engine::Canvas& c) const override {
        const engine::Color metal{0.55f, 0.53f, 0.60f, 1};
        c.draw_circle({0, -12}, 14, metal);
        // A dark disc of radius 8 over the metal one of radius 14 leaves a ring 6 wide; the body
        // drawn next hides its lower part, which turns the ring into a shackle.
        c.draw_circle({0, -12}, 8, {0.13f, 0.11f, 0.18f, 1});
        c.draw_rect({{-20, -10}, {40, 32}}, metal);
        c.draw_circle({0, 3}, 4, {0.13f, 0.11f, 0.18f, 1});
        c.draw_rect({{-2, 3}, {4, 10}}, {0.13f, 0.11f, 0.18f, 1});
    }
};

}  // namespace

Btn_jiyi::Btn_jiyi(int number, int item)
    : Button("Btn_jiyi_" + std::to_string(number)), id(number), id_from_itemlist(item) {
    size = {200, 150};
    minimum_size = size;
    look::card_look(*this);
    number_label = look::label(this, "number", std::to_string(number), {{0, 18}, {200, 60}}, 44,
                               engine::HAlign::Center);
    number_label->style.color = look::kGold;
    name_label = look::label(this, "name", "", {{8, 90}, {184, 40}}, 22, engine::HAlign::Center);
    padlock = add_new_child<jiyi_padlock>();
    // The padlock is drawn around its own origin, so it is moved to the card's centre, (100, 75).
    padlock->position = size * 0.5;
    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& huoqu = animation->add_animation("huoqu", 0.8);
    // Factors above 1 brighten the card; the last key is plain white, so no tint remains
    // afterwards.
    huoqu.add_value_track(":modulate")
        .add_key(0.0, engine::Color{1.6f, 1.5f, 1.1f, 1})
        .add_key(0.8, engine::Color{1, 1, 1, 1});
    huoqu.add_value_track("number:scale")
        .add_key(0.0, engine::Vec2{1.4, 1.4})
        .add_key(0.5, engine::Vec2{1, 1});
    // Has to follow the creation of the labels and the padlock, since it switches their
    // visibility.
    set_jiesuo(false);
    pressed.connect(life(), [this] { _on_pressed(); });
}

// Item ids are text keys in the dictionary, so item 12 is looked up as "12". Outside a tree, or
// without a usable dictionary, the answer is false.
bool Btn_jiyi::owned() const {
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    return ps && ps->save_item_dictionary && ps->save_item_dictionary->is_object() &&
           ps->save_item_dictionary->contains(std::to_string(id_from_itemlist));
}

// Changes neither jiesuo_ nor disabled, so calling it alone reveals the card without making it
// pressable. Without the item table the name keeps its previous text.
void Btn_jiyi::show_info() {
    number_label->set_visible(true);
    name_label->set_visible(true);
    padlock->set_visible(false);
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (js) name_label->text = js->item_data.get_text(id_from_itemlist, "name");
}

void Btn_jiyi::set_jiesuo(bool v) {
    jiesuo_ = v;
    disabled = !v;
    if (v) {
        show_info();
    } else {
        number_label->set_visible(false);
        name_label->set_visible(false);
        padlock->set_visible(true);
    }
}

void Btn_jiyi::_on_pressed() {
    if (!tree() || !replay || !jiesuo_ || !owned()) return;
    engine::SceneTree& t = *tree();
    auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
    auto* js = t.singleton_as<JsonShuju>("JsonShuju");
    if (!ps || !js || !ps->caozuo_ui_tab) return;
    auto show = instance_scene(t, js->item_data.get_text(id_from_itemlist, "jiyi_movie"));
    if (!show) return;  // logged by the registry; the gate stays open
    ps->caozuo_ui_tab = false;
    // Set before add_child, so the slideshow already has the value when it joins the tree.
    show->set_property("play_in_screen", engine::Value(false));
    add_child(std::move(show));
}

void Btn_jiyi::bind_properties(engine::PropertyList& list) {
    Button::bind_properties(list);
    list.add("id", &id);
    list.add("id_from_itemlist", &id_from_itemlist);
    // Goes through set_jiesuo instead of binding the field, so that a written value also updates
    // the labels, the padlock and disabled. A value that is not a bool is refused.
    list.add(
        "jiesuo", [this] { return engine::Value(jiesuo_); },
        [this](const engine::Value& v) {
            if (!v.is_bool()) return false;
            set_jiesuo(v.as_bool());
            return true;
        });
}

}  // namespace game
