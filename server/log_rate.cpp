#include "log_rate.h"

namespace tevra::server {

namespace {
// Lines told apart at most; beyond, new ones are written as they come, uncounted.
constexpr std::size_t MAX_LINES = 256;
}  // namespace

RateLog::RateLog(Sink sink, const Clock& clock, double period)
    : sink_(std::move(sink)), clock_(clock), period_(period) {}

void RateLog::write_repeats(const std::string& line, Seen& seen, double now) {
    sink_(line + " (repetido " + std::to_string(seen.repeats) + " veces)");
    seen = {now, 0};
}

void RateLog::operator()(const std::string& line) {
    if (!sink_) return;
    const double now = clock_.steady_now();
    std::lock_guard lock(mutex_);
    const auto it = seen_.find(line);
    if (it == seen_.end()) {
        if (seen_.size() < MAX_LINES) seen_.emplace(line, Seen{now, 0});
        sink_(line);
        return;
    }
    Seen& seen = it->second;
    if (now - seen.written_at < period_) {
        ++seen.repeats;
    } else if (seen.repeats > 0) {
        ++seen.repeats;
        write_repeats(line, seen, now);
    } else {
        seen = {now, 0};
        sink_(line);
    }
}

void RateLog::flush() {
    if (!sink_) return;
    const double now = clock_.steady_now();
    std::lock_guard lock(mutex_);
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (now - it->second.written_at < period_) {
            ++it;
        } else if (it->second.repeats > 0) {
            write_repeats(it->first, it->second, now);
            ++it;
        } else {
            it = seen_.erase(it);  // quiet for a minute: the next one is news again
        }
    }
}

}  // namespace tevra::server
