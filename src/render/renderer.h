#pragma once
// The frame renderer: a forward renderer on one directional sun. Per view it draws shadows,
// the sky, opaque then sorted transparent geometry and particles into a (multisampled) HDR
// target at the view's resolution scale, then ambient occlusion, glow, tone mapping and
// colour adjustment, then 3D labels, and finally scales the picture up into the output.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/camera.h"
#include "render/environment.h"
#include "render/font.h"
#include "render/gl.h"
#include "render/label_fit.h"
#include "render/layer.h"
#include "render/node.h"

namespace tevra::render {

// Draws and triangles of one layer, in the main pass and in the shadow map.
struct LayerStats {
    int draws = 0;
    long long triangles = 0;
    int shadow_draws = 0;
    long long shadow_triangles = 0;
};

// Geometry drawn by the last frame of a view (the screen-wide passes are counted apart).
struct FrameStats {
    int draw_calls = 0;       // main pass: meshes, instanced batches, particles, labels
    int batches = 0;          // of those, batches of identical meshes drawn in one call
    long long triangles = 0;  // main pass
    int shadow_draw_calls = 0;
    long long shadow_triangles = 0;  // every split of the shadow map
    std::array<LayerStats, LAYER_COUNT> layers{};
    int screen_passes = 0;  // full-screen passes: sky, occlusion, glow, tone map, scale-up
    int prepass_draws = 0;  // depth-only draws ahead of the main pass (with a depth pre-pass)
    int total_draw_calls() const { return draw_calls + shadow_draw_calls; }
    long long total_triangles() const { return triangles + shadow_triangles; }
};

// What a frame and each of its layers cost, measured by drawing frames without each layer.
struct LayerTimes {
    double frame_ms = 0.0;                 // a whole frame, drawn and waited for
    std::array<double, LAYER_COUNT> ms{};  // what the frame loses without each layer
    int rounds = 0;                        // measured so far
};

// Where a view's picture goes: a framebuffer (0 = the window) and its size in pixels.
struct Output {
    unsigned fbo = 0;
    int width = 0, height = 0;
};

struct ViewBuffers;

// A rounded rectangle of the output, in pixels from its top-left corner, where the HUD lies
// over the world: labels of the world are not drawn there, so their text never shows through
// a see-through panel.
struct LabelCover {
    glm::vec2 min{0.0f}, max{0.0f};
    float rounding = 0.0f;
};

// One place the world is drawn to (the city, the thumbnail shooter, the model viewer), with
// its quality settings and its own buffers, kept between frames.
class Viewport {
  public:
    Viewport();
    ~Viewport();
    Viewport(const Viewport&) = delete;
    Viewport& operator=(const Viewport&) = delete;

    Quality quality;
    // Where the HUD covers the next picture (the first MAX_COVERS are kept).
    static constexpr int MAX_COVERS = 32;
    std::vector<LabelCover> label_covers;
    LabelView labels;
    // Size of the 3D world target for the last output drawn.
    glm::ivec2 world_size() const { return world_size_; }

  private:
    friend class Renderer;
    std::unique_ptr<ViewBuffers> buf_;
    glm::ivec2 world_size_{0};
};

// An off-screen picture (thumbnails, the pictures tool): RGBA8 colour, read back to memory.
class RenderTarget {
  public:
    // With `ledger` (a renderer's `garbage()`) its memory counts in that renderer's video bytes.
    bool create(int width, int height, const std::weak_ptr<GpuGarbage>& ledger = {});
    Output output() const { return {fb_.fbo(), fb_.width(), fb_.height()}; }
    // The picture, top row first. Empty when the target was never created.
    Image read() const;
    unsigned texture() const { return fb_.colour().id; }

  private:
    Framebuffer fb_;
};

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL 3.3 core (or GLES 3.0) context; false with the reason on failure.
    bool init(std::string* error);

    // Draws one view. The caller draws its HUD into the same output afterwards.
    void render(Viewport& view, Scene& scene, const Camera& cam, const Environment& env,
                const Sun& sun, const Output& out);

    // Readies the GPU for everything in the scene, in view or not: uploads every mesh and
    // draws each distinct surface and material once (one copy of each model) into `out`,
    // which can be small. What a loading screen does so the first frames do not stall.
    // `only_new` leaves out what the prepares since the last full one have drawn.
    void prepare(Viewport& view, Scene& scene, const Camera& cam, const Environment& env,
                 const Sun& sun, const Output& out, bool only_new = false);

    // Counters of the last `render` or `prepare` call.
    const FrameStats& stats() const { return stats_; }
    // What the last frame did with its labels.
    const LabelCounts& label_counts() const;
    // Video memory held now by this renderer's meshes, textures, targets and streamed buffers.
    long long video_bytes() const { return garbage_->video_bytes(); }
    Font& font() { return font_; }
    // Compile log of the last custom shader that failed, for diagnostics.
    const std::string& shader_error() const { return shader_error_; }
    const std::shared_ptr<GpuGarbage>& garbage() const { return garbage_; }
    // Replaces the text of a shader file (as named under assets/shaders) for this renderer:
    // generated shaders, and tests that bring their own.
    void set_shader_source(const std::string& file, const std::string& text);
    // Whether identical meshes (same surface and material) are drawn as one instanced batch
    // (on by default; off draws every copy on its own, for comparisons).
    void set_batching(bool on);
    bool batching() const;
    // Whether the shadows of what stands still are kept between frames until it, the light or
    // the camera moves (on by default; off redraws them every frame, for comparisons).
    void set_keep_shadows(bool on);
    // Layers left out of the frame (bit 1 << layer), to measure what each costs.
    void set_hidden_layers(unsigned mask);
    // Times the next `rounds` rounds of frames: each round draws a whole frame and one without
    // each layer, each waited for (the picture flickers meanwhile). Counters stay those of
    // the whole frames.
    void measure_layers(int rounds);
    bool measuring() const { return measure_left_ > 0; }
    const LayerTimes& layer_times() const { return times_; }
    // Seconds of scene time handed to custom shaders as `u_time`.
    void set_time(float seconds) { time_ = seconds; }

  private:
    void draw(Viewport& view, Scene& scene, const Camera& cam, const Environment& env,
              const Sun& sun, const Output& out);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::shared_ptr<GpuGarbage> garbage_;
    Font font_;
    FrameStats stats_;
    LayerTimes times_;
    int measure_left_ = 0, measure_step_ = 0;
    double whole_sum_ = 0.0;
    std::array<double, LAYER_COUNT> without_sum_{};
    std::string shader_error_;
    float time_ = 0.0f;
};

}  // namespace tevra::render
