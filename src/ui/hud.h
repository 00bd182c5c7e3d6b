#pragma once
// The HUD: the 2D overlay over the city. It shows the top bar with the level, the money, the
// residents and the net worth; a second row with the running events, the bills, the power
// and water, the weather and the city's mood; the goal panel; the column of main buttons; the
// modal dialog with its queue; and toasts. It listens to Game, Director and Cloud, answers the
// city scene through HudLink, and changes nothing itself: every control calls an operation of
// Game, Director, Cloud or the scene. A scene restart builds a new HUD.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cloud/cloud.h"
#include "core/signal.h"
#include "director/director.h"
#include "game/game.h"
#include "ui/app_links.h"
#include "ui/dialog.h"
#include "ui/hud_model.h"
#include "ui/screen_host.h"
#include "ui/toolkit.h"
#include "ui/widgets.h"
#include "world/city.h"
#include "world/hud_link.h"

namespace tevra::render {
class Renderer;
struct LabelCover;
}  // namespace tevra::render
namespace tevra::models {
class ModelLibrary;
}

namespace tevra::ui {

class ModelViewer;
class PhotoMode;
class Screens;
class Shop;
class Thumbnails;

// What the app hands the HUD: the subsystems it shows and drives, and its own links.
struct HudEnv {
    Game& game;
    Director& director;
    Cloud& cloud;
    world::City& city;
    Toolkit& ui;
    AppLinks app;
};

class Hud final : public world::HudLink, public ScreenHost {
  public:
    static constexpr float TICK = 0.25f;
    static constexpr float BUILD_H = 76.0f;  // the larger "Construir" button
    static constexpr float COLUMN_W = MAIN_COLUMN_W;

    explicit Hud(HudEnv env);
    ~Hud() override;
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Frame time: the quarter-second tick, the toast and the dialog fade.
    void update(float dt);
    // Lays the whole HUD out for this frame (between Toolkit::begin_frame and end_frame).
    void draw();

    // ---- What the screens ask of the HUD ----------------------------------------------
    // Button actions of a dialog run after it has closed, so an action may open the next one.
    void dialog(std::string title, DialogBody body, std::vector<DialogButton> buttons) override;
    void swap_dialog(std::string title, DialogBody body,
                     std::vector<DialogButton> buttons) override;
    void close_dialog() override { dialogs_.close(); }
    void clear_dialogs() override { dialogs_.clear(); }
    bool dialog_shown() const override { return dialogs_.visible(); }
    void toast(const std::string& text) override;
    void end_toast(const std::string& text) override;
    void advisor_say(const std::string& who, const std::string& title, const std::string& text,
                     const std::string& mood = "ok", std::function<void(Toolkit&)> extra = {},
                     std::vector<DialogButton> buttons = {}) override;
    void later(std::function<void()> f) override;
    void remember(const std::string& name) override;
    // Screen box of a named control of the frame as last drawn ("collect", "skip", "claim",
    // "build", "coins", ...); empty when it was not drawn.
    Box box_of(const std::string& name) const override;
    float inset_left() const override { return inset_l_; }
    float inset_right() const override { return inset_r_; }
    float inset_top() const override { return inset_t_; }
    float inset_bottom() const override { return inset_b_; }
    void refresh_top() override;
    void refresh_weather() override;
    void show_model(const std::string& id, int up = 0) override;
    void ask_area_contract() override;

    void refresh_goal();
    void refresh_supplies();
    void collect_all();
    void ask_skip();
    void show_advisors();
    void show_supplies();
    void show_archive();
    void show_settings();
    // Why the game cannot be saved, with a button to try again now.
    void show_save_problem();
    // Closing while the changes cannot be saved: asks whether to leave anyway.
    void ask_quit_unsaved();
    // Every SDL event, before the toolkit takes it (the viewer's pinch, the keypad's keys).
    // True when the HUD used it up: Escape or a phone's back closing the viewer or the top
    // dialog the way its way out would.
    bool watch_event(const SDL_Event& e);

    // ---- What the city scene tells the HUD --------------------------------------------
    void on_mode_changed() override;
    void on_ghost_moved(bool ok) override;
    void show_info(int uid) override;
    void refresh_info() override;
    void close_panels() override;
    void toggle_shop() override;
    void toggle_timers() override;
    void toggle_photo() override;
    PhotoMode& photo() { return *photo_; }
    void ask_chunk(Tile chunk) override;
    void on_area_signed(const AreaSigning& result) override;

    // ---- What the HUD shows (read by tests and the pictures) ---------------------------
    const TopBar& top() const { return top_; }
    const GoalPanel& goal() const { return goal_; }
    const SkipButton& skip_button() const { return skip_; }
    int collect_count() const { return collect_n_; }
    bool main_buttons_shown() const { return !building_; }
    bool goal_shown() const { return goal_.visible && !building_; }
    const Dialogs& dialogs() const { return dialogs_; }
    const Toast& toast_label() const { return toast_; }
    // Where the toast was drawn this frame (empty when it was not), and whether it waits
    // for a dialog to close because no room beside it is free.
    Box toast_box() const { return toast_box_; }
    bool toast_waits() const { return toast_waits_; }
    // Where the HUD lies over the city in this frame's layout, in pixels of a w x h output:
    // the city draws no labels there.
    std::vector<render::LabelCover> label_covers(int w, int h) const;
    // Where the HUD's panels (top bar, second row, goal, main buttons, shop, info panel, action
    // bar) lay in this frame, in window points; dialogs are passing and not counted.
    std::vector<world::ScreenRect> panel_rects() const;
    // True while a modal dialog lies over everything: the city must get no input.
    bool blocking() const { return dialogs_.visible() || viewer_; }
    // Recomputes the safe-area insets from a screen size and its safe rectangle (pixels).
    void apply_safe_area(int screen_w, int screen_h, int safe_x, int safe_w);

    using Layout = FrameLayout;
    const Layout& layout() const override { return layout_; }
    // Upright, the goal is one line that a tap opens into the whole panel and folds again.
    bool goal_open() const { return goal_open_; }
    void set_goal_open(bool open) { goal_open_ = open; }

    Shop& shop() { return *shop_; }
    // The shop's pictures; none without a renderer.
    Thumbnails* thumbs() { return thumbs_.get(); }
    const Thumbnails* thumbs() const { return thumbs_.get(); }
    ModelViewer* viewer() { return viewer_.get(); }

    // The screens in the frame: the info panel, the contract picker, the action bar, ...
    Screens& screens() { return *screens_; }

  private:
    void connect();
    void end_of_first_frame();
    void tick();
    void on_auto_loaded();
    void safe_area_from_display();

    // Drawing, one piece each.
    void draw_top_bar();
    void draw_second_row();
    void draw_goal();
    void draw_main_buttons();
    void draw_home_button();
    void place_toast();
    // The upright frame (hud_portrait.cpp).
    void lay_out();
    void draw_top_bar_portrait();
    void draw_goal_portrait();
    void draw_bottom_bar();
    void update_insets();

    HudEnv env_;
    // Made in this order: the shop and photo mode are handed to the screens.
    std::unique_ptr<Thumbnails> thumbs_;
    std::unique_ptr<Shop> shop_;
    std::unique_ptr<PhotoMode> photo_;
    std::unique_ptr<Screens> screens_;
    std::unique_ptr<ModelViewer> viewer_;
    std::vector<Connection> links_;
    Dialogs dialogs_;
    Toast toast_;
    TopBar top_;
    GoalPanel goal_;
    SkipButton skip_;
    int collect_n_ = 0;
    int last_goal_ = -1;
    bool building_ = false;  // the scene is in a mode: mode bar instead of main buttons
    float tick_acc_ = 0.0f;
    bool first_frame_done_ = false;
    float inset_l_ = 0.0f, inset_r_ = 0.0f, inset_t_ = 0.0f, inset_b_ = 0.0f;
    float display_l_ = 0.0f, display_r_ = 0.0f;  // the display's own safe area, HUD units
    Layout layout_;
    bool goal_open_ = false;
    ImVec2 last_viewport_{0.0f, 0.0f};
    std::vector<std::pair<std::string, Box>> boxes_;
    float second_row_y_ = 0.0f;
    Box goal_box_, main_box_, toast_box_;  // as drawn this frame
    float goal_bottom_ = 0.0f;             // where the goal panel ended when last drawn
    std::vector<Box> panels_;              // the panels as drawn this frame, HUD units
    void note_panels();
    bool toast_waits_ = false;
    bool asking_quit_ = false;  // the question on leaving unsaved is open
};

}  // namespace tevra::ui
