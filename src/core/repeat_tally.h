#pragma once
// The count behind a log held to a rate: for each line, when it was last written and how often
// it came since then and since it was first seen. The logs built on it decide what to write (the
// session log tells every repetition so far, the server's log those since its last line). Not
// thread-safe: a log shared by threads guards it.
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace tevra {

class RepeatTally {
  public:
    struct Seen {
        double written_at = 0.0;
        long held = 0;   // occurrences since the line was last written
        long total = 0;  // repetitions since the first
    };
    enum class Verdict {
        First,  // not seen before: write it
        Held,   // within the period of its last writing: only counted
        Due,    // the period is over: write it again (the counts include this one)
    };
    struct Noted {
        Verdict verdict;
        Seen seen;
    };
    using Visit = std::function<void(const std::string& line, const Seen& seen)>;

    // `limit`: lines told apart at most; past it a new line is First every time, uncounted.
    explicit RepeatTally(double period, std::size_t limit = std::numeric_limits<std::size_t>::max())
        : period_(period), limit_(limit) {}

    // One occurrence of `line` at time t. A Due line counts as written at t.
    Noted note(const std::string& line, double t);
    // Every line whose period is over at t: one with occurrences held is handed to `due` and
    // counts as written at t; one without is forgotten, so its next coming is First again.
    void flush(double t, const Visit& due);
    // Forgets `line`; its counts, none when it was not seen.
    std::optional<Seen> take(const std::string& line);
    // Forgets every line, handing each to `visit` first, in the order of their texts.
    void take_all(const Visit& visit);

  private:
    double period_;
    std::size_t limit_;
    std::map<std::string, Seen> seen_;
};

}  // namespace tevra
