#pragma once
// The cloud account from the player's side: the cloud screen (linked or not), the account
// creation and sign-in flows on the numeric keypad, the save and load results, the dialog for
// a newer save made elsewhere and the one for a session taken over by another device.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "cloud/cloud.h"
#include "game/game.h"
#include "ui/app_links.h"
#include "ui/keypad.h"
#include "ui/screen_host.h"
#include "world/interaction.h"

namespace tevra::ui {

class CloudScreens {
  public:
    CloudScreens(Game& game, Cloud& cloud, world::Interaction& modes, Toolkit& ui, ScreenHost& host,
                 const AppLinks& app)
        : game_(game), cloud_(cloud), modes_(modes), ui_(ui), host_(host), app_(app) {}

    // The cloud screen; `swap` replaces the visible dialog (the settings) at once.
    void show(bool swap = false);
    // A PIN, then a new account with the city uploaded to it.
    void create();
    // The account id, the PIN, a confirmation, then the account's city replaces this one.
    void enter();
    // The keypad dialog; `on_pin` gets the digits once "OK" accepts them.
    void ask_pin(const std::string& title, const std::string& text,
                 std::function<void(const std::string&)> on_pin, int min_len = Keypad::PIN_MIN,
                 int max_len = Keypad::PIN_MAX, bool masked = true);
    // Someone else saved a newer city: load it or keep this one, no third way out.
    void conflict(long long saved_at);
    // Another device took the account: everything closes and the only way on is to quit.
    void kicked();
    void after_save(const Cloud::Reply& r);
    void after_load(const Cloud::Reply& r);

    // When the city last reached the cloud ("Guardada en la nube hace 15 min").
    static std::string saved_line(const Cloud& c, const Game& g);
    // Why automatic saving waits (the session's claim has not come through); "" when it runs.
    static std::string waiting_line(const Cloud& c);

    // A key while a keypad shows; true when the keypad took it.
    bool key(SDL_Keycode k);
    // The keypad that shows now, or null.
    const Keypad* keypad() const;

  private:
    struct OpenPad {
        Keypad pad;
        std::function<void(const std::string&)> on_pin;
        bool shown = false;  // its dialog has drawn: it is the visible one
    };
    void body(Toolkit& ui);
    void ok(const std::shared_ptr<OpenPad>& p);
    void ask_unlink();
    void pin_lost(Toolkit& ui);
    void retype_pin();
    void ask_delete();
    void error(const std::string& text);
    // The city came from the cloud: a notice for the next HUD, which a scene restart builds.
    static void loaded(Cloud& cloud, const AppLinks& app);
    Cloud::Callback load_done();
    // Callbacks of requests that may come back after this HUD is gone. The answer ends the
    // "Conectando..." toast, so it never stands over the dialog that answer opens.
    Cloud::Callback guarded(std::function<void(const Cloud::Reply&)> handle);
    void connecting();
    void answered();

    Game& game_;
    Cloud& cloud_;
    world::Interaction& modes_;
    Toolkit& ui_;
    ScreenHost& host_;
    const AppLinks& app_;
    std::weak_ptr<OpenPad> pad_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tevra::ui
