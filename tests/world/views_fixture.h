#pragma once
// A new game with money, every level, a street south of the start town and room for its
// residents, plus the building views of every building kept in step with Game's notifications
// the way the city scene keeps them. No window: views only build nodes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "director/director.h"
#include "game/staging.h"
#include "models/library.h"
#include "render/node.h"
#include "support/game_fixture.h"
#include "world/building_views.h"

namespace tevra::world {

inline constexpr int STREET_Z = 44;

class ViewsTest : public ::testing::Test {
  public:
    testing::TempDir dir;
    ManualClock clock{1'700'000'000.0};
    SilentAudio audio;
    std::unique_ptr<Game> game =
        std::make_unique<Game>(GameEnv{clock, audio, dir.path(), {}, 42, {}});
    std::unique_ptr<Director> director;
    models::ModelLibrary models;
    render::Scene scene;
    std::vector<std::string> log;
    std::unique_ptr<BuildingViews> views;
    std::vector<Connection> links;

    ViewsTest() {
        Game& g = *game;
        Staging::coins(g) = 1'000'000'000;
        Staging::level(g) = 99;
        // The street joins the end of the start town's side street.
        for (int z = 41; z < STREET_Z; ++z) g.place_road({35, z});
        for (int x = 25; x <= 46; ++x) g.place_road({x, STREET_Z});
        g.buy("universidad", 38, 35, 0);  // capacity for the residents, once it works
        wait(300.0);
        g.buy("torre", 44, 45, 2);  // residents for the shops
        director = std::make_unique<Director>(DirectorEnv{g, clock, nullptr, 5, false, ""});
        wait(100.0);
        make_views();
    }

    void make_views() {
        links.clear();
        views = std::make_unique<BuildingViews>(*game, models, scene.root(),
                                                [this](const std::string& l) { log.push_back(l); });
        views->set_director(director.get());
        for (const Building& b : game->buildings) views->add(b.uid);
        links.push_back(game->building_added.connect([this](int uid) { views->add(uid); }));
        links.push_back(game->building_removed.connect([this](int uid) { views->remove(uid); }));
        links.push_back(game->building_changed.connect([this](int uid) { views->place(uid); }));
    }

    void wait(double secs) { clock.advance(secs); }
    // Frames of the scene (animations, particles, puffs going away).
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) scene.update(dt);
    }
    // A building on the north side of the street, its front to the street.
    int north(const char* id, int x = 31) { return game->buy(id, x, STREET_Z - 2, 0); }
    // A house (or other item) on the north side whose works are over.
    int built(const char* id = "casita") {
        const int uid = north(id);
        wait(10.0);
        return uid;
    }
    BuildingView* view(int uid) { return views->get(uid); }
};

}  // namespace tevra::world
