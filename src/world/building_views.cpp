/*
 * Keeps one view for each building that needs one and spreads their refreshing over the frames.
 * The root node owns the views, views_ finds them by uid and order_ fixes the visiting order, so
 * add() and remove() must change the three together. refresh_in_rotation() walks through order_ a
 * share at a time, while the other methods act at once.
 */
#include "world/building_views.h"

#include <algorithm>
#include <cmath>

#include "data/catalog.h"

namespace tevra::world {

BuildingViews::BuildingViews(const Game& game, models::ModelLibrary& models, render::Node& parent,
                             std::function<void(const std::string&)> log)
    : ctx_(game, models), root_(*parent.add_new("Buildings")) {
    ctx_.log = std::move(log);
}

BuildingView* BuildingViews::add(int uid) {
    const Building* b = ctx_.game.get(uid);
    if (!b) return nullptr;
    const auto& it = b->item();
    if (it.cat == Category::Road || it.cat == Category::Water) return nullptr;
    // Adding a uid again replaces its view; otherwise the old node would stay in the scene and
    // order_ would list the uid twice.
    remove(uid);
    auto v = std::make_unique<BuildingView>(ctx_);
    BuildingView* view = v.get();
    root_.add(std::move(v));
    view->setup(*b);
    views_[uid] = view;
    order_.push_back(uid);
    return view;
}

void BuildingViews::remove(int uid) {
    auto it = views_.find(uid);
    if (it == views_.end()) return;
    root_.remove(it->second);
    views_.erase(it);
    order_.erase(std::find(order_.begin(), order_.end(), uid));
}

void BuildingViews::place(int uid) {
    BuildingView* v = get(uid);
    const Building* b = ctx_.game.get(uid);
    if (!v || !b) return;
    v->place(*b);
    v->refresh(true);
}

void BuildingViews::refresh(int uid, bool force) {
    if (BuildingView* v = get(uid)) v->refresh(force);
}

void BuildingViews::refresh_all(bool force) {
    for (int uid : order_) views_.at(uid)->refresh(force);
}

void BuildingViews::refresh_in_rotation(float dt) {
    const size_t n = order_.size();
    if (n == 0) {
        _refresh_t = 0.0f;
        return;
    }
    _refresh_t += dt;
    // Rounded up, with the excess paid back as negative time. With 100 views and 0.016 s, 6.4
    // becomes 7 refreshes worth 0.0175 s, so -0.0015 s is carried over and the next such frame
    // owes 6.
    const auto owed = static_cast<long long>(
        std::ceil(static_cast<double>(n) * static_cast<double>(_refresh_t) / REFRESH_SECS));
    const size_t due =
        static_cast<size_t>(std::clamp<long long>(owed, 0, static_cast<long long>(n)));
    if (due == 0) return;
    _refresh_t -= REFRESH_SECS * static_cast<float>(due) / static_cast<float>(n);
    // A frame never owes more than a full round: a long hitch is not paid back later.
    if (due == n) _refresh_t = std::min(_refresh_t, 0.0f);
    for (size_t k = 0; k < due; ++k) {
        // The modulo also brings the index back into range after removals have shortened order_.
        _refresh_i = (_refresh_i + 1) % n;
        views_.at(order_[_refresh_i])->refresh();
    }
}

BuildingView* BuildingViews::get(int uid) {
    auto it = views_.find(uid);
    return it == views_.end() ? nullptr : it->second;
}

const BuildingView* BuildingViews::view(int uid) const {
    auto it = views_.find(uid);
    return it == views_.end() ? nullptr : it->second;
}

bool BuildingViews::finished(int uid) const {
    const BuildingView* v = view(uid);
    return v && !v->site;
}

}  // namespace tevra::world
