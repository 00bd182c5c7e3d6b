#pragma once
// Holds back a failure line that keeps repeating (a save retried every few seconds, a cloud
// request that keeps failing): the first is written, then at most one line a minute saying how
// many came since, so a long outage cannot flood the session log.
#include <string>
#include <vector>

#include "core/repeat_tally.h"

namespace tevra {

class RepeatLog {
  public:
    static constexpr double EVERY = 60.0;  // seconds between two lines of one repeated failure

    // The line to write now for this occurrence of `line` at steady time `t`: the line itself
    // the first time, "<line> (repetido N veces)" with every repetition so far once a minute
    // has passed since the last line written, else "".
    std::string note(const std::string& line, double t);
    // The failure has stopped: the summary of occurrences still held back ("" when none).
    std::string end(const std::string& line);
    // Every failure has stopped: their summaries, one per line held back.
    std::vector<std::string> end_all();

  private:
    static std::string summary(const std::string& line, long n);
    RepeatTally tally_{EVERY};
};

}  // namespace tevra
