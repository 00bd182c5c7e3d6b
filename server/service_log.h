#pragma once
// How the program's diagnostic lines look on standard error: stamped with the UTC time for a
// terminal or a file, or with a syslog level and no time for the journal, which stamps each
// line itself.
#include <ctime>
#include <string>

namespace tevra::server {

enum class LogLevel { error = 3, warning = 4, notice = 5, info = 6, debug = 7 };
enum class LogFormat { plain, journal };

// journal when standard error is the stream systemd connected to the journal.
LogFormat detect_log_format();
// One line, newline included; line breaks within `text` become spaces.
std::string log_text(LogFormat format, LogLevel level, const std::string& text, std::time_t now);

}  // namespace tevra::server
