// The model cache and the making of a model: recipe groups in order, the fallback box for an
// id nobody draws, upgrade plaques, then one bake.
#include "models/library.h"

#include "data/catalog.h"

namespace tevra::models {

namespace {

// Turns item ids into models, making one per key and handing out clones. On a miss, build calls
// _make, which sizes the footprint, lets _recipe choose the drawing code, adds plaques and bakes.
// Wall pieces share the same map under keys with "@" instead of "#".
std::string key_of(const std::string& id, int up) {
    return id + "#" + std::to_string(up);
}

}  // namespace

ModelLibrary::ModelLibrary() {
    add_models_recipes(models_);
    add_tevra_recipes(tevra_);
    add_city_recipes(city_);
}

NodePtr ModelLibrary::build(const std::string& id, int up) {
    // Indexing creates an empty pointer for a new key, and the reference lets the result be stored
    // without a second lookup.
    NodePtr& cached = built_[key_of(id, up)];
    if (!cached) cached = _make(id, up);
    return cached->clone();
}

bool ModelLibrary::is_built(const std::string& id, int up) const {
    return built_.count(key_of(id, up)) > 0;
}

NodePtr ModelLibrary::wall(int mask) {
    // Keeps the four neighbour bits, so 16 is treated as 0.
    mask &= 15;
    NodePtr& cached = built_["muro@" + std::to_string(mask)];
    if (!cached) {
        ++made_;
        cached = std::make_unique<Node>("muro");
        // A lone wall piece is drawn as a straight wall along x.
        int drawn = mask == 0 ? 3 : mask;
        // The first group with a wall recipe wins. Mask 0 is drawn as 3 (+x and -x) but stays
        // cached under its own key.
        WallRecipe r = models_.wall ? models_.wall : tevra_.wall ? tevra_.wall : city_.wall;
        if (r)
            r(kit_, *cached, drawn);
        else
            kit_.box(*cached, {1.6f, 1.5f, 1.6f}, {}, rgb(0xff00ff));
        kit_.bake(*cached);
    }
    return cached->clone();
}

bool ModelLibrary::_recipe(const std::string& id, int up, Node& root, float w, float d) {
    // Order matters: an id present in several books is drawn by the first one that has it.
    if (Recipe r = models_.find(id)) {
        r(kit_, root, w, d);
        return true;
    }
    if (id == "sagrada_familia") {
        sagrada_familia(kit_, root, w, d, up);
        return true;
    }
    if (Recipe r = tevra_.find(id)) {
        r(kit_, root, w, d);
        return true;
    }
    if (Recipe r = city_.find(id)) {
        r(kit_, root, w, d);
        return true;
    }
    return false;
}

NodePtr ModelLibrary::_make(const std::string& id, int up) {
    ++made_;
    auto root = std::make_unique<Node>(id);
    const catalog::Item& item = catalog::item(id);
    // A tile is 2 units, and a size of zero or less counts as one tile: sx = 3 gives 6, sx = 0
    // gives 2.
    float w = static_cast<float>(item.sx > 0 ? item.sx : 1) * 2.0f;
    float d = static_cast<float>(item.sz > 0 ? item.sz : 1) * 2.0f;
    if (!_recipe(id, up, *root, w, d))
        kit_.box(*root, {0.8f * w, 1.5f, 0.8f * d}, {}, rgb(0xff00ff));
    // For this id the level selects the construction phase, so it gets no plaques. Elsewhere, with
    // w = 4, they sit at x = -1.7, -1.4, -1.1 and so on.
    if (id != "sagrada_familia") {
        for (int i = 0; i < up; ++i)
            kit_.box(*root, {0.22f, 0.22f, 0.06f},
                     {-w / 2 + 0.3f + 0.3f * static_cast<float>(i), 0.1f, d / 2 - 0.1f}, GOLD, 0.3f,
                     0.8f, 0.3f);
    }
    kit_.bake(*root);
    return root;
}

}  // namespace tevra::models
