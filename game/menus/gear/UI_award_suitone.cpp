/*
 * Plays the award of one suit piece as a timed sequence, then closes itself. ready() takes a hold
 * on play where one is needed, enter() fills the card with the pieces already owned, and the
 * coroutine landing() drops the new piece into its slot, records it and starts the timer. The
 * timer sets caozuo, which lets a press start close(); that fades the card, passes control on and
 * frees the node. enter() sets suit_ and n for landing(), so it has to run first.
 */
#include "game/menus/gear/UI_award_suitone.h"

#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/level/level_timer.h"
#include "game/level/play_hold.h"
#include "game/menus/gear/gear_look.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Color;
using engine::Vec2;

namespace {

constexpr double kSlot = 110;

// Slots count from 0 but node and animation names from 1: slot 0 plays "icon_1_chuxian". build()
// and landing() both take the name from here, so they cannot drift apart.
std::string slot_animation(int k) {
    return "icon_" + std::to_string(k + 1) + "_chuxian";
}

}  // namespace

// Gives the centre of slot k, filling row by row: even k on the left, odd on the right, with k / 2
// as a whole-number row. Slot 3 is in row 1, at x 716 and y 230 + 125 = 355.
Vec2 UI_award_suitone::sparkle_place(int k) {
    return {k % 2 == 0 ? 580.0 : 716.0, 230.0 + (k / 2) * 125.0};
}

UI_award_suitone::UI_award_suitone() : CanvasLayer("UI_award_suitone") {
    layer = 16;  // over the HUD and the region handbook's award screen
    build();
}

// Layout: the suit's picture on the left of a dark card, the six slots in two
// columns around the sparkle places, the name and rate on the right, the close
// button at the foot once the tip shows.
void UI_award_suitone::build() {
    auto* dim = handbook::placed(add_new_child<engine::Panel>("dim"), {{0, 0}, {1280, 720}});
    dim->style.fill = Color{0.05f, 0.04f, 0.08f, 0.65f};
    // The dim panel covers the whole screen and stops the mouse, so clicks beside the card do not
    // reach what lies under it.
    dim->mouse_filter = engine::MouseFilter::Stop;
    auto* root = handbook::placed(add_new_child<engine::Control>("root"), {{0, 0}, {1280, 720}});
    root->mouse_filter = engine::MouseFilter::Ignore;
    handbook::card_panel(root, "card", {{200, 100}, {880, 540}}, handbook::kPaper);
    auto* frame =
        handbook::card_panel(root, "frame_total", {{240, 160}, {260, 400}}, handbook::kCream);
    total_icon = handbook::placed(frame->add_new_child<handbook::kapai_art>("total_icon"),
                                  {{10, 70}, {240, 240}});
    for (int k = 0; k < slot_count; ++k) {
        const Vec2 c = sparkle_place(k);
        handbook::card_panel(root, "frame_" + std::to_string(k + 1),
                             {{c.x - kSlot / 2, c.y - kSlot / 2}, {kSlot, kSlot}},
                             {0.85f, 0.80f, 0.70f, 1});
        // The picture sits 6 px inside its 110 px frame, so it is 98 px wide. It stays hidden
        // until enter() finds the piece owned or landing() brings it in, while the empty frame is
        // visible from the start.
        slots[k] = handbook::placed(
            root->add_new_child<handbook::kapai_art>("icon_" + std::to_string(k + 1)),
            {{c.x - kSlot / 2 + 6, c.y - kSlot / 2 + 6}, {kSlot - 12, kSlot - 12}});
        slots[k]->set_visible(false);
    }
    sparkle = handbook::placed(root->add_new_child<handbook::kapai_sparkle>("sparkle"),
                               {{0, 0}, {160, 160}});
    sparkle->set_visible(false);
    handbook::text_label(root, "title", "获得套装部件", {{800, 150}, {260, 40}}, 24,
                         handbook::kBrown);
    text_name = handbook::text_label(root, "text_name", "", {{800, 196}, {260, 50}}, 34);
    text_name->style.bold = true;
    text_rate = handbook::text_label(root, "text_rate", gear::suit_rate_text(0),
                                     {{800, 256}, {260, 40}}, 26, handbook::kBrown);
    text_tishi = handbook::text_label(root, "text_tishi", "集齐部件，可在套装页查看套装效果",
                                      {{800, 320}, {250, 120}}, 20, handbook::kInk);
    text_tishi->autowrap = true;
    text_tishi->modulate.a = 0;
    btn_close = handbook::menu_button(root, "btn_close", "确定", {{850, 560}, {150, 56}});
    btn_close->press_scale = 0.95;
    // The button is transparent, not hidden, until "tishi_chuxian" fades it in; caozuo is what
    // keeps an early press from closing the screen.
    btn_close->modulate.a = 0;
    btn_close->pressed.connect(life(), [this] { _on_btn_close_pressed(); });

    animation = add_new_child<engine::AnimationPlayer>("animation");
    animation->add_animation("chuxian", 0.4)
        .add_value_track("root:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.4, 1.0);
    animation->add_animation("xiaoshi", 0.3)
        .add_value_track("root:modulate:a")
        .add_key(0.0, 1.0)
        .add_key(0.3, 0.0);
    // Each slot gets its own drop animation because the landing slot is known only in landing().
    // The node path must match the icon names given above.
    for (int k = 0; k < slot_count; ++k) {
        const Vec2 c = sparkle_place(k);
        auto& a = animation->add_animation(slot_animation(k), 0.6);
        const std::string node = "root/icon_" + std::to_string(k + 1);
        a.add_value_track(node + ":modulate")
            .add_key(0.0, Color{1, 1, 1, 0})
            .add_key(0.6, Color{1, 1, 1, 1});
        // The picture falls from 40 px above its place, overshoots by 8 and settles. For slot 0,
        // centred at y 230, the resting y is 230 - 55 + 6 = 181, so the keys are 141, 189 and 181.
        a.add_value_track(node + ":position:y")
            .add_key(0.0, c.y - kSlot / 2 + 6 - 40)
            .add_key(0.4, c.y - kSlot / 2 + 6 + 8)
            .add_key(0.6, c.y - kSlot / 2 + 6);
    }
    auto& tip = animation->add_animation("tishi_chuxian", 0.3);
    tip.add_value_track("root/text_tishi:modulate:a").add_key(0.0, 0.0).add_key(0.3, 1.0);
    tip.add_value_track("root/btn_close:modulate:a").add_key(0.0, 0.0).add_key(0.3, 1.0);

    timer = add_new_child<LevelTimer>("timer");
    timer->wait_time_s = 0.8;
    // Closing is allowed, and the button focused, only 0.8 s after landing() starts the timer; by
    // then the 0.3 s fade of the tip and button has had time to end.
    timer->timeout.connect(life(), [this] {
        caozuo = true;
        btn_close->grab_focus();
    });
    // Registers the close handler under its name, so it can be called by string, as close() does
    // with the parent timer's "start".
    add_method("_on_btn_close_pressed", [this](const engine::Array&) { _on_btn_close_pressed(); });
}

void UI_award_suitone::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("id", &id);
    list.add("caozuo", &caozuo);
}

void UI_award_suitone::ready() {
    CanvasLayer::ready();
    // inside a region award screen (ui_snd_tishi on) that screen holds play
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    // When no hold is taken here, hold_ stays empty, and close() uses that to tell that the screen
    // around this one holds play.
    if (!ps || !ps->ui_snd_tishi) hold_ = PlayHold::take(*tree(), play_in_full);
    enter();
    tasks.start(landing(), "UI_award_suitone:landing");
}

void UI_award_suitone::enter() {
    engine::SceneTree* t = tree();
    auto* js = t ? t->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    if (!js || !ps) return;
    // The piece's own item record names its suit in "value"; the suit record then supplies the
    // name, the picture and the list of pieces.
    suit_ = static_cast<int>(js->item_data.get_int(id, "value"));
    const Json& suit = js->suit_data.record(suit_);
    const std::string name = json_text(suit, "name");
    total_icon->texture = json_text(suit, "total_icon");
    total_icon->glyph = handbook::first_glyph(name);
    total_icon->card_id = suit_;
    n = 0;
    // A suit without an item_group gives an empty list: no slot is filled and n stays 0.
    const Json group = suit.contains("item_group") ? suit["item_group"] : Json::array();
    for (std::size_t k = 0; k < group.size() && k < slots.size(); ++k) {
        const int piece = group[k].is_number_integer() ? group[k].get<int>() : 0;
        // The place in the group decides the slot, so pieces not owned leave gaps. With a group of
        // 11, 12, 13 and only 11 and 13 owned, slots 0 and 2 are filled and n is 2.
        if (!gear::owned_item(*ps, piece)) continue;
        slots[k]->texture = js->item_data.get_text(piece, "model_path");
        slots[k]->glyph = gear::piece_glyph(js->item_data.get_text(piece, "name"));
        slots[k]->card_id = piece;
        slots[k]->modulate = handbook::hex_colour("#ffffff");
        slots[k]->set_visible(true);
        ++n;
    }
    // This is the rate before the new piece lands; landing() raises it to n + 1 afterwards, for
    // example from 2 to 3.
    text_rate->text = gear::suit_rate_text(n);
    text_name->text = name;
}

// The key is the id as text and the value is set to 1, not added to, so recording a piece twice
// changes nothing. Without PlayerShuju or its dictionary nothing is written.
void UI_award_suitone::record_piece() {
    if (auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju"); ps && ps->save_item_dictionary)
        (*ps->save_item_dictionary)[std::to_string(id)] = 1;
}

engine::Task<void> UI_award_suitone::landing() {
    co_await animation->play_and_wait("chuxian");
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    // -1 means no slot was found: missing data, no item_group array, or an id not among the
    // entries that have slots. The search runs to the end, so if the id is listed twice the later
    // slot wins.
    int k = -1;
    if (js) {
        const Json& suit = js->suit_data.record(suit_);
        if (suit.contains("item_group") && suit["item_group"].is_array()) {
            const Json& group = suit["item_group"];
            for (std::size_t i = 0; i < group.size() && i < slots.size(); ++i)
                if (group[i].is_number_integer() && group[i].get<int>() == id)
                    k = static_cast<int>(i);
        }
    }
    if (k < 0) {
        // Without a slot nothing would record the piece or let the award close.
        engine::log_once(engine::LogLevel::Warning, "gear:suit_piece:" + std::to_string(id),
                         "suit award: item.json: item " + std::to_string(id) +
                             " is not in the item_group of suit " + std::to_string(suit_) +
                             " (its field \"value\"); recorded without a slot");
        record_piece();
        text_rate->text = gear::suit_rate_text(n + 1);
        animation->play("tishi_chuxian");
        timer->start();
        co_return;
    }
    // Reaching this point means k was found through js, so both can be used without another test.
    handbook::kapai_art* slot = slots[k];
    slot->texture = js->item_data.get_text(id, "model_path");
    slot->glyph = gear::piece_glyph(js->item_data.get_text(id, "name"));
    slot->card_id = id;
    slot->set_visible(true);
    // The place is a centre, so half the size is taken off: for slot 0 the 160 px sparkle goes to
    // (500, 150).
    sparkle->position = sparkle_place(k) - sparkle->size * 0.5;
    sparkle->set_visible(true);
    sparkle->play();
    play_once(*tree(), sound_land, -5);
    co_await animation->play_and_wait(slot_animation(k));
    // The piece is recorded before the timer starts, so the record step is done by the time the
    // timeout allows closing.
    record_piece();
    text_rate->text = gear::suit_rate_text(n + 1);
    // This is not awaited: the tip fades in while the timer is already running.
    animation->play("tishi_chuxian");
    timer->start();
}

void UI_award_suitone::_on_btn_close_pressed() {
    if (!caozuo) return;
    // Clearing the flag at once keeps a second press during the fade from starting another
    // close().
    caozuo = false;
    tasks.start(close(), "UI_award_suitone:close");
}

engine::Task<void> UI_award_suitone::close() {
    play_once(*tree(), sound_close, 0);
    co_await animation->play_and_wait("xiaoshi");
    engine::SceneTree& t = *tree();
    // Control goes one of three ways: a running cutscene takes over the hold, a hold taken by this
    // screen is given back, or, with no hold, the parent's "timer" child is started if it exists.
    if (handbook::raise_running_cutscene(t)) {
        hold_.hand_over();
    } else {
        if (hold_.held()) {
            hold_.give_back();
        } else if (engine::Node* p = parent()) {
            // the region handbook page goes on when its timer runs out
            if (engine::Node* parent_timer = p->find_child("timer", false))
                parent_timer->call("start");
        }
    }
    // Freeing comes last, since the steps above still need the hold and the parent.
    queue_free();
}

}  // namespace game
