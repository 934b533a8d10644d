#include "game/level/shaker.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"

namespace game {

shaker::shaker(std::string name) : Node(std::move(name)) {
    add_method("shake_screen", [this](const engine::Array& a) {
        if (a.size() < 3) return;
        shake_screen(static_cast<int>(a[0].as_int()), a[1].as_real(), a[2].as_real());
    });
}

engine::Node2D* shaker::target() const {
    return dynamic_cast<engine::Node2D*>(parent());
}

void shaker::shake_screen(int length, double shake_range, double freq) {
    if (length <= 0) return;
    if (!target()) {
        engine::log_once(engine::LogLevel::Warning, "shaker:parent",
                         "shaker: \"" + name() + "\" is not under a 2D node; nothing shakes");
        return;
    }
    tasks.start(shake(length, shake_range, freq), "shaker.shake_screen");
}

engine::Task<void> shaker::shake(int length, double shake_range, double freq) {
    // The first shake of an overlap owns the rest position; the others only jolt.
    if (running_ == 0) rest_ = target()->position;
    ++running_;
    const double range = std::max(0.0, shake_range);
    for (int count = 0; count < length; ++count) {
        engine::Random& rng = tree()->looks_rng();
        const engine::Vec2 offset{rng.range_real(-range, range), rng.range_real(-range, range)};
        if (engine::Node2D* cam = target()) cam->position = rest_ + offset;
        co_await engine::wait_seconds(freq);
    }
    if (--running_ == 0) {
        if (engine::Node2D* cam = target()) cam->position = rest_;
    }
}

void register_shaker(engine::SceneRegistry& registry) {
    registry.register_kind(shaker::kind_name, [] { return std::make_unique<shaker>(); });
}

}  // namespace game
