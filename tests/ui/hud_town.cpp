#include "hud_town.h"

#include <epoxy/gl.h>

#include <random>

#include "core/tr.h"

namespace tevra::ui {

HudTown::HudTown(Toolkit& ui, HudTownOptions o)
    : ui_(ui), renderer_(o.renderer), welcome_(o.welcome) {
    dir = std::filesystem::temp_directory_path() /
          ("tevra-hud-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    if (!o.locale.empty()) set_locale(o.locale);
    PlatformInfo platform;
    platform.debug_build = o.debug_build;
    game = std::make_unique<Game>(GameEnv{clock, audio, dir.string(), platform, 7, {}});
    if (o.lay_out) o.lay_out(*game, clock);
    if (!welcome_) {
        // A player past the tutorial who has had today's reward.
        game->stats["tutorial"] = true;
        game->stats["daily_date"] = game->today();
    }
    director = std::make_unique<Director>(DirectorEnv{*game, clock, nullptr, 11, false, ""});
    secrets = std::make_unique<FileSecretStore>(dir.string());
    cloud = std::make_unique<Cloud>(
        CloudEnv{*game, http, *secrets, clock, dir.string(), Cloud::DEFAULT_URL});
    city = std::make_unique<world::City>(*game, models);
    city->follow(*director);
    city->warmed = true;  // the HUD stands over a ready scene; no loading cover
    rebuild_hud();
}

HudTown::~HudTown() {
    if (city) city->hud = &no_hud_;
    hud.reset();
    city.reset();
    cloud.reset();
    director.reset();
    game.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void HudTown::rebuild_hud() {
    city->hud = &no_hud_;
    hud.reset();
    hud = std::make_unique<Hud>(HudEnv{
        *game, *director, *cloud, *city, ui_, [this](const std::string& s) { log.push_back(s); },
        [this] { ++restarts; }, [this] { quit = true; }, false, renderer_, &models,
        [this] { return crash_report; }, [this] { crash_report.clear(); },
        [] { return std::string("Tevra session log"); }, &next_screen});
    fresh_ = true;
    city->hud = hud.get();
}

void HudTown::frame(float dt, render::Renderer* r, const render::Output* target) {
    clock.advance(dt);
    game->update(dt);
    director->update(dt);
    city->update(dt);
    ui_.begin_frame(dt);
    hud->update(dt);
    hud->draw();
    if (fresh_ && !welcome_) hud->clear_dialogs();
    fresh_ = false;
    // As the game does: the HUD laid out first, so the city leaves its labels out under it.
    if (r && target) {
        city->viewport.label_covers = hud->label_covers(target->width, target->height);
        city->render(*r, *target);
    }
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        glViewport(0, 0, target->width, target->height);
    }
    ui_.end_frame();
    game->end_frame();
}

}  // namespace tevra::ui
