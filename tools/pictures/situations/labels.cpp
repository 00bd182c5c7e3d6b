// The signs over buildings as they meet each other and the camera: the crowded city with every
// countdown shown (ranked, thinned, the far ones dots), the same city from the walker's eye, in
// fog, and a tight row of houses whose signs would overlap, the higher rank kept.
#include "crowded_city.h"
#include "game/staging.h"
#include "situation.h"
#include "town.h"

namespace tevra::pictures {

namespace {

// The crowded city with a contract running in every other building that takes one, so
// countdowns, "!" and tags mix, and every countdown shown.
void busy_crowded(Town& t) {
    world::build_crowded_city(*t.game, t.clock);
    Game& g = *t.game;
    Staging::coins(g) = 1'000'000'000;
    int i = 0;
    for (const Building& b : g.buildings)
        if (i++ % 2 == 0 && g.state_of(b) == BuildingState::Idle) g.start_contract(b.uid, 0);
    g.show_timers = true;
}

render::Image labels_crowded(Shot& shot) {
    Town town(busy_crowded);
    look(*town.city, {96.0f, 0.0f, 84.0f}, 70.0f);
    return shoot(town, shot, 3);
}

render::Image labels_walk(Shot& shot) {
    Town town(busy_crowded);
    town.follow_director(0.25).set_weather(WeatherId::Sun);
    town.city->fx->apply(WeatherId::Sun, true);
    look(*town.city, {96.0f, 0.0f, 84.0f}, 30.0f);
    if (!town.city->interaction().start_walk()) return {};
    town.city->interaction().walker()->pitch = -0.05f;
    return shoot(town, shot, 3);
}

render::Image labels_fog(Shot& shot) {
    Town town(busy_crowded);
    town.city->fx->apply(WeatherId::Fog, true);
    look(*town.city, {96.0f, 0.0f, 84.0f}, 46.0f);
    for (int i = 0; i < 30; ++i) town.city->update(1.0f / 60.0f);
    return shoot(town, shot, 2);
}

// Houses side by side on a street, each in another state, seen from far enough that their
// signs would overlap: trouble and the coin above an idle "!", that above a countdown, and a
// countdown above "SIN CALLE"; the selected house above all.
render::Image labels_ranked(Shot& shot) {
    int selected = 0;
    Town town([&selected](Town& t) {
        Game& g = *t.game;
        Staging::coins(g) = 1'000'000'000;
        Staging::level(g) = 99;
        world::buy_all_land(g);
        for (int x = 14; x < 30; ++x) g.place_road({x, 34});
        std::vector<int> row;
        for (int x = 14; x < 30; x += 2) row.push_back(g.buy("casita", x, 32, 0));
        g.buy("casita", 18, 29, 0);  // behind the row, off the street
        t.clock.advance(300.0);
        for (const int i : {0, 6}) g.start_contract(row[static_cast<size_t>(i)], 0);
        t.clock.advance(500.0);  // the first runs out of grace: coin and red "!"
        g.start_contract(row[1], 0);
        t.clock.advance(200.0);  // the second waits to be collected
        for (const int i : {2, 4, 7}) g.start_contract(row[static_cast<size_t>(i)], 0);
        g.damage(row[3]);
        g.squat(row[5]);
        g.show_timers = true;
        selected = row[4];
    });
    world::City& city = *town.city;
    city.interaction().select(selected);
    look(city, {46.0f, 0.0f, 64.0f}, 80.0f);
    return shoot(town, shot, 3);
}

}  // namespace

void add_label_situations(Situations& out) {
    out.add({"labels_crowded",
             "the crowded city with every countdown shown: signs ranked, thinned, far ones dots",
             labels_crowded});
    out.add({"labels_walk", "walk mode in the crowded city: only the signs nearby, eye-level size",
             labels_walk});
    out.add({"labels_fog", "the crowded city in fog: signs dimmed with the buildings under them",
             labels_fog});
    out.add({"labels_ranked", "a row of houses whose signs would overlap: the higher rank kept",
             labels_ranked});
}

}  // namespace tevra::pictures
