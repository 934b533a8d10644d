/*
 * Helpers for the boss cutscenes: they find the boss, drive it through its properties, methods and
 * child nodes, put its bar on the HUD and register the cutscene scenes. An absent countdown or
 * sound node is passed over silently, while a bar that cannot be made is logged once.
 */
#include "game/story/boss/boss_story.h"

#include "engine/audio/audio_player.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "game/state/scene_links.h"

namespace game {

engine::Node* yezhu_boss(engine::SceneTree& tree) {
    return tree.first_node_in_group(boss_group);
}

void show_boss_countdown(engine::Node& boss, bool visible) {
    if (engine::Node* pips = boss.get_node("obj_time_shifa")) pips->set_visible(visible);
}

void ready_boss_charge(engine::Node& boss, int fangxiang) {
    boss.set_property("state", engine::Value(101));
    boss.call("_shifa_chongfeng", {engine::Value(fangxiang)});
    show_boss_countdown(boss, false);
}

void boss_charge_sound(engine::Node& boss) {
    // The cast gives null both for a missing node and for one of another type; either way the
    // charge just has no sound.
    if (auto* sound = dynamic_cast<engine::AudioPlayer*>(boss.get_node("audio_chongfeng")))
        sound->play();
}

void boss_charges(engine::Node& boss) {
    boss.call("move_fangxiang");
    boss_charge_sound(boss);
}

engine::Node* create_boss_bar(engine::SceneTree& tree) {
    engine::Node* hud = main_ui(tree);
    // Without a HUD the scene is not instanced at all, so bar is null in both failures and hud
    // tells the message which one it was.
    auto bar = hud ? tree.registry().instance(ui_boss_state_scene) : nullptr;
    if (!bar) {
        engine::log_once(
            engine::LogLevel::Warning, "bosscut:bar",
            std::string("boss cutscene: ") +
                (hud ? std::string("scene \"") + ui_boss_state_scene + "\" does not load"
                     : "no HUD (MainUi)") +
                "; the boss fight runs without its bar");
        return nullptr;
    }
    bar->set_property("id", engine::Value(boss_monster_id));  // before it enters
    // Ownership moves to the HUD; the caller gets a plain pointer and must not delete it.
    return hud->add_child(std::move(bar));
}

void register_bosscut_scenes(engine::SceneRegistry& registry) {
    register_movie_yezhu_begin(registry);
    register_movie_boss_yezhu_chuxian(registry);
    register_movie_boss_yezhu_end(registry);
    register_boss_yezhu_end(registry);
}

}  // namespace game
