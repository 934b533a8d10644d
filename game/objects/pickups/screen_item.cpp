/*
 * Runs an item lying in the level from its appearance to its reward. ready() loads the item's
 * table values, show_chushi() displays or removes it by state, and contact with the player starts
 * the "xiaoshi" animation, whose end calls chooseitem_value() and frees the object. That method
 * first counts the item where it has to be remembered and then applies the effect its type stands
 * for. taking_ keeps one item from being taken twice while the animation runs.
 */
#include "game/objects/pickups/screen_item.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/art_kit.h"
#include "engine/render/canvas.h"
#include "game/app/picture_icons.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/level_record.h"
#include "game/level/play_hold.h"
#include "game/objects/pickups/pickups_common.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/Quest.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

// Counts come back from the save file as reals; they stay whole numbers.
void add_count(Json& dict, const std::string& key, int n) {
    // Anything that is not an object is replaced by an empty one, and an entry that is not a
    // number counts as 0. A stored 2.0 with n 1 becomes the whole number 3.
    if (!dict.is_object()) dict = Json::object();
    const auto it = dict.find(key);
    const int had = it != dict.end() && it->is_number() ? static_cast<int>(it->get<double>()) : 0;
    dict[key] = had + n;
}

}  // namespace

screen_item::screen_item() : GridObject("screen_item") {
    type = kind_code::screen_item;
    collision_layer = 0;  // the ray must never meet it: a met object is not walked onto
    collision_mask = player_layers::jiance_jiguan | player_layers::body;
    add_to_group("item_group");
    anim_player = add_new_child<engine::AnimationPlayer>("AnimationPlayer");
    anim_player->add_animation("chuxian", 0.4);
    anim_player->add_animation("normal", 1.2, true);
    anim_player->add_animation("xiaoshi", 0.3);
    // Callable by name too; a call made this way pays at once and does not remove the item.
    add_method("chooseitem_value", [this](const engine::Array&) { chooseitem_value(); });
}

void screen_item::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("id", &id);
    list.add("story_id", &story_id);
    list.add("_fliph", &_fliph);
    list.add("daojishi_chuxian", &daojishi_chuxian);
    list.add("diaoluo", &diaoluo);
}

// Copies what the later steps need from the item's table row. For an unknown id the type and save
// type become 0, which makes chooseitem_value() skip both the count and the effect.
void screen_item::chooseitem_from_jsondata() {
    JsonShuju* js = tree() ? pickups::json(*tree()) : nullptr;
    if (!js) return;
    if (!js->item_data.has(id)) {
        engine::log_once(engine::LogLevel::Warning, "screen_item:" + pickups::where(*tree(), *this),
                         pickups::where(*tree(), *this) + ": id " + std::to_string(id) +
                             " is not in item.json; taking it grants nothing");
        icon.clear();
        item_type = 0;
        save_type = 0;
        return;
    }
    icon = js->item_data.get_text(id, "icon");
    item_type = static_cast<int>(js->item_data.get_int(id, "type"));
    save_type = static_cast<int>(js->item_data.get_int(id, "save_yes"));
}

// A dropped item starts as revealed, so the first contact takes it instead of going through the
// hidden case. The signals are connected before the base class gets ready, so an animation started
// from then on finds its handler.
void screen_item::ready() {
    chooseitem_from_jsondata();
    if (diaoluo) chushi_ = 1;
    anim_player->animation_finished.connect(life(),
                                            [this](std::string n) { _on_anim_finished(n); });
    body_entered.connect(life(), [this](engine::Node2D* b) { _on_body_entered(b); });
    GridObject::ready();
}

void screen_item::show_chushi() {
    switch (chushi_) {
        case 0:
            set_visible(false);
            return;
        case 1:
            if (daojishi_chuxian) {
                PlayerShuju* ps = tree() ? pickups::shuju(*tree()) : nullptr;
                // The mode is read only when this method runs; a later change of mode shows or
                // hides the item only after another call.
                const bool rewind = ps && ps->mode_timehuisu_1() == 1;
                set_visible(rewind);
                if (rewind) {
                    collision_mask |= player_layers::body;
                    anim_player->play("chuxian");
                } else {
                    // A hidden item must not be taken by walking over it, so the body bit leaves
                    // the mask while the other bits stay. The branch above puts it back.
                    collision_mask &= ~player_layers::body;
                }
                return;
            }
            set_visible(true);
            anim_player->play("chuxian");
            return;
        default:  // 2: taken
            queue_free();
            return;
    }
}

// Marks the spot as revealed with 1; chooseitem_value() overwrites the same key with 2 when a
// recorded item is taken.
void screen_item::reveal() {
    GridObject::reveal();
    if (!tree()) return;
    if (Guanqia_1* lv = pickups::level(*tree()))
        lv->array_item.set(engine::Value(lv->node_position_text(*this)), engine::Value(1));
}

// The appearing animation leads into "normal". After "xiaoshi" the reward is paid before the
// object is freed, because paying needs the tree and the item's position.
void screen_item::_on_anim_finished(const std::string& name) {
    if (name == "chuxian") {
        anim_player->play("normal");
    } else if (name == "xiaoshi") {
        chooseitem_value();
        queue_free();
    }
}

void screen_item::_on_body_entered(engine::Node2D* body) {
    if (taking_ || !dynamic_cast<Player*>(body) || !tree()) return;
    if (chushi_ == 0) {
        // walked onto before the sight reached it: not taken, and only the body
        // finds it from now on
        chushi_ = 1;
        // Only the fields change here, so show_chushi() does not run. The next time the body
        // enters, this branch is passed and the item is taken.
        collision_mask = player_layers::body;
        return;
    }
    // The stop flag and the story id are set at contact, before the vanishing animation and
    // therefore before the reward.
    if (story_id != 0) {
        if (PlayerShuju* ps = pickups::shuju(*tree())) {
            ps->movie = true;
            ps->story_id = story_id;
        }
    }
    // Never lowered again, as the object frees itself when the animation ends.
    taking_ = true;
    anim_player->play("xiaoshi");
}

// The kind is 1 for attack, 2 for defence and 3 for maximum health. The tree is used without a
// test, so the caller must have checked it.
void screen_item::stat_up_icon(int kind) {
    engine::SceneTree& t = *tree();
    Player* p = level_player(t);
    if (!p) return;
    if (auto up = pickups::instance_or_log(t, nengliup_scene, pickups::where(t, *this),
                                           "no stat-up icon is shown")) {
        up->set_property("type", kind);
        p->add_child(std::move(up));
    }
}

// Counts first, then applies the effect. Missing player state or tables end it before anything
// changes, whereas a missing level or player only skips the parts that need them.
void screen_item::chooseitem_value() {
    if (!tree()) return;
    engine::SceneTree& t = *tree();
    PlayerShuju* ps = pickups::shuju(t);
    JsonShuju* js = pickups::json(t);
    Guanqia_1* lv = pickups::level(t);
    Player* p = level_player(t);
    if (!ps || !js) return;
    const std::string key = id_text(id);

    if (save_type == 1) {
        // In a level with specail_guan set, items go into the level's temporary store, without a
        // taken mark or quest update. Items of type 1 are exempt and are counted in the normal way
        // even there.
        if (lv && lv->specail_guan && item_type != 1) {
            add_count(lv->linshi_save_item, key, 1);
        } else {
            if (lv)
                lv->array_item.set(engine::Value(lv->node_position_text(*this)), engine::Value(2));
            if (Quest* q = pickups::quest(t)) q->update_type_item(key, 1);
            add_count(*ps->save_item_dictionary, key, 1);
        }
    }

    const Json& rec = js->item_data.record(id);
    const int value = static_cast<int>(json_int(rec, "value"));
    switch (item_type) {
        case 1:
            if (engine::Node* ui = main_ui(t)) ui->call("_update_ui_value");
            if (p) p->ui_item_tishi(id, 1);
            play_once(t, "audio/item/key_get.mp3", 0);
            return;
        case 3: {
            // The product is cut toward zero: a value of 15 with a factor of 1.5 gives 22, not
            // 22.5. The same whole amount then goes to the balance, the archive total, the HUD and
            // the hint, so they agree.
            const int amount = static_cast<int>(std::trunc(value * ps->tf_killexp));
            ps->set_money_tianfu(ps->money_tianfu() + amount);
            if (ArchiveShuju* ar = pickups::archive(t))
                ar->set_tianfu_value_total(ar->tianfu_value_total() + amount);
            if (engine::Node* ui = main_ui(t)) {
                // The amount is set before the animation starts, so the HUD has the new number
                // when it plays.
                ui->set_property("exp_value", static_cast<double>(amount));
                if (auto* anim =
                        dynamic_cast<engine::AnimationPlayer*>(ui->find_child("award_animation")))
                    anim->play("ui_award_exp");
            }
            if (p) p->ui_item_tishi(currency_icon_item, amount);
            play_once(t, "audio/UI/exp_award.mp3", -5);
            return;
        }
        case 4:
            ps->set_atk(ps->atk() + value);
            stat_up_icon(1);
            play_once(t, "audio/item/nengliup.mp3", -10);
            return;
        case 5:
            ps->set_def(ps->def() + value);
            stat_up_icon(2);
            play_once(t, "audio/item/nengliup.mp3", -10);
            return;
        case 6:
            // The maximum rises first, so the added health is measured against the new limit: 100
            // of 100 with a value of 20 becomes 120 of 120.
            ps->set_max_hp(ps->max_hp() + value);
            ps->set_hp(ps->hp() + value);
            stat_up_icon(3);
            play_once(t, "audio/item/nengliup.mp3", -10);
            return;
        case 11: {
            const double hp = json_real(rec, "hp");
            const double mp = json_real(rec, "mp");
            const double step = json_real(rec, "step");
            const double buff = ps->tf_item_buff;
            const int huifu = static_cast<int>(json_int(rec, "huifu_type"));
            double dhp = 0, dmp = 0, dstep = 0;
            // Type 1 takes the table values as plain amounts, type 2 as shares of the player's
            // maximum. With type 2, hp 0.3, a maximum of 150 and a buff of 1.1, the result is
            // 49.5, which is applied as 49.
            if (huifu == 1) {
                dhp = hp * buff;
                dmp = mp * buff;
                dstep = step * buff;
            } else if (huifu == 2) {
                dhp = hp * ps->max_hp() * buff;
                dmp = mp * ps->max_mp() * buff;
                dstep = step * ps->max_step_value * buff;
            }
            // floor() rounds down, so 0.9 becomes 0 and the setter is not called, while a negative
            // -0.5 would take away 1.
            if (const int n = static_cast<int>(std::floor(dhp)); n != 0) ps->set_hp(ps->hp() + n);
            if (const int n = static_cast<int>(std::floor(dmp)); n != 0) ps->set_mp(ps->mp() + n);
            if (const int n = static_cast<int>(std::floor(dstep)); n != 0)
                ps->set_step_value(ps->step_value() + n);
            // Looks at the table values and not at the rounded amounts, so a heal too small to add
            // a point still shows its effect.
            if (hp != 0 || mp != 0 || step != 0) pickups::heal_effect(t, pickups::where(t, *this));
            play_once(t, "audio/buff/huifu.mp3", 0);
            return;
        }
        default:
            return;  // kept as a count only
    }
}

void screen_item::draw(engine::Canvas& canvas) const {
    // the item's own table icon (a letter looks like a letter), drawn by the art
    // kit; the generic icons stay for an item whose picture nobody drew
    JsonShuju* tables = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (tables) {
        if (auto look = icon_look_of(tables->item_data.get_text(id, "icon"))) {
            // Spans x -20 to 20 and y -50 to -10, which is the same square as the generic icons
            // below: centre (0, -30), size 40.
            const engine::Rect2 box{{-20, -50}, {40, 40}};
            if (!_fliph) {
                engine::art::draw_icon_look(canvas, *look, box);
                return;
            }
            const engine::Transform2D as_placed = canvas.transform();
            // Mirrors around x 0, so a point at 15 lands at -15 and the symmetric box keeps its
            // place. The old transform is put back afterwards, or whatever is drawn next on this
            // canvas would be mirrored too.
            canvas.set_transform(as_placed * engine::Transform2D::make({}, 0.0, {-1.0, 1.0}));
            engine::art::draw_icon_look(canvas, *look, box);
            canvas.set_transform(as_placed);
            return;
        }
    }
    using engine::art::Icon;
    // The coin stays for types without a branch below, such as 3, and for an id the table lacks.
    Icon ic = Icon::Coin;
    if (item_type == 1) {
        // Ids 2 and 6 give 1 and are red, 3 and 7 give 2 and are yellow; the rest, such as 1 and
        // 4, fall through to white.
        const int colour = (id - 1) % 4;  // 1..4 and the other world's 5..8
        ic = colour == 1 ? Icon::KeyRed : colour == 2 ? Icon::KeyYellow : Icon::KeyWhite;
    } else if (item_type == 6 || item_type == 4 || item_type == 5) {
        ic = Icon::Heart;
    } else if (item_type == 11) {
        JsonShuju* js = tree() ? tree()->singleton_as<JsonShuju>("JsonShuju") : nullptr;
        // Mana is shown only when the row restores mana and no health. An item that restores both,
        // or one whose tables cannot be reached, gets the heart.
        const bool mana_only =
            js && js->item_data.get_real(id, "hp") == 0 && js->item_data.get_real(id, "mp") != 0;
        ic = mana_only ? Icon::Mana : Icon::Heart;
    }
    if (!_fliph) {
        engine::art::draw_icon(canvas, ic, {0, -30}, 40.0);
        return;
    }
    const engine::Transform2D as_placed = canvas.transform();
    canvas.set_transform(as_placed * engine::Transform2D::make({}, 0.0, {-1.0, 1.0}));
    engine::art::draw_icon(canvas, ic, {0, -30}, 40.0);
    canvas.set_transform(as_placed);
}

}  // namespace game
