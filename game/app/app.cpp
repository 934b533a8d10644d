#include "game/app/app.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/tree_dump.h"
#include "engine/headless/script.h"

namespace game {

App::App(Options options) : options_(std::move(options)), tree_(std::make_unique<engine::SceneTree>()) {
    engine::set_log_verbose(options_.verbose);
    tree_->seed(options_.seed);
}

App::~App() = default;

void App::add_dump_section(std::string name, DumpSection fn) {
    sections_.emplace_back(std::move(name), std::move(fn));
}

nlohmann::ordered_json App::dump_state() {
    nlohmann::ordered_json j;
    engine::Node* scene = tree_->current_scene();
    j["scene"] = tree_->current_scene_path();
    if (scene) {
        if (auto id = scene->get_property("id"); id && id->is_number())
            j["id"] = id->as_int();
    }
    j["time"] = tree_->game_time_s();
    j["frame"] = tree_->frame();
    for (auto& [name, fn] : sections_) j[name] = fn();
    j["tree"] = engine::dump_tree(*tree_->root());
    return j;
}

bool App::write_dump(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        engine::log_error("dump: cannot write \"" + path + "\"");
        return false;
    }
    out << dump_state().dump(2) << "\n";
    out.flush();
    if (!out) {
        engine::log_error("dump: writing \"" + path + "\" failed");
        return false;
    }
    return true;
}

bool App::start_first_scene(std::string* error) {
    const std::string path = options_.scene.empty() ? kDefaultStartScene : options_.scene;
    if (tree_->change_scene(path)) return true;
    if (!options_.scene.empty()) {
        *error = "--scene: no scene at \"" + path + "\"";
        return false;
    }
    // Nothing to start in yet: an empty scene keeps the run alive and visible.
    engine::log_warning("start: no scene at \"" + path + "\"; starting in an empty scene");
    tree_->change_scene_to(std::make_unique<engine::Node2D>("empty"), "empty");
    return true;
}

int App::run() {
    register_game(*this);
    return options_.headless ? run_headless() : run_window();
}

int App::run_headless() {
    std::vector<engine::ScriptCommand> script;
    if (!options_.script.empty()) {
        std::ifstream in(options_.script, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "jiyi: --script: cannot read \"%s\"\n", options_.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        engine::ScriptError err;
        auto parsed = engine::parse_script(
            text.str(), [this](const std::string& a) { return tree_->input().has_action(a); }, &err);
        if (!parsed) {
            std::fprintf(stderr, "jiyi: %s:%d: %s\n", options_.script.c_str(), err.line,
                         err.message.c_str());
            return 2;
        }
        script = std::move(*parsed);
    }

    std::string error;
    if (!start_first_scene(&error)) {
        std::fprintf(stderr, "jiyi: %s\n", error.c_str());
        return 2;
    }
    tree_->advance_frames(1);  // the first scene becomes current and ready

    int status = 0;
    auto& input = tree_->input();
    for (const auto& c : script) {
        if (tree_->quit_requested()) break;
        using Op = engine::ScriptCommand::Op;
        switch (c.op) {
            case Op::Press: input.action_press(c.arg, /*source=*/100); break;
            case Op::Release: input.action_release(c.arg, 100); break;
            case Op::Tap:
                input.action_press(c.arg, 100);
                tree_->advance_frames(1);
                input.action_release(c.arg, 100);
                break;
            case Op::Wait: tree_->advance_seconds(c.seconds); break;
            case Op::Frames: tree_->advance_frames(c.frames); break;
            case Op::Dump:
                if (!write_dump(c.arg)) status = 1;
                break;
            case Op::Screenshot:
                if (!screenshot_ || !screenshot_(c.arg)) {
                    engine::log_error("screenshot: could not write \"" + c.arg + "\"");
                    status = 1;
                }
                break;
            case Op::Quit: tree_->quit(0); break;
        }
    }
    if (!tree_->quit_requested()) {
        double seconds = options_.seconds.value_or(script.empty() ? 5.0 : 0.0);
        tree_->advance_seconds(seconds);
    }
    if (!options_.dump.empty() && !write_dump(options_.dump)) status = 1;
    if (status == 0 && tree_->quit_requested()) status = tree_->exit_code();
    return status;
}

int App::run_window() {
    std::fprintf(stderr,
                 "jiyi: the window is not available in this build; run with --headless\n");
    return 1;
}

}  // namespace game
