// UI_jiyi_booktotal: the memory page, tab 7 of the total menu: two books of six
// memories, one shown at a time, chosen by its two tabs or by the tab actions.
// Started by: the total menu (scene scenes/UI/gongneng/UI_jiyi_booktotal),
// which frees it with its page. Writes nothing of its own (a replay is the
// memory button's, Btn_jiyi).
//
// What a caller must know:
// - `id` is the book the tab actions step from (1 or 2); a tab pressed by
//   pointer shows its book without changing it.
// - The tab actions act only while caozuo_ui_tab is on, so a replay in
//   progress is never freed with its book.
// - Standing alone (no parent control) it centres itself on the screen.
#pragma once

#include <string>

#include "engine/ui/control.h"

namespace game {

class UI_jiyi_one;
class archive_biaoqian;

class UI_jiyi_booktotal : public engine::Control {
public:
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_jiyi_booktotal";
    static constexpr const char* tab_group = "jiyi_btn_biaoti";

    UI_jiyi_booktotal();
    std::string kind() const override { return "UI_jiyi_booktotal"; }

    int id = 1;

    // Frees the shown book, marks its tab and shows book `book_id`.
    void show_book(int book_id);
    UI_jiyi_one* book() const;
    archive_biaoqian* tab_button(int book_id) const;

    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

private:
    engine::Control* book_area_ = nullptr;
};

}  // namespace game
