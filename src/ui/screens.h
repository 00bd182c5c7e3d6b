#pragma once
// The screens that stand in the HUD's frame, reached from the frame's buttons and from the
// notifications of Game and Director. This is the one place a screen is opened from: the
// shop, the info panel, the level-up, event, bribe, advisors, archive, supplies, settings
// and area-contract screens replace their entry here. Until then each opens a plain dialog
// with its title and main text.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enum_names.h"
#include "director/event_info.h"
#include "game/game.h"
#include "game/tile.h"
#include "ui/action_bar.h"
#include "ui/cloud_screen.h"
#include "ui/contract_picker.h"
#include "ui/debug_panel.h"
#include "ui/dialog.h"
#include "ui/info_panel.h"
#include "ui/screen_host.h"
#include "ui/settings_screen.h"
#include "ui/shop.h"
#include "ui/stats_screen.h"

namespace tevra::ui {

// The archive's two lists of bills. The text names are the tabs' names in logs and tests.
enum class ArchiveTab : std::uint8_t { Pending, Paid };
inline constexpr std::array<std::string_view, 2> ARCHIVE_TAB_NAMES{"pending", "paid"};
constexpr std::string_view archive_tab_name(ArchiveTab t) {
    return enum_name(ARCHIVE_TAB_NAMES, t);
}

// One bill as the archive lists it.
struct BillRow {
    long long id = 0;
    std::string icon, title, amount, status;
    std::uint32_t status_color = 0;
    bool payable = false;  // on the pending tab with the coins to pay it
};
std::vector<BillRow> bill_rows(const Game& g, const std::vector<Bill>& bills, bool pending);

// What the power and water screen says and shows.
struct SuppliesView {
    std::string words, mood;
    double power_share = 1.0, water_share = 1.0;
    std::string power_line, water_line, bill_line;
    std::uint32_t bill_color = 0;
};
SuppliesView read_supplies(const Game& g);

class Screens {
  public:
    // `photo` is what the settings' "Foto" starts.
    Screens(Game& game, Director& director, Cloud& cloud, world::City& city, Toolkit& ui,
            ScreenHost& host, const AppLinks& app, Shop& shop, std::function<void()> photo)
        : game_(game),
          director_(director),
          cloud_(cloud),
          city_(city),
          ui_(ui),
          host_(host),
          app_(app),
          shop_(shop),
          picker_(game, city.interaction(), host),
          info_(game, city, ui, host, [this](int uid) { picker_.show_contracts(uid); }),
          bar_(game, city.interaction(), city.rig, ui, host),
          settings_(
              game, cloud, city, ui, host, app,
              {[this] { cloud_screens_.show(true); }, [this] { debug_.show(); }, std::move(photo)}),
          stats_(game, host),
          cloud_screens_(game, cloud, city.interaction(), ui, host, app),
          debug_(game, director, host, app.renderer) {}

    // At the end of the HUD's first frame: crash report, damaged save, tutorial, daily reward,
    // cloud welcome.
    void welcome();
    void level_up(int level, const std::vector<std::string>& unlocked);
    void event_started(const std::string& id, const EventInfo& info);
    void bribe(int uid);
    void advisors();
    void archive();
    void supplies();
    void settings();
    // The shop along the bottom; its toggle also closes the other panels and any mode.
    void toggle_shop();
    bool shop_open() const;
    // The building info panel (0: none).
    void show_info(int uid);
    void refresh_info() { info_.refresh(); }
    bool info_open() const { return info_.open(); }
    void draw_info() { info_.draw(); }
    void area_contract() { picker_.ask_area_contract(); }
    void area_signed(const AreaSigning& r);
    void chunk(Tile c);
    // The bar along the bottom while the scene is in a mode.
    void draw_action_bar() { bar_.draw(); }
    void mode_changed() { bar_.fill(); }
    void ghost_moved(bool ok) { bar_.ghost_moved(ok); }
    // After the dialogs have drawn: a contract card's pick runs here.
    void after_frame();
    // Runs `f` once the dialogs have drawn: a control in a dialog's body must not close or
    // replace its own dialog while the body is being drawn.
    void later(std::function<void()> f) { later_.push_back(std::move(f)); }

    InfoPanel& info() { return info_; }
    ContractPicker& picker() { return picker_; }
    ActionBar& bar() { return bar_; }
    SettingsScreen& settings_screen() { return settings_; }
    StatsScreen& stats() { return stats_; }
    CloudScreens& cloud() { return cloud_screens_; }
    DebugPanel& debug() { return debug_; }

    // An indicator bar's colour: where high is good green from 0.6 and red below 0.4, where
    // high is bad red from 0.6 and green below 0.35, gold between.
    static std::uint32_t bar_color(double value, bool good_high, bool safe = false);
    ArchiveTab archive_tab() const { return archive_tab_; }

  private:
    struct Line {
        std::string text;
        std::uint32_t color;
    };
    // Centred wrapping lines, each in its colour.
    static DialogBody lines(std::vector<Line> rows);
    void plain(const std::string& title, const std::string& text);
    void crash_report();
    void damaged_save(const SetAside& kept);
    void daily_reward(const DailyReward& d);
    void archive_body(Toolkit& ui);
    void indicators(Toolkit& ui, bool two_columns);
    static void bar_row(Toolkit& ui, const std::string& name, double value, bool good_high,
                        bool safe = false);
    Game& game_;
    Director& director_;
    Cloud& cloud_;
    world::City& city_;
    Toolkit& ui_;
    ScreenHost& host_;
    const AppLinks& app_;
    Shop& shop_;
    ArchiveTab archive_tab_ = ArchiveTab::Pending;
    ContractPicker picker_;
    InfoPanel info_;
    ActionBar bar_;
    SettingsScreen settings_;
    StatsScreen stats_;
    CloudScreens cloud_screens_;
    DebugPanel debug_;
    std::vector<std::function<void()>> later_;
};

}  // namespace tevra::ui
