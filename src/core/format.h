#pragma once
// Display formats shared by every screen, and printf-style filling of translated texts.
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tevra {

// 1234567 -> "1.234.567", -1500 -> "-1.500".
std::string fmt(long long n);
// Durations: "1d 1h", "1h 01m", "10:05"; negatives show as "0:00". The clock form of the
// countdowns over buildings.
std::string fmt_time(double secs);
// Durations as every screen writes them, translated: "8 s", "1 min", "1 h 4 min", "1 d 8 h".
// A part of a second left counts as a whole one, so a running countdown never reads "0 s".
std::string fmt_dur(double secs);
// How long ago, for "hace %s": "un momento", "15 min", "3 h", "2 días"; whole units only,
// so it never reads as a time of day.
std::string fmt_ago(double secs);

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
// The kind of directive an argument fills: 'i' whole, 'f' real, 's' text, 'p' pointer.
template <typename T>
constexpr char arg_kind() {
    using D = std::decay_t<T>;
    static_assert(!std::is_same_v<D, std::string_view>, "pass a std::string: a view has no end");
    static_assert(!std::is_enum_v<D> || std::is_convertible_v<D, long long>,
                  "pass an enum class by its text name");
    if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, const char*> ||
                  std::is_same_v<D, char*>)
        return 's';
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
        return 'i';
    else if constexpr (std::is_floating_point_v<D>)
        return 'f';
    else {
        static_assert(std::is_pointer_v<D>, "no printf directive takes this type");
        return 'p';
    }
}
// True when `format` is a valid format whose directives read exactly `kinds`, in order.
bool format_takes(const std::string& format, std::string_view kinds);
std::string widen_int_specs(const std::string& format);
std::string collapse_percents(const std::string& format);
}  // namespace detail

// Fills a printf-style format ("%s", "%d", "%+d", "%.1f", "%%"). A format whose directives do
// not match the arguments (too few, too many, a number for "%s") is returned unfilled instead of
// reading past the arguments.
template <typename... Args>
std::string strf(const std::string& format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::collapse_percents(format);
    } else {
        static constexpr char kinds[] = {detail::arg_kind<Args>()..., '\0'};
        if (!detail::format_takes(format, kinds)) return format;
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
