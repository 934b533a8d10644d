// UI_archiveshop_one: one good of the achievement shop: its icon, price and
// how many are left, with a sold-out mark when none are. Pressed, it opens the
// shop's detail panel for its good.
// Started by: UI_archive_shop (scene scenes/UI/gongneng/UI_archiveshop_one),
// which sets `id` and `shop` before adding it. Writes nothing.
#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace game {

class UI_archive_shop;

class UI_archiveshop_one : public engine::Button {
public:
    static constexpr const char* scene_path = "scenes/UI/gongneng/UI_archiveshop_one";

    UI_archiveshop_one();
    std::string kind() const override { return "UI_archiveshop_one"; }

    int id = 0;
    int count_data = 0;  // left to buy
    engine::NodeRef<UI_archive_shop> shop;

    engine::TextureRect* icon = nullptr;
    engine::Label* price_label = nullptr;
    engine::Label* count_label = nullptr;
    engine::Node2D* sold_out = nullptr;

    // Refreshes icon, price, remaining count and the sold-out mark.
    void _choose_data();

    void ready() override;
    void bind_properties(engine::PropertyList& list) override;

private:
    void _on_pressed();
};

}  // namespace game
