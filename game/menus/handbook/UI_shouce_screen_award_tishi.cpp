/*
 * Builds one handbook page in code, fills it from the player's saved items and the award tables,
 * and plays the arrival of a new item. The constructor lays out nodes and animations; ready() runs
 * enter(), which counts the owned items into `n`. _chuxian() starts the landing() coroutine, which
 * needs `huoqu_id` set and `n` still at the count before the new item. landing() saves the item,
 * picks at most one milestone and hands it to pay(). Each path ends in the timer, started here or
 * by the overlay pay() opened, and its timeout gives control back to the parent screen.
 */
#include "game/menus/handbook/UI_shouce_screen_award_tishi.h"

#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/anim/tween.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "game/level/Player.h"
#include "game/level/level_timer.h"
#include "game/level/main_ui.h"
#include "game/level/play_hold.h"
#include "game/menus/handbook/UI_award_tianfu.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/menus/total/page_area.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

// Five slots from x 60 in steps of 164 end at 856, inside the 900 wide panel; a wider slot or gap
// has to keep that sum below 900.
constexpr double kSlotW = 140, kSlotGap = 24;
constexpr double kSlotY = 70;
constexpr double kBarX = 60, kBarY = 318, kBarW = 780;
// Percentages for the icon positions and for hiding passed rewards. landing() tests the same 30,
// 60 and 100 as literals, so both places must change together.
constexpr int kMilestones[3] = {30, 60, 100};
// Seconds between starting a reward's unlock animation and paying it, indexed by reward - 1. None
// is shorter than the 0.5 s animation, so the fade ends before an overlay can cover it.
constexpr double kMilestoneWait[3] = {1.0, 0.5, 0.5};

// This string is the slot's node name, the stem of its label's name and the prefix of its
// animation, so changing it in one place alone would break the lookups by name.
std::string slot_name(int k) {
    return "icon_" + std::to_string(k);
}

// Possession is the presence of the key, whatever value is stored under it. A dictionary that is
// not there counts as nothing owned.
bool owned(const PlayerShuju& ps, int item) {
    return ps.save_item_dictionary && ps.save_item_dictionary->contains(std::to_string(item));
}

}  // namespace

UI_shouce_screen_award_tishi::UI_shouce_screen_award_tishi() : Control("UI_shouce_screen_senlin") {
    size = page_area::size;
    mouse_filter = engine::MouseFilter::Ignore;
    build();
    build_animations();
}

// Layout: one panel centred on the page area: the five slots in a row, the
// rate, then the bar with the three milestones standing at 30, 60 and 100.
void UI_shouce_screen_award_tishi::build() {
    auto* p = handbook::card_panel(
        this, "obj_book", {{(page_area::width_px - 900) / 2, 0}, {900, page_area::height_px}},
        handbook::kPaper);
    handbook::text_label(p, "title", "区域手册 · 森林", {{40, 16}, {500, 46}}, 32)->style.bold =
        true;
    // k counts from 1 to match the node names, while the array counts from 0. The slots start at x
    // 60, 224, 388, 552 and 716.
    for (int k = 1; k <= slot_count; ++k) {
        const double x = 60 + (k - 1) * (kSlotW + kSlotGap);
        auto* slot = handbook::placed(p->add_new_child<handbook::kapai_art>(slot_name(k)),
                                      {{x, kSlotY}, {kSlotW, kSlotW}});
        // Every slot starts in the dark look; enter() or the landing animation turns it to full
        // colour.
        slot->modulate = handbook::hex_colour(slot_look);
        slots[k - 1] = slot;
        auto* name = handbook::text_label(p, "text_" + slot_name(k), "",
                                          {{x - 6, kSlotY + kSlotW + 6}, {152, 48}}, 18,
                                          handbook::kInk, engine::HAlign::Center);
        name->autowrap = true;
        name->valign = engine::VAlign::Top;
    }
    handbook::text_label(p, "title_rate", "收集率", {{60, 268}, {110, 40}}, 26, handbook::kBrown);
    text_rate = handbook::text_label(p, "text_rate", "0", {{170, 268}, {80, 40}}, 30,
                                     handbook::kInk, engine::HAlign::Right);
    handbook::text_label(p, "text_rate_pct", "%", {{252, 268}, {40, 40}}, 26, handbook::kInk);
    progress = handbook::level_bar(p, "progress", {{kBarX, kBarY}, {kBarW, 22}},
                                   Color{0.45f, 0.75f, 0.40f, 1});
    for (int k = 0; k < 3; ++k) {
        // The milestone's point on the bar: 30 gives 60 + 780 * 0.3 = 294, 60 gives 528 and 100
        // gives 840, the bar's right end. Icon and label are centred on it by subtracting half
        // their widths.
        const double x = kBarX + kBarW * kMilestones[k] / 100.0;
        award_icons[k] = handbook::placed(
            p->add_new_child<handbook::kapai_art>("award" + std::to_string(k + 1) + "_icon"),
            {{x - 40, kBarY + 34}, {80, 80}});
        award_labels[k] = handbook::text_label(
            p, "award" + std::to_string(k + 1) + "_text", std::to_string(kMilestones[k]) + "%",
            {{x - 50, kBarY + 116}, {100, 30}}, 22, handbook::kBrown, engine::HAlign::Center);
    }
    obj_tips = handbook::text_label(p, "obj_tips", "继续探索，收集更多区域物品",
                                    {{40, kBarY + 150}, {820, 34}}, 22, handbook::kBrown,
                                    engine::HAlign::Center);
    // Hidden through alpha and not through visibility, because the "tips_tishi" animation moves
    // just the alpha.
    obj_tips->modulate.a = 0;

    // Half a second passes between the end of a landing and the hand-back, enough for the 0.4 s
    // fade of the tips text.
    timer = add_new_child<LevelTimer>("timer");
    timer->wait_time_s = 0.5;
    timer->timeout.connect(life(), [this] { _on_timer_timeout(); });
}

// Tracks find their targets by path below this node, so "obj_book" and the child names here must
// match those given in build().
void UI_shouce_screen_award_tishi::build_animations() {
    animation = add_new_child<engine::AnimationPlayer>("animation");
    const Color dark = handbook::hex_colour(slot_look);
    for (int k = 1; k <= slot_count; ++k) {
        auto& a = animation->add_animation(slot_name(k) + "_chuxian", 0.6);
        const std::string node = "obj_book/" + slot_name(k);
        a.add_value_track(node + ":modulate").add_key(0.0, dark).add_key(0.6, Color{1, 1, 1, 1});
        // The item drops in from 50 above its place (y 20), overshoots to 80 at 0.4 s and settles
        // on 70. The last key must equal the y used in build(), or the slot would stay displaced.
        a.add_value_track(node + ":position:y")
            .add_key(0.0, kSlotY - 50)
            .add_key(0.4, kSlotY + 10)
            .add_key(0.6, kSlotY);
    }
    for (int k = 1; k <= 3; ++k) {
        auto& a = animation->add_animation("award" + std::to_string(k) + "_jiesuo", 0.5);
        const std::string base = "obj_book/award" + std::to_string(k);
        // The icon ends tinted and at 0.35 alpha, so a reward just reached stays on the bar as a
        // dimmed mark; enter() hides it at the next entry.
        a.add_value_track(base + "_icon:modulate")
            .add_key(0.0, Color{1, 1, 1, 1})
            .add_key(0.5, Color{1, 0.9f, 0.5f, 0.35f});
        a.add_value_track(base + "_text:modulate:a").add_key(0.0, 1.0).add_key(0.5, 0.35);
    }
    animation->add_animation("tips_tishi", 0.4)
        .add_value_track("obj_book/obj_tips:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.4, 1.0);
}

void UI_shouce_screen_award_tishi::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("huoqu_id", &huoqu_id);
    list.add("screen_id_book", &screen_id_book);
    list.add("n", &n);
}

void UI_shouce_screen_award_tishi::ready() {
    Control::ready();
    enter();
}

// Without a tree or either data singleton it returns at once and the page keeps its dark slots and
// empty names.
void UI_shouce_screen_award_tishi::enter() {
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!ps || !js) return;
    // Reset first, so that another run of enter() counts from zero and does not add to the earlier
    // total.
    n = 0;
    for (int k = 1; k <= slot_count; ++k) {
        const int item = first_item + k - 1;
        handbook::kapai_art* slot = slots[k - 1];
        const std::string name = js->item_data.get_text(item, "name");
        // Icon and glyph are set for missing items too; the dark tint and the question marks are
        // what conceal them.
        slot->texture = js->item_data.get_text(item, "icon");
        slot->glyph = handbook::first_glyph(name);
        slot->card_id = item;
        if (auto* label = dynamic_cast<engine::Label*>(find_child("text_" + slot_name(k))))
            label->text = owned(*ps, item) ? name : "？？？";
        if (!owned(*ps, item)) continue;
        slot->modulate = Color{1, 1, 1, 1};
        ++n;
    }
    text_rate->text = std::to_string(rate(n));
    // The bar is measured in items out of 8, not in percent. Three items fill 37.5 % of it, just
    // past the icon at 30, while the integer rate in the text reads 37.
    progress->max_value = rate_over;
    progress->value = n;
    const Json& rec = js->award_progress_data.record(screen_id_book);
    for (int k = 1; k <= 3; ++k) {
        const std::string f = "award" + std::to_string(k);
        // The kind selects the table the id belongs to: 1 looks in the item table, 2 in the card
        // table. With another kind the icon gets no texture or glyph here, and pay() refuses it.
        const int from = static_cast<int>(json_int(rec, f + "_from"));
        const int id = static_cast<int>(json_int(rec, f + "_id"));
        handbook::kapai_art* icon = award_icons[k - 1];
        icon->card_id = id;
        if (from == 1) {
            icon->texture = js->item_data.get_text(id, "icon");
            icon->glyph = handbook::first_glyph(js->item_data.get_text(id, "name"));
        } else if (from == 2) {
            icon->texture = js->tianfu_list_data.get_text(id, "award_icon");
            icon->glyph = handbook::first_glyph(js->tianfu_list_data.get_text(id, "name"));
        }
        // Milestones already passed leave the bar.
        const bool passed = rate(n) >= kMilestones[k - 1];
        icon->set_visible(!passed);
        award_labels[k - 1]->set_visible(!passed);
    }
}

void UI_shouce_screen_award_tishi::_chuxian() {
    tasks.start(landing(), "region:landing");
}

// The new rate is taken as n + 1, so the item must not have been in the dictionary when enter()
// counted, or it would be counted twice.
engine::Task<void> UI_shouce_screen_award_tishi::landing() {
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    // Item 603 gives slot 3. Ids below 601 or above 605 fall outside 1 to 5 and take the branch
    // without animation.
    const int k = huoqu_id - first_item + 1;
    if (k < 1 || k > slot_count) {
        engine::log_once(
            engine::LogLevel::Warning, "region:item:" + std::to_string(huoqu_id),
            "region handbook: item " + std::to_string(huoqu_id) +
                " has no slot on the forest page; it is kept and the screen may close");
        // An id of 0 stands for no item and is not saved; any other id is kept although it has no
        // slot.
        if (ps && huoqu_id != 0) (*ps->save_item_dictionary)[std::to_string(huoqu_id)] = 1;
        timer->start();
        co_return;
    }
    // With two items owned the rate goes from 25 to 37 and crosses 30; with four it goes from 50
    // to 62 and crosses 60.
    const int old_rate = rate(n), new_rate = rate(n + 1);
    // Number and bar run side by side for one second. Nothing waits for this tween, so the slot
    // animation, 0.6 s long, ends first and the steps after it begin while the count is still
    // running.
    auto count = engine::create_tween(this);
    count->set_parallel(true);
    count
        ->tween_method([this](double v) { text_rate->text = std::to_string(std::lround(v)); },
                       old_rate, new_rate, 1.0)
        .set_trans(engine::Trans::Sine)
        .set_ease(engine::Ease::Out);
    count->tween_property(progress, "value", engine::Value(static_cast<double>(n + 1)), 1.0)
        .set_trans(engine::Trans::Sine)
        .set_ease(engine::Ease::Out);
    // The item is written to the save data after this wait, and its name replaces the question
    // marks then, so the reveal comes once the slot has landed.
    co_await animation->play_and_wait(slot_name(k) + "_chuxian");
    (*ps->save_item_dictionary)[std::to_string(huoqu_id)] = 1;
    if (!ps->jiesuo_screen) ps->jiesuo_screen = true;
    if (auto* label = dynamic_cast<engine::Label*>(find_child("text_" + slot_name(k))))
        label->text =
            tree()->singleton_as<JsonShuju>("JsonShuju")->item_data.get_text(huoqu_id, "name");

    // Highest milestone first, and just one is chosen. The two lower tests also need the old rate
    // below the mark, so 37 to 50 pays nothing. One item adds 12 or 13 points, too few to cross
    // two marks at once.
    int reward = 0;
    if (new_rate >= 100)
        reward = 3;
    else if (new_rate >= 60 && old_rate < 60)
        reward = 2;
    else if (new_rate >= 30 && old_rate < 30)
        reward = 1;
    if (reward == 0) {
        animation->play("tips_tishi");
        timer->start();
        co_return;
    }
    animation->play("award" + std::to_string(reward) + "_jiesuo");
    co_await engine::wait_seconds(kMilestoneWait[reward - 1]);
    // On true the overlay owns the start of the timer; starting it here as well would give the
    // screen back while the overlay is still open.
    if (!pay(reward)) timer->start();
}

// Reads the same record and fields that enter() used for the icons, so what is shown is what is
// paid. The kind picks card or item, and for items the type picks suit piece or currency.
bool UI_shouce_screen_award_tishi::pay(int k) {
    engine::SceneTree& t = *tree();
    auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
    auto* js = t.singleton_as<JsonShuju>("JsonShuju");
    const Json& rec = js->award_progress_data.record(screen_id_book);
    const std::string f = "award" + std::to_string(k);
    const int from = static_cast<int>(json_int(rec, f + "_from"));
    const int id = static_cast<int>(json_int(rec, f + "_id"));
    // Returns false so that a refusing branch can log and leave in one statement, with landing()
    // then starting the timer. The log key holds the reward number, so each reward has its own
    // warning.
    auto cannot = [&](const std::string& why) {
        engine::log_once(engine::LogLevel::Warning, "region:reward:" + std::to_string(k),
                         "region handbook: award_progress.json: record " +
                             std::to_string(screen_id_book) + " field \"" + f + "_id\": " + why +
                             "; nothing is paid and the screen may close");
        return false;
    };
    if (from == 2) {
        const int card = static_cast<int>(js->tianfu_list_data.get_int(id, "id"));
        // The card is entered at level 0, which counts as owned, before the popup is created; a
        // failed popup therefore cannot cost the player the card.
        handbook::set_kapai_level(*ps, card, 0);
        auto popup = instance_scene(t, UI_award_tianfu::scene_path);
        if (!popup) return false;  // the card is entered; without its popup the screen closes
        // The id is set before add_child(), so the popup already has it when it enters the tree.
        popup->set_property("id", engine::Value(card));
        add_child(std::move(popup));  // its closing starts the timer
        return true;
    }
    if (from != 1) return cannot("kind " + std::to_string(from) + " is neither item nor card");
    const int type = static_cast<int>(js->item_data.get_int(id, "type"));
    if (type == 14) {
        const int piece = static_cast<int>(js->item_data.get_int(id, "id"));
        auto award = instance_scene(t, suitone_scene);
        if (!award) {
            // What the suit award would have recorded, so the piece is not lost.
            (*ps->save_item_dictionary)[std::to_string(piece)] = 1;
            return false;
        }
        award->set_property("id", engine::Value(piece));
        add_child(std::move(award));
        return true;
    }
    if (type == 3) {
        // The cast drops the fraction: a value of 25 with a factor of 1.5 pays 37. The same whole
        // amount goes to the purse, the archive total and the displays.
        const int amount = static_cast<int>(js->item_data.get_real(id, "value") * ps->tf_killexp);
        ps->set_money_tianfu(ps->money_tianfu() + amount);
        if (auto* archive = t.singleton_as<ArchiveShuju>("ArchiveShuju"))
            archive->set_tianfu_value_total(archive->tianfu_value_total() + amount);
        // The counter and the player hint are optional: without a matching HUD or a player in the
        // level the currency is still paid. The amount is set before the animation that shows it
        // starts.
        if (auto* hud = dynamic_cast<MainUi*>(main_ui(t)); hud && hud->award_animation) {
            hud->exp_value = amount;
            hud->award_animation->play("ui_award_exp");
        }
        if (auto* player = level_player(t)) player->ui_item_tishi(lingqi_item, amount);
        play_once(t, sound_award, -5);
        animation->play("tips_tishi");
        return false;  // paid at once: the timer starts now
    }
    return cannot("item " + std::to_string(id) + " of type " + std::to_string(type) +
                  " is no reward the page pays");
}

// Reports to whatever node is the parent, by property name, so the page needs no knowledge of that
// screen's class. A parent without an animation player just receives `caozuo`.
void UI_shouce_screen_award_tishi::_on_timer_timeout() {
    engine::Node* screen = parent();
    if (!screen) return;
    screen->set_property("caozuo", engine::Value(true));
    if (auto* anim = dynamic_cast<engine::AnimationPlayer*>(screen->find_child("animation", false)))
        anim->play("tishi_chuxian");
}

}  // namespace game
