// Buildings in every signed state along one street, made through Game's operations and the
// manual clock: a site, a coin, "!" in amber and red, every coloured tag, the Desokupa crew, the
// smoke of a quake, and the countdowns shown for all.
#include <filesystem>
#include <random>

#include "core/audio.h"
#include "core/clock.h"
#include "director/director.h"
#include "game/game.h"
#include "game/staging.h"
#include "models/library.h"
#include "situation.h"
#include "world/city.h"

namespace tevra::pictures {

namespace {

constexpr int STREET_Z = 44;  // the street the signed buildings face

struct Street {
    std::filesystem::path dir;
    ManualClock clock{1'700'000'000.0};
    SilentAudio audio;
    std::unique_ptr<Game> game;
    std::unique_ptr<Director> director;
    models::ModelLibrary models;
    std::unique_ptr<world::City> city;

    Street() {
        dir = std::filesystem::temp_directory_path() /
              ("tevra-pictures-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        game = std::make_unique<Game>(GameEnv{clock, audio, dir.string(), {}, 7, {}});
        director = std::make_unique<Director>(DirectorEnv{*game, clock, nullptr, 5, false, ""});
    }
    ~Street() {
        city.reset();
        director.reset();
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void wait(double secs) { clock.advance(secs); }
    // A building on the north side of the street (front to the street) or the south side.
    int north(const char* id, int x) { return game->buy(id, x, STREET_Z - 2, 0); }
    int south(const char* id, int x) { return game->buy(id, x, STREET_Z + 1, 2); }

    void lay_streets() {
        // Joined to the end of the start town's side street.
        for (int z = 41; z < STREET_Z; ++z) game->place_road({35, z});
        for (int x = 25; x <= 46; ++x) game->place_road({x, STREET_Z});
        // A stub that reaches no town hall.
        game->place_road({25, 35});
        game->place_road({26, 35});
    }

    // The camp takes a random free spot: leave it only the one behind the street's east end.
    void camp_behind_the_street() {
        const std::vector<Tile> spots = game->camp_spots();
        if (spots.empty()) return;
        Tile keep = spots.front();
        const auto far = [](Tile t) { return std::abs(t.x - 43) + std::abs(t.z - 36); };
        for (const Tile t : spots)
            if (far(t) < far(keep)) keep = t;
        for (const Tile t : spots)
            if (t != keep) game->buy("arbol", t.x + 1, t.z + 1, 0);
        game->spawn_camp();
    }

    void build() {
        Game& g = *game;
        Staging::coins(g) = 1'000'000'000;
        Staging::level(g) = 99;
        lay_streets();
        g.buy("universidad", 38, 35, 0);  // room for the new neighbours
        wait(300.0);
        g.buy("apartamentos", 24, 24, 0);  // residents for the shops, out of the picture
        // Fronts to the camera on the north side.
        const int copper = north("casita", 25), quake = north("casita", 28);
        const int expired = north("casita", 31), ready = north("casita", 33);
        const int evicted = north("casita", 37), working = north("casita", 40);
        north("cafeteria", 43);  // idle: "!" without the crisis tag of idle houses
        south("casita", 25);     // idle house: up for sale in the crisis
        const int panels = south("casita", 28), squatted = south("casita", 31);
        const int vulture = south("casita", 34), expropriate = south("casita", 37);
        const Tile river{40, STREET_Z + 3};
        g.place_water(river);
        south("alquiler_motos", 40);  // the river it was built on is filled in later
        g.buy("casita", 25, 36, 0);   // on the stub: no link
        g.buy("casita", 28, 37, 0);   // no street at all
        wait(10.0);
        g.remove_water(river);
        g.sell_to_fund(expropriate, 1000);
        wait(catalog::FUND.years * YEAR_SECS + 60.0);  // its years are over
        g.sell_to_fund(vulture, 1000);
        g.start_contract(expired, 0);
        wait(500.0);
        g.start_contract(ready, 0);
        wait(200.0);
        g.start_contract(working, 1);
        g.steal(copper, "cobre");
        g.steal(panels, "placas");
        g.damage(quake);
        g.squat(squatted);
        g.squat(evicted);
        g.start_eviction(evicted, "desokupa");
        camp_behind_the_street();
        director->trigger("crisis");
        north("casita", 45);  // the works have just begun
        wait(4.0);
        g.show_timers = true;
    }
};

}  // namespace

namespace {

render::Image signed_street(Shot& shot, bool safe_colours) {
    Street street;
    street.build();
    street.game->prefs.safe_colours = safe_colours;
    street.city = std::make_unique<world::City>(*street.game, street.models);
    street.city->follow(*street.director);
    world::City& city = *street.city;
    // Looking north, so the street runs across the picture.
    city.rig.rotate_now(-city.rig.yaw);
    city.rig.focus({36.0f * TILE, 0.0f, (STREET_Z - 2) * TILE}, 46.0f);
    city.rig.snap();
    render::RenderTarget target;
    if (!target.create(shot.width, shot.height)) return {};
    // Long enough for the smoke to rise; a whole turn of the coins, which end facing us.
    for (int i = 0; i < 75; ++i) city.update(1.0f / 30.0f);
    city.render(shot.renderer, target.output());
    return target.read();
}

}  // namespace

render::Image signed_states(Shot& shot) {
    return signed_street(shot, false);
}

// The same street for a player who asked for colours safe for red-green colour blindness.
render::Image signs_colour_safe(Shot& shot) {
    return signed_street(shot, true);
}

}  // namespace tevra::pictures
