/*
 * Holds the player back at a story gate. A player's body entering runs refuses(); if the condition
 * is unmet, the gate sets `movie`, takes the HUD out and opens a dialogue as its child. Stage 2 of
 * `jindu`, written by the box or by the gate itself when there is no box, starts push_back(),
 * which waits for the player to stand locked, moves it away and undoes the hold. `refusing_` spans
 * that whole course, so one refusal cannot start inside another.
 */
#include "game/objects/gates/jinzhi_juqing.h"

#include "engine/core/scene_tree.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/play_hold.h"
#include "game/objects/gates/gates_common.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"

namespace game {

jinzhi_juqing::jinzhi_juqing() : Area2D("jinzhi_juqing") {
    walked_into(*this);
    // Lets the stage be set by method name as well; a call without arguments is ignored.
    add_method("set_jindu", [this](const engine::Array& a) {
        if (!a.empty()) set_jindu(static_cast<int>(a[0].as_int()));
    });
}

void jinzhi_juqing::ready() {
    body_entered.connect(life(), [this](engine::Node2D* b) { _on_body_entered(b); });
    if (jinzhi_type != 1 && jinzhi_type != 2)
        gates_warn(*this, "jinzhi_type",
                   "property \"jinzhi_type\" is " + std::to_string(jinzhi_type) +
                       ", not 1 (progress) or 2 (chests); the gate lets the player by");
    if (fangxiang < Player::LEFT || fangxiang > Player::DOWN)
        gates_warn(*this, "fangxiang",
                   "property \"fangxiang\" is " + std::to_string(fangxiang) +
                       ", not 0 to 3; a refused player is not pushed back");
    engine::SceneTree* t = tree();
    auto* js = t ? t->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    // Looked up once at start-up; open_dialogue() relies on this flag instead of searching the
    // table at each refusal.
    has_dialogue_ = js && js->dialog_group_data.has(dialog_id);
    if (!has_dialogue_)
        gates_warn(*this, "dialog_id",
                   "property \"dialog_id\": " + std::to_string(dialog_id) +
                       " is not in dialog_group_data; the gate refuses without a dialogue");
}

void jinzhi_juqing::bind_properties(engine::PropertyList& list) {
    Area2D::bind_properties(list);
    list.add("jinzhi_type", &jinzhi_type);
    list.add("main_jindu", &main_jindu);
    list.add("fangxiang", &fangxiang);
    list.add("dialog_id", &dialog_id);
    // Bound through the setter, not as a plain field: writing 2 has to start the push back, not
    // just store a number. A value that is not a number is rejected.
    list.add(
        "jindu", [this] { return engine::Value(jindu_); },
        [this](const engine::Value& v) {
            if (!v.is_number()) return false;
            set_jindu(static_cast<int>(v.as_int()));
            return true;
        });
}

// For type 1 with main_jindu 5, a player at progress 4 is refused and one at 5 passes. For type 2
// a chest counts as opened only at chushi 2; a chest without a numeric chushi counts as closed,
// and a level with no chest in the group lets the player by. Other types never refuse.
bool jinzhi_juqing::refuses() const {
    if (jinzhi_type == 1) {
        PlayerShuju* ps = gates_shuju(*this);
        return ps && main_jindu > ps->main_jindu;
    }
    if (jinzhi_type == 2) {
        engine::SceneTree* t = tree();
        if (!t) return false;
        for (engine::Node* chest : t->get_nodes_in_group("jinzhi_baoxiang")) {
            auto c = chest->get_property("chushi");
            if (!c || !c->is_number() || c->as_int() != 2) return true;
        }
    }
    return false;
}

void jinzhi_juqing::_on_body_entered(engine::Node2D* body) {
    if (!dynamic_cast<Player*>(body) || refusing_ || !refuses()) return;
    PlayerShuju* ps = gates_shuju(*this);
    if (!ps) return;
    refusing_ = true;
    ps->movie = true;  // the player locks itself when this step ends
    hud_out(*tree(), true);
    if (!open_dialogue()) set_jindu(2);  // no box to close: refuse all the same
}

bool jinzhi_juqing::open_dialogue() {
    if (!has_dialogue_) return false;
    auto box = tree()->registry().instance(ui_duihua);
    if (!box) {
        gates_warn(*this, "ui_duihua",
                   std::string("the dialogue box ") + ui_duihua +
                       " is missing; the gate refuses without a dialogue");
        return false;
    }
    // The properties are set before add_child, so the box already has its line and its play modes
    // when it enters the tree.
    box->set_property("dialog_id", engine::Value(dialog_id));
    box->set_property("auto_play", engine::Value(true));
    box->set_property("auto_queue", engine::Value(true));
    add_child(std::move(box));
    return true;
}

// Stores whatever stage it is given, but only 2 has an effect; each write of 2 starts a push back.
void jinzhi_juqing::set_jindu(int v) {
    jindu_ = v;
    if (v == 2) tasks.start(push_back(), "jinzhi_juqing.push_back");
}

engine::Task<void> jinzhi_juqing::push_back() {
    // the refusal came during the step onto the gate: wait for its end
    for (;;) {
        Player* p = tree() ? level_player(*tree()) : nullptr;
        if (!p) break;
        // Both tests are needed: the player must have taken the MOVIE state and its step must be
        // over. A missing player ends the loop, so the task does not wait forever.
        if (p->state == Player::MOVIE && !p->ismoving) break;
        co_await engine::next_idle_frame();
    }
    // Fetched again after the wait, because the loop also ends when there is no player.
    Player* p = tree() ? level_player(*tree()) : nullptr;
    PlayerShuju* ps = gates_shuju(*this);
    if (p) {
        if (fangxiang >= Player::LEFT && fangxiang <= Player::DOWN) {
            p->fangxiang = fangxiang;
            p->move_also(fangxiang);
        } else {
            p->let_go();  // nowhere to push: at least never stuck
        }
    }
    if (ps) ps->movie = false;
    hud_back(*tree(), true);
    // Stage and flag are reset last, so the gate can refuse again only once the player has been
    // moved and the hold lifted.
    jindu_ = 1;
    refusing_ = false;
}

}  // namespace game
