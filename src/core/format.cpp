/*
 * Turns numbers and durations into display text, and checks printf formats before strf() fills
 * them. format_args() is the shared parser: formats_agree() uses it to compare a translation with
 * its source, and format_takes() to compare a format with the arguments at hand. The translated
 * durations are filled through strf() too, so they rely on the same checks.
 */
#include "core/format.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/tr.h"

namespace tevra {

std::string fmt(long long n) {
    // Work on the magnitude as unsigned so the most negative value is safe too.
    unsigned long long mag =
        n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    std::string digits = std::to_string(mag);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    // Length of the leading group. 1234567 has seven digits, so this is 1 and dots go before
    // indices 1 and 4; when it is 0, the test on i keeps a dot from opening the text.
    const std::size_t first = digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (i + 3 - first) % 3 == 0) out += '.';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

std::string fmt_time(double secs) {
    long long s = 0;
    // NaN, infinities and negatives stay at 0. A started second counts whole, so 59.2 becomes 60
    // and shows as "1:00".
    if (std::isfinite(secs) && secs > 0) s = static_cast<long long>(std::ceil(secs));
    char buf[48];
    if (s >= 86400) {
        std::snprintf(buf, sizeof buf, "%lldd %lldh", s / 86400, (s % 86400) / 3600);
    } else if (s >= 3600) {
        std::snprintf(buf, sizeof buf, "%lldh %02lldm", s / 3600, (s % 3600) / 60);
    } else {
        std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
    }
    return buf;
}

std::string fmt_dur(double secs) {
    long long s = 0;
    // The small allowance absorbs rounding noise: 60.0000001 counts as 60 seconds, not 61.
    if (std::isfinite(secs) && secs > 0) s = static_cast<long long>(std::ceil(secs - 1e-6));
    if (s < 60) return strf(tr("%d s"), s);
    if (s < 3600) return strf(tr("%d min"), s / 60);
    if (s < 86400) {
        std::string out = strf(tr("%d h"), s / 3600);
        // Seconds are dropped and zero minutes left out: 3840 gives "1 h 4 min", 3659 only "1 h"
        // before translation.
        if (const long long m = s % 3600 / 60; m != 0) out += " " + strf(tr("%d min"), m);
        return out;
    }
    std::string out = strf(tr("%d d"), s / 86400);
    if (const long long h = s % 86400 / 3600; h != 0) out += " " + strf(tr("%d h"), h);
    return out;
}

std::string fmt_ago(double secs) {
    // Elapsed time is cut down, not rounded up as in fmt_dur(), so 3599 seconds reads as 59
    // minutes.
    const long long s = std::isfinite(secs) && secs > 0 ? static_cast<long long>(secs) : 0;
    if (s < 60) return tr("un momento");
    if (s < 3600) return strf(tr("%d min"), s / 60);
    if (s < 86400) return strf(tr("%d h"), s / 3600);
    const long long d = s / 86400;
    return strf(trn("%d día", "%d días", d), d);
}

long long round_i(double x) {
    // llround has no defined result for NaN or infinity.
    if (!std::isfinite(x)) return 0;
    return std::llround(x);
}

namespace {

// The kinds of argument a printf format reads, in order ('i' whole, 'f' real, 's' text, 'p'
// pointer), or nothing when the text holds a directive printf would not take from us.
std::optional<std::string> format_args(const std::string& f) {
    std::string kinds;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') continue;
        std::size_t j = i + 1;
        // A doubled percent prints one and reads no argument.
        if (j < f.size() && f[j] == '%') {
            i = j;
            continue;
        }
        while (j < f.size() && std::string_view("-+ #0").find(f[j]) != std::string_view::npos) ++j;
        auto width = [&] {
            // A star reads its own whole argument ahead of the value, so "%*.*f" gives "iif".
            if (j < f.size() && f[j] == '*') {
                kinds += 'i';
                ++j;
            }
            while (j < f.size() && f[j] >= '0' && f[j] <= '9') ++j;
        };
        width();
        if (j < f.size() && f[j] == '.') {
            ++j;
            width();
        }
        while (j < f.size() && std::string_view("hlLqjzt").find(f[j]) != std::string_view::npos)
            ++j;
        // The text ended inside a directive, as in "40 %".
        if (j >= f.size()) return std::nullopt;
        const char c = f[j];
        if (std::string_view("diouxXc").find(c) != std::string_view::npos)
            kinds += 'i';
        else if (std::string_view("fFeEgGaA").find(c) != std::string_view::npos)
            kinds += 'f';
        else if (c == 's')
            kinds += 's';
        else if (c == 'p')
            kinds += 'p';
        else
            return std::nullopt;
        i = j;
    }
    return kinds;
}

}  // namespace

bool formats_agree(const std::string& source, const std::string& translation) {
    const auto want = format_args(source);
    // A malformed translation yields nothing, which never equals a valid list of kinds, so it is
    // rejected.
    return !want || want == format_args(translation);
}

namespace detail {

bool format_takes(const std::string& format, std::string_view kinds) {
    const auto want = format_args(format);
    return want && *want == kinds;
}

// strf() passes whole numbers as long long, so the directive must say so: "%+5d" becomes "%+5lld".
std::string widen_int_specs(const std::string& f) {
    std::string out;
    out.reserve(f.size() + 8);
    for (std::size_t i = 0; i < f.size(); ++i) {
        out += f[i];
        if (f[i] != '%') continue;
        if (i + 1 < f.size() && f[i + 1] == '%') {
            out += f[++i];
            continue;
        }
        // Copy flags, width and precision; then widen a bare d or i.
        std::size_t j = i + 1;
        while (j < f.size() &&
               std::string_view("-+ #0123456789.*").find(f[j]) != std::string_view::npos) {
            out += f[j++];
        }
        if (j < f.size() && (f[j] == 'd' || f[j] == 'i')) out += "ll";
        // Stops just before the conversion letter, which the next turn of the loop copies as
        // ordinary text.
        i = j - 1;
    }
    return out;
}

// Serves strf() calls without arguments, which skip printf: "40 %%" becomes "40 %", and a single
// percent stays.
std::string collapse_percents(const std::string& f) {
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] == '%' && i + 1 < f.size() && f[i + 1] == '%') ++i;
        out += f[i];
    }
    return out;
}

}  // namespace detail

}  // namespace tevra
