/*
 * Runs one NPC conversation from its dialogue box to its outcome. ready() opens the box, and a
 * `jindu` of 2 or more leads through set_jindu to finish(), which picks one of three outcomes and
 * frees the node. The two quest functions change the Quest singleton first, then open the quest
 * card, then move the NPC on, and return control themselves when no card could be opened.
 */
#include "game/objects/npc/stroy_duihua.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/objects/npc/npc_common.h"
#include "game/state/JsonShuju.h"
#include "game/state/Quest.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

// The quest card; false (logged) when it is not provided: the caller then gives
// play back itself, since the card's button would have.
bool open_quest_card(engine::SceneTree& tree, int quest_id, bool complete, int award_teshu_story) {
    auto card = tree.registry().instance(stroy_duihua::quest_card_scene);
    if (!card) {
        engine::log_once(engine::LogLevel::Warning, "npc:no-quest-card",
                         "npc: scene \"" + std::string(stroy_duihua::quest_card_scene) +
                             "\" is not provided; quest " + std::to_string(quest_id) +
                             " shows no card and pays no reward; play goes back to the player");
        return false;
    }
    card->set_property("id", engine::Value(quest_id));
    card->set_property("complete", engine::Value(complete));
    // Set before the card joins the running scene, like the other two, so its start-up already
    // finds them. In accept mode the card keeps its own default for the award story.
    if (complete) card->set_property("award_teshu_story", engine::Value(award_teshu_story));
    // A null result counts as no card too, so the caller returns control in that case as well.
    return add_to_running_scene(tree, std::move(card)) != nullptr;
}

}  // namespace

void npc_accept_quest(engine::SceneTree& tree, int quest_id, int npc_id) {
    auto* quest = tree.singleton_as<Quest>("Quest");
    auto* js = tree.singleton_as<JsonShuju>("JsonShuju");
    if (quest) {
        quest->id = quest_id;
        // Goes in before add_to_questdoing, which takes no arguments and has just these members to
        // work from. Without the data tables the goal count falls back to 1.
        quest->mubiao_count =
            js ? static_cast<int>(js->quest_data.get_int(quest_id, "mubiao_count")) : 1;
        quest->add_to_questdoing();
    }
    const bool card = open_quest_card(tree, quest_id, false, 0);
    if (engine::Node* n = find_npc(tree, npc_id)) n->set_property("jindu", engine::Value(2));
    if (!card) give_play_back(tree, {.action_on = true});
}

void npc_hand_in_quest(engine::SceneTree& tree, int quest_id, int npc_id, int award_teshu_story) {
    if (auto* quest = tree.singleton_as<Quest>("Quest")) quest->hand_in(quest_id);
    const bool card = open_quest_card(tree, quest_id, true, award_teshu_story);
    auto* js = tree.singleton_as<JsonShuju>("JsonShuju");
    engine::Node* n = find_npc(tree, npc_id);
    // With queue_type 2 the NPC plays "xiaoshi" and its stage is left alone. Every other case
    // takes the else branch, including an NPC that is not found or absent tables: the player is
    // still let go, only the stage change is skipped.
    if (n && js && js->npc_data.get_int(npc_id, "queue_type") == 2) {
        auto* anim = dynamic_cast<engine::AnimationPlayer*>(n->get_node("animation"));
        if (anim) anim->play("xiaoshi");
    } else {
        if (n) n->set_property("jindu", engine::Value(4));
        if (Guanqia_1* level = Guanqia_1::running(tree); level && level->player)
            level->player->let_go();
    }
    if (!card) give_play_back(tree, {.action_on = true});
}

stroy_duihua::stroy_duihua() : Node("stroy_duihua") {}

void stroy_duihua::bind_properties(engine::PropertyList& list) {
    Node::bind_properties(list);
    list.add("dialog_id", &dialog_id);
    list.add("quest_id", &quest_id);
    list.add("npc_id", &npc_id);
    list.add("choose_xuanxiang", &choose_xuanxiang);
    list.add("quest_complete", &quest_complete);
    list.add("award_teshu_story", &award_teshu_story);
    bind_jindu(
        list, [this] { return jindu_; }, [this](int v) { set_jindu(v); });
}

void stroy_duihua::ready() {
    engine::SceneTree& t = *tree();
    // The box reads the line's group size from dialog_group_data itself.
    engine::Node* box = open_dialog_box(t, *this, dialog_id, [&](engine::Node& b) {
        b.set_name("ui_duihua");
        b.set_property("choose_xuanxiang", engine::Value(choose_xuanxiang));
    });
    if (!box) {
        // Nothing would ever close: the outcome runs now, after the frame's
        // start-ups, so the NPC that opened us has finished its own call.
        engine::NodeRef<stroy_duihua> self(this);
        // The node may be freed before the deferred call runs; the NodeRef then yields null and
        // nothing happens.
        t.call_deferred(this, [self] {
            if (stroy_duihua* s = self.get()) s->set_jindu(2);
        });
    }
}

void stroy_duihua::set_jindu(int v) {
    jindu_ = v;
    // Any value from 2 up ends the conversation, and finish() ignores repeats, so a `jindu` raised
    // to 2 and then 3 runs the outcome once.
    if (v >= 2) finish();
}

void stroy_duihua::finish() {
    // Outside the tree it leaves before finished_ is set, so the outcome is not used up and a
    // later assignment can still run it.
    if (finished_ || !tree()) return;
    finished_ = true;
    engine::SceneTree& t = *tree();
    // quest_complete counts only with a quest: quest_id 7 with false accepts quest 7, with true
    // hands it in, and quest_id 0 just returns control whatever the flag says.
    if (quest_id != 0 && quest_complete)
        npc_hand_in_quest(t, quest_id, npc_id, award_teshu_story);
    else if (quest_id != 0)
        npc_accept_quest(t, quest_id, npc_id);
    else
        give_play_back(t, {.action_on = true});
    queue_free();
}

}  // namespace game
