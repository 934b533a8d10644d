// UI_archive_shop: the achievement shop, an overlay layer over the level. Lists
// every good of archiveshop_data; a chosen good opens a detail panel whose buy
// button trades achievement points for one of it.
// Started by: option 2 of the function menu (scene
// scenes/UI/gongneng/UI_archive_shop), which adds it to the running level and
// switches the near blur on; the NPC's dialogue has already hidden the HUD.
// Writes: PlayerShuju (archive_cp, archive_shop_ownlist, save_item_dictionary,
// story_id, caozuo), ArchiveShuju (cp_xiaohao_total), the running level's
// main_story and near blur, the player's state. A purchase reaches the save
// file with the next save.
//
// What a caller must know:
// - A purchase is made only when the good is left and the points cover its
//   price, checked again at the press; a good the shop cannot give (a source
//   other than an item, or an item missing from item_data) is never sold: its
//   panel says so and keeps the buy button disabled.
// - Closing (the close button or ui_cancel, once the start timer has fired and
//   with the detail panel hidden) gives control back and frees the shop.
#pragma once

#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/button.h"
#include "engine/ui/containers.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/level/play_hold.h"

namespace game {

class UI_archiveshop_one;

class UI_archive_shop : public engine::CanvasLayer {
public:
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_archive_shop";
    static constexpr double start_delay_s = 0.5;

    UI_archive_shop();
    std::string kind() const override { return "UI_archive_shop"; }

    int id = 0;          // the good whose detail panel is open
    int count_data = 0;  // that good's remaining count
    bool caozuo = false;

    // Remaining count of a good: its count less the number bought.
    int remaining(int good_id) const;
    // Whether the shop can give the good at all (an item that exists).
    bool sellable(int good_id) const;

    // A good button was pressed.
    void _choose_good(int good_id, int left);
    void _choose_item_info();
    void _on_btn_buy_pressed();
    void _on_btn_cancel_pressed();
    void _on_btn_close_pressed();

    std::vector<UI_archiveshop_one*> goods() const;
    bool info_shown() const;

    engine::Control* root = nullptr;
    engine::Label* cp_label = nullptr;
    engine::Button* btn_close = nullptr;
    engine::ScrollContainer* scroll = nullptr;
    engine::GridContainer* grid = nullptr;
    engine::Control* info = nullptr;  // the detail panel
    engine::TextureRect* info_icon = nullptr;
    engine::Label* info_name = nullptr;
    engine::Label* info_desc = nullptr;
    engine::Label* info_count = nullptr;
    engine::Label* info_price = nullptr;
    engine::Label* info_refuse = nullptr;  // why a good cannot be bought
    engine::Button* btn_buy = nullptr;
    engine::Button* btn_cancel = nullptr;

    void ready() override;
    void process(double delta_s) override;
    void bind_properties(engine::PropertyList& list) override;

private:
    PlayHold hold_;  // play and the shop's story, from ready() until the shop ends
    engine::Task<void> start_timer();
    void close_info();
    engine::TaskList tasks_;
    bool closing_ = false;
};

}  // namespace game
