#pragma once
// The saved records of a city: one building on the map, one bill, and the uid-keyed building
// map that keeps insertion order (saves, the town-hall lookup and the rules walk it in order).
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/catalog.h"

namespace tevra {

// One placed building. The first ten fields are always present; the rest apply only in some
// states, and their default values stand for "absent" (not written to the save).
struct Building {
    int uid = 0;
    std::string id;
    int x = 0, z = 0;
    int rot = 0;
    double built_at = 0.0;
    double ready_at = 0.0;
    int contract = -1;
    int up = 0;
    bool damaged = false;

    std::string damage_kind;  // "cobre" or "placas" after a theft
    bool squat = false;
    double evict_at = 0.0;
    std::string evict_how;  // "juicio" or "desokupa"
    double squat_at = 0.0;
    double boom_at = 0.0;
    bool fund = false;
    double fund_until = 0.0;
    double fund_price = 0.0;
    double bribe = 0.0;
    double caught_at = 0.0;
    bool skipped = false;
    bool had_road = false;  // security booth: its road tile was a road before it came
    bool v2 = false;        // security booth: two-tile layout

    // The catalogue entry of `id` (the empty entry for an id the catalogue lacks). The rules
    // ask for it many times per building and frame, so it is looked up once and kept: when
    // the record is stored, when set_id names a new item, or on the first read.
    const catalog::Item& item() const {
        if (!_item.entry) _item.entry = &catalog::item(id);
        return *_item.entry;
    }
    // The one way to give a record its item once it may have been read.
    void set_id(std::string v) {
        id = std::move(v);
        _item.entry = &catalog::item(id);
    }

    // Squatters gone: every squat field back to absent.
    void clear_squat() {
        squat = false;
        evict_at = 0.0;
        evict_how.clear();
        squat_at = 0.0;
        boom_at = 0.0;
    }

    bool operator==(const Building&) const = default;

    // The entry resolved for `id`; not part of the record (never compared or saved). A copy
    // looks its entry up again, so a copy given another id never reads the original's.
    struct ItemSlot {
        const catalog::Item* entry = nullptr;
        ItemSlot() = default;
        ItemSlot(const ItemSlot&) {}
        ItemSlot& operator=(const ItemSlot&) {
            entry = nullptr;
            return *this;
        }
        bool operator==(const ItemSlot&) const { return true; }
    };
    mutable ItemSlot _item;
};

// One issued bill; "paid" is 0 while pending.
struct Bill {
    long long id = 0;
    std::string kind;
    long long amount = 0;
    double at = 0.0;
    double due = 0.0;
    double paid = 0.0;
    bool late = false;

    bool operator==(const Bill&) const = default;
};

// Buildings keyed by uid, iterated in insertion order. References stay valid until that
// building is erased (other inserts and erases do not move it).
class BuildingMap {
    using Store = std::vector<std::unique_ptr<Building>>;

  public:
    template <typename It, typename Ref>
    class Iter {
      public:
        using value_type = Building;
        using reference = Ref;
        using difference_type = std::ptrdiff_t;
        Iter() = default;
        explicit Iter(It it) : it_(it) {}
        Ref operator*() const { return **it_; }
        auto* operator->() const { return &**it_; }
        Iter& operator++() {
            ++it_;
            return *this;
        }
        Iter operator++(int) {
            Iter o = *this;
            ++it_;
            return o;
        }
        bool operator==(const Iter& o) const { return it_ == o.it_; }

      private:
        It it_{};
    };
    using iterator = Iter<Store::const_iterator, Building&>;
    using const_iterator = Iter<Store::const_iterator, const Building&>;

    BuildingMap() = default;
    BuildingMap(const BuildingMap& o) { *this = o; }
    BuildingMap& operator=(const BuildingMap& o);
    BuildingMap(BuildingMap&&) noexcept = default;
    BuildingMap& operator=(BuildingMap&&) noexcept = default;

    Building* find(int uid);
    const Building* find(int uid) const;
    bool contains(int uid) const { return index_.count(uid) != 0; }
    // Stores b under b.uid: appended when new, replaced in place when the uid exists.
    Building& put(Building b);
    bool erase(int uid);
    void clear();
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // The uids in order (a copy, safe to walk while buildings come and go).
    std::vector<int> uids() const;

    iterator begin() { return iterator(items_.cbegin()); }
    iterator end() { return iterator(items_.cend()); }
    const_iterator begin() const { return const_iterator(items_.cbegin()); }
    const_iterator end() const { return const_iterator(items_.cend()); }

  private:
    Store items_;
    std::unordered_map<int, Building*> index_;
};

}  // namespace tevra
