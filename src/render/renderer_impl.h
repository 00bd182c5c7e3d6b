#pragma once
// Internals shared by the renderer's passes (not for use outside src/render).
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/label_fit.h"
#include "render/renderer.h"

namespace tevra::render {

class Emitter;

// Per-view targets, remade when the world size or the quality changes.
struct ViewBuffers {
    glm::ivec2 size{0};
    int samples = 0;
    bool glow = false;
    Framebuffer msaa;  // multisampled colour and depth (only with MSAA)
    Framebuffer hdr;   // resolved colour and depth textures
    Framebuffer ao;
    std::deque<Framebuffer> bloom;  // deque: framebuffers do not move
    Framebuffer ldr;                // tone-mapped world, sharing the depth of `hdr` for the labels
};

// One thing to draw in the main pass. A batch draws copies of one surface with one material
// in one instanced call: its copies are `FrameState::copies[first, first + count)`, each
// culled on its own.
struct DrawItem {
    const Surface* surface = nullptr;
    const Material* material = nullptr;
    glm::mat4 world{1.0f};
    const Instances* instances = nullptr;
    const Emitter* emitter = nullptr;
    float depth = 0.0f;      // view distance, for sorting
    glm::vec3 centre{0.0f};  // world bounding sphere (shadow culling)
    float radius = 1e30f;
    bool in_view = true;     // for a batch: some copy is in view
    bool by_caster = false;  // its shadow comes with its mesh's ShadowCaster
    Layer layer = Layer::Other;
    uint32_t first = 0, count = 0;
    bool batch() const { return count > 0; }
};

// The shadow-casting surfaces of one mesh merged into a depth-only shape per face mode, so the
// shadow pass draws every copy of a model in one call whatever its materials: depth does not
// depend on them.
struct ShadowCaster {
    uint64_t signature = 0;                // of the surfaces and materials it was made from
    std::shared_ptr<GpuSurface> parts[2];  // one-sided, double-sided; null when none
};

// One copy of a caster's part in the shadow pass.
struct CasterCopy {
    const GpuSurface* part = nullptr;
    bool double_sided = false;
    glm::mat4 world{1.0f};
    glm::vec3 centre{0.0f};  // world bounding sphere, culled against the light's volume
    float radius = 0.0f;
    Layer layer = Layer::Other;
    float height = 0.0f;  // of its bounds, in world units
};

// Casters lower than this (world units) or with a radius of fewer shadow-map texels than that
// leave no shadow worth drawing.
inline constexpr float MIN_CASTER_HEIGHT = 0.15f;
inline constexpr float MIN_CASTER_TEXELS = 1.5f;
bool shows_in_shadow(float height, float radius, float texels_per_unit);
// Layers whose shapes move from frame to frame: their shadows are drawn every frame.
inline bool moves(Layer layer) {
    return layer == Layer::Traffic;
}

// Everything the frame shares between passes.
struct FrameState {
    glm::mat4 view{1.0f}, proj{1.0f}, view_proj{1.0f};
    glm::vec3 cam_pos{0.0f}, cam_right{1, 0, 0}, cam_up{0, 1, 0}, cam_fwd{0, 0, -1};
    glm::mat3 cam_rot{1.0f};
    glm::vec4 planes[6];
    float px_per_unit = 1.0f;  // pixels of a unit at distance 1, for choosing looks
    // Texels per unit of the shadow map's nearest split (0 without shadows): casters draw no
    // finer look than it resolves.
    float shadow_texels = 0.0f;
    std::vector<DrawItem> opaque, transparent;
    // Opaque single-mesh items gathered for batching, then grouped by surface and material.
    std::vector<DrawItem> copies;
    std::vector<CasterCopy> casters;  // sorted by part, for the shadow pass
    std::vector<LabelItem> labels;
    bool shadows = false;
    glm::mat4 shadow_mat[2]{glm::mat4(1.0f), glm::mat4(1.0f)};
    float shadow_split = 0.0f;
    glm::vec2 shadow_offset{0.0f};  // world units per split
    unsigned serial = 0;
};

void frustum_planes(const glm::mat4& view_proj, glm::vec4 out[6]);
// Appends one instance (transform and colour) to a streamed instance buffer.
void push_instance(std::vector<float>& out, const glm::mat4& m, const glm::vec4& c);
bool sphere_visible(const glm::vec4 planes[6], const glm::vec3& centre, float radius);

struct Renderer::Impl {
    // Programs by "vertex|fragment|defines"; a failed build is remembered with its log.
    std::map<std::string, std::unique_ptr<Program>> programs;
    std::map<std::string, std::string> failed;
    std::map<const Program*, unsigned> frame_set;  // frame serial each program last got
    std::map<std::string, std::string> sources;
    Program *depth = nullptr, *ssao = nullptr, *bloom_down = nullptr, *bloom_up = nullptr,
            *blit = nullptr, *label = nullptr;
    GLuint empty_vao = 0, inst_vbo = 0, label_vao = 0, label_vbo = 0;
    long long inst_bytes = 0, label_bytes = 0;  // current sizes of the streamed buffers
    // The shadow map the main pass reads. Everything that stands still is drawn into `still`
    // only when it, the light or the splits change; things that move (traffic, boats,
    // particles) are drawn each frame over a copy of it in `shadow`.
    Framebuffer shadow, still;
    const Framebuffer* shadow_read = nullptr;
    int shadow_size = 0, shadow_splits = 0;
    uint64_t still_key = 0;
    bool still_valid = false;
    bool keep_shadows = true;
    glm::vec3 held_sun{0.0f};  // the sun's direction the shadows are drawn for
    std::shared_ptr<TextureImage> atlas;
    FrameState fs;
    GLenum hdr_format = GL_RGBA16F;

    const Environment* env = nullptr;
    const Sun* sun = nullptr;
    const Quality* q = nullptr;
    FrameStats* stats = nullptr;
    std::shared_ptr<GpuGarbage> garbage;
    float time = 0.0f;
    std::string* shader_error = nullptr;
    bool batching = true;
    bool software = false;  // the adapter draws on the CPU
    bool prepass = false;   // drawing the main pass's depth ahead of its colours
    bool edge_aa = false;   // this frame's tone map smooths the edges
    unsigned hidden_layers = 0;
    bool preparing = false;  // `prepare`: everything counts as in view, one copy per batch
    // What `prepare` has drawn: surface (or caster part) and material.
    std::set<std::pair<const void*, const void*>> prepared;
    // Per-draw scratch, kept between frames so drawing does not allocate.
    std::vector<float> inst_data;
    std::vector<uint32_t> particle_order;
    LabelBatch labels;

    const std::string& source(const std::string& file);
    // Nothing when the build fails (the log goes to `shader_error`).
    Program* program(const std::string& vert, const std::string& frag, bool with_common,
                     const std::string& defines = "");
    bool build_programs(std::string* error);
    bool bind_fixed();
    std::string shadow_defines() const;
    // The shadow variant plus whether clouds shade the surfaces or snow lies on them.
    std::string surface_defines() const;
    Program* program_for(const Material& m);
    Program* tonemap_for(bool ao, bool glow, bool edge_aa);
    void set_frame_uniforms(Program& p);

    void make_buffers(ViewBuffers& b, glm::ivec2 size, int samples, bool glow);
    void collect(Scene& scene);
    void make_batches();
    // Lists the shadow copies of a mesh node drawn at `world`.
    void add_casters(const Mesh& mesh, const glm::mat4& world, Layer layer);
    // A depth-only shape: positions and indices alone.
    std::shared_ptr<GpuSurface> upload_positions(const MeshData& d);
    // Every caster part in one instanced draw, its copies culled by `cull` (none: all drawn)
    // and by their size in a shadow map of this many texels per world unit.
    void draw_casters(const glm::vec4 cull[6], float texels_per_unit, bool moving);
    // Keeps one copy of each surface and material, and of each caster part, that no earlier
    // `prepare` has drawn (for `prepare`).
    void keep_one_of_each();
    bool batchable(const Material& m);
    void shadow_pass(const Camera& cam);
    // What the still part of the shadow map is drawn from: the light's matrices and every
    // still shape with its place.
    uint64_t still_shadow_key() const;
    // Draws into split `split` what stands still, or what moves.
    void shadow_split(int split, const glm::vec4 cull[6], float texels_per_unit, bool moving);
    // View distances where the shadow splits begin and end.
    std::array<float, 3> split_cuts(const Camera& cam, int splits) const;
    // Texels per world unit of the nearest (or only) split of the shadow map.
    float near_split_texels(const Camera& cam) const;
    void main_pass(ViewBuffers& b);
    // `forced` draws with that program (the shadow map), culling a batch's copies by `cull`.
    void draw_item(const DrawItem& it, Program* forced = nullptr, const glm::vec4* cull = nullptr);
    // Fills `inst_data` with the batch's copies that are in view (or inside `cull`).
    int gather_copies(const DrawItem& it, const glm::vec4* cull);
    GpuSurface& upload(const Surface& s);
    void bind_instances(const std::vector<float>& data);
    // Refills the bound array buffer with `data`, keeping the ledger's figure for it in `held`.
    void stream(long long& held, const std::vector<float>& data);
    void post_passes(ViewBuffers& b, const glm::mat4& proj);
    void make_label_buffers();
    void label_pass(ViewBuffers& b, Font& font, const Viewport& vp, const Output& out);
    void present(ViewBuffers& b, const Output& out);
    // One draw of `triangles` in the main pass or the shadow map, in the totals and its layer's.
    void count_draw(Layer layer, bool shadow, long long triangles);
    // One full-screen triangle: a screen pass.
    void fullscreen();
};

}  // namespace tevra::render
