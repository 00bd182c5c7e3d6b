#include "core/tr.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "core/format.h"
#include "core/fs.h"

namespace tevra {

namespace {

struct Catalogue {
    std::unordered_map<std::string, std::string> entries;
    std::vector<std::string> mismatched;
    std::string locale = "es";
    std::string system = "es";
};

Catalogue& cat() {
    static Catalogue c;
    return c;
}

std::uint32_t read_u32(const std::string& b, std::size_t off, bool swap) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + off, 4);
    if (swap) v = __builtin_bswap32(v);
    return v;
}

std::string normalise(const std::string& code) {
    // "ca_ES.UTF-8" -> "ca"
    std::string c;
    for (char ch : code) {
        if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
        c += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }
    return c;
}

}  // namespace

bool load_catalogue_image(const std::string& b) {
    auto& c = cat();
    c.entries.clear();
    c.mismatched.clear();
    if (b.size() < 28) return false;
    std::uint32_t magic = 0;
    std::memcpy(&magic, b.data(), 4);
    bool swap;
    if (magic == 0x950412deu)
        swap = false;
    else if (magic == 0xde120495u)
        swap = true;
    else
        return false;
    const std::uint32_t n = read_u32(b, 8, swap);
    const std::uint32_t orig = read_u32(b, 12, swap);
    const std::uint32_t trans = read_u32(b, 16, swap);
    auto str_at = [&](std::uint32_t table, std::uint32_t i, std::string& out) {
        const std::size_t e = static_cast<std::size_t>(table) + 8ull * i;
        if (e + 8 > b.size()) return false;
        const std::uint32_t len = read_u32(b, e, swap);
        const std::uint32_t off = read_u32(b, e + 4, swap);
        if (static_cast<std::size_t>(off) + len > b.size()) return false;
        out.assign(b.data() + off, len);
        return true;
    };
    for (std::uint32_t i = 0; i < n; ++i) {
        std::string k, v;
        if (!str_at(orig, i, k) || !str_at(trans, i, v)) {
            c.entries.clear();
            return false;
        }
        if (k.empty() || v.empty()) continue;  // header entry, untranslated
        // Plural forms are NUL-separated; the first form serves.
        if (auto z = k.find('\0'); z != std::string::npos) k.resize(z);
        if (auto z = v.find('\0'); z != std::string::npos) v.resize(z);
        // Filling a translation that reads other arguments than its source would be undefined
        // behaviour; the source text serves instead.
        if (!formats_agree(k, v)) {
            c.mismatched.push_back(std::move(k));
            continue;
        }
        c.entries.emplace(std::move(k), std::move(v));
    }
    return true;
}

const std::string& tr(const std::string& source) {
    const auto& e = cat().entries;
    const auto it = e.find(source);
    return it == e.end() ? source : it->second;
}

const char* tr(const char* source) {
    if (!source) return "";
    const auto& e = cat().entries;
    const auto it = e.find(source);
    return it == e.end() ? source : it->second.c_str();
}

const std::vector<std::string>& available_locales() {
    static const std::vector<std::string> codes = {"es", "en", "ca"};
    return codes;
}

std::string set_locale(const std::string& code) {
    auto& c = cat();
    std::string want = normalise(code.empty() ? c.system : code);
    bool offered = false;
    for (const auto& a : available_locales()) offered = offered || a == want;
    if (!offered) want = "es";
    c.entries.clear();
    c.mismatched.clear();
    c.locale = want;
    if (want != "es") {
        const auto bytes = read_file(asset_path("locale/" + want + ".mo"));
        if (!bytes || !load_catalogue_image(*bytes)) c.entries.clear();
    }
    return c.locale;
}

const std::string& current_locale() {
    return cat().locale;
}

const std::vector<std::string>& mismatched_translations() {
    return cat().mismatched;
}

void set_system_locale(const std::string& code) {
    cat().system = normalise(code);
}

}  // namespace tevra
