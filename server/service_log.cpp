#include "service_log.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace tevra::server {

LogFormat detect_log_format() {
    // systemd names the device and inode of the stream it connected; a child whose stderr was
    // redirected elsewhere inherits the variable but not the stream.
    const char* stream = std::getenv("JOURNAL_STREAM");
    if (!stream) return LogFormat::plain;
    unsigned long long dev = 0, ino = 0;
    struct stat st {};
    if (std::sscanf(stream, "%llu:%llu", &dev, &ino) != 2 || ::fstat(2, &st) != 0)
        return LogFormat::plain;
    return st.st_dev == dev && st.st_ino == ino ? LogFormat::journal : LogFormat::plain;
}

std::string log_text(LogFormat format, LogLevel level, const std::string& text, std::time_t now) {
    std::string line;
    if (format == LogFormat::journal) {
        line = "<" + std::to_string(static_cast<int>(level)) + ">";
    } else {
        char stamp[32];
        std::tm tm{};
        ::gmtime_r(&now, &tm);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &tm);
        line = stamp;
    }
    for (const char c : text) line += c == '\n' || c == '\r' ? ' ' : c;
    line += '\n';
    return line;
}

}  // namespace tevra::server
