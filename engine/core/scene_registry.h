// SceneRegistry: stored scenes by path and node kinds by name.
// Scenes are built in C++ (a factory per path) or loaded from files by a loader
// (level maps); kinds let a map's object layer name the class of each object.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class SceneRegistry {
public:
    using Factory = std::function<std::unique_ptr<Node>()>;
    // Given a scene path, returns a scene or null when it does not handle the path.
    using Loader = std::function<std::unique_ptr<Node>(const std::string& path)>;

    void register_scene(const std::string& path, Factory f);
    void add_loader(Loader loader);
    bool has_scene(const std::string& path) const;
    // A new instance, or null (logged once per path) when nothing provides it.
    std::unique_ptr<Node> instance(const std::string& path) const;
    // Told the normalised path of every scene instance() makes, before the caller
    // has it (a game can log which of its scenes ran).
    using InstanceObserver = std::function<void(const std::string& path)>;
    void add_instance_observer(InstanceObserver observer);

    void register_kind(const std::string& kind, Factory f);
    bool has_kind(const std::string& kind) const;
    std::unique_ptr<Node> create_kind(const std::string& kind) const;
    std::vector<std::string> kinds() const;

private:
    std::map<std::string, Factory> scenes_;
    std::vector<Loader> loaders_;
    std::vector<InstanceObserver> observers_;
    std::map<std::string, Factory> kinds_;
};

}  // namespace engine
