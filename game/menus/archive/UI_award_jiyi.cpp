/*
 * Runs the award card as a chain of animations. appear() fades the card in and has the book reveal
 * the new memory; the book answers through _on_book_counted, which brings in the name and the
 * close button; leave() fades out, gives play back and frees the card. caozuo is on only between
 * the end of "chuxian_info" and the close press. first_huoqu and jiyi_sctn_id must be set before
 * the card enters the tree, because ready() picks the book by them.
 */
#include "game/menus/archive/UI_award_jiyi.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/panel.h"
#include "game/level/play_hold.h"
#include "game/menus/archive/UI_jiyi_one.h"
#include "game/state/JsonShuju.h"
#include "game/state/scene_links.h"
#include "game/ui/archive_look.h"

namespace game {

namespace look = archive_look;

UI_award_jiyi::UI_award_jiyi() : CanvasLayer("UI_award_jiyi") {
    layer = 20;  // above the HUD
    root = look::place(look::add<engine::ColorRect>(this, "root", engine::Color{0, 0, 0, 0.5f}),
                       {{0, 0}, {1280, 720}});
    root->mouse_filter = engine::MouseFilter::Stop;
    panel = look::place(look::add<engine::Control>(root, "panel"), {{260, 60}, {760, 470}});
    panel->mouse_filter = engine::MouseFilter::Ignore;
    info_label = look::label(root, "info", "", {{260, 548}, {760, 50}}, 28, engine::HAlign::Center);
    btn_close = look::text_button(root, "btn_close", "关闭", {{565, 610}, {150, 56}});
    btn_close->pressed.connect(life(), [this] { _on_btn_close_pressed(); });

    animation = add_new_child<engine::AnimationPlayer>("animation");
    // Track paths start at root: ":modulate:a" is root's own alpha and "info:visible" belongs to
    // its child named "info". Renaming the label or the button therefore breaks the tracks.
    animation->root_node = "../root";
    auto& chuxian = animation->add_animation("chuxian", 0.4);
    chuxian.add_value_track(":modulate:a").add_key(0.0, 0.0).add_key(0.4, 1.0);
    auto& info = animation->add_animation("chuxian_info", 0.4);
    // The nodes start hidden, so they are switched on at time 0 while their alpha is also 0; they
    // fade in without a flash.
    info.add_value_track("info:visible", engine::Animation::Interpolation::Discrete)
        .add_key(0.0, true);
    info.add_value_track("btn_close:visible", engine::Animation::Interpolation::Discrete)
        .add_key(0.0, true);
    info.add_value_track("info:modulate:a").add_key(0.0, 0.0).add_key(0.4, 1.0);
    info.add_value_track("btn_close:modulate:a").add_key(0.0, 0.0).add_key(0.4, 1.0);
    auto& xiaoshi = animation->add_animation("xiaoshi", 0.4);
    xiaoshi.add_value_track(":modulate:a").add_key(0.0, 1.0).add_key(0.4, 0.0);
    info_label->set_visible(false);
    btn_close->set_visible(false);
}

UI_jiyi_one* UI_award_jiyi::book() const {
    for (auto* n : panel->children())
        if (auto* b = dynamic_cast<UI_jiyi_one*>(n)) return b;
    return nullptr;
}

void UI_award_jiyi::ready() {
    if (!tree()) return;
    hold_ = PlayHold::take(*tree(), play_in_full);
    auto node = instance_scene(
        *tree(), jiyi_sctn_id == 2 ? UI_jiyi_one::scene_path_iris : UI_jiyi_one::scene_path);
    if (auto* b = dynamic_cast<UI_jiyi_one*>(node.get())) {
        // Must come before add_child: the book's ready() uses it to keep the new memory out of the
        // first count. If the scene gives no book, the panel stays empty and appear() deals with
        // that.
        b->first_huoqu = first_huoqu;
        panel->add_child(std::move(node));
    }
    if (auto* js = tree()->singleton_as<JsonShuju>("JsonShuju"))
        info_label->text = js->item_data.get_text(first_huoqu, "name");
    tasks_.start(appear(), "memory card appear");
}

engine::Task<void> UI_award_jiyi::appear() {
    // The reveal waits for the fade to end, so it is not played on a half transparent card.
    co_await animation->play_and_wait("chuxian");
    for (auto* n : panel->children())
        if (auto* b = dynamic_cast<UI_jiyi_one*>(n)) b->_huoqu();
    // No book (its scene is missing): nothing will count, so show the info now.
    if (!book()) _on_book_counted();
}

void UI_award_jiyi::_on_book_counted() {
    tasks_.start(show_info(), "memory card info");
}

engine::Task<void> UI_award_jiyi::show_info() {
    co_await animation->play_and_wait("chuxian_info");
    caozuo = true;
    btn_close->grab_focus();  // keyboard and controller confirm the close
}

void UI_award_jiyi::_on_btn_close_pressed() {
    if (!caozuo || !tree()) return;
    // Cleared at the first press, so another press during the 0.4 s fade cannot start leave()
    // again.
    caozuo = false;
    tasks_.start(leave(), "memory card leave");
}

engine::Task<void> UI_award_jiyi::leave() {
    play_once(*tree(), "audio/UI/small_map.mp3", 0);
    co_await animation->play_and_wait("xiaoshi");
    // Play comes back only after the fade, and before the card is queued for freeing.
    hold_.give_back();
    queue_free();
}

void UI_award_jiyi::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("first_huoqu", &first_huoqu);
    list.add("jiyi_sctn_id", &jiyi_sctn_id);
    list.add("caozuo", &caozuo);
}

}  // namespace game
