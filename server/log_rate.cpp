#include "log_rate.h"

namespace tevra::server {

namespace {
// Lines told apart at most; beyond, new ones are written as they come, uncounted.
constexpr std::size_t MAX_LINES = 256;
}  // namespace

RateLog::RateLog(Sink sink, const Clock& clock, double period)
    : sink_(std::move(sink)), clock_(clock), tally_(period, MAX_LINES) {}

void RateLog::write_repeats(const std::string& line, long repeats) {
    sink_(line + " (repetido " + std::to_string(repeats) + " veces)");
}

void RateLog::operator()(const std::string& line) {
    if (!sink_) return;
    const double now = clock_.steady_now();
    std::lock_guard lock(mutex_);
    const RepeatTally::Noted n = tally_.note(line, now);
    if (n.verdict == RepeatTally::Verdict::Held) return;
    // Due with nothing held since the last writing is news again: the plain line.
    if (n.verdict == RepeatTally::Verdict::Due && n.seen.held > 1)
        write_repeats(line, n.seen.held);
    else
        sink_(line);
}

void RateLog::flush() {
    if (!sink_) return;
    const double now = clock_.steady_now();
    std::lock_guard lock(mutex_);
    tally_.flush(now, [this](const std::string& line, const RepeatTally::Seen& s) {
        write_repeats(line, s.held);
    });
}

}  // namespace tevra::server
