#pragma once
// The city scene: sky, light and fog, the island with its sea and beach, one ground per land
// chunk, the road and water layers, the camera rig, one view per building, and the player's
// interaction with it all (Interaction). It only reads Game and follows its notifications;
// every change goes through Game's operations.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/signal.h"
#include "director/director.h"
#include "game/game.h"
#include "models/library.h"
#include "render/renderer.h"
#include "world/boats.h"
#include "world/camera_rig.h"
#include "world/framing.h"
#include "world/hud_link.h"
#include "world/interaction.h"
#include "world/layers.h"
#include "world/resolution.h"
#include "world/traffic.h"
#include "world/walker.h"
#include "world/weather_fx.h"

namespace tevra::world {

class BuildingViews;
class WarmUp;

// What collecting every ready building paid.
struct CollectedAll {
    long long coins = 0;
    long long xp = 0;
    int n = 0;  // buildings that paid
};

class City {
  public:
    // `log` receives the scene's log lines; `mobile` picks the mobile quality scales.
    City(Game& game, models::ModelLibrary& models, std::function<void(const std::string&)> log = {},
         bool mobile = false);
    ~City();
    City(const City&) = delete;
    City& operator=(const City&) = delete;

    render::Scene scene;
    render::Environment env;
    render::Sun sun;
    render::Viewport viewport;
    CameraRig rig;
    std::unique_ptr<RoadLayer> roads;
    std::unique_ptr<WaterLayer> rivers;
    std::unique_ptr<Traffic> traffic;
    std::unique_ptr<Boats> boats;
    bool warmed = false;
    WeatherEffects* fx = nullptr;  // the weather effects (sky, light, rain, snow, lightning)
    Signal<> warm_up_done;         // once, when the loading cover goes

    // The quality level of Game on a window of this size (pixels); also on every resize.
    void apply_quality(int width, int height);
    void update(float dt);
    void render(render::Renderer& r, const render::Output& out);

    // Follows the director's weather, quakes and events (damaged buildings are redrawn, the
    // camera goes to the building an event is about) and makes it active while the scene lives;
    // the director must outlive the scene.
    void follow(Director& director);

    // Starts pre-building every model behind the loading cover; it then advances one slice
    // per update and ends with `warmed` and `warm_up_done`.
    void start_warm_up();
    // The loading cover shows until the warm-up has ended.
    bool covered() const { return !warmed; }
    // The cover's status line and its progress from 0 to 1.
    std::string cover_status() const;
    float cover_progress() const;

    // The modes, the selection and the input the HUD left over.
    Interaction& interaction() { return *interaction_; }
    const Interaction& interaction() const { return *interaction_; }
    // The camera the picture is drawn from: the walker's eye while walking, else the rig's.
    const render::Camera& camera() const {
        const Walker* w = interaction_->walker();
        return w ? w->cam : rig.cam;
    }

    // Collects one building with its sound and floating texts; false when nothing was paid.
    bool collect(int uid);
    // Collects every collectable building quietly with one sound for all.
    CollectedAll collect_all();
    // Sends the night factor (0 day, 1 night) to what lights up or thins out at night: the
    // models' windows and traffic. The weather effects call it when the factor changes.
    void apply_daylight(float night);
    WeatherFx& weather_fx() { return *weather_; }
    // A rising, fading text at a world point, drawn over everything; gone after delay + 1.8 s.
    render::Node* float_text(const glm::vec3& at, const std::string& text, const glm::vec4& colour,
                             float delay = 0.0f);
    // Decides every building's signs again (after an event, or the player's colour setting).
    void refresh_all_views();
    // Photo mode: the camera may go down to the street, taps only steer it, and the look of
    // the picture (day phase, weather; none: the game's) is held apart from the director's.
    void set_photo(bool on);
    bool photo() const { return photo_; }
    void photo_look(std::optional<double> phase, std::optional<WeatherId> weather);
    // The city alone drawn at full resolution into a w x h picture (empty on failure).
    render::Image shoot(render::Renderer& r, int w, int h);
    // Turns every sale sign to the camera's yaw.
    void update_chunk_signs();
    const render::Node* chunk(int cx, int cz) const;
    const ResolutionScaler& scaler() const { return scaler_; }
    BuildingViews& views() { return *views_; }
    const BuildingViews& views() const { return *views_; }

    // Where the HUD's panels lie this frame, in window points like the rig's screen; set by
    // whoever draws the HUD. The first view and a selection keep buildings out of them.
    std::vector<ScreenRect> hud_panels;
    // Glides the camera back over the town hall, the town framed in the free room (the Home
    // key, "Volver al pueblo").
    void fly_home();
    // The town hall shows whole on the screen, under no panel.
    bool home_in_view() const;

  private:
    // Tile grids of the unlocked chunks (shown by the placing, moving and road modes).
    void show_grids(bool on);
    void rebuild_chunks();
    // The largest part of the screen no panel covers.
    ScreenRect free_room() const;
    // Frames the first view once the panels are known, and reveals a fresh selection.
    void keep_clear();
    void reveal(int uid);
    // Moves the view the least that shows every point clear of the panels; a view where they
    // are clear already stays.
    void bring_clear(const std::vector<glm::vec3>& pts);
    std::vector<glm::vec3> building_box(int uid) const;
    std::vector<glm::vec3> town_points() const;
    std::vector<std::vector<glm::vec3>> sign_points() const;
    std::optional<std::pair<glm::vec3, float>> best_view(bool sign) const;
    // Where the rig, at its yaw, shows every point inside the room, the first `anchored` as
    // near its middle as the rest allow; none when it cannot.
    std::optional<std::pair<glm::vec3, float>> fit_view(const std::vector<glm::vec3>& pts,
                                                        std::size_t anchored,
                                                        const ScreenRect& room) const;
    bool framed_ = false;  // the first view has been fitted to the free room
    int settled_ = 0;      // frames the HUD's panels have been known
    // Where the scene put the camera at start: a camera placed since (a restored view, an
    // event's building) is left where it is.
    glm::vec3 start_target_{0.0f};
    int reveal_uid_ = 0;   // selected, shown clear of the info panel once that has been drawn
    int reveal_wait_ = 0;  // frames until then
    // Photo mode opened over the town: frames until its panel is known and the town is moved
    // clear of it, unless the player has moved the camera by then (from where it stood).
    int photo_wait_ = 0;
    glm::vec3 photo_from_{0.0f};
    Game& game_;
    models::ModelLibrary& models_;
    std::function<void(const std::string&)> log_;
    bool mobile_;
    ResolutionScaler scaler_;
    glm::ivec2 size_{0};
    bool grids_ = false;
    bool photo_ = false;
    render::Node* chunks_root_ = nullptr;
    std::map<std::pair<int, int>, render::Node*> chunk_nodes_;
    float night_ = -1.0f;  // last night factor sent, -1 before the first
    std::unique_ptr<WeatherFx> weather_;
    render::MeshPtr grass_open_, grass_locked_, grid_mesh_;
    render::MaterialPtr grid_mat_, sea_mat_;
    std::unique_ptr<BuildingViews> views_;
    std::vector<Connection> links_;
    Director* director_ = nullptr;
    std::unique_ptr<WarmUp> warm_up_;
    friend class WarmUp;

    // Made where the markers stand among the scene's nodes, and gone first.
    std::unique_ptr<Interaction> interaction_;

    void build_environment();
    void build_island();
    // Names the frame breakdown's layer of each part of the world.
    void tag_layers();
    void build_chunk(int cx, int cz);
    void dress_locked(render::Node& ground, int cx, int cz);
    void add_sign(render::Node& ground);
    void connect();
    void add_view(int uid);
    bool collect_one(int uid, bool quiet, CollectedAll& sum);
    void log(const std::string& s) const;
};

}  // namespace tevra::world
