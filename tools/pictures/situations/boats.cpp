// Boats: a river south of the start town's main street with a working sports harbour, a jet-ski
// rental and a cargo port beside it, and every kind of boat on the water.
#include "game/staging.h"
#include "town.h"

namespace tevra::pictures {

namespace {

// The river runs along row 39, south of the main street, under the side street's bridge; the
// harbours sit between the street and the river, so they work.
void lay_harbours(Town& t) {
    Game& g = *t.game;
    Staging::level(g) = 100;
    Staging::coins(g) = 1'000'000'000LL;
    for (int x = 24; x <= 47; ++x) g.place_water({x, 39});
    g.place_water({40, 37});
    g.place_water({40, 38});
    Staging::place(g, "puerto_comercial", 24, 35, 0, true);
    Staging::place(g, "puerto_deportivo", 36, 35, 1, true);
    Staging::place(g, "alquiler_motos", 40, 35, 0, true);
}

// The picture's boats, put by hand instead of spawned so every run shows the same river.
world::Boats& hand_boats(Town& town) {
    world::City& city = *town.city;
    city.boats.reset();
    world::BoatsSetup setup;
    setup.spawning = false;
    city.boats =
        std::make_unique<world::Boats>(*town.game, town.models.kit(), city.scene.root(), setup);
    return *city.boats;
}

}  // namespace

// One boat of each kind side by side on the river, seen from its bank.
render::Image boats_close(Shot& shot) {
    Town town(lay_harbours);
    world::City& city = *town.city;
    world::Boats& b = hand_boats(town);
    for (int kind = 0; kind < world::BOAT_KINDS; ++kind) {
        const Tile t{28 + kind, 39};
        b.put(static_cast<world::BoatKind>(kind), t, {t.x + 1, t.z}, 0.0f, kind % 3);
    }
    city.rig.active = false;
    // From the near bank, along the line of boats, so the river crosses the whole picture.
    city.rig.cam.position = {53.5f, 4.2f, 84.6f};
    city.rig.cam.look_at({61.0f, 0.0f, 79.2f});
    return shoot(town, shot, 3);
}

render::Image boats_river(Shot& shot) {
    Town town(lay_harbours);
    world::City& city = *town.city;
    world::Boats& b = hand_boats(town);
    using K = world::BoatKind;
    b.put(K::Barca, {27, 39}, {28, 39}, 0.5f, 0);
    b.put(K::Barcaza, {30, 39}, {29, 39}, 0.3f, 1);
    b.put(K::Velero, {31, 39}, {32, 39}, 0.4f, 2);
    b.put(K::Moto, {34, 39}, {33, 39}, 0.3f, 1);
    b.put(K::Yate, {37, 39}, {38, 39}, 0.2f, 0);
    b.put(K::Moto, {40, 38}, {40, 39}, 0.3f, 2);
    b.put(K::Barca, {42, 39}, {41, 39}, 0.5f, 2);
    b.put(K::Velero, {45, 39}, {44, 39}, 0.5f, 0);
    look(city, {70.0f, 0.0f, 77.0f}, 22.0f);
    city.rig.rotate_now(-0.5f - city.rig.yaw);
    city.rig.snap();
    return shoot(town, shot, 3);
}

}  // namespace tevra::pictures
