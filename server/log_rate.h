#pragma once
// Holds a log to a rate: a line written again within a minute of its last writing is only
// counted, and the count follows once that minute is over, as the line with
// " (repetido N veces)". With the database down, each kind of failure then writes a line a
// minute instead of one per request. Thread-safe.
#include <functional>
#include <mutex>
#include <string>

#include "core/clock.h"
#include "core/repeat_tally.h"

namespace tevra::server {

class RateLog {
  public:
    using Sink = std::function<void(const std::string&)>;
    RateLog(Sink sink, const Clock& clock, double period = 60);

    void operator()(const std::string& line);
    // Writes the counts whose minute is over; the owner calls it now and then, so the last
    // repeats of a failure that stopped are told too.
    void flush();

  private:
    // The line with the count of its repeats since it was last written.
    void write_repeats(const std::string& line, long repeats);

    Sink sink_;
    const Clock& clock_;
    std::mutex mutex_;
    RepeatTally tally_;  // guarded by mutex_
};

}  // namespace tevra::server
