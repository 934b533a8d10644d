/*
 * Draws one good as a card and keeps it current. _choose_data runs on entering and again after
 * each purchase, taking the record by `id` and the stock from the shop; a press passes the good
 * back to the shop, which does the rest.
 */
#include "game/menus/archive/UI_archiveshop_one.h"

#include "engine/core/scene_tree.h"
#include "game/menus/archive/UI_archive_shop.h"
#include "game/state/JsonShuju.h"
#include "game/ui/archive_look.h"

namespace game {

namespace look = archive_look;

UI_archiveshop_one::UI_archiveshop_one() : Button("UI_archiveshop_one") {
    size = {214, 216};
    minimum_size = size;
    look::card_look(*this);
    icon = look::picture(this, "icon", "", {{47, 16}, {120, 120}});
    look::backing(this, "coin", {{28, 153}, {18, 18}}, look::kGold, 9);
    price_label = look::label(this, "price", "", {{52, 144}, {80, 36}}, 24);
    count_label =
        look::label(this, "count", "", {{12, 178}, {190, 30}}, 18, engine::HAlign::Center);
    count_label->style.color = look::kDim;
    sold_out =
        look::backing(this, "sold_out", {{37, 56}, {140, 44}}, {0.45f, 0.10f, 0.10f, 0.92f}, 8);
    look::label(sold_out, "text", "售罄", {{0, 0}, {140, 44}}, 26, engine::HAlign::Center);
    sold_out->set_visible(false);
    pressed.connect(life(), [this] { _on_pressed(); });
}

void UI_archiveshop_one::ready() {
    _choose_data();
}

void UI_archiveshop_one::_choose_data() {
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    auto* s = shop.get();
    // Leaves the card untouched when it has no shop or no data yet.
    if (!js || !s) return;
    const Json& rec = js->archiveshop_data.record(id);
    // The same two conditions as the shop's sellable(). A good that fails them keeps an empty icon
    // and price, while its count is still filled in below.
    if (json_int(rec, "from_data") == 1 && js->item_data.has(json_int(rec, "item_id"))) {
        icon->texture = json_text(js->item_data.record(json_int(rec, "item_id")), "icon");
        price_label->text = std::to_string(json_int(rec, "price"));
    }
    count_data = s->remaining(id);
    count_label->text = "剩余:" + std::to_string(count_data);
    // Also covers a negative count, such as 2 in the table with 3 bought. The card stays pressable
    // when sold out; the detail panel then disables buying.
    sold_out->set_visible(count_data <= 0);
}

void UI_archiveshop_one::_on_pressed() {
    if (auto* s = shop.get()) s->_choose_good(id, count_data);
}

void UI_archiveshop_one::bind_properties(engine::PropertyList& list) {
    Button::bind_properties(list);
    list.add("id", &id);
    list.add("count_data", &count_data);
}

}  // namespace game
