/*
 * Moves the level's counters on by one turn. world_tick walks one group after another: a condition
 * is read from each member's properties, then the counter is read, changed and written back with
 * set_property, so the object's own setter reacts to it. The boss comes last and has two
 * countdowns, picked by its state. A property that is missing, not a number or refused is logged
 * once and does not stop the walk.
 */
#include "game/state/world_tick.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "game/state/kind_codes.h"

namespace game {

namespace {

// A counter of a group member; a member without it is named once and left alone.
std::optional<engine::Value> read_number(const engine::Node& n, const char* group,
                                         const char* property) {
    auto v = n.get_property(property);
    // Bools pass too, so a flag such as kaiqi can be read through read_int like a counter.
    if (v && (v->is_number() || v->is_bool())) return v;
    engine::log_once(engine::LogLevel::Warning,
                     std::string("tick:") + group + ":" + n.name() + ":" + property,
                     std::string("tick: \"") + n.name() + "\" of group \"" + group +
                         "\" has no number \"" + property + "\"; skipped");
    return std::nullopt;
}

std::optional<int64_t> read_int(const engine::Node& n, const char* group, const char* property) {
    if (auto v = read_number(n, group, property)) return v->as_int();
    return std::nullopt;
}

std::optional<double> read_real(const engine::Node& n, const char* group, const char* property) {
    if (auto v = read_number(n, group, property)) return v->as_real();
    return std::nullopt;
}

void write_value(engine::Node& n, const char* group, const char* property, engine::Value value) {
    if (!n.set_property(property, std::move(value)))
        engine::log_once(engine::LogLevel::Warning,
                         std::string("tick-set:") + group + ":" + n.name() + ":" + property,
                         std::string("tick: \"") + n.name() + "\" of group \"" + group +
                             "\" does not take \"" + property + "\"");
}

void write_int(engine::Node& n, const char* group, const char* property, int64_t value) {
    write_value(n, group, property, engine::Value(value));
}

// Lowers (or raises) `counter` by `delta` on every member for which `when` holds.
template <class When>
void step_group(engine::SceneTree& tree, const char* group, const char* counter, int64_t delta,
                When when) {
    // There is no floor here: step 1 becomes 0, and 0 becomes -1 if `when` still holds. Stopping
    // is up to the member's setter or its state.
    tree.call_group(group, [&](engine::Node& n) {
        if (!when(n)) return;
        if (auto c = read_int(n, group, counter)) write_int(n, group, counter, *c + delta);
    });
}

bool state_is(const engine::Node& n, const char* group, std::initializer_list<int64_t> states) {
    auto s = read_int(n, group, "state");
    // A member without a readable state matches nothing, so its counter stays put.
    if (!s) return false;
    for (int64_t v : states)
        if (*s == v) return true;
    return false;
}

void tick_boss(engine::SceneTree& tree) {
    engine::Node* boss = tree.first_node_in_group("boos_yezhu");
    if (!boss) return;
    const char* g = "boos_yezhu";
    // The state is copied before any write: if the setter of shifa_daojishi moves the boss to
    // another state, shifa_time still waits for the next tick.
    auto state = read_int(*boss, g, "state");
    if (!state) return;
    if (*state == 0) {
        if (read_int(*boss, g, "chushi").value_or(0) != 1)
            return;  // unrevealed: the countdown waits
        if (auto c = read_int(*boss, g, "shifa_daojishi"))
            write_int(*boss, g, "shifa_daojishi", *c - 1);
        return;
    }
    if (*state != yezhu_state::SHIFA) return;
    auto t = read_int(*boss, g, "shifa_time");
    if (!t) return;
    // The new count is kept in a local, so the markers and the test for zero use it even if the
    // setter changes shifa_time.
    const int64_t left = *t - 1;
    write_int(*boss, g, "shifa_time", left);
    const std::string text = std::to_string(left);
    tree.call_group("yujing_boss_yezhu", [&](engine::Node& marker) {
        engine::Node* label = marker.get_node("obj_number");
        if (!label || !label->set_property("text", engine::Value(text)))
            engine::log_once(engine::LogLevel::Warning, "tick:yujing:" + marker.name(),
                             "tick: marker \"" + marker.name() + "\" has no label \"obj_number\"");
    });
    // With shifa_time 1, left is 0: the markers show 0, the flag is set, and 1 is written back.
    // While the state stays SHIFA, the next tick reaches 0 and sets the flag again.
    if (left <= 0) {
        if (!boss->set_property("_ready_luoshi", engine::Value(true)))
            engine::log_once(engine::LogLevel::Warning, "tick:boss:_ready_luoshi",
                             "tick: the boss does not take \"_ready_luoshi\"");
        write_int(*boss, g, "shifa_time", 1);
    }
}

}  // namespace

void world_tick(engine::SceneTree& tree) {
    step_group(tree, "FOE_limao", "step", -1,
               [](const engine::Node& n) { return state_is(n, "FOE_limao", {4}); });
    step_group(tree, "monster", "yun_time", -1, [](const engine::Node& n) {
        return state_is(n, "monster", {5, yezhu_state::YUN});
    });
    step_group(tree, "jiguan_caita_time", "step", -1, [](const engine::Node& n) {
        return read_int(n, "jiguan_caita_time", "kaiqi").value_or(0) != 0;
    });
    tree.call_group("path_foe", [](engine::Node& n) {
        if (read_int(n, "path_foe", "chushi").value_or(0) != 1) return;
        // shares of the path: real numbers, or the walk would never leave its cell
        auto next = read_real(n, "path_foe", "next_path");
        auto by = read_real(n, "path_foe", "chazhi");
        // Both values must be readable: next_path 0.5 with chazhi 0.25 becomes 0.75, and without
        // chazhi it stays 0.5.
        if (next && by) write_value(n, "path_foe", "next_path", engine::Value(*next + *by));
    });
    tick_boss(tree);
}

}  // namespace game
