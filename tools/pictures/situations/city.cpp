// The city scene from the start camera: a new game's town on its island.
#include "world/city.h"

#include <filesystem>
#include <random>

#include "core/audio.h"
#include "core/clock.h"
#include "game/game.h"
#include "models/library.h"
#include "situation.h"

namespace tevra::pictures {

namespace {

// A new game in a throwaway data directory, so no real save is read or written.
struct Town {
    std::filesystem::path dir;
    ManualClock clock{1'700'000'000.0};
    SilentAudio audio;
    std::unique_ptr<Game> game;
    models::ModelLibrary models;
    std::unique_ptr<world::City> city;

    Town() {
        dir = std::filesystem::temp_directory_path() /
              ("tevra-pictures-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        game = std::make_unique<Game>(GameEnv{clock, audio, dir.string(), {}, 7, {}});
        city = std::make_unique<world::City>(*game, models);
    }
    ~Town() {
        city.reset();
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

render::Image shoot(Town& town, Shot& shot, int frames) {
    render::RenderTarget target;
    if (!target.create(shot.width, shot.height)) return {};
    for (int i = 0; i < frames; ++i) {
        town.city->update(1.0f / 60.0f);
        town.city->render(shot.renderer, target.output());
    }
    return target.read();
}

}  // namespace

render::Image start_town(Shot& shot) {
    Town town;
    return shoot(town, shot, 3);
}

render::Image start_town_night(Shot& shot) {
    Town town;
    town.city->apply_daylight(1.0f);
    return shoot(town, shot, 3);
}

}  // namespace tevra::pictures
