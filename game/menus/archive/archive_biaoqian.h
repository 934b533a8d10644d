// archive_biaoqian: one tab button of the achievements page, and of the memory
// book's two books. Pressed while the menu's input gate is open and while it is
// not the tab shown, it plays the page-tab sound and emits from_id with its
// tab; the page then shows that tab.
// Started by: UI_archive (one per tab, group "archive_biaoqian", with the tab's
// badge) and UI_jiyi_booktotal (group "jiyi_btn_biaoti", no badge; its tab id
// is also readable as `quest_type`, as the quest pages' headings call it).
// Writes nothing.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace game {

class archive_biaoqian : public engine::Button {
public:
    static constexpr const char* group = "archive_biaoqian";

    archive_biaoqian(int id, std::string caption, const std::string& in_group = group);
    std::string kind() const override { return "archive_biaoqian"; }

    int id = 0;
    bool now_choose = false;
    bool choose() const { return choose_; }
    // Repaints: highlight and "00e1ff" label when shown, and the badge while the
    // tab's badge counter is above 0.
    void set_choose(bool v);
    void refresh_badge();

    engine::Signal<int> from_id;

    engine::Panel* highlight = nullptr;
    engine::Label* caption = nullptr;
    engine::Panel* badge = nullptr;

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void _on_pressed();
    bool choose_ = false;
};

}  // namespace game
