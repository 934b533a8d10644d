/*
 * Filters each message and hands it to the installed sink or to stderr. One mutex guards the sink,
 * the verbose flag and the set of seen keys, and it is released before output starts.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {
std::mutex g_mutex;
LogSink g_sink;
bool g_verbose = false;
std::unordered_set<std::string> g_once;
}  // namespace

void log(LogLevel level, const std::string& message) {
    // The sink is copied under the lock and called outside it, so a sink that itself logs or
    // replaces the sink does not deadlock.
    LogSink sink;
    {
        std::lock_guard lock(g_mutex);
        // With a sink installed, Info lines pass even when verbose is off.
        if (level == LogLevel::Info && !g_verbose && !g_sink) return;
        sink = g_sink;
    }
    if (sink) {
        sink(level, message);
        return;
    }
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, message.c_str());
}

bool log_once(LogLevel level, const std::string& key, const std::string& message) {
    {
        std::lock_guard lock(g_mutex);
        if (!g_once.insert(key).second) return false;
    }
    log(level, message);
    return true;
}

LogSink set_log_sink(LogSink sink) {
    std::lock_guard lock(g_mutex);
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

void reset_log_once() {
    std::lock_guard lock(g_mutex);
    g_once.clear();
}

void set_log_verbose(bool verbose) {
    std::lock_guard lock(g_mutex);
    g_verbose = verbose;
}

}  // namespace engine
