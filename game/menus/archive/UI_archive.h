// UI_archive: the achievements page, tab 3 of the total menu. Six tabs; a tab
// lists one entry per chain: the chain's next unclaimed entry, or its last
// entry marked finished once the whole chain is claimed.
// Started by: the total menu (scene scenes/UI/gongneng/UI_archive), which frees
// it when another tab opens or the menu closes. Writes: nothing of its own;
// its entries write the claims (UI_archive_one).
//
// What a caller must know:
// - Opening shows tab 1. Every showing rebuilds the entries from archive_data
//   and the claim records; nothing of the page is saved.
// - After a claim it calls `_tab_tishi` on the nearest ancestor that has it
//   (the total menu), so the menu's achievements badge follows the claims.
// - Standing alone (no parent control) it centres itself on the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/containers.h"
#include "engine/ui/control.h"
#include "engine/ui/scroll_container.h"
#include "game/state/save_record.h"

namespace game {

class archive_biaoqian;
class UI_archive_one;

class UI_archive : public engine::Control {
public:
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_archive";
    static constexpr int tabs = 6;

    UI_archive();
    std::string kind() const override { return "UI_archive"; }

    int update_snd_tab = 0;  // chain of the last claim made on this page
    int shown_tab() const { return shown_tab_; }

    void _on_Button_from_id(int tab_id);
    // The end of a claim's "award": remembers the chain, rebuilds the tab and
    // refreshes the total menu's badge.
    void _after_claim(int fst_fenlei, int snd_fenlei, int index);
    // True once, for the entry of the chain just claimed when its threshold is
    // already reached: that entry announces itself in the counter's place.
    bool take_reached_badge(int fst_fenlei, int snd_fenlei);

    std::vector<UI_archive_one*> entries() const;
    archive_biaoqian* tab_button(int tab_id) const;

    engine::ScrollContainer* scroll = nullptr;
    engine::GridContainer* grid = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    // The entry rows of one tab, in table order.
    struct Row {
        int64_t id;
        int fst, snd, choose_end;
    };
    std::vector<Row> rows_for(int tab) const;
    void add_entry(const Row& row);

    int shown_tab_ = 0;
    bool reached_pending_ = false;
    int reached_tab_ = 0;
};

}  // namespace game
