/*
 * Heals the player at a save stone and then leads to saving. A bump enters at _on_Timer_timeout(),
 * while a player carried onto the stone enters at _on_body_entered() and waits in carried() first;
 * both meet in heal_sequence(). From there the road goes to the choice dialogue or to
 * open_save_game(), which is also the fallback when the dialogue box is missing. busy_ keeps two
 * runs from overlapping and has to be lowered before one stage hands over to the next, and
 * movie_set_ remembers that the stone itself raised the player's stop flag.
 */
#include "game/objects/pickups/jiguan_save.h"

#include "engine/core/log.h"
#include "engine/render/art_kit.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/level_record.h"
#include "game/level/play_hold.h"
#include "game/objects/pickups/pickups_common.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

jiguan_save::jiguan_save() : GridObject("jiguan_save") {
    type = kind_code::jiguan_save;
    // Tells the base class which level record a reveal of this object belongs to; the stone has no
    // reveal() of its own.
    reveal_record = RevealRecord::ZsZhoubian;
    collision_mask = player_layers::jiance_jiguan | player_layers::body;
    add_to_group("zs_zhoubian");
    look = add_new_child<engine::SkeletonPlayer>("look");
    look->figure = std::string(engine::art::figure_name(engine::art::Figure::SaveStone));
    look->add_animation("idle", 1.0);
    anim_player = add_new_child<engine::AnimationPlayer>("AnimationPlayer");
    anim_player->add_animation("chuxian", 0.4);
    // Both steps can also be called by name, which lets the player's dispatch start them without
    // knowing this class.
    add_method("_on_Timer_timeout", [this](const engine::Array&) { _on_Timer_timeout(); });
    add_method("_choose_xuanxiang", [this](const engine::Array&) { _choose_xuanxiang(); });
}

// "huifu" is added here and not in the constructor because its length is a configured value that
// is not known until the properties are set. started_ is raised only after the base class is
// ready, so a display request made during that call is ignored by show_chushi().
void jiguan_save::ready() {
    anim_player->add_animation("huifu", huifu_s);
    GridObject::ready();  // its display waits for the restore or the reveal
    started_ = true;
    body_entered.connect(life(), [this](engine::Node2D* b) { _on_body_entered(b); });
}

// timer_s is read at each carried run, but huifu_s is used once, in ready(), so changing it later
// does not alter the pause.
void jiguan_save::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    list.add("dialog_a", &dialog_a);
    list.add("gongneng_id", &gongneng_id);
    list.add("carried_road", &carried_road);
    list.add("timer_s", &timer_s);
    list.add("huifu_s", &huifu_s);
}

// The node itself stays visible in every state; only the look is hidden at 0.
void jiguan_save::show_chushi() {
    if (!started_) return;
    set_visible(true);
    look->set_visible(chushi_ != 0);
    if (chushi_ == 1 && anim_player->has_animation("chuxian")) anim_player->play("chuxian");
}

// Starts the carried road for the player's body alone, and not while a run is in progress or the
// player state reports a nonzero mode_timehuisu_1. The stop flag is raised before the wait begins,
// because carried() depends on the player coming to a halt.
void jiguan_save::_on_body_entered(engine::Node2D* body) {
    if (!carried_road || busy_ || !dynamic_cast<Player*>(body) || !tree()) return;
    if (PlayerShuju* ps = pickups::shuju(*tree()); ps && ps->mode_timehuisu_1() != 0) return;
    if (PlayerShuju* ps = pickups::shuju(*tree())) ps->movie = true;
    movie_set_ = true;
    tasks.start(carried(), "jiguan_save.carried");
}

// Waits timer_s, then checks once per frame until the player is both in the MOVIE state and no
// longer moving. The player is looked up anew each frame because it may disappear between two
// frames.
engine::Task<void> jiguan_save::carried() {
    busy_ = true;
    co_await engine::wait_seconds(timer_s);
    // the player locks itself at the end of its step; act only then
    while (tree()) {
        Player* p = level_player(*tree());
        if (!p) co_return;
        if (p->state == Player::MOVIE && !p->ismoving) break;
        co_await engine::next_idle_frame();
    }
    // Lowered before the call, since _on_Timer_timeout() returns at once while busy_ is set and
    // the heal would never start.
    busy_ = false;
    _on_Timer_timeout();
}

// Further bumps during a running sequence are dropped, not queued.
void jiguan_save::_on_Timer_timeout() {
    if (busy_ || !tree()) return;
    tasks.start(heal_sequence(), "jiguan_save.heal");
}

// Refills the values first, then shows the effect and picks the road to saving. Without a player
// state the refill is skipped, but the effect and the save dialog still follow.
engine::Task<void> jiguan_save::heal_sequence() {
    busy_ = true;
    engine::SceneTree& t = *tree();
    PlayerShuju* ps = pickups::shuju(t);
    if (ps) {
        ps->set_hp(ps->max_hp());
        ps->set_mp(ps->max_mp());
        // A slot value of 0 means no spirit is equipped. Otherwise "cishu" gives the full number
        // of uses, so a value of 3 resets the count to 3 and writes "3/3" to the HUD.
        if (const int spirit = ps->equip_shuling1(); spirit != 0) {
            JsonShuju* js = pickups::json(t);
            if (js && js->shuling_data.has(spirit)) {
                const int uses = static_cast<int>(js->shuling_data.get_int(spirit, "cishu"));
                ps->equip_shuling1_cishu = uses;
                hud_set_text(t, "shuling1_text", std::to_string(uses) + "/" + std::to_string(uses));
            } else {
                engine::log_once(
                    engine::LogLevel::Warning, "jiguan_save:shuling:" + std::to_string(spirit),
                    pickups::where(t, *this) + ": tree spirit " + std::to_string(spirit) +
                        " is not in shuling.json; its uses are left as they are");
            }
        }
    }
    pickups::heal_effect(t, pickups::where(t, *this));
    co_await engine::wait_seconds(0.5);
    // Tested after the half second, so the value at that moment decides the road. This road skips
    // the "huifu" pause.
    if (ps && ps->jiesuo_fly) {
        busy_ = false;
        _choose_xuanxiang();
        co_return;
    }
    anim_player->play("huifu");
    // The signal carries the name of whichever animation ended. "chuxian" runs on the same player,
    // so the loop keeps waiting until the name is the right one.
    while (co_await anim_player->animation_finished != "huifu") {
    }
    busy_ = false;
    open_save_game();
}

// Either passes control to the save dialog or saves on the spot. On the second road control is
// given back after a failed save too, because no dialog exists that could do it.
void jiguan_save::open_save_game() {
    engine::SceneTree& t = *tree();
    movie_set_ = false;  // whichever way it ends, the flag is cleared with control
    if (auto dialog = pickups::instance_or_log(t, save_game_scene, pickups::where(t, *this),
                                               "the stone saves without asking")) {
        add_to_running_scene(t, std::move(dialog));
        return;
    }
    const engine::Status saved = save_here(t);
    if (saved.ok())
        engine::log_info(pickups::where(t, *this) + ": game saved");
    else
        engine::log_warning(pickups::where(t, *this) + ": save failed: " + saved.error());
    pickups::give_back_all(t, true);
}

// Opens the choice dialogue as a child of the stone and falls back to the save dialog when the box
// cannot be created. The box gets its properties before it is added, so they are in place when it
// enters the tree.
void jiguan_save::_choose_xuanxiang() {
    if (!tree()) return;
    engine::SceneTree& t = *tree();
    auto box = pickups::instance_or_log(t, ui_duihua_scene, pickups::where(t, *this),
                                        "the save dialog opens instead");
    if (!box) {
        open_save_game();
        return;
    }
    box->set_property("dialog_xuanxiang", true);
    box->set_property("dialog_id", dialog_a);
    box->set_property("auto_play", true);
    box->set_property("xuanxiang_btn", gongneng_id);
    box->set_property("layer", 102);
    if (movie_set_) {
        // The function menu's close choice gives control back but leaves the stop
        // flag, which would lock the player at the end of its next step. The box
        // goes whichever choice is taken; the save dialog clears the flag anyway.
        movie_set_ = false;
        engine::SceneTree* tp = &t;
        // The connection is tied to the box's life and holds the tree, not the stone; the player
        // state is looked up only when the box leaves.
        box->tree_exiting.connect(box->life(), [tp] {
            if (PlayerShuju* ps = pickups::shuju(*tp)) ps->movie = false;
        });
    }
    add_child(std::move(box));
    hud_out(t, true);
}

// Needs the level, the player state and the player together and checks them before calling
// anything, so a failed lookup leaves the level untouched as well. save_dikuai() comes before
// save_game(), whose status is passed on unchanged.
engine::Status jiguan_save::save_here(engine::SceneTree& t) {
    Guanqia_1* lv = pickups::level(t);
    PlayerShuju* ps = pickups::shuju(t);
    Player* p = level_player(t);
    if (!lv || !ps || !p) return engine::fail("save: no running level; nothing written");
    lv->save_dikuai();
    return ps->save_game(lv->id, p->position);
}

}  // namespace game
