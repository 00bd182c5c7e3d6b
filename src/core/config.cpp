/*
 * Holds a configuration as an ordered list of sections, each an ordered list of key and value
 * strings, and turns it into text and back. Parsing hands the entries to set(), so a repeated key
 * keeps its first place and takes its last value. The typed getters go through get() and return
 * the caller's default when the value is absent or unusable. Comments in a file never reach the
 * list, so loading and then saving drops them.
 */
#include "core/config.h"

#include <ini.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/fs.h"

namespace tevra {

namespace {

int on_entry(void* user, const char* section, const char* key, const char* value) {
    auto* cfg = static_cast<ConfigFile*>(user);
    // inih takes a nonzero return as success, so neither path here counts as an error.
    if (key == nullptr) return 1;  // section start
    cfg->set(section ? section : "", key, value ? value : "");
    return 1;
}

}  // namespace

bool ConfigFile::parse(const std::string& text) {
    sections_.clear();
    // inih returns 0 on success and otherwise the line of the first error; entries it already
    // handed over stay in place.
    return ini_parse_string(text.c_str(), on_entry, this) == 0;
}

bool ConfigFile::load(const std::string& path) {
    const auto text = read_file(path);
    if (!text) {
        sections_.clear();
        return false;
    }
    return parse(*text);
}

std::string ConfigFile::to_string() const {
    std::string out;
    for (const auto& s : sections_) {
        // erase() can leave a section with no entries; it is left out rather than written as a
        // bare header.
        if (s.entries.empty()) continue;
        if (!out.empty()) out += '\n';
        if (!s.name.empty()) out += "[" + s.name + "]\n";
        for (const auto& [k, v] : s.entries) out += k + "=" + v + "\n";
    }
    return out;
}

bool ConfigFile::save(const std::string& path) const {
    return write_file_atomic(path, to_string());
}

ConfigFile::Section* ConfigFile::find(const std::string& name) {
    for (auto& s : sections_)
        if (s.name == name) return &s;
    return nullptr;
}
const ConfigFile::Section* ConfigFile::find(const std::string& name) const {
    for (const auto& s : sections_)
        if (s.name == name) return &s;
    return nullptr;
}

bool ConfigFile::has(const std::string& section, const std::string& key) const {
    return get(section, key).has_value();
}

std::optional<std::string> ConfigFile::get(const std::string& section,
                                           const std::string& key) const {
    if (const auto* s = find(section))
        for (const auto& [k, v] : s->entries)
            if (k == key) return v;
    return std::nullopt;
}

std::string ConfigFile::get_string(const std::string& section, const std::string& key,
                                   const std::string& def) const {
    return get(section, key).value_or(def);
}

double ConfigFile::get_real(const std::string& section, const std::string& key, double def) const {
    const auto v = get(section, key);
    if (!v || v->empty()) return def;
    char* end = nullptr;
    // strtod sets errno only on failure, so an old error must be cleared first for the range check
    // to mean anything.
    errno = 0;
    const double d = std::strtod(v->c_str(), &end);
    // Only a leading number is needed: "12abc" gives 12, while "abc" and "1e999" give the default.
    if (end == v->c_str() || errno != 0 || !std::isfinite(d)) return def;
    return d;
}

long long ConfigFile::get_int(const std::string& section, const std::string& key,
                              long long def) const {
    // Read as a real and then cut toward zero, so "3.9" gives 3 and "1e3" gives 1000.
    const double d = get_real(section, key, static_cast<double>(def));
    // Casting a real outside the range of long long is undefined, so values near its limit of
    // about 9.22e18 are refused.
    if (d > 9e18 || d < -9e18) return def;
    return static_cast<long long>(d);
}

bool ConfigFile::get_bool(const std::string& section, const std::string& key, bool def) const {
    const auto v = get(section, key);
    if (!v) return def;
    if (*v == "true" || *v == "1" || *v == "yes" || *v == "on") return true;
    if (*v == "false" || *v == "0" || *v == "no" || *v == "off") return false;
    return def;
}

void ConfigFile::set(const std::string& section, const std::string& key, const std::string& value) {
    Section* s = find(section);
    if (!s) {
        sections_.push_back({section, {}});
        // Taken after the push, which may move the sections and leave older pointers dangling.
        s = &sections_.back();
    }
    for (auto& [k, v] : s->entries) {
        if (k == key) {
            v = value;
            return;
        }
    }
    s->entries.emplace_back(key, value);
}

void ConfigFile::set_real(const std::string& section, const std::string& key, double value) {
    char buf[64];
    // Seventeen significant digits are enough for a double to read back as the same value.
    std::snprintf(buf, sizeof buf, "%.17g", value);
    set(section, key, buf);
}

void ConfigFile::set_int(const std::string& section, const std::string& key, long long value) {
    set(section, key, std::to_string(value));
}

void ConfigFile::set_bool(const std::string& section, const std::string& key, bool value) {
    set(section, key, value ? "true" : "false");
}

void ConfigFile::erase(const std::string& section, const std::string& key) {
    if (Section* s = find(section))
        std::erase_if(s->entries, [&](const auto& e) { return e.first == key; });
}

}  // namespace tevra
