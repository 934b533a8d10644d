/*
 * Builds and drops in the picture the grid NPCs share, shows them by `chushi`, and keeps their
 * record in the running level. A reveal sets `chushi` to 1, writes the entry through npc_entry,
 * refreshes the picture and then emits `revealed`. Kinds differ through the virtual set_jindu and
 * appear, which the shared code calls. The helpers at the end find an NPC by id and open the
 * dialogue box as a child of the NPC that speaks.
 */
#include "game/objects/npc/npc_common.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/level/Guanqia_1.h"
#include "game/level/Player.h"
#include "game/level/hud_out.h"
#include "game/level/level_record.h"
#include "game/state/PlayerShuju.h"

namespace game {

void NpcPicture::build(engine::Node2D& owner, const std::string& look_name) {
    shadow = owner.add_new_child<engine::Polygon2D>("shadow");
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of pi/8 make one full turn, so the shadow is an ellipse 68 wide and 26
        // high: i = 0 gives (34, 0) and i = 4 gives about (0, 13).
        const double a = i * 3.14159265358979 / 8.0;
        shadow->polygon.push_back({std::cos(a) * 34, std::sin(a) * 13});
    }
    shadow->color = {0.1f, 0.1f, 0.15f, 0.35f};
    look = owner.add_new_child<engine::SkeletonPlayer>(look_name);
    look->figure = "npc";
    look->add_animation("daiji", 1.6);
}

void NpcPicture::show(bool on) {
    if (look) look->set_visible(on);
    if (shadow) shadow->set_visible(on);
}

void NpcPicture::drop_in(engine::Node2D& owner, engine::Vec2 start_position) {
    if (!look) return;
    engine::SceneTree* t = owner.tree();
    // The time comes from the tree's looks_rng; outside a tree the middle value 0.4 s stands in.
    const double s = t ? t->looks_rng().range_real(0.2, 0.6) : 0.4;
    // The tween ends at (0, 0), the look's place under its owner, so `start_position` is an
    // offset: the default (0, -100) starts 100 above.
    look->position = start_position;
    drop = engine::create_tween(look);
    drop->tween_property("position", engine::Value(engine::Vec2{0, 0}), s)
        .set_trans(engine::Trans::Linear)
        .set_ease(engine::Ease::In);
}

void add_fade(engine::AnimationPlayer& player, const std::string& name, const std::string& track,
              double length_s, engine::Color from, engine::Color to) {
    player.add_animation(name, length_s)
        .add_value_track(track)
        .add_key(0.0, engine::Value(from))
        .add_key(length_s, engine::Value(to));
}

void bind_jindu(engine::PropertyList& list, std::function<int()> get,
                std::function<void(int)> set) {
    list.add(
        "jindu", [get] { return engine::Value(get()); },
        [set](const engine::Value& v) {
            // Returning false turns down a value that is not a number, and the stage stays as it
            // was.
            if (!v.is_number()) return false;
            set(static_cast<int>(v.as_int()));
            return true;
        });
}

// ---- NpcBase

NpcBase::NpcBase(std::string name, int type_code) : GridObject(std::move(name)) {
    type = type_code;
    picture.build(*this, "look");
    // the function NPCs and the mouse are known to the art kit by their kind
    picture.look->figure = this->name();
    add_method("chushi_change", [this](const engine::Array&) { chushi_change(); });
    // The call goes through the virtual set_jindu, so a call by name runs the setter of the actual
    // kind; without an argument it does nothing.
    add_method("set_jindu", [this](const engine::Array& a) {
        if (!a.empty()) set_jindu(static_cast<int>(a[0].as_int()));
    });
    add_method("set_chushi", [this](const engine::Array& a) {
        if (!a.empty()) set_chushi(static_cast<int>(a[0].as_int()));
    });
}

void NpcBase::bind_properties(engine::PropertyList& list) {
    GridObject::bind_properties(list);
    bind_jindu(
        list, [this] { return jindu_; }, [this](int v) { set_jindu(v); });
    list.add("start_position", &start_position);
}

void NpcBase::show_chushi() {
    switch (chushi_) {
        case 0:
            picture.show(false);
            break;
        case 1:
            picture.show(true);
            // Outside the tree the picture is made visible but appear() is left out.
            if (is_inside_tree()) appear();
            break;
        case 2:
            queue_free();
            break;
        default:
            break;
    }
}

void NpcBase::reveal_into_npc_group(int id) {
    chushi_ = 1;
    if (engine::SceneTree* t = tree()) {
        // npc_entry fills in a missing entry; the two writes below also bring an entry that was
        // already there up to the present stage and to `chushi` 1.
        if (Json* e = npc_entry(*t, id, jindu_, 1)) {
            (*e)["jindu"] = jindu_;
            (*e)["chushi"] = 1;
        }
    }
    show_chushi();
    revealed.emit();
}

// ---- helpers

std::string object_label(engine::SceneTree& tree, const engine::Node& n) {
    Guanqia_1* level = Guanqia_1::running(tree);
    return "level " + std::to_string(level ? level->id : 0) + ": " + n.path();
}

Json* npc_entry(engine::SceneTree& tree, int id, int jindu, int chushi) {
    Guanqia_1* level = Guanqia_1::running(tree);
    if (!level) return nullptr;
    Json& group = level->obj_npc_group.json();
    if (!group.is_object()) return nullptr;
    const std::string key = id_text(id);
    // An entry that is not an object is replaced as well, so callers can index the result by name;
    // an existing object keeps its values and the two arguments go unused.
    if (!group.contains(key) || !group[key].is_object())
        group[key] = Json{{"jindu", jindu}, {"chushi", chushi}};
    return &group[key];
}

engine::Node* find_npc(engine::SceneTree& tree, int id) {
    for (engine::Node* n : tree.get_nodes_in_group(kNpcGroup)) {
        // A node waiting to be freed can still be in the group, so it is passed over.
        if (n->is_queued_for_deletion()) continue;
        auto v = n->get_property("id");
        if (v && v->is_number() && v->as_int() == id) return n;
    }
    return nullptr;
}

engine::Node* open_dialog_box(engine::SceneTree& tree, engine::Node& owner, int dialog_id,
                              const std::function<void(engine::Node&)>& setup) {
    auto box = tree.registry().instance(kDialogBoxScene);
    if (!box) {
        engine::log_once(engine::LogLevel::Warning, "npc:no-dialog-box",
                         "npc: " + object_label(tree, owner) + ": scene \"" +
                             std::string(kDialogBoxScene) +
                             "\" is not provided; the talk ends without its dialogue");
        return nullptr;
    }
    box->set_property("dialog_id", engine::Value(dialog_id));
    box->set_property("auto_play", engine::Value(true));
    // `setup` runs after the two common properties, so it can override them, and before add_child,
    // so the box enters the tree with its values set.
    if (setup) setup(*box);
    return owner.add_child(std::move(box));
}

}  // namespace game
