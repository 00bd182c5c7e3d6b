// The interaction modes as the player sees them, with the HUD's mode bar: the placement ghost
// where it fits and over a taken tile, a selected nuisance with its marker and reach, a road
// stroke halfway through its drag, and the area-contract brush over a row of houses.
#include <epoxy/gl.h>

#include "crowded_city.h"
#include "data/catalog.h"
#include "game/staging.h"
#include "hud_town.h"
#include "situation.h"
#include "town.h"
#include "world/markers.h"

namespace tevra::pictures {
namespace {

constexpr double MORNING = 0.12;  // of a game day: the sun well up

Tile at(int dx, int dz) {
    return {ORIGIN.x + dx, ORIGIN.z + dz};
}

glm::vec3 tile_centre(Tile t) {
    return {(t.x + 0.5f) * TILE, 0.0f, (t.z + 0.5f) * TILE};
}

void morning(ManualClock& clock) {
    const double day = std::floor(clock.unix_now() / Director::DAY_SECS);
    clock.set((day + 1.0 + MORNING) * Director::DAY_SECS);
}

// The start town in the morning, `lay_out` applied, looked at from close by; `act` puts the
// scene in its mode once the HUD has settled, then the fades finish.
render::Image shoot_mode(Shot& shot, glm::vec3 look_at, float distance,
                         const std::function<void(Game&, ManualClock&)>& lay_out,
                         const std::function<void(ui::HudTown&)>& act) {
    ui::Toolkit ui;
    render::RenderTarget target;
    if (!open_hud(shot, ui, target)) return {};
    ui::HudTown town(ui, {.lay_out =
                              [&](Game& g, ManualClock& c) {
                                  morning(c);
                                  if (lay_out) lay_out(g, c);
                              },
                          .locale = "es"});
    look(*town.city, look_at, distance);
    const render::Output out = target.output();
    for (int i = 0; i < 3; ++i) town.frame(1.0f / 60.0f, &shot.renderer, &out);
    act(town);
    for (int i = 0; i < 30; ++i) town.frame(1.0f / 60.0f, &shot.renderer, &out);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return target.read();
}

SDL_Event pointer(Uint32 type, glm::vec2 p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<int>(p.x);
        e.motion.y = static_cast<int>(p.y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
    }
    return e;
}

glm::vec2 on_screen(const world::City& city, Tile t) {
    return city.rig.world_to_screen(tile_centre(t)).value_or(glm::vec2(0.0f));
}

render::Image place_ghost(Shot& shot, bool valid) {
    // Beside the side street, or half over the first house.
    const Tile spot = valid ? at(24, 25) : at(21, 24);
    return shoot_mode(shot, tile_centre(at(23, 25)), 30.0f, {}, [spot](ui::HudTown& t) {
        t.city->interaction().start_place("casita");
        t.city->interaction().handle_event(pointer(SDL_MOUSEMOTION, on_screen(*t.city, spot)));
    });
}

render::Image place_ghost_valid(Shot& shot) {
    return place_ghost(shot, true);
}

render::Image place_ghost_invalid(Shot& shot) {
    return place_ghost(shot, false);
}

// A factory of the crowded city: the marker around it, the reach of its nuisance in red.
render::Image selection(Shot& shot) {
    int uid = 0;
    Town town([&uid](Town& t) {
        morning(t.clock);
        world::build_crowded_city(*t.game, t.clock);
        Game& g = *t.game;
        Staging::level(g) = std::max(g.level(), 10);
        Staging::coins(g) = std::max(g.coins(), 10'000'000LL);
        // Room in a block of the middle of town: what stands there is sold.
        const auto clear = [&g](int x0, int z0) {
            for (int z = z0; z < z0 + 3; ++z)
                for (int x = x0; x < x0 + 4; ++x)
                    if (g.roads.count({x, z}) || g.water.count({x, z})) return false;
            return true;
        };
        for (int z = 36; z < 60 && !uid; ++z)
            for (int x = 36; x < 60 && !uid; ++x) {
                if (!clear(x, z)) continue;
                for (int dz = 0; dz < 3; ++dz)
                    for (int dx = 0; dx < 4; ++dx)
                        if (const int old = g.building_at({x + dx, z + dz})) g.sell(old);
                uid = g.buy("fabrica_textil", x, z, 0);
            }
        t.clock.advance(24 * 3600.0);  // built
    });
    const Building* nuisance = town.game->get(uid);
    if (!nuisance) return {};
    const auto [fw, fd] = catalog::footprint(nuisance->item(), nuisance->rot);
    look(*town.city, world::footprint_centre(nuisance->x, nuisance->z, fw, fd), 32.0f);
    town.city->interaction().select(uid);
    return shoot(town, shot, 3);
}

// A street dragged east from the side street, the finger still down.
render::Image road_stroke(Shot& shot) {
    return shoot_mode(shot, tile_centre(at(25, 27)), 34.0f, {}, [](ui::HudTown& t) {
        world::City& c = *t.city;
        c.interaction().start_road();
        const Tile from = at(24, 26), to = at(29, 28);
        c.interaction().handle_event(pointer(SDL_MOUSEBUTTONDOWN, on_screen(c, from)));
        for (int i = 1; i <= 8; ++i) {
            const Tile step{from.x + (to.x - from.x) * i / 8, from.z + (to.z - from.z) * i / 8};
            c.interaction().handle_event(pointer(SDL_MOUSEMOTION, on_screen(c, step)));
        }
    });
}

// A row of houses along the side street under the brush, their glow on.
render::Image area_brush(Shot& shot) {
    const auto houses = [](Game& g, ManualClock& c) {
        Staging::coins(g) = 100'000;
        for (int i = 0; i < 3; ++i) g.buy("casita", ORIGIN.x + 24, ORIGIN.z + 23 + 2 * i, 0);
        c.advance(60.0);  // built
    };
    return shoot_mode(shot, tile_centre(at(23, 25)), 36.0f, houses, [](ui::HudTown& t) {
        t.city->interaction().start_area_contract(0);
        t.city->interaction().handle_event(
            pointer(SDL_MOUSEMOTION, on_screen(*t.city, at(24, 25))));
    });
}

}  // namespace

void add_interaction_situations(Situations& out) {
    out.add({"place_ghost_valid", "placing a house: the green ghost beside a street",
             place_ghost_valid});
    out.add({"place_ghost_invalid", "the ghost over a taken tile, red, the place button off",
             place_ghost_invalid});
    out.add({"selection", "a selected textile mill: its marker and the reach of its nuisance",
             selection});
    out.add({"road_stroke", "a street stroke halfway through its drag", road_stroke});
    out.add({"area_brush", "the area-contract brush over a row of houses", area_brush});
}

}  // namespace tevra::pictures
