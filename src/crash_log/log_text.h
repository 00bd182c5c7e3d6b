#pragma once
// Text helpers of the session log: local time stamps, line joining and file tails.
#include <string>
#include <vector>

namespace tevra::log_text {

// Local wall-clock time of a Unix time: "14:03:27".
std::string clock_time(double unix_time);
// "2026-12-30T14:03:27", or with `sep` '-' the form used in file names: "2026-12-30T14-03-27".
std::string date_time(double unix_time, char sep = ':');
// Trims the text and turns its line breaks into " | ", so it fits on one log line.
std::string one_line(const std::string& text);
// Non-empty lines of a text, in order.
std::vector<std::string> lines_of(const std::string& text);
// The last `n` entries joined by line ends.
std::string join_last(const std::vector<std::string>& lines, int n);
// Bytes as whole megabytes.
double megabytes(long long bytes);

}  // namespace tevra::log_text
