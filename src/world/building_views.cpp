#include "world/building_views.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

#include "data/catalog.h"

namespace tevra::world {

BuildingViews::BuildingViews(const Game& game, models::ModelLibrary& models, render::Node& parent)
    : game_(game), models_(models), root_(*parent.add_new("Buildings")) {}

bool BuildingViews::add(int uid) {
    const Building* b = game_.get(uid);
    if (!b) return false;
    const auto& it = catalog::item(b->id);
    if (it.cat == "road" || it.cat == "water") return false;
    remove(uid);
    views_[uid] = root_.add(make(*b));
    return true;
}

void BuildingViews::remove(int uid) {
    auto it = views_.find(uid);
    if (it == views_.end()) return;
    root_.remove(it->second);
    views_.erase(it);
    built_.erase(uid);
}

void BuildingViews::place(int uid) {
    if (views_.count(uid)) add(uid);
}

void BuildingViews::refresh() {
    std::vector<int> done;
    for (const auto& [uid, built] : built_) {
        const Building* b = game_.get(uid);
        if (b && !built && b->ready_at <= game_.now()) done.push_back(uid);
    }
    for (int uid : done) add(uid);
}

const render::Node* BuildingViews::view(int uid) const {
    auto it = views_.find(uid);
    return it == views_.end() ? nullptr : it->second;
}

render::NodePtr BuildingViews::make(const Building& b) {
    const auto& it = catalog::item(b.id);
    const float T = static_cast<float>(TILE);
    const std::vector<Tile> tiles = game_.tiles_of(b);
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const Tile t : tiles) {
        lo = glm::min(lo, glm::vec2(t.x, t.z));
        hi = glm::max(hi, glm::vec2(t.x + 1, t.z + 1));
    }
    if (tiles.empty()) lo = hi = {b.x, b.z};
    const float w = std::max(1, it.sx) * T, d = std::max(1, it.sz) * T;
    render::NodePtr model;
    const bool built = b.ready_at <= game_.now();
    built_[b.uid] = built;
    if (!built) {
        model = models_.kit().construction(w, d, 2.5f);
    } else {
        model = models_.build(b.id, b.up);
    }
    if (!model) model = std::make_unique<render::Node>();
    auto view = std::make_unique<render::Node>("View");
    view->position = {(lo.x + hi.x) * 0.5f * T, 0.0f, (lo.y + hi.y) * 0.5f * T};
    view->set_yaw(-glm::half_pi<float>() * static_cast<float>(b.rot));
    view->pick = render::PickBox{{0, 1.0f, 0}, {w * 0.5f, 1.0f, d * 0.5f}, b.uid};
    view->add(std::move(model));
    return view;
}

}  // namespace tevra::world
