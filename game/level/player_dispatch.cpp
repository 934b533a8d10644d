// player_dispatch: what a bump does. The object the ray meets is told apart by
// its `type` (and, where kinds share a code, by its kind name) and asked to
// answer: a door takes its key, a switch flips, an NPC talks, a chest opens; a
// monster starts a hit exchange (game/combat/hit_exchange.cpp). Anything else
// refuses the step with a knock. Kinds built later are reached by member name;
// a missing member is logged once and the bump does nothing.
// Started by: a directional try whose ray hits (player_step.cpp). Writes: the
// player's state and facing, the bumped object's members, `caozuo` of
// PlayerShuju, `jiguan_redblue` of the level record.
#include <initializer_list>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/level_record.h"
#include "game/level/player_parts.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"

namespace game {

using engine::Node;
using engine::Value;
using namespace player_parts;

namespace {

std::string value_key_text(const Value& v) {
    if (v.is_string()) return v.as_string();
    if (v.is_number()) return std::to_string(v.as_int());
    return {};
}

// The node that carries the `type` of whatever the ray met: the collider itself
// or the first ancestor with one (an object may hold its area as a child).
Node* typed_object(Node* n) {
    for (; n; n = n->parent())
        if (n->get_property("type")) return n;
    return nullptr;
}

bool is_plate(const Node& n) {
    return n.kind() == "jiguan_caita" || n.kind() == "jiguan_caita_time" ||
           n.is_in_group("jiguan_caita") || n.is_in_group("jiguan_caita_time");
}

bool is_quest_npc(const Node& n) {
    return n.kind() == "npc" || n.is_in_group("obj_NPC");
}
}  // namespace

// ---- the use of bumped objects ------------------------------------------------

void Player::area_panduan(engine::RayCast2D& ray, int d) {
    Node* obj = typed_object(ray.get_collider());
    if (!obj) {
        state = DAIJI;  // something without a code blocks the way
        bump->refuse(*body, d, pixel_step(d));
        return;
    }
    area_panduan_object(*obj, ray.get_collider_shape(), d);
}

void Player::area_panduan_object(Node& obj, engine::CollisionShape2D* shape, int d) {
    PlayerShuju* ps = shuju();
    if (!ps) return;
    const int type = prop_int(obj, "type");
    auto lock = [this] { state = MOVIE; };
    auto face = [this, d] {
        fangxiang = d;
        daiji_animation(d);
    };
    auto need = [&obj](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (!has_prop(obj, n) && !obj.has_method(n)) {
                log_missing(obj, n);
                return false;
            }
        return true;
    };

    switch (type) {
        case kind_code::Door_white: {
            const std::string colour =
                value_key_text(obj.get_property("color_state").value_or(Value()));
            const auto& keys = *ps->save_item_dictionary;
            const bool has_key = !colour.empty() && keys.contains(colour) &&
                                 keys[colour].is_number() && keys[colour].get<double>() > 0;
            if (!has_key) {
                ui_tishi(0);
                state = DAIJI;
                return;
            }
            if (!need({"state"})) return;
            play_sound("audio/jiguan/magicdoor_open.mp3", 0);
            obj.set_property("state", 1);
            if (shape) shape->set_disabled(true);
            raycast_one->force_raycast_update();
            face();
            lock();
            return;
        }
        case kind_code::Monster:  // the monster's state decides (hit_exchange.cpp)
            attack_monster(obj, d);
            return;
        case kind_code::colour_switch: {  // the facing does not change
            if (!need({"red_blue", "choose_dikuai"})) return;
            lock();
            start_switch_timer();
            int rb = prop_int(obj, "red_blue");
            switch (rb) {
                case 0:
                    rb = 1;
                    break;
                case 1:
                    rb = 0;
                    break;
                case 10:
                    rb = 11;
                    break;
                case 11:
                    rb = 10;
                    break;
                default:
                    break;
            }
            obj.set_property("red_blue", rb);
            if (auto* lv = level()) lv->jiguan_redblue.set(id_text(prop_int(obj, "id")), rb);
            call_on(&obj, "choose_dikuai");
            call_on(&obj, "_choose_smap_ziyuan");
            play_sound("audio/jiguan/jiguan_tread.mp3", -5);
            return;
        }
        case kind_code::jiguan_doorkey:
            if (prop_bool(obj, "trun_off") || !need({"trun_off"})) return;
            obj.set_property("trun_off", true);
            lock();
            play_sound("audio/jiguan/jiguan_magic.mp3", 0);
            return;
        case kind_code::Ground_move:  // floating stone: board it
            move_to_fushi = true;
            move_also(d);
            return;
        case kind_code::jiguan_oneway:  // water-spirit orb
            if (!need({"trun_off"})) return;
            lock();
            play_sound("audio/jiguan/jiguan_shanbai.mp3", 0);
            obj.set_property("trun_off", !prop_bool(obj, "trun_off"));
            return;
        case kind_code::npc: {  // a plate shares the code but is never talked to
            if (is_plate(obj) || !is_quest_npc(obj)) {
                state = DAIJI;
                return;
            }
            face();
            if (prop_bool(obj, "youling") && prop_int(obj, "chushi") != 3) {
                auto* anim = dynamic_cast<engine::AnimationPlayer*>(obj.get_node("animation"));
                if (!anim) {
                    log_missing(obj, "animation");
                    return;
                }
                lock();
                anim->play("choose_ziyuan");
            } else {
                if (!need({"choose_dialog"})) return;
                lock();  // before the talk, which may give play back at once
                call_on(&obj, "choose_dialog");
            }
            return;
        }
        case kind_code::jiguan_ctlmonster:  // snake altar
            if (prop_bool(obj, "onoff") || !need({"onoff"})) return;
            lock();
            obj.set_property("onoff", true);
            play_sound("audio/jiguan/jiguan_tread.mp3", -5);
            return;
        case kind_code::chuansong_jitan:  // the facing does not change
            if (!need({"ui_chuxian"})) return;
            call_on(&obj, "ui_chuxian");
            ps->caozuo = false;
            lock();
            return;
        case kind_code::yindao_heitu:
            face();
            if (!need({"_ui_open"})) return;
            call_on(&obj, "_ui_open");
            ps->caozuo = false;
            lock();
            return;
        case kind_code::npc_smalllaoshu:  // the facing does not change
            if (!need({"duihua"})) return;
            lock();
            call_on(&obj, "duihua");
            return;
        case kind_code::jiguan_save:
            if (ps->mode_timehuisu_1() != 0) {
                ui_tishi(15);
                return;
            }
            if (!need({"_on_Timer_timeout"})) return;
            play_sound("audio/jiguan/jiguan_shanbai.mp3", 0);
            face();
            ps->caozuo = false;
            lock();
            call_on(&obj, "_on_Timer_timeout");
            return;
        case kind_code::jiguan_baoxiang:  // the facing does not change
            if (prop_int(obj, "chushi") == 2 || !need({"chushi", "give_item"})) return;
            ps->caozuo = false;
            lock();
            obj.set_property("chushi", 2);
            call_on(&obj, "give_item");
            play_sound("audio/jiguan/baoxiang.mp3", 0);
            return;
        case kind_code::npc_gongneng:  // always the turn
            face();
            if (prop_int(obj, "chushi") != 1 || !need({"begin_dialog"})) return;
            lock();  // before the talk, which may give play back at once
            ps->caozuo = false;
            call_on(&obj, "begin_dialog");
            return;
        case kind_code::skill_jitan:  // always the turn
            face();
            if (!ps->jiesuo_tree()) {
                ui_tishi(11);
                return;
            }
            if (!need({"_ui_open"})) return;
            call_on(&obj, "_ui_open");
            ps->caozuo = false;
            lock();
            return;
        default:
            state = DAIJI;  // the object blocks the way
            bump->refuse(*body, d, pixel_step(d));
            return;
    }
}

void Player::start_switch_timer() {
    switch_timer_.cancel();
    switch_timer_ = tasks.start(
        [](Player* self) -> engine::Task<void> {
            co_await engine::wait_seconds(self->switch_timer_s);
            self->state = DAIJI;
        }(this),
        "Player.switch_timer");
}

}  // namespace game
