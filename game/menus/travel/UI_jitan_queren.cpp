/*
 * Builds the altar screen in the constructor, fills it in ready() from what the opener has set,
 * then runs one of three paths: entering the stage, claiming its reward or closing. view() alone
 * turns complete and ui_state into the shown state, and the button handlers ask it again together
 * with PlayerShuju's caozuo. appear() raises that flag and an accepted press lowers it, so a
 * second press during a fade is dropped. hold_ is taken in ready() and ends by give_back(), or by
 * hand_over() when the scene change or the card popup takes over play.
 */
#include "game/menus/travel/UI_jitan_queren.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"
#include "engine/render/palette.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/main_ui.h"
#include "game/level/main_ui_buttons.h"
#include "game/level/play_hold.h"
#include "game/level/yishijie_snapshot.h"
#include "game/menus/travel/travel_look.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/UiLoading.h"
#include "game/state/tables.h"

namespace game {

namespace pal = engine::palette;
using engine::Color;
using engine::Vec2;

namespace {

// The red "done" stamp.
class complete_stamp : public engine::Control {
public:
    complete_stamp() : Control("obj_complete") {
        mouse_filter = engine::MouseFilter::Ignore;
        size = {220, 220};
    }
    void draw_control(engine::Canvas& canvas) const override {
        const Vec2 c = size * 0.5;
        // Painted from the largest disc down, so the order matters: the 92 px disc leaves a red
        // ring 12 px wide, and the 84 px disc leaves a pale ring of 8 px around the red middle.
        canvas.draw_circle(c, 104, Color{0.75f, 0.18f, 0.16f, 0.85f});
        canvas.draw_circle(c, 92, Color{0.98f, 0.93f, 0.85f, 0.9f});
        canvas.draw_circle(c, 84, Color{0.75f, 0.18f, 0.16f, 0.85f});
        engine::TextStyle s;
        s.size_px = 52;
        s.bold = true;
        s.color = Color{0.98f, 0.93f, 0.85f, 1};
        // Half the measured text is taken off the centre, which keeps the caption in the middle
        // whatever width the font gives it.
        const Vec2 m = canvas.measure_text("已通关", s);
        canvas.draw_text(c - m * 0.5, "已通关", s);
    }
};

// The talent currency's coin from the art kit.
class exp_coin : public engine::Control {
public:
    exp_coin() : Control("icon_exp") { mouse_filter = engine::MouseFilter::Ignore; }
    void draw_control(engine::Canvas& canvas) const override {
        // The coin scales with the control's width alone; the height only moves its centre.
        engine::art::draw_icon(canvas, engine::art::Icon::Coin, size * 0.5, size.x);
    }
};

Guanqia_1* running_level_of(engine::SceneTree& t) {
    return Guanqia_1::running(t);
}

}  // namespace

UI_jitan_queren::UI_jitan_queren() : CanvasLayer(kind_name) {
    layer = 20;  // above the HUD, below the scene change's cover
    set_process(true);
    build();
}

// complete is asked first, so ui_state has no say while it is false: complete = false with
// ui_state 1 still gives 0, while complete = true with ui_state 0 gives 2.
int UI_jitan_queren::view() const {
    if (!complete) return 0;
    // a stored state other than 1 counts as claimed: never entered or paid again
    return ui_state == 1 ? 1 : 2;
}

// Runs from the constructor, before screen_id is known, so the stage texts start empty and
// fill_panel() sets them later. The parents own the nodes; the members are plain pointers into
// that tree. Positions assume the 1280 by 720 root.
void UI_jitan_queren::build() {
    using namespace travel_look;
    ui = modal_root(*this);
    panel(*ui, "bg", {{190, 84}, {900, 560}});
    label(*ui, "title", "异界祭坛", {{190, 94}, {900, 44}}, 28, engine::HAlign::Center);

    guanqia_texture = static_cast<travel_picture*>(
        ui->add_child(std::make_unique<travel_picture>("guanqia_texture")));
    guanqia_texture->position = {228, 150};
    guanqia_texture->size = {380, 230};
    text_name = label(*ui, "text_name", "", {{228, 390}, {380, 46}}, 34, engine::HAlign::Center);
    text_name_en =
        label(*ui, "text_name_en", "", {{228, 436}, {380, 30}}, 20, engine::HAlign::Center);
    text_name_en->style.color = Color{0.85f, 0.82f, 0.95f, 1};

    label(*ui, "text_award_title", "通关奖励", {{640, 150}, {400, 36}}, 24);
    auto* coin = static_cast<exp_coin*>(ui->add_child(std::make_unique<exp_coin>()));
    coin->position = {644, 196};
    coin->size = {34, 34};
    text_exp = label(*ui, "text_exp", "0", {{688, 192}, {200, 42}}, 28);
    text_exp->style.color = gold;

    // The award labels are children of this panel and placed from its corner: the icon's {14, 14}
    // lands at {654, 260} on the root.
    auto* reward = panel(*ui, "award_panel", {{640, 246}, {410, 224}}, Color{1, 1, 1, 0.07f});
    award_icon = static_cast<travel_picture*>(
        reward->add_child(std::make_unique<travel_picture>("award_icon")));
    award_icon->position = {14, 14};
    award_icon->size = {84, 84};
    award_name = label(*reward, "award_name", "", {{112, 14}, {290, 40}}, 24);
    award_lv = label(*reward, "award_lv", "", {{112, 56}, {290, 34}}, 20);
    award_desc_name = label(*reward, "award_desc_name", "", {{14, 110}, {380, 30}}, 20);
    award_desc_name->style.color = gold;
    award_desc_lv = label(*reward, "award_desc_lv", "", {{14, 138}, {380, 28}}, 18);
    award_desc = label(*reward, "award_desc", "", {{14, 166}, {384, 54}}, 18);
    award_desc->autowrap = true;
    award_desc->valign = engine::VAlign::Top;

    obj_complete = static_cast<engine::Control*>(ui->add_child(std::make_unique<complete_stamp>()));

    auto* btns = ui->add_new_child<engine::Control>("btns");
    btns->mouse_filter = engine::MouseFilter::Ignore;
    btns->size = {1280, 720};
    btn_jinru = text_button(*btns, "btn_jinru", "进入", {{430, 506}, {200, 58}});
    btn_lingqu = text_button(*btns, "btn_lingqu", "领取奖励", {{540, 506}, {200, 58}});
    // The button's own text stays empty because text_close lies over it; choose_view() changes
    // that label when the stage is already claimed.
    btn_close = text_button(*btns, "btn_close", "", {{650, 506}, {200, 58}});
    text_close =
        label(*btn_close, "text_close", "返回", {{0, 0}, {200, 58}}, 24, engine::HAlign::Center);
    tishi_queren = key_hint(*btns, "tishi_queren", "确认", "选择", {470, 584});
    tishi_cancel = key_hint(*btns, "tishi_cancel", "取消", "关闭", {690, 584});

    btn_jinru->pressed.connect(life(), [this] { _on_btn_jinru_pressed(); });
    btn_lingqu->pressed.connect(life(), [this] { _on_btn_lingqu_pressed(); });
    btn_close->pressed.connect(life(), [this] { _on_btn_close_pressed(); });

    animation = add_new_child<engine::AnimationPlayer>("animation");
    // Track paths start at this layer, the player's parent, so "ui/btns" means the btns node under
    // ui. Renaming either node breaks the tracks.
    animation->root_node = "..";
    auto& chuxian = animation->add_animation("chuxian", 0.25);
    chuxian.add_value_track("ui:modulate:a").add_key(0.0, 0.0).add_key(0.25, 1.0);
    // Keeps the buttons invisible while the panel fades in. Without this track they would appear
    // with the panel and then drop to 0 when the second animation starts.
    chuxian.add_value_track("ui/btns:modulate:a").add_key(0.0, 0.0).add_key(0.25, 0.0);
    // Both names carry the same fade; appear() picks one by view, so the claim view can be given
    // its own motion without touching the other.
    for (const char* name : {"chuxian_ui_0", "chuxian_ui_1"}) {
        auto& a = animation->add_animation(name, 0.2);
        a.add_value_track("ui/btns:modulate:a").add_key(0.0, 0.0).add_key(0.2, 1.0);
    }
    auto& xiaoshi = animation->add_animation("xiaoshi", 0.25);
    xiaoshi.add_value_track("ui:modulate:a").add_key(0.0, 1.0).add_key(0.25, 0.0);
}

// complete, ui_state and screen_id must be set by now. The buttons and texts are chosen once here,
// whereas the handlers call view() again, so changing complete or ui_state later would leave the
// shown button at odds with what a press accepts.
void UI_jitan_queren::ready() {
    // the screen gives the HUD no fade, so only play comes back
    hold_ = PlayHold::take(*tree(), {.action_on = true, .hud_back = false});
    choose_view();
    fill_panel();
    play_once(*tree(), open_sound, 0);
    tasks.start(appear(), "UI_jitan_queren.appear");
}

// In view 0 enter (x 430 to 630) and close (650 to 850) form a pair around x = 640. Views 1 and 2
// show a single button, moved to 540 so that it spans 540 to 740 around the same centre.
void UI_jitan_queren::choose_view() {
    const int v = view();
    obj_complete->set_visible(v == 2);
    btn_lingqu->set_visible(v == 1);
    btn_jinru->set_visible(v == 0);
    btn_close->set_visible(v != 1);
    tishi_queren->set_visible(v != 2);
    // The claim view has no cancel hint because process() ignores the cancel action there.
    tishi_cancel->set_visible(v != 1);
    if (v == 1) btn_lingqu->position = {540, 506};
    if (v == 2) {
        // At this scale the 220 px stamp is drawn 132 px wide, so it marks the stage picture
        // without hiding it.
        obj_complete->scale = {0.6, 0.6};
        obj_complete->position = {445, 295};
        text_close->text = "关闭";
        btn_close->position = {540, 506};
        tishi_cancel->position = {580, 584};
    }
    if (v == 1) tishi_queren->position = {580, 584};
}

void UI_jitan_queren::fill_panel() {
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    if (!js) return;
    const Json& stage = js->guanqia_yishijie_data.record(screen_id);
    guanqia_texture->texture = json_text(stage, "guanqia_texture");
    text_name->text = json_text(stage, "name");
    text_name_en->text = json_text(stage, "name_en");
    // Selects the table for reward_special here and is read again by claim(), so both work from
    // the same kind.
    award_xiyou_list_id = static_cast<int>(json_int(stage, "reward_special_excel"));
    const Table* table = award_xiyou_list_id == 1   ? &js->item_data
                         : award_xiyou_list_id == 3 ? &js->tianfu_list_data
                                                    : nullptr;
    if (table) {  // kind 2 names no table: the panel stays as drawn
        const Json& reward = table->record(json_int(stage, "reward_special"));
        const std::string maxlv = std::to_string(json_int(reward, "maxlv"));
        award_icon->texture = json_text(reward, "icon");
        award_name->text = json_text(reward, "name");
        award_desc_name->text = json_text(reward, "name");
        // Shows the reward at level 0: a maxlv of 5 gives "0/5" here and 5 as the upper limit
        // below.
        award_lv->text = "0/" + maxlv;
        award_desc_lv->text = "上限等级:" + maxlv;
        award_desc->text = json_text(reward, "desc");
    }
    text_exp->text = std::to_string(json_int(stage, "reward_exp"));
}

// The two animations run one after the other, 0.25 s for the panel and 0.2 s for the buttons, so
// at normal speed no press counts for the first 0.45 s.
engine::Task<void> UI_jitan_queren::appear() {
    animation->play("chuxian");
    co_await animation->animation_finished;
    animation->play(view() == 1 ? "chuxian_ui_1" : "chuxian_ui_0");
    co_await animation->animation_finished;
    if (auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju")) ps->caozuo = true;
    // keyboard and controller confirm the focused choice
    const int v = view();
    // Follows the same view as choose_view(), so the focus lands on a button that is visible.
    engine::Button* first = v == 0 ? btn_jinru : v == 1 ? btn_lingqu : btn_close;
    first->grab_focus();
}

// Cancel goes through the close button's handler, so both share its checks and its one-time
// lowering of caozuo. In view 1 claiming is the only way on.
void UI_jitan_queren::process(double) {
    if (!tree()) return;
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    if (!ps || !ps->caozuo || view() == 1) return;
    if (tree()->input().is_action_just_pressed("ui_cancel")) _on_btn_close_pressed();
}

void UI_jitan_queren::_on_btn_jinru_pressed() {
    if (!tree() || view() != 0) return;
    engine::SceneTree& t = *tree();
    auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
    Guanqia_1* level = running_level_of(t);
    if (!ps || !ps->caozuo || !level || !level->player) return;
    // Asked first: a stage that cannot be entered leaves the confirmation open
    // and the level untouched. The switch comes frames later, after these lines.
    auto* loading = t.singleton_as<UiLoading>("UiLoading");
    if (!loading || !loading->_chuxian(JsonShuju::level_path(screen_id), change_zuobiao)) return;
    // Has to come before queue_free(), since a hold that still has play gives it back when the
    // screen is freed, here in the middle of a scene change.
    hold_.hand_over();  // the stage brings play back
    ps->caozuo = false;
    ps->movie = false;
    ps->tansuolv = 0;
    ps->set_screen_atkbuff_onoff(false);
    // Records where the player stands now, taken from the running level; change_zuobiao is the
    // spot passed to the loader instead. It gets ps as it is at this point, with tansuolv 0 and
    // fangxiang not yet -1, so moving these lines changes what it can see.
    take_yishijie_snapshot(*ps, level->id, level->player->position, level->player->fangxiang);
    ps->fangxiang = -1;  // the stage starts with its own facing
    level->save_dikuai();
    hud_out(t, false);
    play_once(t, btn_anxia_sound, -5);
    queue_free();
}

void UI_jitan_queren::_on_btn_lingqu_pressed() {
    if (!tree() || view() != 1) return;
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    if (!ps || !ps->caozuo) return;
    // Lowered before the task starts. ui_state is not changed by the claim, so view() stays 1
    // during the fade and this flag is what stops a second payment.
    ps->caozuo = false;
    tasks.start(claim(), "UI_jitan_queren.claim");
}

void UI_jitan_queren::_on_btn_close_pressed() {
    if (!tree() || view() == 1) return;
    auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju");
    if (!ps || !ps->caozuo) return;
    ps->caozuo = false;
    tasks.start(close(), "UI_jitan_queren.close");
}

// Stores the claimed state first, then fades out, and pays only after the fade.
engine::Task<void> UI_jitan_queren::claim() {
    engine::SceneTree& t = *tree();
    auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
    const std::string key = std::to_string(screen_id);
    if (ps->complete_yishijie && ps->complete_yishijie->is_object())
        (*ps->complete_yishijie)[key] = 2;
    // The callback captures this copy, not the screen. The state 2 is already stored, so an altar
    // that reads the record in _chushi finds it; altars of other stages are passed over.
    const int stage_id = screen_id;
    t.call_group("obj_jitan", [stage_id](engine::Node& altar) {
        auto id = altar.get_property("screen_id");
        if (id && id->as_int() == stage_id) altar.call("_chushi");
    });
    animation->play("xiaoshi");
    play_once(t, btn_anxia_sound, -5);
    co_await animation->animation_finished;

    // The rewards come once the screen has gone.
    auto* js = t.singleton_as<JsonShuju>("JsonShuju");
    const Json& stage = js->guanqia_yishijie_data.record(screen_id);
    const int exp = static_cast<int>(json_int(stage, "reward_exp"));
    // The same amount goes to the balance and to the archive's running total, while the HUD gets
    // the gain alone: with 200 owned and 50 paid the balance is 250 and exp_value is 50.
    ps->set_money_tianfu(ps->money_tianfu() + exp);
    if (auto* archive = t.singleton_as<ArchiveShuju>("ArchiveShuju"))
        archive->set_tianfu_value_total(archive->tianfu_value_total() + exp);
    if (MainUi* hud = main_ui_of(t)) {
        hud->exp_value = exp;
        if (hud->award_animation) hud->award_animation->play("ui_award_exp");
    }
    if (award_xiyou_list_id == 3) {
        // The reward names a row of the table, and the card's own id is read from it. Card 12 is
        // stored under the key "12" as [12, 0].
        const int card = static_cast<int>(
            json_int(js->tianfu_list_data.record(json_int(stage, "reward_special")), "id"));
        if (card == 0) {
            // the table has no such card (logged by the table); nothing to grant
        } else if (ps->own_tianfu) {
            (*ps->own_tianfu)[std::to_string(card)] = Json::array({card, 0});
            // Needs both the popup's scene and a HUD. The co_return matters: going on would reach
            // give_back() below and free the player behind the popup.
            if (t.registry().has_scene(award_tianfu_scene) && main_ui_of(t)) {
                hold_.hand_over();
                ps->set_award_tianfu_tishi(card);  // the popup gives control back
                queue_free();
                co_return;
            }
            engine::log_once(engine::LogLevel::Warning, "UI_jitan_queren:award_tianfu",
                             "altar confirmation: no new card popup (\"" +
                                 std::string(award_tianfu_scene) +
                                 "\"); the card is owned and control is given back");
        }
    }
    // Reached when no popup takes over: another reward kind, no such card, no own_tianfu, or no
    // popup scene or HUD.
    hold_.give_back();
    queue_free();
}

engine::Task<void> UI_jitan_queren::close() {
    engine::SceneTree& t = *tree();
    animation->play("xiaoshi");
    play_once(t, btn_anxia_sound, -5);
    play_once(t, close_sound, 0);
    // Play returns only after the fade, so the player cannot act behind a screen that is still
    // visible.
    co_await animation->animation_finished;
    hold_.give_back();
    queue_free();
}

void UI_jitan_queren::bind_properties(engine::PropertyList& list) {
    CanvasLayer::bind_properties(list);
    list.add("screen_id", &screen_id);
    list.add("change_zuobiao", &change_zuobiao);
    list.add("fangxiang", &fangxiang);
    list.add("complete", &complete);
    list.add("ui_state", &ui_state);
    // fill_panel() overwrites this from the stage record, so a value set from outside lasts only
    // when JsonShuju is absent.
    list.add("award_xiyou_list_id", &award_xiyou_list_id);
}

void register_UI_jitan_queren(engine::SceneRegistry& registry) {
    registry.register_scene(UI_jitan_queren::scene_path,
                            [] { return std::make_unique<UI_jitan_queren>(); });
}

}  // namespace game
