#include "core/repeat_tally.h"

namespace tevra {

RepeatTally::Noted RepeatTally::note(const std::string& line, double t) {
    const auto it = seen_.find(line);
    if (it == seen_.end()) {
        if (seen_.size() < limit_) seen_.emplace(line, Seen{t, 0, 0});
        return {Verdict::First, Seen{t, 0, 0}};
    }
    Seen& s = it->second;
    ++s.held;
    ++s.total;
    if (t - s.written_at < period_) return {Verdict::Held, s};
    const Seen due = s;
    s.written_at = t;
    s.held = 0;
    return {Verdict::Due, due};
}

void RepeatTally::flush(double t, const Visit& due) {
    for (auto it = seen_.begin(); it != seen_.end();) {
        Seen& s = it->second;
        if (t - s.written_at < period_) {
            ++it;
        } else if (s.held > 0) {
            due(it->first, s);
            s.written_at = t;
            s.held = 0;
            ++it;
        } else {
            it = seen_.erase(it);
        }
    }
}

std::optional<RepeatTally::Seen> RepeatTally::take(const std::string& line) {
    const auto it = seen_.find(line);
    if (it == seen_.end()) return std::nullopt;
    const Seen s = it->second;
    seen_.erase(it);
    return s;
}

void RepeatTally::take_all(const Visit& visit) {
    for (const auto& [line, s] : seen_) visit(line, s);
    seen_.clear();
}

}  // namespace tevra
