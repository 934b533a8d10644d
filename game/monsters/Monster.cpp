/*
 * Runs a grid monster from its table row to its death or revival. Nodes and animations are built
 * in code, the numbers come from JsonShuju, and one `state`, read by set_state() on each physics
 * tick, decides what it does. Other code steers it by writing `state` with flags such as
 * start_atack and shoot. Ends of animations carry it on: a flinch leads to hurt_finished(), a
 * death to the reward, and a strike waits before it lays its damage area. A blow booked in
 * hit_exchange has to be settled on whichever road the hit ends.
 */
#include "game/monsters/Monster.h"

#include <cmath>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/art_kit_figures.h"
#include "engine/render/sprite.h"
#include "engine/tiled/tiled_loader.h"
#include "engine/tilemap/tile_map.h"
#include "game/combat/hit_exchange.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/main_ui.h"
#include "game/level/play_hold.h"
#include "game/monsters/Attack_area.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/Quest.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

using engine::Value;
using engine::Vec2;

namespace {

// The art kit's stand-in figure for a table id (there is no skeletal data).
const char* figure_of(int id) {
    switch (id) {
        case 5:
            return "pangolin";
        case 6:
            return "unicorn";
        case 7:
        case 8:
            return "wildcat";
        case 12:
            return "boar";
        default:
            return "wildcat";
    }
}

// The default box is 90 wide, so a label placed at x -45 is centred over the monster. Labels in
// the stat box replace the size after the call.
engine::Label* add_label(engine::Node& parent, const char* name, Vec2 at, int size_px) {
    auto* l = parent.add_new_child<engine::Label>(name);
    l->position = at;
    l->size = {90, 20};
    l->align = engine::HAlign::Center;
    l->style.size_px = size_px;
    return l;
}

}  // namespace

std::string Monster::look_figure() const {
    // the table's model names the kind; an unknown one keeps the id's stand-in
    if (!engine::art::resolve_figure(model_path_).empty()) return model_path_;
    return figure_of(id);
}

// The search starts with the node itself and climbs, so a child such as a label or a strike's area
// leads to the monster that holds it. Null in, or no monster above, gives null.
Monster* as_monster(engine::Node* n) {
    for (; n; n = n->parent())
        if (auto* m = dynamic_cast<Monster*>(n)) return m;
    return nullptr;
}

// ---- construction ------------------------------------------------------------

Monster::Monster() : GridObject("Monster") {
    type = kind_code::Monster;
    // This group is how the rest of the game reaches monsters: the repeated strikes after a
    // player's hit, the healing round and the state dump all walk it.
    add_to_group("monster");
    // The nodes come first, because build_animations() fills the `animation` player that
    // build_nodes() creates.
    build_nodes();
    build_animations();
    add_method("_choose_ziyuan", [this](const engine::Array&) { _choose_ziyuan(); });
    add_method("chushi_change", [this](const engine::Array&) { chushi_change(); });
    // When called by name without an argument, the monster's current facing is used.
    add_method("anima_daiji", [this](const engine::Array& a) {
        anima_daiji(a.empty() ? fangxiang : int(a[0].as_int()));
    });
    add_method("skill_fanwei", [this](const engine::Array& a) {
        skill_fanwei(a.empty() ? fangxiang : int(a[0].as_int()));
    });
    add_method("set_hp", [this](const engine::Array& a) {
        if (!a.empty()) set_hp(static_cast<int>(a[0].as_int()));
    });
}

void Monster::build_nodes() {
    anima_jiaodi = add_new_child<engine::Polygon2D>("anima_jiaodi");
    {
        auto* ring = static_cast<engine::Polygon2D*>(anima_jiaodi);
        // Twenty points, 18 degrees apart, make a flat ellipse 60 wide and 24 high as the shadow
        // under the feet.
        for (int i = 0; i < 20; ++i) {
            double a = i * 2.0 * 3.14159265358979 / 20;
            ring->polygon.push_back({std::cos(a) * 30, std::sin(a) * 12});
        }
        ring->color = engine::Color{0, 0, 0, 0.2f};
    }
    sprite_bones = add_new_child<engine::SkeletonPlayer>("sprite_bones");
    // lengths stand for the skeletons' own; a strike's blow (attack_speed) lands
    // before "gongji" completes
    sprite_bones->add_animation("daiji", 1.2);
    sprite_bones->add_animation("gongji", 0.7);
    sprite_bones->add_animation("fangyuguocheng", 0.3);
    sprite_bones->add_animation("fangyu", 1.0);
    sprite_bones->add_animation("fangyuzhihou", 0.3);
    sprite_bones->add_animation("yun", 1.0);
    sprite_bones->animation_completed.connect(
        life(), [this](const std::string& name) { _on_sprite_bones_completed(name); });

    sprite = add_new_child<engine::AnimatedSprite>("sprite");
    sprite->position = {0, -100};
    sprite->set_visible(false);
    {
        // The star frames are built once and shared by every monster, since they are the same for
        // all.
        static const std::shared_ptr<engine::SpriteFrames> stars = [] {
            auto f = std::make_shared<engine::SpriteFrames>();
            auto& a = f->add_animation("xuanyun", 10, true);
            for (int i = 0; i < 6; ++i)
                a.add_frame("sprite/effect/xuanyun/xuanyun_" + std::to_string(i) + ".png");
            return f;
        }();
        sprite->frames = stars;
    }

    // The stat box lies on the monster's own cell, below its feet: a figure on a
    // cell behind is drawn before the monster and would vanish under a box over
    // its head, while one in front is drawn after it and covers the box.
    stat_box = add_new_child<engine::Node2D>("stat_box");
    stat_box->position = {-stat_box_size.x / 2, 4};
    {
        auto* plate = stat_box->add_new_child<engine::Polygon2D>("plate");
        plate->polygon = {{0, 0}, {stat_box_size.x, 0}, stat_box_size, {0, stat_box_size.y}};
        plate->color = engine::Color{0.08f, 0.08f, 0.1f, 0.6f};
    }
    obj_lv = add_label(*stat_box, "obj_lv", {2, 1}, 12);
    obj_lv->size = {28, 14};
    obj_hp_progress = stat_box->add_new_child<engine::ProgressBar>("obj_hp_progress");
    obj_hp_progress->position = {30, 4};
    obj_hp_progress->size = {stat_box_size.x - 34, 8};
    obj_hp_progress->fill_color = engine::Color{0.85f, 0.25f, 0.25f, 1};
    obj_hp_now = add_label(*stat_box, "obj_hp_now", {2, 14}, 13);
    obj_hp_now->size = {stat_box_size.x - 4, 16};
    // titles in the HUD's words, each before its value
    const double half = stat_box_size.x / 2;
    for (auto [title, text, x] : {std::tuple{"obj_title_atk", "攻击", 2.0},
                                  std::tuple{"obj_title_def", "防御", half + 1}}) {
        engine::Label* l = add_label(*stat_box, title, {x, 30}, 11);
        l->size = {24, 14};
        l->text = text;
        l->style.color = engine::Color{0.85f, 0.85f, 0.8f, 1};
    }
    obj_atk = add_label(*stat_box, "obj_atk", {26, 30}, 12);
    obj_def = add_label(*stat_box, "obj_def", {half + 25, 30}, 12);
    for (engine::Label* l : {obj_atk, obj_def}) {
        // Each value stays in its half of the box: the attack runs from 26 to half - 1, the
        // defence from half + 25 to 2 * half - 2.
        l->size = {half - 27, 14};
        l->align = engine::HAlign::Left;
    }
    obj_setp = add_label(*this, "obj_setp", {-45, -80}, 22);
    obj_setp->set_visible(false);
    obj_xuanyuntime = add_label(*this, "obj_xuanyuntime", {-45, -160}, 22);
    obj_xuanyuntime->set_visible(false);
    obj_diaoxue = add_label(*this, "obj_diaoxue", {-45, -110}, 24);
    obj_diaoxue->style.color = engine::Color{1, 0.3f, 0.3f, 1};
    obj_diaoxue->set_visible(false);
    // The damage number has a player of its own. Run on `animation`, it would cut off the flinch
    // or the death whose end drives the next step, and it would hold back reveal().
    obj_diaoxue_anim = add_new_child<engine::AnimationPlayer>("obj_diaoxue_anim");
    {
        auto& a = obj_diaoxue_anim->add_animation("diaoxue", 0.6);
        a.add_value_track("obj_diaoxue:visible", engine::Animation::Interpolation::Discrete)
            .add_key(0.0, true)
            .add_key(0.6, false);
        a.add_value_track("obj_diaoxue:position")
            .add_key(0.0, Vec2{-45, -110})
            .add_key(0.6, Vec2{-45, -140});
    }

    fanwei = add_new_child<engine::Node2D>("fanwei");
    // drawn after the warning tiles, which reach under it on the cells in front
    move_child(stat_box, child_count() - 1);

    animation = add_new_child<engine::AnimationPlayer>("animation");
    anim_player = animation;
    // The names of the animations are part of the logic: _on_animation_finished() picks the next
    // step by them, so a renamed animation must be renamed there too.
    animation->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });
}

void Monster::build_animations() {
    using engine::Animation;
    const engine::Color white{1, 1, 1, 1}, red{1, 0.45f, 0.45f, 1};
    animation->add_animation("chuxian", 0.3)
        .add_value_track("sprite_bones:modulate:a")
        .add_key(0.0, 0.0)
        .add_key(0.3, 1.0);
    auto& shouji = animation->add_animation("shouji", 0.4);
    auto& flash =
        shouji.add_value_track("sprite_bones:modulate", Animation::Interpolation::Discrete);
    // The keys alternate white, red, white, red, white at 0, 0.1, 0.2, 0.3 and 0.4 s, so the
    // flinch ends on the figure's normal colour.
    for (int i = 0; i <= 4; ++i) flash.add_key(i * 0.1, i % 2 ? red : white);
    // Both deaths look the same but need two names, because their ends differ: "dead" frees the
    // monster, while "dead_false" leaves it lying at 0.15 alpha.
    for (const char* name : {"dead", "dead_false"}) {
        auto& a = animation->add_animation(name, 0.5);
        a.add_value_track("sprite_bones:modulate:a").add_key(0.0, 1.0).add_key(0.5, 0.15);
    }
    // Starts from the 0.15 alpha at which "dead_false" ended, so the figure does not jump when it
    // rises.
    animation->add_animation("fuhuo", 0.4)
        .add_value_track("sprite_bones:modulate:a")
        .add_key(0.0, 0.15)
        .add_key(0.4, 1.0);
    animation->add_animation("buff_up", 0.3)
        .add_value_track("sprite_bones:scale")
        .add_key(0.0, Vec2{1.15, 1.15})
        .add_key(0.3, Vec2{1, 1});
    // the lunge of a strike: toward the facing and back
    const std::pair<const char*, int> strikes[] = {
        {"attack_left", LEFT}, {"attack_right", RIGHT}, {"attack_up", UP}, {"attack_down", DOWN}};
    for (const auto& [name, d] : strikes) {
        // The figure goes a quarter of a cell forward by 0.3 s and is back at 0.6 s. Only the
        // drawing moves; the monster keeps its cell.
        const Vec2 lunge = pixel_step(d) * 0.25;
        animation->add_animation(name, 0.6)
            .add_value_track("sprite_bones:position")
            .add_key(0.0, Vec2{0, 0})
            .add_key(0.3, lunge)
            .add_key(0.6, Vec2{0, 0});
    }
}

void Monster::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("id", &id);
    list.add("fangxiang", &fangxiang);
    list.add("story", &story);
    list.add("dead_real", &dead_real);
    list.add("specail_group", &specail_group);
    list.add("max_hp", &max_hp);
    list.add("atk", &atk);
    list.add("def", &def);
    list.add("lv", &lv);
    list.add("demage_type", &demage_type);
    list.add("demage_progress", &demage_progress);
    list.add("skill", &skill);
    list.add("attack_speed", &attack_speed);
    list.add("yun_type", &yun_type);
    list.add("gongjian_fantan", &gongjian_fantan);
    list.add("fanji", &fanji);
    list.add("save_in_json", &save_in_json);
    list.add("start_weizhi", &start_weizhi);
    list.add("state", &state);
    list.add("shouji_type", &shouji_type);
    list.add("shouji_fangxiang", &shouji_fangxiang);
    list.add("lose_hp", &lose_hp);
    list.add("start_atack", &start_atack);
    list.add("shoot", &shoot);
    list.add("lianji", &lianji);
    list.add("fanji_attack", &fanji_attack);
    list.add("player_skill1_fanji", &player_skill1_fanji);
    list.add("skill_huifu", &skill_huifu);
    list.add("wudi_normal", &wudi_normal);
    list.add("now_atk", &now_atk);
    list.add("now_def", &now_def);
    list.add("first_award", &first_award);
    list.add("player_xiangjiao", &player_xiangjiao);
    list.add("step_old", &step_old);
    list.add("hp_bijiao", &hp_bijiao);
    list.add("old_hp", &old_hp);
    list.add("start_position", &start_position);
    // The properties below take numbers and booleans; another kind of value is refused and leaves
    // the field as it was. They go through the setters, so writing hp also moves the bar, shows
    // the damage number and can kill.
    auto number = [](const Value& v) { return v.is_number() || v.is_bool(); };
    list.add(
        "hp", [this] { return Value(hp_); },
        [this, number](const Value& v) {
            if (!number(v)) return false;
            set_hp(static_cast<int>(v.as_int()));
            return true;
        });
    list.add(
        "yun_time", [this] { return Value(yun_time_); },
        [this, number](const Value& v) {
            if (!number(v)) return false;
            set_yun_time(static_cast<int>(v.as_int()));
            return true;
        });
    // Before the monster is in the tree `step` is the placed value: stored only.
    list.add(
        "step", [this] { return Value(step_); },
        [this, number](const Value& v) {
            if (!number(v)) return false;
            // A write after start-up goes through set_step(), which also starts the wait that may
            // revive the monster. Loading a placed count must not set that off.
            if (is_ready())
                set_step(static_cast<int>(v.as_int()));
            else
                step_ = static_cast<int>(v.as_int());
            return true;
        });
    list.add(
        "allbuff", [this] { return Value(allbuff_); },
        [this, number](const Value& v) {
            if (!number(v)) return false;
            set_allbuff(v.as_real());
            return true;
        });
}

// ---- links ---------------------------------------------------------------------

PlayerShuju* Monster::shuju() const {
    // Null outside the tree or when the state object is absent, so callers test the result before
    // they use it.
    return tree() ? tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
}

Player* Monster::player() const {
    return tree() ? level_player(*tree()) : nullptr;
}

// ---- start-up --------------------------------------------------------------------

void Monster::ready() {
    // Kept because the count in step_ is changed later on; revive() puts this placed value back.
    step_old = step_;
    // The table row has to be loaded before skill_type(), which looks at `skill` to decide whether
    // warning tiles are needed.
    _choose_ziyuan();
    skill_type();
    // connects the detector's entry and shows the current chushi (a restore
    // before the start-up may have set it)
    GridObject::ready();
    set_physics_process(true);
}

// Sets the monster to its table row, with full health. It runs at start-up and again in revive(),
// and can be called by name, so whatever it assigns does not survive a revival. An id without a
// row takes the fallbacks and is reported once per id.
void Monster::_choose_ziyuan() {
    const JsonShuju* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    const bool known = js && js->monster_data.has(id);
    if (!known) {
        engine::log_once(engine::LogLevel::Warning, "monster:id:" + std::to_string(id),
                         "monster: " + path() + ": field \"id\": " + std::to_string(id) +
                             " is not in monster.json; it stands with 1 health and no attack");
    }
    auto num = [&](const char* field, int64_t fallback) {
        return known ? js->monster_data.get_int(id, field, fallback) : fallback;
    };
    auto real = [&](const char* field, double fallback) {
        return known ? js->monster_data.get_real(id, field, fallback) : fallback;
    };
    sprite_bones->position = {real("position_x", 0), real("position_y", 0)};
    start_weizhi = static_cast<int>(num("start_weizhi", 1));
    lv = static_cast<int>(num("lv", 1));
    // a monster with no health would die at its first look; 1 keeps it standing
    max_hp = std::max(1, static_cast<int>(num("hp", 1)));
    // Health is written directly and not through set_hp(), which would show a damage number or a
    // healing effect and start the bar moving. hp_bijiao is levelled too, so the next set_hp()
    // compares with full health.
    hp_ = max_hp;
    old_hp = hp_ * 10.0;
    hp_bijiao = hp_;
    def = static_cast<int>(num("def", 0));
    atk = static_cast<int>(num("atk", 0));
    demage_type = static_cast<int>(num("demage_type", 0));
    demage_progress = real("demage_progress", 0.0);
    skill = static_cast<int>(num("skill", 0));
    // A healer starts armed, so it can heal in the first round unless it has been hit.
    if (skill == 5) skill_huifu = true;
    attack_speed = real("attack_speed", 0.5);
    yun_type = static_cast<int>(num("yun_type", 0));
    yun_time_ = static_cast<int>(num("yun_time", 1));
    gongjian_fantan = static_cast<int>(num("gongjian_fantan", 0));
    save_in_json = static_cast<int>(num("save_in_json", 0));
    fanji = num("fanji", 0) != 0;
    model_path_ = known ? js->monster_data.get_text(id, "model_path") : "";
    model_path_2_ = known ? js->monster_data.get_text(id, "model_path_2") : "";
    sprite_bones->figure = look_figure();
    write_stat_labels();
    obj_hp_now->text = std::to_string(hp_) + "/" + std::to_string(max_hp);
    obj_lv->text = "Lv" + std::to_string(lv);
    // The bar counts in tenths of a health point: 35 health gives a maximum of 350. old_hp uses
    // the same scale, while hp_ and hp_bijiao hold plain points.
    obj_hp_progress->max_value = max_hp * 10.0;
    obj_hp_progress->value = hp_ * 10.0;
}

void Monster::write_stat_labels() {
    obj_atk->text = std::to_string(atk);
    obj_def->text = std::to_string(def);
}

void Monster::skill_type() {
    if (skill != 1 || !tree()) return;
    const JsonShuju* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    const int tiles = js ? static_cast<int>(js->monster_data.get_int(id, "s_fanwei_value", 0)) : 0;
    // One warning tile is made for each cell the table asks for. ready() calls this once, and a
    // revival does not repeat it, so the tiles never pile up.
    for (int i = 0; i < tiles; ++i) {
        auto tile = instance_scene(*tree(), yujing_scene);
        if (!tile) return;  // no warning tiles in this build: logged once by the registry
        fanwei->add_child(std::move(tile));
    }
    skill_fanwei(fangxiang);
}

// Lays the tiles in a row away from the monster in direction d: three tiles stand one, two and
// three steps ahead. It does nothing unless the table gives range type 1, so it can be called for
// other monsters too.
void Monster::skill_fanwei(int d) {
    const JsonShuju* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!js || js->monster_data.get_int(id, "s_fanwei_type", 0) != 1) return;
    const Vec2 one = pixel_step(d);
    int i = 0;
    for (engine::Node* n : fanwei->children())
        if (auto* tile = dynamic_cast<engine::Node2D*>(n)) tile->position = one * double(++i);
}

// ---- reveal ------------------------------------------------------------------------

void Monster::chushi_change() {
    // The caller sets chushi_ first and this shows the result: 0 hidden, 1 revealed, 2 gone for
    // good.
    switch (chushi_) {
        case 0:
            sprite_bones->set_visible(false);
            anima_jiaodi->set_visible(false);
            stat_box->set_visible(false);
            break;
        case 1: {
            sprite_bones->set_visible(true);
            anima_jiaodi->set_visible(true);
            // A monster that is down but not gone shows no stat box, also when it is revealed
            // again in that state.
            stat_box->set_visible(state != DEAD_FALSE);
            animation->play("chuxian");
            // The resting place is read before the figure is lifted 100 pixels, since the tween
            // needs it as its goal. The random fall of 0.1 to 0.3 s keeps monsters revealed
            // together from landing in step.
            const Vec2 place = sprite_bones->position;
            sprite_bones->position = place + Vec2{0, -100};
            const double s = tree() ? tree()->looks_rng().range_real(0.1, 0.3) : 0.2;
            tween_ = engine::create_tween(this);
            tween_->tween_property(sprite_bones, "position", Value(place), s)
                .set_trans(engine::Trans::Linear);
            break;
        }
        case 2:
            // A monster that is already gone takes its linked group members with it, just as
            // dead_finished() does.
            if (skill == 2) remove_linked_wildcats();
            queue_free();
            break;
        default:
            break;
    }
}

void Monster::reveal() {
    // a monster busy with an animation waits for the next entry
    if (animation->is_playing()) return;
    chushi_ = 1;
    chushi_change();
    if (!tree()) return;
    // The level remembers the monster by the text of its position: 1 means revealed, and
    // dead_finished() later writes 2 under the same kind of key.
    if (Guanqia_1* level = Guanqia_1::running(*tree()))
        level->array_monster.set(Value(level->node_position_text(*this)), Value(1));
    revealed.emit();
}

// Clears the members of "FOE_limao" whose child_id is this monster's id. queue_free() acts later,
// so the layer and the monitorable flag are switched off first; otherwise a cat could still be met
// in the meantime.
void Monster::remove_linked_wildcats() {
    if (!tree()) return;
    const int own = id;
    tree()->call_group("FOE_limao", [own](engine::Node& n) {
        auto child = n.get_property("child_id");
        if (!child || child->as_int() != own) return;
        if (auto* area = dynamic_cast<engine::CollisionObject2D*>(&n)) area->collision_layer = 0;
        if (auto* area = dynamic_cast<engine::Area2D*>(&n)) area->set_monitorable(false);
        n.queue_free();
    });
}

// ---- raise of attack and defence, grid move ------------------------------------

void Monster::set_allbuff(double v) {
    // A value other than 0 stores the present pair and then raises it, rounding up: attack 10 with
    // 0.25 gives 12.5, so 13. A 0 puts the stored pair back, so a raise has to be ended by 0
    // before the next, or the raised pair would be the one stored.
    allbuff_ = v;
    if (v == 0.0) {
        atk = now_atk;
        def = now_def;
    } else {
        now_atk = atk;
        now_def = def;
        atk = static_cast<int>(std::ceil(atk * (1.0 + v)));
        def = static_cast<int>(std::ceil(def * (1.0 + v)));
    }
    write_stat_labels();
    if (tree()) {
        if (auto fx = instance_scene(*tree(), buff_scene)) {
            if (auto* n2 = dynamic_cast<engine::Node2D*>(fx.get())) n2->position = {10, -12};
            fx->set_property("frame", Value(0));
            fx->set_property("playing", Value(true));
            add_child(std::move(fx));
        }
    }
    animation->play("buff_up");
}

void Monster::move(engine::Cell target, double duration_s) {
    Guanqia_1* level = tree() ? Guanqia_1::running(*tree()) : nullptr;
    if (!level) return;
    const Vec2 to = level->cell_centre(target);
    // The older tween is stopped first, or two tweens would pull at the same position and the
    // older one would also report its end.
    if (move_tween_) move_tween_->kill();
    move_tween_ = engine::create_tween(this);
    move_tween_->tween_property("position", Value(to), duration_s)
        .set_trans(engine::Trans::Linear)
        .set_ease(engine::Ease::InOut);
    move_tween_->finished.connect(life(), [this] { _on_move_finished(); });
}

// ---- the state handler -----------------------------------------------------------

void Monster::physics_process(double /*delta_s*/) {
    set_state();
}

// Runs on every physics tick, so each branch must bear repetition: animations are started only
// when they are not already on, and a strike begins once because its flag is cleared first.
void Monster::set_state() {
    PlayerShuju* ps = shuju();
    switch (state) {
        case DAIJI: {
            obj_setp->set_visible(false);
            obj_xuanyuntime->set_visible(false);
            if (wudi_normal) {
                // Compares the name and not is_playing(): this clip plays once, and a test for
                // playing would start it again as soon as it ended.
                if (sprite_bones->current_animation() != "fangyuguocheng")
                    sprite_bones->play("fangyuguocheng");
            } else {
                anima_daiji(fangxiang);
            }
            Player* p = player();
            // A monster with a warned shot waits for the player to be hit. `shoot` stays set here,
            // because the ATTACK branch uses it on the next tick to book the blow.
            if (shoot && p && p->state == Player::SHOUJI) {
                state = ATTACK;
                start_atack = true;
            }
            break;
        }
        case SHOUJI:
            obj_xuanyuntime->set_visible(false);
            // Each flinch sets the stun count back to the table's value, so the next stun starts
            // from a full count.
            if (JsonShuju* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr)
                yun_time_ = static_cast<int>(js->monster_data.get_int(id, "yun_time", 1));
            if (!animation->is_playing("shouji")) animation->play("shouji");
            break;
        case ATTACK:
            // Two ways lead to a strike. With `shoot` the blow is booked here, unless fanji_attack
            // says that the player's hit has already booked it, and the announced hit is used up.
            // With start_atack alone the blow was booked by whoever set the state, so booking it
            // here would count it twice.
            if (shoot) {
                shoot = false;
                if (ps) {
                    if (!fanji_attack)
                        hit_exchange::blow_owed(*ps);
                    else
                        fanji_attack = false;
                    hit_exchange::announced_hit_spent(*ps);
                } else {
                    fanji_attack = false;
                }
                if (start_atack) {
                    start_atack = false;
                    anima_attack(fangxiang);
                }
            } else if (start_atack) {
                start_atack = false;
                fanji_attack = false;
                anima_attack(fangxiang);
            }
            break;
        case XUANYUN:
            if (!sprite_bones->is_playing("daiji")) sprite_bones->play("daiji", true);
            sprite->set_visible(true);
            sprite->play("xuanyun");
            break;
        case FANGYU:
            sprite->set_visible(false);
            if (!wudi_normal) {
                // The lowering of the guard plays once and then rests, so the name is compared;
                // the raised guard below loops and may be tested with is_playing().
                if (sprite_bones->current_animation() != "fangyuzhihou")
                    sprite_bones->play("fangyuzhihou");
            } else if (!sprite_bones->is_playing("fangyu")) {
                sprite_bones->play("fangyu", true);
            }
            break;
        case yezhu_state::YUN:
            if (!sprite_bones->is_playing("yun")) sprite_bones->play("yun", true);
            sprite->set_visible(true);
            sprite->play("xuanyun");
            break;
        default:  // DEAD, DEAD_FALSE, MOVE, CHONGFENG, SHIFA: the kinds' own
            break;
    }
}

// ---- looks and the strike ---------------------------------------------------------

void Monster::anima_daiji(int d) {
    // RIGHT and DOWN show the front skeleton, LEFT and UP the back one; LEFT and
    // DOWN are mirrored
    sprite_bones->figure = look_figure();
    sprite_bones->flip_h = d == LEFT || d == DOWN;
    // This is called on every idle tick, so the loop is started only when another clip is on or it
    // has stopped; otherwise it would never leave its first moment.
    if (sprite_bones->current_animation() != "daiji" || !sprite_bones->is_playing())
        sprite_bones->play("daiji", true, 1.0);
}

void Monster::anima_attack(int d) {
    sprite_bones->figure = look_figure();
    sprite_bones->flip_h = d == LEFT || d == DOWN;
    if (sprite_bones->has_animation("gongji"))
        sprite_bones->play("gongji", false, 1.0);
    else
        sprite_bones->play("daiji", true, 1.0);
    static const char* const names[] = {"attack_left", "attack_right", "attack_up", "attack_down"};
    // The names are indexed by direction, so their order must match LEFT, RIGHT, UP, DOWN. A
    // facing outside that range strikes without a lunge.
    if (d >= LEFT && d <= DOWN) animation->play(names[d]);
    // The blow comes after attack_speed, 0.5 s when the table gives none. That is within the 0.7 s
    // of "gongji", so the monster is still in ATTACK and a deadly hit waits for the blow.
    tasks.start(strike_after(attack_speed), "Monster.strike");
}

engine::Task<void> Monster::strike_after(double seconds) {
    co_await engine::wait_seconds(seconds);
    create_attack_area();  // a freed monster's wait never resumes
}

void Monster::create_attack_area() {
    if (!tree()) return;
    if (auto made = instance_scene(*tree(), attack_area_scene)) {
        const Vec2 offset = start_weizhi == 0 ? Vec2{0, 42.5} : Vec2{0, 0};
        // The values are passed by property name, because the scene comes back as a plain node.
        // from_player is left at false, which makes the area look for the player, and all of it is
        // set before add_child() runs the area's start-up.
        made->set_property("atk", Value(atk));
        made->set_property("demage_type", Value(demage_type));
        made->set_property("demage_progress", Value(demage_progress));
        // a warned strike lands on the tile that warned, which may lie further
        // than the cell ahead
        const Vec2 cell = lianji && warned_at ? *warned_at : pixel_step(fangxiang);
        if (auto* area = dynamic_cast<engine::Node2D*>(made.get())) area->position = cell + offset;
        add_child(std::move(made));
    }
    // The order matters: the area is already a child when the death starts. "dead" runs 0.5 s and
    // the area lives 0.3 s at most, so the blow can still land before the monster is freed.
    if (hp_ <= 0) die_now();  // hit while striking: it dies now the blow is out
}

// ---- ends of animations -------------------------------------------------------------

void Monster::_on_sprite_bones_completed(const std::string& name) {
    // a monster that died while striking keeps dying
    if (name == "gongji" && state != DEAD && state != DEAD_FALSE) state = DAIJI;
}

void Monster::_on_animation_finished(const std::string& name) {
    if (name == "shouji") {
        hurt_finished();
    } else if (name == "dead") {
        dead_finished();
    } else if (name == "dead_false") {
        dead_false_finished();
    } else if (name.rfind("attack_", 0) == 0) {
        // Covers the four lunges by their common prefix. With attack_from_anim at 1 the end of the
        // lunge, at 0.6 s, returns the monster to DAIJI; otherwise the end of "gongji" does so.
        const JsonShuju* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
        if (state == ATTACK && js && js->monster_data.get_int(id, "attack_from_anim", 0) == 1)
            state = DAIJI;
    }
}

// Decides what follows a flinch that was survived. A melee hit must leave by one of two roads: the
// monster strikes back and that strike settles the blow, or blow_settled() is called here. A new
// branch that did neither would leave the exchange one blow open.
void Monster::hurt_finished() {
    PlayerShuju* ps = shuju();
    auto owed_off = [ps] {
        if (ps) hit_exchange::blow_settled(*ps);
    };
    // Turns the monster to the facing the hit stored, which for a blow from behind means toward
    // the player. Id 9 does not turn.
    if (id != 9) fangxiang = shouji_fangxiang;
    if (shouji_type == HIT_MELEE) {
        // Tested before fanji, so a monster in this stun does not strike back; the blow is settled
        // and the stun goes on.
        if (state == yezhu_state::YUN) {
            owed_off();
        } else if (fanji) {
            state = ATTACK;  // the counter-attack lands the blow the attack owed
            start_atack = true;
        } else if (!wudi_normal && state == yezhu_state::SHIFA) {
            engine::Node* boss = tree() ? tree()->first_node_in_group("boos_yezhu") : nullptr;
            auto ready = boss ? boss->get_property("_ready_luoshi") : std::nullopt;
            // The boss is asked by property and by method name. Only when it reports ready does it
            // create its fall, and then the player is held and marked; the blow is settled in both
            // cases.
            if (boss && ready && ready->as_bool()) {
                boss->call("_create_luoshi");
                if (Player* p = player()) {
                    p->hold_still();
                    p->luoshi_jizhong = true;
                }
            }
            owed_off();
        } else if (!wudi_normal) {
            owed_off();
            if (id != 9) state = DAIJI;
        } else {
            owed_off();
            // A monster whose guard is up goes back to guarding, not to idling.
            state = FANGYU;
        }
    } else if (shouji_type == HIT_ARROW) {
        // The flag means that the shot booked an answer. It is cleared before the strike so that
        // neither stun() nor a later kill settles the same blow again. Without it nothing was
        // booked, so nothing is settled here.
        if (player_skill1_fanji) {
            player_skill1_fanji = false;
            state = ATTACK;
            start_atack = true;
            if (Player* p = player()) p->skill1_shouji = false;
        } else if (!wudi_normal) {
            if (id != 9) state = DAIJI;
        } else {
            state = FANGYU;
        }
    } else if (shouji_type == HIT_LIGHT_BALL) {
        state = wudi_normal ? FANGYU : DAIJI;
    }
}

// ---- stun ---------------------------------------------------------------------------

void Monster::stun() {
    state = XUANYUN;
    if (!player_skill1_fanji) return;
    // the shot booked an answer that a stunned monster never gives
    player_skill1_fanji = false;
    if (PlayerShuju* ps = shuju()) hit_exchange::blow_settled(*ps);
    if (Player* p = player()) p->skill1_shouji = false;
}

void Monster::set_yun_time(int v) {
    yun_time_ = v;
    // Outside the two stun states the count is only stored; no label is shown and no wait begins.
    if (state == XUANYUN || state == yezhu_state::YUN)
        tasks.start(show_stun_count(), "Monster.stun");
}

// Waits 0.3 s and then goes by the state and count of that moment, not those of the call. At 0 or
// below the stun ends here.
engine::Task<void> Monster::show_stun_count() {
    co_await engine::wait_seconds(0.3);
    if (state == yezhu_state::YUN) {
        obj_xuanyuntime->set_visible(true);
        // This stun shows one less than the count and hides the label at 1: a count of 3 reads 2.
        // XUANYUN shows the count as it is. Reaching 1 also takes the monster's skill away.
        obj_xuanyuntime->text = std::to_string(yun_time_ - 1);
        if (yun_time_ <= 1) {
            obj_xuanyuntime->set_visible(false);
            skill = 0;
        }
    } else if (state == XUANYUN) {
        obj_xuanyuntime->set_visible(true);
        obj_xuanyuntime->text = std::to_string(yun_time_);
    }
    if (yun_time_ > 0) co_return;
    obj_xuanyuntime->set_visible(false);
    sprite->set_visible(false);
    // The used-up count is filled again from the table, ready for the next stun.
    if (const JsonShuju* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr)
        yun_time_ = static_cast<int>(js->monster_data.get_int(id, "yun_time", 1));
    state = DAIJI;
    // whichever monster's stun has ended, the boss takes up its lanes again
    if (engine::Node* boss = tree() ? tree()->first_node_in_group("boos_yezhu") : nullptr) {
        boss->call("set_jiance_true");
        if (auto* counter = dynamic_cast<engine::Node2D*>(boss->find_child("obj_time_shifa")))
            counter->set_visible(true);
    }
}

// ---- health, death and rewards --------------------------------------------------------

void Monster::set_hp(int v) {
    // Only the top is limited, so healing cannot pass max_hp. At 0 or below the monster counts as
    // dead.
    hp_ = std::min(v, max_hp);
    obj_hp_now->text = std::to_string(hp_) + "/" + std::to_string(max_hp);
    // A running bar tween is stopped and the new one starts from old_hp. With health going from 30
    // to 22 the bar runs from 300 to 220, even if the earlier movement had not finished.
    if (bar_tween_) bar_tween_->kill();
    bar_tween_ = engine::create_tween(this);
    bar_tween_->tween_property(obj_hp_progress, "value", Value(hp_ * 10.0), 0.2)
        .from(Value(old_hp))
        .set_trans(engine::Trans::Back)
        .set_ease(engine::Ease::Out);
    old_hp = hp_ * 10.0;
    if (engine::Node* bar = tree() ? tree()->first_node_in_group("UI_boss_state") : nullptr)
        bar->call("_progress_hp_change", {Value(id), Value(hp_)});
    // Equal health counts as a hit on purpose of display: a guarded blow calls with unchanged
    // health and shows "-0". lose_hp has to be set by the caller beforehand. A number already
    // rising is not replaced.
    if (hp_ <= hp_bijiao && !obj_diaoxue_anim->is_playing()) {
        obj_diaoxue->text = "-" + std::to_string(lose_hp);
        obj_diaoxue_anim->play("diaoxue");
    } else if (hp_ > hp_bijiao && tree()) {
        if (auto fx = instance_scene(*tree(), heal_scene)) {
            if (auto* n2 = dynamic_cast<engine::Node2D*>(fx.get())) n2->position = {0, 50};
            add_child(std::move(fx));
        }
    }
    // Updated only after the comparison above, which needs the health from before this call.
    hp_bijiao = hp_;
    // a striking monster dies once its blow is out (create_attack_area)
    if (hp_ <= 0 && state != ATTACK) die_now();
}

void Monster::die_now() {
    if (state == DEAD || state == DEAD_FALSE) return;  // dying already
    // Both set_hp() and create_attack_area() can ask for the death, so a second request must not
    // restart the animation.
    if (!dead_real) {
        // Go by the branch and not the name: with dead_real false the monster dies for good, and
        // with it true it lies down and may rise. The first is made undetectable at once, so
        // nothing meets it while it fades.
        set_monitorable(false);
        animation->play("dead");
        state = DEAD;
    } else {
        animation->play("dead_false");
        state = DEAD_FALSE;
    }
}

// Pays into the money, the archive's totals, the HUD and the player's item notice. Without the
// tree or PlayerShuju nothing is paid. count_kill is false for a monster that was already counted,
// so the kill total rises once for it.
void Monster::pay_award(int award, bool count_kill) {
    engine::SceneTree* t = tree();
    PlayerShuju* ps = shuju();
    if (!t || !ps) return;
    ps->set_money_tianfu(ps->money_tianfu() + award);
    if (auto* ar = t->singleton_as<ArchiveShuju>("ArchiveShuju")) {
        ar->set_tianfu_value_total(ar->tianfu_value_total() + award);
        if (count_kill) ar->set_kill_monster_total(ar->kill_monster_total() + 1);
    }
    if (MainUi* ui = main_ui_of(*t)) {
        ui->exp_value = award;
        if (ui->award_animation) ui->award_animation->play("ui_award_exp");
    }
    if (Player* p = player()) p->ui_item_tishi(Player::item_lingqi, award);
    // With this suit skill every award adds one point, the token for a monster downed again
    // included.
    if (ps->suit_sskill1 == 1) ps->set_nuqi_value(ps->nuqi_value() + 1);
}

// A killed monster does not flinch, so hurt_finished() never settles its last blow; this does it
// instead. A melee kill always settles, an arrow only when it had booked an answer. `fake` marks a
// monster that lies down and may rise.
void Monster::settle_killing_hit(bool fake) {
    PlayerShuju* ps = shuju();
    Player* p = player();
    if (!ps) return;
    if (shouji_type == HIT_MELEE) {
        hit_exchange::blow_settled(*ps);
        if (!fake && p) p->boss_next_attack = false;
    } else if (shouji_type == HIT_ARROW) {
        if (player_skill1_fanji) {
            hit_exchange::blow_settled(*ps);
            player_skill1_fanji = false;
        }
        // the shot's own tick takes it back
        if (fake) ++step_;
        if (p) p->skill1_shouji = false;
    }
    // the light ball's hit owes the player nothing
}

void Monster::dead_finished() {
    engine::SceneTree* t = tree();
    PlayerShuju* ps = shuju();
    const JsonShuju* js = t ? t->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    // The effects of the skill end or pay out at the death itself: skill 2 removes the linked
    // group members, and skill 3 adds its table value to the player's attack buff unless
    // screen_atkbuff_onoff() holds it back.
    if (skill == 2) {
        remove_linked_wildcats();
    } else if (skill == 3 && ps && !ps->screen_atkbuff_onoff()) {
        ps->set_atk_buff(ps->atk_buff() + (js ? js->monster_data.get_real(id, "skill_value") : 0));
    }
    // The quest hears of the kill whether or not an award is paid.
    if (auto* quest = t ? t->singleton_as<Quest>("Quest") : nullptr) quest->update_type_kill(id);
    if (first_award && ps) {
        const double exp = js ? js->monster_data.get_real(id, "award_exp") : 0;
        // The award is rounded down: 15 with a tf_killexp of 1.5 is 22.5 and pays 22.
        pay_award(static_cast<int>(std::floor(exp * ps->tf_killexp)), true);
        // the kill's own blow is settled by its kind on both roads, so a kill
        // that owed no answer never takes the counter below what is owed
        settle_killing_hit(false);
        if (story > 0) {
            if (Player* p = player()) {
                // The player is stopped and caozuo cleared before the story takes over, so that no
                // step falls between the kill and the story.
                p->hold_still();
                p->boss_next_attack = false;
            }
            player_skill1_fanji = false;
            ps->caozuo = false;
            ps->story_id = story;
            GridObject::hand_over_to_story(*t, story, player());
        }
    }
    if (save_in_json == 1 && t) {
        // 2 is the value that makes chushi_change() remove a monster, so a monster restored with
        // it does not stand again.
        chushi_ = 2;
        if (Guanqia_1* level = Guanqia_1::running(*t))
            level->array_monster.set(Value(level->node_position_text(*this)), Value(2));
    }
    queue_free();
}

void Monster::dead_false_finished() {
    // Without its shape the lying monster cannot be hit; revive() turns the shape on again.
    shape->set_disabled(true);
    // Must come before the label is written below, because an arrow's kill raises step_ by one.
    // With 3 steps left the label first shows 4, and the shot's own tick brings it to 3.
    settle_killing_hit(true);
    // The full award is paid once in the monster's life: the flag is cleared here, and a revival
    // does not set it again.
    if (first_award) {
        first_award = false;
        PlayerShuju* ps = shuju();
        const JsonShuju* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
        const double exp = js ? js->monster_data.get_real(id, "award_exp") : 0;
        pay_award(static_cast<int>(std::floor(exp * (ps ? ps->tf_killexp : 1.0))), true);
    } else {
        pay_award(1, false);  // a cat downed again pays a token and counts no kill
    }
    state = DEAD_FALSE;
    obj_setp->text = std::to_string(step_);
    obj_setp->set_visible(true);
    stat_box->set_visible(false);
}

void Monster::set_step(int v) {
    step_ = v;
    tasks.start(revive_after_count(), "Monster.revive");
}

engine::Task<void> Monster::revive_after_count() {
    // At 0 or below the label goes first and the rise follows 0.3 s later. While player_xiangjiao
    // is set the monster stays down, so a later write of the count has to try again.
    if (step_ <= 0) {
        obj_setp->set_visible(false);
        co_await engine::wait_seconds(0.3);
        if (!player_xiangjiao) revive();
    }
    // Still down after the part above, so the number is refreshed. A monster that has just risen
    // is in DAIJI and skips this.
    if (state == DEAD_FALSE) {
        co_await engine::wait_seconds(0.3);
        obj_setp->text = std::to_string(step_);
    }
}

void Monster::revive() {
    animation->play("fuhuo");
    shape->set_disabled(false);
    // Written directly, since set_step() would start the revival wait once more. The placed count
    // is ready for the next time it is downed.
    step_ = step_old;
    state = DAIJI;
    // Gives back full health and the table's attack and defence, and sets the labels and the bar
    // to match.
    _choose_ziyuan();
    stat_box->set_visible(true);
}

// ---- regeneration ---------------------------------------------------------------------

void regenerate_monsters(engine::SceneTree& tree) {
    // Looked up once for the whole round; without the table no one is healed, though skipped
    // healers are still armed again.
    const JsonShuju* js = tree.singleton_as<JsonShuju>("JsonShuju");
    tree.call_group("monster", [js](engine::Node& n) {
        auto* m = dynamic_cast<Monster*>(&n);
        if (!m || m->skill != 5) return;
        // A hit clears the flag, the round that follows sets it again without healing, and the
        // round after that heals. One hit thus costs one round.
        if (!m->skill_huifu) {
            m->skill_huifu = true;  // skipped this turn; heals from the next
            return;
        }
        if (m->hp() >= m->max_hp || !js) return;
        // The share is taken from full health and rounded down: 0.25 of 45 is 11.25, so 11 points.
        // set_hp() stops at max_hp and shows the healing effect.
        const double share = js->monster_data.get_real(m->id, "skill_value");
        m->set_hp(m->hp() + static_cast<int>(std::floor(m->max_hp * share)));
    });
}

// ---- registration ------------------------------------------------------------------

void register_monster_kinds(engine::SceneRegistry& registry) {
    registry.register_kind(Monster::kind_name, [] { return std::make_unique<Monster>(); });
    // The damage area and the player's swing are registered along with the monster, so one call
    // covers both sides of the melee.
    register_attack_area(registry);
}

nlohmann::ordered_json dump_monsters(engine::SceneTree& tree) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    Guanqia_1* level = Guanqia_1::running(tree);
    for (engine::Node* n : tree.get_nodes_in_group("monster")) {
        auto* m = dynamic_cast<Monster*>(n);
        // Monsters that are about to be freed are still in the group, so they are left out here.
        if (!m || m->is_queued_for_deletion()) continue;
        nlohmann::ordered_json j;
        j["name"] = m->name();
        j["id"] = m->id;
        // The cell needs the level's grid; without a running level the entry simply has no "cell".
        if (level) {
            const engine::Cell c = level->cell_of(level->level_position(*m));
            j["cell"] = {c.x, c.y};
        }
        j["chushi"] = m->chushi();
        j["state"] = m->state;
        j["fangxiang"] = m->fangxiang;
        j["hp"] = m->hp();
        j["max_hp"] = m->max_hp;
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace game
