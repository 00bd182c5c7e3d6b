#include "core/repeat_log.h"

#include "core/format.h"
#include "core/tr.h"

namespace tevra {

std::string RepeatLog::summary(const std::string& line, long n) {
    return line + " " +
           strf(n == 1 ? N_("(repetido %d vez)") : N_("(repetido %d veces)"), static_cast<int>(n));
}

std::string RepeatLog::note(const std::string& line, double t) {
    const RepeatTally::Noted n = tally_.note(line, t);
    switch (n.verdict) {
        case RepeatTally::Verdict::First:
            return line;
        case RepeatTally::Verdict::Held:
            return "";
        case RepeatTally::Verdict::Due:
            break;
    }
    return summary(line, n.seen.total);
}

std::string RepeatLog::end(const std::string& line) {
    const std::optional<RepeatTally::Seen> s = tally_.take(line);
    return s && s->held > 0 ? summary(line, s->total) : "";
}

std::vector<std::string> RepeatLog::end_all() {
    std::vector<std::string> out;
    tally_.take_all([&out](const std::string& line, const RepeatTally::Seen& s) {
        if (s.held > 0) out.push_back(summary(line, s.total));
    });
    return out;
}

}  // namespace tevra
