/*
 * Turns the argument list into an Options value, or into one error message and no value at all.
 * parse_options walks the arguments once, left to right; options that take a value pull in the
 * next argument through a small helper that also moves the index on. Numbers are checked for form
 * and range before they are stored. usage_text is a fixed text of its own, so a new option has to
 * be added in both places.
 */
#include "game/app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/headless/script.h"

namespace game {

namespace {
bool to_double(const std::string& s, double& out) {
    return engine::parse_plain_number(s, out);
}

// Farther than this from the origin no level has a cell.
constexpr double max_pos_px = 1.0e7;
}  // namespace

const char* usage_text() {
    return "usage: jiyi [options]\n"
           "  --headless          no window and no audio device, fixed 60 fps clock\n"
           "  --data DIR          game data root (default: the data/ folder)\n"
           "  --user-dir DIR      where the save file lives\n"
           "  --scene PATH        start in this scene (a level: scenes/guanqia/Guanqia_1)\n"
           "  --pos X,Y           start position in pixels, as a scene change passes it\n"
           "  --seed N            seed of the random sources\n"
           "  --seconds S         headless: run this much game time\n"
           "  --script FILE       headless: input script (press/release/tap/wait/frames/"
           "dump/screenshot/quit)\n"
           "  --dump FILE         headless: write the state as JSON at the end\n"
           "  --font FILE         CJK font file\n"
           "  --fps N             cap the frame rate\n"
           "  --fullscreen        start fullscreen\n"
           "  --verbose           log more\n"
           "  --list-kinds        print the kinds a level map may place, with their values\n";
}

// A repeated option overwrites the earlier value, so the last one wins. --help does not end the
// walk: a bad option after it still fails the whole parse. `error` may be null and is left
// untouched on success.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [&](const std::string& msg) -> std::optional<Options> {
        if (error) *error = msg;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Refuses a next argument that begins with "--", so "--data --verbose" reports a missing
        // folder instead of taking the option as a path. A single dash passes, which lets "--pos
        // -5,10" through.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--list-kinds") {
            o.list_kinds = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data") {
            if (!value(o.data_dir)) return fail("--data needs a folder");
        } else if (a == "--user-dir") {
            if (!value(o.user_dir)) return fail("--user-dir needs a folder");
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene path");
        } else if (a == "--script") {
            if (!value(o.script)) return fail("--script needs a file");
        } else if (a == "--dump") {
            if (!value(o.dump)) return fail("--dump needs a file");
        } else if (a == "--font") {
            if (!value(o.font)) return fail("--font needs a font file");
        } else if (a == "--pos") {
            if (!value(v)) return fail("--pos needs X,Y");
            // x and y hold nothing until both parses succeed, so the range tests must stay last in
            // the condition.
            auto comma = v.find(',');
            double x, y;
            if (comma == std::string::npos || !to_double(v.substr(0, comma), x) ||
                !to_double(v.substr(comma + 1), y) || std::fabs(x) > max_pos_px ||
                std::fabs(y) > max_pos_px)
                return fail(
                    "--pos: expected X,Y in pixels, each from -10000000 to 10000000, got \"" + v +
                    "\"");
            o.pos = engine::Vec2{x, y};
        } else if (a == "--seed") {
            if (!value(v)) return fail("--seed needs a number");
            char* end = nullptr;
            // strtoull sets errno on overflow but does not clear it, so an old ERANGE would reject
            // a good seed.
            errno = 0;
            // Parsing stops at the first non-digit: "12x" leaves end on the x and is refused. An
            // empty value would read as 0, hence its own test.
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            // Out of range would quietly become the largest seed.
            if (v.empty() || !end || *end != '\0' || v[0] == '-' || errno == ERANGE)
                return fail("--seed: expected a whole number, got \"" + v + "\"");
            o.seed = s;
        } else if (a == "--seconds") {
            double s;
            if (!value(v) || !to_double(v, s) || s < 0 || s > engine::max_run_seconds)
                return fail("--seconds: expected a number of seconds from 0 to 86400, got \"" + v +
                            "\"");
            o.seconds = s;
        } else if (a == "--fps") {
            double f;
            // floor catches fractions: 29.5 becomes 29 and no longer equals f. The range keeps the
            // cast below exact, and it shuts out 0, which in Options means no cap.
            if (!value(v) || !to_double(v, f) || f < 1 || f > 1000 || std::floor(f) != f)
                return fail("--fps: expected a whole number from 1 to 1000, got \"" + v + "\"");
            o.fps = static_cast<int>(f);
        } else {
            return fail("unknown option \"" + a + "\"");
        }
    }
    return o;
}

}  // namespace game
