// Headless input scripts: one command a line, '#' starts a comment.
//   press ACTION | release ACTION | tap ACTION | wait SECONDS | frames N
//   dump FILE | screenshot FILE | quit
// Parsing is strict: a bad line is reported with its number and nothing runs. A
// byte-order mark at the start is skipped; waits and frame counts are bounded by
// a day of game time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SceneTree;

struct ScriptCommand {
    enum class Op { Press, Release, Tap, Wait, Frames, Dump, Screenshot, Quit };
    Op op = Op::Quit;
    std::string arg;     // action name or file
    double seconds = 0;  // wait
    int frames = 0;      // frames
    int line = 0;
};

// The longest a run may be asked to last: a day of game time.
inline constexpr double max_run_seconds = 86400.0;

// A plain decimal number as a person writes one: "3", "-0.5", "2.5e3". No hex,
// no sign "+", no "inf" or "nan", nothing after it: what strtod takes beyond that
// is a typo here, not a number.
bool parse_plain_number(const std::string& s, double& out);

struct ScriptError {
    int line = 0;
    std::string message;
};

// `is_action` says which action names exist. Returns the commands, or the first error.
std::optional<std::vector<ScriptCommand>> parse_script(
    const std::string& text, const std::function<bool(const std::string&)>& is_action,
    ScriptError* error);

// "tap": holds the action until a fixed step has seen it, then releases it. At
// normal speed that is one frame; under a slowed time scale it takes more frames,
// since game code that reads actions at the fixed rate would otherwise miss it.
void tap_action(SceneTree& tree, const std::string& action, int source);

}  // namespace engine
