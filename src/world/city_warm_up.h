#pragma once
// The warm-up behind the loading cover: builds every catalogue model, the Sagrada Família's
// phases and a Desokupa figure, draws them once, then rain, snow and the lit windows once, so
// that none of them causes a hitch the first time the player meets it. Runs a slice per frame.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "render/node.h"

namespace tevra::world {

class City;

class WarmUp {
  public:
    // Notes the time, logs the start and shows the cover (the caller draws it).
    explicit WarmUp(City& city);
    // One frame's slice; true once everything has been done.
    bool frame();

    const std::string& status() const { return status_; }
    float progress() const { return progress_; }

  private:
    using Clock = std::chrono::steady_clock;
    enum class Step { Holder, Items, Sagrada, Models, Rain, Snow, Night, Restore, Uncover, Done };

    City& city_;
    Step step_ = Step::Holder;
    int skip_ = 0;  // updates still to let pass before the next slice
    size_t next_item_ = 0;
    std::vector<render::NodePtr> kept_;
    render::Node* holder_ = nullptr;
    std::string weather_;  // the director's, restored at the end
    Clock::time_point start_;
    double gen_ms_ = 0, model_ms_ = 0, weather_ms_ = 0;
    std::string status_;
    float progress_ = 0.0f;

    // Lets n frames be drawn before the next slice.
    void wait(int frames) { skip_ = frames - 1; }
    double elapsed_ms() const;
    void set_percent(int percent);
    void place_holder();
    bool build_items();
    void show_models();
    void apply_weather(const std::string& id);
    void finish();
};

}  // namespace tevra::world
