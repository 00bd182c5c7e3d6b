/*
 * Splits a form body at '&' and '=' first and decodes each side afterwards, so an escaped %26 or
 * %3D stays part of its key or value; one bad pair refuses the whole body.
 */
#include "form.h"

namespace tevra::server {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            // Both digits must be there: "%41" passes with i + 2 = 2 below its size of 3, while
            // "%4" is refused before s[i + 2] is read.
            if (i + 2 >= s.size()) return std::nullopt;
            const int hi = hex_value(s[i + 1]);
            const int lo = hex_value(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::optional<Fields> parse_form(std::string_view body, std::size_t max_fields) {
    Fields out;
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
        // Stray separators are skipped: "a=1&&b=2&" gives two fields.
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        auto key = decode(pair.substr(0, eq));
        auto value =
            decode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (!key || !value || key->empty()) return std::nullopt;
        // Keys are compared decoded, so "a=1&%61=2" repeats a key and is refused.
        if (out.size() >= max_fields || !out.emplace(std::move(*key), std::move(*value)).second) {
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace tevra::server
