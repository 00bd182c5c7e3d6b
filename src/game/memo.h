#pragma once
// The one rule of Game's derived state: a memo keeps the key it was worked out under and is
// worked out again when asked under another key. Nothing is ever emptied by hand.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace tevra {

// What a sum over the city depends on: the layout count (raised when footprints, sources or
// the records the neighbourhood reads change), the version (raised by those and by every
// announced change), and the sizes of the sets the rules read, so roads or rivers laid without
// an announcement still count.
struct Stamp {
    std::uint64_t layout = 0;
    std::uint64_t version = 0;
    std::size_t buildings = 0, roads = 0, water = 0;
    bool operator==(const Stamp&) const = default;
};

template <class T, class Key = Stamp>
class Memo {
  public:
    // True when the value was worked out under `key`.
    bool fresh(const Key& key) const { return key_ && *key_ == key; }
    // The value for `key`: as kept when fresh, else emptied first. Containers are cleared in
    // place so a rebuild reuses their memory instead of allocating it again.
    T& under(const Key& key) {
        if (!fresh(key)) {
            key_ = key;
            if constexpr (requires { value_.clear(); })
                value_.clear();
            else
                value_ = T{};
        }
        return value_;
    }
    // Stores a value worked out under `key`.
    const T& keep(const Key& key, T value) {
        key_ = key;
        value_ = std::move(value);
        return value_;
    }
    const T& value() const { return value_; }
    T& value() { return value_; }

  private:
    std::optional<Key> key_;
    T value_{};
};

}  // namespace tevra
