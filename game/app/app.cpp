#include "game/app/app.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/audio/mixer_audio.h"
#include "engine/core/log.h"
#include "engine/core/tree_dump.h"
#include "engine/headless/script.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/input_map.h"
#include "engine/platform/platform.h"
#include "engine/render/prepared_art.h"
#include "engine/render/render_kinds.h"
#include "engine/render/text.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/camera.h"
#include "engine/scene/path_follow.h"
#include "engine/tiled/tiled_loader.h"
#include "engine/ui/ui_kinds.h"
#include "game/app/kinds_reference.h"
#include "game/app/picture_icons.h"
#include "game/app/sound_kit_paths.h"
#include "game/level/corner_notice.h"
#include "game/menus/screens/AndroidOption.h"
#include "game/menus/screens/denglu.h"
#include "game/menus/screens/play_time_service.h"
#include "game/state/UiLoading.h"

namespace game {

namespace {
std::filesystem::path user_dir_of(const Options& o) {
    return o.user_dir.empty() ? engine::Files::default_user_dir()
                              : std::filesystem::path(o.user_dir);
}
}  // namespace

App::App(Options options)
    : options_(std::move(options)),
      files_(options_.data_dir, user_dir_of(options_)),
      tree_(std::make_unique<engine::SceneTree>()),
      tiled_(std::make_unique<engine::TiledLoader>(files_)) {
    engine::set_log_verbose(options_.verbose);
    tree_->seed(options_.seed);
    engine::ImageStore::shared().set_data_root(options_.data_dir);
    install_picture_icons();
    engine::audio().set_data_root(options_.data_dir);
    engine::audio().set_sound_kit(kit_sound_for);
    if (!options_.font.empty()) engine::FontLibrary::shared().set_font_path(options_.font);
    // The font lookup runs an outside program and reads megabytes: it goes on
    // while the window opens.
    // A window's first frame is the title: its lines are rendered there too, and
    // its backdrop painted, so that frame only uploads them.
    if (!options_.headless && !options_.list_kinds && options_.scene.empty()) {
        engine::FontLibrary::shared().prefetch(title_first_lines());
        prepare_title_art();
    } else {
        engine::FontLibrary::shared().prefetch();
    }
}

App::~App() {
    // The scene goes before the platform and the sound service it may still use.
    tree_.reset();
    engine::PreparedArt::shared().clear();
    engine::set_audio(nullptr);
    platform_.reset();
}

void App::register_engine_kinds() {
    auto& registry = tree_->registry();
    engine::register_render_kinds(registry);
    engine::register_ui_kinds(registry);
    engine::register_physics_kinds(registry);
    engine::register_camera_kinds(registry);
    engine::register_path_kinds(registry);
}

bool App::take_screenshot(const std::string& path) {
    return platform_ && platform_->screenshot(*tree_, path);
}

void App::add_dump_section(std::string name, DumpSection fn) {
    sections_.emplace_back(std::move(name), std::move(fn));
}

nlohmann::ordered_json App::dump_state() {
    nlohmann::ordered_json j;
    engine::Node* scene = tree_->current_scene();
    j["scene"] = tree_->current_scene_path();
    if (scene) {
        if (auto id = scene->get_property("id"); id && id->is_number()) j["id"] = id->as_int();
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
    if (!options_.scene.empty()) {
        // Started straight in a level: it is arrived at as after a scene change,
        // so the title shows and the control timer gives the HUD and action back.
        tree_->scene_changed.connect(
            [this] {
                if (auto* loading = tree_->singleton_as<UiLoading>("UiLoading"))
                    loading->show_level_title();
            },
            engine::ConnectFlags::OneShot);
    }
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

bool App::set_up(std::string* error) {
    // Without its data the game would only show an empty scene: a bad option.
    std::error_code ec;
    if (!std::filesystem::is_directory(options_.data_dir, ec)) {
        *error = "--data: no folder at \"" + options_.data_dir + "\"";
        return false;
    }
    engine::PlatformOptions po;
    po.headless = options_.headless || options_.list_kinds;
    po.fps_cap = options_.fps;
    po.font_path = options_.font;
    po.data_root = options_.data_dir;
    po.fullscreen = options_.fullscreen;
    po.window_title = "记忆";
    auto created = engine::Platform::create(po);
    if (!created) {
        *error = created.error;
        return false;
    }
    platform_ = std::move(created.platform);
    register_engine_kinds();
    engine_kinds_ = tree_->registry().kinds();
    register_game(*this);
    // Last, so the game's own loaders (level maps) are asked first.
    tiled_->install(tree_->registry());
    return true;
}

bool App::start_headless(std::string* error) {
    options_.headless = true;
    if (!set_up(error) || !start_first_scene(error)) return false;
    tree_->advance_frames(1);  // the first scene becomes current and ready
    return true;
}

int App::run() {
    std::string error;
    if (!set_up(&error)) {
        std::fprintf(stderr, "jiyi: %s\n", error.c_str());
        return error.rfind("--data", 0) == 0 ? 2 : 1;
    }
    if (options_.list_kinds) {
        std::fputs(kinds_reference(tree_->registry(), *tiled_, engine_kinds_).c_str(), stdout);
        return 0;
    }
    return options_.headless ? run_headless() : run_window();
}

int App::run_headless() {
    std::vector<engine::ScriptCommand> script;
    if (!options_.script.empty()) {
        std::error_code ec;
        // A folder opens as a stream on some systems and reads as nothing.
        const bool file = std::filesystem::is_regular_file(options_.script, ec);
        std::ifstream in;
        if (file) in.open(options_.script, std::ios::binary);
        if (!file || !in) {
            std::fprintf(stderr, "jiyi: --script: cannot read \"%s\"\n", options_.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        engine::ScriptError err;
        auto parsed = engine::parse_script(
            text.str(), [this](const std::string& a) { return tree_->input().has_action(a); },
            &err);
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
            case Op::Press:
                input.action_press(c.arg, /*source=*/100);
                break;
            case Op::Release:
                input.action_release(c.arg, 100);
                break;
            case Op::Tap:
                engine::tap_action(*tree_, c.arg, 100);
                break;
            case Op::Wait:
                tree_->advance_seconds(c.seconds);
                break;
            case Op::Frames:
                tree_->advance_frames(c.frames);
                break;
            case Op::Dump:
                if (!write_dump(c.arg)) status = 1;
                break;
            case Op::Screenshot:
                if (!take_screenshot(c.arg)) {
                    engine::log_error("screenshot: could not write \"" + c.arg + "\"");
                    status = 1;
                }
                break;
            case Op::Quit:
                tree_->quit(0);
                break;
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
    std::string error;
    if (!start_first_scene(&error)) {
        std::fprintf(stderr, "jiyi: %s\n", error.c_str());
        return 2;
    }
    engine::set_audio(engine::open_mixer_audio());
    engine::audio().set_data_root(options_.data_dir);

    engine::InputMapState input_state;
    auto& input = tree_->input();
    platform_->set_event_hook(
        [&](const SDL_Event& e) { engine::feed_sdl_event(input, e, input_state); });
    // Closing the window asks first, as a phone's back button does; without the
    // confirmation it quits.
    platform_->close_requested.connect([this] {
        auto* back = tree_->singleton_as<AndroidOption>(AndroidOption::singleton_name);
        if (!back || !back->go_back_request()) tree_->quit(0);
    });
    // The system asks to end the run: no question, no save, a normal quit.
    platform_->terminate_requested.connect([this] { quit_game(*tree_); });

    bool first_frame = true;
    while (!tree_->quit_requested()) {
        platform_->poll_events();
        // A long stall (a debugger, a dragged window) must not fast-forward the game.
        double dt = std::min(platform_->wait_next_frame(), 0.1);
        tree_->advance(dt);
        // Presses count as "just" during the frame after they arrived.
        if (input.is_action_just_pressed("ui_fullscreen"))
            platform_->set_fullscreen(!platform_->is_fullscreen());
        platform_->render(*tree_);
        // What the first frame did not take (another scale) is not needed again.
        if (std::exchange(first_frame, false)) engine::PreparedArt::shared().clear();
        if (input.is_action_just_pressed("ui_screenshot")) {
            std::error_code ec;
            std::filesystem::create_directories(files_.user_dir(), ec);
            // Keep the shots of earlier runs: take the first free number.
            std::filesystem::path path;
            do {
                path = files_.user_dir() /
                       ("screenshot-" + std::to_string(++screenshot_count_) + ".png");
            } while (std::filesystem::exists(path, ec));
            if (take_screenshot(path.string())) {
                engine::log_warning("screenshot: wrote " + path.string());
                show_corner_notice(*tree_, "截图已保存：" + path.string());
            } else {
                show_corner_notice(*tree_, "截图没有保存（见日志）");
            }
        }
    }
    input_state.close_controllers();
    return tree_->exit_code();
}

}  // namespace game
