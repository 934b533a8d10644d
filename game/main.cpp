// jiyi: the game binary. See --help; the headless options are used by tests and tools.
#include <cstdio>
#include <string>
#include <vector>

#include "game/app/app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = game::parse_options(args, &error);
    if (!options) {
        std::fprintf(stderr, "jiyi: %s\n%s", error.c_str(), game::usage_text());
        return 2;
    }
    if (options->help) {
        std::fputs(game::usage_text(), stdout);
        return 0;
    }
    if (options->data_dir.empty()) options->data_dir = JIYI_SOURCE_DATA_DIR;
    game::App app(std::move(*options));
    return app.run();
}
