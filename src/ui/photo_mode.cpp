/*
 * Lets the player set up a picture of the city and write it as a PNG. Entering and leaving switch
 * the city's photo state; the chosen hour and weather are kept here and reach the city through
 * apply_look(), which does nothing while the mode is off. The panel is rebuilt on every draw()
 * from those two choices, and its save and exit buttons hand their work to the host instead of
 * doing it inside the panel. Saving asks the city for an image, gives the framebuffer back to the
 * window, then writes the file and reports by toast.
 */
#include "ui/photo_mode.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page hands a written file to the browser as a download, then forgets it.
// clang-format off
EM_JS(void, tevra_download_js, (const char* file, const char* as), {
    var path = UTF8ToString(file), name = UTF8ToString(as);
    var blob = new Blob([FS.readFile(path)], {type: 'image/png'});
    FS.unlink(path);
    var a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
});
// clang-format on
#endif

#include "core/format.h"
#include "core/fs.h"
#include "core/tr.h"
#include "data/weather_events.h"
#include "render/texture_image.h"

namespace tevra::ui {

namespace {

constexpr float PANEL_W = 560.0f, MARGIN = 16.0f;
constexpr int MAX_PHOTO_SIDE = 8192;  // never asks a renderer for more than this

std::string hour_text(double hour) {
    // Rounds to whole minutes before wrapping at 24 hours: 19.5 becomes 1170 and reads "19:30",
    // while 23.999 becomes 1440 and reads "00:00", not "24:00".
    const int mins = static_cast<int>(std::lround(hour * 60.0)) % (24 * 60);
    return strf("%02d:%02d", mins / 60, mins % 60);
}

// "tevra-20270104-183000.png" in the device's own time.
std::string photo_name() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "tevra-%Y%m%d-%H%M%S.png", &tm);
    return buf;
}

// How many times the window's size the renderer can draw a photo at: 2 where it holds that
// size, else 1.
int photo_scale(int w, int h) {
    GLint most_tex = 0, most_rb = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most_tex);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &most_rb);
    // The longer side decides. With a limit of 4096, a window 1920 wide doubles to 3840 and fits;
    // one 2560 wide would need 5120 and stays at 1. The queries need a current GL context.
    const int most =
        std::min({static_cast<int>(most_tex), static_cast<int>(most_rb), MAX_PHOTO_SIDE});
    return 2 * std::max(w, h) <= most ? 2 : 1;
}

}  // namespace

double phase_of_hour(double hour) {
    // fmod keeps the sign of its dividend, so hours before six come out negative and move up by
    // one: 12 gives 0.25, 3 gives -0.125 and then 0.875.
    const double p = std::fmod((hour - 6.0) / 24.0, 1.0);
    return p < 0.0 ? p + 1.0 : p;
}

// Leaving calls into the city, so the city must outlive this object.
PhotoMode::~PhotoMode() {
    if (on_) leave();
}

void PhotoMode::enter() {
    if (on_) return;
    host_.close_panels();
    // Set before apply_look(), which returns early while the mode is off.
    on_ = true;
    city_.set_photo(true);
    apply_look();
}

void PhotoMode::leave() {
    if (!on_) return;
    on_ = false;
    // Dropped so that the next visit starts from the game's own hour and weather.
    hour_.reset();
    weather_.reset();
    city_.set_photo(false);
}

void PhotoMode::set_hour(std::optional<double> hour) {
    hour_ = hour;
    apply_look();
}

void PhotoMode::set_weather(std::optional<WeatherId> id) {
    weather_ = id;
    apply_look();
}

void PhotoMode::apply_look() {
    if (!on_) return;
    city_.photo_look(hour_ ? std::optional<double>(phase_of_hour(*hour_)) : std::nullopt, weather_);
}

std::string PhotoMode::save() {
    render::Renderer* r = app_.renderer;
    SDL_Window* window = ui_.window();
    int w = 0, h = 0;
    if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    if (!r || w <= 0 || h <= 0) {
        host_.toast(tr("No se pudo guardar la foto"));
        return "";
    }
    const int k = photo_scale(w, h);
    render::Image img = city_.shoot(*r, w * k, h * k);
    // The doubled size may still yield no image, so the window's own size is tried before giving
    // up.
    if (img.empty() && k > 1) img = city_.shoot(*r, w, h);
    // The HUD draws next into the window's own framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    const std::string name = photo_name();
#ifdef __EMSCRIPTEN__
    // The page hands the picture to the browser as a download.
    const std::string path = "/tmp/" + name;
#else
    std::string dir = app_.photo_dir;
    // With no folder configured, photos go beside the saved game.
    if (dir.empty()) dir = std::filesystem::path(game_.save_path()).parent_path().string();
    make_dirs(dir);
    const std::string path = path_join(dir, name);
#endif
    if (img.empty() || !render::write_png(path, img)) {
        app_.log(strf(N_("Foto: no se pudo escribir %s"), path));
        host_.toast(tr("No se pudo guardar la foto"));
        return "";
    }
    // Reached only after a successful write, so a failed save keeps the previous path and size.
    // The size comes from the image because the retry may have made it smaller than asked.
    last_file_ = path;
    last_w_ = img.width;
    last_h_ = img.height;
#ifdef __EMSCRIPTEN__
    tevra_download_js(path.c_str(), name.c_str());
    host_.toast(strf(tr("Foto descargada: %s"), name));
#else
    host_.toast(strf(tr("Foto guardada: %s"), path));
#endif
    game_.play(Sound::Click);
    return path;
}

void PhotoMode::draw(Toolkit& ui) {
    const ImVec2 vp = ui.viewport();
    const float w = std::min(PANEL_W, vp.x - 2.0f * MARGIN);
    begin_panel("##photo", {MARGIN, vp.y - MARGIN}, {.pivot = {0.0f, 1.0f}, .size = {w, 0.0f}});
    const float gap = ImGui::GetStyle().ItemSpacing.x;
    label(ui, tr("Foto"), GOLD, Font::Title);
    ImGui::SameLine();
    label(ui, tr("Arrastra, gira y acércate hasta la calle."), MUTED, Font::Small);

    // The time of day: the game's, or one of a few moments.
    const float chip_w = (w - 2.0f * ImGui::GetStyle().WindowPadding.x - 4.0f * gap) / 5.0f;
    // The width is a fifth of the row because there are four entries in HOURS plus the game's own;
    // changing that table means changing the divisor.
    const BtnOptions small{chip_w, Style::Navy, true, 44.0f, Font::Small};
    BtnOptions o = small;
    o.style = hour_ ? Style::Navy : Style::Gold;
    if (btn(ui, (std::string(tr("Hora del juego")) + "##hour").c_str(), o)) set_hour(std::nullopt);
    for (double hr : HOURS) {
        ImGui::SameLine();
        // Exact comparison works for chips because the stored value is a copy of the same table
        // entry. An hour set from elsewhere that is not in the table highlights none of them.
        o.style = hour_ && *hour_ == hr ? Style::Gold : Style::Navy;
        if (btn(ui, hour_text(hr).c_str(), o)) set_hour(hr);
    }
    // The weather: the game's, or any of the table's.
    const int per_row = 4;
    const float wchip =
        (w - 2.0f * ImGui::GetStyle().WindowPadding.x - (per_row - 1) * gap) / per_row;
    BtnOptions wo{wchip, Style::Navy, true, 44.0f, Font::Small};
    wo.style = weather_ ? Style::Navy : Style::Gold;
    if (btn(ui, (std::string(tr("Tiempo del juego")) + "##weather").c_str(), wo))
        set_weather(std::nullopt);
    int n = 1;
    for (const catalog::Weather& wt : catalog::WEATHER) {
        // Counting starts at 1 because the game's chip holds the first place: 1, 2 and 3 stay on
        // its row, and 4 starts a new one.
        if (n++ % per_row) ImGui::SameLine();
        wo.style = weather_ && *weather_ == wt.id ? Style::Gold : Style::Navy;
        if (btn(ui, tr(wt.name), wo)) set_weather(wt.id);
    }
    const float half = (w - 2.0f * ImGui::GetStyle().WindowPadding.x - gap) / 2.0f;
    // save() renders the city and rebinds the framebuffer, so it is queued instead of run while
    // the panel is being built. The lambda holds this, which must still exist when the host runs
    // it.
    if (btn(ui, tr("Guardar"), half, Style::Gold)) host_.later([this] { save(); });
    ImGui::SameLine();
    if (btn(ui, tr("Volver al juego"), half, Style::Red)) host_.later([this] { leave(); });
    cover_window(ui);
    end_panel();
}

}  // namespace tevra::ui
