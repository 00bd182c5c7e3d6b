#pragma once
// Traffic: cars and pedestrians that drive and walk on the right through the road network,
// choose their way at junctions, keep their distance, yield by simple right-of-way rules and
// vanish when held too long. Their numbers follow the city's size, population and happiness
// and drop at night. Pure decoration: it reads Game and never changes it.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/signal.h"
#include "game/game.h"
#include "models/models.h"
#include "world/agents.h"
#include "world/lanes.h"
#include "world/near_eye.h"
#include "world/traffic_looks.h"

namespace tevra::world {

struct TrafficSetup {
    std::function<int()> happiness;  // 0 to 100; Game's own when empty
    bool mobile = false;             // mobile and web builds keep about two thirds
    std::optional<uint64_t> seed;    // the operating system's entropy when empty
    bool spawning = true;            // false: only agents put by hand (tests)
};

class Traffic {
  public:
    // Counts are re-targeted this often (seconds).
    static constexpr float SYNC_SECS = 1.5f;

    // Listens to the game's road changes; reads nothing else of it but roads, population and
    // happiness.
    Traffic(Game& game, models::ModelKit& kit, render::Node& parent, TrafficSetup setup = {});
    ~Traffic();
    Traffic(const Traffic&) = delete;
    Traffic& operator=(const Traffic&) = delete;

    float night = 0.0f;  // 0 by day to 1 at full night

    // One frame: re-targets every 1.5 s, steps every agent in order, parks the held ones and
    // hands what is drawn to the looks.
    void update(float dt);
    // The wanted numbers of cars and pedestrians now.
    std::pair<int, int> targets() const;
    static std::pair<int, int> targets_for(int roads, int population, int happiness, float night,
                                           bool mobile);

    // In spawn order.
    const std::vector<Agent>& agents() const { return agents_; }
    // Agents shrinking away after being held too long.
    int parking() const { return static_cast<int>(parked_.size()); }
    // Walk mode: agents within `radius` (horizontally) of the eye are not drawn until
    // `show_all`; the eye may move every frame.
    void hide_near(const glm::vec3& eye, float radius);
    void show_all();
    bool shown(const Agent& a) const;
    // Puts an agent exactly here, already at speed (tests and demonstrations).
    Agent& put(bool person, Tile from, Tile to, float t, Tile prev = NONE, Tile nxt = NONE);

    const LaneGraph& lanes() const { return lanes_; }
    const TrafficLooks& looks() const { return looks_; }

  private:
    struct Parked {
        Agent a;
        float age = 0.0f;
        float from_scale = 1.0f;
    };
    const Game& game_;
    TrafficSetup setup_;
    Random rng_;
    LaneGraph lanes_;
    TrafficLooks looks_;
    std::vector<Agent> agents_;
    std::vector<Parked> parked_;
    float sync_clock_ = 0.0f;
    int next_id_ = 1;
    NearEye eye_;
    Connection roads_link_;

    void sync();
    void spawn(bool person);
    void despawn(bool person);
    void roads_changed(const std::vector<Tile>& tiles);
    Agent make(bool person, Tile from, Tile to, float t);
    void place(Agent& a, float k);
    void step(Agent& a, float dt);
    void park_held();
    void draw();
};

}  // namespace tevra::world
