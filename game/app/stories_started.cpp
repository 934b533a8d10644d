#include "game/app/stories_started.h"

#include <charconv>
#include <memory>
#include <vector>

#include "engine/core/scene_registry.h"
#include "game/app/app.h"
#include "game/state/JsonShuju.h"

namespace game {

void install_stories_started(App& app) {
    // Shared by the observer and the dump section, both owned by the app.
    auto started = std::make_shared<std::vector<int>>();
    engine::SceneTree* tree = &app.tree();
    tree->registry().add_instance_observer([tree, started](const std::string& path) {
        auto* js = tree->singleton_as<JsonShuju>("JsonShuju");
        if (!js) return;
        // Scenes a story chains to carry no row of their own, so they are not listed.
        for (const auto& [key, record] : js->story_id_scenes_data.data().items()) {
            if (json_text(record, "scenes") != path) continue;
            int id = 0;
            const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
            if (ec == std::errc() && end == key.data() + key.size()) started->push_back(id);
            return;
        }
    });
    app.add_dump_section("stories_started", [started] { return nlohmann::ordered_json(*started); });
}

}  // namespace game
