#pragma once
// Boats on the player's rivers: rowing boats wherever there is open water, and jet skis,
// sailboats, yachts and cargo barges brought by the working water businesses. They sail from
// tile centre to tile centre over river tiles without a road (a bridge blocks them), bob and
// rock, grow in and shrink away. Pure decoration: they read Game and never change it.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/random.h"
#include "core/signal.h"
#include "game/game.h"
#include "models/models.h"
#include "world/boat_looks.h"
#include "world/near_eye.h"

namespace tevra::world {

struct BoatsSetup {
    std::optional<uint64_t> seed;  // the operating system's entropy when empty
    bool spawning = true;          // false: only boats put by hand (tests)
};

class Boats {
  public:
    // Counts are re-targeted this often (seconds).
    static constexpr float SYNC_SECS = 2.0f;
    static constexpr float GROW_SECS = 0.5f, FADE_SECS = 0.4f;

    // Listens to the game's water and road changes.
    Boats(Game& game, models::ModelKit& kit, render::Node& parent, BoatsSetup setup = {});
    ~Boats();
    Boats(const Boats&) = delete;
    Boats& operator=(const Boats&) = delete;

    // One frame: re-targets every 2 s, sails every boat, grows and shrinks the ones coming and
    // going and hands what is drawn to the looks.
    void update(float dt);
    // The wanted number of boats of each kind now.
    std::array<int, BOAT_KINDS> targets() const;
    // Water that carries no road.
    static bool navigable(const Game& game, Tile t);

    // In spawn order; fading boats are no longer listed.
    const std::vector<Boat>& boats() const { return boats_; }
    int fading() const { return static_cast<int>(fading_.size()); }
    int count(BoatKind kind) const;
    // Walk mode: boats within `radius` (horizontally) of the eye are not drawn until
    // `show_all`.
    void hide_near(const glm::vec3& eye, float radius);
    void show_all();
    bool shown(const Boat& b) const;
    // Puts a boat exactly here, fully grown (tests and pictures).
    Boat& put(BoatKind kind, Tile from, Tile to, float k, int look = 0);

    const BoatLooks& looks() const { return looks_; }

  private:
    struct Fading {
        Boat b;
        float age = 0.0f;
    };
    const Game& game_;
    BoatsSetup setup_;
    Random rng_;
    BoatLooks looks_;
    std::vector<Boat> boats_;
    std::vector<Fading> fading_;
    float sync_clock_ = 0.0f;
    float time_ = 0.0f;  // seconds since the boats came; drives bobbing and rocking
    NearEye eye_;
    Connection water_link_, roads_link_;

    struct Neighbours {
        std::array<Tile, 4> tile{};
        int n = 0;
    };
    Neighbours neighbours(Tile t) const;
    void sync();
    void spawn(BoatKind kind);
    void remove(BoatKind kind);
    void check();
    void fade_out(size_t i);
    void step(Boat& b, float dt);
    void place(Boat& b, float turn);
    void draw();
};

}  // namespace tevra::world
