/*
 * Lays out tab buttons beside a scrolling two-column grid and refills that grid on every tab
 * choice and after every claim. Rows are worked out from the achievement table and the claim
 * records, then each becomes an entry that points back to this page. A finished claim comes back
 * through _after_claim, which rebuilds the tab while a short-lived mark lets the chain's next
 * entry light a badge. Old entries stay in the grid, hidden, until the frame ends, so code that
 * walks it must skip them.
 */
#include "game/menus/archive/UI_archive.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/gui.h"
#include "game/menus/archive/UI_archive_one.h"
#include "game/menus/archive/archive_biaoqian.h"
#include "game/menus/total/page_area.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/scene_links.h"
#include "game/ui/archive_look.h"

namespace game {

namespace look = archive_look;

namespace {

// Which deeds each tab gathers, as the shipped table lays them out.
const char* const kTabCaption[UI_archive::tabs] = {"战斗", "收集", "探索", "任务", "手册", "交易"};

// Tabs repeat every 78 pixels (64 + 14): the first starts at y 24, the sixth at 414. The scroll
// area begins 16 pixels right of them, at x 186.
constexpr double kTabWidth = 150, kTabHeight = 64, kTabGap = 14;

}  // namespace

UI_archive::UI_archive() : Control("UI_archive") {
    size = page_area::size;
    mouse_filter = engine::MouseFilter::Pass;
    look::backing(this, "backing", {{0, 0}, size}, {0.07f, 0.06f, 0.10f, 0.86f}, 16);
    for (int t = 1; t <= tabs; ++t) {
        // Tab ids count from 1 and captions from 0.
        auto* b = add_child(std::make_unique<archive_biaoqian>(t, kTabCaption[t - 1]));
        auto* tab = static_cast<archive_biaoqian*>(b);
        tab->position = {20, 24 + (t - 1) * (kTabHeight + kTabGap)};
        tab->from_id.connect(life(), [this](int id) { _on_Button_from_id(id); });
    }
    scroll = look::place(look::add<engine::ScrollContainer>(this, "scroll"),
                         {{20 + kTabWidth + 16, 24}, {size.x - kTabWidth - 48, size.y - 48}});
    grid = look::add<engine::GridContainer>(scroll, "grid");
    grid->columns = 2;
    grid->h_separation = 16;
    grid->v_separation = 16;
}

void UI_archive::ready() {
    if (!engine::parent_control(this))  // standing alone: centre on the screen
        position = {(1280 - size.x) / 2, (720 - size.y) / 2};
    // The first fill waits for ready() because rows_for and add_entry give nothing without a tree.
    _on_Button_from_id(1);
    // Focus is taken only when no control holds it, so opening the page does not pull it away from
    // one that does.
    if (tree() && !engine::Gui::of(*tree()).focused())
        if (auto* first = tab_button(1)) first->grab_focus();
}

archive_biaoqian* UI_archive::tab_button(int tab_id) const {
    for (auto* n : children())
        if (auto* b = dynamic_cast<archive_biaoqian*>(n); b && b->id == tab_id) return b;
    return nullptr;
}

// Entries queued for deletion are left out. Right after a rebuild the grid holds both old and new
// ones, and counting the old would shift the index used to restore focus.
std::vector<UI_archive_one*> UI_archive::entries() const {
    std::vector<UI_archive_one*> out;
    for (auto* n : grid->children())
        if (auto* e = dynamic_cast<UI_archive_one*>(n); e && !e->is_queued_for_deletion())
            out.push_back(e);
    return out;
}

// Only records with prepend_id 0 start a chain, so each chain gives at most one row. For a chain
// 1, 2, 3: with no claim the row is 1; with now_id 1 it is 2, the record whose prepend_id is 1;
// once 3 is claimed with end 1, the row is 3, marked finished.
std::vector<UI_archive::Row> UI_archive::rows_for(int tab) const {
    std::vector<Row> rows;
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    auto* a = tree() ? tree()->singleton_as<ArchiveShuju>("ArchiveShuju") : nullptr;
    if (!js || !a) return rows;
    const Json& table = js->archive_data.data();
    const std::string tab_key = std::to_string(tab);
    // A record without this tab's dictionary has no claims on it yet.
    const Json none = Json::object();
    const Json* claims = &none;
    if (a->complete_archive && a->complete_archive->is_object()) {
        auto it = a->complete_archive->find(tab_key);
        if (it != a->complete_archive->end() && it->is_object()) claims = &*it;
    }
    for (const auto& [key, rec] : table.items()) {
        if (json_int(rec, "type_ui_1") != tab || json_int(rec, "prepend_id") != 0) continue;
        const int chain = static_cast<int>(json_int(rec, "type_ui_2"));
        auto c = claims->find(std::to_string(chain));
        if (c == claims->end() || !c->is_object()) {
            rows.push_back({json_int(rec, "id"), tab, chain, 0});
            continue;
        }
        const int64_t now_id = json_int(*c, "now_id");
        if (json_int(*c, "end") == 1) {
            // Tab and chain can be 0 here: a finished entry is disabled and its fill() returns
            // before using them.
            rows.push_back({now_id, 0, 0, 1});
            continue;
        }
        // The first successor in table order is taken; if there is none, the chain has no row.
        for (const auto& [next_key, next] : table.items())
            if (json_int(next, "prepend_id") == now_id) {
                rows.push_back({json_int(next, "id"), tab, chain, 0});
                break;
            }
    }
    return rows;
}

void UI_archive::add_entry(const Row& row) {
    if (!tree()) return;
    auto node = instance_scene(*tree(), UI_archive_one::scene_path);
    auto* entry = dynamic_cast<UI_archive_one*>(node.get());
    if (!entry) return;
    // All fields must be set before add_child, because joining the tree runs the entry's ready(),
    // which fills the card from them. The raw pointer stays usable, but ownership passes to the
    // grid.
    entry->id = static_cast<int>(row.id);
    entry->fst_fenlei = row.fst;
    entry->snd_fenlei = row.snd;
    entry->choose_end = row.choose_end;
    entry->page = this;
    grid->add_child(std::move(node));
}

void UI_archive::_on_Button_from_id(int tab_id) {
    shown_tab_ = tab_id;
    // Freed at the end of the frame: the claiming entry is still running its
    // task; hidden now so the grid lays out only the new entries.
    for (auto* n : grid->children()) {
        n->set_visible(false);
        n->queue_free();
    }
    for (auto* b : children()) {
        auto* tab = dynamic_cast<archive_biaoqian*>(b);
        if (!tab) continue;
        tab->now_choose = tab->id == tab_id;
        tab->set_choose(tab->id == tab_id);
    }
    for (const Row& row : rows_for(tab_id)) add_entry(row);
    // An entry may have lit its tab's badge while filling.
    for (auto* b : children())
        if (auto* tab = dynamic_cast<archive_biaoqian*>(b)) tab->refresh_badge();
    scroll->scroll_vertical = 0;
}

// Answers only for the tab and chain of the latest claim, and clears the mark on success, so a
// second question gets false.
bool UI_archive::take_reached_badge(int fst_fenlei, int snd_fenlei) {
    if (!reached_pending_ || fst_fenlei != reached_tab_ || snd_fenlei != update_snd_tab)
        return false;
    reached_pending_ = false;
    return true;
}

void UI_archive::_after_claim(int fst_fenlei, int snd_fenlei, int index) {
    // The mark is set before the rebuild because the new entries ask for it while they are being
    // added.
    update_snd_tab = snd_fenlei;
    reached_pending_ = true;
    reached_tab_ = fst_fenlei;
    _on_Button_from_id(fst_fenlei);
    // Dropped even if no entry took it, so that a later tab change cannot light a badge for this
    // claim.
    reached_pending_ = false;
    // Keyboard and controller stay where the claimed entry was.
    auto list = entries();
    // The index is clamped because the list may have become shorter: index 5 with 5 entries left
    // focuses the last one, 4.
    if (!list.empty())
        list[std::min<std::size_t>(static_cast<std::size_t>(index), list.size() - 1)]->grab_focus();
    for (engine::Node* n = parent(); n; n = n->parent())
        if (n->has_method("_tab_tishi")) {
            n->call("_tab_tishi");
            break;
        }
}

void UI_archive::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("update_snd_tab", &update_snd_tab);
    // Read-only: the setter refuses every value, since changing the number alone would not rebuild
    // the grid.
    list.add(
        "shown_tab", [this] { return engine::Value(shown_tab_); },
        [](const engine::Value&) { return false; });
}

}  // namespace game
