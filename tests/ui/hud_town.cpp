/*
 * Stands up a whole game in its own temporary directory and steps it one frame at a time under a
 * HUD. The constructor writes the start files, then builds the game, the objects that refer to it
 * and finally the HUD; the destructor takes them down from the HUD back to the game and deletes
 * the directory. Each frame moves one shared manual clock, updates the simulation, then lays out
 * and draws the HUD. A separate function fills a game's history with made-up but repeatable
 * figures.
 */
#include "hud_town.h"

#include <epoxy/gl.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "core/fs.h"
#include "core/random.h"
#include "core/tr.h"
#include "game/staging.h"

namespace tevra::ui {

HudTown::HudTown(Toolkit& ui, HudTownOptions o)
    : ui_(ui),
      renderer_(o.renderer),
      welcome_(o.welcome),
      mobile_(o.mobile),
      fullscreen_(o.fullscreen) {
    dir = std::filesystem::temp_directory_path() /
          ("tevra-hud-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    // The start files have to be on disk before the Game and the secret store are built on this
    // directory. An empty option writes no file.
    if (!o.save_text.empty()) write_file_atomic((dir / "tevra.json").string(), o.save_text);
    if (!o.credentials_text.empty()) {
        std::filesystem::create_directories(dir / "secrets");
        write_file_atomic((dir / "secrets" / "credentials.json").string(), o.credentials_text);
    }
    if (!o.cloud_id.empty())
        write_file_atomic((dir / "cloud.cfg").string(), "[cloud]\nid = " + o.cloud_id + "\n");
    if (!o.locale.empty()) set_locale(o.locale);
    PlatformInfo platform;
    platform.debug_build = o.debug_build;
    game = std::make_unique<Game>(GameEnv{clock, audio, dir.string(), platform, 7, {}});
    // Only the game and clock exist here; director, cloud, city and hud are still null, so the
    // callback must not reach for them.
    if (o.lay_out) o.lay_out(*game, clock);
    if (!welcome_) {
        // A player past the tutorial who has had today's reward.
        game->stats["tutorial"] = true;
        game->stats["daily_date"] = game->today();
    }
    director = std::make_unique<Director>(DirectorEnv{*game, clock, nullptr, 11, false, ""});
    secrets = std::make_unique<FileSecretStore>(dir.string());
    // Requests end inside request() itself with the offline error, so no polling is needed for a
    // reply.
    cloud = std::make_unique<Cloud>(
        CloudEnv{*game, http, *secrets, clock, dir.string(), Cloud::DEFAULT_URL});
    city = std::make_unique<world::City>(*game, models);
    city->follow(*director);
    city->warmed = true;  // the HUD stands over a ready scene; no loading cover
    rebuild_hud();
}

HudTown::~HudTown() {
    // The city keeps a raw pointer to the HUD, so it is pointed at the inert link before the HUD
    // dies. The rest goes in reverse order of building, as later objects hold references to
    // earlier ones.
    if (city) city->interaction().hud = &no_hud_;
    hud.reset();
    city.reset();
    cloud.reset();
    director.reset();
    game.reset();
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

// Lowers the file size limit to 16 bytes so that a longer write fails. SIGXFSZ must be ignored
// meanwhile, since its default action ends the process. Only the soft limit changes, which lets it
// be raised again afterwards. Both settings are process-wide, so other threads' writes are limited
// too.
bool HudTown::save_on_a_full_disk() {
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    game->mark_dirty();
    const bool ok = game->save_game();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, handler);
    return ok;
}

void HudTown::rebuild_hud() {
    city->interaction().hud = &no_hud_;
    hud.reset();
    // The callbacks capture this and the HUD borrows next_screen and models by pointer, so it must
    // not outlive this object.
    hud = std::make_unique<Hud>(HudEnv{
        *game,
        *director,
        *cloud,
        *city,
        ui_,
        {[this](const std::string& s) { log.push_back(s); }, [this] { ++restarts; },
         [this] { quit = true; }, mobile_, renderer_, &models, [this] { return crash_report; },
         [this] { crash_report.clear(); }, [] { return std::string("Tevra session log"); },
         &next_screen, fullscreen_, [this] { quit_unsaved = true; }}});
    fresh_ = true;
    city->interaction().hud = hud.get();
}

void HudTown::frame(float dt, render::Renderer* r, const render::Output* target) {
    // The clock moves first so that the updates below see the new time.
    clock.advance(dt);
    game->update(dt);
    director->update(dt);
    city->update(dt);
    ui_.begin_frame(dt);
    hud->update(dt);
    hud->draw();
    city->hud_panels = hud->panel_rects();
    // As the game does: the camera's screen in window points, the panels' unit (a target
    // drawn at several pixels per point is smaller in points than in pixels).
    const ImVec2 points{std::round(ui_.viewport().x * ui_.ui_scale()),
                        std::round(ui_.viewport().y * ui_.ui_scale())};
    if (target) city->rig.screen = {points.x, points.y};
    // Comes after update and draw, so dialogs opened in the first frame are already there to be
    // cleared.
    if (fresh_ && !welcome_) hud->clear_dialogs();
    fresh_ = false;
    // As the game does: the HUD laid out first, so the city leaves its labels out under it.
    if (r && target) {
        city->viewport.label_covers = hud->label_covers(target->width, target->height);
        city->render(*r, *target);
        city->rig.screen = {points.x, points.y};
    }
    if (target) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
        glViewport(0, 0, target->width, target->height);
    }
    ui_.end_frame();
    game->end_frame();
}

void sample_history(Game& g, int days) {
    Staging::history(g).clear();
    const HistoryPoint end = g.history_point();
    const double now = g.now();
    const int n = days * 96;
    // The fixed seed repeats the same noise on each run; adding or reordering draws shifts all
    // later values.
    Random rng(11);
    // Goes from floor to today's figure as frac goes from 0 to 1: floor 8, today 1008 and frac
    // 0.25 give 258. Callers bend the curve through frac: its square starts slowly, its root
    // quickly.
    const auto grown = [&](Figure f, double frac, double floor) {
        return floor + (static_cast<double>(end[f]) - floor) * frac;
    };
    for (int i = n; i >= 0; --i) {
        HistoryPoint p;
        p.t = std::round(now - i * History::EVERY);
        // Runs from 0 at the oldest point to 1 at now. With days at 0 the max avoids dividing by
        // zero and a single point remains.
        const double frac = 1.0 - static_cast<double>(i) / std::max(1, n);
        const double day = std::sin(p.t / 86400.0 * 2.0 * 3.14159265);
        const double wave = 1.0 + 0.08 * std::sin(p.t / 9000.0) + rng.uniform(-0.05, 0.05);
        p[Figure::Coins] = std::llround(grown(Figure::Coins, frac * frac, 2500) * wave);
        p[Figure::Lux] = std::llround(grown(Figure::Lux, frac, 10));
        p[Figure::Population] = std::llround(grown(Figure::Population, std::sqrt(frac), 8));
        p[Figure::Capacity] = std::llround(grown(Figure::Capacity, std::sqrt(frac), 20));
        p[Figure::Income] =
            std::max(0LL, std::llround(900 + 700 * frac + 500 * day + rng.uniform(-250, 250)));
        p[Figure::Happiness] =
            std::clamp(std::llround(62 + 10 * day + rng.uniform(-4, 4)), 0LL, 100LL);
        p[Figure::Crime] = std::clamp(std::llround(14 - 6 * frac + rng.uniform(-3, 3)), 0LL, 100LL);
        p[Figure::Level] = std::max(1LL, std::llround(grown(Figure::Level, frac, 1)));
        p[Figure::Xp] = std::llround(grown(Figure::Xp, frac, 0));
        p[Figure::Buildings] = std::llround(grown(Figure::Buildings, std::sqrt(frac), 6));
        p[Figure::Power] = std::clamp(std::llround(95 + 25 * day + rng.uniform(-5, 5)), 0LL, 999LL);
        p[Figure::Water] =
            std::clamp(std::llround(105 - 12 * day + rng.uniform(-5, 5)), 0LL, 999LL);
        // The last point takes the game's real figures, without noise, so the curves end on what
        // the game shows now. The other figures stay synthetic.
        if (i == 0)
            for (Figure f : {Figure::Coins, Figure::Lux, Figure::Population, Figure::Capacity,
                             Figure::Level, Figure::Xp, Figure::Buildings})
                p[f] = end[f];
        Staging::history(g).add(p);
    }
}

}  // namespace tevra::ui
