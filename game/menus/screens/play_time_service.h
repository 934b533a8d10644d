// PlayTimeService: the mobile storefront's age and play-time service, reached as
// the singleton "PlayTimeService" when the platform provides one (desktop builds
// have none). The title screen starts it and obeys it; every quit tells it that
// the player leaves.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/signal.h"

namespace engine {
class SceneTree;
}

namespace game {

class PlayTimeService : public engine::Node {
public:
    static constexpr const char* singleton_name = "PlayTimeService";
    // The storefront's identifier of this game, a setting of the build.
    static constexpr const char* app_id = "jiyi-demo";

    using Node::Node;
    virtual void start(const std::string& app_id) = 0;
    virtual void leave() = 0;

    engine::Signal<> passed;   // the player may play: the start veil goes
    engine::Signal<int> code;  // any other answer; 2005 means quit now

    static PlayTimeService* find(engine::SceneTree& tree);
};

// Every way out of the game: the leave report when the service is there, then quit.
void quit_game(engine::SceneTree& tree);

}  // namespace game
