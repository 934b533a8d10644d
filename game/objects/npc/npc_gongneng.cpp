/*
 * Runs the talks of three NPCs whose dialogue ends in a function menu or, when the function is not
 * on offer, in a plain line. begin_dialog picks one of the two from the player's progress and
 * hands it to open_box, which either opens a box or gives play back at once. The flag
 * `waiting_for_box_` links open_box to give_back_on_close: it marks that a box without a menu is
 * open and that its closing must free the player.
 */
#include "game/objects/npc/npc_gongneng.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/play_hold.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/kind_codes.h"

namespace game {

namespace {

// Null outside a tree; the callers below test the result and fall back to a default.
PlayerShuju* player_shuju(engine::Node& n) {
    return n.tree() ? n.tree()->singleton_as<PlayerShuju>("PlayerShuju") : nullptr;
}

}  // namespace

// The base is initialised before the members, so NpcBase gets its copy of `kind` before kind_
// moves from it.
npc_gongneng::npc_gongneng(std::string kind, int id)
    : NpcBase(kind, kind_code::npc_gongneng), kind_(std::move(kind)), id_(id) {
    add_to_group(kNpcGroup);
    picture.look->add_animation("shifa", 1.0);
    picture.look->add_animation("newAnimation", 1.6);
    anim = add_new_child<engine::AnimationPlayer>("animation");
    anim->add_animation("shifa", 0.5);
    // Two players share the clip name: when the skeletal "shifa" ends, the node animation "shifa"
    // follows it.
    picture.look->animation_completed.connect(life(), [this](const std::string& name) {
        if (name == "shifa") anim->play("shifa");
    });
    add_method("begin_dialog", [this](const engine::Array&) { begin_dialog(); });
}

void npc_gongneng::bind_properties(engine::PropertyList& list) {
    NpcBase::bind_properties(list);
    // The id is the kind's own; a map that gives another one is told so.
    list.add(
        "id", [this] { return engine::Value(id_); },
        [this](const engine::Value& v) { return v.is_number() && v.as_int() == id_; });
    list.add("dialog_a", &dialog_a);
    list.add("gongneng_id", &gongneng_id);
}

void npc_gongneng::ready() {
    GridObject::ready();
    engine::SceneTree& t = *tree();
    auto* js = t.singleton_as<JsonShuju>("JsonShuju");
    // Checked once here and used at each menu talk; a missing JsonShuju counts as a missing line.
    dialog_ok_ = js && js->dialog_group_data.has(dialog_a);
    if (!dialog_ok_)
        engine::log_once(engine::LogLevel::Warning, "npc:dialog_a:" + object_label(t, *this),
                         "npc: " + object_label(t, *this) +
                             ": property \"dialog_a\": " + std::to_string(dialog_a) +
                             " is not in dialog_group_data (dialog.json); its menu is not offered");
}

bool npc_gongneng::open_box(bool menu, int fixed_id, int z_index) {
    engine::SceneTree& t = *tree();
    // A bad `dialog_a` blocks the menu talk alone; a talk with `fixed_id` does not use it and
    // still opens.
    if (menu && !dialog_ok_) {
        give_play_back(t, {.action_on = true});
        return false;
    }
    engine::Node* box = open_dialog_box(t, *this, menu ? dialog_a : fixed_id, [&](engine::Node& b) {
        if (menu) {
            b.set_property("dialog_xuanxiang", engine::Value(true));
            b.set_property("xuanxiang_btn", engine::Value(gongneng_id));
        } else {
            b.set_property("auto_queue", engine::Value(true));
        }
        // 0 leaves the box at its own z_index.
        if (z_index != 0) b.set_property("z_index", engine::Value(z_index));
    });
    if (!box) {
        give_play_back(t, {.action_on = true});
        return false;
    }
    // Set for a box without a menu, because its closing is reported through `jindu`; a menu gives
    // control back by itself.
    waiting_for_box_ = !menu;
    hud_out(t, true);
    return true;
}

void npc_gongneng::give_back_on_close(int v) {
    jindu_ = v;
    // A raise counts when it is exactly 1 and such a box is open; a restored 1 therefore gives no
    // play back.
    if (v != 1 || !waiting_for_box_ || !tree()) return;
    waiting_for_box_ = false;
    give_play_back(*tree(), {.action_on = true});
    // Back to 0, so the next talk starts from the same stage.
    jindu_ = 0;
}

// ---- npc_yeyu

void npc_yeyu::ready() {
    npc_gongneng::ready();
    picture.look->play("daiji", true);
}

void npc_yeyu::begin_dialog() {
    PlayerShuju* ps = player_shuju(*this);
    const bool shop_open = ps && ps->jiesuo_archive();
    open_box(shop_open, locked_dialog, 0);
}

// ---- npc_guoshi

void npc_guoshi::show_chushi() {
    npc_gongneng::show_chushi();
    if (chushi_ == 1) picture.look->play("newAnimation", true);
}

void npc_guoshi::begin_dialog() {
    PlayerShuju* ps = player_shuju(*this);
    // At main_jindu 9 the menu still opens; from 10 on the notice takes its place.
    if (ps && ps->main_jindu >= restored_from) {
        // The player's dispatch has locked it; the notice's timer frees it.
        if (Guanqia_1* level = Guanqia_1::running(*tree()); level && level->player)
            level->player->ui_tishi(14);
        tasks.start(notice_then_back(), "npc_guoshi notice");
        return;
    }
    open_box(true, 0, 102);
}

engine::Task<void> npc_guoshi::notice_then_back() {
    co_await engine::wait_seconds(notice_s);
    // The NPC may have left the tree during the wait, so the tree is fetched again.
    engine::SceneTree* t = tree();
    if (!t) co_return;
    // This way never went through open_box, so the HUD was not moved out and need not come back.
    give_play_back(*t, {.action_on = true, .hud_back = false});
}

// ---- npc_huazhi_daojishi

void npc_huazhi_daojishi::ready() {
    PlayerShuju* ps = player_shuju(*this);
    const int progress = ps ? ps->main_jindu : 0;
    // The window includes both ends: at main_jindu 11 the NPC is hidden, at 12 and 13 it is there,
    // and from 14 on it frees itself before the common start-up runs.
    if (progress > window_to) {
        queue_free();
        return;
    }
    before_window_ = progress < window_from;
    // Before its story it is not there for the player's ray either.
    if (before_window_) collision_layer &= ~player_layers::bumped;
    npc_gongneng::ready();
}

void npc_huazhi_daojishi::show_chushi() {
    npc_gongneng::show_chushi();
    // The base shows the picture for `chushi` 1, so the hiding has to come after it.
    if (before_window_ && chushi_ != 2) picture.show(false);
}

void npc_huazhi_daojishi::begin_dialog() {
    PlayerShuju* ps = player_shuju(*this);
    const bool rewinding = ps && ps->mode_timehuisu_1() != 0;
    open_box(!rewinding, rewind_dialog, 102);
}

}  // namespace game
