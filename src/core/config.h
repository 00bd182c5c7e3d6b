#pragma once
// Key/value configuration files with [sections] (device.cfg, cloud.cfg). Read with inih; we
// write them ourselves, atomically, keeping sections and keys we do not own.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tevra {

class ConfigFile {
  public:
    // Replaces the contents with the file's. False when it is missing or does not parse.
    bool load(const std::string& path);
    // Parses text directly (for tests and in-memory use).
    bool parse(const std::string& text);
    bool save(const std::string& path) const;
    std::string to_string() const;

    bool has(const std::string& section, const std::string& key) const;
    std::optional<std::string> get(const std::string& section, const std::string& key) const;
    std::string get_string(const std::string& section, const std::string& key,
                           const std::string& def = "") const;
    double get_real(const std::string& section, const std::string& key, double def) const;
    long long get_int(const std::string& section, const std::string& key, long long def) const;
    bool get_bool(const std::string& section, const std::string& key, bool def) const;

    void set(const std::string& section, const std::string& key, const std::string& value);
    void set_real(const std::string& section, const std::string& key, double value);
    void set_int(const std::string& section, const std::string& key, long long value);
    void set_bool(const std::string& section, const std::string& key, bool value);
    void erase(const std::string& section, const std::string& key);

  private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;  // file order
    };
    Section* find(const std::string& name);
    const Section* find(const std::string& name) const;
    std::vector<Section> sections_;
};

}  // namespace tevra
