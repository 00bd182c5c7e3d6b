// The city scene: a new game's town from the start camera (by day and at night), a crowded
// city on the whole island, a road network with bridges and a cut-off district, and the
// loading cover.
#include "world/city.h"

#include <SDL.h>

#include "app/loading_cover.h"
#include "core/tr.h"
#include "crowded_city.h"
#include "game/game.h"
#include "game/staging.h"
#include "models/library.h"
#include "render/material.h"
#include "situation.h"
#include "town.h"
#include "world/building_views.h"

namespace tevra::pictures {

namespace {

// The linked road tile furthest east (ties: furthest north).
Tile east_end(const Game& g) {
    Tile best{-1, -1};
    for (const Tile t : g.linked_roads())
        if (t.x > best.x || (t.x == best.x && t.z < best.z)) best = t;
    return best;
}

void road_line(Game& g, Tile from, Tile step, int n) {
    for (int i = 0; i < n; ++i) g.place_road({from.x + step.x * i, from.z + step.z * i});
}

// East of the town: a river with a bend, a street bridging it twice, and a ring of streets
// beyond it that nothing joins to the town hall.
Tile lay_river_and_bridges(Game& g) {
    Staging::level(g) = 100;
    Staging::coins(g) = 1'000'000'000LL;
    world::buy_all_land(g);
    const Tile e = east_end(g);
    const int rx = e.x + 7, bend_z = e.z + 8;
    for (int z = e.z - 10; z <= bend_z; ++z) g.place_water({rx, z});
    for (int x = rx; x <= rx + 12; ++x) g.place_water({x, bend_z});
    g.place_water({rx + 1, bend_z - 1});            // a wider inner corner
    road_line(g, {e.x + 1, e.z}, {1, 0}, 12);       // east across the river
    road_line(g, {e.x + 12, e.z + 1}, {0, 1}, 12);  // south across the bend
    road_line(g, {e.x + 13, e.z + 4}, {1, 0}, 4);   // a side street
    for (int i = 0; i <= 6; ++i) {                  // the cut-off district
        g.place_road({rx + 11 + i, e.z - 10});
        g.place_road({rx + 11 + i, e.z - 4});
        g.place_road({rx + 11, e.z - 10 + i});
        g.place_road({rx + 17, e.z - 10 + i});
    }
    for (int i = 0; i < 3; ++i) g.buy("casita", rx + 12 + 2 * i, e.z - 9, 0);
    return {rx, e.z};
}

}  // namespace

render::Image start_town(Shot& shot) {
    Town town;
    return shoot(town, shot, 3);
}

render::Image start_town_night(Shot& shot) {
    Town town;
    town.follow_director(0.75).set_weather(WeatherId::Sun);
    return shoot(town, shot, 3);
}

render::Image crowded_city(Shot& shot) {
    Town town([](Town& t) { world::build_crowded_city(*t.game, t.clock); });
    look(*town.city, {72.0f, 0.0f, 72.0f}, world::CameraRig::MAX_DIST);
    return shoot(town, shot, 3);
}

render::Image crowded_street(Shot& shot) {
    Town town([](Town& t) { world::build_crowded_city(*t.game, t.clock); });
    look(*town.city, {96.0f, 0.0f, 84.0f}, 30.0f);
    return shoot(town, shot, 3);
}

render::Image road_network(Shot& shot) {
    Tile river{};
    Town town([&river](Town& t) {
        river = lay_river_and_bridges(*t.game);
        t.clock.advance(60.0);  // the district's houses are finished
    });
    look(*town.city, {(river.x + 4) * 2.0f, 0.0f, (river.z - 1) * 2.0f}, 58.0f);
    return shoot(town, shot, 3);
}

// Three houses on the main street, fronts to it and to the camera: one showing every sign at
// once (coin, "!", tag and countdown), one with the Desokupa crew at the door, one smoking
// after a quake.
render::Image signs_close(Shot& shot) {
    int all = 0;
    Town town([&all](Town& t) {
        Game& g = *t.game;
        Staging::coins(g) = 1'000'000'000;
        Staging::level(g) = 99;
        for (int x = 24; x < 28; ++x) g.place_road({x, 34});
        const int crew = g.buy("casita", 24, 32, 0), quake = g.buy("casita", 28, 32, 0);
        all = g.buy("casita", 26, 32, 0);
        t.clock.advance(300.0);
        g.start_contract(all, 0);
        t.clock.advance(700.0);  // the income waits past its grace: coin and red "!"
        g.squat(crew);
        g.start_eviction(crew, "desokupa");
        g.damage(quake);
        g.show_timers = true;
    });
    world::City& city = *town.city;
    world::BuildingView& v = *city.views().get(all);
    look(city, v.position, 46.0f);
    render::RenderTarget target;
    if (!target.create(shot.width, shot.height)) return {};
    // Long enough for the smoke to rise; the coin ends two whole turns later, facing us.
    for (int i = 0; i < 151; ++i) city.update(1.0f / 30.0f);
    // No state shows a tag beside a coin: put every sign up at once to see the whole stack.
    v.tag->visible = v.timer->visible = true;
    v.tag->label->text = tr("EXPROPIAR");
    v.tag->label->colour = render::hex("#ffb300");
    v.timer->label->text = Game::fmt_time(3600.0 * 9 + 48 * 60);
    v.place_signs();
    city.render(shot.renderer, target.output());
    return target.read();
}

render::Image bridge_close(Shot& shot) {
    Tile river{};
    Town town([&river](Town& t) { river = lay_river_and_bridges(*t.game); });
    // The street's bridge over the river, from the start yaw and close by.
    look(*town.city, {(river.x + 0.5f) * 2.0f, 0.0f, (river.z + 0.5f) * 2.0f}, 18.0f);
    return shoot(town, shot, 3);
}

render::Image loading_cover(Shot& shot) {
    LoadingCover cover;
    cover.update(LoadingCover::PULSE * 0.5f);
    const std::string status = std::string(tr("Cargando...")) + " 35 %";
    return shoot_hud(
        shot, [&](ui::Toolkit& ui) { cover.draw(ui, status, 0.35f); }, 2);
}

render::Image app_icon(Shot&) {
    ui::Toolkit ui;
    if (!ui.init(SDL_GL_GetCurrentWindow(), SDL_GL_GetCurrentContext())) return {};
    return emblem_picture(ui, 256);
}

}  // namespace tevra::pictures
