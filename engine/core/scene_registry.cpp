#include "engine/core/scene_registry.h"

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

static std::string normalise(const std::string& path) {
    std::string p = path;
    if (p.rfind("res://", 0) == 0) p = p.substr(6);
    while (!p.empty() && p.front() == '/') p.erase(p.begin());
    return p;
}

void SceneRegistry::register_scene(const std::string& path, Factory f) {
    scenes_[normalise(path)] = std::move(f);
}

void SceneRegistry::add_loader(Loader loader) {
    loaders_.push_back(std::move(loader));
}

// Asks the factories only; a path that just a loader can serve gives false here though instance()
// may succeed.
bool SceneRegistry::has_scene(const std::string& path) const {
    return scenes_.count(normalise(path)) > 0;
}

void SceneRegistry::add_instance_observer(InstanceObserver observer) {
    observers_.push_back(std::move(observer));
}

std::unique_ptr<Node> SceneRegistry::instance(const std::string& path) const {
    std::string p = normalise(path);
    // A null result passes through without telling the observers.
    auto made = [&](std::unique_ptr<Node> n) {
        if (n)
            for (const auto& o : observers_) o(p);
        return n;
    };
    // A registered path is settled here: if its factory returns null, no loader is tried.
    if (auto it = scenes_.find(p); it != scenes_.end()) return made(it->second());
    for (const auto& loader : loaders_)
        if (auto n = loader(p)) return made(std::move(n));
    log_once(LogLevel::Warning, "scene:" + p,
             "scene: no scene at \"" + p + "\"; nothing instanced");
    return nullptr;
}

void SceneRegistry::register_kind(const std::string& kind, Factory f) {
    kinds_[kind] = std::move(f);
}

bool SceneRegistry::has_kind(const std::string& kind) const {
    return kinds_.count(kind) > 0;
}

std::unique_ptr<Node> SceneRegistry::create_kind(const std::string& kind) const {
    auto it = kinds_.find(kind);
    return it == kinds_.end() ? nullptr : it->second();
}

std::vector<std::string> SceneRegistry::kinds() const {
    std::vector<std::string> out;
    // Map order, so the names come out sorted.
    for (const auto& [k, f] : kinds_) out.push_back(k);
    return out;
}

}  // namespace engine
