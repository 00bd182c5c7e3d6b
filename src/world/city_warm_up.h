#pragma once
// The warm-up behind the loading cover: builds every catalogue model, the Sagrada Família's
// phases and a Desokupa figure, then readies the GPU for them, for rain, snow and the lit
// windows, so that none of them causes a hitch the first time the player meets it. The city is
// not drawn behind the cover: each distinct model and material is drawn once into a small
// target instead, so the wait does not grow with the city. Runs a slice per frame.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/weather_events.h"
#include "render/node.h"
#include "render/renderer.h"

namespace tevra::world {

class City;

class WarmUp {
  public:
    // Notes the time, logs the start and shows the cover (the caller draws it).
    explicit WarmUp(City& city);
    // One frame's slice; true once everything has been done.
    bool frame();
    // Draws what this frame's slice asked to ready, in place of the covered city.
    void render(render::Renderer& r);

    const std::string& status() const { return status_; }
    float progress() const { return progress_; }

  private:
    using Clock = std::chrono::steady_clock;
    enum class Step {
        Holder,
        Items,
        Sagrada,
        Models,
        Rain,
        RainDrawn,
        Snow,
        SnowDrawn,
        Night,
        Restore,
        Uncover,
        Done
    };
    static constexpr int TARGET_W = 192, TARGET_H = 108;

    City& city_;
    Step step_ = Step::Holder;
    int skip_ = 0;  // updates still to let pass before the next slice
    size_t next_item_ = 0;
    std::vector<render::NodePtr> kept_;
    render::Node* holder_ = nullptr;
    std::optional<WeatherId> weather_;  // the director's, restored at the end
    Clock::time_point start_;
    double gen_ms_ = 0, model_ms_ = 0, weather_ms_ = 0;
    std::string status_;
    float progress_ = 0.0f;
    bool ready_next_ = false;  // the next render readies the scene
    bool readied_ = false;     // a first, full readying has been drawn
    render::Viewport view_;    // the small target's own buffers, at the city's quality
    render::RenderTarget target_;

    // Lets n frames be drawn before the next slice.
    void wait(int frames) { skip_ = frames - 1; }
    // The next frame draws every distinct model and material once (after the first time,
    // only those not drawn yet: rain, snow).
    void ready_next() { ready_next_ = true; }
    double elapsed_ms() const;
    void set_percent(int percent);
    void place_holder();
    bool build_items();
    void show_models();
    void apply_weather(WeatherId id);
    void finish();
};

}  // namespace tevra::world
