#pragma once
// Display formats shared by every screen, and printf-style filling of translated texts.
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

namespace tevra {

// 1234567 -> "1.234.567", -1500 -> "-1.500".
std::string fmt(long long n);
// Durations: "1d 1h", "1h 01m", "10:05"; negatives show as "0:00".
std::string fmt_time(double secs);

// Rounds to the nearest whole number, halves away from zero.
long long round_i(double x);

// True when `translation` takes the same arguments in the same order as `source`, so filling it
// is as safe as filling the source. A source that is no valid format (a literal "40 %") is never
// filled, so any translation of it agrees.
bool formats_agree(const std::string& source, const std::string& translation);

namespace detail {
// Whole numbers travel as long long (and "%d" is widened to "%lld"), reals as double, so any
// integer type is safe with "%d".
template <typename T>
auto printf_arg(const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        return v.c_str();
    } else if constexpr (std::is_same_v<T, bool>) {
        return static_cast<long long>(v);
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<long long>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(v);
    } else {
        return v;
    }
}
std::string widen_int_specs(const std::string& format);
std::string collapse_percents(const std::string& format);
}  // namespace detail

// Fills a printf-style format ("%s", "%d", "%+d", "%.1f", "%%").
template <typename... Args>
std::string strf(const std::string& format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::collapse_percents(format);
    } else {
        const std::string f = detail::widen_int_specs(format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
        const int n = std::snprintf(nullptr, 0, f.c_str(), detail::printf_arg(args)...);
        if (n < 0) return format;
        std::string out(static_cast<std::size_t>(n) + 1, '\0');
        std::snprintf(out.data(), out.size(), f.c_str(), detail::printf_arg(args)...);
#pragma GCC diagnostic pop
        out.resize(static_cast<std::size_t>(n));
        return out;
    }
}

}  // namespace tevra
