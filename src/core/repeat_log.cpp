#include "core/repeat_log.h"

#include "core/format.h"
#include "core/tr.h"

namespace tevra {

std::string RepeatLog::summary(const std::string& line, int n) {
    return line + " " + strf(n == 1 ? N_("(repetido %d vez)") : N_("(repetido %d veces)"), n);
}

std::string RepeatLog::note(const std::string& line, double t) {
    const auto it = seen_.find(line);
    if (it == seen_.end()) {
        seen_.emplace(line, Entry{t, 0, 0});
        return line;
    }
    Entry& e = it->second;
    ++e.held;
    ++e.total;
    if (t - e.written_at < EVERY) return "";
    e.written_at = t;
    e.held = 0;
    return summary(line, e.total);
}

std::string RepeatLog::end(const std::string& line) {
    const auto it = seen_.find(line);
    if (it == seen_.end()) return "";
    const Entry e = it->second;
    seen_.erase(it);
    return e.held > 0 ? summary(line, e.total) : "";
}

std::vector<std::string> RepeatLog::end_all() {
    std::vector<std::string> out;
    for (const auto& [line, e] : seen_)
        if (e.held > 0) out.push_back(summary(line, e.total));
    seen_.clear();
    return out;
}

}  // namespace tevra
