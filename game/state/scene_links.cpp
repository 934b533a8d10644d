/*
 * Looks up the HUD singleton, the running level and its player in the scene tree at each call and
 * stores no pointer, so a result is good only while that node lives. HUD writes go through
 * hud_node and that through main_ui, so a missing link at either step turns the write into
 * nothing. A scene built by instance_scene is passed on by ownership to add_to_running_scene.
 */
#include "game/state/scene_links.h"

#include "engine/core/log.h"

namespace game {

engine::Node* main_ui(engine::SceneTree& tree) {
    engine::Node* ui = tree.singleton("MainUi");
    if (!ui)
        engine::log_once(engine::LogLevel::Info, "links:MainUi",
                         "state: no MainUi singleton; HUD updates are skipped");
    return ui;
}

engine::Node* hud_node(engine::SceneTree& tree, const std::string& name) {
    engine::Node* ui = main_ui(tree);
    if (!ui) return nullptr;
    engine::Node* n = ui->find_child(name, true);
    // Logged as a warning, where a missing MainUi is only information: here the HUD exists but
    // lacks the name asked for.
    if (!n)
        engine::log_once(engine::LogLevel::Warning, "links:MainUi:" + name,
                         "state: MainUi has no \"" + name + "\"; that HUD update is skipped");
    return n;
}

void hud_set_text(engine::SceneTree& tree, const std::string& name, const std::string& text) {
    if (engine::Node* n = hud_node(tree, name)) n->set_property("text", engine::Value(text));
}

void hud_set_visible(engine::SceneTree& tree, const std::string& name, bool visible) {
    if (engine::Node* n = hud_node(tree, name)) n->set_visible(visible);
}

engine::Node* running_level(engine::SceneTree& tree) {
    return tree.current_scene();
}

engine::Node* running_player(engine::SceneTree& tree) {
    if (engine::Node* p = tree.first_node_in_group("player")) return p;
    engine::Node* level = tree.current_scene();
    engine::Node* p = level ? level->get_node("player") : nullptr;
    if (!p)
        engine::log_once(engine::LogLevel::Warning, "links:player:" + tree.current_scene_path(),
                         "state: scene \"" + tree.current_scene_path() + "\" has no player");
    return p;
}

int running_scene_id(engine::SceneTree& tree) {
    engine::Node* level = tree.current_scene();
    if (!level) return 0;
    auto id = level->get_property("id");
    // An id that is not a number also gives 0, so callers cannot tell it from having no scene.
    return id && id->is_number() ? static_cast<int>(id->as_int()) : 0;
}

std::unique_ptr<engine::Node> instance_scene(engine::SceneTree& tree, const std::string& path) {
    return tree.registry().instance(path);
}

engine::Node* add_to_running_scene(engine::SceneTree& tree, std::unique_ptr<engine::Node> node) {
    // Lets the result of instance_scene be passed straight in without a check.
    if (!node) return nullptr;
    engine::Node* level = tree.current_scene();
    if (!level) {
        engine::log_once(engine::LogLevel::Warning, "links:no-scene:" + node->name(),
                         "state: no running scene to add \"" + node->name() + "\" to");
        // The parameter still owns the node, so it is destroyed on this return.
        return nullptr;
    }
    return level->add_child(std::move(node));
}

}  // namespace game
