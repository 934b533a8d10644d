/*
 * Runs a talking character: its looks, its quest stage and the choice of what it says. ready()
 * picks the figure from the NPC table and removes the character once the story has gone past it.
 * choose_dialog() turns the stage `jindu_` and the table record into the talk fields, and
 * add_dialog_tscn() reads those fields to open either the plain conversation or a special story
 * scene. A ghost has two figures: its fade ends in chushi 3, which shows the second one and starts
 * the talk.
 */
#include "game/objects/npc/npc.h"

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/render/art_kit_figures.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/play_hold.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/Quest.h"
#include "game/state/kind_codes.h"
#include "game/state/scene_links.h"

namespace game {

namespace {

// Used both as the first key of the fade and as the tint in show_chushi(), so the fade starts from
// the colour already on screen.
constexpr engine::Color kGhostLook{0.75f, 0.85f, 1.0f, 0.55f};

}  // namespace

npc::npc() : NpcBase("npc", kind_code::npc) {
    add_to_group(kNpcGroup);
    // The ghost's second figure, hidden until chushi 3.
    look_true = add_new_child<engine::SkeletonPlayer>("look_true");
    look_true->figure = "npc";
    look_true->add_animation("daiji", 1.6);
    look_true->set_visible(false);
    animation = add_new_child<engine::AnimationPlayer>("animation");
    // The ghost fades out of its ghost look; leaving for good fades the whole NPC.
    add_fade(*animation, "choose_ziyuan", "look:modulate", 0.8, kGhostLook, {1, 1, 1, 0});
    add_fade(*animation, "xiaoshi", ".:modulate", 0.8, {1, 1, 1, 1}, {1, 1, 1, 0});
    animation->animation_finished.connect(
        life(), [this](const std::string& name) { _on_animation_finished(name); });
    add_method("choose_dialog", [this](const engine::Array&) { choose_dialog(); });
    add_method("ziyuan_from_json", [this](const engine::Array&) { ziyuan_from_json(); });
}

// Points into the shared table, not to a copy. Null when there is no tree, no JsonShuju or no such
// id, so callers test it first.
const Json* npc::record() const {
    engine::SceneTree* t = tree();
    auto* js = t ? t->singleton_as<JsonShuju>("JsonShuju") : nullptr;
    if (!js || !js->npc_data.has(id)) return nullptr;
    return &js->npc_data.record(id);
}

void npc::bind_properties(engine::PropertyList& list) {
    NpcBase::bind_properties(list);
    list.add("id", &id);
    list.add("youling", &youling);
    list.add("dialog_id", &dialog_id);
    list.add("quest_id", &quest_id);
    list.add("quest_complete", &quest_complete);
    list.add("special_talk", &special_talk);
    list.add("dialog_xx", &dialog_xx);
}

void npc::ready() {
    GridObject::ready();
    engine::SceneTree& t = *tree();
    const Json* rec = record();
    if (!rec) {
        engine::log_once(engine::LogLevel::Warning, "npc:no-record:" + std::to_string(id),
                         "npc: " + object_label(t, *this) + ": id " + std::to_string(id) +
                             " is not in npc_data (npc.json); it stands silent");
    }
    // the table's model names who this is; the art kit draws that figure
    if (rec) {
        const std::string model = json_text(*rec, "modle_path");
        if (!engine::art::resolve_figure(model).empty()) {
            // Both figures get the same model, so a ghost keeps its shape when the second one
            // takes over.
            picture.look->figure = model;
            look_true->figure = model;
        } else {
            engine::log_once(engine::LogLevel::Warning, "npc:figure:" + std::to_string(id),
                             "npc: npc.json id " + std::to_string(id) + ": modle_path \"" + model +
                                 "\" names no known figure; drawn as a villager");
        }
    }
    look_true->play("daiji", true);
    // 0 means the character never leaves by progress. The test below is strict: with 5 it is still
    // there at progress 5 and gone at 6.
    const int gone_after = rec ? static_cast<int>(json_int(*rec, "queue_sepcail")) : 0;
    auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju");
    if (gone_after != 0 && ps && ps->main_jindu > gone_after) {
        queue_free();
        return;
    }
    // GridObject::ready has shown it by chushi already.
    if (!youling) ziyuan_from_json();
}

void npc::ziyuan_from_json() {
    // modle_path names skeletal data we do not have; the art kit draws the figure.
    picture.look->play("daiji", true);
}

void npc::show_chushi() {
    // State 3 is handled here alone and returns before the base routine: the first figure goes,
    // while the shadow stays for the second one, shown in full colour.
    if (chushi_ == 3) {
        picture.look->set_visible(false);
        if (picture.shadow) picture.shadow->set_visible(true);
        look_true->set_visible(true);
        look_true->modulate = {1, 1, 1, 1};
        return;
    }
    // In the other states the second figure is hidden first, then the base routine decides about
    // the first.
    look_true->set_visible(false);
    if (chushi_ == 1 && youling) picture.look->modulate = kGhostLook;
    NpcBase::show_chushi();
}

// The stage is kept in the object even outside the tree; with a tree it is also written to the
// level's entry for this NPC, if there is one.
void npc::set_jindu(int v) {
    jindu_ = v;
    if (engine::SceneTree* t = tree()) {
        if (Json* e = npc_entry(*t, id, v, chushi_)) (*e)["jindu"] = v;
    }
}

// Tells whether stage 0 may become stage 1: the record must name a quest, 0 meaning none, and that
// quest's "jiequ_type" must be 1.
bool npc::jiequtiaojian() {
    const Json* rec = record();
    if (!rec) return false;
    const int q = static_cast<int>(json_int(*rec, "quest_id"));
    if (q == 0) return false;
    auto* js = tree()->singleton_as<JsonShuju>("JsonShuju");
    return js && js->quest_data.get_int(q, "jiequ_type") == 1;
}

// Needs to be in the tree. Each way out either opens a talk or gives control back to the player.
void npc::choose_dialog() {
    engine::SceneTree& t = *tree();
    const Json* rec = record();
    if (!rec) {
        // No conversation will open to release the player later, so control is returned here.
        give_play_back(t, {.action_on = true});
        return;
    }
    auto field = [rec](const char* f) { return static_cast<int>(json_int(*rec, f)); };
    if (jindu_ < 0 || jindu_ > 4) {
        engine::log_once(engine::LogLevel::Warning, "npc:stage:" + std::to_string(id),
                         "npc: " + object_label(t, *this) + ": record field \"obj_npc_group\": " +
                             "stage " + std::to_string(jindu_) + " of NPC " + std::to_string(id) +
                             " is not 0 to 4; spoken to as stage 0");
        jindu_ = 0;
    }
    const int q = field("quest_id");
    // The NPC outlives its talks, so the results of the last one are cleared. A quest_complete
    // left at true would otherwise be passed on with the next conversation.
    quest_id = 0;
    quest_complete = false;
    special_talk = 0;
    dialog_xx = 0;
    // The moves to 1 and 3 are plain: the same tests find them again next time.
    if (jindu_ == 0 && jiequtiaojian()) jindu_ = 1;
    // Finished quests are listed as text. With quest 12 the loop looks for "12"; if it is found,
    // stage 2 becomes 3 and the switch below picks the hand-in line.
    if (jindu_ == 2) {
        auto* quest = t.singleton_as<Quest>("Quest");
        const Json* ready = quest ? &quest->quest_complete() : nullptr;
        if (ready && ready->is_array())
            for (const Json& k : *ready)
                if (k == Json(std::to_string(q))) jindu_ = 3;
    }
    // Only stages 1 and 3 pass a quest id on, only stage 1 can ask for a special talk and only
    // stage 2 offers choices. After the range test above, `default` stands for stage 4.
    switch (jindu_) {
        case 0:
            dialog_id = field("quest_weijiequ");
            break;
        case 1:
            dialog_id = field("quest_kejiequ");
            quest_id = q;
            special_talk = field("special_talk2");
            break;
        case 2:
            dialog_id = field("quest_jinxing");
            dialog_xx = field("choose_dialog2");
            break;
        case 3:
            dialog_id = field("quest_kewancheng");
            quest_id = q;
            quest_complete = true;
            break;
        default:
            dialog_id = field("quest_complete");
            break;
    }
    hud_out(t, true);
    add_dialog_tscn();
}

void npc::add_dialog_tscn() {
    engine::SceneTree& t = *tree();
    const Json* rec = record();
    // 0 means the plain conversation, which goes into the running scene; a special story becomes a
    // child of the player instead.
    if (special_talk == 0) {
        auto talk = t.registry().instance(conversation_scene);
        if (!talk) {
            engine::log_once(engine::LogLevel::Warning, "npc:no-conversation",
                             "npc: " + object_label(t, *this) + ": scene \"" +
                                 std::string(conversation_scene) +
                                 "\" is not provided; control goes back to the player");
            give_play_back(t, {.action_on = true});
            return;
        }
        talk->set_property("dialog_id", engine::Value(dialog_id));
        talk->set_property("quest_id", engine::Value(quest_id));
        talk->set_property("npc_id", engine::Value(id));
        // Set only when there are choices, so otherwise the box keeps its own default.
        if (dialog_xx != 0) talk->set_property("choose_xuanxiang", engine::Value(dialog_xx));
        if (quest_complete) {
            talk->set_property("quest_complete", engine::Value(true));
            talk->set_property("award_teshu_story",
                               engine::Value(rec ? json_int(*rec, "award_teshu_story") : 0));
        }
        add_to_running_scene(t, std::move(talk));
        return;
    }
    auto* js = t.singleton_as<JsonShuju>("JsonShuju");
    // An unknown story id gives an empty path, which leads to the fallback below just as a scene
    // that cannot be created does.
    const std::string path = js && js->story_id_scenes_data.has(special_talk)
                                 ? js->story_id_scenes_data.get_text(special_talk, "scenes")
                                 : "";
    auto story = path.empty() ? nullptr : t.registry().instance(path);
    engine::Node* player = level_player(t);
    if (!story || !player) {
        engine::log_once(
            engine::LogLevel::Warning, "npc:no-special:" + std::to_string(special_talk),
            "npc: " + object_label(t, *this) + ": special talk " + std::to_string(special_talk) +
                (path.empty() ? " is not in story_id_scenes_data"
                              : " names scene \"" + path + "\", which is not provided") +
                "; the plain conversation offers the quest instead");
        // Must be cleared before the call below: it sends that call into the plain branch, so it
        // recurses only once. quest_id keeps its value, and the plain box therefore still offers
        // the quest.
        special_talk = 0;  // the quest stays obtainable without its story
        add_dialog_tscn();
        return;
    }
    story->set_property("npc_id", engine::Value(id));
    story->set_property("quest_id", engine::Value(quest_id));
    // Set before the story enters the tree, so the id is in place when the scene starts.
    if (auto* ps = t.singleton_as<PlayerShuju>("PlayerShuju")) ps->story_id = special_talk;
    player->add_child(std::move(story));
}

void npc::_on_animation_finished(const std::string& name) {
    if (name == "choose_ziyuan") {
        // The second figure is put in place before the talk begins.
        set_chushi(3);
        choose_dialog();
    } else if (name == "xiaoshi") {
        if (engine::SceneTree* t = tree()) {
            // The leaving is written to the level's entry as chushi 2 while the node still exists.
            // `chushi_` itself is not changed, so nothing is displayed anew for a node about to be
            // freed.
            if (Json* e = npc_entry(*t, id, jindu_, 2)) (*e)["chushi"] = 2;
        }
        queue_free();
    }
}

}  // namespace game
