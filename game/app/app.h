// App: owns the scene tree and runs the game, in a window or headless.
// Headless: no window, no audio device, fixed 1/60 s frames as fast as the machine
// allows, driven by an input script; ends with an optional state dump.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "game/app/options.h"

namespace engine {
class Platform;
class TiledLoader;
}  // namespace engine

namespace game {

class App {
public:
    explicit App(Options options);
    ~App();

    // Runs until the game quits or the headless run ends. Returns the exit status.
    int run();
    // A headless run set up and its first scene started, without a script: the
    // caller (a test of the composed game) drives tree() frame by frame.
    bool start_headless(std::string* error);

    engine::SceneTree& tree() { return *tree_; }
    const Options& options() const { return options_; }
    const engine::Files& files() const { return files_; }
    engine::TiledLoader& tiled() { return *tiled_; }
    engine::Platform* platform() { return platform_.get(); }

    // The state as JSON: scene path, its id, game time, the node tree, and every
    // registered section (the game's singletons add theirs).
    nlohmann::ordered_json dump_state();
    using DumpSection = std::function<nlohmann::ordered_json()>;
    void add_dump_section(std::string name, DumpSection fn);

    // The scene the game starts in when --scene is not given.
    static constexpr const char* kDefaultStartScene = "scenes/UI/denglu";

private:
    bool set_up(std::string* error);
    int run_headless();
    int run_window();
    bool start_first_scene(std::string* error);
    bool write_dump(const std::string& path);
    void register_engine_kinds();
    bool take_screenshot(const std::string& path);

    Options options_;
    engine::Files files_;
    std::unique_ptr<engine::SceneTree> tree_;
    std::unique_ptr<engine::TiledLoader> tiled_;
    std::unique_ptr<engine::Platform> platform_;
    std::vector<std::pair<std::string, DumpSection>> sections_;
    int screenshot_count_ = 0;
    std::vector<std::string> engine_kinds_;
};

// Registers the game's scenes, kinds, singletons and dump sections. Each module of
// the game adds its own line in boot.cpp.
void register_game(App& app);

}  // namespace game
