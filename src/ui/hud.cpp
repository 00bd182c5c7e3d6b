/*
 * Ties the game's heads-up display together: it owns the shop, photo mode, screens and model
 * viewer, and is the host through which they show dialogs and toasts. Signals from Game, Director
 * and Cloud are wired up at construction and either refresh cached display values or open a
 * screen. Values that are polled instead are reread by a slow tick inside the per-frame update.
 * Input passes through watch_event, where the topmost layer gets the back key first. Most button
 * handlers only build a dialog, and the real change happens in the closure of the button that is
 * pressed. The last part turns display notches and toolkit margins into insets in UI units.
 */
#include "ui/hud.h"

#include <SDL.h>

#include <algorithm>

#include "core/format.h"
#include "core/tr.h"
#include "data/catalog.h"
#include "data/tables.h"
#include "data/weather_events.h"
#include "ui/model_viewer.h"
#include "ui/photo_mode.h"
#include "ui/portrait.h"
#include "ui/screens.h"
#include "ui/shop.h"
#include "ui/thumbnails.h"
#include "world/building_views.h"

namespace tevra::ui {

// Each part is built from earlier ones: shop_ takes the thumbnails and screens_ takes the shop.
// Members are initialised in the order the class declares them, whatever the order here, so that
// declaration order must be kept. `env` is moved from at once, which is why all later lines read
// env_. Without a renderer or models there are no thumbnails and the shop gets a null pointer. The
// photo closure looks at photo_ only when called.
Hud::Hud(HudEnv env)
    : env_(std::move(env)),
      thumbs_(env_.app.renderer && env_.app.models
                  ? std::make_unique<Thumbnails>(*env_.app.renderer, *env_.app.models, env_.game)
                  : nullptr),
      shop_(std::make_unique<Shop>(env_.game, env_.city, env_.ui, *this, thumbs_.get())),
      photo_(std::make_unique<PhotoMode>(env_.game, env_.city, env_.ui, *this, env_.app)),
      screens_(std::make_unique<Screens>(env_.game, env_.director, env_.cloud, env_.city, env_.ui,
                                         *this, env_.app, *shop_, [this] { photo_->enter(); })) {
    // Runs in the body, when every part exists, since a signal may reach screens_ or shop_.
    connect();
    safe_area_from_display();
    refresh_top();
    refresh_goal();
    collect_n_ = static_cast<int>(env_.game.collectable().size());
    // Starts from the mode already in force, so a HUD built in the middle of one doesn't take the
    // next mode change for an entry and close the panels.
    building_ = env_.city.interaction().mode() != world::Mode::None;
}

// Defined here because deleting through std::unique_ptr needs the complete types, which the
// includes above provide.
Hud::~Hud() = default;

// The closures capture `this`, so the connections must not outlive the HUD; links_ holds them for
// that reason. A new connection has to be stored there too.
void Hud::connect() {
    Game& g = env_.game;
    Director& d = env_.director;
    Cloud& c = env_.cloud;
    links_.push_back(g.stats_changed.connect([this] { refresh_top(); }));
    links_.push_back(g.goal_changed.connect([this] { refresh_goal(); }));
    links_.push_back(g.toast.connect([this](const std::string& t) { toast(t); }));
    links_.push_back(g.level_up.connect(
        [this](int level, const std::vector<std::string>& u) { screens_->level_up(level, u); }));
    links_.push_back(g.bribe_offer.connect([this](int uid) { screens_->bribe(uid); }));
    links_.push_back(d.event_started.connect(
        [this](const std::string& id, const EventInfo& i) { screens_->event_started(id, i); }));
    links_.push_back(d.event_ended.connect([this](const std::string& id) {
        // An event the catalog doesn't know is announced by its id.
        const catalog::Event* e = catalog::find_event(id);
        toast(strf(tr("Se acabó: %s"), e ? tr(e->name) : id));
        refresh_weather();
    }));
    links_.push_back(d.weather_changed.connect([this](WeatherId) { refresh_weather(); }));
    links_.push_back(c.conflict.connect([this](long long at) { screens_->cloud().conflict(at); }));
    links_.push_back(c.kicked.connect([this] { screens_->cloud().kicked(); }));
    links_.push_back(c.auto_loaded.connect([this] { on_auto_loaded(); }));
    links_.push_back(env_.ui.clicked.connect([this] { env_.game.play(Sound::Click); }));
}

// ---- Frame --------------------------------------------------------------------------------

void Hud::update(float dt) {
    // Closed in the frame before: its picture is no longer in any draw list.
    if (viewer_ && viewer_->closed()) viewer_.reset();
    if (viewer_) viewer_->update(dt);
    // The preference is a percentage: 125 becomes a scale of 1.25. Setting it each frame makes a
    // change in the settings show at once.
    env_.ui.set_ui_size(static_cast<float>(env_.game.prefs.ui_size) / 100.0f);
    const bool calm = env_.game.prefs.reduce_motion;
    toast_.set_quick(calm);
    dialogs_.set_quick(calm);
    // While toast_waits_ is set the toast isn't advanced, so its time doesn't run out.
    if (!toast_waits_) toast_.update(dt);
    dialogs_.update(dt);
    tick_acc_ += dt;
    if (tick_acc_ > TICK) {
        // Reset to zero instead of reduced by TICK, so one very long frame causes a single tick
        // and not a burst of them.
        tick_acc_ = 0.0f;
        tick();
    }
}

void Hud::tick() {
    if (screens_->info_open()) screens_->refresh_info();
    read_mood(top_, env_.director);
    read_chip_times(top_, env_.director);
    collect_n_ = static_cast<int>(env_.game.collectable().size());
}

// Opens what was asked for or left over from before this HUD existed. It waits for a drawn frame,
// and takes the requested screen before the welcome dialogs.
void Hud::end_of_first_frame() {
    first_frame_done_ = true;
    if (!env_.cloud.notice.empty()) {
        toast(env_.cloud.notice);
        // Cleared so that a later HUD over the same Cloud doesn't show the notice again.
        env_.cloud.notice.clear();
    }
    if (env_.app.next_screen && *env_.app.next_screen == Screen::Settings) show_settings();
    // Reset whatever its value was, so that a request is honoured once and not at each rebuild.
    if (env_.app.next_screen) *env_.app.next_screen = Screen::None;
    screens_->welcome();
}

// ---- Dialogs and toasts ------------------------------------------------------------------

void Hud::dialog(std::string title, DialogBody body, std::vector<DialogButton> buttons) {
    dialogs_.show({std::move(title), std::move(body), std::move(buttons)});
}

void Hud::swap_dialog(std::string title, DialogBody body, std::vector<DialogButton> buttons) {
    dialogs_.swap({std::move(title), std::move(body), std::move(buttons)});
}

void Hud::toast(const std::string& text) {
    toast_.show(text);
}

void Hud::end_toast(const std::string& text) {
    // Compares the text so that a caller can end its own message without cutting off a newer one
    // that has replaced it.
    if (toast_.text() == text) toast_.end();
}

void Hud::advisor_say(const std::string& who, const std::string& title, const std::string& text,
                      const std::string& mood, std::function<void(Toolkit&)> extra,
                      std::vector<DialogButton> buttons) {
    // Ensures the dialog can be answered: a caller that passes no buttons gets one that merely
    // closes it.
    if (buttons.empty()) buttons.push_back({tr("Entendido"), {}, Style::Gold});
    // The strings are captured by value because the body is drawn after this call, when the
    // caller's references may be dead.
    auto body = [who, text, mood, extra = std::move(extra)](Toolkit& ui) {
        advisor_words(ui, who, mood, text, ADVISOR_WORDS_W, extra);
    };
    dialog(title, DialogBody(std::function<void(Toolkit&)>(std::move(body))), std::move(buttons));
}

// ---- Refreshing ---------------------------------------------------------------------------

void Hud::refresh_top() {
    read_level_and_money(top_, env_.game);
    refresh_weather();
    refresh_supplies();
    skip_ = read_skip(env_.game);
    // A closed shop is skipped, as this runs on every stats change.
    if (shop_->open()) shop_->fill();
}

void Hud::refresh_weather() {
    read_weather(top_, env_.director);
}

void Hud::refresh_supplies() {
    read_supplies(top_, env_.game);
}

// A hidden goal returns before last_goal_ is updated, so the last one shown stays the point of
// comparison. If goal 3 was shown, then none, then goal 4, the test 4 != 3 announces the new one;
// if goal 3 comes back, nothing is said.
void Hud::refresh_goal() {
    goal_ = read_goal(env_.game);
    if (!goal_.visible) return;
    // A new goal is announced, but never at the first refresh of a freshly built HUD.
    if (last_goal_ >= 0 && env_.game.goal_index() != last_goal_)
        advisor_say("ivarn", tr("Nuevo objetivo"), goal_.text, "happy");
    last_goal_ = env_.game.goal_index();
}

// ---- Main buttons ------------------------------------------------------------------------

void Hud::collect_all() {
    const world::CollectedAll r = env_.city.collect_all();
    if (r.n > 0)
        toast(strf(trn("Cobrado: +%s monedas y +%d XP de %d edificio",
                       "Cobrado: +%s monedas y +%d XP de %d edificios", r.n),
                   Game::fmt(r.coins), r.xp, r.n));
    // Counted again right away, so the number doesn't stay stale until the next tick.
    collect_n_ = static_cast<int>(env_.game.collectable().size());
}

void Hud::toggle_timers() {
    Game& g = env_.game;
    g.show_timers = !g.show_timers;
    g.mark_dirty();
    env_.city.views().refresh_all(true);
}

// Asks before spending a skip. A lack of skips is reported before a lack of lux, and debug_skips
// passes over both tests. The costs and bills are worked out when the dialog opens.
void Hud::ask_skip() {
    Game& g = env_.game;
    if (!g.debug_skips && g.skips() <= 0) {
        toast(tr("No te quedan saltos de 24 h"));
        return;
    }
    if (!g.debug_skips && g.lux() < catalog::SKIP_LUX) {
        toast(tr("No tienes Morenetes suficientes"));
        return;
    }
    DialogBody body =
        std::string(tr("Pasan 24 horas en tu ciudad: se terminan las obras, los contratos y las "
                       "visitas de turistas, y lo que acabe te espera sin caducar.")) +
        "\n\n" +
        tr("Pero lo que cobres gracias al salto da la mitad de XP, y llegan al archivador las "
           "facturas del día entero (luz, agua, mantenimiento y servicios).") +
        "\n\n" +
        strf(tr("Solo se puede guardar un salto. Al subir de nivel se va llenando el siguiente: "
                "más si has tardado en subir y menos si vas sobrado de dinero. Ahora: %d %%."),
             round_i(g.skip_progress() * 100.0)) +
        "\n\n" +
        strf(trn("Cada salto cuesta %d Moreneta.", "Cada salto cuesta %d Morenetes.",
                 catalog::SKIP_LUX),
             catalog::SKIP_LUX);
    // What the day's bills will take, worked out by the rules that will issue them.
    const long long bills = g.skip_bills();
    body.text += "\n\n";
    body.text += bills > 0 ? strf(trn("Con este salto llegarán facturas por %s moneda.",
                                      "Con este salto llegarán facturas por %s monedas.", bills),
                                  Game::fmt(bills))
                           : std::string(tr("Con este salto no llegará ninguna factura."));
    // Bills equal to the coins at hand raise no alert: with 500 coins, 500 in bills passes and 501
    // warns. The skip itself is paid in lux, so it doesn't reduce the coins compared here.
    if (bills > g.coins())
        body.alert =
            strf(trn("Es más de lo que tienes (%s moneda): no podrás pagarlas todas.",
                     "Es más de lo que tienes (%s monedas): no podrás pagarlas todas.", g.coins()),
                 Game::fmt(g.coins()));
    dialog(tr("Saltar 24 h"), std::move(body),
           {{strf(trn("Saltar (%d Moreneta)", "Saltar (%d Morenetes)", catalog::SKIP_LUX),
                  catalog::SKIP_LUX),
             [this] {
                 // The state may have changed since the dialog opened, so the result of skip_day()
                 // decides whether success is announced.
                 if (env_.game.skip_day()) toast(tr("Han pasado 24 horas"));
             },
             Style::Gold},
            {tr("Cancelar"), {}, Style::Navy}});
}

void Hud::ask_area_contract() {
    screens_->area_contract();
}
void Hud::show_advisors() {
    screens_->advisors();
}
void Hud::show_supplies() {
    screens_->supplies();
}
void Hud::show_archive() {
    screens_->archive();
}
void Hud::show_settings() {
    screens_->settings();
}

// Does nothing when there is no problem. A failed retry calls this method again, which builds a
// new dialog with the reason as it is by then.
void Hud::show_save_problem() {
    Game& g = env_.game;
    if (g.save_problem() == SaveProblem::None) return;
    const std::string body =
        strf(tr("No se ha podido guardar la partida en %s: %s."), g.save_path(),
             g.save_problem_text()) +
        "\n\n" +
        tr("Lo vuelvo a intentar yo solo cada poco, y la última partida guardada sigue intacta. "
           "Si cierras el juego antes de que se guarde, perderás los cambios de ahora.");
    dialog(tr("Partida sin guardar"), body,
           {{tr("Reintentar ahora"),
             [this] {
                 if (env_.game.save_game())
                     toast(tr("Partida guardada"));
                 else
                     show_save_problem();
             },
             Style::Gold},
            {tr("Entendido"), {}, Style::Navy}});
}

// The flag keeps repeated quit requests from piling up the same question. Each button lowers it,
// so a later request can ask again.
void Hud::ask_quit_unsaved() {
    if (asking_quit_) return;
    asking_quit_ = true;
    const std::string body =
        strf(tr("No se ha podido guardar: %s. ¿Salir igualmente?"), env_.game.save_problem_text()) +
        "\n\n" + tr("Si sales ahora se perderán los cambios que no se han guardado.");
    dialog(tr("Partida sin guardar"), body,
           {{tr("Salir sin guardar"),
             [this] {
                 asking_quit_ = false;
                 if (env_.app.quit_unsaved) env_.app.quit_unsaved();
             },
             Style::Red},
            {tr("Seguir jugando"), [this] { asking_quit_ = false; }, Style::Gold}});
}

void Hud::toggle_photo() {
    // Only entering is refused while something blocks; leaving photo mode must work at any time.
    if (!photo_->on() && blocking()) return;
    photo_->toggle();
}

// Needs the model store and a known id, and otherwise does nothing. Upgrade 0 is the plain
// building and adds nothing to the title.
void Hud::show_model(const std::string& id, int up) {
    if (!env_.app.models || catalog::item(id).empty()) return;
    std::string title = tr(catalog::item(id).name.c_str());
    if (up > 0) title += "   " + strf(tr("Mejora %d/%d"), up, catalog::MAX_UPGRADE);
    viewer_ = std::make_unique<ModelViewer>(*env_.app.models, id, up, std::move(title));
    if (env_.game.prefs.reduce_motion) viewer_->set_auto_spin(false);
}

bool Hud::watch_event(const SDL_Event& e) {
    // Key repeats don't count, so holding the key closes one layer and not the viewer followed by
    // the dialog under it. SDLK_AC_BACK is the back button on Android.
    const bool back = e.type == SDL_KEYDOWN && !e.key.repeat &&
                      (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK);
    if (back && viewer_) {
        // The viewer is only asked to close here. It is destroyed in update(), because this
        // frame's draw list may still use its picture.
        viewer_->close();
        return true;
    }
    // A dialog without a way out swallows the key as it swallows every other input.
    if (back && dialogs_.visible()) {
        dialogs_.leave();
        return true;
    }
    if (e.type == SDL_KEYDOWN) screens_->cloud().key(e.key.keysym.sym);
    if (viewer_) viewer_->watch(e, env_.ui.viewport());
    return false;
}

// ---- What the scene tells the HUD --------------------------------------------------------

void Hud::on_mode_changed() {
    // Compares with the previous state to find the moment of entry. Going from one mode straight
    // to another leaves the panels alone but still tells the screens; going back to none does
    // neither.
    const bool was = building_;
    building_ = env_.city.interaction().mode() != world::Mode::None;
    // Entering a mode closes the info panel and the shop.
    if (building_ && !was) close_panels();
    if (building_) screens_->mode_changed();
}

void Hud::on_ghost_moved(bool ok) {
    screens_->ghost_moved(ok);
}

void Hud::show_info(int uid) {
    // A uid of 0 means that nothing is selected, and clearing the selection shouldn't close the
    // shop.
    if (uid) shop_->close();
    screens_->show_info(uid);
}

void Hud::refresh_info() {
    screens_->refresh_info();
}

// Peels off one layer: in photo mode it only leaves that mode, and a second call is needed for the
// panels.
void Hud::close_panels() {
    if (photo_->on()) {
        photo_->leave();
        return;
    }
    // The test is needed because toggling a closed shop would open it. The info panel is dismissed
    // by clearing the selection, which keeps the scene and the panel in step.
    if (screens_->shop_open()) screens_->toggle_shop();
    if (screens_->info_open()) env_.city.interaction().select(0);
}

void Hud::toggle_shop() {
    screens_->toggle_shop();
}

void Hud::ask_chunk(Tile chunk) {
    screens_->chunk(chunk);
}

void Hud::on_area_signed(const AreaSigning& result) {
    screens_->area_signed(result);
}

// ---- The Cloud's signals -----------------------------------------------------------------

void Hud::on_auto_loaded() {
    if (env_.app.log) env_.app.log("Partida actualizada desde la nube");
    if (env_.app.restart) env_.app.restart();
}

// ---- Safe area ---------------------------------------------------------------------------

void Hud::apply_safe_area(int screen_w, int screen_h, int safe_x, int safe_w) {
    // Turns the safe strip, given in screen units, into left and right margins in UI units. With a
    // screen 2400 wide, a viewport 1200 wide, safe_x 100 and safe_w 2240, the scale is 0.5 and the
    // margins are 50 and (2400 - 2340) * 0.5 = 30. An empty screen size leaves both at zero.
    display_l_ = display_r_ = 0.0f;
    if (screen_w > 0 && screen_h > 0) {
        const float sx = env_.ui.viewport().x / static_cast<float>(screen_w);
        display_l_ = static_cast<float>(safe_x) * sx;
        display_r_ = static_cast<float>(screen_w - (safe_x + safe_w)) * sx;
    }
    update_insets();
}

void Hud::update_insets() {
    const Toolkit::Insets s = env_.ui.safe_area();
    // The toolkit's margins are divided by the UI scale, and the floor of 0.01 prevents a division
    // by zero. On the left and right the larger source wins: 90 at scale 1.5 is 60, which beats a
    // display margin of 50. Top and bottom come from the toolkit alone.
    const float k = std::max(0.01f, env_.ui.ui_scale());
    inset_l_ = std::max(display_l_, s.left / k);
    inset_r_ = std::max(display_r_, s.right / k);
    inset_t_ = s.top / k;
    inset_b_ = s.bottom / k;
}

void Hud::safe_area_from_display() {
    last_viewport_ = env_.ui.viewport();
    // Done before the early returns, so the insets are valid on a desktop or when SDL can't report
    // the bounds.
    update_insets();
    if (!env_.app.mobile || !env_.ui.window()) return;
    // SDL 2 reports the part of the display free of notches and bars as its usable bounds.
    const int display = SDL_GetWindowDisplayIndex(env_.ui.window());
    SDL_Rect full{}, usable{};
    if (display < 0 || SDL_GetDisplayBounds(display, &full) != 0 ||
        SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return;
    // Both rectangles are in desktop coordinates, so the display's own origin is subtracted to get
    // an offset inside it.
    apply_safe_area(full.w, full.h, usable.x - full.x, usable.w);
}

// ---- Boxes of the controls as drawn ------------------------------------------------------

void Hud::later(std::function<void()> f) {
    screens_->later(std::move(f));
}

void Hud::remember(const std::string& name) {
    // ImGui reports the rectangle of the last item submitted, so this must be called right after
    // the control it names.
    boxes_.emplace_back(name, Box{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
}

Box Hud::box_of(const std::string& name) const {
    // The first entry with the name wins, and an unknown name gives a default Box.
    for (const auto& [n, b] : boxes_)
        if (n == name) return b;
    return {};
}

}  // namespace tevra::ui
