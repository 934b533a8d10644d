/*
 * Builds the game's state singletons and offers their contents as named JSON sections. The tree
 * owns what is added here, and install_state_singletons puts JsonShuju after the four others
 * because its start-up needs them. state_dump_sections only builds closures; a singleton is looked
 * up when its closure runs.
 */
#include "game/state/state_singletons.h"

#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/Preloading_ziyuan.h"
#include "game/state/Quest.h"
#include "game/state/UiLoading.h"
#include "game/state/dialog_next.h"

namespace game {

void install_state_singletons(engine::SceneTree& tree, const engine::Files& files) {
    // The same class is registered by path and by kind, and each request makes a new instance.
    tree.registry().register_scene(dialog_next::scene_path,
                                   [] { return std::make_unique<dialog_next>(); });
    tree.registry().register_kind("dialog_next", [] { return std::make_unique<dialog_next>(); });

    tree.add_singleton(std::make_unique<PlayerShuju>());
    tree.add_singleton(std::make_unique<ArchiveShuju>());
    tree.add_singleton(std::make_unique<Quest>());
    tree.add_singleton(std::make_unique<UiLoading>());
    // Last: its start-up loads the tables and the record, and the hand-out one
    // idle frame later needs the others in place.
    auto* js = static_cast<JsonShuju*>(tree.add_singleton(std::make_unique<JsonShuju>(files)));
    // Added through the pointer the tree gave back, so it joins a JsonShuju that is already in the
    // tree.
    js->add_child(std::make_unique<Preloading_ziyuan>());
}

std::vector<StateDumpSection> state_dump_sections(engine::SceneTree& tree) {
    // The closures copy this pointer and outlive the call, so the tree must still exist when they
    // run.
    engine::SceneTree* t = &tree;
    return {
        {"PlayerShuju",
         [t] {
             auto* s = t->singleton_as<PlayerShuju>("PlayerShuju");
             // A default Json is null, so an absent singleton shows as null in the dump and the
             // section keeps its place.
             return s ? s->dump_state() : Json();
         }},
        {"save_data",
         [t] {
             auto* s = t->singleton_as<JsonShuju>("JsonShuju");
             return s ? s->dump_save_data() : Json();
         }},
        {"ArchiveShuju",
         [t] {
             auto* s = t->singleton_as<ArchiveShuju>("ArchiveShuju");
             return s ? s->dump_state() : Json();
         }},
        {"Quest",
         [t] {
             auto* s = t->singleton_as<Quest>("Quest");
             return s ? s->dump_state() : Json();
         }},
        {"UiLoading",
         [t] {
             auto* s = t->singleton_as<UiLoading>("UiLoading");
             return s ? s->dump_state() : Json();
         }},
    };
}

}  // namespace game
