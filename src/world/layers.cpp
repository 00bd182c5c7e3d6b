/*
 * Draws roads and rivers as one baked node per chunk, so an edit redraws a few chunks instead of
 * the map. The shared base gathers the affected chunks, calls prepare once, then drops each
 * chunk's old node and calls piece for each of its tiles. The two layers supply the tile set and
 * the pieces, and decide which chunks a change touches. Roads also remember the link state each
 * tile was drawn with, because one edit can connect or cut off roads far away.
 */
#include "world/layers.h"

#include "world/river_flow.h"

namespace tevra::world {

namespace {

constexpr float T = static_cast<float>(TILE);

glm::vec3 centre(Tile t) {
    return {(t.x + 0.5f) * T, 0.0f, (t.z + 0.5f) * T};
}

std::pair<int, int> chunk_key(Tile t) {
    const Tile c = chunk_of(t);
    return {c.x, c.z};
}

}  // namespace

ChunkLayer::ChunkLayer(const Game& game, models::ModelKit& kit, render::Node& parent,
                       const char* name)
    : game_(game), kit_(kit), root_(parent.add_new(name)) {}

ChunkLayer::~ChunkLayer() = default;

// prepare runs once ahead of the chunks, as the pieces may draw on what it sets up.
void ChunkLayer::rebuild_all() {
    prepare();
    for (int cx = 0; cx < CHUNKS; ++cx)
        for (int cz = 0; cz < CHUNKS; ++cz) rebuild_chunk(cx, cz);
}

int ChunkLayer::rebuilds(int cx, int cz) const {
    auto it = rebuilds_.find({cx, cz});
    return it == rebuilds_.end() ? 0 : it->second;
}

// Null for a chunk with no tiles of this layer, as well as for one not built yet.
const render::Node* ChunkLayer::part(int cx, int cz) const {
    auto it = parts_.find({cx, cz});
    return it == parts_.end() ? nullptr : it->second;
}

// A tile's edge pieces depend on its side neighbours, so a change at a chunk's border redraws the
// next chunk too: with 12 tiles a chunk, a change at x = 11 also takes in the chunk of x = 12. The
// set keeps each chunk once.
ChunkSet ChunkLayer::around(const std::vector<Tile>& tiles) {
    ChunkSet out;
    for (const Tile t : tiles)
        for (const Tile d : {Tile{0, 0}, Tile{1, 0}, Tile{-1, 0}, Tile{0, 1}, Tile{0, -1}})
            out.insert(chunk_key({t.x + d.x, t.z + d.z}));
    return out;
}

void ChunkLayer::rebuild(const ChunkSet& chunks) {
    prepare();
    for (const auto& [cx, cz] : chunks) rebuild_chunk(cx, cz);
}

// Removes the old node before anything else, so a chunk that lost its last tile ends up with no
// node at all.
void ChunkLayer::rebuild_chunk(int cx, int cz) {
    if (auto it = parts_.find({cx, cz}); it != parts_.end()) {
        root_->remove(it->second);
        parts_.erase(it);
    }
    // Neighbours of tiles at the map's edge can yield chunks outside it; they end here, uncounted.
    if (cx < 0 || cz < 0 || cx >= CHUNKS || cz >= CHUNKS) return;
    // Counts empty chunks too.
    ++rebuilds_[{cx, cz}];
    auto node = std::make_unique<render::Node>("Chunk");
    const TileSet& set = tiles();
    bool any = false;
    for (int x = cx * CHUNK; x < (cx + 1) * CHUNK; ++x)
        for (int z = cz * CHUNK; z < (cz + 1) * CHUNK; ++z)
            if (set.count({x, z})) {
                piece(*node, {x, z});
                any = true;
            }
    if (!any) return;
    kit_.bake(*node);
    parts_[{cx, cz}] = root_->add(std::move(node));
}

// ---- Roads ---------------------------------------------------------------------------------

RoadLayer::RoadLayer(const Game& game, models::ModelKit& kit, render::Node& parent)
    : ChunkLayer(game, kit, parent, "Roads") {
    const glm::vec4 asphalt = render::hex("#4a4d55"), loose = render::hex("#7a4b4b");
    const glm::vec4 rail = render::hex("#e8e4da");
    mats_.asphalt = kit.mat(asphalt, 0.9f);
    mats_.loose = kit.mat(loose, 0.9f);
    mats_.asphalt_patch = kit.mat(models::lighten(asphalt, 0.1f), 0.9f);
    mats_.loose_patch = kit.mat(models::lighten(loose, 0.1f), 0.9f);
    mats_.curb = kit.mat(render::hex("#d7d3cb"));
    mats_.line = kit.mat(render::hex("#f5f1e6"), 0.6f);
    mats_.rail = kit.mat(rail);
    mats_.post = kit.mat(models::darken(rail, 0.1f));
}

// Compares each road's present link state with the one it was last drawn in. A road not drawn yet
// passes as linked, so it is reported here only when it isn't; the changed tiles themselves come
// in through around.
ChunkSet RoadLayer::link_changes() const {
    ChunkSet out;
    const TileSet& linked = game_.linked_roads();
    for (const Tile t : game_.roads) {
        auto it = drawn_links_.find(t);
        const bool drawn = it == drawn_links_.end() || it->second;
        if (drawn != (linked.count(t) > 0)) out.insert(chunk_key(t));
    }
    return out;
}

// Link changes are gathered over all roads, then merged with the chunks around the edit, so a
// chunk in both is rebuilt once.
void RoadLayer::rebuild_tiles(const std::vector<Tile>& tiles) {
    ChunkSet chunks = link_changes();
    chunks.merge(around(tiles));
    rebuild(chunks);
}

void RoadLayer::refresh_links() {
    rebuild(link_changes());
}

// Lays the slab, a curb on each side without a road, the corners and the marking.
void RoadLayer::piece(render::Node& p, Tile t) {
    const auto road = [&](int dx, int dz) { return game_.roads.count({t.x + dx, t.z + dz}) > 0; };
    const bool e = road(1, 0), w = road(-1, 0), s = road(0, 1), n = road(0, -1);
    const bool linked = linked_->count(t) > 0;
    // What link_changes compares against; without it a tile would keep its old colour when its
    // link state changes.
    drawn_links_[t] = linked;
    const glm::vec3 c = centre(t);
    // h puts a curb's middle 0.86 from the centre, so its outer face lies flush with the tile's
    // edge at 1.
    constexpr float k = 0.28f, h = T / 2 - k / 2;
    kit_.wbox(p, {T, 0.05f, T}, c, linked ? mats_.asphalt : mats_.loose);
    if (!n) kit_.wbox(p, {T, 0.1f, k}, c + glm::vec3(0, 0, -h), mats_.curb);
    if (!s) kit_.wbox(p, {T, 0.1f, k}, c + glm::vec3(0, 0, h), mats_.curb);
    if (!w) kit_.wbox(p, {k, 0.1f, T}, c + glm::vec3(-h, 0, 0), mats_.curb);
    if (!e) kit_.wbox(p, {k, 0.1f, T}, c + glm::vec3(h, 0, 0), mats_.curb);
    if (game_.water.count(t)) rails(p, c, n, s, w, e);
    // All four corners, whatever the neighbours: where two roads meet at a junction no side curb
    // would fill them.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            kit_.wbox(p, {k, 0.1f, k}, c + glm::vec3(sx * h, 0, sz * h), mats_.curb);
    // A dash for straight pieces and dead ends, along their axis; corners and junctions get none,
    // and a lone tile gets a lighter patch. At 0.06 the marks stand just above the 0.05 slab.
    if ((e || w) && !n && !s)
        kit_.wbox(p, {0.7f, 0.06f, 0.08f}, c, mats_.line);
    else if ((n || s) && !e && !w)
        kit_.wbox(p, {0.08f, 0.06f, 0.7f}, c, mats_.line);
    else if (!n && !s && !e && !w)
        kit_.wbox(p, {0.5f, 0.06f, 0.5f}, c, linked ? mats_.asphalt_patch : mats_.loose_patch);
}

// Each flag says that the road goes on that way, so that side stays open for traffic.
void RoadLayer::rails(render::Node& p, const glm::vec3& c, bool n, bool s, bool w, bool e) {
    const std::pair<bool, glm::vec3> sides[] = {
        {n, {0, 0, -1}}, {s, {0, 0, 1}}, {w, {-1, 0, 0}}, {e, {1, 0, 0}}};
    for (const auto& [open, d] : sides) {
        if (open) continue;
        // 0.1 inside the tile's edge, which leaves the rail and its posts over the deck.
        const glm::vec3 a = c + d * (T / 2 - 0.1f);
        const bool along_x = d.z != 0.0f;  // north and south edges run along x
        const glm::vec3 along = along_x ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        const auto rail = [&](float thick) {
            return along_x ? glm::vec3(T, thick, thick) : glm::vec3(thick, thick, T);
        };
        kit_.wbox(p, rail(0.08f), a + glm::vec3(0, 0.52f, 0), mats_.rail);
        kit_.wbox(p, rail(0.05f), a + glm::vec3(0, 0.32f, 0), mats_.rail);
        // The outer posts at 0.85 stay within the tile's half width of 1, so the posts of
        // adjoining tiles don't overlap.
        for (float o : {-0.85f, 0.0f, 0.85f})
            kit_.wbox(p, {0.09f, 0.45f, 0.09f}, a + glm::vec3(0, 0.1f, 0) + along * o, mats_.post);
    }
}

// ---- Rivers --------------------------------------------------------------------------------

WaterLayer::WaterLayer(const Game& game, models::ModelKit& kit, render::Node& parent)
    : ChunkLayer(game, kit, parent, "Rivers"),
      bank_(kit.mat(render::hex("#b9ae96"))),
      sand_(kit.mat(render::hex("#e3d3a4"))) {}

void WaterLayer::rebuild_tiles(const std::vector<Tile>& tiles) {
    rebuild(around(tiles));
}

// No neighbours needed: a road over water changes whether that tile shows its banks, but the banks
// next door depend on water alone.
void WaterLayer::roads_changed(const std::vector<Tile>& tiles) {
    ChunkSet chunks;
    for (const Tile t : tiles)
        if (game_.water.count(t)) chunks.insert(chunk_key(t));
    rebuild(chunks);
}

// The flow map is taken from the whole river, so it must be set before the tiles are drawn with
// the water material.
void WaterLayer::prepare() {
    kit_.set_water_flow(river_flow_map(game_.water), T);
}

// With `alone` the tile ignores the map: all sides count as dry and a road on it is disregarded,
// which gives a full ring of banks.
void WaterLayer::tile(render::Node& p, Tile t, bool alone) {
    const auto wet = [&](int dx, int dz) {
        return !alone && game_.water.count({t.x + dx, t.z + dz}) > 0;
    };
    const glm::vec3 c = centre(t);
    constexpr float k = 0.22f;
    // Only the slab's top is drawn: the sides of neighbouring see-through slabs would show as
    // lines between the tiles, and banks or decks hide the outer ones.
    render::Node* water = p.add_new("Water");
    water->mesh = render::make_mesh(render::plane_data({T, T}), kit_.water_mat());
    water->position = c + glm::vec3(0, 0.04f, 0);
    // A bridge's deck spans the whole tile: banks and sand stay under it, not through it.
    if (!alone && game_.roads.count(t)) return;
    const std::pair<Tile, glm::vec3> sides[] = {
        {{0, -1}, {0, 0, -1}}, {{0, 1}, {0, 0, 1}}, {{-1, 0}, {-1, 0, 0}}, {{1, 0}, {1, 0, 0}}};
    for (const auto& [o, d] : sides) {
        if (wet(o.x, o.z)) continue;
        const bool along_x = d.z != 0.0f;
        const auto size = [&](float hgt, float thick) {
            return along_x ? glm::vec3(T, hgt, thick) : glm::vec3(thick, hgt, T);
        };
        // The bank fills the outer 0.22 of the tile, from 0.78 to 1, and the sand strip runs from
        // 0.60 to 0.78, meeting its inner face.
        kit_.wbox(p, size(0.14f, k), c + d * (T / 2 - k / 2), bank_);
        kit_.wbox(p, size(0.06f, 0.18f), c + d * (T / 2 - k - 0.09f), sand_);
    }
    // A corner stays open only if both sides and the diagonal are wet. Where a river bends, both
    // sides are wet and the diagonal is dry, so no side bank covers that corner and this block
    // closes the gap.
    for (int dx : {1, -1})
        for (int dz : {1, -1})
            if (!(wet(dx, 0) && wet(0, dz) && wet(dx, dz)))
                kit_.wbox(p, {k, 0.14f, k},
                          c + glm::vec3(dx * (T / 2 - k / 2), 0, dz * (T / 2 - k / 2)), bank_);
}

}  // namespace tevra::world
