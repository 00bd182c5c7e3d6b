#pragma once
// The scene's building views, one per building (none for roads and rivers), keyed by uid in
// the order they were added, and the label refresh in rotation that visits each about every
// quarter second however many there are.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/game.h"
#include "models/library.h"
#include "world/building_view.h"

namespace tevra::world {

class BuildingViews {
  public:
    static constexpr float REFRESH_SECS = 0.25f;

    // `log` receives the views' state-change lines.
    BuildingViews(const Game& game, models::ModelLibrary& models, render::Node& parent,
                  std::function<void(const std::string&)> log = {});
    BuildingViews(const BuildingViews&) = delete;
    BuildingViews& operator=(const BuildingViews&) = delete;

    // The director whose property crisis puts idle houses up for sale; may be null.
    void set_director(const Director* director) { ctx_.director = director; }
    // The camera's pitch in radians, which decides how far each building's signs stack apart.
    void set_camera_pitch(float pitch) { ctx_.pitch = pitch; }

    // A view for this building, set up from its record; null for roads, rivers and unknown uids.
    BuildingView* add(int uid);
    void remove(int uid);
    // After building_changed: placed again from the record, then refreshed with force.
    void place(int uid);
    void refresh(int uid, bool force = false);
    void refresh_all(bool force = false);
    // Frame step: refreshes (without force) the share of views the frame time is owed.
    void refresh_in_rotation(float dt);

    BuildingView* get(int uid);
    const BuildingView* view(int uid) const;
    bool has(int uid) const { return views_.count(uid) > 0; }
    size_t size() const { return order_.size(); }
    // Uids in the order their views were added.
    const std::vector<int>& uids() const { return order_; }
    // Whether the view shows its building rather than a construction site.
    bool finished(int uid) const;

  private:
    ViewContext ctx_;
    render::Node& root_;
    std::unordered_map<int, BuildingView*> views_;
    std::vector<int> order_;
    float _refresh_t = 0.0f;  // seconds owed
    size_t _refresh_i = 0;    // position of the last view refreshed
};

}  // namespace tevra::world
