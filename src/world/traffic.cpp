/*
 * Simulates the cars and pedestrians of the road network and hands them to the looks for drawing.
 * Each frame `update` may move the counts one step towards their targets, then steps the agents,
 * takes out those held too long and rebuilds the drawn list. An agent's state is its way from one
 * tile to the next plus the share `t` covered; `place` turns that into a position and yaw. Agents
 * share one vector and see each other through it, so a later one reacts to where earlier ones have
 * just moved. Road changes arrive by signal and refresh the lane graph before agents are checked
 * against it.
 */
#include "world/traffic.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace tevra::world {

namespace {

constexpr float PARK_SECS = 0.35f;
// Scaled like the car, so that the wheels roll exactly as far as the car drives.
constexpr float WHEEL_RADIUS = 0.15f * CAR_SCALE;

float toward(float v, float target, float by) {
    return v < target ? std::min(target, v + by) : std::max(target, v - by);
}

// Result in [-pi, pi). `fmod` keeps the sign of its input, so a negative rest needs a full turn
// added. Example: 1.5 pi becomes 2.5 pi, then 0.5 pi, then -0.5 pi.
float wrap_angle(float a) {
    a = std::fmod(a + glm::pi<float>(), glm::two_pi<float>());
    return (a < 0.0f ? a + glm::two_pi<float>() : a) - glm::pi<float>();
}

// Overshooting ease-in: grows a touch, then falls to 1 at x = 1.
float back_in(float x) {
    // Dips to about -0.1 near x = 0.42, so a parked agent swells to about 1.1 times its size
    // before it shrinks.
    constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
    return c3 * x * x * x - c1 * x * x;
}

}  // namespace

// The generator reads `setup_`, not the moved-from parameter, so `setup_` must stay declared
// before `rng_`.
Traffic::Traffic(Game& game, models::ModelKit& kit, render::Node& parent, TrafficSetup setup)
    : game_(game),
      setup_(std::move(setup)),
      rng_(setup_.seed ? Random(*setup_.seed) : Random::from_entropy()),
      looks_(kit, parent) {
    // Must come before `sync`, which picks spawn tiles from this graph.
    lanes_.rebuild_all(game_.roads);
    roads_link_ =
        game.roads_changed.connect([this](const std::vector<Tile>& t) { roads_changed(t); });
    sync();
    draw();
}

Traffic::~Traffic() = default;

// Example: 100 roads, 1200 people and happiness 50 by day give 16 * 0.76 = 12 cars and 40 * 0.75 =
// 30 pedestrians; on mobile 8 and 20. From four roads up at least one of each remains, even at
// night in an empty city.
std::pair<int, int> Traffic::targets_for(int roads, int population, int happiness, float night,
                                         bool mobile) {
    if (roads < 4) return {0, 0};
    const double pop = population, happy = happiness / 100.0;
    int cars = static_cast<int>(roads * 0.16 * (0.4 + std::min(pop, 2000.0) / 2000.0 * 0.6));
    int people = static_cast<int>(pop / 30.0 * (0.5 + happy * 0.5));
    cars = std::clamp(cars, 1, 36);
    people = std::clamp(people, 2, 48);
    const double k = mobile ? 0.67 : 1.0;
    cars = std::max(1, static_cast<int>(cars * (1.0 - night * 0.4) * k));
    people = std::max(1, static_cast<int>(people * (1.0 - night * 0.6) * k));
    return {cars, people};
}

std::pair<int, int> Traffic::targets() const {
    const int happy = setup_.happiness ? setup_.happiness() : game_.happiness();
    return targets_for(static_cast<int>(lanes_.tiles().size()), game_.population(), happy,
                       std::clamp(night, 0.0f, 1.0f), setup_.mobile);
}

void Traffic::update(float dt) {
    sync_clock_ += dt;
    if (sync_clock_ > SYNC_SECS) {
        sync_clock_ = 0.0f;
        sync();
    }
    for (Agent& a : agents_) step(a, dt);
    // Only after the loop, since erasing from `agents_` while it is being walked would break the
    // iteration.
    park_held();
    for (Parked& p : parked_) {
        p.age += dt;
        // Computed from the scale at parking, not from the last frame's, so the shrinking does not
        // compound.
        p.a.scale = p.from_scale * (1.0f - back_in(std::min(1.0f, p.age / PARK_SECS)));
    }
    std::erase_if(parked_, [](const Parked& p) { return p.age >= PARK_SECS; });
    draw();
}

// Adds or removes at most one car and one pedestrian per call, so a change of target shows
// gradually: ten missing cars take about 15 seconds.
void Traffic::sync() {
    if (!setup_.spawning) return;
    const auto [cars, people] = targets();
    int have_cars = 0, have_people = 0;
    for (const Agent& a : agents_) (a.person ? have_people : have_cars)++;
    if (have_cars < cars)
        spawn(false);
    else if (have_cars > cars)
        despawn(false);
    if (have_people < people)
        spawn(true);
    else if (have_people > people)
        despawn(true);
}

Agent Traffic::make(bool person, Tile from, Tile to, float t) {
    Agent a;
    a.person = person;
    a.from = from;
    a.to = to;
    a.t = t;
    a.lane = person ? WALK : LANE;
    a.scale = person ? PERSON_SCALE : CAR_SCALE;
    return a;
}

void Traffic::spawn(bool person) {
    const auto& tiles = lanes_.tiles();
    if (tiles.empty()) return;
    // Ten tries at a free spot; if all fail, nobody appears until a later `sync` tries again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const Tile from =
            tiles[static_cast<size_t>(rng_.range(0, static_cast<long long>(tiles.size()) - 1))];
        const LaneGraph::Neighbours nb = lanes_.neighbours(from);
        if (nb.n == 0) continue;  // a lone tile leads nowhere
        const Tile to = nb.tile[static_cast<size_t>(rng_.range(0, nb.n - 1))];
        Agent a = make(person, from, to, static_cast<float>(rng_.uniform(0.0, 1.0)));
        a.speed = static_cast<float>(person ? rng_.uniform(1.0, 1.5) : rng_.uniform(3.5, 5.5));
        a.v = a.speed;
        a.phase = static_cast<float>(rng_.uniform(0.0, glm::two_pi<double>()));
        const glm::vec3 at = lane_pose(NONE, from, to, NONE, a.t, a.lane).pos;
        const bool crowded = std::any_of(agents_.begin(), agents_.end(), [&](const Agent& b) {
            // Two pedestrians may stand closer together than any pair with a car in it.
            const float room = person && b.person ? 0.9f : 1.45f;
            return glm::distance(glm::vec2(b.pos.x, b.pos.z), glm::vec2(at.x, at.z)) < room;
        });
        if (crowded) continue;
        a.id = next_id_++;
        a.look = static_cast<int>(rng_.range(0, (person ? PERSON_LOOKS : CAR_LOOKS) - 1));
        place(a, 1.0f);
        agents_.push_back(a);
        return;
    }
}

// Takes the oldest of its kind, as the vector is in spawn order; it goes at once, without
// shrinking.
void Traffic::despawn(bool person) {
    auto it = std::find_if(agents_.begin(), agents_.end(),
                           [person](const Agent& a) { return a.person == person; });
    if (it != agents_.end()) agents_.erase(it);
}

// The reference points into `agents_`, so it holds only until the next agent is added or removed.
Agent& Traffic::put(bool person, Tile from, Tile to, float t, Tile prev, Tile nxt) {
    Agent a = make(person, from, to, t);
    a.prev = prev;
    a.nxt = nxt;
    a.speed = person ? 1.25f : 4.5f;
    a.v = a.speed;
    a.id = next_id_++;
    place(a, 1.0f);
    agents_.push_back(a);
    return agents_.back();
}

void Traffic::roads_changed(const std::vector<Tile>& tiles) {
    lanes_.rebuild_tiles(game_.roads, tiles);
    // Backwards, so that erasing an entry does not shift those still to be checked.
    for (size_t i = agents_.size(); i-- > 0;) {
        Agent& a = agents_[i];
        if (!lanes_.is_road(a.from) || !lanes_.is_road(a.to)) {
            agents_.erase(agents_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A way chosen onto a removed road is chosen again, so nobody drives onto the grass.
        if (a.nxt != NONE && !lanes_.is_road(a.nxt)) a.nxt = NONE;
        if (a.prev != NONE && !lanes_.is_road(a.prev)) a.prev = NONE;
    }
}

// `k` is the share of the gap closed now: 1 jumps to the pose, less eases towards it. The way out
// is fixed by mid-tile at the latest, because the pose depends on it. Yaw takes the short way
// round: from 170 to -170 degrees it turns by 20, not by -340.
void Traffic::place(Agent& a, float k) {
    if (a.t >= 0.5f && a.nxt == NONE) a.nxt = lanes_.next(a.from, a.to, rng_);
    const Pose p = lane_pose(a.prev, a.from, a.to, a.nxt, a.t, a.lane);
    a.pos += (p.pos - a.pos) * k;
    a.yaw += wrap_angle(std::atan2(p.heading.x, p.heading.y) - a.yaw) * k;
    a.heading = p.heading;
}

void Traffic::step(Agent& a, float dt) {
    const float want = a.speed * clearance(a, agents_);
    if (want < a.v)
        a.v = want <= 0.0f ? want : toward(a.v, want, (a.person ? 6.0f : 14.0f) * dt);
    else
        a.v = toward(a.v, want, (a.person ? 4.0f : 3.0f) * dt);
    // In tiles, the unit of `t`, while `v` is in world units per second.
    float step = dt * a.v / static_cast<float>(TILE);
    const float enter = a.person ? P_ENTER : ENTER;
    bool held = false;
    // True only in the frame that would cross the threshold. A held agent waits exactly on it, so
    // it asks again each time it tries to move.
    if (lanes_.is_junction(a.to) && a.t <= enter && enter < a.t + step) {
        if (a.nxt == NONE) a.nxt = lanes_.next(a.from, a.to, rng_);
        held = !may_enter(a, a.to, agents_);
    }
    if (held) {
        a.t = enter;  // exactly on the threshold, so it does not count as inside
        a.v = 0.0f;
        a.stuck += dt;
    } else {
        // Only a refusal at a junction adds to `stuck`; a frame without one starts the count
        // afresh.
        a.stuck = 0.0f;
        a.t += step;
    }
    // The rest carries over: 1.2 becomes 0.2 on the next tile. The new target is chosen before
    // `from` and `to` shift, as it depends on both.
    while (a.t >= 1.0f) {
        a.t -= 1.0f;
        const Tile next = a.nxt != NONE ? a.nxt : lanes_.next(a.from, a.to, rng_);
        a.prev = a.from;
        a.from = a.to;
        a.to = next;
        a.nxt = NONE;
    }
    place(a, std::min(1.0f, 10.0f * dt));
    if (a.person) {
        // Steps slow down with the walker; the floor of 0.01 avoids dividing by a zero speed.
        a.phase =
            std::fmod(a.phase + dt * 9.0f * a.v / std::max(a.speed, 0.01f), glm::two_pi<float>());
        // Set after `place`, replacing its eased height with the tile's own plus the bounce.
        a.pos.y = center(a.from).y + std::abs(std::sin(a.phase)) * 0.06f;
    } else {
        a.wheel = std::fmod(a.wheel + a.v * dt / WHEEL_RADIUS, glm::two_pi<float>());
    }
}

// A parked agent leaves `agents_`, so it no longer blocks the others while it shrinks.
void Traffic::park_held() {
    for (size_t i = agents_.size(); i-- > 0;) {
        if (agents_[i].stuck <= STUCK_SECS) continue;
        parked_.push_back({agents_[i], 0.0f, agents_[i].scale});
        agents_.erase(agents_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Traffic::hide_near(const glm::vec3& eye, float radius) {
    eye_.hide_near(eye, radius);
    draw();
}

void Traffic::show_all() {
    eye_.show_all();
    draw();
}

bool Traffic::shown(const Agent& a) const {
    return eye_.shows(a.pos);
}

// Hidden agents are left out of the drawing only; they still move and take up room.
void Traffic::draw() {
    looks_.set_night(night);
    looks_.begin();
    for (const Agent& a : agents_)
        if (shown(a)) looks_.add(a);
    for (const Parked& p : parked_)
        if (shown(p.a)) looks_.add(p.a);
}

}  // namespace tevra::world
