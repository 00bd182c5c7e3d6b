/*
 * Turns times, texts and byte counts into the pieces that log lines and reports are made of. Both
 * time stamps go through one conversion to local time; the rest are pure functions over their
 * arguments, with no shared state.
 */
#include "crash_log/log_text.h"

#include <cmath>
#include <ctime>

#include "core/format.h"

namespace tevra::log_text {

namespace {

std::tm local_tm(double unix_time) {
    // Rounds down, not toward zero, so a fractional time before 1970 stays in its own second: -0.5
    // becomes -1.
    const std::time_t t = static_cast<std::time_t>(std::floor(unix_time));
    std::tm tm{};
    // The reentrant form fills the caller's struct, so calls from several threads share no buffer.
    localtime_r(&t, &tm);
    return tm;
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::string clock_time(double unix_time) {
    const std::tm tm = local_tm(unix_time);
    return strf("%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string date_time(double unix_time, char sep) {
    const std::tm tm = local_tm(unix_time);
    const std::string s(1, sep);
    // tm counts years from 1900 and months from 0. Only the time part takes the separator; the
    // dashes of the date are fixed.
    return strf("%04d-%02d-%02dT%02d" + s + "%02d" + s + "%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string one_line(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && is_space(text[b])) ++b;
    while (e > b && is_space(text[e - 1])) --e;
    std::string out;
    out.reserve(e - b);
    // The end is already trimmed, so a separator always has text after it: "a\r\n\n  b\n" gives "a
    // | b".
    for (std::size_t i = b; i < e; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // "\r\n" and blank lines collapse into one separator.
            while (i + 1 < e && is_space(text[i + 1])) ++i;
            out += " | ";
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The last line needs no line end: a missing one counts as standing at the end of the text,
    // and the next start then lies past it and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) out.push_back(std::move(line));
        start = end + 1;
    }
    return out;
}

std::string join_last(const std::vector<std::string>& lines, int n) {
    // A negative count gives an empty text, and one above the size gives every line. With 5 lines
    // and n = 2, joining starts at index 3.
    const std::size_t keep = n < 0 ? 0 : static_cast<std::size_t>(n);
    const std::size_t from = lines.size() > keep ? lines.size() - keep : 0;
    std::string out;
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (i > from) out += '\n';
        out += lines[i];
    }
    return out;
}

// Keeps the fraction: 1572864 bytes give 1.5.
double megabytes(long long bytes) {
    return static_cast<double>(bytes) / 1048576.0;
}

}  // namespace tevra::log_text
