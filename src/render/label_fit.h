#pragma once
// The labels of one frame laid out on the CPU, before their one draw: sized by distance within
// their limits, faded by distance, fog and night, ranked on a screen-space grid so the lower
// rank gives way, many of one kind far away drawn as dots, then written into one vertex
// stream in blending order. No GL here, so benchmarks and tests can run it alone.
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/environment.h"
#include "render/font.h"
#include "render/label.h"

namespace tevra::render {

struct LabelItem {
    const Label* label = nullptr;
    glm::mat4 world{1.0f};
    float depth = 0.0f;  // along the camera's forward axis
};

// The camera and the light the labels are laid out for.
struct LabelFrame {
    glm::mat4 view_proj{1.0f};
    glm::vec3 cam_pos{0.0f}, cam_right{1, 0, 0}, cam_up{0, 1, 0}, cam_fwd{0, 0, -1};
    glm::vec2 screen{1.0f};  // output pixels
    float focal = 1.0f;      // output pixels per world unit at one unit of depth
    glm::vec3 to_sun{0, 1, 0};
    float sun_energy = 1.0f;
    const Environment* env = nullptr;
};

// What the last frame did with its labels.
struct LabelCounts {
    int drawn = 0;     // as text (or a spot held)
    int dots = 0;      // as dots
    int gave_way = 0;  // hidden under a higher rank
    int moved = 0;     // moved up to clear a higher rank
};

class LabelBatch {
  public:
    // Floats per vertex: world position 3, atlas uv 2, colour 4, growth of the glyph shape in
    // atlas pixels (the outline width for the outline copy, 0 for the letters) and light 2.
    static constexpr int FLOATS = 11;
    // A dot's size on screen, in output pixels.
    static constexpr float DOT_PX = 7.0f;

    // Lays out `items` into `verts()`.
    void build(const std::vector<LabelItem>& items, const LabelFrame& f, const LabelView& view,
               const Font& font);
    const std::vector<float>& verts() const { return verts_; }
    // Floats of the labels that keep the depth test; they come first.
    size_t tested() const { return tested_; }
    const LabelCounts& counts() const { return counts_; }
    long long triangles() const { return triangles_; }

  private:
    struct LaidOut {
        std::string text;
        float font_size = 0.0f;
        bool bold = false, valid = false;
        std::vector<GlyphQuad> quads;
        glm::vec2 ink{0.0f};  // half size of the drawn letters, in font pixels
        unsigned serial = 0;
    };
    struct Rect {
        glm::vec2 lo, hi;
        long long group;
    };
    struct Entry {
        const Label* label = nullptr;
        const LaidOut* text = nullptr;
        glm::vec3 origin{0.0f}, ax{0.0f}, ay{0.0f};  // axes: world units per font pixel
        float depth = 0.0f, dist = 0.0f;
        float px = 1.0f;  // output pixels per world unit at the label
        glm::vec4 fill{1.0f}, edge{1.0f};
        float shade = 1.0f, outline = 0.0f;
        glm::vec2 centre{0.0f}, half{0.0f};  // on screen, pixels from the top-left
        bool dot = false, shown = true, spot = false;
    };

    const LaidOut& layout_of(const Font& font, const Label& l);
    const LaidOut& dot_of(const Font& font);
    void forget_old_layouts(size_t drawn);
    // The first placed rectangle overlapping r (-1 for none); a label's own group only counts
    // with `own_group`.
    int blocker(const Rect& r, bool own_group) const;
    void place(const Rect& r);
    void rank(const LabelFrame& f);
    void emit(const Entry& e);

    std::unordered_map<const Label*, LaidOut> layouts_;
    LaidOut dot_;
    const Font* dot_font_ = nullptr;
    bool dotting_[LabelFit::MAX_KINDS] = {};  // kinds drawn as dots, kept between frames
    std::vector<Entry> entries_;
    std::vector<int> order_;
    std::vector<Rect> placed_;
    std::vector<std::vector<int>> cells_;
    glm::ivec2 grid_{0};
    std::vector<float> verts_;
    size_t tested_ = 0;
    LabelCounts counts_;
    long long triangles_ = 0;
    unsigned serial_ = 0;
};

}  // namespace tevra::render
