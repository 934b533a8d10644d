// Collects log lines while alive, so a test can check what was reported and how
// often. Forgets the log-once keys on both ends so each test sees its own lines.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

class LogCapture {
public:
    LogCapture() {
        engine::reset_log_once();
        old_ = engine::set_log_sink(
            [this](engine::LogLevel, const std::string& m) { lines.push_back(m); });
    }
    ~LogCapture() {
        engine::set_log_sink(old_);
        engine::reset_log_once();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain `part`.
    int count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    engine::LogSink old_;
};
