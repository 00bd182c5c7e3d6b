/*
 * Turns calls such as click, pinch or press into SDL events for a running game and reads back its
 * controls, sounds and pixels. Input ends in send(), which queues an event, has the game poll the
 * queue and draws one frame. Screen positions come from the camera or from the controls last
 * drawn, so start() belongs before any tap or press. mouse_ and fingers_ remember where the
 * pointer and fingers were last, and each motion event takes its relative movement from them.
 */
#include "player.h"

#include <epoxy/gl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <thread>

#include "platform/http_curl.h"
#include "ui/hud.h"
#include "world/building_views.h"

namespace tevra::testkit {

namespace {

// The process id keeps test programs running at once apart, and the atomic counter does the same
// for players within one program. A folder left by an earlier process with the same id is cleared
// first.
std::string fresh_dir() {
    static std::atomic<int> seq{0};
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tevra-player-" + std::to_string(::getpid()) + "-" + std::to_string(seq++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Queued for the next poll, as SDL queues what the hardware reports.
void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

}  // namespace

// The callback runs inside this call, before it returns, so nothing is ever left in flight and
// poll() has no work.
void OfflineHttp::request(const HttpRequest&, Callback done) {
    ++requests;
    HttpResponse r;
    r.result = 7;  // could not connect
    r.error = "offline";
    if (done) done(r);
}

LoopbackHttp::LoopbackHttp(std::string origin)
    : origin_(std::move(origin)), real_(std::make_unique<CurlHttp>()) {}

LoopbackHttp::~LoopbackHttp() = default;

void LoopbackHttp::request(const HttpRequest& req, Callback done) {
    // rfind starting at 0 can match only at the very beginning, so an address that merely contains
    // the origin further on stays offline.
    if (req.url.rfind(origin_, 0) == 0)
        real_->request(req, std::move(done));
    else
        offline_.request(req, std::move(done));
}

void LoopbackHttp::poll() {
    // Only the real client needs polling, since offline requests were already answered inside
    // request().
    real_->poll();
}

int LoopbackHttp::in_flight() const {
    return real_->in_flight();
}

Player::Player(PlayerOptions o)
    : dir_(o.data_dir.empty() ? fresh_dir() : o.data_dir),
      own_dir_(o.data_dir.empty()),
      clock_(o.start_time) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The game gets plain pointers to this player's clock, speaker and HTTP members. They are
    // declared before app_ and so outlive it; keep that order in the class.
    AppOptions a;
    a.clock = &clock_;
    a.audio = &speaker_;
    a.http = &http_;
    if (!o.cloud_url.empty()) {
        // Only the cloud server's origin goes out: scheme, host and port of the endpoint.
        const std::size_t host = o.cloud_url.find("//");
        const std::size_t path = o.cloud_url.find('/', host == std::string::npos ? 0 : host + 2);
        loopback_ = std::make_unique<LoopbackHttp>(o.cloud_url.substr(0, path));
        a.http = loopback_.get();
        // The temporary stream closes at the end of this statement, so the settings are on disk
        // before the App is built below. In a kept data directory this replaces any earlier
        // device.cfg.
        std::ofstream(dir_ + "/device.cfg") << "[network]\ncloud_url=" << o.cloud_url << "\n";
    }
    a.data_dir = dir_;
    a.pictures_dir = dir_ + "/Pictures";  // never the real folder
    a.width = o.width;
    a.height = o.height;
    a.seed = o.seed;
    app_ = std::make_unique<App>(std::move(a));
    if (SDL_Window* w = app_->window()) window_id_ = SDL_GetWindowID(w);
    // Building the App leaves its context current; it is remembered here so make_current() can
    // bring it back after another player has drawn.
    gl_ = SDL_GL_GetCurrentContext();
    // No event is sent for this: the centre is just the point the first movement is measured from.
    mouse_ = screen_size() * 0.5f;
}

// The game must go while its own context is current, so that GL objects it frees are its own and
// not another player's. Only then is the directory removed, and the error code keeps a failed
// removal from throwing out of the destructor.
Player::~Player() {
    make_current();
    app_.reset();
    std::error_code ec;
    if (own_dir_) std::filesystem::remove_all(dir_, ec);
}

// ---- Time -------------------------------------------------------------------------------

void Player::skip_welcome() {
    if (app().hud()) app().hud()->clear_dialogs();
    frame();
}

// The loop ends either when the cover goes or when the frames run out, so the cover is checked
// again to tell which. The default 600 frames are 10 seconds on the game clock.
bool Player::start(int max_frames) {
    if (!app_->city()) return false;
    for (int i = 0; i < max_frames && app_->city()->covered(); ++i) frame();
    if (app_->city()->covered()) return false;
    frame();  // the first picture of the town, so the HUD's controls are known
    return true;
}

void Player::make_current() const {
    // Several players may run side by side, each drawing with its own window's context.
    if (gl_ && app_ && app_->window() && SDL_GL_GetCurrentContext() != gl_)
        SDL_GL_MakeCurrent(app_->window(), gl_);
}

void Player::frame(double dt) {
    make_current();
    // The clock moves first, so the game already reads the new time while it works out this frame.
    clock_.advance(dt);
    app_->frame(dt);
}

void Player::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) frame(dt);
}

bool Player::wait_for(const std::function<bool()>& done, double real_secs) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(real_secs * 1000.0));
    // The condition is tested before the time limit, so one that already holds costs no frame.
    // Each pass moves the game clock by one FRAME however long it really took; only the limit
    // counts real time.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frame();
    }
    return true;
}

void Player::wait(double secs, double step) {
    // Repeated subtraction can leave a tiny rounding remainder, which the threshold keeps from
    // becoming an extra frame. wait(0.6) draws frames of 0.25, 0.25 and 0.1 seconds. The step must
    // be positive, or secs never shrinks.
    while (secs > 1e-9) {
        const double dt = std::min(step, secs);
        frame(dt);
        secs -= dt;
    }
}

// ---- Events -----------------------------------------------------------------------------

void Player::send(SDL_Event e) {
    make_current();
    push(e);
    // One poll takes in everything queued, including the touch copies pushed just before, so a
    // finger event and its mouse copies share a single frame.
    app_->poll_events();
    frame();
}

SDL_Event Player::mouse_button(glm::vec2 at, int button, bool down, bool emulated) const {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_id_;
    // SDL_TOUCH_MOUSEID is how SDL marks a mouse event made from a touch, which lets the game tell
    // the copy from a real mouse.
    e.button.which = emulated ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    return e;
}

SDL_Event Player::mouse_motion(glm::vec2 at, glm::vec2 rel, bool emulated) const {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_id_;
    e.motion.which = emulated ? SDL_TOUCH_MOUSEID : 0;
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    // Position and movement are each cut to whole points. Going from 99.6 to 100.4 changes x from
    // 99 to 100, yet xrel is 0.
    e.motion.xrel = static_cast<Sint32>(rel.x);
    e.motion.yrel = static_cast<Sint32>(rel.y);
    return e;
}

SDL_Event Player::finger(Uint32 type, int id, glm::vec2 at, glm::vec2 rel) const {
    const glm::vec2 size = screen_size();
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    // SDL gives finger positions and movements as fractions of the window: x 640 in a 1280-wide
    // window becomes 0.5.
    e.tfinger.x = at.x / size.x;
    e.tfinger.y = at.y / size.y;
    e.tfinger.dx = rel.x / size.x;
    e.tfinger.dy = rel.y / size.y;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    e.tfinger.windowID = window_id_;
    return e;
}

void Player::mouse_move(glm::vec2 at) {
    const glm::vec2 rel = at - mouse_;
    mouse_ = at;
    send(mouse_motion(at, rel, false));
}

void Player::mouse_down(glm::vec2 at, int button) {
    // A press somewhere new is preceded by a motion event with its own frame, so hover state is up
    // to date; a press on the same spot sends no motion.
    if (at != mouse_) mouse_move(at);
    send(mouse_button(at, button, true, false));
}

void Player::mouse_up(glm::vec2 at, int button) {
    if (at != mouse_) mouse_move(at);
    send(mouse_button(at, button, false, false));
}

void Player::click(glm::vec2 at, int button) {
    mouse_down(at, button);
    mouse_up(at, button);
}

void Player::drag(glm::vec2 from, glm::vec2 to, int button, int steps) {
    mouse_down(from, button);
    // Going from 0 to 80 in 8 steps stops at 10, 20 and so on up to 80. If rounding leaves the
    // last stop off `to`, mouse_up() sends the missing move before releasing.
    for (int i = 1; i <= steps; ++i)
        mouse_move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    mouse_up(to, button);
}

void Player::wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = window_id_;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    send(e);
}

// SDL delivers the first finger twice: first as mouse events marked as touch copies, then as
// the finger event itself; later fingers come only as finger events.
void Player::finger_down(int id, glm::vec2 at) {
    // Only a finger landing on an empty screen gets mouse copies. If it lifts while a second stays
    // down, the next one to land gets none. The copies are pushed rather than sent, so they wait
    // for the finger event below and arrive ahead of it.
    if (fingers_.empty()) {
        emulated_finger_ = id;
        push(mouse_motion(at, at - mouse_, true));
        push(mouse_button(at, SDL_BUTTON_LEFT, true, true));
        mouse_ = at;
    }
    fingers_.emplace_back(id, at);
    send(finger(SDL_FINGERDOWN, id, at, {0.0f, 0.0f}));
}

void Player::finger_move(int id, glm::vec2 at) {
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [id](auto& f) { return f.first == id; });
    // Moving or lifting a finger that is not down does nothing, not even a frame.
    if (it == fingers_.end()) return;
    const glm::vec2 rel = at - it->second;
    it->second = at;
    if (id == emulated_finger_) {
        push(mouse_motion(at, rel, true));
        mouse_ = at;
    }
    send(finger(SDL_FINGERMOTION, id, at, rel));
}

void Player::finger_up(int id, glm::vec2 at) {
    auto it =
        std::find_if(fingers_.begin(), fingers_.end(), [id](auto& f) { return f.first == id; });
    if (it == fingers_.end()) return;
    // Lifting somewhere new first sends a motion there, so the release happens where the finger
    // already is.
    if (at != it->second) finger_move(id, at);
    fingers_.erase(
        std::find_if(fingers_.begin(), fingers_.end(), [id](auto& f) { return f.first == id; }));
    if (id == emulated_finger_) {
        push(mouse_button(at, SDL_BUTTON_LEFT, false, true));
        // With -1 no finger matches, so those still down go on without mouse copies. Finger ids
        // must therefore not be -1.
        emulated_finger_ = -1;
    }
    send(finger(SDL_FINGERUP, id, at, {0.0f, 0.0f}));
}

void Player::touch(glm::vec2 at) {
    finger_down(0, at);
    finger_up(0, at);
}

void Player::touch_drag(glm::vec2 from, glm::vec2 to, int steps) {
    finger_down(0, from);
    for (int i = 1; i <= steps; ++i)
        finger_move(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    finger_up(0, to);
}

void Player::pinch(glm::vec2 centre, float from_gap, float to_gap, int steps) {
    // Both fingers sit on a horizontal line, half the gap either side of the centre. Around x 640,
    // widening from 100 to 200 takes finger 0 from 590 to 540 and finger 1 from 690 to 740.
    const auto at = [&](int f, float gap) {
        return centre + glm::vec2((f == 0 ? -0.5f : 0.5f) * gap, 0.0f);
    };
    finger_down(0, at(0, from_gap));
    finger_down(1, at(1, from_gap));
    for (int i = 1; i <= steps; ++i) {
        const float gap = from_gap + (to_gap - from_gap) * (static_cast<float>(i) / steps);
        finger_move(0, at(0, gap));
        finger_move(1, at(1, gap));
    }
    // Finger 0, the one with the mouse copies when no other was down before, lifts last.
    finger_up(1, at(1, to_gap));
    finger_up(0, at(0, to_gap));
}

void Player::key_down(SDL_Keycode k, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window_id_;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = k;
    // The scancode follows from the keycode through the current layout, so handlers reading either
    // one see the same key. The modifier field stays 0.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    send(e);
}

void Player::key_up(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.windowID = window_id_;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = k;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    send(e);
}

void Player::key(SDL_Keycode k) {
    key_down(k);
    key_up(k);
}

// ---- The screen -------------------------------------------------------------------------

glm::vec2 Player::screen_size() const {
    // These are window points, as mouse events use, not the drawable pixels of screenshot().
    // Without a window the size is 0 by 0.
    int w = 0, h = 0;
    if (SDL_Window* win = app_->window()) SDL_GetWindowSize(win, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::optional<glm::vec2> Player::screen_of(glm::vec3 world) const {
    return app_->city()->rig.world_to_screen(world);
}

glm::vec2 Player::tile_px(Tile t) const {
    const float T = static_cast<float>(TILE);
    // Half a tile is added to aim at the middle: tile (3, 5) gives 3.5 and 5.5 tile lengths at
    // ground level. A point behind the camera gives (-1, -1), outside the window.
    return screen_of({(t.x + 0.5f) * T, 0.0f, (t.z + 0.5f) * T}).value_or(glm::vec2(-1.0f));
}

glm::vec2 Player::building_px(int uid) const {
    world::City& c = *app_->city();
    // Aims at half the height above the view's position. Without a view it falls back to the tile
    // at the building's x and z, and an unknown uid gives (-1, -1).
    if (const world::BuildingView* v = c.views().view(uid))
        return screen_of(v->position + glm::vec3(0.0f, v->height * 0.5f, 0.0f))
            .value_or(glm::vec2(-1.0f));
    const Building* b = app_->game().get(uid);
    return b ? tile_px({b->x, b->z}) : glm::vec2(-1.0f);
}

void Player::tap_tile(Tile t, bool by_touch) {
    by_touch ? touch(tile_px(t)) : click(tile_px(t));
}

void Player::tap_building(int uid, bool by_touch) {
    by_touch ? touch(building_px(uid)) : click(building_px(uid));
}

// ---- The HUD ----------------------------------------------------------------------------

const ui::Toolkit::Control* Player::control(const std::string& label) const {
    const ui::Toolkit* ui = app_->ui();
    if (!ui) return nullptr;
    // The label must match exactly, and the first of several equal ones wins. The pointer leads
    // into the toolkit's list, so take what is needed from it before the next frame.
    for (const auto& c : ui->controls())
        if (c.label == label) return &c;
    return nullptr;
}

std::optional<glm::vec2> Player::control_px(const std::string& label) const {
    const ui::Toolkit::Control* c = control(label);
    if (!c) return std::nullopt;
    const float s = app_->ui()->ui_scale();
    // Control boxes are in unscaled UI units: edges at 100 and 200 with a scale of 1.5 put the
    // centre at 225 window points.
    return glm::vec2((c->min.x + c->max.x) * 0.5f * s, (c->min.y + c->max.y) * 0.5f * s);
}

bool Player::press(const std::string& label, bool by_touch) {
    // A player waits for a panel or dialog to appear and settle before reaching for it.
    std::optional<glm::vec2> at = control_px(label);
    // The control counts as settled once two frames in a row put its centre less than half a point
    // apart. One still moving after the last frame is pressed where it was last seen; one that is
    // gone by then gives false.
    for (int i = 0; i < PRESS_WAIT_FRAMES; ++i) {
        frame();
        const std::optional<glm::vec2> now = control_px(label);
        if (at && now && glm::length(*at - *now) < 0.5f) break;
        at = now;
    }
    if (!at) return false;
    by_touch ? touch(*at) : click(*at);
    frame();  // what the press closed is drawn no more, as before a player's next move
    return true;
}

bool Player::press_dialog(const std::string& label) {
    const ui::Hud* hud = app_->hud();
    if (!hud) return false;
    const ui::Dialogs& d = hud->dialogs();
    for (int i = 0; i < PRESS_WAIT_FRAMES && d.visible() && d.alpha() < 1.0f; ++i) frame();
    // Checked after the wait, because the dialog may have closed while those frames ran.
    if (!d.visible()) return false;
    const std::vector<ui::DialogButton>& buttons = d.current().buttons;
    // Labels and boxes are matched by index, and the second bound guards against a dialog with
    // fewer boxes than buttons.
    for (std::size_t i = 0; i < buttons.size() && i < d.button_boxes().size(); ++i) {
        if (buttons[i].label != label) continue;
        const ui::Box& b = d.button_boxes()[i];
        const float s = app_->ui()->ui_scale();
        click({(b.min.x + b.max.x) * 0.5f * s, (b.min.y + b.max.y) * 0.5f * s});
        frame();
        // Return at once: the click may have closed or replaced the dialog that `buttons` and `b`
        // refer to.
        return true;
    }
    return false;
}

std::vector<std::string> Player::labels() const {
    std::vector<std::string> out;
    if (const ui::Toolkit* ui = app_->ui())
        for (const auto& c : ui->controls()) out.push_back(c.label);
    return out;
}

// ---- Sounds and pictures ----------------------------------------------------------------

int Player::plays(const std::string& sound) const {
    return static_cast<int>(std::count(speaker_.plays.begin(), speaker_.plays.end(), sound));
}

render::Image Player::screenshot() const {
    render::Image img;
    SDL_Window* w = app_->window();
    if (!w) return img;
    make_current();
    // The picture is in real pixels, which can outnumber window points on a high-density display,
    // so positions from control_px() may need scaling before they index it.
    SDL_GL_GetDrawableSize(w, &img.width, &img.height);
    std::vector<std::uint8_t> rows(static_cast<size_t>(img.width) * img.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    img.rgba.resize(rows.size());
    const size_t stride = static_cast<size_t>(img.width) * 4;
    // In a picture 720 rows high, row 0 is copied from GL row 719.
    for (int y = 0; y < img.height; ++y)  // GL rows start at the bottom
        std::copy_n(&rows[(img.height - 1 - y) * stride], stride, &img.rgba[y * stride]);
    // Blending can leave any alpha in the frame buffer; forcing 255 keeps the saved picture from
    // showing as see-through.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

bool Player::picture(const std::string& png_path) const {
    const render::Image img = screenshot();
    // An image without pixels, as when there is no window, counts as failure and writes no file.
    return !img.empty() && render::write_png(png_path, img);
}

int first_of(const Game& g, const std::string& id) {
    for (const Building& b : g.buildings)
        if (b.id == id) return b.uid;
    return 0;
}

std::optional<Tile> cottage_spot(const Game& g) {
    for (const Tile r : g.linked_roads())
        for (const Tile d : {Tile{1, 0}, Tile{-2, 0}, Tile{0, 1}, Tile{0, -2}}) {
            // The offsets suit a footprint two tiles wide counted from its lowest corner. Beside a
            // road at x 10 it starts at 11, or at 8 to cover 8 and 9, touching the road either
            // way.
            const Tile t{r.x + d.x, r.z + d.z};
            if (g.can_place("casita", t.x, t.z, 0)) return t;
        }
    return std::nullopt;
}

}  // namespace tevra::testkit
