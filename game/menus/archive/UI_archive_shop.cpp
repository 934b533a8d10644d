/*
 * Builds the shop's widgets in the constructor, fills the grid from archiveshop_data in ready(),
 * and turns a press on a good into a purchase. The press goes through _choose_good to
 * _choose_item_info, which opens the detail panel; the buy button then moves the points, raises
 * the owned counts and has the goods reread their stock. `id` names the chosen good through all
 * these steps, so it is set before the panel is filled. Stock is not stored as such: remaining()
 * derives it from the table and archive_shop_ownlist.
 */
#include "game/menus/archive/UI_archive_shop.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/panel.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/main_ui.h"
#include "game/level/play_hold.h"
#include "game/menus/archive/UI_archiveshop_one.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/scene_links.h"
#include "game/ui/archive_look.h"

namespace game {

namespace look = archive_look;

namespace {

constexpr const char* kSmallMap = "audio/UI/small_map.mp3";
constexpr const char* kBtnAnxia = "audio/UI/btn_anxia.mp3";

// A null dictionary, a value that is not an object, an absent key and an entry that is not a
// number all read as 0, so a good never bought needs no entry.
int count_in(const SharedJson& dict, const std::string& key) {
    if (!dict || !dict->is_object()) return 0;
    auto it = dict->find(key);
    return it != dict->end() && it->is_number() ? it->get<int>() : 0;
}

// The pointer comes in by reference because a null dictionary is replaced in the caller's own
// member. Content that is not an object is overwritten with an empty one, so counting then starts
// at 1.
void add_one(SharedJson& dict, const std::string& key) {
    if (!dict) dict = make_shared_json();
    if (!dict->is_object()) *dict = Json::object();
    (*dict)[key] = count_in(dict, key) + 1;
}

// A full-screen layer that keeps the pointer from what lies under it.
engine::Control* blocker(engine::Node* parent, const std::string& name, float dim) {
    auto* c = look::place(look::add<engine::ColorRect>(parent, name, engine::Color{0, 0, 0, dim}),
                          {{0, 0}, {1280, 720}});
    c->mouse_filter = engine::MouseFilter::Stop;
    return c;
}

}  // namespace

UI_archive_shop::UI_archive_shop() : CanvasLayer("UI_archive_shop") {
    layer = 20;  // above the HUD
    root = blocker(this, "root", 0.35f);
    look::backing(root, "panel", {{140, 70}, {1000, 580}}, {0.07f, 0.06f, 0.10f, 0.94f}, 18);
    look::label(root, "title", "成就商店", {{180, 86}, {300, 52}}, 34);
    look::backing(root, "cp_coin", {{800, 102}, {22, 22}}, look::kGold, 11);
    cp_label = look::label(root, "cp_label", "0", {{830, 88}, {150, 50}}, 30);
    btn_close = look::text_button(root, "btn_close", "关闭", {{1000, 88}, {110, 50}});
    // The disabled button covers only the pointer and focus route. ui_cancel calls the close
    // handler directly and is held back by caozuo instead; start_timer() lifts both together.
    btn_close->disabled = true;
    btn_close->pressed.connect(life(), [this] { _on_btn_close_pressed(); });

    scroll =
        look::place(look::add<engine::ScrollContainer>(root, "scroll"), {{180, 160}, {920, 460}});
    grid = look::add<engine::GridContainer>(scroll, "grid");
    // Four cards of 214 with three gaps of 16 take 904 of the scroll area's 920 width. A wider
    // card or a fifth column would not fit.
    grid->columns = 4;
    grid->h_separation = 16;
    grid->v_separation = 16;

    // A sibling of root added after it, so it lies over the grid and the close button and keeps
    // the pointer off them while the panel is open.
    info = blocker(this, "info", 0.45f);
    look::backing(info, "info_panel", {{390, 150}, {500, 420}}, {0.10f, 0.09f, 0.14f, 0.98f}, 16);
    info_icon = look::picture(info, "info_icon", "", {{420, 180}, {140, 140}});
    info_name = look::label(info, "info_name", "", {{580, 180}, {290, 44}}, 28);
    info_count = look::label(info, "info_count", "", {{580, 228}, {290, 34}}, 22);
    look::backing(info, "info_coin", {{584, 279}, {20, 20}}, look::kGold, 10);
    info_price = look::label(info, "info_price", "", {{612, 266}, {200, 46}}, 28);
    info_desc = look::label(info, "info_desc", "", {{420, 336}, {440, 100}}, 20);
    info_desc->autowrap = true;
    info_desc->valign = engine::VAlign::Top;
    info_refuse = look::label(info, "info_refuse", "无法兑换", {{420, 440}, {440, 30}}, 20,
                              engine::HAlign::Center);
    info_refuse->style.color = look::hex("#ff0000");
    btn_buy = look::text_button(info, "btn_buy", "购买", {{440, 486}, {180, 56}});
    btn_cancel = look::text_button(info, "btn_cancel", "取消", {{660, 486}, {180, 56}});
    btn_buy->pressed.connect(life(), [this] { _on_btn_buy_pressed(); });
    btn_cancel->pressed.connect(life(), [this] { _on_btn_cancel_pressed(); });
    // This visibility is the panel's only open or closed state: info_shown() reads it, and the
    // choose, buy, cancel and close handlers are gated by it.
    info->set_visible(false);
    set_process(true);
}

void UI_archive_shop::ready() {
    if (!tree()) return;
    engine::SceneTree& t = *tree();
    hold_ = PlayHold::take(t, {.action_on = true,
                               .story_id_cleared = true,
                               .main_story_cleared = true,
                               .blur_off = true});
    info->set_visible(false);
    if (auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju"))
        cp_label->text = std::to_string(ps->archive_cp());
    if (auto* js = t.singleton_as<JsonShuju>("JsonShuju")) {
        for (const auto& [key, rec] : js->archiveshop_data.data().items()) {
            auto node = instance_scene(t, UI_archiveshop_one::scene_path);
            auto* good = dynamic_cast<UI_archiveshop_one*>(node.get());
            // Each pass instances the same scene, so if one is missing or of another type the rest
            // would be too; the loop ends with an empty grid.
            if (!good) break;
            // `id` and `shop` must be set before add_child, because the good's ready() fills the
            // card from them and does nothing without a shop.
            good->id = static_cast<int>(json_int(rec, "id"));
            good->shop = this;
            grid->add_child(std::move(node));
        }
    }
    play_once(t, kSmallMap, 0);
    auto list = goods();
    // Gives keyboard and controller a starting point. The check matters because front() on an
    // empty vector is undefined.
    if (!list.empty()) list.front()->grab_focus();
    tasks_.start(start_timer(), "archive shop start");
}

// For the first start_delay_s neither way of closing works. Goods can already be chosen in that
// time, since _choose_good does not look at caozuo.
engine::Task<void> UI_archive_shop::start_timer() {
    co_await engine::wait_seconds(start_delay_s);
    caozuo = true;
    btn_close->disabled = false;
}

// Read from the grid on each call, so there is no second list to keep in step with the children.
std::vector<UI_archiveshop_one*> UI_archive_shop::goods() const {
    std::vector<UI_archiveshop_one*> out;
    for (auto* n : grid->children())
        if (auto* g = dynamic_cast<UI_archiveshop_one*>(n)) out.push_back(g);
    return out;
}

bool UI_archive_shop::info_shown() const {
    return info->visible();
}

int UI_archive_shop::remaining(int good_id) const {
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    // Without the data the stock reads as 0, which the card shows as sold out.
    if (!js || !ps) return 0;
    const int count = static_cast<int>(js->archiveshop_data.get_int(good_id, "count"));
    // With a count of 5 and 2 bought, 3 are left. The result is not clamped: if the table's count
    // is below the number bought it is negative, so callers compare with <= 0 or > 0 and not with
    // == 0.
    return count - count_in(ps->archive_shop_ownlist, std::to_string(good_id));
}

bool UI_archive_shop::sellable(int good_id) const {
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    // The existence check comes before record(), so an unknown id is turned down without a lookup.
    if (!js || !js->archiveshop_data.has(good_id)) return false;
    const Json& rec = js->archiveshop_data.record(good_id);
    if (json_int(rec, "from_data") != 1) {
        const std::string msg = "shop: archiveshop.json: record \"" + std::to_string(good_id) +
                                "\": field \"from_data\" is " +
                                std::to_string(json_int(rec, "from_data")) +
                                ", not an item (1); the good is not sold";
        // The message is also the key, so this check, which runs at every panel fill and buy
        // press, does not fill the log with the same line.
        engine::log_once(engine::LogLevel::Warning, msg, msg);
        return false;
    }
    const int64_t item = json_int(rec, "item_id");
    if (!js->item_data.has(item)) {
        const std::string msg = "shop: archiveshop.json: record \"" + std::to_string(good_id) +
                                "\": field \"item_id\" " + std::to_string(item) +
                                " is not in item.json; the good is not sold";
        engine::log_once(engine::LogLevel::Warning, msg, msg);
        return false;
    }
    return true;
}

void UI_archive_shop::_choose_good(int good_id, int left) {
    // With the panel open `id` must not change, or the buy button would act on a good other than
    // the one displayed.
    if (info_shown() || closing_ || !tree()) return;
    id = good_id;
    // Only a first value: _choose_item_info works the count out afresh, so an outdated number from
    // the card does not reach the panel.
    count_data = left;
    _choose_item_info();
    play_once(*tree(), kSmallMap, 0);
}

// Also run by a refused purchase to redraw the open panel, so it sets every field again and relies
// on nothing left from an earlier call.
void UI_archive_shop::_choose_item_info() {
    auto* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    auto* ps = tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    if (!js || !ps) return;
    info->set_visible(true);
    count_data = remaining(id);
    const int price = static_cast<int>(js->archiveshop_data.get_int(id, "price"));
    const bool can_give = sellable(id);
    if (can_give) {
        const Json& item =
            js->item_data.record(json_int(js->archiveshop_data.record(id), "item_id"));
        info_icon->texture = json_text(item, "icon");
        info_name->text = json_text(item, "name");
        info_desc->text = json_text(item, "desc");
    } else {
        // The widgets are shared by all goods, so they are cleared here; otherwise the picture and
        // text of the last good would stay.
        info_icon->texture.clear();
        info_name->text = "?";
        info_desc->text.clear();
    }
    info_price->text = std::to_string(price);
    info_count->text = "剩余:" + std::to_string(count_data);
    const bool covered = ps->archive_cp() >= price;
    info_price->style.color = look::hex(covered ? "#ffffff" : "#ff0000");
    info_refuse->set_visible(!can_give);
    // All three conditions must hold. With 25 points and a price of 30, the price turns red, the
    // button is disabled and the focus goes to cancel. The focus is chosen last because it depends
    // on this flag.
    btn_buy->disabled = !(can_give && count_data > 0 && covered);
    (btn_buy->disabled ? btn_cancel : btn_buy)->grab_focus();
}

void UI_archive_shop::_on_btn_buy_pressed() {
    if (!info_shown() || !tree()) return;
    engine::SceneTree& t = *tree();
    auto* js = t.singleton_as<JsonShuju>("JsonShuju");
    auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
    auto* a = t.singleton_as<ArchiveShuju>("ArchiveShuju");
    if (!js || !ps || !a) return;
    const Json& rec = js->archiveshop_data.record(id);
    const int price = static_cast<int>(json_int(rec, "price"));
    // Checked again here: points or stock may have changed since the panel opened.
    if (!sellable(id) || remaining(id) <= 0 || ps->archive_cp() < price) {
        _choose_item_info();  // shows why: red price, no stock or not sold
        return;
    }
    // Hiding the panel before anything is paid means a further press stops at the info_shown()
    // check and cannot buy twice.
    close_info();
    // One press buys one piece: 100 points at a price of 30 leave 70, and the running total of
    // spent points grows by 30.
    ps->set_archive_cp(ps->archive_cp() - price);
    a->set_cp_xiaohao_total(a->cp_xiaohao_total() + price);
    cp_label->text = std::to_string(ps->archive_cp());
    play_once(t, kBtnAnxia, -5);
    // Purchases are counted by good id, the items received by item id. Two goods giving the same
    // item therefore keep separate stock but add to one item count.
    add_one(ps->archive_shop_ownlist, std::to_string(id));
    const int item = static_cast<int>(json_int(rec, "item_id"));
    add_one(ps->save_item_dictionary, std::to_string(item));
    // Comes after the dictionary is raised, so anything the HUD reads from it already includes the
    // new piece.
    if (js->item_data.get_int(item, "type") == 1)
        if (auto* hud = main_ui_of(t)) hud->_update_ui_value();
    // With no running level or no player this step is skipped and the purchase still stands.
    if (auto* level = Guanqia_1::running(t); level && level->player)
        level->player->ui_item_tishi(item, 1);
    // Must follow the write to archive_shop_ownlist, from which remaining() computes the stock;
    // earlier, the cards would keep the old count.
    for (auto* g : goods()) g->_choose_data();
}

// Hands the focus back to the good that opened the panel, so keyboard and controller go on from
// the same place. Buying and cancelling both end here; the sound is left to them.
void UI_archive_shop::close_info() {
    info->set_visible(false);
    for (auto* g : goods())
        if (g->id == id) g->grab_focus();
}

void UI_archive_shop::_on_btn_cancel_pressed() {
    if (!info_shown() || !tree()) return;
    close_info();
    play_once(*tree(), kBtnAnxia, -5);
}

void UI_archive_shop::_on_btn_close_pressed() {
    if (!caozuo || closing_ || info_shown() || !tree()) return;
    engine::SceneTree& t = *tree();
    // The node lives on until the queued free happens; this flag stops a second close or a newly
    // opened panel in between.
    closing_ = true;
    play_once(t, kSmallMap, 0);
    hold_.give_back();
    queue_free();
}

void UI_archive_shop::process(double) {
    if (!tree()) return;
    // Cancel backs out one step: the detail panel first, then the shop.
    if (!tree()->input().is_action_just_pressed("ui_cancel")) return;
    if (info_shown())
        _on_btn_cancel_pressed();
    else
        _on_btn_close_pressed();
}

void UI_archive_shop::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("id", &id);
    list.add("count_data", &count_data);
    list.add("caozuo", &caozuo);
}

}  // namespace game
