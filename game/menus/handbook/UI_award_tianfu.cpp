/*
 * Presents one card in a modal popup and then passes control on. ready() decides who holds play,
 * fill() writes the card's texts and picture from the table, appear() animates, counts the card
 * and opens the gate caozuo, and a press on the button runs close(). Whether hold_ was taken in
 * ready() decides the route in close(), so the two must be changed together.
 */
#include "game/menus/handbook/UI_award_tianfu.h"

#include "engine/anim/animation_player.h"
#include "engine/anim/skeleton_player.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/level/play_hold.h"
#include "game/menus/handbook/handbook_look.h"
#include "game/menus/handbook/tianfu_rules.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"

namespace game {

using engine::Color;

// Layout: a dimmed screen, the card in the middle, the close button under it.
UI_award_tianfu::UI_award_tianfu() : CanvasLayer("UI_award_tianfu") {
    layer = 20;  // over the HUD and the menus it may open above
    auto* dim = handbook::placed(add_new_child<engine::Panel>("dim"), {{0, 0}, {1280, 720}});
    dim->style.fill = Color{0.05f, 0.04f, 0.08f, 0.6f};
    dim->mouse_filter = engine::MouseFilter::Stop;  // nothing underneath takes the press

    obj_kapai =
        handbook::placed(add_new_child<engine::Control>("obj_kapai"), {{490, 110}, {300, 500}});
    obj_kapai->mouse_filter = engine::MouseFilter::Ignore;
    handbook::text_label(obj_kapai, "title", "获得新卡牌", {{0, 0}, {300, 44}}, 32, handbook::kGold,
                         engine::HAlign::Center)
        ->style.outline_px = 2;
    handbook::card_panel(obj_kapai, "face", {{40, 56}, {220, 320}}, handbook::kPaper);
    icon_art = handbook::placed(obj_kapai->add_new_child<handbook::kapai_art>("icon"),
                                {{60, 80}, {180, 180}});
    dragon = obj_kapai->add_new_child<engine::SkeletonPlayer>("dragon");
    dragon->add_animation("daiji", 2.0);
    dragon->set_visible(false);
    text_name = handbook::text_label(obj_kapai, "text_name", "", {{40, 270}, {220, 44}}, 30,
                                     handbook::kInk, engine::HAlign::Center);
    text_lv = handbook::text_label(obj_kapai, "text_lv", "", {{40, 320}, {220, 34}}, 24,
                                   handbook::kInk, engine::HAlign::Center);
    btn_close = handbook::menu_button(obj_kapai, "btn_close", "确定", {{80, 400}, {140, 58}});
    btn_close->pressed.connect(life(), [this] { _on_btn_close_pressed(); });
    flash = handbook::placed(obj_kapai->add_new_child<handbook::kapai_sparkle>("flash", 0.6),
                             {{0, 40}, {300, 340}});
    // The sparkle is hidden at its end; appear() shows it again before playing it.
    flash->finished.connect(life(), [this] { flash->set_visible(false); });

    animation = add_new_child<engine::AnimationPlayer>("animation");
    // The tracks have an empty node part, so they act on this root: the card and its children move
    // and fade, while the dimmer stays as it is.
    animation->root_node = "../obj_kapai";
    auto& chuxian = animation->add_animation("chuxian", 0.4);
    chuxian.add_value_track(":modulate:a").add_key(0.0, 0.0).add_key(0.4, 1.0);
    // The last key equals the y of obj_kapai's placement above, 110.
    chuxian.add_value_track(":position:y").add_key(0.0, 150.0).add_key(0.4, 110.0);
    auto& xiaoshi = animation->add_animation("xiaoshi", 0.3);
    xiaoshi.add_value_track(":modulate:a").add_key(0.0, 1.0).add_key(0.3, 0.0);
}

void UI_award_tianfu::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("id", &id);
    list.add("caozuo", &caozuo);
}

void UI_award_tianfu::ready() {
    CanvasLayer::ready();
    // inside a region award screen (ui_snd_tishi on) that screen holds play
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    // Left empty in the nested case, hold_ later tells close() that play is not its to return.
    if (!ps || !ps->ui_snd_tishi) hold_ = PlayHold::take(*tree(), {.action_on = true});
    fill();
    tasks.start(appear(), "UI_award_tianfu:appear");
}

void UI_award_tianfu::fill() {
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    // Without the table the card keeps its empty texts, yet still appears and can be closed.
    if (!js) return;
    const Table& cards = js->tianfu_list_data;
    const std::string name = cards.get_text(id, "name");
    text_name->text = name;
    // The animation's base place (15, 100) is the card picture's centre here.
    handbook::show_kapai_picture(cards, id, *icon_art, *dragon);
    // Every giver enters the card at level 0.
    text_lv->text = "0/" + std::to_string(cards.get_int(id, "maxlv"));
}

engine::Task<void> UI_award_tianfu::appear() {
    flash->set_visible(true);
    flash->play();
    play_once(*tree(), sound_open, -5);
    co_await animation->play_and_wait("chuxian");
    // Counted before caozuo opens the gate, so no press can close the popup uncounted.
    if (auto* archive = tree()->singleton_as<ArchiveShuju>("ArchiveShuju"))
        archive->set_kapai_count(archive->kapai_count() + 1);
    caozuo = true;
    // With the focus here, the confirm action presses the button without a pointer.
    btn_close->grab_focus();
}

void UI_award_tianfu::_on_btn_close_pressed() {
    if (!caozuo) return;
    // One press, one close(): the gate shuts before the fade starts.
    caozuo = false;
    tasks.start(close(), "UI_award_tianfu:close");
}

engine::Task<void> UI_award_tianfu::close() {
    play_once(*tree(), sound_close, 0);
    co_await animation->play_and_wait("xiaoshi");
    engine::SceneTree& t = *tree();
    // A running cutscene comes first. Otherwise a held play is returned, and a popup without a
    // hold starts a direct sibling node named timer, if there is one.
    if (handbook::raise_running_cutscene(t)) {
        hold_.hand_over();
    } else {
        engine::Node* timer = parent() ? parent()->find_child("timer", false) : nullptr;
        if (hold_.held())
            hold_.give_back();
        else if (timer)
            timer->call("start");  // lets the region handbook's award screen close
    }
    queue_free();
}

}  // namespace game
