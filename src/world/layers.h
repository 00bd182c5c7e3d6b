#pragma once
// Roads and rivers drawn in 6 x 6 chunks of 12 x 12 tiles, each chunk baked into one mesh, so
// a change rebuilds only the chunks it can affect.
#include <map>
#include <set>
#include <vector>

#include "game/game.h"
#include "models/models.h"

namespace tevra::world {

using ChunkSet = std::set<std::pair<int, int>>;

// Shared chunk bookkeeping: one child node per chunk that has pieces.
class ChunkLayer {
  public:
    ChunkLayer(const Game& game, models::ModelKit& kit, render::Node& parent, const char* name);
    virtual ~ChunkLayer();
    ChunkLayer(const ChunkLayer&) = delete;
    ChunkLayer& operator=(const ChunkLayer&) = delete;

    void rebuild_all();
    // How often each chunk was rebuilt (tests and diagnostics).
    int rebuilds(int cx, int cz) const;
    const render::Node* part(int cx, int cz) const;
    render::Node& root() { return *root_; }

  protected:
    const Game& game_;
    models::ModelKit& kit_;
    // Chunks of each tile and of its four neighbours.
    static ChunkSet around(const std::vector<Tile>& tiles);
    void rebuild(const ChunkSet& chunks);
    void rebuild_chunk(int cx, int cz);
    virtual const TileSet& tiles() const = 0;
    virtual void piece(render::Node& parent, Tile t) = 0;
    // Called before each batch of chunk rebuilds.
    virtual void prepare() {}

  private:
    render::Node* root_;
    std::map<std::pair<int, int>, render::Node*> parts_;
    std::map<std::pair<int, int>, int> rebuilds_;
};

// Asphalt with curbs, centre marks and bridge rails; reddish where not linked to the town hall.
class RoadLayer : public ChunkLayer {
  public:
    RoadLayer(const Game& game, models::ModelKit& kit, render::Node& parent);
    void rebuild_tiles(const std::vector<Tile>& tiles);
    void refresh_links();

  private:
    // Looked up once: a material lookup per piece costs more than the piece itself.
    struct Materials {
        render::MaterialPtr asphalt, loose, asphalt_patch, loose_patch, curb, line, rail, post;
    } mats_;
    TileMap<bool> drawn_links_;
    const TileSet* linked_ = nullptr;  // Game's linked set, fetched once per batch
    void prepare() override { linked_ = &game_.linked_roads(); }
    ChunkSet link_changes() const;
    const TileSet& tiles() const override { return game_.roads; }
    void piece(render::Node& parent, Tile t) override;
    void rails(render::Node& p, const glm::vec3& c, bool n, bool s, bool w, bool e);
};

// River water with stone banks, sand strips and corner posts.
class WaterLayer : public ChunkLayer {
  public:
    WaterLayer(const Game& game, models::ModelKit& kit, render::Node& parent);
    void rebuild_tiles(const std::vector<Tile>& tiles);
    // A road laid on or lifted off a river tile hides or bares that tile's banks.
    void roads_changed(const std::vector<Tile>& tiles);
    // Adds one river tile's pieces; `alone` banks every edge (a tile shown by itself).
    void tile(render::Node& parent, Tile t, bool alone = false);

  private:
    render::MaterialPtr bank_, sand_;
    // The water's flow follows the rivers as they are now.
    void prepare() override;
    const TileSet& tiles() const override { return game_.water; }
    void piece(render::Node& parent, Tile t) override { tile(parent, t); }
};

}  // namespace tevra::world
