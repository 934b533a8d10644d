// Runs the real game binary (built next to the tests) and captures its output.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct RunResult {
    int status = -1;
    std::string output;
};

// Runs a shell command line, stderr with stdout.
inline RunResult run_command(const std::string& line) {
    std::string cmd = line + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

inline RunResult run_game(const std::string& args) {
    return run_command(std::string(JIYI_BINARY) + " " + args);
}
