// Traffic: the crowded city where most cars drive at its full count by day and thinned out at
// night, and a close view of cars and pedestrians yielding at a crossing.
#include "crowded_city.h"
#include "game/staging.h"
#include "town.h"

namespace tevra::pictures {

namespace {

constexpr uint64_t SEED = 19;

// Traffic with a fixed seed instead of the scene's own, so every run shows the same streets.
world::Traffic& seeded_traffic(Town& town, bool spawning) {
    world::City& city = *town.city;
    city.traffic.reset();
    world::TrafficSetup setup;
    setup.seed = SEED;
    setup.spawning = spawning;
    city.traffic = std::make_unique<world::Traffic>(*town.game, town.models.kit(),
                                                    city.scene.root(), std::move(setup));
    return *city.traffic;
}

// Lets the traffic grow to its numbers (one of each kind per re-targeting) and spread out.
void settle(world::Traffic& traffic, float secs) {
    for (float t = 0.0f; t < secs; t += 1.0f / 30.0f) traffic.update(1.0f / 30.0f);
}

// The ground point with the most cars within 12 units, to look at.
glm::vec3 busiest(const world::Traffic& traffic) {
    glm::vec3 best{72.0f, 0.0f, 72.0f};
    size_t most = 0;
    for (const world::Agent& a : traffic.agents()) {
        if (a.person) continue;
        size_t n = 0;
        for (const world::Agent& b : traffic.agents())
            n += !b.person &&
                 glm::distance(glm::vec2(a.pos.x, a.pos.z), glm::vec2(b.pos.x, b.pos.z)) < 12.0f;
        if (n > most) most = n, best = {a.pos.x, 0.0f, a.pos.z};
    }
    return best;
}

// Where most cars drive at this phase of the day, once the traffic has grown (or thinned
// out) to its numbers.
render::Image crowded_traffic(Shot& shot, double phase) {
    Town town([](Town& t) { world::build_crowded_city(*t.game, t.clock); });
    const Director& director = town.follow_director(phase);
    town.city->fx->apply(WeatherId::Sun, true);
    world::Traffic& traffic = seeded_traffic(town, true);
    traffic.night = static_cast<float>(director.night());
    settle(traffic, 90.0f);
    look(*town.city, busiest(traffic), traffic.night > 0.5f ? 40.0f : 30.0f);
    return shoot(town, shot, 3);
}

}  // namespace

render::Image traffic_day(Shot& shot) {
    return crowded_traffic(shot, 0.25);  // noon
}

render::Image traffic_night(Shot& shot) {
    return crowded_traffic(shot, 0.75);  // midnight
}

// A street across the start town's main street makes a crossing: a car crosses it while a
// car from the north and one turning left from the east wait, a pedestrian waits at the kerb
// and another turns the corner.
render::Image traffic_junction(Shot& shot) {
    const Tile j{ORIGIN.x + 28, ORIGIN.z + 22};
    Town town([j](Town& t) {
        Staging::coins(*t.game) = 1'000'000;
        for (int d = 1; d <= 4; ++d) {
            t.game->place_road({j.x, j.z - d});
            t.game->place_road({j.x, j.z + d});
        }
    });
    world::Traffic& traffic = seeded_traffic(town, false);
    const Tile w{j.x - 1, j.z}, e{j.x + 1, j.z}, n{j.x, j.z - 1}, s{j.x, j.z + 1};
    traffic.put(false, w, j, 0.25f, {j.x - 2, j.z}, e).look = 0;
    traffic.put(false, n, j, world::ENTER, {j.x, j.z - 2}, s).look = 1;
    traffic.put(false, {j.x, j.z - 2}, n, 0.45f).look = 2;
    traffic.put(false, e, j, world::ENTER, {j.x + 2, j.z}, s).look = 3;
    traffic.put(true, w, j, world::P_ENTER, {j.x - 2, j.z}, e).look = 4;
    traffic.put(true, s, j, 0.5f, {j.x, j.z + 2}, e).look = 5;
    traffic.put(true, {j.x, j.z + 3}, {j.x, j.z + 2}, 0.3f).look = 6;
    const glm::vec3 c = world::center(j);
    look(*town.city, {c.x, 0.0f, c.z}, 13.0f);
    return shoot(town, shot, 12);
}

namespace {

// The walker on the crowded city's busiest street at noon, a few steps in (and stopped, when
// asked), looking this much up or down.
render::Image walking(Shot& shot, float pitch, bool stop = false) {
    Town town([](Town& t) { world::build_crowded_city(*t.game, t.clock); });
    town.follow_director(0.25);
    town.city->fx->apply(WeatherId::Sun, true);
    world::Traffic& traffic = seeded_traffic(town, true);
    settle(traffic, 90.0f);
    look(*town.city, busiest(traffic), 30.0f);
    if (!town.city->interaction().start_walk()) return {};
    world::Walker& w = *town.city->interaction().walker();
    w.pitch = pitch;
    w.move_input = {0.0f, 1.0f};
    // Mid-stride: the legs and arms swing apart (a quarter of the walking cycle).
    for (int i = 0; i < 10; ++i) town.city->update(1.0f / 60.0f);
    if (stop) {
        // Then standing still, the limbs back at rest.
        w.move_input = {0.0f, 0.0f};
        for (int i = 0; i < 60; ++i) town.city->update(1.0f / 60.0f);
    }
    return shoot(town, shot, 1);
}

}  // namespace

render::Image walk_street(Shot& shot) {
    return walking(shot, -0.1f);
}

render::Image walk_look_down(Shot& shot) {
    return walking(shot, -1.2f);
}

render::Image walk_stand_down(Shot& shot) {
    return walking(shot, -1.2f, true);
}

}  // namespace tevra::pictures
