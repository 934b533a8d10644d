// Logging: one line per message to stderr (or a sink tests install).
// log_once drops repeats of the same key so a missing file is named once, not every frame.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

void log(LogLevel level, const std::string& message);
inline void log_info(const std::string& m) { log(LogLevel::Info, m); }
inline void log_warning(const std::string& m) { log(LogLevel::Warning, m); }
inline void log_error(const std::string& m) { log(LogLevel::Error, m); }
// Returns true when the message was written (first time for this key).
bool log_once(LogLevel level, const std::string& key, const std::string& message);

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Replaces the sink; an empty function restores stderr. Returns the previous one.
LogSink set_log_sink(LogSink sink);
// Forgets which keys were logged (tests, and a fresh start of the game).
void reset_log_once();
// Info lines are dropped unless verbose; warnings and errors always go out.
void set_log_verbose(bool verbose);

}  // namespace engine
