#pragma once
// A new game for the city pictures, optionally with a director for weather and time of day,
// and the helpers that aim the camera and shoot the scene.
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "core/audio.h"
#include "core/clock.h"
#include "director/director.h"
#include "game/game.h"
#include "models/library.h"
#include "situation.h"
#include "world/city.h"

namespace tevra::pictures {

// A new game in a throwaway data directory, so no real save is read or written. `lay_out`
// changes the game through its operations before the scene is built on it.
struct Town {
    std::filesystem::path dir;
    ManualClock clock{1'700'000'000.0};
    SilentAudio audio;
    std::unique_ptr<Game> game;
    models::ModelLibrary models;
    std::optional<Director> director;
    std::unique_ptr<world::City> city;

    explicit Town(const std::function<void(Town&)>& lay_out = {}) {
        dir = std::filesystem::temp_directory_path() /
              ("tevra-pictures-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        game = std::make_unique<Game>(GameEnv{clock, audio, dir.string(), {}, 7, {}});
        if (lay_out) lay_out(*this);
        city = std::make_unique<world::City>(*game, models);
    }
    // Lets a director run the weather and the clock, standing at this phase of the game day.
    Director& follow_director(double phase) {
        director.emplace(DirectorEnv{*game, clock, nullptr, 5, false, ""});
        set_phase(phase);
        city->follow(*director);
        return *director;
    }
    void set_phase(double phase) {
        const double day = std::floor(clock.unix_now() / Director::DAY_SECS);
        clock.set((day + 1.0 + phase) * Director::DAY_SECS);
    }
    ~Town() {
        city.reset();
        director.reset();
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

inline render::Image shoot(Town& town, Shot& shot, int frames) {
    render::RenderTarget target;
    if (!target.create(shot.width, shot.height)) return {};
    for (int i = 0; i < frames; ++i) {
        town.city->update(1.0f / 60.0f);
        town.city->render(shot.renderer, target.output());
    }
    return target.read();
}

// Looks at a ground point from the start yaw at this distance, already there.
inline void look(world::City& city, glm::vec3 at, float distance) {
    city.rig.focus(at, distance);
    city.rig.snap();
    city.update_chunk_signs();
}

}  // namespace tevra::pictures
