// Shared set-up of the game-state tests: a tree with the state singletons over
// the real data root and a fresh user folder, tiny level scenes, and the log.
#pragma once

#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game/state/ArchiveShuju.h"
#include "game/state/JsonShuju.h"
#include "game/state/PlayerShuju.h"
#include "game/state/Quest.h"
#include "game/state/UiLoading.h"
#include "game/state/state_singletons.h"

namespace state_test {

namespace fs = std::filesystem;

inline fs::path source_data() {
    return fs::path(JIYI_SOURCE_DIR) / "data";
}

// A level as UiLoading and the state singletons see it: its values, the title
// step and the control timer, a player.
class TinyLevel : public engine::Node2D {
public:
    explicit TinyLevel(int id) : Node2D("level"), id(id) {
        auto timer = std::make_unique<engine::Node>("timer_move");
        timer->add_method("start", [this](const engine::Array&) { ++timer_started; });
        add_child(std::move(timer));
        add_child(std::make_unique<engine::Node2D>("player"));
        add_method("_font_chuxian", [this](const engine::Array&) { ++titles; });
    }
    void bind_properties(engine::PropertyList& list) override {
        Node2D::bind_properties(list);
        list.add("id", &id);
        list.add("main_story", &main_story);
        list.add("first_shiye", &first_shiye);
    }
    int id;
    int main_story = 0;
    int first_shiye = 0;
    int titles = 0;
    int timer_started = 0;
};

// Collects every log line while alive.
class LogCapture {
public:
    LogCapture() {
        engine::reset_log_once();
        previous_ = engine::set_log_sink([this](engine::LogLevel level, const std::string& line) {
            lines.push_back(line);
            if (level != engine::LogLevel::Info) faults.push_back(line);
        });
    }
    ~LogCapture() {
        engine::set_log_sink(previous_);
        engine::reset_log_once();
    }
    bool has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Lines that hold every one of the parts.
    int count(std::initializer_list<std::string> parts) const {
        int n = 0;
        for (const auto& l : lines) {
            bool all = true;
            for (const auto& p : parts) all = all && l.find(p) != std::string::npos;
            n += all;
        }
        return n;
    }
    std::vector<std::string> lines;
    std::vector<std::string> faults;  // warnings and errors

private:
    engine::LogSink previous_;
};

inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Levels 1 to 9 exist as tiny scenes; the title is scene "scenes/UI/denglu" (id 0).
class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                (std::string("jiyi_state_") + info->test_suite_name() + "_" + info->name() + "_" +
                 std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(user_dir());
        files_ = std::make_unique<engine::Files>(source_data(), user_dir());
    }
    void TearDown() override {
        tree_.reset();
        fs::remove_all(root_);
    }

    fs::path user_dir() const { return root_ / "user"; }
    fs::path save_path() const { return user_dir() / game::JsonShuju::save_file; }

    // A new run: a fresh tree whose singletons load the tables and the record,
    // and the idle frame that hands the record out.
    void start() {
        tree_.reset();
        tree_ = std::make_unique<engine::SceneTree>();
        for (int id = 1; id <= 9; ++id)
            tree_->registry().register_scene(game::JsonShuju::level_path(id),
                                             [id] { return std::make_unique<TinyLevel>(id); });
        tree_->registry().register_scene("scenes/UI/denglu",
                                         [] { return std::make_unique<TinyLevel>(0); });
        game::install_state_singletons(*tree_, *files_);
        tree_->advance_frames(1);
    }

    engine::SceneTree& tree() { return *tree_; }
    game::PlayerShuju& ps() { return *tree_->singleton_as<game::PlayerShuju>("PlayerShuju"); }
    game::JsonShuju& js() { return *tree_->singleton_as<game::JsonShuju>("JsonShuju"); }
    game::ArchiveShuju& archive() {
        return *tree_->singleton_as<game::ArchiveShuju>("ArchiveShuju");
    }
    game::Quest& quest() { return *tree_->singleton_as<game::Quest>("Quest"); }
    game::UiLoading& loading() { return *tree_->singleton_as<game::UiLoading>("UiLoading"); }

    fs::path root_;
    std::unique_ptr<engine::Files> files_;
    std::unique_ptr<engine::SceneTree> tree_;
};

}  // namespace state_test
