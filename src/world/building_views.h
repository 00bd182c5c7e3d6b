#pragma once
// One model per building, placed on its footprint and turned to its rotation, with a picking
// box tagged with its uid. Roads and rivers are drawn by their layers instead.
#include <map>

#include "game/game.h"
#include "models/library.h"

namespace tevra::world {

class BuildingViews {
  public:
    BuildingViews(const Game& game, models::ModelLibrary& models, render::Node& parent);
    // A view for this building (none for roads and rivers); true when one was made.
    bool add(int uid);
    void remove(int uid);
    // Rebuilds the view from the record (moved, upgraded, finished, damaged).
    void place(int uid);
    // Swaps construction sites whose building has finished for the finished model.
    void refresh();
    // Whether the view shows the finished model rather than the construction site.
    bool finished(int uid) const {
        auto it = built_.find(uid);
        return it != built_.end() && it->second;
    }
    bool has(int uid) const { return views_.count(uid) > 0; }
    const render::Node* view(int uid) const;
    size_t size() const { return views_.size(); }

  private:
    const Game& game_;
    models::ModelLibrary& models_;
    render::Node& root_;
    std::map<int, render::Node*> views_;
    std::map<int, bool> built_;  // whether the finished model (not the site) is shown

    render::NodePtr make(const Building& b);
};

}  // namespace tevra::world
