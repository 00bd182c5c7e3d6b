/*
 * Keeps two views of the same buildings in step: items_ owns the records and their order, while
 * index_ points at them by uid, so adding, erasing and clearing have to touch both.
 */
#include "game/records.h"

#include <algorithm>

namespace tevra {

BuildingMap& BuildingMap::operator=(const BuildingMap& o) {
    if (this == &o) return *this;
    clear();
    // Each record is cloned through put(), so index_ points at this map's own copies and not at
    // those of o.
    for (const auto& b : o) put(b);
    return *this;
}

Building* BuildingMap::find(int uid) {
    const auto it = index_.find(uid);
    return it == index_.end() ? nullptr : it->second;
}

const Building* BuildingMap::find(int uid) const {
    const auto it = index_.find(uid);
    return it == index_.end() ? nullptr : it->second;
}

Building& BuildingMap::put(Building b) {
    if (Building* old = find(b.uid)) {
        *old = std::move(b);
        // The assignment emptied the cached entry but kept the record's address, so index_ needs
        // no change.
        old->item();
        return *old;
    }
    items_.push_back(std::make_unique<Building>(std::move(b)));
    Building* p = items_.back().get();
    p->item();  // resolved as the record is stored, not on the first rule that walks the map
    index_.emplace(p->uid, p);
    return *p;
}

bool BuildingMap::erase(int uid) {
    const auto it = index_.find(uid);
    if (it == index_.end()) return false;
    // Read first, because erasing from index_ invalidates `it`.
    const Building* p = it->second;
    index_.erase(it);
    items_.erase(std::find_if(items_.begin(), items_.end(),
                              [p](const std::unique_ptr<Building>& e) { return e.get() == p; }));
    return true;
}

void BuildingMap::clear() {
    index_.clear();
    items_.clear();
}

std::vector<int> BuildingMap::uids() const {
    std::vector<int> out;
    out.reserve(items_.size());
    for (const auto& b : items_) out.push_back(b->uid);
    return out;
}

}  // namespace tevra
