/*
 * Builds a tab button, repaints it on request and turns a press into a signal. A press sets
 * now_choose, plays the sound and emits the id; the repaint is left to whoever listens, through
 * set_choose. Highlight and label colour follow now_choose, while the "choose" property reports
 * the value last passed in, so now_choose must be up to date before set_choose is called.
 */
#include "game/menus/archive/archive_biaoqian.h"

#include "engine/core/scene_tree.h"
#include "game/level/play_hold.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/ui/archive_look.h"

namespace game {

namespace look = archive_look;

archive_biaoqian::archive_biaoqian(int tab, std::string text, const std::string& in_group)
    : Button("archive_biaoqian_" + std::to_string(tab)), id(tab) {
    size = {150, 64};
    look::card_look(*this);
    add_to_group(in_group);
    highlight = look::backing(this, "highlight", {{0, 0}, size}, {0.0f, 0.88f, 1.0f, 0.18f}, 10);
    highlight->style.border = look::hex("00e1ff");
    highlight->style.border_px = 2;
    highlight->set_visible(false);
    caption = look::label(this, "caption", text, {{0, 0}, size}, 24, engine::HAlign::Center);
    if (in_group == group) {  // only the achievements tabs carry a badge
        badge =
            look::backing(this, "badge", {{size.x - 22, 6}, {14, 14}}, {0.92f, 0.22f, 0.20f, 1}, 7);
        badge->style.border = look::kCream;
        badge->set_visible(false);
    }
    pressed.connect(life(), [this] { _on_pressed(); });
}

void archive_biaoqian::ready() {
    set_choose(choose_);
}

void archive_biaoqian::set_choose(bool v) {
    choose_ = v;
    if (highlight) highlight->set_visible(now_choose);
    if (caption) caption->style.color = look::hex(now_choose ? "00e1ff" : "ffffff");
    refresh_badge();
}

void archive_biaoqian::refresh_badge() {
    if (!badge) return;
    auto* a = tree() ? tree()->singleton_as<ArchiveShuju>("ArchiveShuju") : nullptr;
    // Tabs 1 to 6 use counters 0 to 5, so tab 3 reads ui_tishi[2]. The range test stands before
    // the index; an id outside it, or no ArchiveShuju, leaves the badge dark.
    const bool lit = a && id >= 1 && id <= 6 && a->ui_tishi[static_cast<std::size_t>(id - 1)] > 0;
    badge->set_visible(lit);
}

// now_choose is set before the signal goes out, so listeners already see the new state and a
// repeated press is ignored until now_choose is cleared again.
void archive_biaoqian::_on_pressed() {
    if (!tree() || now_choose) return;
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    if (!ps || !ps->caozuo_ui_tab) return;
    now_choose = true;
    play_once(*tree(), "audio/UI/fenyebiaoqian.mp3", 0);
    from_id.emit(id);
}

void archive_biaoqian::bind_properties(engine::PropertyList& list) {
    Button::bind_properties(list);
    list.add("id", &id);
    list.add("quest_type", &id);
    list.add("now_choose", &now_choose);
    list.add(
        "choose", [this] { return engine::Value(choose_); },
        [this](const engine::Value& v) {
            if (!v.is_bool()) return false;
            set_choose(v.as_bool());
            return true;
        });
}

}  // namespace game
