#pragma once
// The model library: recipes by item id in three groups, the model cache that makes each
// model once (per id and upgrade level, walls per neighbour mask) and hands out copies that
// share meshes and materials, and the toolkit they are built with. The city scene owns one
// and lends it to views, traffic, thumbnails and the model viewer.
#include <string>
#include <string_view>
#include <unordered_map>

#include "models/models.h"

namespace tevra::models {

// A building recipe: adds the model of a w x d footprint (world units) under root.
using Recipe = void (*)(ModelKit& k, Node& root, float w, float d);
// The wall piece for a neighbour mask (1 = +x, 2 = -x, 4 = +z, 8 = -z).
using WallRecipe = void (*)(ModelKit& k, Node& root, int mask);

// One group of recipes keyed by item id.
class RecipeBook {
  public:
    void add(std::string id, Recipe r) { recipes_[std::move(id)] = r; }
    Recipe find(std::string_view id) const {
        auto it = recipes_.find(std::string(id));
        return it == recipes_.end() ? nullptr : it->second;
    }
    bool knows(std::string_view id) const { return find(id) != nullptr; }
    size_t size() const { return recipes_.size(); }

    WallRecipe wall = nullptr;  // set by the group that draws the wall

  private:
    std::unordered_map<std::string, Recipe> recipes_;
};

// Each group fills its book in its own files:
// the first town (houses, shops, services, decorations, studios, big venues): models_first*.cpp
void add_models_recipes(RecipeBook& book);
// the modernist landmarks (the Sagrada Família is drawn by phase, outside the book):
// models_tevra*.cpp
void add_tevra_recipes(RecipeBook& book);
// the city expansion (shops, leisure, transport, industry, statues, water, camp, wall):
// models_city*.cpp
void add_city_recipes(RecipeBook& book);

// Roads and rivers are drawn by the road and water layers: they have no model of their own.
inline bool layer_drawn(std::string_view id) {
    return id == "carretera" || id == "rio";
}

// The Sagrada Família at construction phase 0-5.
void sagrada_familia(ModelKit& k, Node& root, float w, float d, int phase);

class ModelLibrary {
  public:
    ModelLibrary();
    ModelKit& kit() { return kit_; }

    // A new copy of the cached model of item id at upgrade level up.
    NodePtr build(const std::string& id, int up = 0);
    // A new copy of the cached wall piece for a neighbour mask 0-15.
    NodePtr wall(int mask);
    bool is_built(const std::string& id, int up = 0) const;
    // How many models were made (not copied) so far.
    int made_count() const { return made_; }

    const RecipeBook& models_group() const { return models_; }
    const RecipeBook& tevra_group() const { return tevra_; }
    const RecipeBook& city_group() const { return city_; }

  private:
    ModelKit kit_;
    RecipeBook models_, tevra_, city_;
    std::unordered_map<std::string, NodePtr> built_;
    int made_ = 0;

    NodePtr _make(const std::string& id, int up);
    // True when some group drew the id.
    bool _recipe(const std::string& id, int up, Node& root, float w, float d);
};

}  // namespace tevra::models
