// Runs the real game binary (built next to the tests) and captures its output.
#pragma once

#include <cstdio>
#include <string>

#include <sys/wait.h>

struct RunResult {
    int status = -1;
    std::string output;
};

inline RunResult run_game(const std::string& args) {
    std::string cmd = std::string(JIYI_BINARY) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}
