/*
 * Turns script text into a checked list of commands, and plays the one command that may need
 * several frames. parse_script cuts the text into lines and words and returns either the whole
 * list or the first error; it runs nothing itself. Numeric arguments pass through strict readers,
 * so their limits hold before a command enters the list. tap_action works on a live tree and
 * shares no state with the parser.
 */
#include "engine/headless/script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/scene_tree.h"

namespace engine {

// Walks the grammar by hand and calls strtod only once the whole string fits. "2.5e3" has one
// digit before the point, one after it and one in the exponent, and gives 2500. out may be
// overwritten even when the result is false, so read it only on true.
bool parse_plain_number(const std::string& s, double& out) {
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i - from;
    };
    if (i < s.size() && s[i] == '-') ++i;
    std::size_t whole = digits();
    std::size_t part = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        part = digits();
    }
    // One digit on either side of the point is enough: ".5" and "5." pass, while "", "-" and "."
    // do not.
    if (whole + part == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        if (digits() == 0) return false;
    }
    if (i != s.size()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // "1e999" fits the grammar but overflows to infinity, so it is refused here.
    return end && *end == '\0' && std::isfinite(out);
}

namespace {
constexpr int max_frames = static_cast<int>(max_run_seconds * 60);

bool parse_frames(const std::string& s, int& out) {
    // Nine digits make at most 999999999, which fits even a 32-bit long, so strtol cannot overflow
    // before the limit of 86400 * 60 = 5184000 is checked.
    if (s.empty() || s.size() > 9) return false;
    for (char ch : s)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    const long v = std::strtol(s.c_str(), nullptr, 10);
    if (v > max_frames) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

std::optional<std::vector<ScriptCommand>> parse_script(
    const std::string& text, const std::function<bool(const std::string&)>& is_action,
    ScriptError* error) {
    std::vector<ScriptCommand> out;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
    std::istringstream in(bom ? text.substr(3) : text);
    std::string raw;
    int line_no = 0;
    auto fail = [&](const std::string& msg) {
        if (error) *error = {line_no, msg};
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so a reported number matches the
        // line in the file.
        ++line_no;
        // The cut comes before the split into words, so a '#' inside an argument ends it too:
        // "dump a#b" names the file "a".
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = line_no;
        const std::string& op = w[0];
        auto want_args = [&](std::size_t n) { return w.size() == n + 1; };
        if (op == "press" || op == "release" || op == "tap") {
            if (!want_args(1)) return fail("\"" + op + "\" takes one action name");
            if (!is_action(w[1])) return fail("unknown action \"" + w[1] + "\"");
            c.op = op == "press"     ? ScriptCommand::Op::Press
                   : op == "release" ? ScriptCommand::Op::Release
                                     : ScriptCommand::Op::Tap;
            c.arg = w[1];
        } else if (op == "wait") {
            if (!want_args(1) || !parse_plain_number(w[1], c.seconds) || c.seconds < 0 ||
                c.seconds > max_run_seconds)
                return fail("\"wait\" takes a number of seconds from 0 to 86400");
            c.op = ScriptCommand::Op::Wait;
        } else if (op == "frames") {
            if (!want_args(1) || !parse_frames(w[1], c.frames))
                return fail("\"frames\" takes a whole number of frames from 0 to " +
                            std::to_string(max_frames));
            c.op = ScriptCommand::Op::Frames;
        } else if (op == "dump" || op == "screenshot") {
            if (!want_args(1)) return fail("\"" + op + "\" takes one file name");
            c.op = op == "dump" ? ScriptCommand::Op::Dump : ScriptCommand::Op::Screenshot;
            c.arg = w[1];
        } else if (op == "quit") {
            if (!want_args(0)) return fail("\"quit\" takes nothing");
            c.op = ScriptCommand::Op::Quit;
        } else {
            return fail("unknown command \"" + op + "\"");
        }
        out.push_back(std::move(c));
    }
    return out;
}

void tap_action(SceneTree& tree, const std::string& action, int source) {
    tree.input().action_press(action, source);
    const uint64_t steps = tree.physics_frame_count();
    // Time scale 0 never steps: one frame is all a tap can be then.
    const int limit = tree.time_scale() > 0.0 ? 100000 : 1;
    // The count still equals steps on entry, so at least one frame runs unless a quit was already
    // requested. The limit ends the loop if no step ever comes.
    for (int i = 0; i < limit && tree.physics_frame_count() == steps && !tree.quit_requested(); ++i)
        tree.advance_frames(1);
    tree.input().action_release(action, source);
}

}  // namespace engine
