#include "app/app.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/quit_signal.h"
#include "core/format.h"
#include "core/fs.h"
#include "core/tr.h"
#include "core/version.h"
#include "platform/openal_audio.h"
#include "platform/sdl_log_hook.h"
#include "platform/services.h"

namespace tevra {

SdlRuntime::SdlRuntime() {
    // Quit signals are ours (save first); SDL would turn them into a plain quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A game in a window should not switch off the desktop's compositor.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        std::fprintf(stderr, "tevra: SDL: %s\n", SDL_GetError());
}

SdlRuntime::~SdlRuntime() {
    SDL_Quit();
}

App::App(AppOptions options)
    : options_(std::move(options)),
      clock_(options_.clock ? *options_.clock : system_clock_),
      platform_(options_.data_dir) {
    const std::string assets = options_.asset_dir.empty() ? find_asset_dir() : options_.asset_dir;
    if (!assets.empty()) set_asset_dir(assets);

    std::string why;
    window_ = Window::open("Tevra", why, options_.width, options_.height);
    platform_.set_display(!window_, window_ ? window_->renderer_name() : "");
    if (window_) pacer_ = FramePacer(window_->vsync(), window_->refresh_hz());
    start_session_log();
    log(window_ ? "Display: " + platform_.info().gpu_name
                : "No display (" + why + "): running the rules only");

    set_system_locale(preferred_language());
    set_locale("");  // the system language until the save names one
    if (options_.audio) {
        audio_ = options_.audio;
    } else {
        own_audio_ = window_ ? open_audio() : std::make_unique<SilentAudio>();
        audio_ = own_audio_.get();
    }

    game_ =
        std::make_unique<Game>(GameEnv{clock_, *audio_, platform_.data_dir(), platform_.info(),
                                       options_.seed, [this](const std::string& s) { log(s); }});
    if (options_.http) {
        http_ = options_.http;
    } else {
        own_http_ = make_http();
        http_ = own_http_.get();
    }
    // Live weather only with a display. The city scene makes the director active while it
    // lives; a headless run keeps weather and event expiry going but draws no events and
    // charges no bills.
    director_ = std::make_unique<Director>(
        DirectorEnv{*game_, clock_, http_, options_.seed, !headless(), ""});
    const std::string data = platform_.data_dir();
    secrets_ = make_secret_store(data);
    cloud_ = std::make_unique<Cloud>(
        CloudEnv{*game_, *http_, *secrets_, clock_, data, Cloud::cloud_url(data)});
    if (window_) {
        renderer_ = std::make_unique<render::Renderer>();
        if (!renderer_->init(&why)) {
            log("Renderer: " + why);
            renderer_.reset();
        }
        models_ = std::make_unique<models::ModelLibrary>();
        make_city();
        ui_ = std::make_unique<ui::Toolkit>();
        if (!ui_->init(window_->sdl(), window_->gl())) {
            log("HUD: the fonts could not be loaded");
            ui_.reset();
        }
        if (ui_) {
            const render::Image icon = emblem_picture(*ui_, 128);
            if (!icon.empty()) window_->set_icon(icon.width, icon.height, icon.rgba.data());
        }
        make_hud();
        city_->start_warm_up();
        render();  // the loading cover at once instead of an empty window
    }
}

void App::make_city() {
    // Mobile and web builds draw medium quality at a lower resolution.
    const bool mobile = platform_.info().kind != PlatformKind::desktop;
    city_ = std::make_unique<world::City>(
        *game_, *models_, [this](const std::string& s) { log(s); }, mobile);
    city_->follow(*director_);
    int w = 0, h = 0;
    window_->drawable_size(w, h);
    city_->apply_quality(w, h);
    city_->rig.text_focus = [this] { return ui_ && ui_->text_input_active(); };
}

void App::make_hud() {
    if (!ui_ || !city_) return;
    hud_ = std::make_unique<ui::Hud>(ui::HudEnv{
        *game_,
        *director_,
        *cloud_,
        *city_,
        *ui_,
        {[this](const std::string& s) { log(s); }, [this] { restart_city(); },
         [this] { close_requested(); },
         // In a browser SDL's display is the screen at start and its usable bounds the page:
         // no safe area, and a turned phone would push the HUD off the page.
         platform_.info().kind == PlatformKind::mobile, renderer_.get(), models_.get(),
         [this] { return crash_log_ ? crash_log_->report() : std::string(); },
         [this] {
             if (crash_log_) crash_log_->dismiss_report();
         },
         [this] { return crash_log_ ? crash_log_->current_report() : std::string(); },
         &next_screen_, platform_.info().can_fullscreen, [this] { quit_anyway(); }, photo_dir()}});
    city_->interaction().hud = hud_.get();
}

const std::string& App::photo_dir() {
    if (photo_dir_) return *photo_dir_;
    photo_dir_ = options_.pictures_dir;
#ifndef __EMSCRIPTEN__
    if (photo_dir_->empty()) {
        // The desktop's own name for the folder; it answers the home folder when none is set.
        std::string out;
        if (FILE* p = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
            char buf[4096];
            if (fgets(buf, sizeof buf, p)) out = buf;
            pclose(p);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == '/'))
            out.pop_back();
        const char* home = std::getenv("HOME");
        std::string h = home ? home : "";
        while (!h.empty() && h.back() == '/') h.pop_back();
        if (!out.empty() && out != h) photo_dir_ = out + "/Tevra";
    }
#endif
    return *photo_dir_;
}

// Between frames, so no part of the old scene or HUD is still on the call stack.
void App::rebuild_city() {
    restart_ = false;
    if (!city_) return;
    city_->interaction().hud = &no_hud_;
    hud_.reset();
    city_.reset();
    make_city();
    make_hud();
    city_->start_warm_up();
    // A language change, a cloud load or a new game: the log tells the scenes apart.
    if (crash_log_ && log_hooked_) crash_log_->scene_changed("city");
}

App::~App() = default;

void App::start_session_log() {
    SDL_version v;
    SDL_GetVersion(&v);
    CrashLog::Options o;
    o.version = VERSION;
    o.runtime = strf("SDL %d.%d.%d", v.major, v.minor, v.patch);
    // Read at every call, so a rebuilt city or renderer is followed without a new hook.
    o.facts = [this] { return run_facts(); };
    crash_log_ = std::make_unique<CrashLog>(platform_, clock_, std::move(o));
    sdl_log_route_ =
        route_sdl_log([this](bool is_error, const std::string& m, const std::string& p) {
            crash_log_->problem(is_error, m, p);
        });
}

RunFacts App::run_facts() const {
    RunFacts f;
    f.memory_available = platform_.memory_available();
    f.memory_physical = platform_.memory_physical();
    f.video_bytes = renderer_ ? renderer_->video_bytes() : 0;
    f.objects = render::Node::live_count();
    f.nodes = city_ ? city_->scene.root().subtree_size() : 0;
    f.draw_calls = draw_calls_;
    f.triangles = triangles_;
    return f;
}

void App::log(const std::string& text) {
    std::fprintf(stderr, "tevra: %s\n", text.c_str());
    if (crash_log_) crash_log_->add(text);
}

std::unique_ptr<Audio> App::open_audio() {
    if (auto al = OpenAlAudio::open([this](const std::string& s) { log(s); })) return al;
    return std::make_unique<SilentAudio>();
}

int App::run() {
    while (step()) {
        const double rest = headless() ? IDLE_TICK_SECS - step_spent_
                                       : pacer_.rest(step_interval_, step_spent_, drawing());
        if (rest > 0.0) SDL_Delay(static_cast<Uint32>(std::lround(rest * 1000.0)));
    }
    return finish() ? 0 : 1;
}

bool App::step() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (last_step_ == 0) last_step_ = SDL_GetPerformanceCounter();
    poll_events();
    if (quit_signalled()) close_requested();
    if (quit_) return false;
    const Uint64 start = SDL_GetPerformanceCounter();
    step_interval_ = (start - last_step_) / freq;
    frame(std::min(MAX_FRAME_SECS, step_interval_));
    last_step_ = start;
    step_spent_ = (SDL_GetPerformanceCounter() - start) / freq;
    return true;
}

bool App::finish() {
    game_->save_now_if_dirty();
    cloud_->wait_idle(3.0);  // the upload sent on closing
    if (!game_->is_dirty()) return true;
    // Said on the terminal as well: a run without a window has no other way to tell.
    log(strf(N_("Partida: se sale sin guardar los cambios de esta sesión (%s): %s"),
             game_->save_path(), std::string(save_problem_name(game_->save_problem()))));
    return false;
}

void App::page_hidden() {
    focus_lost();
}

void App::frame(double dt) {
    if (restart_) rebuild_city();
    frame_dt_ = dt;
    platform_.frame(dt);
    game_->update(dt);
    http_->poll();
    director_->update(dt);
    cloud_->update(dt);
    if (city_ && drawing()) {
        city_->update(static_cast<float>(dt));
        if (hud_) hud_->update(static_cast<float>(dt));
    }
    if (drawing()) render();
    game_->end_frame();
    if (!log_hooked_) {
        crash_log_->attach_game(*game_);
        crash_log_->attach_director(*director_);
        crash_log_->scene_changed(city_ ? "city" : "");
        log_hooked_ = true;
    }
    crash_log_->update(dt);
}

void App::render() {
    window_->clear_to_sky();
    // The HUD is laid out before the world is drawn, so the world's labels know where its
    // panels will lie over them.
    lay_out_hud();
    // The scene keeps what matters clear of the panels just laid out.
    if (city_)
        city_->hud_panels =
            hud_ && !city_->covered() ? hud_->panel_rects() : decltype(city_->hud_panels){};
    if (renderer_) {
        int w = 0, h = 0;
        window_->drawable_size(w, h);
        if (city_) {
            city_->viewport.label_covers.clear();
            if (hud_ && !city_->covered()) city_->viewport.label_covers = hud_->label_covers(w, h);
            city_->render(*renderer_, {0, w, h});
            const render::FrameStats& st = renderer_->stats();
            draw_calls_ = st.total_draw_calls();
            triangles_ = st.total_triangles();
            // Mouse positions come in window points, which differ from pixels on dense screens.
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_->sdl(), &ww, &wh);
            city_->rig.screen = {static_cast<float>(ww), static_cast<float>(wh)};
        }
    }
    draw_hud();
    window_->present();
}

// The HUD's frame; the loading cover instead while the scene warms up.
void App::lay_out_hud() {
    if (!ui_) return;
    // The safe area changes only when the page turns or resizes; a look twice a second.
    if (safe_check_-- <= 0) {
        safe_check_ = 30;
        const SdlPlatform::Insets s = platform_.safe_insets();
        ui_->set_safe_area({s.left, s.top, s.right, s.bottom});
    }
    ui_->begin_frame(static_cast<float>(frame_dt_));
    if (city_ && city_->covered()) {
        cover_.update(static_cast<float>(frame_dt_));
        cover_.draw(*ui_, city_->cover_status(), city_->cover_progress());
    } else if (hud_) {
        hud_->draw();
    }
}

// The HUD over the world; the loading cover over everything.
void App::draw_hud() {
    if (!ui_) return;
    int w = 0, h = 0;
    window_->drawable_size(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    ui_->end_frame();
}

void App::poll_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle_event(e);
}

void App::handle_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            close_requested();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            paused();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            resumed();
            return;
        case SDL_APP_LOWMEMORY:
            low_memory();
            return;
        case SDL_WINDOWEVENT:
            if (ui_) ui_->process_event(e);  // sizes and focus for the HUD too
            handle_window_event(e.window);
            return;
        default:
            break;
    }
    // The one input path, in this order:
    //  1. The HUD consumes what lies on a visible control (a press that began there, with its
    //     drag and release), every pointer event while a modal dialog's veil is up, and keys
    //     while a text field has the keyboard.
    //  2. The city's Interaction gets the rest (world/input.cpp): walk mode first, then
    //     fingers (two-finger pan, turn and pinch), taps and drags (14 px apart) of the mouse
    //     and of the first finger (its emulated mouse events), painting, the ghost, and the
    //     keys. Each ends in an operation of Game (world/interaction.cpp) or a move of the rig.
    //  3. The camera rig moves only when the scene tells it to (pans, turns, zooms); its held
    //     keys are read each frame unless a text field has the keyboard.
    // Nothing reaches the city while the loading cover shows.
    if (hud_ && hud_->watch_event(e)) return;
    if (ui_ && ui_->process_event(e)) return;
    // A modal dialog blocks the city underneath, keys included.
    if (hud_ && hud_->blocking()) return;
    if (city_ && !city_->covered()) city_->interaction().handle_event(e);
}

void App::handle_window_event(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            close_requested();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focus_lost();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            cloud_->returned();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        default:
            break;
    }
}

// The lifecycle moments; the session log and the cloud client hook in here too.
void App::close_requested() {
    if (quit_) return;
    game_->save_now_if_dirty();
    // Changes that cannot be written are not thrown away without asking; a quit signal (the
    // system shutting down, Ctrl+C) cannot wait for an answer.
    if (game_->is_dirty() && game_->save_problem() != SaveProblem::None && hud_ &&
        !quit_signalled()) {
        hud_->ask_quit_unsaved();
        return;
    }
    quit_anyway();
}

void App::quit_anyway() {
    if (quit_) return;
    crash_log_->close_requested();
    cloud_->leaving();
    quit_ = true;
}

void App::paused() {
    if (paused_) return;
    paused_ = true;
    crash_log_->paused();
    game_->save_now_if_dirty();
    cloud_->leaving();
}

void App::resumed() {
    if (!paused_) return;
    paused_ = false;
    crash_log_->resumed();
    cloud_->returned();
}

void App::focus_lost() {
    game_->save_now_if_dirty();
    cloud_->leaving();
}

void App::low_memory() {
    crash_log_->low_memory();
}

}  // namespace tevra
