/*
 * Lays out one book's memory buttons and shows the share owned as a rate. With first_huoqu at 0
 * the book appears at once and takes the focus. Otherwise that memory is left out of the count and
 * the book fades in; the award card then calls _huoqu, and count_new_memory raises the rate and
 * reports back to the card.
 */
#include "game/menus/archive/UI_jiyi_one.h"

#include "engine/core/scene_tree.h"
#include "game/level/play_hold.h"
#include "game/menus/archive/Btn_jiyi.h"
#include "game/menus/archive/UI_award_jiyi.h"
#include "game/ui/archive_look.h"

namespace game {

namespace look = archive_look;

namespace {
// Item ids run on from the first within a book, so the third memory of book 2 is 521 + 3 - 1 =
// 523.
const int kFirstItem[2] = {501, 521};
const char* const kTitle[2] = {"记忆之书·一", "记忆之书·二"};
}  // namespace

// Any value other than 2 becomes book 1, which keeps book - 1 a valid index into both tables.
UI_jiyi_one::UI_jiyi_one(int which) : Control("UI_jiyi_one"), book(which == 2 ? 2 : 1) {
    size = {760, 470};
    mouse_filter = engine::MouseFilter::Pass;
    look::backing(this, "cover", {{0, 0}, size}, {0.16f, 0.12f, 0.10f, 0.92f}, 14);
    look::label(this, "title", kTitle[book - 1], {{30, 14}, {400, 50}}, 30);
    look::label(this, "rate_caption", "收集率", {{470, 14}, {140, 50}}, 22, engine::HAlign::Right);
    rate_label = look::label(this, "rate", "0%", {{620, 14}, {110, 50}}, 30, engine::HAlign::Right);
    rate_label->style.color = look::kGold;
    for (int n = 1; n <= memories; ++n) {
        auto* b = add_new_child<Btn_jiyi>(n, kFirstItem[book - 1] + n - 1);
        // Three to a row: n = 5 falls in column 1 of row 1, at x 270 and y 270.
        b->position = {30 + ((n - 1) % 3) * 240.0, 84 + ((n - 1) / 3) * 186.0};
    }
    animation = add_new_child<engine::AnimationPlayer>("animation");
    auto& chuxian = animation->add_animation("chuxian", 0.4);
    chuxian.add_value_track(":visible", engine::Animation::Interpolation::Discrete)
        .add_key(0.0, true);
    chuxian.add_value_track(":modulate:a").add_key(0.0, 0.0).add_key(0.4, 1.0);
}

std::string UI_jiyi_one::rate_text(int owned) {
    // Multiplies before the integer division, which rounds down: with six memories, one owned
    // gives 16% and five give 83%. Dividing first would give 0% until the book is full.
    return std::to_string(owned * 100 / memories) + "%";
}

std::vector<Btn_jiyi*> UI_jiyi_one::buttons() const {
    std::vector<Btn_jiyi*> out;
    for (auto* n : children())
        if (auto* b = dynamic_cast<Btn_jiyi*>(n)) out.push_back(b);
    return out;
}

void UI_jiyi_one::ready() {
    // Both are reset so that another run does not count the same memories twice.
    jiesuo_group.clear();
    shoujilv = 0;
    for (auto* b : buttons()) {
        const bool owned = b->owned();
        // An owned memory equal to first_huoqu matches neither branch: it is not counted and stays
        // as built until _huoqu reveals it.
        if (owned && b->id_from_itemlist != first_huoqu) {
            b->set_jiesuo(true);
            jiesuo_group.push_back(b);
            ++shoujilv;
        } else if (!owned) {
            b->set_jiesuo(false);
        }
        if (first_huoqu != 0) {
            // The award card's book only shows: no focus, and no replay under its card.
            b->focus_mode = engine::FocusMode::None;
            b->replay = false;
        }
    }
    rate_label->text = rate_text(shoujilv);
    if (first_huoqu == 0) {
        set_visible(true);
        if (!jiesuo_group.empty()) jiesuo_group.front()->grab_focus();
    } else {
        // Hidden until "chuxian" switches it on at alpha 0, so the book is not seen at full
        // strength first.
        set_visible(false);
        animation->play("chuxian");
    }
}

void UI_jiyi_one::_huoqu() {
    for (auto* b : buttons()) {
        if (b->id_from_itemlist != first_huoqu) continue;
        b->show_info();
        b->animation->play("huoqu");
        if (tree()) play_once(*tree(), "audio/UI/level_kapai.mp3", -5);
        // The count runs as a task, so the rate rises huoqu_delay_s after the reveal starts.
        tasks_.start(count_new_memory(), "memory count");
    }
}

engine::Task<void> UI_jiyi_one::count_new_memory() {
    co_await engine::wait_seconds(huoqu_delay_s);
    ++shoujilv;
    rate_label->text = rate_text(shoujilv);
    // The book sits some levels below the card, so the parents are climbed until one is found. The
    // card waits for this call before it shows its close button.
    for (engine::Node* n = parent(); n; n = n->parent())
        if (auto* card = dynamic_cast<UI_award_jiyi*>(n)) {
            card->_on_book_counted();
            break;
        }
}

void UI_jiyi_one::bind_properties(engine::PropertyList& list) {
    Control::bind_properties(list);
    list.add("shoujilv", &shoujilv);
    list.add("first_huoqu", &first_huoqu);
}

}  // namespace game
