/*
 * Shows one memory book at a time beside a column of tabs. A tab press and the tab actions both
 * end in show_book, which replaces the book in book_area_ and marks the matching tab; only the
 * actions move `id`. Old books are freed with a delay, so an old and a new one can be siblings for
 * a moment.
 */
#include "game/menus/archive/UI_jiyi_booktotal.h"

#include "engine/core/scene_tree.h"
#include "game/level/play_hold.h"
#include "game/menus/archive/UI_jiyi_one.h"
#include "game/menus/archive/archive_biaoqian.h"
#include "game/menus/total/page_area.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"
#include "game/ui/archive_look.h"

namespace game {

namespace look = archive_look;

UI_jiyi_booktotal::UI_jiyi_booktotal() : Control("UI_jiyi_booktotal") {
    size = page_area::size;
    mouse_filter = engine::MouseFilter::Pass;
    look::backing(this, "backing", {{0, 0}, size}, {0.07f, 0.06f, 0.10f, 0.86f}, 16);
    const char* const captions[2] = {"卷一", "卷二"};
    for (int b = 1; b <= 2; ++b) {
        auto* tab = static_cast<archive_biaoqian*>(
            add_child(std::make_unique<archive_biaoqian>(b, captions[b - 1], tab_group)));
        // Tab 1 sits at y 24 and tab 2 at y 102.
        tab->position = {20, 24 + (b - 1) * 78.0};
        tab->from_id.connect(life(), [this](int book_id) { show_book(book_id); });
    }
    // Centres the 760 wide book in the space right of the tabs, which take 20 + 150 = 170. On a
    // page 1000 wide, x would be 205, leaving 35 on both sides of the book.
    book_area_ = look::place(look::add<engine::Control>(this, "book_area"),
                             {{(size.x + 20 + 150 - 760) / 2, (size.y - 470) / 2}, {760, 470}});
    book_area_->mouse_filter = engine::MouseFilter::Ignore;
    set_process(true);
}

void UI_jiyi_booktotal::ready() {
    if (!engine::parent_control(this))  // standing alone: centre on the screen
        position = {(1280 - size.x) / 2, (720 - size.y) / 2};
    show_book(id);
}

archive_biaoqian* UI_jiyi_booktotal::tab_button(int book_id) const {
    for (auto* n : children())
        if (auto* b = dynamic_cast<archive_biaoqian*>(n); b && b->id == book_id) return b;
    return nullptr;
}

UI_jiyi_one* UI_jiyi_booktotal::book() const {
    // A book queued for freeing is still a child, so it is skipped; otherwise the old book could
    // be returned just after a change.
    for (auto* n : book_area_->children())
        if (auto* b = dynamic_cast<UI_jiyi_one*>(n); b && !b->is_queued_for_deletion()) return b;
    return nullptr;
}

void UI_jiyi_booktotal::show_book(int book_id) {
    for (auto* n : book_area_->children()) {
        // queue_free does not remove the node at once, so it is hidden first and does not show
        // together with its successor.
        n->set_visible(false);
        n->queue_free();
    }
    // Every tab is set, not just the new one, so the mark also leaves the old tab.
    for (auto* n : children())
        if (auto* tab = dynamic_cast<archive_biaoqian*>(n)) {
            tab->now_choose = tab->id == book_id;
            tab->set_choose(tab->id == book_id);
        }
    if (!tree()) return;
    auto node = instance_scene(
        *tree(), book_id == 2 ? UI_jiyi_one::scene_path_iris : UI_jiyi_one::scene_path);
    if (node) book_area_->add_child(std::move(node));
}

void UI_jiyi_booktotal::process(double) {
    if (!tree()) return;
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    if (!ps || !ps->caozuo_ui_tab) return;
    const auto& in = tree()->input();
    const bool up = in.is_action_just_pressed("ui_tag_up");
    // If both actions arrive in one frame, up wins and `id` moves only once.
    const bool down = !up && in.is_action_just_pressed("ui_tag_down");
    if (!up && !down) return;
    // Wraps at both ends: up from 1 gives 2, down from 2 gives 1.
    id = up ? (id <= 1 ? 2 : id - 1) : (id >= 2 ? 1 : id + 1);
    show_book(id);
    play_once(*tree(), "audio/UI/fenyebiaoqian.mp3", 0);
}

void UI_jiyi_booktotal::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("id", &id);
}

}  // namespace game
