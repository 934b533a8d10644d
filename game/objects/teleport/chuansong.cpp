/*
 * Moves the player to another level when it steps onto the point. An entry raises the stop flag,
 * physics_process waits for the player's MOVIE state, and pass then settles the destination, does
 * the bookkeeping and hands path and arrival to UiLoading. fired_ blocks further entries from the
 * moment a destination is accepted, and a refusal returns control through give_play_back. A point
 * with special_chuxian starts undetected and undrawn, and the end of its appear animation drives
 * the camera and the cutscene.
 */
#include "game/objects/teleport/chuansong.h"

#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/render/art_kit.h"
#include "engine/scene/camera.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/play_hold.h"
#include "game/level/yishijie_snapshot.h"
#include "game/objects/teleport/jitan_common.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/Quest.h"
#include "game/state/UiLoading.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

constexpr double camera_back_s = 1.0;

// Numbers are compared as doubles, so a stored 7.0 matches 7. Entries that are not numbers are
// skipped, and a value that is no array holds nothing.
bool list_has(const Json& list, int64_t v) {
    if (!list.is_array()) return false;
    for (const auto& e : list)
        if (e.is_number() && e.get<double>() == static_cast<double>(v)) return true;
    return false;
}

// Appends v to the list (made a list when it is none) unless it is there.
void append_once(Json& list, int64_t v) {
    if (!list.is_array()) list = Json::array();
    if (!list_has(list, v)) list.push_back(v);
}

// The point's own look and the two effect looks: the art kit's teleport ring.
class Chuansong_effect : public engine::Node2D {
public:
    explicit Chuansong_effect(bool up) : Node2D(up ? "Chuansong_up" : "Chuansong_right"), up_(up) {}
    std::string kind() const override { return "Chuansong_effect"; }
    void draw(engine::Canvas& canvas) const override {
        engine::art::FigureState st;
        st.on = true;
        st.time_s = tree() ? tree()->game_time_s() : 0.0;
        // the "right" ring turns the other way
        if (!up_) st.time_s = -st.time_s;
        engine::art::draw_figure(canvas, engine::art::Figure::Teleport, {0, 0}, st);
    }

private:
    bool up_;
};

}  // namespace

chuansong::chuansong() : GridObject("chuansong") {
    type = kind_code::chuansong;
    // walked onto: the ray must not meet it
    collision_layer = 0;
    collision_mask = player_layers::jiance_jiguan | player_layers::body;
    add_chuxian(*this);
    // Both methods can also be called by name; any arguments passed are ignored.
    add_method("_choose_fangxiang", [this](const engine::Array&) { _choose_fangxiang(); });
    add_method("_from_luocha_to_other", [this](const engine::Array&) { _from_luocha_to_other(); });
}

std::string chuansong::label() const {
    return object_label(*this, "teleport point");
}

void chuansong::ready() {
    add_to_group("obj_chuansong");
    set_physics_process(false);
    area_entered.connect(life(), [this](engine::Area2D* other) { _on_area_entered(other); });
    body_entered.connect(life(), [this](engine::Node2D* b) { _on_body_entered(b); });
    anim_player->animation_finished.connect(
        life(), [this](const std::string& n) { _on_animation_finished(n); });
    // Signals and values are dealt with before the early return below, so a point held back for a
    // cutscene is fully wired when it is switched on.
    check_values();
    if (special_chuxian) {
        set_monitoring(false);  // a cutscene switches it on
        sprite_shown_ = false;
        return;
    }
    show_chushi();
}

// Only ziyuan_type is corrected: a 5, for example, is logged and becomes 0. The other checks just
// warn and leave their values for pass to deal with. Without JsonShuju the two table checks are
// skipped.
void chuansong::check_values() {
    engine::SceneTree* t = tree();
    auto* js = t ? t->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (screen_id <= 0 && luochashu <= 0)
        engine::log_warning(label() + ": property \"screen_id\" is " + std::to_string(screen_id) +
                            ", no level; the point will not change the level");
    if (ziyuan_type < 0 || ziyuan_type > 2) {
        engine::log_warning(label() + ": property \"ziyuan_type\" is " +
                            std::to_string(ziyuan_type) + "; its own picture is shown");
        ziyuan_type = 0;
    }
    if (!js) return;
    if (luochashu > 0 && !js->luocha_screen_id_data.has(luochashu))
        engine::log_warning(label() + ": property \"luochashu\" " + std::to_string(luochashu) +
                            " is not in luocha_id.json; the shrine's way back to it will fall "
                            "back to the hub exit's own destination");
    if (story_id != 0 && !js->story_id_scenes_data.has(story_id))
        engine::log_warning(label() + ": property \"story_id\" " + std::to_string(story_id) +
                            " is not in story_id_scenes.json; the level changes without it");
}

// ---- display and reveal -------------------------------------------------------

void chuansong::show_chushi() {
    if (chushi_ == 0) {
        sprite_shown_ = false;
        return;
    }
    // The point draws its own ring only for type 0. Types 1 and 2 get an effect node as a child,
    // which draws itself.
    sprite_shown_ = ziyuan_type == 0;
    if (ziyuan_type == 1 || ziyuan_type == 2) {
        if (engine::SceneTree* t = tree()) {
            if (auto fx = t->registry().instance(ziyuan_type == 1 ? effect_up : effect_right))
                add_child(std::move(fx));
        }
    }
    anim_player->play("chuxian");
    if (miniicon_index != -1 && tree()) {
        if (auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju"))
            ps->_minimap_icon(*this, miniicon_index);
    }
}

// The signal goes out last, so listeners find the point already shown and, in a running level, its
// position recorded.
void chuansong::reveal() {
    chushi_ = 1;
    show_chushi();
    if (engine::SceneTree* t = tree()) {
        if (Guanqia_1* level = Guanqia_1::running(*t))
            level->append_position_once(level->obj_chuansongdian, *this);
    }
    revealed.emit();
}

void chuansong::_on_animation_finished(const std::string& anim) {
    if (anim != "chuxian" || !special_chuxian || !tree()) return;
    Guanqia_1* level = Guanqia_1::running(*tree());
    Player* p = level ? level->player.get() : nullptr;
    if (!p || !p->camera) return;
    const engine::Vec2 from = p->camera->global_position();
    // The tween outlives this call, so the player is held by a reference that is asked again at
    // each step instead of by a raw pointer.
    engine::NodeRef<Player> ref(p);
    camera_tween_ = engine::create_tween(this);
    // The player's position is read anew at each step, so the glide ends on the player even if it
    // has moved. With the camera at x 100 and the player at x 300, k = 0.5 puts the camera at 200.
    camera_tween_->tween_method(
        [ref, from](double k) {
            if (Player* pl = ref.get(); pl && pl->camera)
                pl->camera->set_global_position(from + (pl->global_position() - from) * k);
        },
        0.0, 1.0, camera_back_s);
    // The cutscene advances only here, after the glide, so its next step starts with the camera on
    // the player.
    camera_tween_->tween_callback([this, ref] {
        if (Player* pl = ref.get(); pl && pl->camera)
            pl->camera->set_global_position(pl->global_position());
        if (tree()) advance_cutscene(*tree());
    });
}

// ---- activation ----------------------------------------------------------------

void chuansong::_on_body_entered(engine::Node2D* body) {
    if (fired_ || !dynamic_cast<Player*>(body) || !tree()) return;
    // Raising the flag does not stop the player at once; physics_process polls until the lock has
    // happened.
    if (auto* ps = tree()->singleton_as<PlayerShuju>("PlayerShuju")) ps->movie = true;
    set_physics_process(true);
}

void chuansong::physics_process(double /*delta_s*/) {
    Guanqia_1* level = tree() ? Guanqia_1::running(*tree()) : nullptr;
    Player* p = level ? level->player.get() : nullptr;
    // the stop flag locks the player at the end of its step
    if (!p || p->state != Player::MOVIE) return;
    // Switched off before pass, so one entry leads to one pass. If pass refuses, a new entry
    // switches it on again.
    set_physics_process(false);
    pass();
}

void chuansong::_choose_fangxiang() {
    engine::SceneTree* t = tree();
    Guanqia_1* level = t ? Guanqia_1::running(*t) : nullptr;
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    if (!ps || !level || !level->player) return;
    const int f = level->player->fangxiang;
    // Only a value from LEFT to DOWN is reversed; with anything else fangxiang_biaoshijie keeps
    // what it had.
    if (f >= PlayerShuju::LEFT && f <= PlayerShuju::DOWN)
        ps->fangxiang_biaoshijie = opposite_direction(f);
}

void chuansong::_from_luocha_to_other() {
    engine::SceneTree* t = tree();
    auto* ps = t ? t->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
    auto* js = t ? t->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!ps || !js) return;
    // The return id is used up before it is looked up, so an unknown id is dropped as well and
    // does not affect later exits. On success the point's own screen_id, change_zuobiao and
    // fangxiang are overwritten, and pass reads them afterwards.
    const int id = ps->screen_luocha_id;
    ps->screen_luocha_id = 0;
    if (!js->luocha_screen_id_data.has(id)) {
        engine::log_warning(label() + ": return point " + std::to_string(id) +
                            " is not in luocha_id.json; the point's own destination is taken");
        return;
    }
    const auto& tab = js->luocha_screen_id_data;
    screen_id = static_cast<int>(tab.get_int(id, "screen_id"));
    change_zuobiao = {tab.get_real(id, "zuobiao_x"), tab.get_real(id, "zuobiao_y")};
    fangxiang = static_cast<int>(tab.get_int(id, "fangxiang", -1));
}

void chuansong::pass() {
    engine::SceneTree& t = *tree();
    auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
    auto* js = t.singleton_as<JsonShuju>("JsonShuju");
    Guanqia_1* level = Guanqia_1::running(t);
    if (!ps || !level) return;
    const int cur = level->id;
    // Below the required progress a tree acts as an ordinary point. With luochashu 3, progress 6
    // leads to screen_id, while progress 7 leads to luocha_hub. An active tree also rules out the
    // hub exit, since it is about to store a new return id.
    const bool tree_active = luochashu > 0 && ps->main_jindu >= luocha_main_jindu;
    const bool hub_exit = !tree_active && ps->screen_luocha_id > 0;

    // A destination that is no level would leave the player locked behind a
    // covered screen with the level already saved: nothing is changed instead.
    int dest = screen_id;
    // The destination is worked out in a local first, because a refusal just below must leave
    // screen_id and the return id untouched. The fields themselves change further down, by the
    // same choice.
    if (tree_active) {
        dest = luocha_hub;
    } else if (hub_exit && js && js->luocha_screen_id_data.has(ps->screen_luocha_id)) {
        dest =
            static_cast<int>(js->luocha_screen_id_data.get_int(ps->screen_luocha_id, "screen_id"));
    }
    if (js && !js->level_exists(dest)) {
        // The key contains the label, so stepping on the same point again does not repeat the
        // message.
        engine::log_once(engine::LogLevel::Warning, "chuansong:nowhere:" + label(),
                         label() + ": leads to level " + std::to_string(dest) +
                             ", which does not exist; the player walks on");
        give_play_back(t, {.story_cleared = true, .hud_back = false});
        return;
    }
    fired_ = true;
    // This is only the default arrival. The other-world exit, the other-world entrance and the hub
    // exit may each replace it below, and the last one to apply wins.
    arrival_ = change_zuobiao;
    play_once(t, "audio/jiguan/chuansong.mp3", -5);

    if (delete_screenid) ps->chuansong_once = cur;
    if (quest_tongguan) {
        if (auto* quest = t.singleton_as<Quest>("Quest")) quest->update_type_guanqia(cur);
    }
    if (special_chuansong) {
        if (complete) {
            ps->jitan_jinru = cur;
            (*ps->complete_yishijie)[std::to_string(cur)] = 1;
        }
        // The snapshot is given back before the stage's items are counted, so the loop below adds
        // to the dictionary as it stands after the return.
        ps->_clear_keys_yishijie();
        give_back_yishijie_snapshot(*ps, label());
        erase_stage_records(t, cur);
        auto* quest = t.singleton_as<Quest>("Quest");
        Json& items = *ps->save_item_dictionary;
        // The quest is told only the amount gained in the stage, while the dictionary gets the
        // sum: 2 held and 3 gained reports 3 and stores 5. A count that is not a number is taken
        // as 0.
        for (const auto& [key, count] : level->linshi_save_item.items()) {
            const int n = count.is_number() ? count.get<int>() : 0;
            if (quest) quest->update_type_item(key, n);
            const int had =
                items.contains(key) && items[key].is_number() ? items[key].get<int>() : 0;
            items[key] = had + n;
        }
        level->linshi_save_item = Json::object();  // handed over once
        arrival_ = ps->zuobiao_biaoshijie;
    } else {
        // Floor changes are saved only when leaving by other points; an other-world exit has just
        // erased its stage records instead.
        level->save_dikuai();
    }
    if (next_yishijie) {
        // Here change_zuobiao goes into the snapshot and is not used as the arrival. A facing of
        // -1 stands for a missing player.
        take_yishijie_snapshot(*ps, cur, change_zuobiao,
                               level->player ? level->player->fangxiang : -1);
        arrival_ = {0, 0};  // the stage places the player at its own start
    }
    // After this block screen_id equals the destination checked above, so the world map entries
    // and the level path must come after it.
    if (tree_active) {
        ps->screen_luocha_id = luochashu;
        screen_id = luocha_hub;
        append_once(*ps->worldmap_luochaid, luochashu);
    } else if (hub_exit) {
        _from_luocha_to_other();
        arrival_ = change_zuobiao;
    }
    if (worldmap_info) {
        append_once(*ps->worldmap_lianxian, lianxian_id);
        Json& info = *ps->worldmap_info;
        if (!info.is_object()) info = Json::object();
        // Each end of the passage is filed under its own level. Going from level 12 to 13 with ids
        // 1 and 2 adds 1 to the list "12" and 2 to the list "13". Points with a tree id record
        // only the near end.
        append_once(info[std::to_string(cur)], screen_red_id);
        if (luochashu == 0) append_once(info[std::to_string(screen_id)], next_screen_red_id);
    }
    const std::string path = JsonShuju::level_path(screen_id);
    auto* loading = t.singleton_as<UiLoading>("UiLoading");
    // The story is handed over through a field of UiLoading, so it is set before the load is asked
    // for and cleared again on refusal. The progress must match exactly; being past it is not
    // enough.
    if (story_id != 0 && loading && ps->main_jindu == main_jindu) loading->story_id = story_id;
    if (!loading || !loading->_chuxian(path, arrival_)) {
        // refused (logged there): the player walks on rather than stand locked
        if (loading) loading->story_id = 0;
        fired_ = false;
        give_play_back(t, {.story_cleared = true, .hud_back = false});
        return;
    }
    // Reached only once the load has been accepted. Resetting these values earlier would alter the
    // play state of a player who, on refusal, stays in this level.
    hud_out(t, true);
    ps->caozuo = false;
    ps->fangxiang = fangxiang;
    ps->movie = false;
    ps->tansuolv = 0;
    ps->set_screen_atkbuff_onoff(false);
    ps->screen_mp_wuxian = false;
}

// ---- properties and look --------------------------------------------------------

void chuansong::bind_properties(engine::PropertyList& list) {
    // These names are the keys that level maps use, so renaming one here cuts off the values
    // already set under it.
    GridObject::bind_properties(list);
    list.add("screen_id", &screen_id);
    list.add("ziyuan_type", &ziyuan_type);
    list.add("next_yishijie", &next_yishijie);
    list.add("special_chuansong", &special_chuansong);
    list.add("complete", &complete);
    list.add("quest_tongguan", &quest_tongguan);
    list.add("luochashu", &luochashu);
    add_vec2_property(list, "change_zuobiao", &change_zuobiao);
    list.add("fangxiang", &fangxiang);
    list.add("miniicon_index", &miniicon_index);
    list.add("special_chuxian", &special_chuxian);
    list.add("delete_screenid", &delete_screenid);
    list.add("story_id", &story_id);
    list.add("main_jindu", &main_jindu);
    list.add("worldmap_info", &worldmap_info);
    list.add("lianxian_id", &lianxian_id);
    list.add("screen_red_id", &screen_red_id);
    list.add("next_screen_red_id", &next_screen_red_id);
}

void chuansong::draw(engine::Canvas& canvas) const {
    if (!sprite_shown_) return;
    engine::art::FigureState st;
    st.time_s = tree() ? tree()->game_time_s() : 0.0;
    engine::art::draw_figure(canvas, engine::art::Figure::Teleport, {0, 0}, st);
}

void register_chuansong(engine::SceneRegistry& registry) {
    registry.register_kind(chuansong::kind_name, [] { return std::make_unique<chuansong>(); });
    // The effect scenes are registered under the same constants that show_chushi passes to the
    // registry.
    registry.register_scene(chuansong::effect_up,
                            [] { return std::make_unique<Chuansong_effect>(true); });
    registry.register_scene(chuansong::effect_right,
                            [] { return std::make_unique<Chuansong_effect>(false); });
}

}  // namespace game
