/*
 * Keeps the player's running state and turns each outside assignment into its consequences. A
 * setter stores the value, recomputes what depends on it, updates HUD nodes and raises signals,
 * and much of that is skipped while the node is outside a scene tree. Table values and the save
 * record are reached through the JsonShuju singleton. Saving runs from save_game through
 * shuju_save, which fills the record in memory, to on_savedata, which writes it. Containers are
 * held by shared handles, so a change made through them reaches the other holders too.
 */
#include "game/state/PlayerShuju.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/task.h"
#include "engine/render/screen_environment.h"
#include "engine/tilemap/tile_map.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/Quest.h"
#include "game/state/scene_links.h"
#include "game/state/world_tick.h"

namespace game {

namespace {

// Returns null without a tree or without the singleton, so callers test the result before use. A
// non-null result also proves that the tree exists, and several callers rely on that when they
// dereference it afterwards. The error is logged under one key, so repeated failures do not flood
// the log.
JsonShuju* json_shuju(engine::SceneTree* tree) {
    auto* js = tree ? tree->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!js)
        engine::log_once(
            engine::LogLevel::Error, "PlayerShuju:no-JsonShuju",
            "state: no JsonShuju singleton; tables and the save record are out of reach");
    return js;
}

Json vec2_json(engine::Vec2 v) {
    return Json::array({v.x, v.y});
}

}  // namespace

PlayerShuju::PlayerShuju() : Node("PlayerShuju") {
    Json items = Json::object();
    // The counts for ids "1" to "8" exist from the start, so a reader finds 0 and not a missing
    // key.
    for (int i = 1; i <= 8; ++i) items[std::to_string(i)] = 0;
    save_item_dictionary = make_shared_json(items);
    // Each shared handle gets a container here, because dump_state and _clear_keys_yishijie
    // dereference them without a null check.
    archive_shop_ownlist = make_shared_json();
    cbt_group = make_shared_json();
    own_tianfu = make_shared_json();
    own_shuling = make_shared_json(Json::array());
    juqing_savegroup = make_shared_json(Json::array());
    complete_yishijie = make_shared_json();
    worldmap_info = make_shared_json();
    worldmap_luochaid = make_shared_json(Json::array({1, 2}));
    worldmap_lianxian = make_shared_json(Json::array());
    worldmap_tansuo100 = make_shared_json(Json::array());
}

void PlayerShuju::ready() {
    // The level start re-applies the mode by name.
    add_method("set_mode_time_1", [this](const engine::Array& args) {
        // A call by name without an argument re-applies the current mode, which brings the groups
        // and the HUD of a newly started level in line with it. With an argument, the first one
        // becomes the new mode.
        set_mode_time_1(args.empty() ? mode_timehuisu_1_ : static_cast<int>(args[0].as_int()));
    });
}

// ---- setters ---------------------------------------------------------------
// Each setter is what another component's assignment means; PlayerShuju's own
// operations store into the members plainly and skip all of this.

namespace {

void set_atk_colour(engine::SceneTree& t, const char* hex) {
    engine::Color c;
    engine::Color::from_hex(hex, c);
    if (engine::Node* n = hud_node(t, "obj_text_atk"))
        n->set_property("font_color", engine::Value(c));
}

}  // namespace

// Current health is left as it is: raising the maximum does not heal, it only has the bar redrawn
// with the new pair.
void PlayerShuju::set_max_hp(int v) {
    max_hp_ = v;
    if (tree()) hp_shown.emit(hp_, max_hp_);
}

void PlayerShuju::set_hp(int v) {
    hp_ = v;
    engine::SceneTree* t = tree();
    if (!t) {
        // Without a tree there is nobody to tell, so just the numbers are settled, in the same
        // order as below: hp_bijiao is taken between the upper and the lower clamp.
        hp_ = std::min(hp_, max_hp_);
        hp_bijiao = hp_;
        hp_ = std::max(hp_, 0);
        return;
    }
    // Compared as reals: a quarter of 41 is 10.25, so 10 warns.
    hud_set_visible(*t, "obj_hp_tishi", static_cast<double>(v) <= max_hp_ * 0.25);
    // Listeners get the raw value, so a display can show the full amount. With a maximum of 100
    // and hp_bijiao 90, set_hp(130) raises hp_changed(130, 90), then stores 100 and raises
    // hp_shown(100, 100). While this signal runs, hp() also still returns the unclamped 130.
    hp_changed.emit(v, hp_bijiao);
    hp_ = std::min(hp_, max_hp_);
    hp_bijiao = hp_;  // a value below 0 stays below 0 here
    // Reset after hp_changed, so a caller that cleared the flag beforehand affects this one
    // assignment and the next one starts from true again.
    hp_tishi = true;
    if (hp_ <= 0) {
        // Health is set to 0 before the signal, so a listener of died reads 0 and not a negative
        // value. For set_hp(-5), hp_bijiao keeps -5 while hp_ becomes 0.
        hp_ = 0;
        died.emit();
    }
    hp_shown.emit(hp_, max_hp_);
}

void PlayerShuju::set_max_mp(int v) {
    max_mp_ = v;
    if (tree()) mp_shown.emit(mp_, max_mp_);
}

void PlayerShuju::set_mp(int v) {
    mp_ = v;
    engine::SceneTree* t = tree();
    if (t) mp_changed.emit(v, mp_bijiao);
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // has no defined result. Unlike health, mp_bijiao is taken after both clamps: set_mp(-10)
    // raises mp_changed with -10 and then leaves both mp_ and mp_bijiao at 0.
    mp_ = std::clamp(mp_, 0, std::max(max_mp_, 0));
    mp_bijiao = mp_;
    mp_tishi = true;
    if (t) mp_shown.emit(mp_, max_mp_);
}

void PlayerShuju::set_atk(int v) {
    atk_ = v;
    _real_atk();
}

void PlayerShuju::set_def(int v) {
    def_ = v;
    _reak_def();
}

void PlayerShuju::set_atk_buff(double v) {
    // The buff is a fraction added to 1, so 0.5 means half as much attack again.
    atk_buff_ = v;
    _real_atk();
}

void PlayerShuju::set_now_suit(int v) {
    now_suit_ = v;
    // The suit's bonuses are copied out of the table here, so real_atk and real_def can be
    // recomputed later without a lookup. If JsonShuju is out of reach, the bonuses of the previous
    // suit stay in force.
    if (JsonShuju* js = json_shuju(tree())) {
        const Json& suit = js->suit_data.record(v);
        suit_atk = static_cast<int>(json_int(suit, "atk"));
        suit_def = static_cast<int>(json_int(suit, "def"));
        suit_sskill1 = static_cast<int>(json_int(suit, "specal_sskill"));
    }
    // Both totals must follow the lookup, since they add suit_atk and suit_def.
    _real_atk();
    _reak_def();
}

void PlayerShuju::set_nuqi_value(int v) {
    nuqi_value_ = v;
    engine::SceneTree* t = tree();
    // Without the rage suit the value is just stored, with no wrap, HUD change or signal.
    if (suit_sskill1 != 1 || !t) return;
    // Rage counts 1, 2, 3 and then wraps: an assignment of 4 is stored as 1, and the signals below
    // carry that 1.
    if (nuqi_value_ > 3) {
        // nuqi_add_atk stays: the blow that made the kill has already reset it.
        nuqi_value_ = 1;
        set_atk_colour(*t, "#ffffff");
    } else if (nuqi_value_ == 3) {
        hud_set_visible(*t, "obj_nuqi_icon", true);
        nuqi_add_atk = 1.5;
        // real_atk is a stored total, so the new factor of 1.5 has no effect until it is
        // recomputed.
        _real_atk();
        set_atk_colour(*t, "#32ff00");
    } else {
        set_atk_colour(*t, "#ffffff");
    }
    nuqi_changed.emit(nuqi_value_);
    nuqi_shown.emit(nuqi_value_);
    // Each change waits its own second; an earlier wait still hides the pips.
    tasks.start(
        [](PlayerShuju* self) -> engine::Task<void> {
            // self is a parameter and not a capture on purpose: a coroutine copies its parameters
            // into its own frame, while a capture would live in the temporary lambda object, which
            // is gone when the wait ends.
            co_await engine::wait_seconds(1.0);
            self->nuqi_faded.emit();
        }(this),
        "PlayerShuju.nuqi");
}

void PlayerShuju::set_money_tianfu(int v) {
    money_tianfu_ = v;
    if (tree()) hud_set_text(*tree(), "obj_exp_text", std::to_string(v));
}

void PlayerShuju::set_archive_cp(int v) {
    archive_cp_ = v;
    if (tree()) hud_set_text(*tree(), "obj_cp_text", std::to_string(v));
}

void PlayerShuju::set_equip_shuling1(int v) {
    equip_shuling1_ = v;
    engine::SceneTree* t = tree();
    // Equipping fills the uses; unequipping keeps what is left.
    if (v == 0) {
        if (t) {
            if (engine::Node* icon = hud_node(*t, "shuling1_icon"))
                icon->set_property("texture", engine::Value(std::string()));
            hud_set_text(*t, "shuling1_text", "");
        }
        return;
    }
    // json_shuju returns null for a null tree, so the check on js also covers the dereferences of
    // t below.
    JsonShuju* js = json_shuju(t);
    if (!js) return;
    equip_shuling1_cishu = static_cast<int>(js->shuling_data.get_int(v, "cishu"));
    if (engine::Node* icon = hud_node(*t, "shuling1_icon"))
        icon->set_property("texture", engine::Value(js->shuling_data.get_text(v, "icon")));
    // The spirit has just been filled, so uses left and maximum are the same number: a cishu of 3
    // shows as "3/3".
    const std::string n = std::to_string(equip_shuling1_cishu);
    hud_set_text(*t, "shuling1_text", n + "/" + n);
}

void PlayerShuju::set_screen_atkbuff_onoff(bool v) {
    screen_atkbuff_onoff_ = v;
    // Switching the flag on drops the running attack buff to 0 and recomputes real_atk. Switching
    // it off changes neither.
    if (!v) return;
    atk_buff_ = 0.0;
    _real_atk();
}

void PlayerShuju::set_award_tianfu_tishi(int v) {
    award_tianfu_tishi_ = v;
    // The member works as a one-shot request: a nonzero id asks for a popup, and 0 asks for
    // nothing. It goes back to 0 at the end whether or not a popup could be made, so the same id
    // can be requested again.
    if (v == 0) return;
    // Action goes off only with a popup in place: the popup is what gives it back.
    engine::SceneTree* t = tree();
    engine::Node* ui = t ? main_ui(*t) : nullptr;
    if (auto popup = ui ? instance_scene(*t, "scenes/UI/xiaogongneng/UI_award_tianfu") : nullptr) {
        caozuo = false;
        // The id must be set before add_child, because the move there gives the popup away and
        // leaves nothing here to set it on.
        popup->set_property("id", engine::Value(v));
        ui->add_child(std::move(popup));
    }
    award_tianfu_tishi_ = 0;
}

void PlayerShuju::set_cbt_tishi(int v) {
    cbt_tishi_ = v;
    if (v == 0) return;
    engine::SceneTree* t = tree();
    JsonShuju* js = json_shuju(t);
    engine::Node* ui = t ? main_ui(*t) : nullptr;
    // Both the table and the main UI are needed; if either is absent, the request is dropped and
    // cleared below, and caozuo stays as it was.
    if (js && ui) {
        const std::string path = js->cbt_group_data.get_text(v, "path");
        if (path.empty())
            engine::log_once(engine::LogLevel::Warning,
                             "PlayerShuju:cbt_tishi:" + std::to_string(v),
                             "state: cangbaotu.json: record " + std::to_string(v) +
                                 ": field \"path\" is empty; no map card is shown");
        // As with the card popup: action goes off only with the card in place.
        if (auto card = path.empty() ? nullptr : instance_scene(*t, path)) {
            // caozuo is switched off after the card has been created, so a path that yields no
            // scene cannot leave the player unable to act.
            caozuo = false;
            card->set_property("id", engine::Value(v));
            card->set_property("type", engine::Value(0));  // announced on gain
            ui->add_child(std::move(card));
        }
    }
    cbt_tishi_ = 0;
}

void PlayerShuju::set_mode_time_1(int v) {
    mode_timehuisu_1_ = v;
    engine::SceneTree* t = tree();
    if (!t) return;
    // The group calls carry no argument, so the new mode has to be in mode_timehuisu_1_ before
    // they run. They are repeated on each assignment, even of the same mode, which lets a level
    // start use this setter to refresh its objects.
    t->call_group("obj_nishijie", [](engine::Node& n) { n.call("change_state"); });
    t->call_group("item_group", [](engine::Node& n) { n.call("_choose_chushi"); });
    // Mode 1 is the one with a step budget on screen; any other value hides it. The label is
    // rewritten on showing, because step_value_ may have been stored plainly in the meantime.
    if (v == 1) {
        hud_set_visible(*t, "time_huisu_ui", true);
        hud_set_text(*t, "time_label",
                     std::to_string(step_value_) + "/" + std::to_string(max_step_value));
    } else {
        hud_set_visible(*t, "time_huisu_ui", false);
    }
    time_mode_changed.emit(v);
}

void PlayerShuju::set_step_value(int v) {
    step_value_ = std::min(v, max_step_value);  // no lower clamp: the step end checks it
    engine::SceneTree* t = tree();
    if (!t) return;
    hud_set_text(*t, "time_label",
                 std::to_string(step_value_) + "/" + std::to_string(max_step_value));
    // The animation is started on each assignment: "tishi" at 10 steps or fewer, "fangda" from 11
    // up. A missing node or one of another type gives null and is skipped.
    if (auto* anim = dynamic_cast<engine::AnimationPlayer*>(hud_node(*t, "daodiji_animationplay")))
        anim->play(step_value_ <= 10 ? "tishi" : "fangda");
}

void PlayerShuju::set_time_low(bool v) {
    time_low_ = v;
    engine::SceneTree* t = tree();
    // Assigning false just stores the flag; the return to normal speed belongs to the task started
    // below.
    if (!v || !t) return;
    // At a scale of 0.1 the 0.12 seconds of game time waited below last about 1.2 seconds of real
    // time.
    t->set_time_scale(0.1);
    time_low_changed.emit(true);
    tasks.start(
        [](PlayerShuju* self) -> engine::Task<void> {
            // Game time: a tenth of real speed while it lasts.
            co_await engine::wait_seconds(0.12);
            // The flag and the scale are restored before the signal, so a listener finds
            // time_low() false and normal speed. The member is stored directly, as the setter
            // would do nothing more for false.
            self->time_low_ = false;
            self->tree()->set_time_scale(1.0);
            self->time_low_changed.emit(false);
        }(this),
        "PlayerShuju.time_low");
}

void PlayerShuju::set_jiesuo_smallmap(bool v) {
    // This button, like those of the world map and skill 1, follows its flag in both directions,
    // so locking hides it again.
    jiesuo_smallmap_ = v;
    if (tree()) hud_set_visible(*tree(), "btn_minimap", v);
}
void PlayerShuju::set_jiesuo_worldmap(bool v) {
    jiesuo_worldmap_ = v;
    if (tree()) hud_set_visible(*tree(), "btn_worldmap", v);
}
void PlayerShuju::set_jiesuo_skill_1(bool v) {
    jiesuo_skill_1_ = v;
    if (tree()) hud_set_visible(*tree(), "skill_quyu", v);
}
// Locking skills 2, 3 and the tree spirits again never hides them.
void PlayerShuju::set_jiesuo_skill_2(bool v) {
    jiesuo_skill_2_ = v;
    if (v && tree()) hud_set_visible(*tree(), "icon_skill_2", true);
}
void PlayerShuju::set_jiesuo_skill_3(bool v) {
    jiesuo_skill_3_ = v;
    if (v && tree()) hud_set_visible(*tree(), "icon_skill_3", true);
}
void PlayerShuju::set_jiesuo_tree(bool v) {
    jiesuo_tree_ = v;
    if (v && tree()) hud_set_visible(*tree(), "equip_shuling1", true);
}

void PlayerShuju::set_jiesuo_archive(bool v) {
    jiesuo_archive_ = v;
    engine::SceneTree* t = tree();
    if (!t) return;
    if (v) {
        // Unlocking does not show the hint icon itself but leaves that to ArchiveShuju; locking
        // hides it directly.
        if (auto* archive = t->singleton_as<ArchiveShuju>("ArchiveShuju"))
            archive->_btn_choose_tishi();
    } else {
        hud_set_visible(*t, "icon_tishi", false);
    }
}

void PlayerShuju::set_shouji_cishu(int v) {
    shouji_cishu_ = v;
    engine::log_info("受击次数" + std::to_string(v));
}

void PlayerShuju::drop_pending_hits() {
    // Going through the setters and not the members puts the two resets into the log, where an
    // exchange can be followed to its end.
    set_shouji_normal(0);
    set_shouji_cishu(0);
}

void PlayerShuju::set_shouji_normal(int v) {
    shouji_normal_ = v;
    engine::log_info("普通攻击被反击次数" + std::to_string(v));
}

void PlayerShuju::set_waring(int v) {
    waring_ = v;
    engine::log_info("预警次数" + std::to_string(v));
}

void PlayerShuju::set_step_onoff(bool v) {
    // The argument is a trigger and is not stored: true calls world_tick once if there is a tree,
    // false calls nothing.
    step_onoff_ = false;  // false again before the walk: a setter reached from the tick reads false
    if (v && tree()) world_tick(*tree());
}

// ---- operations ------------------------------------------------------------

void PlayerShuju::_real_atk() {
    // The fraction is cut once, after all factors. With atk 6, suit 1, buff 0.5 and rage 1.5 the
    // product is 7 * 1.5 * 1.5 = 15.75, giving 15. Code that stores one of these inputs directly
    // has to call this method afterwards, or real_atk stays stale.
    real_atk = static_cast<int>(std::trunc((atk_ + suit_atk) * (1.0 + atk_buff_) * nuqi_add_atk));
    if (tree()) hud_set_text(*tree(), "obj_text_atk", std::to_string(real_atk));
}

void PlayerShuju::_reak_def() {
    // Defence is a plain sum; neither the buff nor rage enters it.
    real_def = def_ + suit_def;
    if (tree()) hud_set_text(*tree(), "obj_text_def", std::to_string(real_def));
}

int PlayerShuju::skill1_mp_zhenshi() const {
    int cost = skill1_mp - tf_skill1_mp_int;
    // Mode 1 halves the cost, rounded up. A cost of 25 - 4 = 21 becomes 10.5 and then 11; dividing
    // by the integer 2 would already have lost the half.
    if (mode_timehuisu_1_ == 1) cost = static_cast<int>(std::ceil(cost / 2.0));
    // A reduction above the base cost would turn the cast into a mana gain.
    return std::max(cost, 0);
}

void PlayerShuju::_clear_keys_yishijie() {
    // Keys "1" to "4" keep their counts. The container is shared, so after a load the zeros are in
    // save_data at once as well.
    for (const char* key : {"5", "6", "7", "8"}) (*save_item_dictionary)[key] = 0;
}

void PlayerShuju::_minimap_icon(const engine::Node& obj, int index, bool mirrored) {
    engine::SceneTree* t = tree();
    engine::Node* level = t ? running_level(*t) : nullptr;
    auto* layer = level ? dynamic_cast<engine::TileMap*>(level->find_child("tilemap")) : nullptr;
    auto* overlay =
        level ? dynamic_cast<engine::TileMap*>(level->find_child("minimap_diejia")) : nullptr;
    // An object that is not a Node2D has no position to mark and takes the same early return as a
    // missing layer.
    const auto* where = dynamic_cast<const engine::Node2D*>(&obj);
    if (!layer || !overlay || !where) {
        engine::log_once(
            engine::LogLevel::Warning, "PlayerShuju:_minimap_icon",
            "state: the running scene has no \"tilemap\" and \"minimap_diejia\" layers; "
            "minimap icons are skipped");
        return;
    }
    // The position goes from global to the tilemap's local space and then to a cell, and that cell
    // is used unchanged on the overlay. Both layers must therefore use the same cell grid for the
    // icon to land on the object.
    overlay->set_cell(layer->world_to_map(layer->to_local(where->global_position())), index,
                      mirrored);
}

void PlayerShuju::shuju_save() {
    JsonShuju* js = json_shuju(tree());
    if (!js) return;
    SaveRecord& r = js->save_data;
    r.set("playershuju_main_juqing", main_jindu);
    r.set("quest_zhuid", quest_zhuid);
    // Containers go in by handle through set_shared, plain values through set. A container added
    // to the saved state later needs the same treatment to stay shared with the record.
    r.set_shared("juqing_savegroup", juqing_savegroup);
    r.set("jiesuo_book", jiesuo_book);
    r.set("jiesuo_suit", jiesuo_suit);
    r.set("jiesuo_tree", jiesuo_tree_);
    r.set("jiesuo_jiyi", jiesuo_jiyi);
    r.set("jiesuo_screen", jiesuo_screen);
    r.set("jiesuo_archive", jiesuo_archive_);
    r.set("jiesuo_fly", jiesuo_fly);
    r.set("jiesuo_smallmap", jiesuo_smallmap_);
    // One flag feeds two keys of the record, so both always agree after a save.
    r.set("jiesuo_mainui_smallmap", jiesuo_smallmap_);
    // The order is level id, x, y, for example [3, 170.0, 42.5], and a reader depends on it
    // because the entries have no names.
    r.set("saveload_zuobiao", Json::array({saveload_zuobiao.guanqia_id, saveload_zuobiao.position.x,
                                           saveload_zuobiao.position.y}));
    r.set("jiesuo_skill_1", jiesuo_skill_1_);
    r.set("jiesuo_skill_2", jiesuo_skill_2_);
    r.set("jiesuo_skill_3", jiesuo_skill_3_);
    r.set("now_suit", now_suit_);
    // The maxima are recorded here, but not current health or mana, nor the attack buff, the rage
    // value or the derived real_atk and real_def.
    r.set("maxhp", max_hp_);
    r.set("maxmp", max_mp_);
    r.set("atk", atk_);
    r.set("def", def_);
    r.set("player_lv", player_lv);
    r.set("player_exp", player_exp);
    r.set("money_tianfu", money_tianfu_);
    r.set("archive_cp", archive_cp_);
    r.set_shared("save_item_dictionary", save_item_dictionary);
    r.set_shared("archive_shop_ownlist", archive_shop_ownlist);
    r.set_shared("own_shuling", own_shuling);
    r.set_shared("cbt_group", cbt_group);
    r.set("equip_shuling1", equip_shuling1_);
    r.set("equip_shuling2", equip_shuling2);
    r.set_shared("own_tianfu", own_tianfu);
    r.set("tf_beici", tf_beici);
    r.set("tf_killexp", tf_killexp);
    r.set("tf_skill1_mp_int", tf_skill1_mp_int);
    r.set("tf_skill1_value", skill1_value_1);
    r.set("screen_atkbuff_onoff", screen_atkbuff_onoff_);
    r.set("screen_mp_wuxian", screen_mp_wuxian);
    r.set_shared("complete_yishijie", complete_yishijie);
    r.set("screen_luocha_id", screen_luocha_id);
    r.set("jiesuo_worldmap", jiesuo_worldmap_);
    r.set_shared("worldmap_info", worldmap_info);
    r.set_shared("worldmap_lianxian", worldmap_lianxian);
    r.set_shared("worldmap_tansuo100", worldmap_tansuo100);
    r.set_shared("worldmap_luochaid", worldmap_luochaid);
    // tree() needs no check, since js was found through it. If either singleton is absent its step
    // is skipped, and the fields it would write keep what the record already held.
    if (auto* archive = tree()->singleton_as<ArchiveShuju>("ArchiveShuju")) archive->save_archive();
    if (auto* quest = tree()->singleton_as<Quest>("Quest")) quest->save_quest_state();
}

engine::Status PlayerShuju::save_game(int guanqia_id, engine::Vec2 player_position) {
    JsonShuju* js = json_shuju(tree());
    if (!js) return engine::fail("save: no JsonShuju; nothing written");
    // The place must be stored before shuju_save, which copies it into the record; the file is
    // written last, from the complete record. If that write fails, save_data in memory already
    // holds the new state.
    saveload_zuobiao = {guanqia_id, player_position};
    shuju_save();
    return js->on_savedata();
}

Json PlayerShuju::dump_state() const {
    // The shared containers are dereferenced and so copied, which makes the result a snapshot that
    // later changes do not touch. Keys follow the member names, so some differ from the save
    // record: main_jindu here is playershuju_main_juqing there.
    Json j = Json::object();
    j["tile_width"] = tile_width;
    j["tile_high"] = tile_high;
    j["start_zuobiao"] = vec2_json(start_zuobiao);
    j["fangxiang"] = fangxiang;
    j["fangxiang_biaoshijie"] = fangxiang_biaoshijie;
    j["chuansong_once"] = chuansong_once;
    j["jitan_jinru"] = jitan_jinru;
    j["screen_luocha_id"] = screen_luocha_id;
    j["caozuo"] = caozuo;
    j["caozuo_ui_tab"] = caozuo_ui_tab;
    j["max_hp"] = max_hp_;
    j["hp"] = hp_;
    j["hp_bijiao"] = hp_bijiao;
    j["hp_tishi"] = hp_tishi;
    j["max_mp"] = max_mp_;
    j["mp"] = mp_;
    j["mp_bijiao"] = mp_bijiao;
    j["mp_tishi"] = mp_tishi;
    j["atk"] = atk_;
    j["def"] = def_;
    j["atk_buff"] = atk_buff_;
    j["real_atk"] = real_atk;
    j["real_def"] = real_def;
    j["player_lv"] = player_lv;
    j["player_exp"] = player_exp;
    j["now_suit"] = now_suit_;
    j["suit_atk"] = suit_atk;
    j["suit_def"] = suit_def;
    j["suit_sskill1"] = suit_sskill1;
    j["nuqi_value"] = nuqi_value_;
    j["nuqi_add_atk"] = nuqi_add_atk;
    j["money_tianfu"] = money_tianfu_;
    j["archive_cp"] = archive_cp_;
    j["save_item_dictionary"] = *save_item_dictionary;
    j["archive_shop_ownlist"] = *archive_shop_ownlist;
    j["cbt_group"] = *cbt_group;
    j["own_tianfu"] = *own_tianfu;
    j["own_shuling"] = *own_shuling;
    j["equip_shuling1"] = equip_shuling1_;
    j["equip_shuling2"] = equip_shuling2;
    j["equip_shuling1_cishu"] = equip_shuling1_cishu;
    j["tf_beici"] = tf_beici;
    j["tf_killexp"] = tf_killexp;
    j["skill1_value_1"] = skill1_value_1;
    j["tf_skill1_mp_int"] = tf_skill1_mp_int;
    j["tf_item_buff"] = tf_item_buff;
    j["skill1_mp"] = skill1_mp;
    j["skill1_fanwei"] = skill1_fanwei;
    // A computed value, listed beside its inputs skill1_mp, tf_skill1_mp_int and mode_timehuisu_1,
    // so a dump shows the cost a cast would have at that moment.
    j["skill1_mp_zhenshi"] = skill1_mp_zhenshi();
    j["screen_atkbuff_onoff"] = screen_atkbuff_onoff_;
    j["screen_mp_wuxian"] = screen_mp_wuxian;
    j["story_id"] = story_id;
    j["story_sort"] = story_sort;
    j["main_jindu"] = main_jindu;
    j["juqing_savegroup"] = *juqing_savegroup;
    j["quest_zhuid"] = quest_zhuid;
    j["yindao_boss"] = yindao_boss;
    j["movie"] = movie;
    j["award_tianfu_tishi"] = award_tianfu_tishi_;
    j["cbt_tishi"] = cbt_tishi_;
    j["dead_dubai_id"] = dead_dubai_id;
    j["ui_snd_tishi"] = ui_snd_tishi;
    j["mode_timehuisu_1"] = mode_timehuisu_1_;
    j["max_step_value"] = max_step_value;
    j["step_value"] = step_value_;
    j["time_low"] = time_low_;
    j["daojishi_caita"] = daojishi_caita;
    j["save_zuobiao"] = vec2_json(save_zuobiao);
    j["next_zuobiao"] = vec2_json(next_zuobiao);
    j["saveload_zuobiao"] = Json::array(
        {saveload_zuobiao.guanqia_id, saveload_zuobiao.position.x, saveload_zuobiao.position.y});
    j["hp_biaoshijie"] = hp_biaoshijie;
    j["mp_biaoshijie"] = mp_biaoshijie;
    j["zuobiao_biaoshijie"] = vec2_json(zuobiao_biaoshijie);
    j["guanqia_id_biaoshijie"] = guanqia_id_biaoshijie;
    j["complete_yishijie"] = *complete_yishijie;
    j["jiesuo_smallmap"] = jiesuo_smallmap_;
    j["jiesuo_worldmap"] = jiesuo_worldmap_;
    j["jiesuo_skill_1"] = jiesuo_skill_1_;
    j["jiesuo_skill_2"] = jiesuo_skill_2_;
    j["jiesuo_skill_3"] = jiesuo_skill_3_;
    j["jiesuo_book"] = jiesuo_book;
    j["jiesuo_tree"] = jiesuo_tree_;
    j["jiesuo_jiyi"] = jiesuo_jiyi;
    j["jiesuo_suit"] = jiesuo_suit;
    j["jiesuo_screen"] = jiesuo_screen;
    j["jiesuo_archive"] = jiesuo_archive_;
    j["jiesuo_fly"] = jiesuo_fly;
    j["shouji_cishu"] = shouji_cishu_;
    j["shouji_normal"] = shouji_normal_;
    j["waring"] = waring_;
    j["tansuolv"] = tansuolv;
    j["step_onoff"] = step_onoff_;
    j["worldmap_info"] = *worldmap_info;
    j["worldmap_luochaid"] = *worldmap_luochaid;
    j["worldmap_lianxian"] = *worldmap_lianxian;
    j["worldmap_tansuo100"] = *worldmap_tansuo100;
    return j;
}

}  // namespace game
